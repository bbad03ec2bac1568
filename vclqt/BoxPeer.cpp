#include "BoxPeer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>

#include "AccessibleText.h"
#include "EditHistory.h"
#include "vcl/controls/UserInput.h"
#include "vclqt/AccessibleNotices.h"
#include "vclqt/ColorRoles.h"
#include "vclqt/TextPositions.h"

namespace vclqt {

PeerWork& PeerWorkDone() {
    static PeerWork done;
    return done;
}

BoxPeer::BoxPeer(vcl::TCustomComboBox& box, PeerSite& site) : ControlPeer(box, site), box_(&box) {}

BoxPeer::~BoxPeer() = default;

void BoxPeer::ShowOwnState(vcl::Aspects aspects) {
    using vcl::Aspect;
    const vcl::TCustomComboBox& box = Box();
    if (aspects.HasAny(Aspect::Items | Aspect::Style)) ShowItems(*box.GetItems());
    // A text written selects the item it equals; a new list may drop the
    // item index; a picked item writes its text.
    const vcl::Aspects textual = Aspect::Text | Aspect::Caret | Aspect::Selection | Aspect::ItemIndex | Aspect::Items |
                                 Aspect::Style;
    if (aspects.HasAny(textual)) {
        ShowItemIndex(box.GetItemIndex());
        ShowText(box.GetText(), box.GetSelStart(), box.GetSelLength());
    }
    if (aspects.HasAny(Aspect::Color | Aspect::Style)) ShowColor(box.GetColor());
}

void BoxPeer::ShowText(const std::string& text, int selStart, int selLength) {
    const int start = Utf16Position(text, selStart);
    const int end = Utf16Position(text, selStart + std::max(selLength, 0));
    ShowTextInWidget(ToQt(text), start, end - start);
}

void BoxPeer::WriteText(QLineEdit& edit, const QString& text, int start, int length) {
    if (edit.text() != text) edit.setText(text);
    if (length > 0)
        edit.setSelection(start, length);
    else if (edit.cursorPosition() != start || edit.hasSelectedText())
        edit.setCursorPosition(start);
}

void BoxPeer::ShowColor(vcl::TColor color) {
    // A system colour and the text's colours follow the application's
    // palette: a new palette paints anew.
    const qint64 palette = QApplication::palette().cacheKey();
    if (shownColor_ == color && shownPalette_ == palette) return;
    shownColor_ = color;
    shownPalette_ = palette;
    PaintBackground(Widget(), color);
}

void BoxPeer::ShowItems(const vcl::TStrings& list) {
    ++PeerWorkDone().itemListReads;
    std::vector<std::string> items = list.ToVector();
    if (items == shownItems_) return;
    shownItems_ = std::move(items);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(shownItems_.size()));
    for (const std::string& item : shownItems_) shown.append(ToQt(item));
    ShowItemsInWidget(shown);
}

void BoxPeer::WatchEditLine(QLineEdit& edit) {
    LiftLengthLimit(edit);
    KeepHistory(edit);
    // textEdited comes only from the user's hand (typing, deleting, cut,
    // paste, undo, an input method, a drop), never from setText.
    connect(&edit, &QLineEdit::textEdited, this, [this, &edit](const QString& text) { UserEdited(edit, text); });
    connect(&edit, &QLineEdit::cursorPositionChanged, this, [this, &edit] { UserSelected(edit); });
    connect(&edit, &QLineEdit::selectionChanged, this, [this, &edit] { UserSelected(edit); });
    edit.installEventFilter(this);
    // An editable drop-down takes the focus itself and hands its focus
    // events to its edit line by a direct call, past the line's filters.
    if (auto* combo = qobject_cast<QComboBox*>(edit.parentWidget())) {
        focusForwarder_ = combo;
        combo->installEventFilter(this);
    }
}

