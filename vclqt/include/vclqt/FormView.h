#pragma once
// A form shown: one peer widget for each of its controls, placed on a
// surface widget (or in its container's), with the mirror of the program's
// side, the bridge of the focus and the dialog's keys. The form stays the
// truth; the view shows it.
//
// One path for state: the notices of the form shown mark which aspects of
// which controls changed, and at the end of the operation (a user's, or any
// single call of a program outside one) only the marked peers read the
// marked aspects of their controls' state, each once.

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "vcl/controls/Form.h"
#include "vcl/rtl/Export.h"
#include "vclqt/ControlPeer.h"
#include "vclqt/FocusBridge.h"
#include "vclqt/NotificationMirror.h"
#include "vclqt/PeerSet.h"

namespace vclqt {

class DialogEvents;

/// The window layer's view of one form: peers (native widgets) for the form's
/// controls on a Qt surface, kept up to date from the class library's platform
/// notifications, with the user's input and focus moves handed back to the
/// form's models. The view owns its peers, not the surface nor the form; it
/// lets go of a bound form that is destroyed. It runs on Qt's GUI thread, as
/// the class library's objects it shows do. An error raised by a user
/// operation goes to the error handler (or is held, see HeldErrors), never
/// out of Qt's event loop. The surface is at least as large as the form and
/// its controls; a surface that is a window of its own is given that size.
class QUELT_API FormView final : public PeerSite, private FocusSite, private PlatformChanges {
public:
    /// The surface holds the peers; the view does not own it.
    ///@{
    explicit FormView(QWidget& surface);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    ///@}

    /// Shows another form (or none), and hears only its notices. The peers
    /// of the one before go at once and silently, without touching its
    /// controls, which may be gone already. A form that is destroyed while
    /// shown is let go the same way before any of its controls goes.
    void Bind(vcl::TForm* form);
    /// The form shown; nullptr for none.
    vcl::TForm* Form() const { return form_; }
    /// The widget the peers stand on.
    QWidget& Surface() const { return surface_; }

    /// Brings what changed since the last time up to date: a peer for each
    /// control made, the peers whose controls changed, the layout when a
    /// control was placed, made or replaced.
    void Refresh();
    /// Every peer brought to its control, each in its style, in the form's
    /// order for Tab: for a caller that changed what no notification tells.
    void Reconcile();

    /// The peer of a control of the bound form, nullptr when it has none.
    ControlPeer* PeerOf(const vcl::TControl& control) const { return peers_.Find(control); }
    /// A box changed in the running operation shows its state now, before
    /// more input goes to its widget (a handler's input into another box).
    void ShowChangedNow(vcl::TControl& control);
    /// FocusSite: the control whose widget holds `widget`; nullptr for the
    /// form's surface outside its controls; nothing for a widget that is no
    /// place of the form's focus.
    std::optional<vcl::TWinControl*> ControlAt(const QWidget* widget) const override;

    /// PeerSite: the operation runs with the control held alive, its errors
    /// go to the error handler, and what it changed is shown at its end.
    void RunUserOperation(vcl::TControl& control, const std::function<void()>& operation) override;
    /// While a user operation runs (they nest: a handler may play input).
    bool InUserOperation() const { return depth_ > 0; }

    /// Told when the form shown closes with a modal result (a button's, or
    /// a program's), as the form stores it.
    void SetClosedHandler(std::function<void(vcl::TModalResult)> handler) { closedHandler_ = std::move(handler); }

    /// What happens to an error of a user operation (without a handler it
    /// is written to the standard error), unless errors are held.
    void SetErrorHandler(std::function<void(std::exception_ptr)> handler) { errorHandler_ = std::move(handler); }
    /// Holds the errors of the view's user operations while it lives: the
    /// first is kept for the holder, not handed to the error handler (a
    /// script's command plays input and must end at the first error, as it
    /// does without a window).
    class HeldErrors {
    public:
        /// Holds the view's errors until this is destroyed.
        explicit HeldErrors(FormView& view) : view_(view) { ++view_.holding_; }
        ~HeldErrors() { --view_.holding_; }
        HeldErrors(const HeldErrors&) = delete;
        HeldErrors& operator=(const HeldErrors&) = delete;
        /// Raises the kept error, if there is one; whatever a user operation raised.
        void RaiseKept();

    private:
        FormView& view_;
    };

    /// A beep rings the bell, tells assistive technology and, while the cue
    /// is on (as it is at first), flashes the frame of the control that
    /// beeped.
    ///@{
    void SetBeepCue(bool on) { beepCueOn_ = on; }
    bool BeepCueOn() const { return beepCueOn_; }
    ///@}

