#pragma once
// A control's native widget while its form is shown.
//
// The control is the truth: a peer shows the control's text, caret and
// selection, items, item index, enabled state, colour and bounds, and hands
// what the user's hand does in the widget to the class library's user-input
// model. A peer reads its control's state (ShowState) when the window brings
// it up to date; what it writes into the widget then never comes back as a
// user edit. One peer class per way of taking input; MakePeer
// (vclqt/PeerFactory.h) chooses by style.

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
class QListWidget;

namespace vclqt {
class EditHistory;
}

namespace vclqt {

class ControlPeer;

/// A control may ask for any 32-bit bounds; a window system places and sizes
/// in 16 bits, and Qt's rectangles overflow near the ends of int. Every
/// coordinate and extent that goes to Qt stays within this.
inline constexpr int kCoordinateLimit = 32767;

/// What a peer asks of the window that holds it.
class PeerSite {
public:
    virtual ~PeerSite() = default;
    /// Runs an operation of the user's hand on the peer's control, which it
    /// holds alive meanwhile: catches what it raises, and afterwards brings
    /// what the operation changed up to date.
    virtual void RunUserOperation(vcl::TCustomComboBox& box, const std::function<void()>& operation) = 0;
};

class ControlPeer : public QObject {
public:
    ControlPeer(vcl::TCustomComboBox& box, PeerSite& site);
    /// Deletes the widget. Never touches the control: it may be gone.
    ~ControlPeer() override;

    vcl::TCustomComboBox& Box() const { return *box_; }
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

    /// Everything the control holds, as it is now; only what differs from
    /// what the widget shows is written.
    void ShowState();

    /// The names by which the widget is known: its object name is the
    /// control's Name; assistive technology hears `name` and `description`.
    void Describe(const QString& name, const QString& description);
    /// Tells assistive technology of something that needs attention (a
    /// beep), on the widget that takes the keys.
    void Alert();

protected:
    /// The root widget, created by the descendant.
    void SetWidget(QWidget* widget);
    /// Reports the user's edits and caret moves in the edit line to the host.
    void WatchEditLine(QLineEdit& edit);
    /// The user picked list item `index`.
    ///@{
    void Picked(int index);
    PeerSite& Site() const { return site_; }
    ///@}

    /// While the peer writes its control's state into the widget: the
    /// widget's signals then are the peer's own doing, not the user's.
    bool Showing() const { return showing_; }
    /// The text into an edit line, written only when it differs.
    void WriteText(QLineEdit& edit, const QString& text, int start, int length);

    virtual void ShowItemIndex(int index) = 0;
    virtual void ShowTextInWidget(const QString& text, int start, int length) = 0;
    virtual void ShowItemsInWidget(const QStringList& items) = 0;
    /// The bounds the control asks for; a style may need more room.
    virtual QRect BoundsFor(const QRect& asked) const { return asked; }

private:
    void ShowText(const std::string& text, int selStart, int selLength);
    void ShowColor(vcl::TColor color);
    void ShowItems(const std::vector<std::string>& items);
    void ShowBounds();
    void UserSelected(QLineEdit& edit);
    void UserEdited(QLineEdit& edit, const QString& text);
    void KeepHistory(QLineEdit& edit);

    vcl::TCustomComboBox* box_;
    PeerSite& site_;
    QPointer<QWidget> widget_;
    std::vector<std::string> shownItems_;
    std::optional<vcl::TColor> shownColor_;
    qint64 shownPalette_ = 0;
    EditHistory* history_ = nullptr;
    bool showing_ = false;
};

/// Shared by the peers: an edit line that takes any length, and a combo
/// box's items.
void LiftLengthLimit(QLineEdit& edit);
/// Blocks the signals of a widget and everything in it.
///@{
void Silence(QWidget& widget);
void ShowItemsIn(QComboBox& combo, const QStringList& items);
///@}

}  // namespace vclqt
