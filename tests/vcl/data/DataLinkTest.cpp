// A control's link to a data source: it follows the current record and the
// data set's state, starts the edit, writes what it holds before a post, and
// is left inactive, not dangling, when the data set or the source goes.
#include "OrdersDatabase.h"
#include "vcl/data/DataSource.h"

namespace quelt::test {
namespace {

// Writes down what it hears, as a data-aware control would act on it.
class HeardLink : public vcl::TFieldDataLink {
public:
    std::vector<std::string> heard;
    std::string pending;

protected:
    void ActiveChanged() override {
        TFieldDataLink::ActiveChanged();
        heard.push_back(Active() ? "active" : "inactive");
    }
    void RecordChanged(vcl::TField* field) override {
        if (Field() && (!field || field == Field())) heard.push_back("shows " + Field()->AsString());
    }
    void EditingChanged() override { heard.push_back(Editing() ? "editing" : "browsing"); }
    void UpdateData() override {
        if (!pending.empty()) Field()->SetAsString(std::exchange(pending, ""));
    }
};

using DataLink = OrdersDatabase;

TEST_F(DataLink, FollowsTheRecordAndWritesItsValueBeforeThePost) {
    std::unique_ptr<vcl::TDataSource> source(vcl::New<vcl::TDataSource>(nullptr));
    int stateChanges = 0;
    source->OnStateChange = vcl::TNotifyEvent([&](vcl::TObject*) { ++stateChanges; });
    HeardLink link;
    link.SetFieldName("customer");
    link.SetDataSource(source.get());
    source->SetDataSet(orders_.get());
    orders_->Open();
    orders_->Next();
    ASSERT_TRUE(link.Edit());
    link.pending = "Bea";
    orders_->Post();
    EXPECT_EQ(Raw("SELECT customer FROM orders WHERE id = 2"), "text:Bea");
    const std::vector<std::string> expected = {"inactive", "inactive", "active", "shows Ada", "shows Bob",
                                               "editing", "shows Bea", "shows Bea", "browsing"};
    EXPECT_EQ(link.heard, expected);
    EXPECT_EQ(stateChanges, 4);  // the data set linked, opened, edited, posted
}

TEST_F(DataLink, IsLeftInactiveWhenTheDataSetOrTheSourceGoes) {
    auto source = std::unique_ptr<vcl::TDataSource>(vcl::New<vcl::TDataSource>(nullptr));
    HeardLink link;
    link.SetFieldName("qty");
    link.SetDataSource(source.get());
    source->SetDataSet(orders_.get());
    orders_->Open();
    ASSERT_NE(link.Field(), nullptr);
    orders_.reset();
    EXPECT_EQ(source->GetDataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Field(), nullptr);
    source.reset();
    EXPECT_EQ(link.DataSource(), nullptr);
    EXPECT_FALSE(link.Edit());
}

}  // namespace
}  // namespace quelt::test
