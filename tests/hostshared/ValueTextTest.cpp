// A property's values as texts: what a script writes and `get` prints, what
// the inspector shows and reads, and the choices of a list, for each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "quelt/hostshared/ValueText.h"
#include "vcl/controls/ComboBox.h"

namespace {

using hostshared::SpellingOf;
using vcl::PropertyInfo;
using vcl::PropertyValue;

// A combo box with a real beside the published properties of every other kind.
class TSampled : public vcl::TComboBox {
    VCL_CLASS(TSampled, vcl::TComboBox)

public:
    // The property reads and writes the field directly, and publishing it is what lets
    // FindProperty find Ratio by name like the inherited properties.
    VCL_PUBLISHED(vcl::Extended, Ratio, vcl::Reads(&Self::FRatio), vcl::Writes(&Self::FRatio));

private:
    vcl::Extended FRatio = 0;
};

// The tests share one path: Property finds the description of a property by name, SpellingOf picks
// the conversions for its kind, and these turn text into a value or a value into text. The
// conversions are given the description and the text or value, not the sample, so no test changes
// the control.
class ValueText : public ::testing::Test {
protected:
    void SetUp() override { sample.reset(vcl::New<TSampled>(nullptr)); }

    // The name must be that of a published property, since the pointer is dereferenced after the
    // check. An ASSERT macro cannot stand here because it returns without a value, and this
    // function returns a reference.
    const PropertyInfo& Property(const std::string& name) const {
        const PropertyInfo* property = sample->FindProperty(name);
        EXPECT_NE(property, nullptr) << name;
        return *property;
    }

