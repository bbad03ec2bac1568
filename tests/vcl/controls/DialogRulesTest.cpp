// Where the box meets the buttons: clicks, Enter, Escape and accelerators
// move the focus with the exit checks of the control that has it, and act
// only if the focus arrived; a Cancel button acts without the focus.
//
// The box here is a combo box whose exit handler can keep the focus, as the
// data-entry box does on an unfinished number.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vcl/controls/ButtonControls.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/DialogInput.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/PlatformObserver.h"

namespace {

using vcl::DialogInput;
using vcl::DialogKey;
using vcl::TObject;

// The cast is unchecked: it holds because the handlers using it are attached to components.
std::string NameOf(TObject* sender) { return static_cast<vcl::TComponent*>(sender)->Name(); }

class Dialog : public vcl::IPlatformObserver {
public:
    Dialog() {
        vcl::SetPlatformObserver(this);
        form->Name = "Form";
        box = Place<vcl::TComboBox>("Box");
        other = Place<vcl::TComboBox>("Other");
        ok = Place<vcl::TButton>("OK");
        ok->Caption = "&OK";
        ok->Default = true;
        ok->ModalResult = vcl::mrOk;
        cancel = Place<vcl::TButton>("Cancel");
        cancel->Caption = "Cancel";
        cancel->Cancel = true;
        cancel->ModalResult = vcl::mrCancel;
        apply = Place<vcl::TButton>("Apply");
        apply->Caption = "&Apply";
        check = Place<vcl::TCheckBox>("Check");
        check->Caption = "&Paid";
        label = Place<vcl::TLabel>("Label");
        label->Caption = "&Note";
        label->FocusControl = other;
        // Replaces the exit handler that Place attached. The exit is logged before the focus is
        // asked back, so a refused move still leaves "Box.OnExit" in the log.
        box->OnExit = [this](TObject* sender) {
            log.push_back(NameOf(sender) + ".OnExit");
            if (keepFocus) box->SetFocus();
        };
        box->SetFocus();
        // Drops the line for entering the box, which would otherwise open each expected log.
        log.clear();
    }
    ~Dialog() override {
        // The controls were created with the form as owner and go with it. The observer is
        // unregistered after that, so it is still in place while they are destroyed.
        delete form;
        vcl::SetPlatformObserver(nullptr);
    }
    // A copy would delete the same form twice, and the handlers would still write to the first
    // object's log.
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Creates a control that is owned by the form and also placed on it. The compile-time tests
    // attach just the events a type has: a combo box gets enter and exit, a button or check box
    // gets the click too, and a label gets none, as it cannot hold the focus.
    template <class T>
    T* Place(const char* name) {
        auto* control = vcl::New<T>(form);
        control->Name = name;
        control->Parent = form;
        if constexpr (std::is_base_of_v<vcl::TWinControl, T>) {
            control->OnEnter = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnEnter"); };
            control->OnExit = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnExit"); };
        }
        if constexpr (std::is_base_of_v<vcl::TButtonControl, T>)
            control->OnClick = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnClick"); };
        return control;
    }

    void Notified(const vcl::PlatformNotice& notice) override {
        if (notice.kind != vcl::NoticeKind::Closed) return;
        log.push_back(notice.control->Name() + ".ModalResult = " +
                      vcl::EnumName(std::get<vcl::TModalResult>(notice.value)));
    }

