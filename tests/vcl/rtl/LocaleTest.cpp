#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "vcl/rtl/Locale.h"
#include "vcl/rtl/SysUtils.h"

namespace {

// No separator looks like this, so getting it back shows that the fallback was taken.
constexpr const char* kDefault = "<default>";
constexpr vcl::LCTYPE kUnknownItem = 0xFFFF;
constexpr const char* kMissingLocale = "xx_YY.NOT-INSTALLED";

// Saves the variables that select the numeric locale and puts them back, and
// drops any program replacement of the separator, before and after each test.
class LocaleTest : public ::testing::Test {
protected:
    // The order matters: saved_ is indexed by it, and the rows in
    // FollowsTheEnvironmentAtEveryCallInItsOrder list their values in the same order.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied before unsetenv, since the pointer from getenv need not stay
            // valid afterwards. nullopt marks a variable that was not set, which differs from one
            // set to an empty text.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        vcl::SetUserDecimalSeparator(std::nullopt);
    }
    void TearDown() override {
        vcl::SetUserDecimalSeparator(std::nullopt);
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }

    static std::string UserDecimal() {
        return vcl::GetLocaleStr(vcl::GetUserDefaultLCID(), vcl::LOCALE_SDECIMAL, kDefault);
    }

    // An installed locale whose radix character is ",", if there is one.
    static std::optional<std::string> CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
            // newlocale returns null for a locale that is not installed. The handle serves only as
            // a probe and is freed at once; the name is what the tests put in the environment.
            if (locale_t handle = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr))) {
                freelocale(handle);
                return name;
            }
        }
        return std::nullopt;
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleTest, ReplacementSeparatorIsReportedAsGiven) {
    const struct {
        const char* separator;
        char decimalChar;
    } cases[] = {{",", ','},          {".", '.'},          {"", '.'},          {",;", ','},
                 // A first character of more than one byte cannot be the one
                 // decimal byte: "." stands in, never a part of it.
                 {"\xC2\xB7", '.'}, {"\xD9\xAB", '.'}, {"\xD9\xAB,", '.'}, {"\xB7", '.'}};
    for (const auto& c : cases) {
        vcl::SetUserDecimalSeparator(c.separator);
        // The separator comes back whole, while the decimal character is one byte: ",;" is
        // reported as ",;" but gives ','.
        EXPECT_EQ(UserDecimal(), c.separator);
        EXPECT_EQ(vcl::DecimalSeparatorChar(), c.decimalChar) << '"' << c.separator << '"';
        EXPECT_EQ(vcl::DecimalCharOf(c.separator), c.decimalChar) << '"' << c.separator << '"';
    }
}

TEST_F(LocaleTest, NulloptGoesBackToTheEnvironment) {
    setenv("LC_ALL", "C", 1);
    vcl::SetUserDecimalSeparator(",");
    // Shows that the replacement was in force, so the later "." comes from LC_ALL.
    ASSERT_EQ(vcl::DecimalSeparatorChar(), ',');
    vcl::SetUserDecimalSeparator(std::nullopt);
    EXPECT_EQ(UserDecimal(), ".");
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
}

TEST_F(LocaleTest, UnknownItemOrLocaleGivesTheDefault) {
    // With a replacement in force, an unknown item or a different locale id still has to give the
    // default and not ",".
    vcl::SetUserDecimalSeparator(",");
    EXPECT_EQ(vcl::GetLocaleStr(vcl::GetUserDefaultLCID(), kUnknownItem, kDefault), kDefault);
    EXPECT_EQ(vcl::GetLocaleStr(vcl::GetUserDefaultLCID() + 1, vcl::LOCALE_SDECIMAL, kDefault), kDefault);
}

TEST_F(LocaleTest, PortableOrMissingLocalesGiveAPoint) {
    // A locale that cannot be loaded gives "." and not the caller's default.
    for (const char* name : {"C", "POSIX", kMissingLocale}) {
        setenv("LC_ALL", name, 1);
        EXPECT_EQ(UserDecimal(), ".") << name;
    }
    unsetenv("LC_ALL");
    EXPECT_EQ(UserDecimal(), ".") << "nothing set";
}

TEST_F(LocaleTest, FollowsTheEnvironmentAtEveryCallInItsOrder) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no installed locale with a decimal comma";
    const char* c = comma->c_str();
    // nullptr leaves a variable unset. An empty value is passed over like an unset one, so {"", c,
    // "C"} takes LC_NUMERIC. A missing locale in LC_ALL ends the search: that row gives "." though
    // the two others name a comma locale.
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* expected;
    } cases[] = {
        {c, nullptr, nullptr, ","}, {"C", c, c, "."},      {"", c, "C", ","},           {nullptr, "C", c, "."},
        {nullptr, nullptr, c, ","}, {nullptr, "", c, ","}, {kMissingLocale, c, c, "."},
    };
    for (const auto& row : cases) {
        const char* values[] = {row.lcAll, row.lcNumeric, row.lang};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            if (values[i])
                setenv(kVariables[i], values[i], 1);
            else
                unsetenv(kVariables[i]);
        }
        EXPECT_EQ(UserDecimal(), row.expected)
            << (row.lcAll ? row.lcAll : "-") << " / " << (row.lcNumeric ? row.lcNumeric : "-") << " / "
            << (row.lang ? row.lang : "-");
    }
}

