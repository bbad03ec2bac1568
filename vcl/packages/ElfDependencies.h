#pragma once
// The shared libraries that a module file names as its dependencies, read
// from the file itself, so that a host can refuse a package built for another
// runtime package before any of its code runs.

#include <optional>
#include <string>
#include <vector>

#include "vcl/rtl/Exception.h"

namespace vcl {

// A module file whose headers claim sizes or offsets beyond the file.
VCL_DECLARE_EXCEPTION(EModuleFileError, Exception);

// The names of the libraries the file depends on (its DT_NEEDED entries), or
// nothing when the file is not a 64-bit little-endian ELF shared object or
// has no dynamic section to read. Raises EModuleFileError, before reading or
// allocating anything for it, when a table that the headers name does not lie
// within the file.
std::optional<std::vector<std::string>> NeededLibraries(const std::string& path);

}  // namespace vcl
