// What the package quelt holds: the component unit QueltDataEntry, and
// TQueltDataEntry on the palette page "Quelt".

#include "quelt/QueltDataEntry.h"
#include "PackageEntry.h"
#include "vcl/packages/Palette.h"

namespace quelt::package {

std::span<const vcl::PackageUnitEntry> PackageUnits() {
    static const vcl::PackageUnitEntry kUnits[] = {
        vcl::HostUnits::SysUtils, vcl::HostUnits::Classes, vcl::HostUnits::Graphics,
        vcl::HostUnits::Controls, vcl::HostUnits::StdCtrls, vcl::HostUnits::Forms,
        {QueltDataEntryStartup, QueltDataEntryShutdown},
    };
    return kUnits;
}

void Register() { vcl::RegisterComponents("Quelt", {vcl::ComponentClass::Of<TQueltDataEntry>()}); }

}  // namespace quelt::package
