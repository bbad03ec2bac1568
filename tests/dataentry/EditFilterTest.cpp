/*
 * Checks how the control filters text by its data type and how its type and style setters pull
 * each other along. A test brings the control into a start state with Given, performs a user edit,
 * program write or setter call, and compares the resulting text, stored output and recorded lines.
 * The order of those lines matters, because they show the change event, the correction with its
 * beep and caret move, and the nested change that the correction causes. The Coupling suite runs a
 * table of setter calls through the same steps.
 */
#include <gtest/gtest.h>

#include "support/BoxFixture.h"
#include "support/DecimalSeparator.h"
#include "support/Probe.h"
#include "support/Recorder.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

using Lines = std::vector<std::string>;
using vcl::UserInput;

class EditFilter : public BoxFixture<> {
protected:
    // Brings the control into a state without recording how.
    void Given(TDataType type, const String& text) {
        // The type goes first, because it decides how the text that follows is filtered.
        box->DataType = type;
        UserInput::Edit(*box, text);
        recorder.Clear();
    }
};

TEST_F(EditFilter, LetterAfterDigitsIsTakenBackWithOneBeep) {
    Given(dtInteger, "12");
    UserInput::Type(*box, "a");
    // One key gives two change events, one for the keystroke and one for the correction. The caret
    // ends behind the restored text, at 2 for "12".
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange", "beep", "Box.SelStart := 2", "Box.OnChange"}));
    EXPECT_EQ(recorder.platform, (Lines{"Box.Text := \"12\"", "Box.Update", "Box.Update"}));
    EXPECT_EQ(box->Text(), "12");
    EXPECT_EQ(box->StoredOutput(), "12");
    EXPECT_EQ(box->SelStart(), 2);
}

TEST_F(EditFilter, NumberBoxCannotBeLeftEmpty) {
    for (TDataType type : {dtInteger, dtReal}) {
        Given(type, "7");
        // Deleting the 7 leaves an empty text, which becomes "0" with the caret at 1.
        UserInput::Key(*box, vcl::EditingKey::BackSpace);
        EXPECT_EQ(box->Text(), "0");
        EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange", "beep", "Box.SelStart := 1", "Box.OnChange"}));
    }
}

TEST_F(EditFilter, LoneMinusStaysWithoutBeepAndPlusDoesNot) {
    Given(dtInteger, "0");
    // A minus may begin a number, so it stays on screen while the stored output remains "0"; the
    // following 5 completes it to "-5". A plus gets no such treatment and is replaced at once.
    UserInput::Edit(*box, "-");
    EXPECT_EQ(box->Text(), "-");
    EXPECT_EQ(box->StoredOutput(), "0");
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange"}));
    UserInput::Type(*box, "5");
    EXPECT_EQ(box->Text(), "-5");
    EXPECT_EQ(box->StoredOutput(), "-5");

    Given(dtReal, "0");
    UserInput::Edit(*box, "+");
    EXPECT_EQ(box->Text(), "0");
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange", "beep", "Box.SelStart := 1", "Box.OnChange"}));
}

TEST_F(EditFilter, ProgramSetTextIsFilteredLikeTyping) {
    Given(dtInteger, "1");
    box->Text = "abc";
    EXPECT_EQ(box->Text(), "0");
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange", "beep", "Box.SelStart := 1", "Box.OnChange"}));
}

TEST_F(EditFilter, BooleanTextsSelectTheMatchingItem) {
    struct Case {
        const char* text;
        const char* output;
        int item;
        bool beep;
    };
    // The words match whatever the case of their letters, and 1 and 0 count as well, all without a
    // beep. Other text still selects an item but beeps: "yes" ends on item 1, an empty text on
    // item 0.
    for (auto [text, output, item, beep] :
         {Case{"tRuE", "1", 1, false}, Case{"FALSE", "0", 0, false}, Case{"1", "1", 1, false}, Case{"0", "0", 0, false},
          Case{"yes", "1", 1, true}, Case{"", "0", 0, true}}) {
        Given(dtBoolean, "");
        box->Text = text;
        EXPECT_EQ(box->StoredOutput(), output) << text;
        EXPECT_EQ(box->ItemIndex(), item) << text;
        EXPECT_EQ(box->Text(), item ? "True" : "False") << text;
        bool beeped = std::find(recorder.lines.begin(), recorder.lines.end(), "beep") != recorder.lines.end();
        EXPECT_EQ(beeped, beep) << text;
    }
}

TEST_F(EditFilter, BooleanListIsTypedIntoByFirstLetter) {
    Given(dtBoolean, "");
    box->Text = "False";
    recorder.Clear();
    // On the list, the letter selects the item beginning with it, so there is one change event and
    // no correction.
    UserInput::Type(*box, "t");
    EXPECT_EQ(box->Text(), "True");
    EXPECT_EQ(box->StoredOutput(), "1");
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange"}));
}

// The events that one setter call fires, from a given start.
struct CouplingCase {
    const char* name;
    TDataType startType;
    std::function<void(TQueltDataEntry&)> act;
    Lines events;
    TDataType endType;
    vcl::TComboBoxStyle endStyle;
};

class Coupling : public EditFilter, public ::testing::WithParamInterface<CouplingCase> {};

