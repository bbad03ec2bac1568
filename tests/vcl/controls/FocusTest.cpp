// The input focus among the controls of a form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"
#include "vcl/controls/UserInput.h"

namespace {

using vcl::TComboBox;
using vcl::TForm;
using vcl::TObject;
using vcl::TWinControl;

std::string NameOf(TObject* sender) { return static_cast<vcl::TComponent*>(sender)->Name(); }

class FocusTest : public ::testing::Test, public vcl::IPlatformObserver {
protected:
    void SetUp() override {
        vcl::SetPlatformObserver(this);
        form->Name = "Form";
        // The order gives the indexes used in the case table further down: A is 0, B is 1, C is 2.
        for (const char* name : {"A", "B", "C"}) boxes.push_back(Add(form, name));
        a = boxes[0];
        b = boxes[1];
        c = boxes[2];
    }
    void TearDown() override {
        delete form;
        vcl::SetPlatformObserver(nullptr);
    }

    // Sets an owner but no parent; a test that needs the box placed on a form does that itself.
    TComboBox* Add(vcl::TComponent* owner, const char* name) {
        auto* box = vcl::New<TComboBox>(owner);
        box->Name = name;
        box->OnEnter = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnEnter"); };
        box->OnExit = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnExit"); };
        return box;
    }
    // Brings the focus to a starting point and forgets how it got there.
    void Focus(TWinControl* control) {
        control->SetFocus();
        log.clear();
    }

    void Notified(const vcl::PlatformNotice& notice) override {
        if (notice.kind == vcl::NoticeKind::FocusRequested) log.push_back(notice.control->Name() + ".SetFocus");
    }

    TForm* form = vcl::New<TForm>(nullptr);
    std::vector<TComboBox*> boxes;
    TComboBox* a = nullptr;
    TComboBox* b = nullptr;
    TComboBox* c = nullptr;
    std::vector<std::string> log;
};

TEST_F(FocusTest, MoveGivesExitBeforeEnter) {
    a->SetFocus();
    // Nothing had the focus before, so there is no exit.
    EXPECT_EQ(log, (std::vector<std::string>{"A.SetFocus", "A.OnEnter"}));
    log.clear();
    b->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"B.SetFocus", "A.OnExit", "B.OnEnter"}));
    EXPECT_EQ(form->ActiveControl(), b);
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
}

TEST_F(FocusTest, UserMovesTheFocusWithoutAskingForIt) {
    vcl::UserInput::Focus(*form, a);
    vcl::UserInput::Focus(*form, c);
    // Moving to the control that has the focus changes nothing. The null in the next call takes
    // the focus away, which gives C its exit with no enter after it.
    vcl::UserInput::Focus(*form, c);
    vcl::UserInput::Focus(*form, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A.OnEnter", "A.OnExit", "C.OnEnter", "C.OnExit"}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(FocusTest, FocusingTheFocusedControlNotifiesNothing) {
    Focus(a);
    a->SetFocus();
    // The request is still reported, but with the focus already there neither exit nor enter
    // follows.
    EXPECT_EQ(log, std::vector<std::string>{"A.SetFocus"});
    EXPECT_EQ(form->ActiveControl(), a);
}

TEST_F(FocusTest, ExitHandlerThatAsksForFocusDecidesWhereItGoes) {
    struct Case {
        int asking;  // the box whose SetFocus A's exit handler calls, or -1
        int focused;
        std::vector<std::string> log;
    };
    // With -1 the handler asks for nothing and the move to B goes through. With 0, A keeps the
    // focus and gets no enter, as it did not lose it. With 2 the focus goes to C, and B, the
    // target of the move, is not entered.
    const Case cases[] = {
        {-1, 1, {"A.OnExit", "B.OnEnter"}},
        {0, 0, {"A.OnExit", "A.SetFocus"}},
        {2, 2, {"A.OnExit", "C.SetFocus", "C.OnEnter"}},
    };
    for (const Case& test : cases) {
        Focus(a);
        // The handler refers to the current case, so it has to be replaced before the loop goes
        // on; that happens after the checks below.
        a->OnExit = [this, &test](TObject* sender) {
            log.push_back(NameOf(sender) + ".OnExit");
            if (test.asking >= 0) boxes[static_cast<std::size_t>(test.asking)]->SetFocus();
        };
        vcl::UserInput::Focus(*form, b);
        EXPECT_EQ(log, test.log) << test.asking;
        EXPECT_EQ(form->ActiveControl(), boxes[static_cast<std::size_t>(test.focused)]) << test.asking;

        // The form is not left inside the move: the next one is ordinary.
        a->OnExit = vcl::TNotifyEvent();
        Focus(a);
        vcl::UserInput::Focus(*form, c);
        EXPECT_EQ(form->ActiveControl(), c);
        // A's handler is empty by now, so its exit leaves no line.
        EXPECT_EQ(log, std::vector<std::string>{"C.OnEnter"}) << test.asking;
        Focus(c);
        // Leaves no control focused for the next case. The exit logged by this is dropped by the
        // Focus call that opens it.
        vcl::UserInput::Focus(*form, nullptr);
    }
}

TEST_F(FocusTest, DisabledControlCannotTakeTheFocus) {
    Focus(a);
    b->Enabled = false;
    // A request by the program raises, while the same move by the user is simply ignored. The
    // empty log below shows that the refusal comes before the request is reported or A is asked to
    // exit.
    EXPECT_THROW(b->SetFocus(), vcl::EInvalidOperation);
    vcl::UserInput::Focus(*form, b);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(form->ActiveControl(), a);
}

TEST_F(FocusTest, ExceptionFromExitLeavesTheFocus) {
    Focus(a);
    // The exception passes through SetFocus to the caller. The request was already reported, but B
    // is not entered and A stays active.
    a->OnExit = [](TObject*) { throw vcl::EInvalidOperation("stay"); };
    EXPECT_THROW(b->SetFocus(), vcl::EInvalidOperation);
    EXPECT_EQ(form->ActiveControl(), a);
    EXPECT_EQ(log, std::vector<std::string>{"B.SetFocus"});

    log.clear();
    a->OnExit = vcl::TNotifyEvent();
    // The failed move must not leave the form in the middle of a move, or this one would not go
    // through. A's exit is not logged because its handler was just emptied.
    b->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"B.SetFocus", "B.OnEnter"}));
    EXPECT_EQ(form->ActiveControl(), b);
}