bool BoxPeer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::WindowActivate)
        return (history_ && history_->Handle(watched, event)) || ControlPeer::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool editLine = widget && widget == EditLine();
    const bool focusEvent = type == QEvent::FocusIn || type == QEvent::FocusOut;
    // An announcement stands until the focus leaves; one made as the form's
    // focus left (a bound applied, told before Qt's focus follows) until it
    // comes back, so that what the box takes is not heard as it goes.
    if (focusEvent && widget && (widget == &KeyTarget() || widget == focusForwarder_)) {
        if (type == QEvent::FocusIn || !announcedOnLeaving_) EndAnnouncement();
        if (type == QEvent::FocusIn) announcedOnLeaving_ = false;
    }
    // Qt's edit line selects all when Tab brings the focus and drops the
    // selection when the focus leaves; an editable drop-down, as the focus
    // leaves, selects the item its text equals. The focus moves as the form
    // decides, and the caret, selection and item are the control's: the
    // widget handles the event as a write of the peer's own, then shows the
    // control again.
    if (focusEvent && (editLine || (widget && widget == focusForwarder_)) && !widget->signalsBlocked()) {
        HandleAsOwnWrite(*widget, *event);
        return true;
    }
    // When its window becomes active again, Qt's edit line without the
    // focus drops its selection, after the event. The control keeps its
    // selection without the focus: the line only paints in the new state.
    if (type == QEvent::WindowActivate && editLine) {
        widget->update();
        return true;
    }
    return ControlPeer::eventFilter(watched, event);
}

void BoxPeer::UserEdited(QLineEdit& edit, const QString& text) {
    if (Showing()) return;
    const std::string edited = FromQt(text);
    const int caret = BytePosition(text, edit.cursorPosition());
    EditState before{Box().GetText(), Box().GetSelStart()};
    std::optional<std::string> after;
    // The control is alive inside the operation only: what it made of the
    // edit is read there.
    Site().RunUserOperation(Box(), [&] {
        vcl::UserInput::EditTo(Box(), edited, caret);
        after = Box().GetText();
    });
    if (!after) return;
    if (*after != before.text) history_->Edited(std::move(before));
    if (*after != edited) {
        // The control corrected what the user's hand made: the widget shows
        // the correction by now, and assistive technology hears of it.
        // Qt's edit line has told assistive technology of the text it was
        // given; the listener beside it hears it here. What was refused is
        // told once, in words.
        QAccessibleTextUpdateEvent corrected(&edit, 0, text, ToQt(*after));
        TellListener(corrected);
        Announce(ToQt(CorrectionWords(edited, *after)));
    }
}

void BoxPeer::FocusLeaving() {
    textLeft_ = Box().GetText();
    alertsLeft_ = Alerts();
}

void BoxPeer::FocusLeft() {
    // The box beeped and changed its text as the focus left: it applied a
    // bound. Qt's edit line has told assistive technology of the new text
    // once, as it was shown.
    const std::string kept = Box().GetText();
    if (Alerts() == alertsLeft_ || kept == textLeft_) return;
    Announce(ToQt(BoundWords(textLeft_, kept)));
    announcedOnLeaving_ = true;
}

void BoxPeer::KeepHistory(QLineEdit& edit) {
    auto current = [this] { return EditState{Box().GetText(), Box().GetSelStart()}; };
    auto restore = [this](const EditState& wanted) {
        Site().RunUserOperation(Box(), [&] { vcl::UserInput::EditTo(Box(), wanted.text, wanted.caret); });
    };
    // The peer's own filter hands it the edit line's events, and those of
    // an editable drop-down, which hands the keys it gets to its edit line
    // without filters: they are watched where they come first.
    history_ = std::make_unique<EditHistory>(edit, current, restore);
}

void BoxPeer::UserSelected(QLineEdit& edit) {
    if (Showing()) return;
    const QString text = edit.text();
    int start = edit.cursorPosition();
    int length = 0;
    if (edit.hasSelectedText()) {
        start = edit.selectionStart();
        length = edit.selectionLength();
    }
    const int byteStart = BytePosition(text, start);
    const int byteLength = BytePosition(text, start + length) - byteStart;
    // After an edit, and after a peer's write, Qt reports the caret that the
    // control placed and the widget now shows: the control has it already.
    if (byteStart == Box().GetSelStart() && byteLength == Box().GetSelLength()) return;
    ++PeerWorkDone().selectionsHandedOn;
    vcl::UserInput::Select(Box(), byteStart, byteLength);
}

void BoxPeer::Picked(int index) {
    if (Showing()) return;
    Site().RunUserOperation(Box(), [&] { vcl::UserInput::Pick(Box(), index); });
}

}  // namespace vclqt
