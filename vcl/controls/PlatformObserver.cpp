#include "vcl/controls/PlatformObserver.h"

#include "vcl/rtl/Beep.h"

namespace vcl {
namespace {
IPlatformObserver& Silent() {
    static IPlatformObserver silent;
    return silent;
}
IPlatformObserver*& Current() {
    static IPlatformObserver* current = nullptr;
    return current;
}
}  // namespace

IPlatformObserver& PlatformObserver() { return Current() ? *Current() : Silent(); }

IPlatformObserver* SetPlatformObserver(IPlatformObserver* observer) {
    IPlatformObserver* previous = Current();
    Current() = observer;
    if (observer)
        SetBeepSink([] { PlatformObserver().Beeped(); });
    else
        SetBeepSink(nullptr);
    return previous;
}

}  // namespace vcl
