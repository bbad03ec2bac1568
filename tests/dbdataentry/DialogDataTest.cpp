// The dialog rules with data: OK posts the record being edited (after the
// box's exit checks) and closes; a refused post keeps the dialog open;
// Escape cancels the edit.

#include "BoundForm.h"
#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/DialogInput.h"

namespace quelt::test {
namespace {

class DialogData : public BoundForm {
protected:
    void SetUp() override {
        BoundForm::SetUp();
        ok_ = vcl::New<vcl::TButton>(form_.get());
        ok_->Name = "OkButton";
        ok_->SetDefault(true);
        ok_->SetModalResult(vcl::mrOk);
        cancel_ = vcl::New<vcl::TButton>(form_.get());
        cancel_->Name = "CancelButton";
        cancel_->SetCancel(true);
        cancel_->SetModalResult(vcl::mrCancel);
    }
    // Types into the box and leaves the focus there.
    void TypeInto(TQueltDBDataEntry& box, const std::string& text) {
        vcl::UserInput::Focus(*form_, &box);
        vcl::UserInput::Edit(box, text);
    }

    vcl::TButton* ok_ = nullptr;
    vcl::TButton* cancel_ = nullptr;
};

TEST_F(DialogData, EnterPostsAfterTheExitCheckAndCloses) {
    TQueltDBDataEntry& qty = Box("qty");
    OpenAt(1);
    TypeInto(qty, "150");
    vcl::DialogInput::Key(*form_, vcl::DialogKey::Enter);
    EXPECT_EQ(form_->ModalResult(), vcl::mrOk);
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    EXPECT_EQ(Raw("SELECT qty FROM orders WHERE id = 1"), "integer:99") << "corrected on exit, then posted";
}

TEST_F(DialogData, ARefusedPostKeepsTheDialogOpenOnTheBox) {
    TQueltDBDataEntry& code = Box("code");
    OpenAt(2);
    TypeInto(code, "A1");
    vcl::DialogInput::Click(*ok_);
    EXPECT_EQ(form_->ModalResult(), vcl::mrNone);
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    EXPECT_EQ(form_->ActiveControl(), &code);
    EXPECT_NE(code.FieldError(), "");
}

TEST_F(DialogData, ARequiredBoxLeftEmptyKeepsTheFocusFromOk) {
    TQueltDBDataEntry& customer = Box("customer");
    OpenAt(1);
    TypeInto(customer, "");
    vcl::DialogInput::Click(*ok_);
    EXPECT_EQ(form_->ModalResult(), vcl::mrNone);
    EXPECT_EQ(form_->ActiveControl(), &customer);
    EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 1"), "text:Ada");
}

TEST_F(DialogData, EscapeCancelsTheEditWithOrWithoutACancelButton) {
    TQueltDBDataEntry& note = Box("note");
    OpenAt(3);
    TypeInto(note, "later");
    vcl::DialogInput::Key(*form_, vcl::DialogKey::Escape);
    EXPECT_EQ(form_->ModalResult(), vcl::mrCancel);
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    EXPECT_EQ(note.Text(), "rush");

    form_->ModalResult = vcl::mrNone;
    delete cancel_;
    TypeInto(note, "later");
    vcl::DialogInput::Key(*form_, vcl::DialogKey::Escape);
    EXPECT_EQ(form_->ModalResult(), vcl::mrNone) << "no Cancel button: the dialog stays";
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    EXPECT_EQ(note.Text(), "rush");
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE id = 3"), "text:rush");
}

}  // namespace
}  // namespace quelt::test
