#pragma once
// The forms and scripts the commands read: from a file, or from the
// standard input for "-", wherever a command reads one.

#include <memory>
#include <string>
#include <string_view>

#include "quelt/hostshared/FormFiles.h"

namespace formhost {

// The word that names the standard input.
inline constexpr std::string_view kStandardInput = "-";

// How messages name the input: <stdin> for "-".
std::string InputLabel(const std::string& file);

// A script, read whole (so that one beyond the size limit is refused before
// any of it runs). Raises FileError naming the script.
std::string ReadScript(const std::string& file);

// A form, read whole within the same limit. One from the standard input
// has the current folder as its FileFolder, where a relative database name
// in it is found. Raises vcl::Exception, naming the file and the line.
std::unique_ptr<vcl::TForm> ReadForm(const std::string& file, const hostshared::FormReading& reading);

}  // namespace formhost
