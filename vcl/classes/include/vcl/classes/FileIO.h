#pragma once
// Reading and replacing whole files, for form files and the like.

#include <cstddef>
#include <string>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// The whole content of the file. Raises vcl::Exception naming the path when
/// the file cannot be read or holds more than `maxBytes` bytes; the limit keeps
/// a hostile or mistaken file from being taken into memory whole. The open
/// waits for no writer: only a regular file or a pipe without a name (the
/// /dev/fd/N of process substitution) is read; a named pipe, a device or a
/// socket is refused as "not a regular file".
QUELT_API std::string ReadTextFile(const std::string& path, std::size_t maxBytes);
/// The same for a file that is open already, such as the standard input,
/// from where it stands to its end; `name` names it in messages.
QUELT_API std::string ReadOpenFile(int fd, const std::string& name, std::size_t maxBytes);

/// Replaces the file's content, or creates the file, so that the path shows
/// either the old content or the whole new one, never a part. The content goes
/// to a new unnamed file in the same folder, which is flushed to disk and only
/// then given a name: the path itself when nothing is there, otherwise a
/// temporary name that is at once renamed over the old file. So a process
/// killed while writing leaves no file behind. Where the file system makes no
/// unnamed files, the content is written under the temporary name instead.
/// A kill between naming the complete file and renaming it leaves the
/// temporary name; the next save of the same target removes such names
/// (TARGET.PID-N.tmp) of processes that have ended.
/// An existing file's permission bits are kept. On any failure the new file is
/// removed, the old one is left as it was, and vcl::Exception naming the path
/// is raised. A symbolic link at `path` is followed to the file it leads to,
/// which is replaced (or created) while the link stays; anything at the end
/// that is not a regular file (a device, a pipe, a socket, a folder) is
/// refused as "not a regular file" and left as it was.
QUELT_API void WriteFileReplacing(const std::string& path, const std::string& content);

}  // namespace vcl