TEST_P(Coupling, FiresItsEventsInOrder) {
    const auto& c = GetParam();
    Given(c.startType, "0");
    c.act(*box);
    Lines events;
    // Beeps and caret lines are left out here. Dropping the four characters of "Box." lets the
    // table name the bare events.
    for (const auto& line : recorder.lines)
        if (line.starts_with("Box.On")) events.push_back(line.substr(4));
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(box->DataType, c.endType);
    EXPECT_EQ(box->Style, c.endStyle);
    EXPECT_EQ(box->HostStyle(), c.endStyle);
}

auto Style(vcl::TComboBoxStyle s) {
    // The value is captured by copy, because the lambda is kept in the parameter table and runs
    // long after this function has returned.
    return [s](TQueltDataEntry& b) { b.Style = s; };
}
auto Type(TDataType t) {
    return [t](TQueltDataEntry& b) { b.DataType = t; };
}

// One case a row, as the table it is.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Setters, Coupling,
    ::testing::Values(
        CouplingCase{"SameStyle", dtString, Style(vcl::csSimple), {"OnStyleChanged"}, dtString, vcl::csSimple},
        CouplingCase{"DropDownMakesCustom", dtString, Style(vcl::csDropDown),
                     {"OnDataTypeChanged", "OnStyleChanged", "OnStyleChanged"}, dtCustom, vcl::csDropDown},
        CouplingCase{"SimpleFreesBoolean", dtBoolean, Style(vcl::csSimple),
                     {"OnDataTypeChanged", "OnStyleChanged", "OnStyleChanged"}, dtCustom, vcl::csSimple},
        CouplingCase{"BooleanKeepsItsList", dtBoolean, Style(vcl::csDropDownList), {"OnStyleChanged"}, dtBoolean,
                     vcl::csDropDownList},
        CouplingCase{"ListMakesIntegerCustom", dtInteger, Style(vcl::csDropDownList),
                     {"OnDataTypeChanged", "OnStyleChanged", "OnStyleChanged"}, dtCustom, vcl::csDropDownList},
        CouplingCase{"SameType", dtInteger, Type(dtInteger), {}, dtInteger, vcl::csSimple},
        CouplingCase{"ToCustom", dtInteger, Type(dtCustom), {"OnDataTypeChanged"}, dtCustom, vcl::csSimple},
        CouplingCase{"IntegerToString", dtInteger, Type(dtString), {"OnStyleChanged", "OnDataTypeChanged"},
                     dtString, vcl::csSimple},
        CouplingCase{"StringToInteger", dtString, Type(dtInteger),
                     {"OnStyleChanged", "OnChange", "OnDataTypeChanged"}, dtInteger, vcl::csSimple},
        CouplingCase{"StringToBoolean", dtString, Type(dtBoolean),
                     {"OnStyleChanged", "OnStyleChanged", "OnChange", "OnDataTypeChanged"}, dtBoolean,
                     vcl::csDropDownList},
        CouplingCase{"BooleanToReal", dtBoolean, Type(dtReal),
                     {"OnStyleChanged", "OnStyleChanged", "OnChange", "OnChange", "OnDataTypeChanged"}, dtReal,
                     vcl::csSimple}),
    [](const auto& suite) { return std::string(suite.param.name); });
// clang-format on

TEST_F(EditFilter, BecomingIntegerBeepsBeforeTheTextIsReplaced) {
    Given(dtString, "12ab");
    box->DataType = dtInteger;
    // The caret goes to 4, the length of "12ab", because the beep comes while the old text is
    // still shown.
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnStyleChanged", "beep", "Box.SelStart := 4", "Box.OnChange", "Box.OnChange",
                                     "Box.OnDataTypeChanged"}));
    EXPECT_EQ(box->Text(), "12");
}

TEST_F(EditFilter, BecomingBooleanReplacesTheList) {
    Given(dtString, "true");
    box->Items->Add("other");
    // The type change throws out "other" and installs the two Boolean items; "true" matches item
    // 1, so nothing beeps.
    box->DataType = dtBoolean;
    EXPECT_EQ(box->Items->ToVector(), (std::vector<String>{"False", "True"}));
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "beep"), 0);
    box->Style = vcl::csSimple;  // the list stays when the type leaves Boolean
    EXPECT_EQ(box->Items->Count(), 2);
}

TEST_F(EditFilter, EachDotUnderACommaNestsOneChangeButOnlySoDeep) {
    DecimalSeparator comma(",");
    Given(dtReal, "0");
    UserInput::Edit(*box, "1.5.2.7");
    // One nested pass per "." localised, then the correction's two.
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "Box.OnChange"), 3 + 2);
    // The second decimal comma ends the number, so everything from there on is cut off.
    EXPECT_EQ(box->Text(), "1,5");

    // A hundred thousand of them must not nest a hundred thousand deep.
    UserInput::Edit(*box, "1" + std::string(100000, '.'));
    EXPECT_EQ(box->Text(), "1,");
    // A trailing decimal character is accepted as it stands, unlike a lone minus: the stored
    // output follows the text.
    EXPECT_EQ(box->StoredOutput(), "1,");
}

TEST_F(EditFilter, DescendantSanitiserIsTheOneThatRuns) {
    Given(dtInteger, "5");
    box->integerSanitiser = [] { return String("42"); };
    // The result of the replaced function is taken as it is: typing 1 next to 5 yields neither
    // digit.
    UserInput::Type(*box, "1");
    EXPECT_EQ(box->Text(), "42");
}

}  // namespace
}  // namespace quelt::testing
