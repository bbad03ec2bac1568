// The unit's start-up counting; the work itself is the build's (StartUnitWork).

#include "quelt/QueltDataEntry.h"
#include "UnitWork.h"
#include "vcl/rtl/UnitCounter.h"

namespace quelt {
namespace {
vcl::UnitCounter startupCounter;
}  // namespace

void QueltDataEntryStartup() {
    if (startupCounter.Start()) StartUnitWork();
}

void QueltDataEntryShutdown() { startupCounter.Stop(); }

}  // namespace quelt
