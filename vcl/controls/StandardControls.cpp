// The standard controls: TLabel, TButton, TCheckBox, TGroupBox, TPanel.

#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/Containers.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/PlatformObserver.h"

namespace vcl {
namespace {
// The sizes the controls get when they are made.
constexpr std::int32_t kLabelWidth = 65;
constexpr std::int32_t kLabelHeight = 13;
constexpr std::int32_t kButtonWidth = 75;
constexpr std::int32_t kButtonHeight = 25;
constexpr std::int32_t kCheckBoxWidth = 97;
constexpr std::int32_t kCheckBoxHeight = 17;
constexpr std::int32_t kGroupBoxWidth = 185;
constexpr std::int32_t kGroupBoxHeight = 105;
constexpr std::int32_t kPanelWidth = 185;
constexpr std::int32_t kPanelHeight = 41;
}  // namespace

void TLabel::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    SetWidth(kLabelWidth);
    SetHeight(kLabelHeight);
}

// Gives back the reference that SetFocusControl took, without reporting a change of a label that
// is going.
TLabel::~TLabel() {
    if (FFocusControl) FFocusControl->ReferenceDropped();
}

void TLabel::SetFocusControl(TWinControl* control) {
    if (control == FFocusControl) return;
    // A form file finds the focus control by name among the label's form's
    // controls: any other (the form itself, another form's) would not read
    // back.
    if (control && OwningForm(*control) != OwningForm(*this))
        throw EInvalidOperation(control->Name() + " is not a control of the label's form");
    if (FFocusControl) FFocusControl->ReferenceDropped();
    FFocusControl = control;
    if (FFocusControl) FFocusControl->ReferenceTaken();
    NotifyChanged(*this, Aspect::FocusControl);
}

void TLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    NotifyChanged(*this, Aspect::Look);
}

void TLabel::ReleaseDeferred() {
    Inherited::ReleaseDeferred();
    // The label lets go of its target now, not when it is finally destroyed, so a label waiting
    // for its release no longer refers to another control.
    SetFocusControl(nullptr);
}

void TLabel::ReferenceRemoved(TComponent* component) {
    Inherited::ReferenceRemoved(component);
    if (FFocusControl == component) FFocusControl = nullptr;  // it is going: nothing to drop
}

void TButtonControl::Click() {
    OperationGuard clicking(this);
    if (FOnClick) FOnClick(this);
}

void TButton::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    SetWidth(kButtonWidth);
    SetHeight(kButtonHeight);
}

void TButton::SetDefault(bool value) {
    FDefault = value;
    // The default button looks it.
    NotifyChanged(*this, Aspect::Look);
}

void TButton::Click() {
    // The inherited Click holds its own guard only until it returns. This one keeps the button
    // alive for the reads of FModalResult and ReleasePending that follow.
    OperationGuard clicking(this);
    Inherited::Click();
    // OnClick may have changed the result, or freed the button.
    if (FModalResult == mrNone || ReleasePending()) return;
    // The result is read after OnClick has run, so a handler can set mrNone to keep the dialog
    // open.
    if (TForm* form = ParentForm()) form->ModalResult = FModalResult;
}

void TCheckBox::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    SetWidth(kCheckBoxWidth);
    SetHeight(kCheckBoxHeight);
}

void TCheckBox::SetChecked(bool value) {
    FChecked = value;
    NotifyChanged(*this, Aspect::Look);
}

void TCheckBox::Click() {
    // Flipped before the handler runs, so that OnClick sees the new state.
    FChecked = !FChecked;
    Inherited::Click();
}

void TGroupBox::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    SetWidth(kGroupBoxWidth);
    SetHeight(kGroupBoxHeight);
}

void TPanel::Create(TComponent* AOwner) {
    Inherited::Create(AOwner);
    SetWidth(kPanelWidth);
    SetHeight(kPanelHeight);
}

}  // namespace vcl
