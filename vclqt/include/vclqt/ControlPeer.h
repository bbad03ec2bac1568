#pragma once
// A control's native widget while its form is shown.
//
// The control is the truth: a peer shows what the control holds (its
// caption or text, enabled and visible state, bounds within its parent) and
// hands what the user's hand does in the widget to the class library's
// user-input model. A peer reads the aspects of its control's state that
// changed (ShowState) when the window brings it up to date, and only those;
// what it writes into the widget then never
// comes back as a user action. One peer class per kind of control, and per
// way of taking input for the combo boxes; MakePeer (vclqt/PeerFactory.h)
// chooses.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/PlatformObserver.h"
#include "vcl/rtl/Export.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QListWidget;

namespace vcl {
class TFieldCue;
}

namespace vclqt {

class ControlPeer;
class PeerSet;

/// A control may ask for any 32-bit bounds; a window system places and sizes
/// in 16 bits, and Qt's rectangles overflow near the ends of int. Every
/// coordinate and extent that goes to Qt stays within this.
inline constexpr int kCoordinateLimit = 32767;

/// The aspects that change without a notice: under the user's hand (an edit,
/// a caret move, a pick, a click on a check box) and when a widget handles
/// a focus event on its own. A window reads them again after each of those.
inline constexpr vcl::Aspects kEditedAspects =
    vcl::Aspect::Text | vcl::Aspect::Caret | vcl::Aspect::Selection | vcl::Aspect::ItemIndex | vcl::Aspect::Look;

/// What a peer asks of the window that holds it.
class QUELT_API PeerSite {
public:
    virtual ~PeerSite() = default;
    /// Runs an operation of the user's hand on the peer's control, which it
    /// holds alive meanwhile: catches what it raises, and afterwards brings
    /// what the operation changed up to date.
    virtual void RunUserOperation(vcl::TControl& control, const std::function<void()>& operation) = 0;
};

/// The native widget of one control of a shown or designed form: shows the
/// control's state and hands the user's edits, clicks, picks and caret moves
/// to the control through its PeerSite. The peer owns its widget (deleted
/// with the peer) and refers to the control and the site without owning
/// them; the site (the FormView, or the designer's surface) owns the peers.
/// Every call runs on Qt's GUI thread. A user operation's errors are the
/// site's to handle; ShowState raises nothing of its own.
class QUELT_API ControlPeer : public QObject {
public:
    /// A peer of `control` that asks `site` to run what the user does in it;
    /// the descendant makes the widget (SetWidget).
    ControlPeer(vcl::TControl& control, PeerSite& site);
    /// Deletes the widget. Never touches the control: it may be gone.
    ~ControlPeer() override;

    /// The control shown.
    vcl::TControl& Control() const { return *control_; }
    /// The root widget.
    QWidget& Widget() const { return *widget_; }
    /// Where a key goes: the edit line, or the list for a drop-down list.
    virtual QWidget& KeyTarget() const { return *widget_; }
    /// The edit line of a style that takes typed text.
    virtual QLineEdit* EditLine() const { return nullptr; }
    /// The list its items are picked from: the drop-down of a combo box, or
    /// the list always shown.
    ///@{
    virtual QComboBox* DropDown() const { return nullptr; }
    virtual QListWidget* ShownList() const { return nullptr; }
    ///@}
    /// Where the widgets of the controls that sit in this one go; none for a
    /// control that holds no others.
    virtual QWidget* ChildArea() const { return nullptr; }
    /// A widget of the peer that Qt focuses on a click, but that is no place
    /// of the form's focus: the click there acts without moving the focus.
    virtual bool PassesFocusOn(const QWidget& widget) const {
        (void)widget;
        return false;
    }

    /// The aspects of the control's state given (all of them by default),
    /// as they are now; only what differs from what the widget shows is
    /// written, and no other aspect is read.
    void ShowState(vcl::Aspects aspects = vcl::Aspects::All());
    /// What the control refers to, shown by those peers' widgets (a label's
    /// focus control as its buddy).
    virtual void ShowReferences(const PeerSet& /*peers*/) {}

    /// The message shown beside the widget of a data-aware control whose field
    /// refused a post; nullptr while there is none.
    QLabel* CueMessage() const;

