#pragma once
// The unit table that a package hands to the runtime, and the start-up
// counters of units.

#include <cstdint>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/UnitCounter.h"

namespace vcl {

/// A unit's start-up or shut-down procedure.
using UnitProcedure = void (*)();

/// One unit of a package's unit table: its start-up and shut-down procedures (either may be
/// null).
struct QUELT_API PackageUnitEntry {
    /// The start-up procedure.
    UnitProcedure Init;
    /// The shut-down procedure.
    UnitProcedure FInit;
};

/// A 32-bit unit count followed by that many entries, in start-up order.
struct QUELT_API PackageInfoTable {
    /// The number of entries.
    std::int32_t UnitCount;
    /// The entries, in start-up order.
    const PackageUnitEntry* UnitInfo;
};

/// Runs every unit's start-up in table order.
QUELT_API void InitializePackage(const PackageInfoTable& table);
/// Runs every unit's shut-down in reverse order.
QUELT_API void FinalizePackage(const PackageInfoTable& table);

// The units of the host library, each with procedures of its own that
// packages point their unit tables at.
namespace HostUnits {
extern QUELT_API const PackageUnitEntry SysUtils;  // runtime routines
extern QUELT_API const PackageUnitEntry Classes;   // components, properties, streaming
extern QUELT_API const PackageUnitEntry Graphics;  // colours
extern QUELT_API const PackageUnitEntry Controls;  // controls and the platform observer
extern QUELT_API const PackageUnitEntry StdCtrls;  // the combo box
extern QUELT_API const PackageUnitEntry Forms;     // forms, focus and the user's input
extern QUELT_API const PackageUnitEntry Data;      // the data layer: data sources and the links to them
}  // namespace HostUnits

}  // namespace vcl
