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
                },
                [this](const std::string& sql) { Exec(sql); }};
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
    Clerks().ASameFieldChangedTwoWaysIsAConflictWithTheThreeValues({
        {"qty", std::int64_t{5}, std::int64_t{7}, "3"},
        // SQLite holds 12.50 as the double 12.5.
        {"price", *TDecimal::Parse("13.00"), *TDecimal::Parse("11.25"), "12.5"},
        // Changed from the empty text, which is not NULL.
        {"note", vcl::String("theirs"), vcl::String("mine"), ""},
    });
}

TEST_F(TwoSQLiteClerks, EachChoiceOfAConflictPostsItsValue) { Clerks().EachChoiceOfAConflictPostsItsValue(); }

TEST_F(TwoSQLiteClerks, ARecordDeletedMeanwhileIsKeptAsNewOrDropped) { Clerks().ARecordDeletedMeanwhileIsKeptAsNewOrDropped(); }

TEST_F(TwoSQLiteClerks, AVersionColumnDecidesWhetherTheRecordChanged) {
    Clerks().AVersionColumnDecidesWhetherTheRecordChanged();
    // The declared column must be an integer column of the records.
    orders_->Close();
    orders_->SetVersionField("note");
    EXPECT_EQ(Refusal([&] { orders_->Open(); }).first, "note");
    EXPECT_FALSE(orders_->GetActive());
}

// The resolver in force (the window's dialog) is asked once for each post a conflict refuses, and only then:
// what it answers decides whether the post goes through, the edit goes, or the refusal stands.
TEST_F(TwoSQLiteClerks, APostAsksTheResolverInForceAndFollowsItsAnswer) {
    struct Case {
        vcl::TConflictOutcome answer;
        vcl::TDataSetState state;
        bool raises;
    };
    const Case cases[] = {
        {vcl::TConflictOutcome::Resolved, vcl::dsBrowse, false},
        {vcl::TConflictOutcome::Dropped, vcl::dsBrowse, false},
        {vcl::TConflictOutcome::Unresolved, vcl::dsEdit, true},
    };
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        orders_->Refresh();
        other_->Refresh();
        const std::string noteBefore = Held("note");
        int asked = 0;
        vcl::TConflictResolution resolution([&](vcl::TDataSet& dataSet, const vcl::EUpdateConflict& conflict) {
            ++asked;
            EXPECT_EQ(&dataSet, orders_.get());
            EXPECT_NE(conflict.Find("qty"), nullptr);
            if (c.answer == vcl::TConflictOutcome::Resolved) dataSet.ResolveConflict("qty", vcl::ccTheirs);
            return c.answer;
        });
        orders_->Edit();
        orders_->FieldByName("qty").SetAsInteger(20 + i);
        orders_->FieldByName("note").SetAsString("typed " + std::to_string(i));
        OtherPosts("qty", std::int64_t{10 + i});
        if (c.raises) {
            EXPECT_THROW(orders_->Post(), vcl::EUpdateConflict);
        } else {
            orders_->Post();
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(orders_->State(), c.state);
        EXPECT_EQ(Held("qty"), "integer:" + std::to_string(10 + i));
        // Resolved posts the rest of the edit; dropped and unresolved write nothing of it.
        EXPECT_EQ(Held("note"), c.answer == vcl::TConflictOutcome::Resolved ? "text:typed 0" : noteBefore);
        if (c.raises) {
            EXPECT_EQ(orders_->FieldByName("note").AsString(), "typed " + std::to_string(i));
        }
        orders_->Cancel();
        // A refusal that is no conflict is not the resolver's.
        orders_->Edit();
        orders_->FieldByName("qty").SetAsInteger(100);
        EXPECT_THROW(orders_->Post(), vcl::EDatabaseError);
        EXPECT_EQ(asked, 1);
        orders_->Cancel();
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
