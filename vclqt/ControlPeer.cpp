#include "vclqt/ControlPeer.h"

#include <QAccessible>
#include <utility>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

#include "SpokenNotice.h"
#include "vcl/controls/DialogInput.h"
#include "vcl/data/FieldCue.h"
#include "vclqt/AccessibleNotices.h"
#include "vclqt/ColorRoles.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
int Coordinate(std::int32_t value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }
int Extent(std::int32_t value) { return std::clamp(value, 0, kCoordinateLimit); }

// The placeholder in the dimmed text of the box's colours, readable and
// still apart from a value: the boxes' shared palettes give it the text's
// own colour, as a drop-down list shows its text with no item chosen.
void DimPlaceholder(QLineEdit& edit) {
    QPalette palette = edit.palette();
    bool changed = false;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor dimmed = DimmedText(palette.color(group, QPalette::Text), palette.color(group, QPalette::Base));
        if (palette.color(group, QPalette::PlaceholderText) == dimmed) continue;
        palette.setColor(group, QPalette::PlaceholderText, dimmed);
        changed = true;
    }
    if (changed) edit.setPalette(palette);
}

// An error's red, dark on a light window and light on a dark one, and
// readable on either.
void ShowCueMessageColour(QLabel& message) {
    const QColor background = QApplication::palette(&message).color(QPalette::Window);
    const QColor darkRed(0xB0, 0x00, 0x20);
    const QColor lightRed(0xFF, 0x8A, 0x80);
    const QColor red = ContrastRatio(darkRed, background) >= ContrastRatio(lightRed, background) ? darkRed : lightRed;
    const QColor text = ReadableText(red, background);
    if (message.palette().color(QPalette::WindowText) == text) return;
    QPalette palette = message.palette();
    palette.setColor(QPalette::WindowText, text);
    message.setPalette(palette);
}

// What an empty box of a NULL field shows, and the room between a box and
// the message of its field's refused post.
constexpr const char* kNullPlaceholder = "NULL";
constexpr int kCueMessageGap = 6;
constexpr int kCueMessageLeastChars = 12;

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

ControlPeer::ControlPeer(vcl::TControl& control, PeerSite& site)
    : control_(&control), site_(site), cue_(dynamic_cast<const vcl::TFieldCue*>(&control)) {}

