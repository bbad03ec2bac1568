// Two clerks on one SQLite file, each with a connection of its own: a post
// whose record the other changed meanwhile keeps the other's changes to
// different fields, stops at a field both changed two ways with the three
// values, and says so when the record is gone; a delete of a record changed
// meanwhile is refused once.
#include "OrdersDatabase.h"
#include "support/DatabaseRefusal.h"
#include "support/TwoClerks.h"
#include "vcl/data/UpdateConflict.h"

namespace quelt::test {
namespace {
using vcl::TDecimal;

class TwoSQLiteClerks : public OrdersDatabase {
protected:
    void SetUp() override {
        OrdersDatabase::SetUp();
        otherConnection_.reset(vcl::New<vcl::TSQLiteConnection>(nullptr));
        otherConnection_->SetDatabaseName(path_);
        other_.reset(vcl::New<vcl::TSQLiteDataSet>(nullptr));
        other_->Name = "Other";
        other_->SetConnection(otherConnection_.get());
        other_->SetTableName("orders");
        other_->Open();
        orders_->Open();
    }
    void TearDown() override {
        other_.reset();
        otherConnection_.reset();
        OrdersDatabase::TearDown();
    }
    // The other clerk writes the first record's field and posts first.
    void OtherPosts(const char* field, const vcl::TFieldValue& value) { Clerks().OtherPosts(field, value); }
    // "typeof:value" of the first record's column.
    std::string Held(const char* column) { return Raw(std::string("SELECT ") + column + " FROM orders WHERE id = 1"); }
    TwoClerkCases Clerks() {
        return {*orders_, *other_, [this](const char* column) {
                    const std::string held = Held(column);
                    return held == "no row" ? held : held.substr(held.find(':') + 1);
                }};
    }

    std::unique_ptr<vcl::TSQLiteConnection> otherConnection_;
    std::unique_ptr<vcl::TSQLiteDataSet> other_;
};

TEST_F(TwoSQLiteClerks, ChangesOfDifferentFieldsAreBothKeptAndTheSameChangeIsNone) {
    orders_->Edit();
    orders_->FieldByName("note").SetAsString("mine");
    orders_->FieldByName("paid").SetAsBoolean(false);
    OtherPosts("qty", std::int64_t{5});
    OtherPosts("paid", false);
    orders_->Post();
    EXPECT_EQ(Held("qty"), "integer:5");
    EXPECT_EQ(Held("note"), "text:mine");
    EXPECT_EQ(Held("paid"), "integer:0");
    // The record shown is the merged one.
    EXPECT_EQ(orders_->FieldByName("qty").AsInteger(), 5);
    EXPECT_EQ(orders_->FieldByName("note").AsString(), "mine");
}

TEST_F(TwoSQLiteClerks, ASameFieldChangedTwoWaysIsAConflictWithTheThreeValues) {
    struct Case {
        const char* field;
        vcl::TFieldValue theirs, mine;
        const char* original;
        const char* mineHeld;
    };
    const Case cases[] = {
        {"qty", std::int64_t{5}, std::int64_t{7}, "3", "integer:7"},
        // SQLite holds 12.50 as the double 12.5.
        {"price", *TDecimal::Parse("13.00"), *TDecimal::Parse("11.25"), "12.5", "real:11.25"},
        // Changed from the empty text, which is not NULL.
        {"note", vcl::String("theirs"), vcl::String("mine"), "", "text:mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        orders_->Refresh();
        other_->Refresh();
        orders_->Edit();
        orders_->FieldByName(c.field).SetValue(c.mine);
        OtherPosts(c.field, c.theirs);
        const std::string theirsHeld = Held(c.field);
        try {
            orders_->Post();
            ADD_FAILURE() << "no conflict";
        } catch (const vcl::EUpdateConflict& conflict) {
            EXPECT_EQ(conflict.FieldName(), c.field);
            ASSERT_EQ(conflict.Conflicts().size(), 1u);
            EXPECT_EQ(conflict.Conflicts()[0].mine, c.mine);
            EXPECT_EQ(conflict.Conflicts()[0].theirs, c.theirs);
            EXPECT_EQ(vcl::FieldValueText(conflict.Conflicts()[0].original), c.original);
        }
        // Nothing of mine was written, and what was typed stays.
        EXPECT_EQ(orders_->State(), vcl::dsEdit);
        EXPECT_EQ(orders_->FieldByName(c.field).Value(), c.mine);
        EXPECT_EQ(Held(c.field), theirsHeld);
        // Posting again is the choice of mine: it goes over theirs, once.
        orders_->Post();
        EXPECT_EQ(Held(c.field), c.mineHeld);
    }
}

TEST_F(TwoSQLiteClerks, TakingTheirValueAfterAConflictPostsTheRest) { Clerks().TakingTheirValueAfterAConflictPostsTheRest(); }

TEST_F(TwoSQLiteClerks, ARecordDeletedMeanwhileIsSaidSoAndTheEditStays) {
    Clerks().ARecordDeletedMeanwhileIsSaidSoAndTheEditStays();
}

TEST_F(TwoSQLiteClerks, ADeleteOfARecordChangedMeanwhileIsRefusedOnce) {
    Clerks().ADeleteOfARecordChangedMeanwhileIsRefusedOnce();
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:2");
}

}  // namespace
}  // namespace quelt::test
