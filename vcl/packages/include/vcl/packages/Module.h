#pragma once
// Modules known to the runtime, and the resources they serve.
//
// A module (the program itself or a loaded package) enters itself into the
// runtime's module list when it is loaded and leaves it when it is unloaded.
// Each module serves its resources either from itself or from a resource
// module for the user's language that lies beside it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/packages/Resources.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

namespace ModuleFlags {
inline constexpr std::uint32_t Library = 0x01;  // a shared library, not the program
inline constexpr std::uint32_t Package = 0x02;  // a component package
}  // namespace ModuleFlags

/// A module known to the runtime (the program or a loaded package), with its flags and the resources it serves.
struct QUELT_API ModuleRecord {
    /// ModuleFlags of the module.
    std::uint32_t flags = 0;
    /// The module's own handle.
    void* instance = nullptr;          // the module's own handle
    /// The module's full path.
    std::string fileName;              // the module's full path
    /// The handle of the module that serves its resources (a language resource module), or instance.
    void* resourceInstance = nullptr;  // the resource module's handle, or `instance`
    /// The resources it serves.
    const ResourceTable* resources = nullptr;
};

QUELT_API void RegisterModule(ModuleRecord* module);
QUELT_API void UnregisterModule(ModuleRecord* module);
QUELT_API const std::vector<ModuleRecord*>& Modules();
/// The registered module whose own handle is `instance`, if any.
QUELT_API ModuleRecord* FindModule(void* instance);

/// The user's language as the environment names it (LC_ALL, LC_MESSAGES,
/// LANG), reduced to letters, digits, "_" and "-" so that it can be part of a
/// file name and can reach no other folder: "de_DE.UTF-8" gives "de_DE".
QUELT_API std::string UserLanguageTag();

/// Looks for a resource module for the user's language beside the module's
/// own file: "<file>.<language>", then "<file>.<language without region>".
/// Returns its handle (to be freed with FreeLibrary), or nullptr.
QUELT_API void* LoadResourceModule(const std::string& moduleFileName);
/// Unloads a module that LoadResourceModule loaded; nothing for nullptr.
QUELT_API void FreeLibrary(void* handle);

/// The resource table that a module's handle exports, or nullptr.
QUELT_API const ResourceTable* ModuleResources(void* handle);

/// Looks a resource up by type and name in a table.
QUELT_API std::optional<std::span<const std::uint8_t>> FindResource(const ResourceTable& table, std::string_view type,
                                                          std::string_view name);

}  // namespace vcl
