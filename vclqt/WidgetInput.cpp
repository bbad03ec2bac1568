#include "vclqt/WidgetInput.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "vcl/rtl/SysUtils.h"
#include "vclqt/TextPositions.h"

namespace vclqt {
namespace {
// What a user can type or paste ends at a zero byte, as in the input model.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

void Click(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&target, key, modifiers);
}

void TypeCharacter(QWidget& target, const QString& character) {
    const char16_t unit = character.at(0).unicode();
    if (character.size() == 1 && unit >= 0x20 && unit < 0x7F)
        QTest::keyClick(&target, static_cast<char>(unit));
    else
        QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, character, Qt::NoModifier);
}
}  // namespace

ControlPeer& WidgetInput::PeerFor(vcl::TCustomComboBox& box) {
    if (!view_.PeerOf(box)) view_.Reconcile();
    ControlPeer* peer = view_.PeerOf(box);
    if (!peer) throw vcl::EInvalidOperation("Control '" + box.Name() + "' has no window");
    return *peer;
}

void WidgetInput::Type(vcl::TCustomComboBox& box, std::string_view text) {
    FormView::HeldErrors held(view_);
    const QString typed = ToQt(UpToZero(text));
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        // Each key goes to the peer the control has now: a keystroke may
        // change the style, and with it the widget.
        TypeCharacter(PeerFor(box).KeyTarget(), typed.mid(i, length));
        i += length - 1;
        held.RaiseKept();
    }
}

void WidgetInput::Paste(vcl::TCustomComboBox& box, std::string_view text) {
    FormView::HeldErrors held(view_);
    QGuiApplication::clipboard()->setText(ToQt(UpToZero(text)));
    Click(PeerFor(box).KeyTarget(), Qt::Key_V, Qt::ControlModifier);
    held.RaiseKept();
}

void WidgetInput::Edit(vcl::TCustomComboBox& box, std::string_view text) {
    // A list has no text to select; its Ctrl+A would move the caret, which
    // an edit of a list leaves alone.
    if (PeerFor(box).EditLine()) {
        FormView::HeldErrors held(view_);
        Click(PeerFor(box).KeyTarget(), Qt::Key_A, Qt::ControlModifier);
        held.RaiseKept();
    }
    Paste(box, text);
}

void WidgetInput::Key(vcl::TCustomComboBox& box, vcl::EditingKey key) {
    FormView::HeldErrors held(view_);
    QWidget& target = PeerFor(box).KeyTarget();
    switch (key) {
        case vcl::EditingKey::BackSpace: Click(target, Qt::Key_Backspace); break;
        case vcl::EditingKey::Delete: Click(target, Qt::Key_Delete); break;
        case vcl::EditingKey::Home: Click(target, Qt::Key_Home); break;
        case vcl::EditingKey::End: Click(target, Qt::Key_End); break;
        case vcl::EditingKey::Left: Click(target, Qt::Key_Left); break;
        case vcl::EditingKey::Right: Click(target, Qt::Key_Right); break;
        case vcl::EditingKey::SelectAll: Click(target, Qt::Key_A, Qt::ControlModifier); break;
    }
    held.RaiseKept();
}

void WidgetInput::Pick(vcl::TCustomComboBox& box, int index) {
    // No widget has an item outside the list to click: the input model
    // refuses it as it always does.
    if (index < 0 || index >= box.GetItems()->Count() || !box.GetEnabled()) {
        vcl::UserInput::Pick(box, index);
        return;
    }
    FormView::HeldErrors held(view_);
    PeerFor(box).ActivateItem(index);
    held.RaiseKept();
}

void WidgetInput::Focus(vcl::TWinControl* control) {
    FormView::HeldErrors held(view_);
    QWidget* target = &view_.Surface();
    if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(control)) target = &PeerFor(*box).KeyTarget();
    target->setFocus(Qt::MouseFocusReason);
    view_.FollowHostFocus();
    held.RaiseKept();
}

}  // namespace vclqt