    /// The names by which the widget is known: its object name is the
    /// control's Name; assistive technology hears `name` and `description`.
    void Describe(const QString& name, const QString& description);
    /// Tells assistive technology of something that needs attention (a
    /// beep), on the widget that takes the keys.
    void Alert();
    /// The peer is let go (its control freed, or shown by another peer):
    /// its control may be gone by now, and is not to be asked.
    ///@{
    void Retire() { retired_ = true; }
    bool Retired() const { return retired_; }
    ///@}
    /// How many times Alert was called: a peer tells whether its control
    /// beeped meanwhile.
    int Alerts() const { return alerts_; }
    /// Tells assistive technology once, in words, of what the control made
    /// of the user's hand ("refused: x; 12"), as the description of the
    /// widget that takes the keys (a change of description is what Qt's
    /// bridge on Linux delivers; it drops alerts), and as a notification
    /// shown for a moment beneath the control (what a screen reader speaks:
    /// the bridge hands on a description's change without its text). The
    /// description given by Describe comes back when the focus leaves
    /// (EndAnnouncement).
    void Announce(const QString& words);
    /// Gives the key widget back the description Describe gave, once an
    /// announcement stands in its place; nothing otherwise.
    void EndAnnouncement();
    /// The focus is about to leave the control, and has left it: what the
    /// control did as it lost the focus (a bound applied) may be worth
    /// telling. Nothing by default.
    /// FocusLeft is called only while the peer is not retired.
    ///@{
    virtual void FocusLeaving() {}
    virtual void FocusLeft() {}
    ///@}

protected:
    /// The root widget, created by the descendant.
    void SetWidget(QWidget* widget);
    /// The site that runs the user's operations on the control.
    PeerSite& Site() const { return site_; }
    /// Runs the user's click on the control through the dialog's rules: the
    /// focus moves first, and the click happens only if it arrived.
    void UserClicked();

    /// While the peer writes its control's state into the widget: the
    /// widget's signals then are the peer's own doing, not the user's.
    bool Showing() const { return showing_; }

    /// What the kind of control shows beyond its enabled and visible state
    /// and its bounds, of the aspects given.
    virtual void ShowOwnState(vcl::Aspects aspects) = 0;
    /// Lets the widget handle the event as a write of the peer's own (its
    /// signals then are not the user's), then shows the control again.
    void HandleAsOwnWrite(QObject& target, QEvent& event);
    /// The bounds the control asks for; a style may need more room.
    virtual QRect BoundsFor(const QRect& asked) const { return asked; }

private:
    void ShowShownState();
    void ShowBounds();
    // A data-aware control's cue: a placeholder in its empty edit line while
    // its field is NULL, and the message of a post refused on the field
    // beside its widget.
    void ShowFieldCue();
    void PlaceCueMessage();

    vcl::TControl* control_;
    PeerSite& site_;
    QPointer<QWidget> widget_;
    bool showing_ = false;
    // The description Describe gave, while an announcement stands in its place.
    std::optional<QString> describedUnderAnnouncement_;
    int alerts_ = 0;
    bool retired_ = false;
    const vcl::TFieldCue* cue_ = nullptr;
    QPointer<QLabel> cueMessage_;
};

/// Shared by the peers: an edit line that takes any length, and a combo
/// box's items.
QUELT_API void LiftLengthLimit(QLineEdit& edit);
/// What the peers have done since the program began, counted where a test or
/// a benchmark cannot see it otherwise; each count only grows.
struct PeerWork {
    /// Reads of a box's list of items, each a copy of it: a peer reads it
    /// when the items or the style changed, never for an edit.
    std::uint64_t itemListReads = 0;
    /// Carets and selections handed from a widget to its control: one for
    /// each move of the user's, none for the widget's echo of what the
    /// control placed.
    std::uint64_t selectionsHandedOn = 0;
};
QUELT_API PeerWork& PeerWorkDone();
/// Blocks the signals of a widget and everything in it.
///@{
QUELT_API void Silence(QWidget& widget);
QUELT_API void ShowItemsIn(QComboBox& combo, const QStringList& items);
///@}

}  // namespace vclqt
