// What the database refuses goes to the box of the field it names: the box
// takes the focus and holds the message, and the record stays in its edit
// state with everything typed. A new record makes no row before its post, so
// its NOT NULL columns wait for the user.

#include "BoundForm.h"

namespace quelt::test {
namespace {

TEST_F(BoundForm, ARefusedPostGoesToTheBoxOfItsFieldWithEverythingTypedKept) {
    TQueltDBDataEntry& code = Box("code");
    TQueltDBDataEntry& note = Box("note");
    OpenAt(2);
    Enter(note, "call first");
    Enter(code, "A1");  // record 1's: UNIQUE
    ASSERT_EQ(form_->ActiveControl(), nullptr);
    EXPECT_THROW(orders_->Post(), vcl::EDatabaseError);
    EXPECT_EQ(form_->ActiveControl(), &code);
    EXPECT_NE(code.FieldError().find("code"), std::string::npos) << code.FieldError();
    EXPECT_EQ(note.FieldError(), "");
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    EXPECT_EQ(code.Text(), "A1");
    EXPECT_EQ(note.Text(), "call first");
    EXPECT_EQ(Raw("SELECT note FROM orders WHERE id = 2"), "null:") << "nothing written";

    // Corrected, the record posts whole and the message goes.
    Enter(code, "B2");
    EXPECT_EQ(code.FieldError(), "");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT note || '/' || code FROM orders WHERE id = 2"), "text:call first/B2");
}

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
