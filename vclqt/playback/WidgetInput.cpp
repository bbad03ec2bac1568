#include "vclqt/playback/WidgetInput.h"

#include <QClipboard>
#include <QApplication>

#include "vcl/rtl/SysUtils.h"
#include "vclqt/TextPositions.h"
#include "vclqt/playback/InputEvents.h"

namespace vclqt {
namespace {
using playback::ClickKey;

// What a user can type or paste ends at a zero byte, as in the input model.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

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

ControlPeer& WidgetInput::PeerFor(vcl::TCustomComboBox& box) {
    if (!view_.PeerOf(box)) view_.Refresh();
    // A handler's input into another box, while a keystroke runs, acts on
    // what that box holds now.
    view_.ShowChangedNow(box);
    ControlPeer* peer = view_.PeerOf(box);
    if (!peer) throw vcl::EInvalidOperation("Control '" + box.Name() + "' has no window");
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
    QWidget* target = &view_.Surface();
    if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(control)) target = &PeerFor(*box).KeyTarget();
    // A click into a widget makes its window the active one. Qt's offscreen
    // platform leaves a closed popup active, and a focus move in a window
    // that is not active is not heard.
    if (QApplication::activeWindow() != target->window()) QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::MouseFocusReason);
    view_.FollowHostFocus();
    held.RaiseKept();
}

}  // namespace vclqt
