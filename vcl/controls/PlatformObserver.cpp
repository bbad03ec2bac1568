/*
 * Passes what happens to the controls on to one replaceable observer and a list of listeners. The
 * controls report through PlatformObserver(), which is a single fan-out object that calls each
 * receiver in turn, before the report returns. Changing the observer or the listeners also decides
 * whether beeps are routed here. The receivers are held as plain pointers and are not owned, so
 * each must be taken out before it is destroyed.
 */
#include "vcl/controls/PlatformObserver.h"

#include <algorithm>

#include "vcl/rtl/Beep.h"

namespace vcl {
namespace {
// Hands each notification to the observer in force, then to the listeners.
// A listener may remove itself while it is told; the walk is by index so
// that it never steps past the end.
class FanOut final : public IPlatformObserver {
public:
    // Null when no observer is in force; the listeners are told all the same.
    IPlatformObserver* observer = nullptr;
    std::vector<IPlatformObserver*> listeners;

    template <class Call>
    void Tell(Call&& call) {
        if (observer) call(*observer);
        // The size is read again on each round, so a listener added during the walk is told of the
        // same event. An index also stays usable when the vector reallocates, which an iterator
        // would not.
        for (std::size_t i = 0; i < listeners.size(); ++i) call(*listeners[i]);
    }

    void Beeped() override {
        Tell([](IPlatformObserver& o) { o.Beeped(); });
    }
    void FocusRequested(TWinControl& c) override {
        Tell([&](IPlatformObserver& o) { o.FocusRequested(c); });
    }
    void CaretPlaced(TCustomComboBox& b, int p) override {
        Tell([&](IPlatformObserver& o) { o.CaretPlaced(b, p); });
    }
    void Repainted(TWinControl& c) override {
        Tell([&](IPlatformObserver& o) { o.Repainted(c); });
    }
    void ColorChanged(TControl& c, TColor v) override {
        Tell([&](IPlatformObserver& o) { o.ColorChanged(c, v); });
    }
    void TextWritten(TControl& c, const String& t) override {
        Tell([&](IPlatformObserver& o) { o.TextWritten(c, t); });
    }
    void StyleHanded(TCustomComboBox& b, TComboBoxStyle s) override {
        Tell([&](IPlatformObserver& o) { o.StyleHanded(b, s); });
    }
    void ItemIndexSet(TCustomComboBox& b, int i) override {
        Tell([&](IPlatformObserver& o) { o.ItemIndexSet(b, i); });
    }
    void ItemsChanged(TCustomComboBox& b, const TStrings& items) override {
        Tell([&](IPlatformObserver& o) { o.ItemsChanged(b, items); });
    }
    void FormClosed(TForm& f, TModalResult result) override {
        Tell([&](IPlatformObserver& o) { o.FormClosed(f, result); });
    }
    void BoundsChanged(TControl& c) override {
        Tell([&](IPlatformObserver& o) { o.BoundsChanged(c); });
    }
    void ShownStateChanged(TControl& c) override {
        Tell([&](IPlatformObserver& o) { o.ShownStateChanged(c); });
    }
    void ControlCreated(TControl& c) override {
        Tell([&](IPlatformObserver& o) { o.ControlCreated(c); });
    }
    void ControlLeaving(TControl& c) override {
        Tell([&](IPlatformObserver& o) { o.ControlLeaving(c); });
    }
};

// Built on the first call, so that code running during static initialisation can already report or
// register.
FanOut& Observers() {
    static FanOut fanOut;
    return fanOut;
}

// Must run after each change to the observer or the listeners. The sink is set while at least one
// receiver exists and taken away with the last one.
void RouteBeeps() {
    const FanOut& all = Observers();
    if (all.observer || !all.listeners.empty())
        SetBeepSink([] { PlatformObserver().Beeped(); });
    else
        SetBeepSink(nullptr);
}
}  // namespace

IPlatformObserver& PlatformObserver() { return Observers(); }

// Returns the observer it replaces, so that a caller can put that one back afterwards. Null leaves
// only the listeners.
IPlatformObserver* SetPlatformObserver(IPlatformObserver* observer) {
    IPlatformObserver* previous = Observers().observer;
    Observers().observer = observer;
    RouteBeeps();
    return previous;
}

void AddPlatformListener(IPlatformObserver* listener) {
    if (!listener) return;
    Observers().listeners.push_back(listener);
    RouteBeeps();
}

void RemovePlatformListener(IPlatformObserver* listener) {
    // Removes each entry equal to the pointer: a listener added twice is told twice, but one
    // removal ends both.
    std::erase(Observers().listeners, listener);
    RouteBeeps();
}

}  // namespace vcl
