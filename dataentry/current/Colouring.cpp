// The background colour follows the enabled state: EnabledColor while
// enabled, DisabledColor while disabled, as long as ChangeDisabledColor is on.

#include "quelt/QueltDataEntry.h"

namespace quelt {

void TQueltDataEntry::SetEnabled(bool value) {
    Inherited::SetEnabled(value);
    ChangeColor();
}

void TQueltDataEntry::SetChangeDisabledColor(bool Value) { FChangeDisabledColor = Value; }

void TQueltDataEntry::SetDisabledColor(TColor Value) {
    if (Value == FDisabledColor) return;
    FDisabledColor = Value;
    ChangeColor();
}

void TQueltDataEntry::SetEnabledColor(TColor Value) {
    if (Value == FEnabledColor) return;
    FEnabledColor = Value;
    ChangeColor();
}

void TQueltDataEntry::ChangeColor() {
    if (!FChangeDisabledColor) return;
    // A form being read stores Color as it was written: the colours read
    // after it must not overwrite it, whatever their order.
    if (ComponentState().Contains(vcl::csLoading)) return;
    SetColor(GetEnabled() ? FEnabledColor : FDisabledColor);
}

}  // namespace quelt
