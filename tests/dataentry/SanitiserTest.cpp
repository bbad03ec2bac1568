/*
 * Places texts in the data entry control and checks what its integer, real and boolean conversions
 * return, along with the text left in the control. One table of dot-separator cases supplies both
 * the exact-result test and the test that converts a result a second time. The separator is set
 * before any text is shown, since the conversions depend on it. With a comma in force a conversion
 * can rewrite the control's text and raise its change event, so those tests also look at the
 * control and the recorder.
 */
#include <gtest/gtest.h>

#include "support/BoxFixture.h"
#include "support/DecimalSeparator.h"
#include "support/Probe.h"
#include "support/Recorder.h"

namespace quelt::testing {
namespace {

class Sanitisers : public BoxFixture<> {
protected:
    // Puts a text into the platform's buffer as a program's write does,
    // without the control's own processing.
    void Show(const String& text) { box->SetTextBuf(text.c_str()); }
};

struct NumberCase {
    const char* text;
    const char* integer;
    const char* real;
};

// The integer range here is lopsided: "2147483648" is one above the top and loses its last digit,
// while "-2147483648" is kept whole. For reals only the positive side is capped: "1e400" shrinks
// to "1e40", but "-1e400" stays.
const NumberCase kDotCases[] = {
    {"", "0", "0"},
    {"abc", "0", "0"},
    {"-", "0", "0"},
    {"12a", "12", "12"},
    {"1-2", "1", "1"},
    {"007", "007", "007"},
    {"+5", "+5", "+5"},
    {"2147483648", "214748364", "2147483648"},
    {"-2147483648", "-2147483648", "-2147483648"},
    {"3.14abc", "3", "3.14"},
    {"12.5.3", "12", "12.5"},
    {"1e400", "1", "1e40"},
    {"-1e400", "-1", "-1e400"},
    {"1.7976931348623157e308", "1", "1.7976931348623157e30"},
    {"1.7976931346e308", "1", "1.7976931346e308"},
};

// The ceiling itself, (2^33 - 1) * 2^991 written out, passes; a digit more
// makes it ten times too large, and trimming gives the ceiling back.
const String kCeiling =
    "17976931346530368828882373546662854662234453753170321954480637788734692603264254416542456867996225518"
    "48760541508168099022378298698849801911316694219754417463021847395109307825910986434578455577814406393"
    "15604626506820481785890154402436024892651832034143668747179564430119465718267267939289888824324082806"
    "816768";

TEST_F(Sanitisers, NumbersKeepTheLongestAcceptedLeadingPart) {
    DecimalSeparator dot(".");
    for (const auto& c : kDotCases) {
        Show(c.text);
        EXPECT_EQ(box->ChangeTextToInteger(), c.integer) << c.text;
        // Shown again so that the real conversion starts from the case's own text, whatever the
        // integer one did to the control.
        Show(c.text);
        EXPECT_EQ(box->ChangeTextToReal(), c.real) << c.text;
        // The sanitiser never leaves its result in the control.
        EXPECT_EQ(box->Text(), c.text);
    }
    Show(kCeiling);
    EXPECT_EQ(box->ChangeTextToReal(), kCeiling);
    Show(kCeiling + "1");
    EXPECT_EQ(box->ChangeTextToReal(), kCeiling);
}

TEST_F(Sanitisers, EachResultComesBackUnchanged) {
    for (const char* separator : {".", ","}) {
        DecimalSeparator setting(separator);
        for (const auto& c : kDotCases) {
            // No expected value is named, only that a second pass changes nothing, so the dot
            // table can serve under the comma as well. For "12a" the boolean conversion gives "1",
            // and "1" must give "1" again.
            for (auto sanitise : {&TQueltDataEntry::ChangeTextToInteger, &TQueltDataEntry::ChangeTextToReal,
                                  &TQueltDataEntry::ChangeTextToBoolean}) {
                Show(c.text);
                String once = (box->*sanitise)();
                Show(once);
                EXPECT_EQ((box->*sanitise)(), once) << c.text << " with " << separator;
            }
        }
    }
}

TEST_F(Sanitisers, CommaLocaleLocalizesTheTextInsideTheCall) {
    DecimalSeparator comma(",");
    struct Case {
        TDataType type;
        const char* text;
        const char* result;
        const char* shownAfter;
    };
    // In "2,5.1" the dot becomes a comma, so the control holds "2,5,1" while the returned part
    // stops at the second comma.
    for (auto [type, text, result, shownAfter] :
         {Case{dtReal, "2.5", "2,5", "2,5"}, Case{dtString, "2,5.1", "2,5", "2,5,1"},
          Case{dtString, "12.5", "12,5", "12,5"}}) {
        box->DataType = type;
        Show(text);
        // Cleared after the text is placed, so the single OnChange expected below comes from the
        // conversion itself.
        recorder.Clear();
        EXPECT_EQ(box->ChangeTextToReal(), result) << text;
        EXPECT_EQ(box->Text(), shownAfter) << text;
        EXPECT_EQ(recorder.lines, (std::vector<std::string>{"Box.OnChange"})) << text;
    }
}

// Here the control ends up trimmed too: "1.5" does not stay behind as "1,5", because the change
// made during the call is itself corrected for dtInteger.
TEST_F(Sanitisers, CommaLocaleIntegerIsCorrectedByTheNestedPass) {
    DecimalSeparator comma(",");
    box->DataType = dtInteger;
    Show("1.5");
    EXPECT_EQ(box->ChangeTextToInteger(), "1");
    EXPECT_EQ(box->Text(), "1");
}

// The whole text is compared, without trimming or numeric conversion: "00" and " false" both count
// as 1.
TEST_F(Sanitisers, BooleanMapsToZeroOrOne) {
    struct Case {
        const char* text;
        const char* value;
    };
    for (auto [text, value] :
         {Case{"", "0"}, Case{"0", "0"}, Case{"false", "0"}, Case{"False", "0"}, Case{"FALSE", "0"}, Case{"True", "1"},
          Case{"1", "1"}, Case{"yes", "1"}, Case{"00", "1"}, Case{" false", "1"}}) {
        Show(text);
        EXPECT_EQ(box->ChangeTextToBoolean(), value) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace quelt::testing
