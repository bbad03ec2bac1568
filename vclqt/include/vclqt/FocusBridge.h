#pragma once
// Focus moves in the window drive the form's focus model.
//
// Qt lets no widget refuse to lose the focus, so the form decides after Qt
// has moved it: the old control's exit notification runs first, and when
// the form keeps the focus where it was (the control asked for it back, or
// its exit raised), the keyboard focus goes back to that control's widget
// after the event, without an enter notification for the other. A handler
// that moves the focus while a move runs (from an exit or enter
// notification) is heard too: the form decides where it ends.

#include <QMetaObject>
#include <optional>

#include "vcl/rtl/Export.h"

class QWidget;

namespace vcl {
class TWinControl;
}

namespace vclqt {

/// What the bridge asks of the window whose focus it watches.
class QUELT_API FocusSite {
public:
    virtual ~FocusSite() = default;
    /// The control a widget belongs to: a control, nullptr for the form's own
    /// surface, nothing for a widget outside the form (or no form shown).
    virtual std::optional<vcl::TWinControl*> ControlAt(const QWidget* widget) const = 0;
    /// The user moved Qt's focus to the target's widget. The bridge hands
    /// on moves into controls only: a move into the form's surface is Qt's
    /// own, never the user's.
    virtual void UserFocused(vcl::TWinControl* target) = 0;
};

/// Watches Qt's focus moves for one window and hands those of the user to
/// its FocusSite, which decides whether the form lets the focus go. It
/// refers to the site without owning it, listens to the application's focus
/// changes from construction to destruction, and runs on Qt's GUI thread.
/// It raises nothing; what the site raises while the user moves the focus
/// is the site's to handle.
class QUELT_API FocusBridge {
public:
    /// Starts listening, for `site`; stops when destroyed.
    ///@{
    explicit FocusBridge(FocusSite& site);
    ~FocusBridge();
    ///@}
    FocusBridge(const FocusBridge&) = delete;
    FocusBridge& operator=(const FocusBridge&) = delete;

    /// Focus moves that the window makes itself (following the form, a peer
    /// replaced) are not the user's.
    class Suspended {
    public:
        /// The bridge ignores focus moves until this is destroyed (nested
        /// suspensions count).
        explicit Suspended(FocusBridge& bridge) : bridge_(bridge) { ++bridge_.suspended_; }
        ~Suspended() { --bridge_.suspended_; }
        Suspended(const Suspended&) = delete;
        Suspended& operator=(const Suspended&) = delete;

    private:
        FocusBridge& bridge_;
    };

private:
    void FocusMoved(QWidget* now);

    FocusSite& site_;
    QMetaObject::Connection connection_;
    int suspended_ = 0;
};

}  // namespace vclqt
