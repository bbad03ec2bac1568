// The navigator in a shown form: its tool buttons enabled as the data set's
// state allows, each click a real mouse click that acts on the data set, a
// program's move shown through the one change path, and the keyboard focus
// left where it was.
#include "DataFormWindow.h"
#include "vcl/controls/ComboBox.h"

namespace quelt::test {
namespace {

class NavigatorWindow : public DataFormWindow {
protected:
    void SetUp() override {
        DataFormWindow::SetUp();
        box_ = vcl::New<vcl::TComboBox>(form_);
        box_->Name = "Note";
        box_->SetParent(form_);
    }
    // The buttons the window shows enabled, by name: "Next Last".
    std::string Enabled() {
        std::string names;
        for (vcl::TNavigateBtn button : vcl::kNavigateButtons)
            if (Button(button).isEnabled())
                names += (names.empty() ? "" : " ") + std::string(vcl::EnumMemberNames(button)[button] + 2);
        return names;
    }

    vcl::TComboBox* box_ = nullptr;
};

TEST_F(NavigatorWindow, ClicksActOnTheDataSetAndTheButtonsFollowItsState) {
    orders_->Open();
    Show();
    ASSERT_EQ(form_->GetActiveControl(), box_);
    ASSERT_TRUE(HasKeyboardFocus(*box_));
    struct Step {
        vcl::TNavigateBtn click;
        int recNo;
        vcl::TDataSetState state;
        const char* enabled;
    };
    const Step steps[] = {
        {vcl::nbNext, 2, vcl::dsBrowse, "First Prior Next Last Insert Delete Edit Refresh"},
        {vcl::nbLast, 3, vcl::dsBrowse, "First Prior Insert Delete Edit Refresh"},
        // Next is disabled on the last record: the click does nothing.
        {vcl::nbNext, 3, vcl::dsBrowse, "First Prior Insert Delete Edit Refresh"},
        {vcl::nbEdit, 3, vcl::dsEdit, "First Prior Insert Delete Post Cancel"},
        {vcl::nbCancel, 3, vcl::dsBrowse, "First Prior Insert Delete Edit Refresh"},
        {vcl::nbFirst, 1, vcl::dsBrowse, "Next Last Insert Delete Edit Refresh"},
        {vcl::nbInsert, 0, vcl::dsInsert, "First Prior Next Last Insert Post Cancel"},
        // The new record's customer is required: the post is refused, the record stays new.
        {vcl::nbPost, 0, vcl::dsInsert, "First Prior Next Last Insert Post Cancel"},
        {vcl::nbCancel, 1, vcl::dsBrowse, "Next Last Insert Delete Edit Refresh"},
    };
    EXPECT_EQ(Enabled(), "Next Last Insert Delete Edit Refresh");
    for (const Step& step : steps) {
        SCOPED_TRACE(vcl::EnumMemberNames(step.click)[step.click]);
        Click(step.click);
        EXPECT_EQ(orders_->RecNo(), step.recNo);
        EXPECT_EQ(orders_->State(), step.state);
        EXPECT_EQ(Enabled(), step.enabled);
    }
    EXPECT_EQ(errors_, 1);
    // No click took the keyboard focus from the box.
    EXPECT_TRUE(HasKeyboardFocus(*box_));
}

TEST_F(NavigatorWindow, APostAndADeleteReachTheFile) {
    orders_->Open();
    Show();
    Click(vcl::nbNext);
    Click(vcl::nbEdit);
    orders_->FieldByName("note").SetAsString("call first");
    Click(vcl::nbPost);
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE id = 2"), "text:call first");
    Click(vcl::nbDelete);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders WHERE id = 2"), "integer:0");
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Cy");
}

TEST_F(NavigatorWindow, AProgramsMoveAndClosingAreShownAtOnce) {
    Show();
    EXPECT_EQ(Enabled(), "");
    orders_->Open();
    EXPECT_EQ(Enabled(), "Next Last Insert Delete Edit Refresh");
    orders_->Last();
    EXPECT_EQ(Enabled(), "First Prior Insert Delete Edit Refresh");
    orders_->Close();
    EXPECT_EQ(Enabled(), "");
}

TEST_F(NavigatorWindow, OverAReadOnlyFileOnlyTheMovesAndRefreshAreEnabled) {
    connection_->ReadOnly = true;
    orders_->Open();
    Show();
    EXPECT_EQ(Enabled(), "Next Last Refresh");
    Click(vcl::nbEdit);
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
}

}  // namespace
}  // namespace quelt::test
