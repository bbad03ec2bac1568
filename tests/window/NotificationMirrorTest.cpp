// The mirror of the program's side: it hears only the form it follows, marks
// each control with the aspects its notices named, and hands on the rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quelt/QueltDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/rtl/Beep.h"
#include "vclqt/NotificationMirror.h"

namespace quelt::testing {
namespace {

using vcl::Aspect;
using vcl::Aspects;

// What a view would act on, one line each.
class Heard final : public vclqt::PlatformChanges {
public:
    std::vector<std::string> lines;

    void Changed(vcl::TControl& control, Aspects) override { lines.push_back(control.Name() + " changed"); }
    void RepaintRequested(vcl::TControl& control) override { lines.push_back(control.Name() + " repaint"); }
    void FocusRequested() override { lines.push_back("focus"); }
    void Beeped() override { lines.push_back("beep"); }
    void ControlCreated(vcl::TControl&) override { lines.push_back("created"); }
    void ControlLeaving(vcl::TControl& control) override { lines.push_back(control.Name() + " leaving"); }
    void FormClosed(vcl::TForm& form, vcl::TModalResult) override { lines.push_back(form.Name() + " closed"); }
};

// A box on the form the mirror follows, and one on another form.
class NotificationMirrorTest : public ::testing::Test {
protected:
    NotificationMirrorTest() { mirror.Follow(shown); }
    ~NotificationMirrorTest() override {
        mirror.Follow(nullptr);
        delete shown;
        delete other;
    }
    TQueltDataEntry& Add(vcl::TForm& form, const char* name) {
        auto* box = vcl::New<TQueltDataEntry>(&form);
        box->Name = name;
        box->Parent = &form;
        return *box;
    }

    vcl::TForm* shown = Named("Shown");
    vcl::TForm* other = Named("Other");
    TQueltDataEntry& mine = Add(*shown, "Mine");
    TQueltDataEntry& theirs = Add(*other, "Theirs");
    Heard heard;
    vclqt::NotificationMirror mirror{heard};

private:
    static vcl::TForm* Named(const char* name) {
        auto* form = vcl::New<vcl::TForm>(nullptr);
        form->Name = name;
        return form;
    }
};

// A run window and the designed form each hear their own form: whatever
// the other form's controls do reaches neither the marks nor the view.
TEST_F(NotificationMirrorTest, HearsNothingOfAFormItDoesNotFollow) {
    theirs.Text = "1";
    theirs.Left = 5;
    theirs.Update();
    Add(*other, "Made");
    other->ModalResult = vcl::mrOk;
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_TRUE(mirror.Marks().TakeAll().empty());

    mine.Left = 2;
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Mine changed"}));
    EXPECT_EQ(mirror.Marks().Take(mine), Aspects(Aspect::Bounds));
}

// Each notice of the followed form marks the aspects it named, added up
// for one control until they are taken; a control leaving takes its mark.
TEST_F(NotificationMirrorTest, MarksTheAspectsEachNoticeNamed) {
    TQueltDataEntry& gone = Add(*shown, "Gone");
    mine.Text = "12";
    mine.Left = 3;
    mine.Enabled = false;
    mine.Color = vcl::clRed;
    gone.Text = "x";
    delete &gone;
    EXPECT_EQ(mirror.Marks().Take(mine), Aspect::Text | Aspect::Bounds | Aspect::Enabled | Aspect::Color);
    EXPECT_TRUE(mirror.Marks().TakeAll().empty());
    EXPECT_EQ(heard.lines.back(), "Gone leaving");
}

// What is not state goes on as it comes; a beep to every mirror, as it
// belongs to whichever form holds the user's hand. Followed no more, the
// form is not heard.
TEST_F(NotificationMirrorTest, HandsOnWhatIsNotStateAndStopsWhenFollowingNone) {
    mine.Update();
    vcl::Beep();
    shown->ModalResult = vcl::mrCancel;
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Mine repaint", "beep", "Shown closed"}));
    mirror.Follow(nullptr);
    mine.Text = "3";
    mine.Update();
    EXPECT_EQ(heard.lines.size(), 3u);
    EXPECT_TRUE(mirror.Marks().TakeAll().empty());
}

}  // namespace
}  // namespace quelt::testing