    // Member initialisers run before the constructor's body, so the form exists by the time Place
    // uses it.
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    vcl::TComboBox* box = nullptr;
    vcl::TComboBox* other = nullptr;
    vcl::TButton* ok = nullptr;
    vcl::TButton* cancel = nullptr;
    vcl::TButton* apply = nullptr;
    vcl::TCheckBox* check = nullptr;
    vcl::TLabel* label = nullptr;
    // Read at each exit of the box, so a test may switch it between two clicks.
    bool keepFocus = false;
    std::vector<std::string> log;
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct RuleCase {
    const char* name;
    bool boxKeepsFocus;
    std::function<void(Dialog&)> act;
    std::vector<std::string> expected;
    const char* focusedAfter;
};

class DialogRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DialogRules, MoveTheFocusFirstAndActOnlyIfItArrived) {
    Dialog dialog;
    dialog.keepFocus = GetParam().boxKeepsFocus;
    GetParam().act(dialog);
    EXPECT_EQ(dialog.log, GetParam().expected);
    // The next line reads the control's name, so a missing active control must end the test here.
    ASSERT_NE(dialog.form->GetActiveControl(), nullptr);
    EXPECT_EQ(dialog.form->GetActiveControl()->Name(), GetParam().focusedAfter);
}

void ClickOk(Dialog& d) { DialogInput::Click(*d.ok); }
void ClickCancel(Dialog& d) { DialogInput::Click(*d.cancel); }
void ClickApply(Dialog& d) { DialogInput::Click(*d.apply); }
void ClickCheck(Dialog& d) { DialogInput::Click(*d.check); }
void Enter(Dialog& d) { DialogInput::Key(*d.form, DialogKey::Enter); }
void Escape(Dialog& d) { DialogInput::Key(*d.form, DialogKey::Escape); }
// The label cannot take the focus, so its accelerator moves to its FocusControl, the second combo
// box. The small n here and the capital O below match "&Note" and "&OK", as the case of the letter
// does not count.
void AltN(Dialog& d) { DialogInput::Accelerator(*d.form, 'n'); }
void AltO(Dialog& d) { DialogInput::Accelerator(*d.form, 'O'); }

// The order is the rule: the box is left, the button entered, the click handled, and the form gets
// its result last.
const std::vector<std::string> kOkActs{"Box.OnExit", "OK.OnEnter", "OK.OnClick", "Form.ModalResult = mrOk"};
const std::vector<std::string> kBoxKeeps{"Box.OnExit"};
// No exit from the box and no enter for the button: the focus stays where it is while the button
// acts.
const std::vector<std::string> kCancelActs{"Cancel.OnClick", "Form.ModalResult = mrCancel"};

// Most actions come twice, once with a box that lets the focus go and once with one that keeps it;
// in the second case the log ends at the exit and nothing is clicked. The two Cancel rows use the
// box that keeps the focus, which proves that its exit handler is not asked at all.
INSTANTIATE_TEST_SUITE_P(
    EachRule, DialogRules,
    ::testing::Values(
        RuleCase{"ClickLeavingTheBox", false, ClickOk, kOkActs, "OK"},
        RuleCase{"ClickTheBoxRefusesToLeave", true, ClickOk, kBoxKeeps, "Box"},
        RuleCase{"ClickWithoutResult", false, ClickApply, {"Box.OnExit", "Apply.OnEnter", "Apply.OnClick"}, "Apply"},
        RuleCase{"ClickCheckBox", false, ClickCheck, {"Box.OnExit", "Check.OnEnter", "Check.OnClick"}, "Check"},
        RuleCase{"ClickCheckBoxTheBoxKeeps", true, ClickCheck, kBoxKeeps, "Box"},
        RuleCase{"EnterClicksTheDefault", false, Enter, kOkActs, "OK"},
        RuleCase{"EnterTheBoxRefusesToLeave", true, Enter, kBoxKeeps, "Box"},
        RuleCase{"EscapeWithoutExitCheck", true, Escape, kCancelActs, "Box"},
        RuleCase{"CancelClickedWithoutExitCheck", true, ClickCancel, kCancelActs, "Box"},
        RuleCase{"LabelAccelerator", false, AltN, {"Box.OnExit", "Other.OnEnter"}, "Other"},
        RuleCase{"LabelAcceleratorTheBoxKeeps", true, AltN, kBoxKeeps, "Box"},
        RuleCase{"ButtonAccelerator", false, AltO, kOkActs, "OK"},
        RuleCase{"ButtonAcceleratorTheBoxKeeps", true, AltO, kBoxKeeps, "Box"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DialogRule, ACheckBoxClickTurnsCheckedOverOnlyWhenTheFocusArrives) {
    Dialog dialog;
    // The refused click must not turn the check box over. The second click arrives and checks it,
    // and the third, with the focus already there, clears it again.
    dialog.keepFocus = true;
    DialogInput::Click(*dialog.check);
    EXPECT_FALSE(dialog.check->Checked());
    dialog.keepFocus = false;
    DialogInput::Click(*dialog.check);
    EXPECT_TRUE(dialog.check->Checked());
    DialogInput::Click(*dialog.check);
    EXPECT_FALSE(dialog.check->Checked());
}

TEST(DialogRule, EnterOnAFocusedButtonClicksThatButton) {
    Dialog dialog;
    DialogInput::Click(*dialog.apply);
    dialog.log.clear();
    DialogInput::Key(*dialog.form, DialogKey::Enter);
    // The focused button comes before the default one, so OK stays out of it. No enter or exit
    // appears because the focus does not move.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"Apply.OnClick"}));
}

TEST(DialogRule, DisabledOrHiddenButtonsTakeNoClickNorKey) {
    for (bool hide : {false, true}) {
        Dialog dialog;
        // Both the default and the cancel button are put out of use, so neither Enter nor Escape
        // has a button left to click.
        for (vcl::TButton* button : {dialog.ok, dialog.cancel}) {
            if (hide)
                button->Visible = false;
            else
                button->Enabled = false;
        }
        DialogInput::Click(*dialog.ok);
        DialogInput::Key(*dialog.form, DialogKey::Enter);
        DialogInput::Key(*dialog.form, DialogKey::Escape);
        DialogInput::Accelerator(*dialog.form, 'o');
        // The message is built only when the check fails, so front() is read just when the log has
        // an entry.
        EXPECT_TRUE(dialog.log.empty()) << "hidden: " << hide << ", first: " << dialog.log.front();
        EXPECT_EQ(dialog.form->GetActiveControl(), dialog.box);
    }
}

TEST(DialogRule, TheResultIsTakenAfterOnClickWhichMayChangeIt) {
    Dialog dialog;
    // The handler changes the result from mrOk to mrRetry during the click. Reading the result
    // before calling the handler would close the form with the old value.
    dialog.ok->OnClick = [&](TObject*) { dialog.ok->ModalResult = vcl::mrRetry; };
    DialogInput::Click(*dialog.ok);
    EXPECT_EQ(dialog.form->ModalResult(), vcl::mrRetry);
}

TEST(DialogRule, AButtonFreedByItsOwnOnClickClosesNothing) {
    Dialog dialog;
    // The button is gone once Click returns, so its ModalResult may not be read after the handler,
    // and the test itself does not touch dialog.ok again.
    dialog.ok->OnClick = [&](TObject*) { dialog.ok->Release(); };
    DialogInput::Click(*dialog.ok);
    EXPECT_EQ(dialog.form->ModalResult(), vcl::mrNone);
    EXPECT_EQ(dialog.form->FindComponent("OK"), nullptr);
}

}  // namespace
