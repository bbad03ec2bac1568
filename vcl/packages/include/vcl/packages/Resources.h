#pragma once
// Resources that a module carries, and how the host finds them.
//
// A module (a package or a resource module for one language) exports one
// C function, `vclModuleResources`, that returns its resource table. The host
// looks resources up by type and name in the table of the module that serves
// the resources for a package: a resource module for the user's language when
// one lies beside the package, otherwise the package itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

// Resource types, named as the host's resource compiler names them.
namespace ResourceType {
inline constexpr std::string_view RCData = "RCDATA";         // raw data
inline constexpr std::string_view Bitmap = "BITMAP";         // a DIB without file header
inline constexpr std::string_view Icon = "ICON";             // one icon image (a DIB with mask)
inline constexpr std::string_view GroupIcon = "GROUP_ICON";  // directory of icon images
inline constexpr std::string_view Version = "VERSION";       // version information block
}  // namespace ResourceType

/// One resource: its type (ResourceType), its name and its bytes.
struct QUELT_API ResourceEntry {
    /// The type.
    std::string_view type;
    /// The name.
    std::string_view name;
    /// The bytes.
    std::span<const std::uint8_t> data;
};

/// The resources a module carries, looked up by type and name.
struct QUELT_API ResourceTable {
    /// The resources.
    std::span<const ResourceEntry> entries;
};

/// The name of the exported function through which the host reads a module's
/// resource table.
inline constexpr const char* kModuleResourcesSymbol = "vclModuleResources";
/// The type of that function: it returns the module's resource table.
using ModuleResourcesFunction = const ResourceTable* (*)();

}  // namespace vcl