    /// The user's click that gives `widget` the keyboard focus, the key
    /// widget of `control`, or the surface for the form outside its controls
    /// (`control` nullptr): the form moves its focus by the ordinary move
    /// (the exit check runs). Qt reports a move into a control's widget that
    /// has not the keyboard focus (at once, or when its window is active);
    /// a click on the surface, and one into a widget that has the keyboard
    /// focus already (Qt gave it on its own, or the window kept it there
    /// while the form moved on), are told to the form here.
    void UserClickedInto(vcl::TWinControl* control, QWidget& widget);

    /// The keyboard focus to the widget of the form's active control, now or
    /// once the current event is done.
    ///@{
    void FollowHostFocus();
    void FollowHostFocusLater();
    ///@}
    /// What hears Qt's focus moves for the form (to suspend it while the
    /// window moves the focus itself).
    FocusBridge& Bridge() { return focus_; }
    /// Closes a drop-down's list left open, before a focus move.
    static void ClosePopup();

private:
    /// Runs an operation of the user's hand with `held` kept alive, and
    /// shows what changed once the outermost one is over.
    void RunOperation(vcl::TObject* held, const std::function<void()>& operation);
    // The peer of the form's active control; nullptr for none.
    ControlPeer* ActivePeer() const;
    /// An error of a user operation: held, handed to the error handler, or
    /// written to the standard error.
    void ReportError(std::exception_ptr error);
    /// Whether Qt's keyboard focus is where the form's focus is.
    bool KeyboardFollowsHost() const;
    /// The widget that holds the keyboard for the form's active control.
    QWidget& KeyboardHome() const;
    /// Lets go of the form shown: its peers go, its notices are heard no more.
    void Unbind();
    /// The marked peers read their marked aspects; the layout follows if a
    /// control was placed, made or replaced.
    void UpdateChanged();
    /// The surface's size and the Tab order of the new widgets, over the
    /// form's controls (all of them, or those given, in the form's order).
    ///@{
    void Layout();
    void Layout(const std::vector<vcl::TControl*>& controls);
    ///@}
    /// A surface that is a window of its own takes the form's size, unless
    /// the user has given it another.
    void FitOwnWindow(QSize extent);
    /// Refresh once the current event is done (a control made outside an
    /// operation is complete then).
    void RefreshLater();

    /// PlatformChanges: the notices of the form shown.
    ///@{
    void Changed(vcl::TControl& control, vcl::Aspects aspects) override;
    void RepaintRequested(vcl::TControl& control) override;
    void FocusRequested() override { FollowHostFocusLater(); }
    void Beeped() override;
    void ControlCreated(vcl::TControl& control) override;
    void ControlLeaving(vcl::TControl& control) override;
    void FormClosed(vcl::TForm& form, vcl::TModalResult result) override;
    ///@}
    /// FocusSite: the user moved Qt's focus into `target`'s widget (nullptr:
    /// onto the form); the form moves its focus there by its rules.
    void UserFocused(vcl::TWinControl* target) override;

    QWidget& surface_;
    vcl::TForm* form_ = nullptr;
    PeerSet peers_;
    /// Controls made since the last refresh, to get their peers once complete.
    std::vector<const vcl::TControl*> created_;
    /// A control was placed, made or replaced since the last layout.
    bool layoutChanged_ = false;
    /// Peers whose widgets are not yet in their place in the Tab order.
    std::unordered_set<const vcl::TControl*> unlinked_;
    /// The whole Tab order is to be made anew.
    bool relinkAll_ = false;
    /// The size last given to a surface that is a window of its own.
    QSize sizedByView_;
    /// Marks what the form's notices say changed.
    NotificationMirror mirror_;
    FocusBridge focus_;
    /// How deep user operations nest now.
    int depth_ = 0;
    /// How many HeldErrors hold the errors, and the first error they keep.
    int holding_ = 0;
    std::exception_ptr held_;
    /// A FollowHostFocus or a Refresh is queued already.
    bool followQueued_ = false;
    bool refreshQueued_ = false;
    std::function<void(std::exception_ptr)> errorHandler_;
    std::function<void(vcl::TModalResult)> closedHandler_;
    /// The dialog's keys and the clicks on the form's surface.
    std::unique_ptr<DialogEvents> events_;
    /// The controls under the user's hand, the innermost last.
    std::vector<vcl::TControl*> hands_;
    bool beepCueOn_ = true;
    QPointer<QWidget> beepCue_;
    /// Queued calls end with the view.
    QObject context_;
};

}  // namespace vclqt
