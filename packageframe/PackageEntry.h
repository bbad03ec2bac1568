#pragma once
// The package's entry points, under the C names that the host looks up
// (Initialize, Finalize, GetPackageInfoTable, Register, vclModuleResources)
// and, as C++ functions, under their decorated names for programs that link
// against the package. All of them are exported whatever the visibility the
// package is compiled with.
//
// The frame (ModuleEntry.cpp, UnitTable.cpp, Register.cpp) is the same for
// every package of the project; what a package holds is its own: its units
// (PackageUnits) and what its Register puts on the palette.

#include <span>

#include "vcl/packages/PackageTable.h"
#include "vcl/packages/Resources.h"
#include "vcl/rtl/Export.h"

// The namespace of a package's C++ entry points. Each package has its own,
// so that a program linking two packages reaches each one's entry points;
// the build names it, quelt's is quelt::package.
#ifndef QUELT_PACKAGE_NAMESPACE
#define QUELT_PACKAGE_NAMESPACE quelt::package
#endif

namespace QUELT_PACKAGE_NAMESPACE {

// Runs the start-up of every unit in the package's unit table.
QUELT_API void Initialize();
// Runs their shut-downs.
QUELT_API void Finalize();
QUELT_API const vcl::PackageInfoTable* GetPackageInfoTable();
// Puts the package's classes on the designer's palette (quelt:
// TQueltDataEntry on the page "Quelt").
QUELT_API void Register();

// The module's own start-up counter of SysInit.
QUELT_API std::int32_t SysInitCounter();

// The package's units after SysInit, in start-up order, its own units last.
std::span<const vcl::PackageUnitEntry> PackageUnits();

}  // namespace QUELT_PACKAGE_NAMESPACE

extern "C" {
QUELT_API void Initialize();
QUELT_API void Finalize();
QUELT_API const vcl::PackageInfoTable* GetPackageInfoTable();
QUELT_API void Register();
QUELT_API const vcl::ResourceTable* vclModuleResources();
}
