#pragma once
// The conflict cases that the data sets of both SQL drivers meet alike: two
// clerks with a connection each on one record, the other posting first.
// `held` reads a column of that record (or an aggregate) past the data
// layer, as text; `raw` runs SQL past it.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DatabaseRefusal.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/UpdateConflict.h"

namespace quelt::test {

// A field both clerks change, each to their own value, and its value as read in the driver's words.
struct SameFieldCase {
    const char* field;
    vcl::TFieldValue theirs, mine;
    const char* original;
};

struct TwoClerkCases {
    vcl::TDataSet& mine;
    vcl::TDataSet& other;
    std::function<std::string(const char* column)> held;
    std::function<void(const std::string& sql)> raw;

    void OtherPosts(const char* field, const vcl::TFieldValue& value) const {
        other.Edit();
        other.FieldByName(field).SetValue(value);
        other.Post();
    }

    // Each case from the record as both read it anew: mine is refused with the three values, nothing of it
    // written and everything typed kept; posting again writes mine over theirs, once.
    void ASameFieldChangedTwoWaysIsAConflictWithTheThreeValues(const std::vector<SameFieldCase>& cases) const {
        for (const SameFieldCase& c : cases) {
            SCOPED_TRACE(c.field);
            mine.Refresh();
            other.Refresh();
            mine.Edit();
            mine.FieldByName(c.field).SetValue(c.mine);
            OtherPosts(c.field, c.theirs);
            const std::string theirsHeld = held(c.field);
            try {
                mine.Post();
                ADD_FAILURE() << "no conflict";
            } catch (const vcl::EUpdateConflict& conflict) {
                EXPECT_EQ(conflict.FieldName(), c.field);
                EXPECT_FALSE(conflict.RecordDeleted());
                ASSERT_EQ(conflict.Conflicts().size(), 1u);
                EXPECT_EQ(conflict.Conflicts()[0].mine, c.mine);
                EXPECT_EQ(conflict.Conflicts()[0].theirs, c.theirs);
                EXPECT_EQ(vcl::FieldValueText(conflict.Conflicts()[0].original), c.original);
            }
            EXPECT_EQ(mine.State(), vcl::dsEdit);
            EXPECT_EQ(mine.FieldByName(c.field).Value(), c.mine);
            EXPECT_EQ(held(c.field), theirsHeld);
            mine.Post();
            EXPECT_EQ(held(c.field), vcl::FieldValueText(c.mine));
        }
    }

    // The data set's own choice among the three values, as the script's resolve and the window's dialog make it:
    // the chosen value is written, the rest of the edit with it, and the conflict is settled.
    void EachChoiceOfAConflictPostsItsValue() const {
        const vcl::TConflictChoice choices[] = {vcl::ccMine, vcl::ccTheirs, vcl::ccOriginal};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(vcl::ConflictChoiceWords()[choices[i]]);
            mine.Refresh();
            other.Refresh();
            const std::string original = held("qty");
            mine.Edit();
            mine.FieldByName("qty").SetAsInteger(50 + i);
            mine.FieldByName("note").SetAsString("note " + std::to_string(i));
            OtherPosts("qty", std::int64_t{60 + i});
            EXPECT_THROW(mine.Post(), vcl::EUpdateConflict);
            ASSERT_NE(mine.UpdateConflict(), nullptr);
            // Only a field of the conflict has a choice.
            EXPECT_EQ(Refusal([&] { mine.ResolveConflict("note", choices[i]); }).first, "note");
            mine.ResolveConflict("qty", choices[i]);
            mine.Post();
            const std::string expected[] = {std::to_string(50 + i), std::to_string(60 + i), original};
            EXPECT_EQ(held("qty"), expected[i]);
            EXPECT_EQ(held("note"), "note " + std::to_string(i));
            EXPECT_EQ(mine.UpdateConflict(), nullptr);
        }
    }

