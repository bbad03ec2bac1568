#pragma once
// The component unit's start-up work, which differs between the builds.

namespace quelt {
void StartUnitWork();
}  // namespace quelt
