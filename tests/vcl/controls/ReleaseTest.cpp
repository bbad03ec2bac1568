// Handlers that release controls while an operation of the form or of a
// control is running: nothing touches a released control afterwards, and a
// control whose own operation is running goes when that operation returns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"

namespace {

using vcl::TComboBox;
using vcl::TForm;
using vcl::TObject;

// A combo box that says when it is destroyed.
class TCountedBox : public TComboBox {
    VCL_CLASS(TCountedBox, TComboBox)

public:
    ~TCountedBox() override {
        if (destroyed) destroyed->push_back(Name());
    }
    std::vector<std::string>* destroyed = nullptr;
};

std::string NameOf(TObject* sender) { return static_cast<vcl::TComponent*>(sender)->Name(); }

class ReleaseTest : public ::testing::Test {
protected:
    ~ReleaseTest() override { delete form; }

    TCountedBox* Add(const char* name) {
        auto* box = vcl::New<TCountedBox>(form);
        box->Name = name;
        box->destroyed = &destroyed;
        box->OnEnter = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnEnter"); };
        box->OnExit = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnExit"); };
        box->OnChange = [this](TObject* sender) { log.push_back(NameOf(sender) + ".OnChange"); };
        return box;
    }
    // The handler logs, then runs `then`.
    template <class F>
    vcl::TNotifyEvent Logging(const char* line, F then) {
        return [this, line, then](TObject*) {
            log.push_back(line);
            then();
        };
    }

    TForm* form = vcl::New<TForm>(nullptr);
    TCountedBox* a = Add("A");
    TCountedBox* b = Add("B");
    std::vector<std::string> log;
    std::vector<std::string> destroyed;
};

TEST_F(ReleaseTest, TargetReleasedByTheExitNotificationTakesNoFocus) {
    // new A, new B, focus A, on A OnExit free B, focus B
    vcl::UserInput::Focus(*form, a);
    a->OnExit = Logging("A.OnExit", [this] { b->Release(); });
    log.clear();

    vcl::UserInput::Focus(*form, b);

    EXPECT_EQ(log, std::vector<std::string>{"A.OnExit"});
    EXPECT_EQ(destroyed, std::vector<std::string>{"B"});
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->FindComponent("B"), nullptr);
    vcl::UserInput::Focus(*form, a);
    EXPECT_EQ(form->ActiveControl(), a);
}

TEST_F(ReleaseTest, ControlReleasedDuringItsOwnOperationGoesWhenItReturns) {
    struct Case {
        const char* what;
        void (*run)(TForm& form, TComboBox& box);
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // The rest of the typed text goes nowhere.
        {"typing", [](TForm&, TComboBox& box) { vcl::UserInput::Type(box, "xyz"); }, {"C.OnChange"}},
        {"pick", [](TForm&, TComboBox& box) { vcl::UserInput::Pick(box, 0); }, {"C.OnChange"}},
        {"key", [](TForm&, TComboBox& box) { vcl::UserInput::Key(box, vcl::EditingKey::BackSpace); }, {"C.OnChange"}},
        {"entering", [](TForm& owner, TComboBox& box) { vcl::UserInput::Focus(owner, &box); }, {"C.OnEnter"}},
        {"leaving",
         [](TForm& owner, TComboBox& box) {
             vcl::UserInput::Focus(owner, &box);
             vcl::UserInput::Focus(owner, nullptr);
         },
         {"C.OnEnter", "C.OnExit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCountedBox* box = Add("C");
        box->Items->Add("item");
        box->Text = "ab";
        std::vector<std::string> seenInside;
        auto releaseSelf = [this, box, &seenInside](const char* line) {
            return Logging(line, [this, box, &seenInside] {
                box->Release();
                // Still there for the operation that runs, gone for everyone else.
                seenInside = destroyed;
                EXPECT_TRUE(box->ReleasePending());
                EXPECT_EQ(form->FindComponent("C"), nullptr);
                EXPECT_NE(form->ActiveControl(), box);
            });
        };
        box->OnChange = releaseSelf("C.OnChange");
        box->OnEnter = std::string(c.what) == "leaving" ? vcl::TNotifyEvent(Logging("C.OnEnter", [] {}))
                                                        : releaseSelf("C.OnEnter");
        box->OnExit = releaseSelf("C.OnExit");
        log.clear();
        destroyed.clear();

        c.run(*form, *box);

        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(seenInside.empty());
        EXPECT_EQ(destroyed, std::vector<std::string>{"C"});
        EXPECT_EQ(form->ActiveControl(), nullptr);
    }
}

TEST_F(ReleaseTest, ExitNotificationThatReleasesTheLeavingControlLetsTheFocusMoveOn) {
    vcl::UserInput::Focus(*form, a);
    a->OnExit = Logging("A.OnExit", [this] { a->Release(); });
    log.clear();

    b->SetFocus();

    EXPECT_EQ(log, (std::vector<std::string>{"A.OnExit", "B.OnEnter"}));
    EXPECT_EQ(destroyed, std::vector<std::string>{"A"});
    EXPECT_EQ(form->ActiveControl(), b);
}

TEST_F(ReleaseTest, FormReleasedFromAControlsHandlerGoesWithItsControlsAfterwards) {
    b->OnChange = Logging("B.OnChange", [this] {
        form->Release();
        // The form went at once; its busy control left it and waits.
        EXPECT_EQ(destroyed, std::vector<std::string>{"A"});
    });
    vcl::UserInput::Type(*b, "xy");
    form = nullptr;

    EXPECT_EQ(log, std::vector<std::string>{"B.OnChange"});
    EXPECT_EQ(destroyed, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ReleaseTest, ReleaseOfAnIdleControlDestroysItAtOnce) {
    b->Release();
    EXPECT_EQ(destroyed, std::vector<std::string>{"B"});
    EXPECT_EQ(form->Components().size(), 1U);
}

TEST_F(ReleaseTest, DeletingAControlWhoseOperationRunsEndsTheProgram) {
    // Rather than letting the operation go on in freed memory.
    b->OnChange = [this](TObject*) { delete b; };
    EXPECT_DEATH(vcl::UserInput::Type(*b, "x"), "");
}

}  // namespace
