/*
 * Checks TStrings and StringList against plain vectors of strings. A seeded random walk applies
 * the same change to a list and to a model vector, and a helper then compares the two by count, by
 * whole content and by index. The strings include empty ones, duplicates and one with a zero byte
 * inside. Further tests compare StringList values by content, and confirm that an index outside
 * the list raises EListError and leaves the list as it was.
 */
#include "vcl/classes/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vcl/classes/StringList.h"
#include "vcl/rtl/Exception.h"

namespace {

using vcl::String;

// The list keeps its strings in one buffer with their ends; every operation
// must leave it holding exactly what a plain vector of strings would.
void ExpectSame(const vcl::TStrings& list, const std::vector<String>& model, const std::string& step) {
    // The loop below indexes the model by the list's count, so a mismatch has to stop here. ASSERT
    // returns from this helper alone, which is why the caller asks HasFatalFailure afterwards.
    ASSERT_EQ(list.Count(), static_cast<int>(model.size())) << step;
    EXPECT_EQ(list.ToVector(), model) << step;
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i], model[static_cast<std::size_t>(i)]) << step << " at " << i;
        EXPECT_EQ(list.View(i), model[static_cast<std::size_t>(i)]) << step << " at " << i;
    }
}

TEST(Strings, EveryOperationKeepsWhatAVectorWouldHold) {
    const std::vector<String> pieces{"", "a", std::string("n\0ul", 4), "longer than any small string buffer", "a", ""};
    // The fixed seed gives the same sequence on each run, so the step number in a failure message
    // is enough to reach the same state again.
    std::mt19937 random(7);
    vcl::TStrings list;
    std::vector<String> model;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    for (int step = 0; step < 2000; ++step) {
        const String& piece = pieces[random() % pieces.size()];
        // Cases that leave the list alone use continue, which goes on with the for loop and skips
        // the checks after the switch, as those expect exactly one notification.
        const int before = changes;
        switch (random() % 8) {
            case 0:
            case 1:
            case 2:
                // Add returns the index of the new string, which is the model's size before
                // push_back; the order of these two lines matters.
                EXPECT_EQ(list.Add(piece), static_cast<int>(model.size()));
                model.push_back(piece);
                break;
            case 3:
                if (model.empty()) continue;
                {
                    const auto at = random() % model.size();
                    list.Delete(static_cast<int>(at));
                    model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
                }
                break;
            case 4: {
                const auto found = std::find(model.begin(), model.end(), piece);
                EXPECT_EQ(list.IndexOf(piece), found == model.end() ? -1 : static_cast<int>(found - model.begin()));
                continue;
            }
            case 5:
                // With the switch this comes to about one step in 64, which gives the list time to
                // grow.
                if (random() % 8 != 0) continue;  // now and then start again
                list.Clear();
                if (model.empty()) {
                    EXPECT_EQ(changes, before) << "clearing an empty list changes nothing";
                    continue;
                }
                model.clear();
                break;
            case 6: {
                // Unlike Clear, Assign is expected to notify once even when the list and the copy
                // are both empty.
                std::vector<String> copy(model.rbegin(), model.rend());
                list.Assign(copy);
                model = copy;
                break;
            }
            case 7: {
                // This list is gone at the end of the case, so the target must hold the strings
                // itself.
                vcl::TStrings other;
                other.Assign(model);
                other.Add(piece);
                list.Assign(other);
                model.push_back(piece);
                break;
            }
        }
        EXPECT_EQ(changes, before + 1) << "step " << step;
        ExpectSame(list, model, "step " + std::to_string(step));
        if (HasFatalFailure()) return;
    }
}

// A list property's value travels as a StringList: it reads a vector of
// strings and gives the same strings back, and compares by content.
TEST(Strings, StringListHoldsWhatTheVectorHeld) {
    const std::vector<std::vector<String>> cases{
        {}, {""}, {"", ""}, {"a", "", "bc"}, {std::string("\0", 1), "x"}, {"longer than any small string buffer"}};
    for (const auto& items : cases) {
        const vcl::StringList list(items);
        EXPECT_EQ(list.size(), items.size());
        EXPECT_EQ(list.ToVector(), items);
        EXPECT_TRUE(list == items);
        EXPECT_EQ(list, vcl::StringList(items));
        // The cases {}, {""} and {"", ""} contain no characters at all, so only a comparison that
        // takes the number of strings into account tells them apart.
        for (const auto& other : cases)
            if (other != items) {
                EXPECT_FALSE(list == other) << items.size() << " / " << other.size();
                EXPECT_FALSE(list == vcl::StringList(other)) << items.size() << " / " << other.size();
            }
    }
}

TEST(Strings, IndexOutsideTheListRaises) {
    vcl::TStrings list;
    list.Assign({"a", "b"});
    // Two strings make 0 and 1 valid; 2 is the first index past the end.
    for (int index : {-1, 2, 100}) {
        EXPECT_THROW(list.Strings(index), vcl::EListError) << index;
        EXPECT_THROW(list.View(index), vcl::EListError) << index;
        EXPECT_THROW(list.Delete(index), vcl::EListError) << index;
    }
    EXPECT_EQ(list.ToVector(), (std::vector<String>{"a", "b"}));
}

}  // namespace
