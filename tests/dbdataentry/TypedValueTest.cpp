// The value in the box and back, as a value of the field's kind: numbers with
// the user's decimal character on screen and as numbers in the record, an
// exact decimal digit for digit, never through a double.

#include <locale.h>

#include <cstdlib>
#include <optional>

#include "BoundForm.h"
#include "MemoryDataSet.h"
#include "support/DecimalSeparator.h"

namespace quelt::test {
namespace {

using quelt::testing::DecimalSeparator;

// One variable of the user's environment for the life of a test (set, or
// unset when given no value), and back.
class UserSetting {
public:
    UserSetting(const char* variable, const char* value) : variable_(variable) {
        if (const char* old = std::getenv(variable)) saved_ = old;
        Set(value);
    }
    ~UserSetting() { Set(saved_ ? saved_->c_str() : nullptr); }
    UserSetting(const UserSetting&) = delete;
    UserSetting& operator=(const UserSetting&) = delete;

    void Set(const char* value) const {
        if (value)
            ::setenv(variable_, value, 1);
        else
            ::unsetenv(variable_);
    }

private:
    const char* variable_;
    std::optional<std::string> saved_;
};

bool LocaleInstalled(const char* name) {
    locale_t handle = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (handle) ::freelocale(handle);
    return handle != nullptr;
}

// NUMERIC(20,2), beyond what SQLite keeps: the box and the field alone.
TEST_F(BoundForm, AnExactDecimalOfTwentyDigitsShowsEditsAndWritesBackDigitForDigit) {
    const DecimalSeparator comma(",");
    TMemoryDataSet amounts;
    vcl::TFieldDef amount;
    amount.name = "amount";
    amount.type = vcl::ftDecimal;
    amount.precision = 20;
    amount.scale = 2;
    amounts.columns = {amount};
    amounts.rows = {{*vcl::TDecimal::Parse("12345678901234567.89")}};
    source_->SetDataSet(&amounts);
    TQueltDBDataEntry& box = Box("amount");
    amounts.Open();
    EXPECT_EQ(box.DataType(), dtReal);
    EXPECT_EQ(box.Text(), "12345678901234567,89");

    Enter(box, "12345678901234567,99");
    amounts.Post();
    EXPECT_EQ(std::get<vcl::TDecimal>(amounts.rows[0][0]).ToString(), "12345678901234567.99");
    EXPECT_EQ(box.Text(), "12345678901234567,99");
    source_->SetDataSet(nullptr);
}

// Through SQLite, a decimal it keeps exactly: ten digits at the column's scale.
TEST_F(BoundForm, ATenDigitPriceGoesToTheDatabaseAndBackExactly) {
    const DecimalSeparator comma(",");
    TQueltDBDataEntry& price = Box("price");
    OpenAt(3);
    EXPECT_EQ(price.Text(), "1234,56");
    Enter(price, "12345678,91");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT price FROM orders WHERE id = 3"), "real:12345678.91");
    EXPECT_EQ(price.Text(), "12345678,91");
    // SQLite hands back 12.5 for 12.50; the box shows the column's two places.
    orders_->Edit();
    Enter(price, "12,5");
    orders_->Post();
    EXPECT_EQ(price.Text(), "12,50");
}

// A locale's decimal comma is the screen's only: the column gets the number.
TEST_F(BoundForm, ALocalesRealNumberGoesToARealColumnAsANumber) {
    constexpr const char* kGerman = "de_DE.UTF-8";
    if (!LocaleInstalled(kGerman)) GTEST_SKIP() << kGerman << " is not installed (LOCPATH)";
    const UserSetting german("LC_ALL", kGerman);
    TQueltDBDataEntry& weight = Box("weight");
    OpenAt(3);
    EXPECT_EQ(weight.Text(), "1234,5");
    orders_->First();
    Enter(weight, "1234,5");
    EXPECT_EQ(weight.Output(), "1234.5");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT weight FROM orders WHERE id = 1"), "real:1234.5");
}

// A box reads the user's decimal character once per move of its data set,
// not once for all moves: a change of the environment between two scroll
// steps shows at the next step, whichever variable names the locale.
TEST_F(BoundForm, ALocaleChangedBetweenTwoScrollStepsShowsAtTheNextStep) {
    constexpr const char* kGerman = "de_DE.UTF-8";
    if (!LocaleInstalled(kGerman)) GTEST_SKIP() << kGerman << " is not installed (LOCPATH)";
    const UserSetting all("LC_ALL", nullptr);
    const UserSetting numeric("LC_NUMERIC", nullptr);
    TQueltDBDataEntry& price = Box("price");
    OpenAt(1);
    for (const UserSetting* naming : {&all, &numeric}) {
        SCOPED_TRACE(naming == &all ? "LC_ALL" : "LC_NUMERIC");
        naming->Set("C");
        orders_->First();
        EXPECT_EQ(price.Text(), "12.50");
        naming->Set(kGerman);
        orders_->Next();
        orders_->Next();
        EXPECT_EQ(price.Text(), "1234,56");
        naming->Set("C");
        orders_->Prior();
        orders_->Prior();
        EXPECT_EQ(price.Text(), "12.50");
        naming->Set(nullptr);
    }
}

// A Boolean column gets what the list shows, picked or typed, as 1 and 0.
TEST_F(BoundForm, ABooleanGoesAsWhatTheListShows) {
    Exec("UPDATE orders SET paid = NULL WHERE id = 3");
    TQueltDBDataEntry& paid = Box("paid");
    OpenAt(2);
    EXPECT_EQ(paid.Text(), "False");
    vcl::UserInput::Focus(*form_, &paid);
    vcl::UserInput::Pick(paid, 1);
    orders_->Post();
    EXPECT_EQ(Raw("SELECT paid FROM orders WHERE id = 2"), "integer:1");
    orders_->Next();
    EXPECT_TRUE(paid.IsNull());
    vcl::UserInput::Type(paid, "F");
    EXPECT_EQ(paid.Text(), "False");
    orders_->Post();
    EXPECT_EQ(Raw("SELECT paid FROM orders WHERE id = 3"), "integer:0") << "False, not NULL";
}

// The box's own rules hold on a bound box: correction while typing with a
// beep, the bound on exit, a text cut to the column's length.
TEST_F(BoundForm, TheBoxsRulesHoldOnTheFieldsTypeBoundsAndLength) {
    TQueltDBDataEntry& qty = Box("qty");
    TQueltDBDataEntry& customer = Box("customer");
    OpenAt(1);
    vcl::UserInput::Focus(*form_, &qty);
    vcl::UserInput::Edit(qty, "35x");
    EXPECT_EQ(qty.Text(), "35");
    EXPECT_EQ(beeps_, 1);
    vcl::UserInput::Edit(qty, "350");
    vcl::UserInput::Focus(*form_, nullptr);
    EXPECT_EQ(qty.Text(), "99") << "the CHECK's upper bound";
    EXPECT_EQ(beeps_, 2);

    Enter(customer, std::string(41, 'z'));
    EXPECT_EQ(customer.Text(), std::string(40, 'z'));
    EXPECT_EQ(beeps_, 3);
    orders_->Post();
    EXPECT_EQ(Raw("SELECT qty FROM orders WHERE id = 1"), "integer:99");
    EXPECT_EQ(Raw("SELECT length(customer) FROM orders WHERE id = 1"), "integer:40");
}

TEST_F(BoundForm, TheBoxFollowsTheCurrentRecordAndTypingBeginsTheEdit) {
    TQueltDBDataEntry& customer = Box("customer");
    OpenAt(1);
    EXPECT_EQ(customer.Text(), "Ada");
    orders_->Next();
    EXPECT_EQ(customer.Text(), "Bob");
    EXPECT_EQ(orders_->State(), vcl::dsBrowse);
    vcl::UserInput::Focus(*form_, &customer);
    vcl::UserInput::Type(customer, "by");
    EXPECT_EQ(orders_->State(), vcl::dsEdit);
    EXPECT_EQ(customer.Text(), "Bobby");
    orders_->Cancel();
    EXPECT_EQ(customer.Text(), "Bob");
}

}  // namespace
}  // namespace quelt::test
