#pragma once
// Loading and unloading component packages.

#include <memory>
#include <string>

#include "vcl/packages/Module.h"
#include "vcl/packages/PackageInfo.h"
#include "vcl/packages/PackageTable.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A package that cannot be loaded: not a package, an entry point missing, a
/// malformed information table, or built for another runtime package.
VCL_DECLARE_EXCEPTION(EPackageError, Exception);

/// The runtime package that this host provides ("vcl40" or "vcl30").
QUELT_API const char* HostRuntimePackage();

/// A component package loaded into the process: its path, its package information, its module and unit table, and
/// Register, which puts its classes on the palette. Destroying it runs the package's Finalize and unloads it.
class QUELT_API LoadedPackage {
public:
    ~LoadedPackage();  // runs Finalize and unloads the module
    LoadedPackage(const LoadedPackage&) = delete;
    LoadedPackage& operator=(const LoadedPackage&) = delete;

    /// The path the package was loaded from.
    const std::string& Path() const { return path_; }
    /// The package's name, as other packages require it: its file's name without "lib", ".so" and the version
    /// ("libquelt-db.so.2" is "quelt-db").
    const std::string& Name() const { return name_; }
    /// The package information it carries.
    const PackageInfo& Info() const { return info_; }
    /// Its module record.
    const ModuleRecord& Module() const { return *module_; }
    /// Its unit table.
    const PackageInfoTable& UnitTable() const { return *table_; }

    /// Calls the package's Register, as a designer does on installing it.
    void Register();

private:
    friend QUELT_API std::unique_ptr<LoadedPackage> LoadPackage(const std::string& path);

/// Whether LoadPackage is opening a package's module on this thread. A package
/// asks while its module is being attached: opened by the loader, it leaves its
/// start-up to the loader's call of Initialize; opened any other way (as a
/// library that a program links), it runs its start-up itself, as the units a
/// program links are started with the program.
bool PackageLoaderIsOpening();
    LoadedPackage() = default;

    std::string path_;
    std::string name_;
    void* handle_ = nullptr;
    PackageInfo info_;
    ModuleRecord* module_ = nullptr;
    const PackageInfoTable* table_ = nullptr;
    void (*finalize_)() = nullptr;
    void (*register_)() = nullptr;
};

/// Loads the package, checks its information, and runs its Initialize.
/// Raises EPackageError with a message naming the file for any failure; the
/// host stays as it was. A package that requires another package (besides
/// the host's runtime package) is loaded only while that one is: packages
/// are loaded in the order of what they require, and refused otherwise with
/// a message naming the package missing.
QUELT_API std::unique_ptr<LoadedPackage> LoadPackage(const std::string& path);

/// Whether LoadPackage is opening a package's module on this thread. A package
/// asks while its module is being attached: opened by the loader, it leaves its
/// start-up to the loader's call of Initialize; opened any other way (as a
/// library that a program links), it runs its start-up itself, as the units a
/// program links are started with the program.
QUELT_API bool PackageLoaderIsOpening();

}  // namespace vcl
