#pragma once
// The entry point of the module that holds the show command, and the host's
// side that opens it.

#include "HostVerbs.h"

namespace formhost {

// What the module exports under kShowEntryName: RunShowCommand.
using ShowEntry = int(const Invocation& invocation);
inline constexpr const char* kShowEntryName = "quelt_formhost_show";

// Opens the module and runs show in it.
int RunShowFromModule(const Invocation& invocation);

}  // namespace formhost
