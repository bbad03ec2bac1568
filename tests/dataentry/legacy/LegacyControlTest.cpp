/*
 * Exercises the control through simulated user input, program writes and property changes, and
 * checks the resulting text, stored output and recorded events. Given puts the control into a
 * known state and empties the recorder, so the lines compared afterwards belong to the step under
 * test. The order of those lines is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/BoxFixture.h"
#include "support/Probe.h"
#include "support/PublishedOrder.h"
#include "support/Recorder.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

using Lines = std::vector<std::string>;
using vcl::UserInput;

class LegacyControl : public BoxFixture<> {
protected:
    // The type is set before the text, and the recorder is cleared last so that nothing from the
    // preparation is counted.
    void Given(TDataType type, const String& text) {
        box->DataType = type;
        box->SetTextBuf(text.c_str());
        recorder.Clear();
    }
};

TEST_F(LegacyControl, NewControlHasTheSameValuesWithoutColourProperties) {
    EXPECT_EQ(box->DataType, dtString);
    EXPECT_EQ(box->Style, vcl::csSimple);
    EXPECT_EQ(box->Max(), 1.0L);
    EXPECT_EQ(box->Min(), 0.0L);
    EXPECT_FALSE(box->CheckMax);
    EXPECT_FALSE(box->CheckMin);
    EXPECT_EQ(box->Height, 22);
    EXPECT_TRUE(box->Enabled);
    EXPECT_EQ(box->StoredOutput(), "0");

    std::vector<std::string> names;
    for (const auto* property : box->PublishedProperties()) names.emplace_back(property->Name());
    const auto expected = ExpectedPublishedOrder();
    // Compares order as well as names, so moving a published property fails here.
    EXPECT_EQ(names, expected);
}

TEST_F(LegacyControl, TheClassKnowsItsPublishedPropertiesWithoutAnObject) {
    EXPECT_EQ(TQueltDataEntry::ClassPublishedProperties(), box->PublishedProperties());
}

TEST_F(LegacyControl, DisablingLeavesTheColour) {
    box->Enabled = false;
    EXPECT_EQ(box->Color, vcl::clWindow);
    EXPECT_FALSE(box->Enabled);
}

TEST_F(LegacyControl, CorrectedKeystrokeFiresOneChange) {
    Given(dtInteger, "12");
    UserInput::Type(*box, "a");
    // The typed text "12a" is cut back to "12" and the caret goes to its end, position 2. The
    // correction must not add a second OnChange.
    EXPECT_EQ(recorder.lines, (Lines{"beep", "Box.SelStart := 2", "Box.OnChange"}));
    EXPECT_EQ(box->Text(), "12");
}

TEST_F(LegacyControl, LoneSignsStayAsTheValidatorKeepsThem) {
    for (const char* sign : {"-", "+"}) {
        Given(dtInteger, "0");
        UserInput::Edit(*box, sign);
        EXPECT_EQ(box->Text(), sign);
        EXPECT_EQ(box->StoredOutput(), sign);
        EXPECT_EQ(recorder.lines, (Lines{"Box.OnChange"}));
    }
    Given(dtReal, "0");
    // An exponent without digits is kept, since the user may still be typing it.
    UserInput::Edit(*box, "1e+");
    EXPECT_EQ(box->Text(), "1e+");
    Given(dtReal, "0");
    UserInput::Edit(*box, "--5");
    EXPECT_EQ(box->Text(), "-");
}

// Unlike typed input, an assignment to Text is not validated: "abc" stays even under dtInteger.
TEST_F(LegacyControl, ProgramSetTextRunsNoChange) {
    Given(dtInteger, "1");
    box->Text = "abc";
    EXPECT_EQ(box->Text(), "abc");
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(LegacyControl, BoundCorrectionRunsOneChange) {
    Given(dtInteger, "11");
    // Max is set before the check is switched on; otherwise 11 would first be tested against a new
    // control's Max of 1.
    box->Max = 10;
    box->CheckMax = true;
    EXPECT_EQ(recorder.lines,
              (Lines{"Box.OnExceedingBounds", "Box.OnChange", "beep", "Box.SelStart := 2", "Box.OnExceededBounds"}));
    EXPECT_EQ(box->Text(), "10");
    EXPECT_EQ(box->StoredOutput(), "10");
}

TEST_F(LegacyControl, IntegerBoundIsRoundedTo32Bits) {
    // A bound that a 32-bit whole number cannot hold gives no replacement.
    Given(dtInteger, "5");
    // Lowered first so that the Max of -3e9 does not fall below the default Min of 0.
    box->Min = -1e10L;
    box->Max = -3e9L;
    box->CheckMax = true;
    EXPECT_EQ(recorder.lines, (Lines{"Box.OnExceedingBounds"}));
    EXPECT_EQ(box->Text(), "5");
    Given(dtInteger, "5");
    // CheckMax is still on, so assigning Max is enough to correct the text.
    box->Max = 2.5L;  // a half goes to the even neighbour
    EXPECT_EQ(box->Text(), "2");
}

}  // namespace
}  // namespace quelt::testing
