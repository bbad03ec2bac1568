// The unit's start-up counting: the unit has no work of its own to start.

#include "quelt/QueltDBDataEntry.h"
#include "vcl/rtl/UnitCounter.h"

namespace quelt {
namespace {
vcl::UnitCounter startupCounter;
}  // namespace

void QueltDBDataEntryStartup() { startupCounter.Start(); }

void QueltDBDataEntryShutdown() { startupCounter.Stop(); }

}  // namespace quelt
