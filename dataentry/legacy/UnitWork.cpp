#include "UnitWork.h"

namespace quelt {

// The legacy unit keeps no unit-level data: its start-up only counts.
void StartUnitWork() {}

}  // namespace quelt
