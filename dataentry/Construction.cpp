// Construction and the dispatch of the control's own events.

#include "quelt/QueltDataEntry.h"

namespace quelt {
namespace {
constexpr std::int32_t kInitialHeight = 22;
}  // namespace

void TQueltDataEntry::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    // The fields are written directly: the setters would sanitise, check the
    // range and fire events, which a new control must not do.
    FDataType = dtString;
    FOutput = "0";
    // The inherited style is still csDropDown, so this hands csSimple to the
    // combo box and records it; no handler can be assigned yet.
    SetStyle(vcl::csSimple);
    FMax = 1.0L;
    FMin = 0.0L;
    FCheckMax = false;
    FCheckMin = false;
    Height = kInitialHeight;
    Enabled = true;
#if VCL_GENERATION >= 4
    // Only now, so that the Enabled assignment above leaves the colour alone.
    FChangeDisabledColor = true;
    FDisabledColor = vcl::clBtnFace;
    FEnabledColor = GetColor();
#endif
}

void TQueltDataEntry::StyleChanged() {
    if (FOnStyleChanged) FOnStyleChanged(this);
}

void TQueltDataEntry::DataTypeChanged() {
    if (FOnDataTypeChanged) FOnDataTypeChanged(this);
}

void TQueltDataEntry::ExceedingBounds() {
    if (FOnExceedingBounds) FOnExceedingBounds(this);
}

void TQueltDataEntry::ExceededBounds() {
    if (FOnExceededBounds) FOnExceededBounds(this);
}

}  // namespace quelt
