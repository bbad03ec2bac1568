#include "vcl/controls/Form.h"

namespace vcl {

TForm::~TForm() { FActiveControl = nullptr; }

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
}

}  // namespace vcl