TEST_F(FocusTest, DestroyedControlLeavesNoActiveControl) {
    // In the second round the box belongs to a component between it and the form and is destroyed
    // along with that one. The form must notice this too, or its active control would point to
    // freed memory.
    for (bool nested : {false, true}) {
        vcl::TComponent* holder = nested ? vcl::New<vcl::TComponent>(form) : nullptr;
        TComboBox* doomed = Add(nested ? holder : form, "Doomed");
        Focus(doomed);
        ASSERT_EQ(form->ActiveControl(), doomed);
        if (nested)
            delete holder;
        else
            delete doomed;
        EXPECT_EQ(form->ActiveControl(), nullptr) << nested;

        b->SetFocus();
        // The log was empty before the box was destroyed, so this also shows that it got no exit,
        // neither when it was freed nor at the next move.
        EXPECT_EQ(log, (std::vector<std::string>{"B.SetFocus", "B.OnEnter"})) << nested;
        vcl::UserInput::Focus(*form, nullptr);
        log.clear();
    }
}

TEST_F(FocusTest, FormDestroyedWithAFocusedControl) {
    Focus(b);
    delete form;  // the sanitizer run shows no use of freed controls
    // TearDown deletes the form as well; with null that does nothing.
    form = nullptr;
    EXPECT_TRUE(log.empty());
}

}  // namespace

namespace {

// A form as it is shown: the control named as its active one (read from a
// form file, so it had no focus), else the first enabled one in tab order,
// enters by the ordinary move.
TEST_F(FocusTest, AShownFormGivesTheFocusToItsActiveControlOrTheFirstInTabOrder) {
    struct Case {
        const char* named;     // the form file's ActiveControl, or nullptr
        const char* disabled;  // a control disabled before the form is shown, or nullptr
        const char* entered;   // the control that takes the focus, or nullptr
    };
    // A named control that can take the focus wins over tab order. Without a name the first
    // enabled one is taken, so disabling A gives B. In the last case C is named but disabled, and
    // the choice falls back to A.
    const Case cases[] = {
        {"B", nullptr, "B"},
        {nullptr, nullptr, "A"},
        {nullptr, "A", "B"},
        {"C", "C", "A"},
    };
    for (const Case& test : cases) {
        TForm* shown = vcl::New<TForm>(nullptr);
        // The boxes get their parent here, in the order the cases expect as tab order.
        for (const char* name : {"A", "B", "C"}) Add(shown, name)->Parent = shown;
        if (test.disabled) static_cast<TComboBox*>(shown->FindComponent(test.disabled))->Enabled = false;
        if (test.named) {
            // The name is written while the form counts as loading. The enter expected after
            // FocusOnShow shows that this did not already move the focus, since focusing the
            // focused control would notify nothing.
            shown->SetLoading(true);
            shown->ActiveControl = static_cast<TWinControl*>(shown->FindComponent(test.named));
            shown->SetLoading(false);
        }
        log.clear();
        shown->FocusOnShow();
        const std::vector<std::string> expected =
            test.entered ? std::vector<std::string>{std::string(test.entered) + ".OnEnter"} : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << (test.named ? test.named : "-") << " / " << (test.disabled ? test.disabled : "-");
        EXPECT_EQ(shown->ActiveControl(), test.entered ? shown->FindComponent(test.entered) : nullptr);
        delete shown;
    }
}

TEST_F(FocusTest, AShownFormWithoutAControlThatTakesTheFocusKeepsIt) {
    TForm* shown = vcl::New<TForm>(nullptr);
    // First a form with no controls, then one whose single control is disabled. Both calls must
    // return without raising, leave no active control and notify nothing.
    shown->FocusOnShow();
    EXPECT_EQ(shown->ActiveControl(), nullptr);
    TComboBox* only = Add(shown, "Only");
    only->Parent = shown;
    only->Enabled = false;
    shown->FocusOnShow();
    EXPECT_EQ(shown->ActiveControl(), nullptr);
    EXPECT_TRUE(log.empty());
    delete shown;
}

}  // namespace
