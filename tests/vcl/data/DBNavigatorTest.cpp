// The navigator: which buttons can act in each state of its data set, what a
// click does, what the platform is told, and the navigator in a form file.
#include <functional>

#include "OrdersDatabase.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormStreaming.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/PlatformObserver.h"
#include "vcl/data/DBNavigator.h"

namespace quelt::test {
namespace {

// The enabled buttons as their names, in order: "First Prior Next".
std::string EnabledButtons(const vcl::TDBNavigator& navigator) {
    std::string names;
    for (vcl::TNavigateBtn button : vcl::kNavigateButtons)
        if (navigator.ButtonEnabled(button))
            names += (names.empty() ? "" : " ") + std::string(vcl::EnumMemberNames(button)[button] + 2);
    return names;
}

class Navigator : public OrdersDatabase {
protected:
    void SetUp() override {
        OrdersDatabase::SetUp();
        form_.reset(vcl::New<vcl::TForm>(nullptr));
        source_ = vcl::New<vcl::TDataSource>(form_.get());
        navigator_ = vcl::New<vcl::TDBNavigator>(form_.get());
        navigator_->Name = "Nav";
        navigator_->SetDataSource(source_);
        source_->SetDataSet(orders_.get());
    }
    void TearDown() override {
        form_.reset();
        OrdersDatabase::TearDown();
    }

