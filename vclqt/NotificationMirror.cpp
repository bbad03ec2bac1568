/*
 * Passes what the vcl platform layer reports on to one PlatformChanges object. Each handler makes
 * a single call and keeps nothing. Caret position, colour, text, style and item index are dropped
 * on the way, so a receiver has to read the current value from the control.
 */
#include "vclqt/NotificationMirror.h"

namespace vclqt {

// Registered from construction to destruction; the changes object is held by reference and must
// outlive the mirror.
NotificationMirror::NotificationMirror(PlatformChanges& changes) : changes_(changes) {
    vcl::AddPlatformListener(this);
}

NotificationMirror::~NotificationMirror() { vcl::RemovePlatformListener(this); }

void NotificationMirror::Beeped() { changes_.Beeped(); }

void NotificationMirror::FocusRequested(vcl::TWinControl&) {
    // The form moves its focus after this call, and the control that has it
    // may keep it: the keyboard focus follows once the form has decided.
    changes_.FocusRequested();
}

void NotificationMirror::CaretPlaced(vcl::TCustomComboBox& box, int) { changes_.StateChanged(box, false); }

void NotificationMirror::Repainted(vcl::TWinControl& control) { changes_.RepaintRequested(control); }

void NotificationMirror::ColorChanged(vcl::TControl& control, vcl::TColor) { changes_.StateChanged(control, false); }

void NotificationMirror::TextWritten(vcl::TControl& control, const vcl::String&) {
    changes_.StateChanged(control, false);
}

void NotificationMirror::StyleHanded(vcl::TCustomComboBox& box, vcl::TComboBoxStyle) { changes_.StyleChanged(box); }

void NotificationMirror::ItemIndexSet(vcl::TCustomComboBox& box, int) { changes_.StateChanged(box, false); }

// Filling or emptying a csSimple box also changes what ShapeOf returns for it, though only a state
// change is told here.
void NotificationMirror::ItemsChanged(vcl::TCustomComboBox& box, const vcl::TStrings&) {
    changes_.StateChanged(box, false);
}

// The one handler that passes true to StateChanged.
void NotificationMirror::BoundsChanged(vcl::TControl& control) { changes_.StateChanged(control, true); }

void NotificationMirror::ShownStateChanged(vcl::TControl& control) { changes_.StateChanged(control, false); }

void NotificationMirror::ControlCreated(vcl::TControl& control) { changes_.ControlCreated(control); }

void NotificationMirror::ControlLeaving(vcl::TControl& control) { changes_.ControlLeaving(control); }

}  // namespace vclqt
