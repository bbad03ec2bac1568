// The package's unit table: every unit the package's code depends on, in
// start-up order, the component unit last. Units of the host library point
// to the host library's own procedures; SysInit is compiled into this module.

#include "quelt/QueltDataEntry.h"
#include "PackageEntry.h"

namespace quelt::package {
namespace {
vcl::UnitCounter sysInit;

void StartSysInit() { sysInit.Start(); }
void StopSysInit() { sysInit.Stop(); }

// Built on first use: the module entry may start the units while the
// module's static objects are still being built, and the host library's
// entries are copied from that library.
const vcl::PackageInfoTable& Table() {
    static const vcl::PackageUnitEntry kUnits[] = {
        {StartSysInit, StopSysInit}, vcl::HostUnits::SysUtils,
        vcl::HostUnits::Classes,     vcl::HostUnits::Graphics,
        vcl::HostUnits::Controls,    vcl::HostUnits::StdCtrls,
        vcl::HostUnits::Forms,       {QueltDataEntryStartup, QueltDataEntryShutdown},
    };
    static const vcl::PackageInfoTable kTable{static_cast<std::int32_t>(std::size(kUnits)), kUnits};
    return kTable;
}
}  // namespace

const vcl::PackageInfoTable* GetPackageInfoTable() { return &Table(); }

void Initialize() { vcl::InitializePackage(Table()); }

void Finalize() { vcl::FinalizePackage(Table()); }

std::int32_t SysInitCounter() { return sysInit.Value(); }

}  // namespace quelt::package

extern "C" {
void Initialize() { quelt::package::Initialize(); }
void Finalize() { quelt::package::Finalize(); }
const vcl::PackageInfoTable* GetPackageInfoTable() { return quelt::package::GetPackageInfoTable(); }
}