TEST_F(LocaleTest, ConversionsFollowTheEnvironmentsDecimalCharacter) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no installed locale with a decimal comma";
    setenv("LC_ALL", comma->c_str(), 1);
    vcl::Extended value = 0;
    EXPECT_TRUE(vcl::TextToFloat("2,5", value, vcl::TFloatValue::fvExtended));
    EXPECT_EQ(value, 2.5L);
    EXPECT_EQ(vcl::FloatToStr(-0.25L), "-0,25");
    // No separator call is made between the two halves: the change of LC_ALL alone reverses the
    // result for "2,5".
    setenv("LC_ALL", "C", 1);
    EXPECT_FALSE(vcl::TextToFloat("2,5", value, vcl::TFloatValue::fvExtended));
    EXPECT_EQ(vcl::FloatToStr(-0.25L), "-0.25");
}

// The answer is kept between calls; every way a program changes the
// environment still reaches the next call: a variable set, unset and set
// back, one added that does not concern the locale, and a string handed to
// putenv that the program then edits in place.
TEST_F(LocaleTest, KeptAnswerFollowsEveryChangeOfTheEnvironment) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no installed locale with a decimal comma";
    setenv("LC_ALL", comma->c_str(), 1);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
    setenv("LC_ALL", comma->c_str(), 1);
    EXPECT_EQ(UserDecimal(), ",");
    unsetenv("LC_ALL");
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');

    setenv("LANG", comma->c_str(), 1);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');
    setenv("QUELT_TEST_UNRELATED", "1", 1);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');
    unsetenv("QUELT_TEST_UNRELATED");
    EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');

    // The environment holds this very buffer, so it outlives the test.
    static char entry[64];
    const std::string commaEntry = "LC_NUMERIC=" + *comma;
    ASSERT_LT(commaEntry.size(), sizeof entry);
    std::strcpy(entry, "LC_NUMERIC=C");
    putenv(entry);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.') << "LC_NUMERIC comes before LANG";
    std::strcpy(entry, commaEntry.c_str());
    EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');
    std::strcpy(entry, "LC_NUMERIC=C");
    EXPECT_EQ(UserDecimal(), ".");
    unsetenv("LC_NUMERIC");
}

// A hold reads the environment once: a change of it within counts only
// once the outermost hold has ended, while a replacement by the program
// counts at once; the first read of a hold is a fresh one, not what was kept
// before it began.
TEST_F(LocaleTest, HoldReadsTheEnvironmentOnceUntilItEnds) {
    const std::optional<std::string> comma = CommaLocale();
    if (!comma) GTEST_SKIP() << "no installed locale with a decimal comma";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
    {
        const vcl::TLocaleReadOnce hold;
        setenv("LC_ALL", comma->c_str(), 1);
        EXPECT_EQ(vcl::DecimalSeparatorChar(), ',') << "the hold's first read looks at the environment";
        setenv("LC_ALL", "C", 1);
        EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');
        {
            const vcl::TLocaleReadOnce inner;
            EXPECT_EQ(UserDecimal(), ",");
        }
        EXPECT_EQ(vcl::DecimalSeparatorChar(), ',') << "an inner hold's end leaves the outer one";
        vcl::SetUserDecimalSeparator(";");
        EXPECT_EQ(vcl::DecimalSeparatorChar(), ';');
        vcl::SetUserDecimalSeparator(std::nullopt);
        EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
        setenv("LC_ALL", comma->c_str(), 1);
        EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
    }
    EXPECT_EQ(vcl::DecimalSeparatorChar(), ',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
}

// ps_AF's decimal separator is U+066B, two bytes in UTF-8. The separator is
// reported as the locale gives it; the conversions, which take one decimal
// byte, fall back to ".".
TEST_F(LocaleTest, LocaleWhoseDecimalCharacterIsSeveralBytesConvertsWithAPoint) {
    constexpr const char* kLocale = "ps_AF.UTF-8";
    locale_t handle = newlocale(LC_NUMERIC_MASK, kLocale, static_cast<locale_t>(nullptr));
    if (handle == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << kLocale << " cannot be loaded: scripts/test.sh builds it into build/locales (LOCPATH)";
    freelocale(handle);
    setenv("LC_ALL", kLocale, 1);
    EXPECT_EQ(UserDecimal(), "\xD9\xAB");
    EXPECT_EQ(vcl::DecimalSeparatorChar(), '.');
    vcl::Extended value = 0;
    EXPECT_TRUE(vcl::TextToFloat("2.5", value, vcl::TFloatValue::fvExtended));
    EXPECT_EQ(value, 2.5L);
    // The literal is split because a hex escape takes in all hex digits after it, and "\xAB5"
    // would be read as one.
    EXPECT_FALSE(vcl::TextToFloat("2\xD9\xAB" "5", value, vcl::TFloatValue::fvExtended));
    EXPECT_EQ(vcl::FloatToStr(-0.25L), "-0.25");
}

}  // namespace
