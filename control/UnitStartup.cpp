// The unit's start-up counting; the work itself is the build's (StartUnitWork).

#include "control/QueltDataEntry.h"
#include "control/UnitWork.h"
#include "vcl/packages/PackageTable.h"

namespace quelt {
namespace {
vcl::UnitCounter startupCounter;
}  // namespace

void QueltDataEntryStartup() {
    if (startupCounter.Start()) StartUnitWork();
}

void QueltDataEntryShutdown() { startupCounter.Stop(); }

}  // namespace quelt
