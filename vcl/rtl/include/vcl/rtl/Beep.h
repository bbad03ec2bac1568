#pragma once
// The system beep. The host program decides what a beep is (a sound, a trace
// line); the runtime only hands it on.

#include <functional>

#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// Sounds the system's default beep and returns at once.
QUELT_API void Beep();

/// Where beeps go; an empty function silences them. The platform observer
/// installs itself here.
QUELT_API void SetBeepSink(std::function<void()> sink);

}  // namespace vcl
