#pragma once
// Focus moves in the window drive the form's focus model.
//
// Qt lets no widget refuse to lose the focus, so the form decides after Qt
// has moved it: the old control's exit notification runs first, and when
// the form keeps the focus where it was (the control asked for it back, or
// its exit raised), the keyboard focus goes back to that control's widget
// after the event, without an enter notification for the other.

#include <QMetaObject>

class QWidget;

namespace vclqt {

class FormView;

/// Makes the window's focus moves drive the form's focus model. Qt lets no widget refuse to lose
/// the focus, so the form decides after Qt has moved it: the old control's exit notification runs
/// first, and when the form keeps the focus where it was, the keyboard focus goes back to that
/// control's widget after the event, without an enter notification for the other. Owned by its view.
class FocusBridge {
public:
    /// Watches the application's focus moves for the view.
    explicit FocusBridge(FormView& view);
    ~FocusBridge();
    FocusBridge(const FocusBridge&) = delete;
    FocusBridge& operator=(const FocusBridge&) = delete;

    /// Focus moves that the window makes itself (following the form, a peer
    /// replaced) are not the user's.
    class Suspended {
    public:
        /// Suspends the bridge until it goes.
        explicit Suspended(FocusBridge& bridge) : bridge_(bridge) { ++bridge_.suspended_; }
        ~Suspended() { --bridge_.suspended_; }
        Suspended(const Suspended&) = delete;
        Suspended& operator=(const Suspended&) = delete;

    private:
        FocusBridge& bridge_;
    };

private:
    void FocusMoved(QWidget* now);

    FormView& view_;
    QMetaObject::Connection connection_;
    int suspended_ = 0;
    bool moving_ = false;
};

}  // namespace vclqt