ControlPeer::~ControlPeer() {
    delete cueMessage_.data();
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

void ControlPeer::ShowState(vcl::Aspects aspects) {
    using vcl::Aspect;
    ShowingScope showing(showing_);
    ShowOwnState(aspects);
    // Qt hides a widget it gives another parent.
    if (aspects.HasAny(Aspect::Enabled | Aspect::Visible | Aspect::Parent)) ShowShownState();
    // A box that shows its items beneath its line needs the room for them.
    if (aspects.HasAny(Aspect::Bounds | Aspect::Parent | Aspect::Items | Aspect::Style)) ShowBounds();
    // A colour written gives the box a palette anew, whose placeholder is dimmed again.
    if (cue_ && aspects.HasAny(Aspect::FieldCue | Aspect::Bounds | Aspect::Parent | Aspect::Visible | Aspect::Style |
                               Aspect::Color))
        ShowFieldCue();
}

void ControlPeer::ShowFieldCue() {
    if (QLineEdit* edit = EditLine()) {
        const QString placeholder = cue_->CueNull() ? QString::fromLatin1(kNullPlaceholder) : QString();
        if (edit->placeholderText() != placeholder) edit->setPlaceholderText(placeholder);
        if (!placeholder.isEmpty()) DimPlaceholder(*edit);
    }
    const QString message = ToQt(cue_->CueError());
    if (message.isEmpty() && !cueMessage_) return;
    if (!cueMessage_) {
        cueMessage_ = new QLabel(widget_->parentWidget());
        cueMessage_->setObjectName(ToQt(Control().Name()) + QStringLiteral("Error"));
        cueMessage_->setFocusPolicy(Qt::NoFocus);
        cueMessage_->setAttribute(Qt::WA_TransparentForMouseEvents);
        cueMessage_->setWordWrap(true);
        // Over the controls below when it wraps, readable.
        cueMessage_->setAutoFillBackground(true);
    }
    ShowCueMessageColour(*cueMessage_);
    if (cueMessage_->parentWidget() != widget_->parentWidget()) cueMessage_->setParent(widget_->parentWidget());
    if (cueMessage_->text() != message) cueMessage_->setText(message);
    PlaceCueMessage();
    const bool shown = !message.isEmpty() && !widget_->isHidden();
    if (cueMessage_->isHidden() == shown) cueMessage_->setVisible(shown);
    if (shown) cueMessage_->raise();
}

void ControlPeer::PlaceCueMessage() {
    // Beside the box, wrapped within its parent's width (over the empty room
    // to the right of what is below); under the box where the room beside it
    // is too narrow for a few words.
    const QRect box = widget_->geometry();
    const vcl::TWinControl* parent = Control().GetParent();
    int left = box.right() + 1 + kCueMessageGap;
    int room = parent ? Extent(parent->Width()) - left - kCueMessageGap : kCoordinateLimit;
    const bool beside = room >= kCueMessageLeastChars * cueMessage_->fontMetrics().averageCharWidth();
    if (!beside) {
        left = box.left();
        room = box.width();
    }
    const int natural = cueMessage_->fontMetrics().horizontalAdvance(cueMessage_->text()) + 2 * cueMessage_->margin();
    const int width = std::max(1, std::min(natural, room));
    const int height = cueMessage_->heightForWidth(width);
    int top = box.bottom() + 1;
    if (beside) top = height <= box.height() ? box.top() + (box.height() - height) / 2 : box.top();
    cueMessage_->setGeometry(left, top, width, height);
}

QLabel* ControlPeer::CueMessage() const {
    return cueMessage_ && !cueMessage_->isHidden() ? cueMessage_.data() : nullptr;
}

void ControlPeer::ShowShownState() {
    const vcl::TControl& control = Control();
    // Qt keeps a widget of a disabled or hidden parent disabled or hidden,
    // as the class library does: the widget shows the control's own state.
    const bool enabled = control.GetEnabled();
    if (widget_->testAttribute(Qt::WA_ForceDisabled) == enabled) widget_->setEnabled(enabled);
    // A designed form shows its invisible controls, to be worked on.
    const bool visible = control.GetVisible() || control.ComponentState().Contains(vcl::csDesigning);
    if (widget_->isHidden() == visible) widget_->setVisible(visible);
}

void ControlPeer::ShowBounds() {
    const vcl::TControl& control = Control();
    const QRect bounds = BoundsFor(
        QRect(Coordinate(control.Left()), Coordinate(control.Top()), Extent(control.Width()), Extent(control.Height())));
    if (widget_->geometry() != bounds) widget_->setGeometry(bounds);
}

void ControlPeer::HandleAsOwnWrite(QObject& target, QEvent& event) {
    {
        ShowingScope showing(showing_);
        target.event(&event);
    }
    ShowState(kEditedAspects);
}

void ControlPeer::Describe(const QString& name, const QString& description) {
    const QString objectName = ToQt(Control().Name());
    QWidget* keys = &KeyTarget();
    if (describedUnderAnnouncement_) describedUnderAnnouncement_ = description;
    for (QWidget* widget : {widget_.data(), keys}) {
        if (!widget) continue;
        if (widget->objectName() != objectName) widget->setObjectName(objectName);
        if (widget->accessibleName() != name) widget->setAccessibleName(name);
        const bool announcing = widget == keys && describedUnderAnnouncement_;
        if (!announcing && widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
    }
}

void ControlPeer::Announce(const QString& words) {
    QWidget& keys = KeyTarget();
    SpokenNotice::Of(*keys.window()).Tell(words, *widget_);
    if (!describedUnderAnnouncement_) describedUnderAnnouncement_ = keys.accessibleDescription();
    QAccessibleEvent announced(&keys, QAccessible::DescriptionChanged);
    if (keys.accessibleDescription() == words) {
        // The same words again: Qt sends nothing for an unchanged description.
        TellAssistiveTechnology(announced);
        return;
    }
    keys.setAccessibleDescription(words);  // Qt tells the bridge itself
    TellListener(announced);
}

void ControlPeer::EndAnnouncement() {
    if (!describedUnderAnnouncement_) return;
    const QString described = *std::exchange(describedUnderAnnouncement_, std::nullopt);
    QWidget& keys = KeyTarget();
    if (keys.accessibleDescription() != described) keys.setAccessibleDescription(described);
}

void ControlPeer::Alert() {
    ++alerts_;
    QAccessibleEvent alert(&KeyTarget(), QAccessible::Alert);
    TellAssistiveTechnology(alert);
}

void ControlPeer::UserClicked() {
    if (showing_) return;
    vcl::TControl& control = Control();
    site_.RunUserOperation(control, [&control] { vcl::DialogInput::Click(control); });
}

void LiftLengthLimit(QLineEdit& edit) { edit.setMaxLength(std::numeric_limits<int>::max()); }

void ShowItemsIn(QComboBox& combo, const QStringList& items) {
    QSignalBlocker blocked(combo);
    // A new combo box has nothing to clear, and clearing costs a model reset.
    if (combo.count() > 0) combo.clear();
    combo.addItems(items);
}

}  // namespace vclqt
