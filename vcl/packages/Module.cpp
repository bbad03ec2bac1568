/*
 * Keeps the process-wide list of module records, picks a translated resource module by the user's
 * locale, and finds resources by type and name. LoadResourceModule gets its language from
 * UserLanguageTag and accepts a library only if ModuleResources finds a table in it; the caller
 * then owns the handle and returns it through FreeLibrary. The list holds bare pointers, so a
 * record must be unregistered before it is destroyed.
 */
#include "vcl/packages/Module.h"
#include "vcl/rtl/CharClasses.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace vcl {
namespace {
// Built on first use, so a registration from a static constructor finds the list ready whatever
// the order of initialization.
std::vector<ModuleRecord*>& ModuleList() {
    static std::vector<ModuleRecord*> modules;
    return modules;
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

const char* FirstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the next name is tried.
        if (value && *value) return value;
    }
    return nullptr;
}
}  // namespace

void RegisterModule(ModuleRecord* module) { ModuleList().push_back(module); }

void UnregisterModule(ModuleRecord* module) { std::erase(ModuleList(), module); }

const std::vector<ModuleRecord*>& Modules() { return ModuleList(); }

ModuleRecord* FindModule(void* instance) {
    for (ModuleRecord* module : ModuleList())
        if (module->instance == instance) return module;
    return nullptr;
}

std::string UserLanguageTag() {
    const char* value = FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
    std::string tag;
    // The encoding and modifier (".UTF-8", "@euro") are not part of the name.
    for (const char* c = value ? value : ""; *c && *c != '.' && *c != '@'; ++c) {
        // Only these can reach a file name: no separator, no "..".
        if (IsAsciiLetter(*c) || IsDecimalDigit(*c) || *c == '_' || *c == '-') tag += *c;
    }
    // "C.UTF-8" has been cut to "C" by now, so it too means no translation.
    if (tag == "C" || tag == "POSIX") return {};
    return tag;
}

void* LoadResourceModule(const std::string& moduleFileName) {
    std::string language = UserLanguageTag();
    if (language.empty() || moduleFileName.empty()) return nullptr;
    // For "app.so" and "de_DE" the candidates are "app.so.de_DE", then "app.so.de".
    std::vector<std::string> candidates{moduleFileName + "." + language};
    auto region = language.find_first_of("_-");
    if (region != std::string::npos) candidates.push_back(moduleFileName + "." + language.substr(0, region));
    for (const std::string& candidate : candidates) {
        if (!FileExists(candidate)) continue;
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (ModuleResources(handle)) return handle;
            ::dlclose(handle);  // not a resource module: serve from the module itself
        }
    }
    return nullptr;
}

void FreeLibrary(void* handle) {
    if (handle) ::dlclose(handle);
}

const ResourceTable* ModuleResources(void* handle) {
    if (!handle) return nullptr;
    auto function = reinterpret_cast<ModuleResourcesFunction>(::dlsym(handle, kModuleResourcesSymbol));
    return function ? function() : nullptr;
}

std::optional<std::span<const std::uint8_t>> FindResource(const ResourceTable& table, std::string_view type,
                                                          std::string_view name) {
    // The first match wins. The span copies nothing, so it is good only as long as the data behind
    // the table.
    for (const ResourceEntry& entry : table.entries)
        if (entry.type == type && entry.name == name) return entry.data;
    return std::nullopt;
}

}  // namespace vcl