    // A record the other clerk deleted: the conflict says so, with no field; the edit kept as a new record
    // brings the record back with this clerk's change and the values read, or dropped leaves it deleted.
    void ARecordDeletedMeanwhileIsKeptAsNewOrDropped() const {
        EXPECT_NE(Refusal([&] { mine.KeepAsNewRecord(); }).second.find("no record deleted"), std::string::npos);
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(keep ? "kept" : "dropped");
            mine.Refresh();
            other.Refresh();
            const std::string qty = held("qty");
            mine.Edit();
            mine.FieldByName("note").SetAsString("kept");
            other.Delete();
            EXPECT_THROW(mine.Post(), vcl::EUpdateConflict);
            ASSERT_NE(mine.UpdateConflict(), nullptr);
            EXPECT_TRUE(mine.UpdateConflict()->RecordDeleted());
            EXPECT_TRUE(mine.UpdateConflict()->Conflicts().empty());
            EXPECT_EQ(mine.FieldByName("note").AsString(), "kept");
            if (keep) {
                mine.KeepAsNewRecord();
                EXPECT_EQ(mine.State(), vcl::dsInsert);
                mine.Post();
                EXPECT_EQ(held("note"), "kept");
                EXPECT_EQ(held("qty"), qty);
                EXPECT_EQ(held("count(*)"), "1");
            } else {
                mine.Cancel();
                EXPECT_EQ(held("count(*)"), "0");
                // What is shown is what is there now, not the record gone.
                EXPECT_NE(mine.FieldByName("id").AsString(), "1");
            }
            EXPECT_EQ(mine.UpdateConflict(), nullptr);
        }
    }

    // Both data sets declare the version column `ver`, which they number: a post adds one to it, another
    // clerk's post of another field makes the version read old and is merged, the same field two ways is the
    // conflict as ever, and a delete of a record whose version moved on is refused once. A writer that changes a
    // field and leaves the version alone is not seen: the version is what a post compares.
    void AVersionColumnDecidesWhetherTheRecordChanged() const {
        mine.Close();
        other.Close();
        raw("ALTER TABLE orders ADD COLUMN ver INTEGER DEFAULT 1");
        mine.SetVersionField("ver");
        other.SetVersionField("ver");
        mine.Open();
        other.Open();
        EXPECT_TRUE(mine.FieldByName("ver").ReadOnly());
        EXPECT_THROW(mine.SetVersionField("qty"), vcl::EDatabaseError);

        OtherPosts("qty", std::int64_t{5});
        EXPECT_EQ(held("ver"), "2");
        mine.Edit();
        mine.FieldByName("note").SetAsString("mine");
        mine.Post();
        EXPECT_EQ(held("qty"), "5");
        EXPECT_EQ(held("note"), "mine");
        EXPECT_EQ(held("ver"), "3");

        other.Refresh();
        mine.Edit();
        mine.FieldByName("qty").SetAsInteger(7);
        OtherPosts("qty", std::int64_t{8});
        try {
            mine.Post();
            ADD_FAILURE() << "no conflict";
        } catch (const vcl::EUpdateConflict& conflict) {
            ASSERT_EQ(conflict.Conflicts().size(), 1u);
            EXPECT_EQ(conflict.Conflicts()[0].fieldName, "qty");
        }
        mine.Post();
        EXPECT_EQ(held("qty"), "7");
        EXPECT_EQ(held("ver"), "5");

        raw("UPDATE orders SET qty = 9 WHERE id = 1");
        mine.Edit();
        mine.FieldByName("qty").SetAsInteger(10);
        mine.Post();
        EXPECT_EQ(held("qty"), "10");

        other.Refresh();
        mine.Edit();
        mine.FieldByName("note").SetAsString("again");
        mine.Post();
        EXPECT_NE(Refusal([&] { other.Delete(); }).second.find("changed this record"), std::string::npos);
        EXPECT_EQ(held("count(*)"), "1");
        other.Refresh();
        other.Delete();
        EXPECT_EQ(held("count(*)"), "0");
    }

    void TakingTheirValueAfterAConflictPostsTheRest() const {
        mine.Edit();
        mine.FieldByName("qty").SetAsInteger(7);
        mine.FieldByName("note").SetAsString("mine");
        OtherPosts("qty", std::int64_t{5});
        EXPECT_THROW(mine.Post(), vcl::EUpdateConflict);
        mine.FieldByName("qty").SetAsInteger(5);
        mine.Post();
        EXPECT_EQ(held("qty"), "5");
        EXPECT_EQ(held("note"), "mine");
    }

    void ARecordDeletedMeanwhileIsSaidSoAndTheEditStays() const {
        mine.Edit();
        mine.FieldByName("note").SetAsString("mine");
        other.Delete();
        const auto [field, message] = Refusal([&] { mine.Post(); });
        EXPECT_NE(message.find("deleted by another user"), std::string::npos) << message;
        EXPECT_EQ(mine.State(), vcl::dsEdit);
        EXPECT_EQ(mine.FieldByName("note").AsString(), "mine");
        EXPECT_EQ(held("count(*)"), "0");
    }

    void ADeleteOfARecordChangedMeanwhileIsRefusedOnce() const {
        OtherPosts("note", vcl::String("theirs"));
        const auto [field, message] = Refusal([&] { mine.Delete(); });
        EXPECT_NE(message.find("changed this record"), std::string::npos) << message;
        EXPECT_EQ(held("count(*)"), "1");
        mine.Refresh();
        EXPECT_EQ(mine.FieldByName("note").AsString(), "theirs");
        mine.Delete();
        EXPECT_EQ(held("count(*)"), "0");
    }
};

}  // namespace quelt::test
