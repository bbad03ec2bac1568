// The form compiler's header, compiled into this program: the class holds
// the form's text as the file has it, a typed pointer to each named control
// (nested ones too) that is the form's own control, and binds each event to
// the handler of the name the form gives, which this program defines.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "binding_form.h"
#include "vcl/controls/UserInput.h"

namespace {

class TBinding final : public TBindingForm {
public:
    std::vector<std::string> heard;

protected:
    void AmountChange(vcl::TObject*) override { heard.push_back("AmountChange " + Amount->Text()); }
    void Recompute(vcl::TObject* sender) override {
        heard.push_back("Recompute " + static_cast<vcl::TComponent*>(sender)->Name());
    }
    void AgreeClick(vcl::TObject*) override { heard.push_back(std::string("AgreeClick ") + (Agree->Checked() ? "on" : "off")); }
};

TEST(FormCompilerTest, TheHeaderHoldsTheFormFilesText) {
    std::ifstream file(QUELT_BINDING_FORM);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(TBindingForm::kFormText, text.str());
    EXPECT_EQ(TBindingForm::kFormFile, "binding.qfm");
}

TEST(FormCompilerTest, TheControlsArePointersToTheFormsOwn) {
    std::unique_ptr<TBinding> form(vcl::New<TBinding>(nullptr));
    EXPECT_EQ(form->Name(), "Binding");
    EXPECT_EQ(form->Caption(), "Binding");
    EXPECT_EQ(form->Group, &vcl::FindControl<vcl::TGroupBox>(*form, "Group"));
    EXPECT_EQ(form->Amount, &vcl::FindControl<quelt::TQueltDataEntry>(*form, "Amount"));
    EXPECT_EQ(form->Rate, &vcl::FindControl<quelt::TQueltDataEntry>(*form, "Rate"));
    EXPECT_EQ(form->Agree, &vcl::FindControl<vcl::TCheckBox>(*form, "Agree"));
    EXPECT_EQ(form->Group->Caption(), "It's \"quoted\"\nand two lines");
    EXPECT_EQ(form->Amount->GetParent(), form->Group);
    EXPECT_EQ(form->Rate->DataType(), quelt::dtReal);
}

TEST(FormCompilerTest, EachEventRunsTheHandlerItNames) {
    std::unique_ptr<TBinding> form(vcl::New<TBinding>(nullptr));
    form->heard.clear();
    vcl::UserInput::Focus(*form, form->Amount);
    vcl::UserInput::Edit(*form->Amount, "7");
    vcl::UserInput::Focus(*form, form->Rate);
    vcl::UserInput::Focus(*form, form->Agree);
    form->Agree->Click();
    EXPECT_EQ(form->heard, (std::vector<std::string>{"AmountChange 7", "Recompute Amount", "Recompute Rate",
                                                     "AgreeClick on"}));
}

}  // namespace