    std::unique_ptr<TSampled> sample;
};

struct Spelt {
    const char* property;
    const char* written;  // as a script word (unquoted) and as typed into the inspector
    const char* printed;  // what `get` prints for the value
    const char* shown;    // what the inspector shows for it
};

// The printed text is the normal form and need not equal what was written: +7 comes back as 7 and
// 2e-3 as 0.002. Text is quoted and its inner quotes escaped in a script only; the inspector shows
// it bare.
TEST_F(ValueText, EachKindReadsWhatItWritesInBothSpellings) {
    const std::vector<Spelt> cases{
        {"Left", "-12", "-12", "-12"},
        {"Left", "+7", "7", "7"},
        {"Ratio", "1.5", "1.5", "1.5"},
        {"Ratio", "2e-3", "0.002", "0.002"},
        {"Enabled", "False", "False", "False"},
        {"Style", "csSimple", "csSimple", "csSimple"},
        {"Color", "clWindow", "clWindow", "clWindow"},
        {"Color", "0x00123456", "0x00123456", "0x00123456"},
        {"Text", "say \"hi\"", "\"say \\\"hi\\\"\"", "say \"hi\""},
    };
    for (const Spelt& spelt : cases) {
        SCOPED_TRACE(std::string(spelt.property) + " " + spelt.written);
        const PropertyInfo& property = Property(spelt.property);
        const hostshared::ValueSpelling& spelling = SpellingOf(property.Kind());
        auto fromScript = spelling.scriptValue(property, spelt.written);
        auto fromInspector = spelling.inspectorValue(property, spelt.written);
        // Both values are dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(fromScript && fromInspector);
        EXPECT_EQ(spelling.scriptText(property, *fromScript), spelt.printed);
        EXPECT_EQ(spelling.inspectorText(property, *fromInspector), spelt.shown);
        // Printing the inspector's value as script text shows that both readers arrived at the
        // same value.
        EXPECT_EQ(spelling.scriptText(property, *fromInspector), spelt.printed);
    }
}

// There is a flag for each reader because their ranges differ for whole numbers.
struct Refusal {
    const char* property;
    const char* written;
    bool scriptTakes;
    bool inspectorTakes;
};

// 2147483648 is one more than a signed 32-bit number can hold, so the script reader takes it and
// the inspector does not; -2147483648 is the smallest such number and passes both. Numbers must
// fill the whole text, so a trailing blank is refused. Names are matched with their case, so true
// is not True, and an event cannot be read from text at all.
TEST_F(ValueText, TextsThatAreNoValueOfTheKindAreRefused) {
    const std::vector<Refusal> cases{
        // The inspector edits the 32-bit numbers the properties hold.
        {"Left", "2147483648", true, false},
        {"Left", "-2147483648", true, true},
        {"Left", "+-5", false, false},
        {"Left", "5 ", false, false},
        {"Left", "", false, false},
        {"Ratio", "1,5", false, false},
        {"Ratio", ".", false, false},
        {"Enabled", "true", false, false},
        {"Style", "csBogus", false, false},
        {"Style", "0", false, false},
        {"Color", "0x123", false, false},
        {"Color", "clNoSuchColour", false, false},
        {"OnChange", "TraceOnChange", false, false},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(std::string(refusal.property) + " '" + refusal.written + "'");
        const PropertyInfo& property = Property(refusal.property);
        const hostshared::ValueSpelling& spelling = SpellingOf(property.Kind());
        EXPECT_EQ(spelling.scriptValue(property, refusal.written).has_value(), refusal.scriptTakes);
        EXPECT_EQ(spelling.inspectorValue(property, refusal.written).has_value(), refusal.inspectorTakes);
    }
}

// Neither -1 nor 99 has a name in the enumeration, so the decimal number is written instead of
// failing. This works for writing only: Style refuses the text 0 above.
TEST_F(ValueText, AnOrdinalOutsideTheEnumerationIsWrittenAsItsNumber) {
    const PropertyInfo& style = Property("Style");
    for (std::int64_t ordinal : {std::int64_t{-1}, std::int64_t{99}}) {
        EXPECT_EQ(SpellingOf(style.Kind()).scriptText(style, ordinal), std::to_string(ordinal));
        EXPECT_EQ(SpellingOf(style.Kind()).inspectorText(style, ordinal), std::to_string(ordinal));
    }
}

// A line break ends a text rather than separating two, so a and a with a break both give one text,
// and a lone break gives one empty text. The inspector writes a break after each text, the last
// included, which keeps an empty text at the end distinct from no text.
TEST_F(ValueText, AListIsOneTextALineInTheInspectorAndQuotedInAScript) {
    const PropertyInfo& items = Property("Items");
    const hostshared::ValueSpelling& spelling = SpellingOf(items.Kind());
    struct Case {
        const char* typed;
        std::vector<std::string> texts;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"", {}, ""},       {"a", {"a"}, "a\n"}, {"a\n", {"a"}, "a\n"}, {"a\n\nb\n", {"a", "", "b"}, "a\n\nb\n"},
        {"\n", {""}, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto value = spelling.inspectorValue(items, c.typed);
        ASSERT_TRUE(value);
        EXPECT_EQ(std::get<vcl::StringList>(*value), c.texts);
        EXPECT_EQ(spelling.inspectorText(items, *value), c.shown);
    }
    // Quotes keep the empty middle text visible in the script form.
    EXPECT_EQ(spelling.scriptText(items, vcl::StringList(std::vector<std::string>{"a", "", "b"})), "(\"a\" \"\" \"b\")");
}

// An event without a handler is nil in a script but blank in the inspector. A handler that is a
// plain lambda prints as a fixed word in brackets.
TEST_F(ValueText, AnEventPrintsItsMethodOrNil) {
    const PropertyInfo& onChange = Property("OnChange");
    const hostshared::ValueSpelling& spelling = SpellingOf(onChange.Kind());
    EXPECT_EQ(spelling.scriptText(onChange, vcl::TNotifyEvent{}), "nil");
    EXPECT_EQ(spelling.inspectorText(onChange, vcl::TNotifyEvent{}), "");
    EXPECT_EQ(spelling.scriptText(onChange, vcl::TNotifyEvent([](vcl::TObject*) {})), "(handler)");
}

// Only the beginning of a list is compared by name, together with its full size. The size for
// Style is taken from the property itself, so the test holds when the enumeration grows. Kinds
// without a fixed set of values give an empty list.
TEST_F(ValueText, ListsOfChoicesFollowTheKind) {
    struct Case {
        const char* property;
        std::vector<std::string> firstChoices;  // the list begins with these
        std::size_t size;
    };
    const std::vector<Case> cases{
        {"Enabled", {"False", "True"}, 2},
        {"Style", {"csDropDown", "csSimple"}, Property("Style").EnumNames().size()},
        {"Left", {}, 0},
        {"Text", {}, 0},
        {"OnChange", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const PropertyInfo& property = Property(c.property);
        std::vector<std::string> choices = SpellingOf(property.Kind()).choices(property);
        EXPECT_EQ(choices.size(), c.size);
        // The comparison below steps this many entries into the list, so a shorter list must stop
        // the test first.
        ASSERT_GE(choices.size(), c.firstChoices.size());
        EXPECT_EQ(std::vector<std::string>(choices.begin(), choices.begin() + c.firstChoices.size()), c.firstChoices);
    }
    // Colours are checked for one known name only, leaving the order and number of the others
    // open.
    const PropertyInfo& color = Property("Color");
    std::vector<std::string> colours = SpellingOf(color.Kind()).choices(color);
    EXPECT_NE(std::find(colours.begin(), colours.end(), "clBtnFace"), colours.end());
}

}  // namespace
