// What the database refuses goes to the box of the field it names: the box
// takes the focus and holds the message, and the record stays in its edit
// state with everything typed. A new record makes no row before its post, so
// its NOT NULL columns wait for the user.

#include "BoundForm.h"

namespace quelt::test {
namespace {

// Each kind of constraint SQLite checks at the post, on record 2 (Bob).
struct Refusal {
    const char* name;
    const char* column;
    const char* typed;
};

class RefusedPost : public BoundForm, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPost, GoesToTheBoxOfItsFieldWithEverythingTypedKept) {
    TQueltDBDataEntry& box = Box(GetParam().column);
    TQueltDBDataEntry& note = Box("note");
    // The box's own bound would correct a negative price before the database sees it.
    box.CheckMin = false;
    OpenAt(2);
    Enter(note, "call first");
    Enter(box, GetParam().typed);
    ASSERT_EQ(form_->ActiveControl(), nullptr);
    ASSERT_EQ(box.FieldError(), "");
    EXPECT_THROW(orders_->Post(), vcl::EDatabaseError);
    EXPECT_EQ(form_->ActiveControl(), &box);
    EXPECT_NE(box.FieldError(), "");
    EXPECT_EQ(note.FieldError(), "");
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    EXPECT_EQ(box.Text(), GetParam().typed);
    EXPECT_EQ(note.Text(), "call first");
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE id = 2"), "null:") << "nothing written";

    // Put right, the record posts whole and the message goes.
    Enter(box, "1");
    EXPECT_EQ(box.FieldError(), "");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT note || '/' || " + std::string(GetParam().column) + " FROM orders WHERE id = 2"),
              "text:call first/1");
}

INSTANTIATE_TEST_SUITE_P(Constraints, RefusedPost,
                         ::testing::Values(Refusal{"Unique", "code", "A1"},              // record 1's code
                                           Refusal{"NotNullWithDefault", "qty", ""},     // a default is no value
                                           Refusal{"NamedCheck", "price", "-1"},         // price_not_negative
                                           Refusal{"ForeignKey", "buyer", "7"}),         // no customer 7
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoundForm, ANewRecordWaitsForItsRequiredValuesUntilItsPost) {
    TQueltDBDataEntry& customer = Box("customer");
    TQueltDBDataEntry& price = Box("price");
    OpenAt(1);
    orders_->Append();
    EXPECT_TRUE(customer.IsNull());
    EXPECT_EQ(customer.Text(), "");
    EXPECT_EQ(Raw("SELECT count(*) FROM orders"), "integer:3") << "no row before the post";
    Enter(price, "2");
    EXPECT_THROW(orders_->Post(), vcl::EDatabaseError);
    EXPECT_EQ(form_->ActiveControl(), &customer);
    EXPECT_EQ(customer.FieldError(), "Field 'customer' must have a value");
    EXPECT_EQ(orders_->State(), vcl::dsInsert);
    EXPECT_EQ(price.Text(), "2");

    Enter(customer, "Eve");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT customer || ' ' || qty || ' ' || price FROM orders WHERE id = 4"), "text:Eve 1 2");
    EXPECT_EQ(customer.Text(), "Eve") << "the posted record stays current";
}

// A value the field refuses as it is written (more digits than the column's
// scale) is told on the box at once, and the post does not happen.
TEST_F(BoundForm, AValueTheFieldRefusesStaysInTheBoxWithTheFieldsMessage) {
    TQueltDBDataEntry& price = Box("price");
    OpenAt(1);
    Enter(price, "1.234");
    EXPECT_EQ(form_->ActiveControl(), &price);
    EXPECT_NE(price.FieldError(), "");
    EXPECT_EQ(price.Text(), "1.234");
    EXPECT_THROW(orders_->Post(), vcl::EDatabaseError);
    EXPECT_EQ(Raw("SELECT price FROM orders WHERE id = 1"), "real:12.5");
}

}  // namespace
}  // namespace quelt::test
