#include "vclqt/NotificationMirror.h"

#include <QApplication>
#include <algorithm>

#include "vclqt/ControlPeer.h"
#include "vclqt/FormView.h"

namespace vclqt {

NotificationMirror::NotificationMirror(FormView& view) : view_(view) { vcl::AddPlatformListener(this); }

NotificationMirror::~NotificationMirror() { vcl::RemovePlatformListener(this); }

void NotificationMirror::Beeped() { QApplication::beep(); }

void NotificationMirror::FocusRequested(vcl::TWinControl&) {
    // The form moves its focus after this call, and the control that has it
    // may keep it: the keyboard focus follows once the form has decided.
    view_.FollowHostFocusLater();
}

void NotificationMirror::CaretPlaced(vcl::TCustomComboBox& box, int position) {
    if (ControlPeer* peer = view_.PeerOf(box)) {
        const std::string text = box.GetText();
        peer->ShowText(text, std::clamp(position, 0, static_cast<int>(text.size())), 0);
    }
}

void NotificationMirror::Repainted(vcl::TWinControl& control) {
    // The control asks for a repaint in the middle of its work, often more
    // than once for one keystroke; Qt paints once, when the event is done,
    // what the control holds then.
    if (ControlPeer* peer = view_.PeerOf(control)) peer->Widget().update();
}

void NotificationMirror::ColorChanged(vcl::TControl& control, vcl::TColor color) {
    if (ControlPeer* peer = view_.PeerOf(control)) peer->ShowColor(color);
}

void NotificationMirror::TextWritten(vcl::TControl& control, const vcl::String& text) {
    if (ControlPeer* peer = view_.PeerOf(control)) peer->ShowText(text, static_cast<int>(text.size()), 0);
}

void NotificationMirror::StyleHanded(vcl::TCustomComboBox& box, vcl::TComboBoxStyle) {
    if (view_.PeerOf(box)) view_.Restyle(box);
}

void NotificationMirror::ItemIndexSet(vcl::TCustomComboBox& box, int index) {
    ControlPeer* peer = view_.PeerOf(box);
    if (!peer) return;
    peer->ShowItemIndex(index);
    if (index >= 0) {
        const std::string item = box.GetItems()->Strings(index);
        peer->ShowText(item, static_cast<int>(item.size()), 0);
    }
}

void NotificationMirror::ItemsChanged(vcl::TCustomComboBox& box, const vcl::TStrings& items) {
    if (ControlPeer* peer = view_.PeerOf(box)) peer->ShowItems(items.ToVector());
}

}  // namespace vclqt
