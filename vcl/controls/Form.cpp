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

    TWinControl* leaving = FActiveControl;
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
    }
    FActiveControl = control;
    if (control) control->DoEnter();
}

void TForm::RegisterMethod(const std::string& name, TNotifyEvent method) { FMethods[name] = method.Named(name); }

std::optional<TNotifyEvent> TForm::FindMethod(const std::string& name) const {
    auto found = FMethods.find(name);
    if (found == FMethods.end()) return std::nullopt;
    return found->second;
}

void TForm::ForgetControl(TWinControl* control) {
    if (FActiveControl == control) FActiveControl = nullptr;
    if (FRequestedDuringMove == control) FRequestedDuringMove = nullptr;
}

}  // namespace vcl
