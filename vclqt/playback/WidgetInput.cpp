#include "vclqt/playback/WidgetInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>

#include "vcl/rtl/SysUtils.h"
#include "vclqt/TextPositions.h"
#include "vclqt/playback/InputEvents.h"

namespace vclqt {
namespace {
using playback::ClickKey;

// What a user can type or paste ends at a zero byte, as in the input model.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

Qt::Key QtKey(vcl::DialogKey key) {
    switch (key) {
        case vcl::DialogKey::Enter: return Qt::Key_Return;
        case vcl::DialogKey::Escape: return Qt::Key_Escape;
        case vcl::DialogKey::Tab: return Qt::Key_Tab;
        case vcl::DialogKey::ShiftTab: return Qt::Key_Backtab;
    }
    return Qt::Key_unknown;
}

Qt::Key QtKey(vcl::EditingKey key) {
    switch (key) {
        case vcl::EditingKey::BackSpace: return Qt::Key_Backspace;
        case vcl::EditingKey::Delete: return Qt::Key_Delete;
        case vcl::EditingKey::Home: return Qt::Key_Home;
        case vcl::EditingKey::End: return Qt::Key_End;
        case vcl::EditingKey::Left: return Qt::Key_Left;
        case vcl::EditingKey::Right: return Qt::Key_Right;
        case vcl::EditingKey::SelectAll: return Qt::Key_A;
    }
    return Qt::Key_unknown;
}
}  // namespace

ControlPeer& WidgetInput::PeerFor(vcl::TControl& control) {
    if (!view_.PeerOf(control)) view_.Refresh();
    // A handler's input into another control, while a keystroke runs, acts
    // on what that control holds now.
    view_.ShowChangedNow(control);
    ControlPeer* peer = view_.PeerOf(control);
    if (!peer) throw vcl::EInvalidOperation("Control '" + control.Name() + "' has no window");
    return *peer;
}

void WidgetInput::Type(vcl::TCustomComboBox& box, std::string_view text) {
    vcl::OperationGuard typing(box);
    FormView::HeldErrors held(view_);
    const QString typed = ToQt(UpToZero(text));
    for (qsizetype i = 0; i < typed.size() && !box.ReleasePending(); ++i) {
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        // Each key goes to the peer the control has now: a keystroke may
        // change the style, and with it the widget.
        playback::TypeCharacter(PeerFor(box).KeyTarget(), typed.mid(i, length));
        i += length - 1;
        held.RaiseKept();
    }
}

void WidgetInput::Paste(vcl::TCustomComboBox& box, std::string_view text) {
    vcl::OperationGuard pasting(box);
    FormView::HeldErrors held(view_);
    QGuiApplication::clipboard()->setText(ToQt(UpToZero(text)));
    ClickKey(PeerFor(box).KeyTarget(), Qt::Key_V, Qt::ControlModifier);
    held.RaiseKept();
}

void WidgetInput::Edit(vcl::TCustomComboBox& box, std::string_view text) {
    vcl::OperationGuard editing(box);
    // A list has no text to select; its Ctrl+A would move the caret, which
    // an edit of a list leaves alone.
    if (PeerFor(box).EditLine()) {
        FormView::HeldErrors held(view_);
        ClickKey(PeerFor(box).KeyTarget(), Qt::Key_A, Qt::ControlModifier);
        held.RaiseKept();
    }
    if (!box.ReleasePending()) Paste(box, text);
}

void WidgetInput::Key(vcl::TCustomComboBox& box, vcl::EditingKey key) {
    vcl::OperationGuard pressing(box);
    FormView::HeldErrors held(view_);
    const Qt::KeyboardModifiers modifiers =
        key == vcl::EditingKey::SelectAll ? Qt::ControlModifier : Qt::NoModifier;
    ClickKey(PeerFor(box).KeyTarget(), QtKey(key), modifiers);
    held.RaiseKept();
}

void WidgetInput::Pick(vcl::TCustomComboBox& box, int index) {
    // No widget has an item outside the list to click: the input model
    // refuses it as it always does.
    if (index < 0 || index >= box.GetItems()->Count() || !box.GetEnabled()) {
        vcl::UserInput::Pick(box, index);
        return;
    }
    vcl::OperationGuard picking(box);
    FormView::HeldErrors held(view_);
    ControlPeer& peer = PeerFor(box);
    if (QComboBox* combo = peer.DropDown())
        playback::ActivateInPopup(*combo, index);
    else if (QListWidget* list = peer.ShownList())
        playback::ClickListItem(*list, index);
    held.RaiseKept();
}

void WidgetInput::Focus(vcl::TWinControl* control) {
    vcl::OperationGuard focusing(control);
    FormView::HeldErrors held(view_);
    // A list left open closes when the focus moves, as a click elsewhere
    // closes it.
    FormView::ClosePopup();
    QWidget* target = control ? &PeerFor(*control).KeyTarget() : &view_.Surface();
    view_.UserClickedInto(control, *target);
    // A click makes its window the active one, with the focus where the
    // click landed: in a window that is not active, the focus waits there
    // for the activation and is heard then, not on a widget that Qt would
    // choose itself. Qt's offscreen platform leaves a closed popup active.
    if (QApplication::activeWindow() != target->window()) QApplication::setActiveWindow(target->window());
    view_.FollowHostFocus();
    held.RaiseKept();
}

QWidget& WidgetInput::KeyboardFocus() const {
    QWidget* focused = QApplication::focusWidget();
    QWidget& surface = view_.Surface();
    return focused && surface.isAncestorOf(focused) ? *focused : surface;
}

void WidgetInput::Click(vcl::TControl& control) {
    vcl::OperationGuard clicking(control);
    FormView::HeldErrors held(view_);
    QWidget& widget = PeerFor(control).Widget();
    auto* windowed = dynamic_cast<vcl::TWinControl*>(&control);
    if (qobject_cast<QAbstractButton*>(&widget) || !windowed || !windowed->TakesFocusOnClick()) {
        playback::ClickAt(widget, playback::ClickPointOf(widget));
        held.RaiseKept();
        return;
    }
    // A click in an edit line would place the caret where it landed, which
    // no script says.
    Focus(windowed);
}

void WidgetInput::Click(vcl::TDBNavigator& navigator, vcl::TNavigateBtn button) {
    vcl::OperationGuard clicking(navigator);
    FormView::HeldErrors held(view_);
    // The navigator's peer names its tool buttons as the buttons' members.
    auto* tool = PeerFor(navigator).Widget().findChild<QAbstractButton*>(
        QString::fromLatin1(vcl::EnumMemberNames(button)[button]));
    if (tool) playback::ClickAt(*tool, playback::ClickPointOf(*tool));
    held.RaiseKept();
}

void WidgetInput::Key(vcl::TForm& form, vcl::DialogKey key) {
    vcl::OperationGuard pressing(form);
    FormView::HeldErrors held(view_);
    const Qt::KeyboardModifiers modifiers = key == vcl::DialogKey::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
    ClickKey(KeyboardFocus(), QtKey(key), modifiers);
    held.RaiseKept();
}

void WidgetInput::Accelerator(vcl::TForm& form, char letter) {
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const bool onAKey = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
    // A keyboard has no key for any other character: the input model
    // decides as it does without a window.
    if (!onAKey) {
        vcl::DialogInput::Accelerator(form, letter);
        return;
    }
    vcl::OperationGuard pressing(form);
    FormView::HeldErrors held(view_);
    ClickKey(KeyboardFocus(), static_cast<Qt::Key>(upper), Qt::AltModifier);
    held.RaiseKept();
}

}  // namespace vclqt
