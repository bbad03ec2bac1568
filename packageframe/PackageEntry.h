#pragma once
// The package's entry points, under the C names that the host looks up
// (Initialize, Finalize, GetPackageInfoTable, Register, vclModuleResources)
// and, as C++ functions, under their decorated names for programs that link
// against the package. All of them are exported whatever the visibility the
// package is compiled with.

#include "vcl/packages/PackageTable.h"
#include "vcl/packages/Resources.h"
#include "vcl/rtl/Export.h"

namespace quelt::package {

// Runs the start-up of every unit in the package's unit table.
QUELT_API void Initialize();
// Runs their shut-downs.
QUELT_API void Finalize();
QUELT_API const vcl::PackageInfoTable* GetPackageInfoTable();
// Puts TQueltDataEntry on the designer's palette page "Quelt".
QUELT_API void Register();

// The module's own start-up counter of SysInit.
QUELT_API std::int32_t SysInitCounter();

}  // namespace quelt::package

extern "C" {
QUELT_API void Initialize();
QUELT_API void Finalize();
QUELT_API const vcl::PackageInfoTable* GetPackageInfoTable();
QUELT_API void Register();
QUELT_API const vcl::ResourceTable* vclModuleResources();
}
