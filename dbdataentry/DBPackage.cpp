// What the package quelt-db (quelt-db-legacy) holds: the component unit
// QueltDBDataEntry, standing on quelt's unit and the class library's data
// layer, and TQueltDBDataEntry on the palette page "Quelt Data".

#include "quelt/QueltDBDataEntry.h"
#include "PackageEntry.h"
#include "vcl/packages/Palette.h"

namespace QUELT_PACKAGE_NAMESPACE {

std::span<const vcl::PackageUnitEntry> PackageUnits() {
    static const vcl::PackageUnitEntry kUnits[] = {
        vcl::HostUnits::SysUtils, vcl::HostUnits::Classes, vcl::HostUnits::Graphics,
        vcl::HostUnits::Controls, vcl::HostUnits::StdCtrls, vcl::HostUnits::Forms,
        vcl::HostUnits::Data,     {quelt::QueltDataEntryStartup, quelt::QueltDataEntryShutdown},
        {quelt::QueltDBDataEntryStartup, quelt::QueltDBDataEntryShutdown},
    };
    return kUnits;
}

void Register() { vcl::RegisterComponents("Quelt Data", {vcl::ComponentClass::Of<quelt::TQueltDBDataEntry>()}); }

}  // namespace QUELT_PACKAGE_NAMESPACE
