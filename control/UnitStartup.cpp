// The unit's start-up counting; the work itself is the build's (StartUnitWork).

#include "control/QueltDataEntry.h"
#include "control/UnitWork.h"

namespace quelt {
namespace {
std::int32_t startupCounter = 0;
}  // namespace

void QueltDataEntryStartup() {
    // The counter goes down by one per start-up; only the start-up that finds
    // it at zero does the work.
    if (startupCounter-- == 0) StartUnitWork();
}

void QueltDataEntryShutdown() { ++startupCounter; }

std::int32_t QueltDataEntryStartupCounter() { return startupCounter; }

}  // namespace quelt
