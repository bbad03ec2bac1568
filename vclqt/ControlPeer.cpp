#include "vclqt/ControlPeer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

#include "EditHistory.h"
#include "vcl/controls/UserInput.h"
#include "vclqt/AccessibleNotices.h"
#include "vclqt/ColorRoles.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
int Coordinate(std::int32_t value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }
int Extent(std::int32_t value) { return std::clamp(value, 0, kCoordinateLimit); }

// Set while a peer writes its control's state into its widget.
class ShowingScope {
public:
    explicit ShowingScope(bool& showing) : showing_(showing), was_(showing) { showing_ = true; }
    ~ShowingScope() { showing_ = was_; }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

private:
    bool& showing_;
    bool was_;
};
}  // namespace

ControlPeer::ControlPeer(vcl::TCustomComboBox& box, PeerSite& site) : box_(&box), site_(site) {}

ControlPeer::~ControlPeer() {
    if (!widget_) return;
    // A widget that goes with the focus still reports the caret; nobody
    // must hear it.
    Silence(*widget_);
    delete widget_.data();
}

void Silence(QWidget& widget) {
    widget.blockSignals(true);
    for (QObject* child : widget.findChildren<QObject*>()) child->blockSignals(true);
}

void ControlPeer::SetWidget(QWidget* widget) { widget_ = widget; }

void ControlPeer::ShowState() {
    ShowingScope showing(showing_);
    const vcl::TCustomComboBox& box = Box();
    ShowItems(box.GetItems()->ToVector());
    ShowItemIndex(box.GetItemIndex());
    ShowText(box.GetText(), box.GetSelStart(), box.GetSelLength());
    ShowColor(box.GetColor());
    if (widget_->isEnabled() != box.GetEnabled()) widget_->setEnabled(box.GetEnabled());
    ShowBounds();
}

void ControlPeer::ShowBounds() {
    const vcl::TCustomComboBox& box = Box();
    const QRect bounds =
        BoundsFor(QRect(Coordinate(box.Left()), Coordinate(box.Top()), Extent(box.Width()), Extent(box.Height())));
    if (widget_->geometry() != bounds) widget_->setGeometry(bounds);
}

void ControlPeer::ShowText(const std::string& text, int selStart, int selLength) {
    const int start = Utf16Position(text, selStart);
    const int end = Utf16Position(text, selStart + std::max(selLength, 0));
    ShowTextInWidget(ToQt(text), start, end - start);
}

void ControlPeer::WriteText(QLineEdit& edit, const QString& text, int start, int length) {
    if (edit.text() != text) edit.setText(text);
    if (length > 0)
        edit.setSelection(start, length);
    else if (edit.cursorPosition() != start || edit.hasSelectedText())
        edit.setCursorPosition(start);
}

void ControlPeer::ShowColor(vcl::TColor color) {
    // A system colour and the text's colours follow the application's
    // palette: a new palette paints anew.
    const qint64 palette = QApplication::palette().cacheKey();
    if (shownColor_ == color && shownPalette_ == palette) return;
    shownColor_ = color;
    shownPalette_ = palette;
    PaintBackground(*widget_, color);
}

void ControlPeer::ShowItems(const std::vector<std::string>& items) {
    if (items == shownItems_) return;
    shownItems_ = items;
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) shown.append(ToQt(item));
    ShowItemsInWidget(shown);
}

void ControlPeer::WatchEditLine(QLineEdit& edit) {
    LiftLengthLimit(edit);
    KeepHistory(edit);
    // textEdited comes only from the user's hand (typing, deleting, cut,
    // paste, undo, an input method, a drop), never from setText.
    connect(&edit, &QLineEdit::textEdited, this, [this, &edit](const QString& text) { UserEdited(edit, text); });
    connect(&edit, &QLineEdit::cursorPositionChanged, this, [this, &edit] { UserSelected(edit); });
    connect(&edit, &QLineEdit::selectionChanged, this, [this, &edit] { UserSelected(edit); });
}

void ControlPeer::UserEdited(QLineEdit& edit, const QString& text) {
    if (showing_) return;
    const std::string edited = FromQt(text);
    const int caret = BytePosition(text, edit.cursorPosition());
    EditState before{Box().GetText(), Box().GetSelStart()};
    std::optional<std::string> after;
    // The control is alive inside the operation only: what it made of the
    // edit is read there.
    site_.RunUserOperation(Box(), [&] {
        vcl::UserInput::EditTo(Box(), edited, caret);
        after = Box().GetText();
    });
    if (!after) return;
    if (*after != before.text) history_->Edited(std::move(before));
    if (*after != edited) {
        // The control corrected what the user's hand made: the widget shows
        // the correction by now, and assistive technology hears of it.
        QAccessibleTextUpdateEvent corrected(&edit, 0, text, ToQt(*after));
        TellAssistiveTechnology(corrected);
    }
}

void ControlPeer::KeepHistory(QLineEdit& edit) {
    auto current = [this] { return EditState{Box().GetText(), Box().GetSelStart()}; };
    auto restore = [this](const EditState& wanted) {
        site_.RunUserOperation(Box(), [&] { vcl::UserInput::EditTo(Box(), wanted.text, wanted.caret); });
    };
    history_ = new EditHistory(edit, current, restore);
    // An editable drop-down hands the keys it gets to its edit line without
    // filters: they are watched where they come first.
    if (widget_ && widget_.data() != &edit) widget_->installEventFilter(history_);
}

void ControlPeer::Describe(const QString& name, const QString& description) {
    const QString objectName = ToQt(Box().Name());
    for (QWidget* widget : {widget_.data(), &KeyTarget()}) {
        if (!widget) continue;
        if (widget->objectName() != objectName) widget->setObjectName(objectName);
        if (widget->accessibleName() != name) widget->setAccessibleName(name);
        if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
    }
}

void ControlPeer::Alert() {
    QAccessibleEvent alert(&KeyTarget(), QAccessible::Alert);
    TellAssistiveTechnology(alert);
}

void ControlPeer::UserSelected(QLineEdit& edit) {
    if (showing_) return;
    const QString text = edit.text();
    int start = edit.cursorPosition();
    int length = 0;
    if (edit.hasSelectedText()) {
        start = edit.selectionStart();
        length = edit.selectionLength();
    }
    const int byteStart = BytePosition(text, start);
    vcl::UserInput::Select(Box(), byteStart, BytePosition(text, start + length) - byteStart);
}

void ControlPeer::Picked(int index) {
    if (showing_) return;
    site_.RunUserOperation(Box(), [&] { vcl::UserInput::Pick(Box(), index); });
}

void LiftLengthLimit(QLineEdit& edit) { edit.setMaxLength(std::numeric_limits<int>::max()); }

void ShowItemsIn(QComboBox& combo, const QStringList& items) {
    QSignalBlocker blocked(combo);
    combo.clear();
    combo.addItems(items);
}

}  // namespace vclqt
