#pragma once
// A control's native widget while its form is shown.
//
// The control is the truth: a peer shows the control's text, caret and
// selection, items, item index, enabled state, colour and bounds, and hands
// what the user's hand does in the widget to the class library's user-input
// model. A program's change reaches the peer through the Show functions,
// with the widget's signals blocked, so it never comes back as a user edit.
// One peer class per way of taking input; MakePeer chooses by style.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/controls/ComboBox.h"

class QLineEdit;
class QComboBox;

namespace vclqt {

class ControlPeer;

/// What a peer asks of the window that holds it.
class PeerSite {
public:
    virtual ~PeerSite() = default;
    /// Runs an operation of the user's hand on the peer's control: catches
    /// what it raises, and afterwards brings every peer to its control's state.
    virtual void RunUserOperation(const std::function<void()>& operation) = 0;
};

/// A combo box's native widget while its form is shown. The control is the truth: the peer shows
/// its text, caret and selection, items, item index, enabled state, colour and bounds, and hands
/// what the user does in the widget to the class library's user-input model. A program's change
/// reaches the peer through the Show functions with the widget's signals blocked, so it never
/// comes back as a user edit. One subclass per way of taking input; MakePeer chooses by style.
/// The view that made it owns it; it lives on the GUI thread.
class ControlPeer : public QObject {
public:
    /// A peer of the box in the site; the descendant creates the widget.
    ControlPeer(vcl::TCustomComboBox& box, PeerSite& site);
    /// Deletes the widget. Never touches the control: it may be gone.
    ~ControlPeer() override;

    /// The control shown.
    vcl::TCustomComboBox& Box() const { return *box_; }
    /// The root widget.
    QWidget& Widget() const { return *widget_; }
    /// Where a key goes: the edit line, or the list for a drop-down list.
    virtual QWidget& KeyTarget() const { return *widget_; }
    /// The edit line of a style that takes typed text.
    virtual QLineEdit* EditLine() const { return nullptr; }

    /// Everything the control holds, as it is now.
    void ShowState();
    /// A text with its caret and selection, in the control's byte positions.
    void ShowText(const std::string& text, int selStart, int selLength);
    /// The control's colour, in every state of the widget.
    void ShowColor(vcl::TColor color);
    /// The control's items.
    void ShowItems(const std::vector<std::string>& items);
    /// The control's selected item (-1: none).
    virtual void ShowItemIndex(int index) = 0;

    /// The user activates list item `index`, with the mouse or the keyboard.
    virtual void ActivateItem(int index) = 0;

protected:
    /// The root widget, created by the descendant.
    void SetWidget(QWidget* widget);
    /// Reports the user's edits and caret moves in the edit line to the host.
    void WatchEditLine(QLineEdit& edit);
    /// The user picked list item `index`.
    void Picked(int index);
    /// The window that holds the peer.
    PeerSite& Site() const { return site_; }

    /// The widget's own text with its caret and selection, in UTF-16 positions.
    virtual void ShowTextInWidget(const QString& text, int start, int length) = 0;
    /// The widget's own list.
    virtual void ShowItemsInWidget(const QStringList& items) = 0;
    /// The bounds the control asks for; a style may need more room.
    virtual QRect BoundsFor(const QRect& asked) const { return asked; }

private:
    void UserSelected(QLineEdit& edit);

    vcl::TCustomComboBox* box_;
    PeerSite& site_;
    QPointer<QWidget> widget_;
    std::vector<std::string> shownItems_;
    std::optional<vcl::TColor> shownColor_;
};

/// The peer for the control's style, its widget a child of `parent`.
std::unique_ptr<ControlPeer> MakePeer(vcl::TCustomComboBox& box, PeerSite& site, QWidget& parent);

/// Shared by the peers: an edit line that takes any length, and a combo
/// box's list item clicked in its popup.
void LiftLengthLimit(QLineEdit& edit);
/// Blocks the signals of a widget and everything in it.
void Silence(QWidget& widget);
/// Clicks list item `index` in the combo box's popup, as the user's mouse does.
void ClickInPopup(QComboBox& combo, int index);
/// Puts the items into the combo box's list, its signals blocked.
void ShowItemsIn(QComboBox& combo, const QStringList& items);

}  // namespace vclqt
