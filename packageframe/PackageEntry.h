#pragma once
// The package's entry points, under the C names that the host looks up
// (Initialize, Finalize, GetPackageInfoTable, Register, vclModuleResources)
// and, as C++ functions, under their decorated names for programs that link
// against the package.

#include "vcl/packages/PackageTable.h"
#include "vcl/packages/Resources.h"

namespace quelt::package {

// Runs the start-up of every unit in the package's unit table.
void Initialize();
// Runs their shut-downs.
void Finalize();
const vcl::PackageInfoTable* GetPackageInfoTable();
// Puts TQueltDataEntry on the designer's palette page "Quelt".
void Register();

// The module's own start-up counter of SysInit.
std::int32_t SysInitCounter();

}  // namespace quelt::package

extern "C" {
void Initialize();
void Finalize();
const vcl::PackageInfoTable* GetPackageInfoTable();
void Register();
const vcl::ResourceTable* vclModuleResources();
}
