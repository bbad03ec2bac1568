// The package's unit table and its C entry points. The table: SysInit, compiled into this module, then every
// unit the package's code depends on, in start-up order, the package's own
// units last (PackageUnits). Units of the host library point to the host
// library's own procedures.

#include <vector>

#include "PackageEntry.h"

namespace QUELT_PACKAGE_NAMESPACE {
namespace {
vcl::UnitCounter sysInit;

void StartSysInit() { sysInit.Start(); }
void StopSysInit() { sysInit.Stop(); }

// Built on first use: the module entry may start the units while the
// module's static objects are still being built, and the host library's
// entries are copied from that library.
const vcl::PackageInfoTable& Table() {
    static const std::vector<vcl::PackageUnitEntry> kUnits = [] {
        std::vector<vcl::PackageUnitEntry> units{{StartSysInit, StopSysInit}};
        const std::span<const vcl::PackageUnitEntry> own = PackageUnits();
        units.insert(units.end(), own.begin(), own.end());
        return units;
    }();
    static const vcl::PackageInfoTable kTable{static_cast<std::int32_t>(kUnits.size()), kUnits.data()};
    return kTable;
}
}  // namespace

const vcl::PackageInfoTable* GetPackageInfoTable() { return &Table(); }

void Initialize() { vcl::InitializePackage(Table()); }

void Finalize() { vcl::FinalizePackage(Table()); }

std::int32_t SysInitCounter() { return sysInit.Value(); }

}  // namespace QUELT_PACKAGE_NAMESPACE

extern "C" {
void Initialize() { QUELT_PACKAGE_NAMESPACE::Initialize(); }
void Finalize() { QUELT_PACKAGE_NAMESPACE::Finalize(); }
const vcl::PackageInfoTable* GetPackageInfoTable() { return QUELT_PACKAGE_NAMESPACE::GetPackageInfoTable(); }
void Register() { QUELT_PACKAGE_NAMESPACE::Register(); }
}
