#include "vcl/controls/WinControl.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"

namespace vcl {

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    PlatformObserver().FocusRequested(*this);
    if (TForm* form = ParentForm()) form->FocusControl(this);
}

bool TWinControl::Focused() const {
    TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::Update() { PlatformObserver().Repainted(*this); }

TForm* TWinControl::ParentForm() const {
    for (TComponent* owner = Owner(); owner; owner = owner->Owner())
        if (auto* form = dynamic_cast<TForm*>(owner)) return form;
    return nullptr;
}

void TWinControl::DoEnter() {
    if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
    if (FOnExit) FOnExit(this);
}

}  // namespace vcl
