#pragma once
// The designer's component palette, filled by the packages' Register.

#include <initializer_list>
#include <string>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

struct ModuleRecord;

/// A component class as a package hands it to RegisterComponents.
struct QUELT_API ComponentClass {
    /// The class name, as the class registry knows it.
    std::string className;
    /// Makes a new instance of the class.
    ComponentFactory allocate;
    /// The class's published properties, read without an instance.
    PublishedPropertiesOfClass publishedProperties;

    /// The class T, by its class name.
    template <class T>
    static ComponentClass Of() {
        return {T::StaticClassName, [] { return new T(); }, &T::ClassPublishedProperties};
    }
};

/// One class on the designer's palette: its page, its class name and the module that registered it.
struct QUELT_API PaletteEntry {
    /// The palette page.
    std::string page;
    /// The class name.
    std::string className;
    /// The module that registered it, whose resources hold the palette bitmap.
    const ModuleRecord* module;  // whose resources hold the palette bitmap
};

/// Puts the classes on the palette page and registers them with the class
/// registry, on behalf of the module whose Register is running.
QUELT_API void RegisterComponents(const std::string& page, std::initializer_list<ComponentClass> classes);

QUELT_API const std::vector<PaletteEntry>& PaletteEntries();
/// Whether the module has registered classes on the palette (a library that registers its own once asks).
QUELT_API bool HasPaletteEntries(const ModuleRecord& module);

/// The name of the BITMAP resource that shows a class on the palette: its
/// class name in upper case.
QUELT_API std::string PaletteBitmapName(const std::string& className);

/// The module on whose behalf registrations are made: the package loader sets
/// it while a package's code runs.
QUELT_API void SetRegisteringModule(const ModuleRecord* module);
/// Removes the module's palette entries and its classes from the registry.
QUELT_API void ForgetModuleComponents(const ModuleRecord* module);

}  // namespace vcl
