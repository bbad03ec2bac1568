#include "vcl/controls/PlatformObserver.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "vcl/controls/Control.h"
#include "vcl/rtl/Beep.h"

namespace vcl {
namespace detail {
bool platformHeard = false;
}  // namespace detail

namespace {
struct FormListener {
    const TComponent* form;
    IPlatformObserver* listener;
};

// Who hears the notices. A listener removed while a notice is being told is
// only blanked, so that the walks by index neither skip nor repeat anyone;
// the blanks go once the outermost notice is told.
struct Listeners {
    IPlatformObserver* observer = nullptr;
    std::vector<IPlatformObserver*> everything;
    std::vector<FormListener> forms;
    int telling = 0;
    bool blanked = false;

    bool Any() const { return observer || !everything.empty() || !forms.empty(); }

    void Sweep() {
        if (telling > 0 || !blanked) return;
        blanked = false;
        std::erase(everything, nullptr);
        std::erase_if(forms, [](const FormListener& each) { return each.listener == nullptr; });
        detail::platformHeard = Any();
    }
};

Listeners& All() {
    static Listeners listeners;
    return listeners;
}

// After any change of who listens: beeps, and the shorthands' check, follow.
void RouteBeeps() {
    detail::platformHeard = All().Any();
    if (All().Any())
        SetBeepSink([] { NotifyOf(NoticeKind::Beeped, nullptr); });
    else
        SetBeepSink(nullptr);
}

// The owner, or the control itself, whose listeners hear its notices: the
// nearest that has any. Pointers are compared; no type is asked.
const TComponent* ListenedOwnerOf(const TControl* control, const std::vector<FormListener>& forms) {
    for (const TComponent* owner = control; owner; owner = owner->Owner())
        for (const FormListener& each : forms)
            if (each.form == owner && each.listener) return owner;
    return nullptr;
}

void TellForms(const PlatformNotice& notice, Listeners& all) {
    if (all.forms.empty()) return;
    // A beep concerns whichever form holds the user's hand: each decides.
    const TComponent* form = notice.control ? ListenedOwnerOf(notice.control, all.forms) : nullptr;
    if (notice.control && !form) return;
    for (std::size_t i = 0; i < all.forms.size(); ++i) {
        const FormListener each = all.forms[i];
        if (each.listener && (!notice.control || each.form == form)) each.listener->Notified(notice);
    }
}
}  // namespace

void Notify(const PlatformNotice& notice) {
    Listeners& all = All();
    // Nobody to tell, and no blank to sweep (blanks are kept only among
    // listeners): a program without a window pays nothing per change.
    if (!all.Any()) return;
    ++all.telling;
    struct Done {
        Listeners& all;
        ~Done() {
            --all.telling;
            all.Sweep();
        }
    } done{all};
    if (all.observer) all.observer->Notified(notice);
    for (std::size_t i = 0; i < all.everything.size(); ++i)
        if (IPlatformObserver* listener = all.everything[i]) listener->Notified(notice);
    TellForms(notice, all);
}

IPlatformObserver* SetPlatformObserver(IPlatformObserver* observer) {
    IPlatformObserver* previous = std::exchange(All().observer, observer);
    RouteBeeps();
    return previous;
}

void AddPlatformListener(IPlatformObserver* listener) {
    if (!listener) return;
    All().everything.push_back(listener);
    RouteBeeps();
}

void RemovePlatformListener(IPlatformObserver* listener) {
    Listeners& all = All();
    for (IPlatformObserver*& each : all.everything)
        if (each == listener) {
            each = nullptr;
            all.blanked = true;
        }
    all.Sweep();
    RouteBeeps();
}

void AddFormListener(const TComponent& form, IPlatformObserver* listener) {
    if (!listener) return;
    Listeners& all = All();
    for (const FormListener& each : all.forms)
        if (each.form == &form && each.listener == listener) return;
    all.forms.push_back(FormListener{&form, listener});
    RouteBeeps();
}

void RemoveFormListener(const TComponent& form, IPlatformObserver* listener) {
    Listeners& all = All();
    for (FormListener& each : all.forms)
        if (each.form == &form && each.listener == listener) {
            each.listener = nullptr;
            all.blanked = true;
        }
    all.Sweep();
    RouteBeeps();
}

}  // namespace vcl