    std::unique_ptr<vcl::TForm> form_;
    vcl::TDataSource* source_ = nullptr;
    vcl::TDBNavigator* navigator_ = nullptr;
};

TEST_F(Navigator, EnablesEachButtonOnlyWhereItCanAct) {
    struct Case {
        const char* state;
        std::function<void()> reach;
        const char* enabled;
    };
    const Case cases[] = {
        {"closed", [] {}, ""},
        {"first of three", [this] { orders_->Open(); }, "Next Last Insert Delete Edit Refresh"},
        {"second", [this] { orders_->Open(), orders_->Next(); },
         "First Prior Next Last Insert Delete Edit Refresh"},
        {"last", [this] { orders_->Open(), orders_->Last(); }, "First Prior Insert Delete Edit Refresh"},
        // Back on the first record by one step: the data set's Bof is not set, yet there is nothing before.
        {"first again by Prior", [this] { orders_->Open(), orders_->Next(), orders_->Prior(); },
         "Next Last Insert Delete Edit Refresh"},
        {"editing the first", [this] { orders_->Open(), orders_->Edit(); },
         "Next Last Insert Delete Post Cancel"},
        {"editing the last", [this] { orders_->Open(), orders_->Last(), orders_->Edit(); },
         "First Prior Insert Delete Post Cancel"},
        {"inserting", [this] { orders_->Open(), orders_->Insert(); },
         "First Prior Next Last Insert Post Cancel"},
        {"empty", [this] { Exec("DELETE FROM orders"), orders_->Open(); }, "Insert Refresh"},
        {"a query", [this] { orders_->SetTableName(""), orders_->SetSQL("SELECT * FROM orders"),
                                        orders_->Open(); },
         "Next Last Refresh"},
        {"a file opened for reading", [this] { connection_->ReadOnly = true, orders_->Open(); },
         "Next Last Refresh"},
        {"disconnected from its source", [this] { orders_->Open(), navigator_->SetDataSource(nullptr); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TearDown();
        SetUp();
        c.reach();
        EXPECT_EQ(EnabledButtons(*navigator_), c.enabled);
    }
}

TEST_F(Navigator, AClickActsOnTheDataSet) {
    struct Case {
        const char* what;
        std::function<void()> reach;
        vcl::TNavigateBtn button;
        int recNo;
        vcl::TDataSetState state;
        const char* customer;
    };
    const auto open = [this] { orders_->Open(); };
    const auto second = [this] { orders_->Open(), orders_->Next(); };
    const auto editing = [this] {
        orders_->Open(), orders_->Edit(), orders_->FieldByName("customer").SetAsString("Ann");
    };
    const Case cases[] = {
        {"Next", open, vcl::nbNext, 2, vcl::dsBrowse, "Bob"},
        {"Last", open, vcl::nbLast, 3, vcl::dsBrowse, "Cy"},
        {"Prior", second, vcl::nbPrior, 1, vcl::dsBrowse, "Ada"},
        {"First", second, vcl::nbFirst, 1, vcl::dsBrowse, "Ada"},
        {"Edit", second, vcl::nbEdit, 2, vcl::dsEdit, "Bob"},
        {"Insert", second, vcl::nbInsert, 0, vcl::dsInsert, ""},
        {"Post", editing, vcl::nbPost, 1, vcl::dsBrowse, "Ann"},
        {"Cancel", editing, vcl::nbCancel, 1, vcl::dsBrowse, "Ada"},
        {"Delete", second, vcl::nbDelete, 2, vcl::dsBrowse, "Cy"},
        // Disabled: Prior on the first record and Post while browsing do nothing.
        {"Prior on the first", open, vcl::nbPrior, 1, vcl::dsBrowse, "Ada"},
        {"Post while browsing", second, vcl::nbPost, 2, vcl::dsBrowse, "Bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.reach();
        navigator_->BtnClick(c.button);
        EXPECT_EQ(orders_->RecNo(), c.recNo);
        EXPECT_EQ(orders_->State(), c.state);
        EXPECT_EQ(orders_->FieldByName("customer").AsString(), c.customer);
    }
    EXPECT_EQ(Raw("SELECT group_concat(customer) FROM orders"), "text:Ada,Bob,Cy");
}

TEST_F(Navigator, PostsDeleteAndRefreshReachTheFile) {
    orders_->Open();
    navigator_->BtnClick(vcl::nbEdit);
    orders_->FieldByName("customer").SetAsString("Ann");
    navigator_->BtnClick(vcl::nbPost);
    EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 1"), "text:Ann");
    navigator_->BtnClick(vcl::nbDelete);
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:2");
    // Another connection adds a record: Refresh counts it, and Last reaches it.
    Exec("INSERT INTO orders (customer) VALUES ('Dee')");
    navigator_->BtnClick(vcl::nbRefresh);
    navigator_->BtnClick(vcl::nbLast);
    EXPECT_EQ(orders_->FieldByName("customer").AsString(), "Dee");
}

TEST_F(Navigator, ARefusedPostLeavesTheRecordInEditAndRaises) {
    orders_->Open();
    navigator_->BtnClick(vcl::nbInsert);
    EXPECT_THROW(navigator_->BtnClick(vcl::nbPost), vcl::EDatabaseError);  // customer is required
    EXPECT_EQ(orders_->State(), vcl::dsInsert);
    EXPECT_EQ(EnabledButtons(*navigator_), "First Prior Next Last Insert Post Cancel");
}

// Counts the Look notices of one control.
class LookCounter : public vcl::IPlatformObserver {
public:
    explicit LookCounter(const vcl::TControl& control) : control_(control) {}
    void Notified(const vcl::PlatformNotice& notice) override {
        if (notice.kind == vcl::NoticeKind::Changed && notice.aspect == vcl::Aspect::Look && notice.control == &control_)
            ++count;
    }
    int count = 0;

private:
    const vcl::TControl& control_;
};

TEST_F(Navigator, TellsThePlatformOnlyWhenTheEnabledButtonsChange) {
    LookCounter looks(*navigator_);
    vcl::AddFormListener(*form_, &looks);
    orders_->Open();
    EXPECT_EQ(looks.count, 1);
    orders_->Next();  // First and Prior come
    EXPECT_EQ(looks.count, 2);
    orders_->Edit();
    EXPECT_EQ(looks.count, 3);
    // Typing into the record changes no button.
    orders_->FieldByName("customer").SetAsString("Bo");
    orders_->FieldByName("note").SetAsString("x");
    EXPECT_EQ(looks.count, 3);
    orders_->Cancel();
    EXPECT_EQ(looks.count, 4);
    orders_->Next();  // from the second to the third: the same buttons bar Next and Last
    orders_->Prior();
    EXPECT_EQ(looks.count, 6);
    vcl::RemoveFormListener(*form_, &looks);
}

TEST_F(Navigator, IsStoredWithItsDataSourceAndReadBackBound) {
    vcl::RegisterClass<vcl::TForm>();
    vcl::RegisterClass<vcl::TDataSource>();
    vcl::RegisterClass<vcl::TDBNavigator>();
    form_->Name = "OrderForm";
    source_->Name = "OrdersSource";
    source_->SetDataSet(nullptr);
    navigator_->SetParent(form_.get());
    const std::string text = vcl::forms::WriteForm(vcl::forms::WriteComponents(*form_));
    EXPECT_NE(text.find("object Nav: TDBNavigator"), std::string::npos) << text;
    EXPECT_NE(text.find("DataSource = OrdersSource"), std::string::npos) << text;
    EXPECT_EQ(text.find("TabStop"), std::string::npos) << text;

    std::unique_ptr<vcl::TForm> read(vcl::New<vcl::TForm>(nullptr));
    vcl::forms::ReadComponents(vcl::forms::ParseForm(text, "nav.qfm"), *read,
                               [](const std::string&) { return std::nullopt; }, "nav.qfm");
    auto* navigator = dynamic_cast<vcl::TDBNavigator*>(read->FindComponent("Nav"));
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetDataSource(), read->FindComponent("OrdersSource"));
    EXPECT_FALSE(navigator->GetTabStop());
}

}  // namespace
}  // namespace quelt::test
