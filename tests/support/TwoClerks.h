#pragma once
// The conflict cases that the data sets of both SQL drivers meet alike: two
// clerks with a connection each on one record, the other posting first.
// `held` reads a column of that record (or an aggregate) past the data
// layer, as text.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/DatabaseRefusal.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/UpdateConflict.h"

namespace quelt::test {

struct TwoClerkCases {
    vcl::TDataSet& mine;
    vcl::TDataSet& other;
    std::function<std::string(const char* column)> held;

    void OtherPosts(const char* field, const vcl::TFieldValue& value) const {
        other.Edit();
        other.FieldByName(field).SetValue(value);
        other.Post();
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
