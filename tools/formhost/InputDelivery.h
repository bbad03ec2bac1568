#pragma once
// How a script's user commands (type, paste, edit, key, pick, focus, blur,
// click) reach the controls. Without a window they go to the class
// library's input model; a shown window plays them as real input events on
// its widgets (clicks on buttons, and the dialog's keys, too), which end in
// the same model.

#include <string_view>

#include "vcl/controls/DialogInput.h"
#include "vcl/controls/UserInput.h"
#include "vcl/data/DBNavigator.h"

namespace formhost {

class InputDelivery {
public:
    virtual ~InputDelivery() = default;
    virtual void Type(vcl::TCustomComboBox& box, std::string_view text) = 0;
    virtual void Paste(vcl::TCustomComboBox& box, std::string_view text) = 0;
    virtual void Edit(vcl::TCustomComboBox& box, std::string_view text) = 0;
    virtual void Key(vcl::TCustomComboBox& box, vcl::EditingKey key) = 0;
    virtual void Pick(vcl::TCustomComboBox& box, int index) = 0;
    // To the control, or (nullptr) to the form itself.
    virtual void Focus(vcl::TForm& form, vcl::TWinControl* control) = 0;
    virtual void Click(vcl::TControl& control) { vcl::DialogInput::Click(control); }
    // One of a navigator's buttons: it acts only where a person could click
    // it (shown, enabled, and the button enabled), without taking the focus.
    virtual void Click(vcl::TDBNavigator& navigator, vcl::TNavigateBtn button) {
        if (navigator.Showing() && navigator.EnabledWithParents()) navigator.BtnClick(button);
    }
    virtual void Key(vcl::TForm& form, vcl::DialogKey key) { vcl::DialogInput::Key(form, key); }
    virtual void Accelerator(vcl::TForm& form, char letter) { vcl::DialogInput::Accelerator(form, letter); }
};

class ModelInput final : public InputDelivery {
public:
    using InputDelivery::Key;
    void Type(vcl::TCustomComboBox& box, std::string_view text) override { vcl::UserInput::Type(box, text); }
    void Paste(vcl::TCustomComboBox& box, std::string_view text) override { vcl::UserInput::Paste(box, text); }
    void Edit(vcl::TCustomComboBox& box, std::string_view text) override { vcl::UserInput::Edit(box, text); }
    void Key(vcl::TCustomComboBox& box, vcl::EditingKey key) override { vcl::UserInput::Key(box, key); }
    void Pick(vcl::TCustomComboBox& box, int index) override { vcl::UserInput::Pick(box, index); }
    void Focus(vcl::TForm& form, vcl::TWinControl* control) override { vcl::UserInput::Focus(form, control); }
};

}  // namespace formhost
