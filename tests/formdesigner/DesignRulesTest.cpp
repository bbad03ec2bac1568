// The designer's rules that need no window: names of new components, the
// undo history, and property values as the inspector shows and reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ComponentNames.h"
#include "PropertyEditing.h"
#include "SnapshotHistory.h"
#include "vcl/controls/ComboBox.h"
#include "vcl/controls/Form.h"

namespace {
using namespace formdesigner;

// A new name is the class name without its first letter, followed by the lowest free number from
// 1. The letter is dropped whatever it is, so "Thing" gives "hing1", but "T" keeps it because
// nothing else would be left. With the form called ComboBox2 and a box called combobox1, both 1
// and 2 are taken and 3 is the answer.
TEST(ComponentNamesTest, NewNamesCountFromOneAndSkipTakenOnesWithoutRegardToCase) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "ComboBox2";
    EXPECT_EQ(UniqueComponentName(*form, "TComboBox"), "ComboBox1");
    vcl::New<vcl::TComboBox>(form.get())->Name = "combobox1";
    EXPECT_EQ(UniqueComponentName(*form, "TComboBox"), "ComboBox3");  // 2 is the form's
    EXPECT_EQ(UniqueComponentName(*form, "Thing"), "hing1");
    EXPECT_EQ(UniqueComponentName(*form, "T"), "T1");
}

// The palette names a class in words a person reads.
TEST(ComponentNamesTest, AClassReadsInWords) {
    struct Case {
        const char* className;
        const char* words;
    };
    const Case cases[] = {
        {"TButton", "Button"},
        {"TGroupBox", "Group box"},
        {"TQueltDataEntry", "Quelt data entry"},
        {"TDBNavigator", "DB navigator"},
        {"TDBQueltDataEntry", "DB quelt data entry"},
        {"Tally", "Tally"},
        {"TLabel2", "Label2"},
        {"T", "T"},
    };
    for (const Case& test : cases) EXPECT_EQ(ReadableClassName(test.className), test.words) << test.className;
}

// An empty result means the name may be used; otherwise the text is the reason for refusing it. A
// component's present name does not count against itself.
TEST(ComponentNamesTest, ANameMustBeAnIdentifierUnusedOnTheForm) {
    std::unique_ptr<vcl::TForm> form(vcl::New<vcl::TForm>(nullptr));
    form->Name = "Order";
    auto* a = vcl::New<vcl::TComboBox>(form.get());
    a->Name = "A";
    auto* b = vcl::New<vcl::TComboBox>(form.get());
    b->Name = "B";
    EXPECT_EQ(NameRefusal(*a, "a"), "");  // its own name in other case
    EXPECT_EQ(NameRefusal(*a, "Quantity_2"), "");
    EXPECT_NE(NameRefusal(*a, "b"), "");
    EXPECT_NE(NameRefusal(*a, "order"), "");
    EXPECT_NE(NameRefusal(*a, ""), "");
    EXPECT_NE(NameRefusal(*a, "2x"), "");
    EXPECT_NE(NameRefusal(*a, "a b"), "");
    // The check runs both ways: the form cannot take a component's name either.
    EXPECT_NE(NameRefusal(*form, "B"), "");
    EXPECT_EQ(NameRefusal(*form, "Invoice"), "");
}

TEST(SnapshotHistoryTest, UndoAndRedoWalkTheRecordedStatesAndANewEditDropsWhatWasUndone) {
    auto state = [](const char* text, std::uint64_t revision) { return Snapshot{text, revision}; };
    // The form in this state, whatever the step to restore.
    auto now = [&](const char* text, std::uint64_t revision) {
        return [current = state(text, revision)](const Snapshot&) { return current; };
    };
    SnapshotHistory history;
    EXPECT_FALSE(history.Undo(now("x", 9)));
    history.Record(state("1", 1));
    history.Record(state("2", 2));
    EXPECT_EQ(history.Undo(now("3", 3)), state("2", 2));
    EXPECT_EQ(history.Undo(now("2", 2)), state("1", 1));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Redo(now("1", 1)), state("2", 2));
    history.Record(state("2", 2));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(now("4", 4)), state("2", 2));
    EXPECT_EQ(history.Undo(now("2", 2)), state("1", 1));
    EXPECT_EQ(history.Redo(now("1", 1)), state("2", 2));
    EXPECT_EQ(history.Redo(now("2", 2)), state("4", 4));
}

// A class of the library with one published property of each kind.
class TSampleBox : public vcl::TComboBox {
    VCL_CLASS(TSampleBox, vcl::TComboBox)

public:
    VCL_PUBLISHED(vcl::Extended, Amount, vcl::Reads(&Self::FAmount), vcl::Writes(&Self::FAmount));
    // Written through a setter that can throw, while Amount goes straight to its field.
    VCL_PUBLISHED(std::int32_t, Count, vcl::Reads(&Self::FCount), vcl::Writes(&Self::SetCount));
    // Without a Writes part the property is read-only; it shows the same field as Amount.
    VCL_PUBLISHED(vcl::Extended, Output, vcl::Reads(&Self::FAmount));

private:
    void SetCount(std::int32_t value) {
        // Throws before the assignment, so a refused value leaves the old count in place.
        if (value < 0) throw vcl::EPropertyError("Count must not be negative");
        FCount = value;
    }
    vcl::Extended FAmount = 0;
    std::int32_t FCount = 0;
};

