#include "vcl/packages/Palette.h"

#include <algorithm>

#include "vcl/rtl/SysUtils.h"

namespace vcl {
namespace {
std::vector<PaletteEntry>& Entries() {
    static std::vector<PaletteEntry> entries;
    return entries;
}
const ModuleRecord*& RegisteringModule() {
    static const ModuleRecord* module = nullptr;
    return module;
}
}  // namespace

void RegisterComponents(const std::string& page, std::initializer_list<ComponentClass> classes) {
    for (const ComponentClass& componentClass : classes) {
        RegisterClassFactory(componentClass.className, componentClass.allocate, componentClass.publishedProperties);
        // A class name appears once: registering it again, even from another module or page, drops
        // the old entry and appends the new one at the end.
        std::erase_if(Entries(), [&](const PaletteEntry& e) { return e.className == componentClass.className; });
        Entries().push_back({page, componentClass.className, RegisteringModule()});
    }
}

const std::vector<PaletteEntry>& PaletteEntries() { return Entries(); }

bool HasPaletteEntries(const ModuleRecord& module) {
    return std::any_of(Entries().begin(), Entries().end(), [&](const PaletteEntry& e) { return e.module == &module; });
}

std::string PaletteBitmapName(const std::string& className) { return UpperCase(className); }

void SetRegisteringModule(const ModuleRecord* module) { RegisteringModule() = module; }

void ForgetModuleComponents(const ModuleRecord* module) {
    std::erase_if(Entries(), [&](const PaletteEntry& e) {
        // A null module matches the entries made while no registering module was set.
        if (e.module != module) return false;
        UnregisterClassFactory(e.className);
        return true;
    });
}

}  // namespace vcl
