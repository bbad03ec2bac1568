#include "vcl/controls/Form.h"

#include <utility>

#include "vcl/controls/DialogInput.h"
#include "vcl/controls/PlatformObserver.h"

namespace vcl {

TForm::~TForm() {
    FActiveControl = nullptr;
    // Its controls go next, in no order that references could follow, and
    // once this destructor has run the form can no longer tell them.
    for (TComponent* owned : Components())
        if (auto* control = dynamic_cast<TControl*>(owned)) control->DropReferences();
}

TForm* OwningForm(const TComponent& component) {
    for (TComponent* owner = component.Owner(); owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TForm*>(owner)) return form;
    return nullptr;
}

void TForm::SetActiveControl(TWinControl* control) {
    if (control && OwningForm(*control) != this)
        throw EInvalidOperation(control->Name() + " is not a control of the form " + Name());
    bool read = ComponentState().Contains(csLoading) || (control && control->ComponentState().Contains(csLoading));
    if (read) {
        FActiveControl = control;
        return;
    }
    if (control && !control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FocusControl(control);
}

namespace {
TDialogDataRule dialogDataRule = nullptr;
}  // namespace

TDialogDataRule SetDialogDataRule(TDialogDataRule rule) { return std::exchange(dialogDataRule, rule); }

bool ApplyDialogDataRule(TForm& form, TModalResult result) { return !dialogDataRule || dialogDataRule(form, result); }

void TForm::SetModalResult(TModalResult value) {
    if (value != mrNone && !ApplyDialogDataRule(*this, value)) return;
    FModalResult = value;
    if (value != mrNone) NotifyOf(NoticeKind::Closed, this, value);
}

void TForm::FocusControl(TWinControl* control) {
    if (FMovingFocus) {
        // Asked from an exit notification: remember who wants it.
        FRequestedDuringMove = control;
        return;
    }
    if (control == FActiveControl) return;
    // Released, it has left the form already.
    if (control && control->ReleasePending()) return;

    // The handlers that the notifications run may release any of these.
    OperationGuard movingForm(this);
    OperationGuard target(control);
    TWinControl* leaving = FActiveControl;
    OperationGuard leavingGuard(leaving);
    if (leaving) {
        FMovingFocus = true;
        FRequestedDuringMove = nullptr;
        try {
            leaving->DoExit();
        } catch (...) {
            FMovingFocus = false;
            throw;
        }
        FMovingFocus = false;
        if (FRequestedDuringMove == leaving) return;
        if (FRequestedDuringMove) control = FRequestedDuringMove;
        if (control && control->ReleasePending()) control = nullptr;
    }
    FActiveControl = control;
    if (!control) return;
    OperationGuard entering(control);
    control->DoEnter();
}

void TForm::FocusOnShow() {
    TWinControl* target = FActiveControl;
    if (target && (!target->CanFocus() || target->ReleasePending())) target = nullptr;
    if (!target) {
        const std::vector<TWinControl*> sequence = DialogInput::TabSequence(*this);
        if (!sequence.empty()) target = sequence.front();
    }
    FActiveControl = nullptr;
    if (target) FocusControl(target);
}

void TForm::RegisterMethod(const std::string& name, TNotifyEvent method) { FMethods[name] = method.Named(name); }

std::optional<TNotifyEvent> TForm::FindMethod(const std::string& name) const {
    auto found = FMethods.find(name);
    if (found == FMethods.end()) return std::nullopt;
    return found->second;
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
    Inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (FActiveControl == AComponent) FActiveControl = nullptr;
    if (FRequestedDuringMove == AComponent) FRequestedDuringMove = nullptr;
    // A control being destroyed has told the referring controls itself, while
    // it was still a control.
    auto* control = dynamic_cast<TControl*>(AComponent);
    if (control && control->Referenced()) ClearReferencesTo(*control);
}

void TForm::ClearReferencesTo(TControl& control) {
    // Every reference goes with the form.
    if (ComponentState().Contains(csDestroying)) return;
    for (TComponent* owned : Components())
        if (auto* told = dynamic_cast<TControl*>(owned)) told->ReferenceRemoved(&control);
}

}  // namespace vcl