class PropertyEditingTest : public ::testing::Test {
protected:
    // Must stand before box, whose initializer uses the form as its owner.
    std::unique_ptr<vcl::TForm> form{vcl::New<vcl::TForm>(nullptr)};
    TSampleBox* box = vcl::New<TSampleBox>(form.get());
    // The name must be a property of the box, as the result is dereferenced unchecked.
    const vcl::PropertyInfo& Property(std::string_view name) { return *box->FindProperty(name); }
};

TEST_F(PropertyEditingTest, RealsReadBackToTheSame80BitsInTheDotForm) {
    const vcl::PropertyInfo& amount = Property("Amount");
    // Hard cases for a round trip: 0.1 has no exact binary form, 1e-4950 is below the smallest
    // normal 80-bit value, and the last one differs from 1 in its lowest bit.
    for (vcl::Extended value : {0.1L, -2.5L, 1e-4950L, std::numeric_limits<vcl::Extended>::max(), 10.0L,
                                std::nextafter(1.0L, 2.0L)}) {
        const std::string text = EditorText(amount, value);
        // A comma would mean that a locale's decimal sign had got into the text.
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(std::get<vcl::Extended>(ValueFromEditorText(amount, text)), value) << text;
    }
    EXPECT_EQ(EditorText(amount, 10.0L), "10");
    EXPECT_THROW(ValueFromEditorText(amount, "1,5"), PropertyInputError);
    EXPECT_THROW(ValueFromEditorText(amount, ""), PropertyInputError);
}

TEST_F(PropertyEditingTest, TextsOfEachKindAndWhatTheyRefuse) {
    struct Case {
        std::string_view property;
        std::string text;
        bool accepted;
        std::string shownBack;
    };
    // Rows that are refused leave shownBack empty. 2147483647 is the largest 32-bit signed
    // integer, so one more is refused. Names are matched with their case, and a colour in hex
    // needs all eight digits. The last row shows that an inner empty line is kept and a final line
    // break is added.
    const Case cases[] = {
        {"Count", "42", true, "42"},          {"Count", "+7", true, "7"},
        {"Count", "2147483647", true, "2147483647"},
        {"Count", "2147483648", false, ""},   {"Count", "4 2", false, ""},
        {"Count", "0x10", false, ""},         {"Enabled", "False", true, "False"},
        {"Enabled", "false", false, ""},      {"Style", "csSimple", true, "csSimple"},
        {"Style", "csNone", false, ""},       {"Color", "clSilver", true, "clSilver"},
        {"Color", "0x00123456", true, "0x00123456"},
        {"Color", "0x123", false, ""},        {"Color", "silver", false, ""},
        {"Text", "any, \"text\"", true, "any, \"text\""},
        {"Items", "False\nTrue\n", true, "False\nTrue\n"},
        {"Items", "a\n\nb", true, "a\n\nb\n"},
    };
    for (const Case& c : cases) {
        const vcl::PropertyInfo& property = Property(c.property);
        if (!c.accepted) {
            // The text is refused while being read, before a setter could see it.
            EXPECT_THROW(ValueFromEditorText(property, c.text), PropertyInputError) << c.property << " " << c.text;
            continue;
        }
        const vcl::PropertyValue value = ValueFromEditorText(property, c.text);
        EXPECT_EQ(ApplyPropertyValue(*box, property, value), std::nullopt);
        // Reads the value back from the box, so the setter and getter are tested along with the
        // text conversion.
        EXPECT_EQ(EditorText(property, property.Get(*box)), c.shownBack) << c.property << " " << c.text;
    }
}

TEST_F(PropertyEditingTest, ListsOfferTheMemberNamesAndEveryColourNameReadsBack) {
    const auto styles = ValueChoices(Property("Style"));
    ASSERT_EQ(styles.size(), 5u);
    EXPECT_EQ(styles[2], "csDropDownList");
    EXPECT_EQ(ValueChoices(Property("Enabled")), (std::vector<std::string>{"False", "True"}));
    const auto colours = ValueChoices(Property("Color"));
    EXPECT_GE(colours.size(), 18u);
    // The round trip would fail if two offered names stood for the same colour, since one value
    // can be shown under one name.
    for (const std::string& name : colours)
        EXPECT_EQ(EditorText(Property("Color"), ValueFromEditorText(Property("Color"), name)), name);
    // An empty list means that the property has no fixed set of values to choose from.
    EXPECT_TRUE(ValueChoices(Property("Count")).empty());
}

TEST_F(PropertyEditingTest, ASetterThatRaisesGivesItsMessageAndTheValueStays) {
    box->Count = 3;
    // The exception from SetCount comes back as its message; success is std::nullopt.
    EXPECT_EQ(ApplyPropertyValue(*box, Property("Count"), std::int64_t{-1}), "Count must not be negative");
    EXPECT_EQ(box->Count(), 3);
    EXPECT_TRUE(Property("Output").ReadOnly());
    // Writing a read-only property is reported the same way, by a returned message and not by an
    // exception.
    EXPECT_TRUE(ApplyPropertyValue(*box, Property("Output"), vcl::Extended{1}).has_value());
}

TEST(ColorValueTest, RgbTravelsAsBlueGreenRed) {
    // Red is the lowest byte and blue the highest: 0x12 + 0x34 * 0x100 + 0x56 * 0x10000 =
    // 0x563412.
    EXPECT_EQ(RgbToColorValue({0x12, 0x34, 0x56}), 0x563412);
    const Rgb back = ColorValueToRgb(0x563412);
    EXPECT_EQ(back.red, 0x12);
    EXPECT_EQ(back.green, 0x34);
    EXPECT_EQ(back.blue, 0x56);
}

}  // namespace
