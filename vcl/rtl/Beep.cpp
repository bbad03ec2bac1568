/*
 * Passes each beep to a single replaceable callback; while none is set, nothing happens.
 */
#include "vcl/rtl/Beep.h"

#include <utility>

namespace vcl {
namespace {
std::function<void()>& BeepSink() {
    static std::function<void()> sink;
    return sink;
}
}  // namespace

void Beep() {
    if (BeepSink()) BeepSink()();
}

void SetBeepSink(std::function<void()> sink) { BeepSink() = std::move(sink); }

}  // namespace vcl
