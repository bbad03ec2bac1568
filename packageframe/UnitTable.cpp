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

const vcl::PackageUnitEntry kUnits[] = {
    {StartSysInit, StopSysInit}, vcl::HostUnits::SysUtils,
    vcl::HostUnits::Classes,     vcl::HostUnits::Graphics,
    vcl::HostUnits::Controls,    vcl::HostUnits::StdCtrls,
    vcl::HostUnits::Forms,       {QueltDataEntryStartup, QueltDataEntryShutdown},
};

const vcl::PackageInfoTable kTable{static_cast<std::int32_t>(std::size(kUnits)), kUnits};
}  // namespace

const vcl::PackageInfoTable* GetPackageInfoTable() { return &kTable; }

void Initialize() { vcl::InitializePackage(kTable); }

void Finalize() { vcl::FinalizePackage(kTable); }

std::int32_t SysInitCounter() { return sysInit.Value(); }

}  // namespace quelt::package

extern "C" {
void Initialize() { quelt::package::Initialize(); }
void Finalize() { quelt::package::Finalize(); }
const vcl::PackageInfoTable* GetPackageInfoTable() { return quelt::package::GetPackageInfoTable(); }
}
