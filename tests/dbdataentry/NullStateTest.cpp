// NULL, "" and 0 are three values: each shows as itself (NULL as an empty
// box that says so), each stays itself through a post that leaves its box
// untouched, and the user's own hand turns one into another only as typed.

#include "BoundForm.h"

namespace quelt::test {
namespace {

// The data set's records: 1 Ada (note '', discount NULL, paid 1), 2 Bob (note
// NULL, discount 0, paid 0), 3 Cy.
struct NullCase {
    const char* name;
    const char* column;
    int record;
    const char* shown;  // the box's text
    bool isNull;
    // What the user types (nullptr: the box is left alone and another
    // column is edited), and the column as SQLite holds it after the post.
    const char* typed;
    const char* stored;
};

class NullState : public BoundForm, public ::testing::WithParamInterface<NullCase> {};

TEST_P(NullState, EachValueShowsAsItselfAndStaysOrChangesOnlyAsTyped) {
    const NullCase& c = GetParam();
    TQueltDBDataEntry& box = Box(c.column);
    TQueltDBDataEntry& other = Box("customer");
    OpenAt(c.record);
    EXPECT_EQ(box.Text(), c.shown);
    EXPECT_EQ(box.IsNull(), c.isNull);

    if (c.typed) {
        Enter(box, c.typed);
        EXPECT_EQ(box.IsNull(), std::string(c.typed).empty());
    } else {
        Enter(other, "Dee");
    }
    ASSERT_EQ(orders_->State(), vcl::dsEdit);
    orders_->Post();
    EXPECT_EQ(Raw("SELECT " + std::string(c.column) + " FROM orders WHERE id = " + std::to_string(c.record)),
              c.stored);
    EXPECT_EQ(beeps_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NullState,
    ::testing::Values(
        // Untouched: NULL, "" and 0 come back as they were.
        NullCase{"NullTextUntouched", "note", 2, "", true, nullptr, "null:"},
        NullCase{"EmptyTextUntouched", "note", 1, "", false, nullptr, "text:"},
        NullCase{"NullNumberUntouched", "discount", 1, "", true, nullptr, "null:"},
        NullCase{"ZeroUntouched", "discount", 2, "0", false, nullptr, "integer:0"},
        NullCase{"NullIntegerUntouched", "buyer", 1, "", true, nullptr, "null:"},
        NullCase{"FalseUntouched", "paid", 3, "False", false, nullptr, "integer:0"},
        // Emptied: a nullable column becomes NULL, never "" or 0.
        NullCase{"ZeroEmptied", "discount", 2, "0", false, "", "null:"},
        NullCase{"TextEmptied", "note", 3, "rush", false, "", "null:"},
        // Typed into a NULL: the value typed, "0" is zero.
        NullCase{"ZeroTypedIntoNull", "discount", 1, "", true, "0", "integer:0"},
        NullCase{"IntegerTypedIntoNull", "buyer", 1, "", true, "1", "integer:1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoundForm, ANullBooleanShowsNoItemAndStaysNull) {
    Exec("UPDATE orders SET paid = NULL WHERE id = 1");
    TQueltDBDataEntry& paid = Box("paid");
    OpenAt(1);
    EXPECT_TRUE(paid.IsNull());
    EXPECT_EQ(paid.ItemIndex(), -1);
    Enter(Box("note"), "x");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT paid FROM orders WHERE id = 1"), "null:");
    EXPECT_TRUE(paid.IsNull());
}

TEST_F(BoundForm, EmptyingARequiredBoxKeepsTheFocusWithTheRequiredError) {
    TQueltDBDataEntry& customer = Box("customer");
    int stateChanges = 0;
    customer.OnFieldStateChanged = vcl::TNotifyEvent([&](vcl::TObject*) { ++stateChanges; });
    OpenAt(1);
    Enter(customer, "");
    EXPECT_EQ(form_->ActiveControl(), &customer);
    EXPECT_EQ(customer.FieldError(), "Field 'customer' must have a value");
    EXPECT_EQ(beeps_, 1);
    EXPECT_GE(stateChanges, 2) << "empty (NULL) and the error";
    // Typing takes the error away.
    vcl::UserInput::Type(customer, "A");
    EXPECT_EQ(customer.FieldError(), "");
    EXPECT_FALSE(customer.IsNull());
}

// The NULL of a number box is no value to correct: no "0" appears, nothing
// beeps, no bound is checked.
TEST_F(BoundForm, AnEmptyNumberBoxIsNotCorrected) {
    TQueltDBDataEntry& qty = Box("qty");
    TQueltDBDataEntry& discount = Box("discount");
    OpenAt(1);
    EXPECT_EQ(discount.Text(), "");
    Enter(discount, "");
    EXPECT_EQ(discount.Text(), "");
    Enter(qty, "");
    EXPECT_EQ(qty.Text(), "") << "qty has a default: NULL is no error before the post";
    EXPECT_EQ(beeps_, 0);
}

}  // namespace
}  // namespace quelt::test
