/*
 * Exercises the range check of the control: the setters that start it, the replacement of a value
 * beyond a bound, the events around it and the ways it ends. A correction is normally followed by
 * another pass, so TPassCounter writes a line for each pass into the same list as the events, and
 * the tests compare both order and count. Given sets type, bounds, flags and text and then clears
 * the record, so that a test sees just its own action. Further tests cover unfinished numbers,
 * focus on leaving, and bounds set while loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "support/DecimalSeparator.h"
#include "support/BoxFixture.h"
#include "support/Probe.h"
#include "support/Recorder.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

using Lines = std::vector<std::string>;
using vcl::UserInput;

const char* const kMinMaxMessage =
    "EQueltMinMaxError: TQueltDataEntry.Max must be greater than or equal to than TQueltDataEntry.Min";

// Makes every pass of the check visible as a line of its own, so that a
// repetition shows where it happens. A check that repeats without end fails
// the test instead of exhausting the stack.
class TPassCounter : public TProbe {
    VCL_CLASS(TPassCounter, TProbe)

public:
    // Has to stay above the control's own limit, kMaxRangePasses, by at least one: otherwise this
    // error would come before the one that the control raises.
    static constexpr int kRunawayPasses = 50;
    std::function<void()> passStarted;
    int passes = 0;

    void CheckRange() override {
        // Counted on entry, so a pass that raises is included; repeated passes come back through
        // this override.
        if (++passes > kRunawayPasses) throw std::runtime_error("CheckRange repeats without end");
        if (passStarted) passStarted();
        Inherited::CheckRange();
    }
};

class RangeCheck : public BoxFixture<TPassCounter> {
protected:
    RangeCheck() {
        box->passStarted = [this] { recorder.lines.push_back("CheckRange"); };
    }

    // Both bounds, assigned in an order that the consistency check accepts.
    void Bounds(Extended min, Extended max) {
        // Needs min <= max. If the new Max is not below the current Min, it can go first, and Min
        // then fits under it. Otherwise Min goes first: from 0 and 1 to -10 and -5, setting Max to
        // -5 would be refused while Min is still 0.
        if (max >= box->Min()) {
            box->Max = max;
            box->Min = min;
        } else {
            box->Min = min;
            box->Max = max;
        }
    }

    // Type, bounds and flags, then the text as the user's edit, which runs no
    // check; nothing of it is recorded.
    void Given(TDataType type, Extended min, Extended max, bool checkMin, bool checkMax, const String& text) {
        box->DataType = type;
        Bounds(min, max);
        box->CheckMin = checkMin;
        box->CheckMax = checkMax;
        // The text comes after the flags, because switching a flag on with "11" already shown
        // would replace it by the bound.
        UserInput::Edit(*box, text);
        Reset();
    }

    void Reset() {
        recorder.Clear();
        box->passes = 0;
    }

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(recorder.lines.begin(), recorder.lines.end(), line));
    }
};

// --- the bounds and their setters ---

TEST_F(RangeCheck, RefusedBoundRaisesTheMessageAndKeepsItsValue) {
    // Returns the message, or a plain phrase when nothing was raised, so that a missing error
    // shows up as an unequal text.
    auto refused = [&](auto assign) {
        try {
            assign();
        } catch (const EQueltMinMaxError& e) {
            return e.Message();
        }
        return std::string("nothing raised");
    };
    Bounds(2, 5);
    EXPECT_EQ(refused([&] { box->Max = 1.5L; }), kMinMaxMessage);
    EXPECT_EQ(box->Max(), 5);
    EXPECT_EQ(refused([&] { box->Min = 5.5L; }), kMinMaxMessage);
    EXPECT_EQ(box->Min(), 2);

    box->Max = 2;  // equal bounds are allowed, from either side
    EXPECT_EQ(box->Max(), 2);
    box->Max = 7;
    box->Min = 7;
    EXPECT_EQ(box->Min(), 7);
}

TEST_F(RangeCheck, SameBoundRunsNoCheck) {
    Given(dtInteger, -10, 10, true, true, "11");  // any check would fire now
    box->Max = 10;
    box->Min = -10;
    EXPECT_EQ(recorder.lines, Lines{});
    box->Max = 9;  // a new value does run it
    EXPECT_EQ(Count("Box.OnExceededBounds"), 1);
    EXPECT_EQ(box->Text(), "9");
}

// A bound that is not a number would compare false with every value, so
// that its check could never fire: it is refused as an invalid value, the
// bound keeps its value and no check runs.
TEST_F(RangeCheck, NaNBoundIsRefusedAndKeepsTheBound) {
    struct Case {
        const char* name;
        void (*assign)(TQueltDataEntry&, Extended);
    };
    const Case cases[] = {{"Max", [](TQueltDataEntry& b, Extended v) { b.Max = v; }},
                          {"Min", [](TQueltDataEntry& b, Extended v) { b.Min = v; }}};
    for (const Case& c : cases) {
        // The three differ in sign or in the quiet bit, so recognising one bit pattern would not
        // be enough.
        for (Extended nan : {std::numeric_limits<Extended>::quiet_NaN(), -std::numeric_limits<Extended>::quiet_NaN(),
                             std::numeric_limits<Extended>::signaling_NaN()}) {
            Given(dtInteger, -10, 10, true, true, "11");
            // Loading lets an inconsistent pair through for a while, but not a bound that is no
            // number.
            for (bool loading : {false, true}) {
                box->SetLoading(loading);
                try {
                    c.assign(*box, nan);
                    ADD_FAILURE() << c.name << ": nothing raised";
                } catch (const vcl::EPropertyError& e) {
                    EXPECT_NE(e.Message().find("Invalid property value"), std::string::npos) << e.Message();
                    EXPECT_NE(e.Message().find(c.name), std::string::npos) << e.Message();
                }
                box->SetLoading(false);
            }
            EXPECT_EQ(recorder.lines, Lines{}) << c.name;
            EXPECT_EQ(box->Max(), 10) << c.name;
            EXPECT_EQ(box->Min(), -10) << c.name;
        }
    }
}

TEST_F(RangeCheck, AssigningTheFlagTrueRepeatsTheCheckAndFalseRunsNothing) {
    struct Case {
        const char* text;
        void (*assign)(TQueltDataEntry&, bool);
        const char* corrected;
    };
    for (auto [text, assign, corrected] : {Case{"11", [](TQueltDataEntry&b, bool v) { b.CheckMax = v; }, "10"},
                                           Case{"-11", [](TQueltDataEntry&b, bool v) { b.CheckMin = v; }, "-10"}}) {
        Given(dtInteger, -10, 10, true, true, text);
        assign(*box, false);
        EXPECT_EQ(recorder.lines, Lines{}) << text;
        assign(*box, true);  // on already: the check runs again
        assign(*box, true);
        EXPECT_EQ(Count("Box.OnExceededBounds"), 1) << text;
        // Three passes: the first assignment of true corrects the text and checks it again, the
        // second finds nothing to do.
        EXPECT_EQ(box->passes, 3) << text;
        EXPECT_EQ(box->Text(), corrected) << text;
    }
}

// --- the check ---

TEST_F(RangeCheck, ValueAboveMaxIsReplacedThenASecondPassFindsNothing) {
    Given(dtInteger, 0, 10, false, false, "11");
    // Takes the place of the recorder's handler to show the values as well. Both events already
    // see "10" as text and as stored output, so the handler does not meet the old value.
    box->OnChange = [&](TObject*) { recorder.lines.push_back("OnChange " + box->Text() + " " + box->StoredOutput()); };
    box->CheckMax = true;
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.OnExceedingBounds", "OnChange 10 10", "OnChange 10 10", "beep",
                                     "Box.SelStart := 2", "Box.OnExceededBounds", "CheckRange"}));
    EXPECT_EQ(recorder.platform, (Lines{"Box.Text := \"10\"", "Box.Update", "Box.Update"}));
    EXPECT_EQ(box->StoredOutput(), "10");
    EXPECT_EQ(box->passes, 2);
}

TEST_F(RangeCheck, BothChecksOnAndAboveMaxFiresTheUpperBoundOnly) {
    Given(dtInteger, 0, 10, true, true, "11");
    box->CheckRange();
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.OnExceedingBounds", "Box.OnChange", "Box.OnChange", "beep",
                                     "Box.SelStart := 2", "Box.OnExceededBounds", "CheckRange"}));
    EXPECT_EQ(box->Text(), "10");
}

// The replacement text for a value beyond a bound, and that the check then
// ends with one quiet pass.
struct ReplacementCase {
    const char* name;
    TDataType type;
    Extended min, max;
    const char* text;
    const char* replacement;
};

class Replacement : public RangeCheck, public ::testing::WithParamInterface<ReplacementCase> {};

TEST_P(Replacement, IsTheBoundTextInsideTheBound) {
    const auto& c = GetParam();
    Given(c.type, c.min, c.max, true, true, c.text);
    box->CheckRange();
    EXPECT_EQ(box->Text(), c.replacement);
    EXPECT_EQ(box->StoredOutput(), c.replacement);
    EXPECT_EQ(Count("beep"), 1);
    EXPECT_EQ(Count("Box.OnExceededBounds"), 1);
    // One pass replaces the text and one confirms it; a replacement still outside the bound would
    // need more.
    EXPECT_EQ(box->passes, 2);
    EXPECT_EQ(recorder.lines.back(), "CheckRange");  // the second pass is quiet
}

const Extended kJustBelowFifth = 0.19999999999999999999L;     // FloatToStr writes "0.2", which is above it
const Extended kJustAboveFifth = std::nextafter(0.2L, 1.0L);  // "0.2" reads back below it

INSTANTIATE_TEST_SUITE_P(
    Bounds, Replacement,
    ::testing::Values(
        ReplacementCase{"IntegerMax", dtInteger, -100, 10, "11", "10"},
        ReplacementCase{"IntegerMin", dtInteger, -100, 10, "-101", "-100"},
        ReplacementCase{"IntegerHalfToEven", dtInteger, 0, 2.5L, "7", "2"},
        ReplacementCase{"IntegerMaxRoundingOutward", dtInteger, 0, 3.5L, "7", "3"},
        ReplacementCase{"IntegerMinRoundingOutward", dtInteger, 2.5L, 10, "0", "3"},
        ReplacementCase{"NegativeIntegerMinRoundingOutward", dtInteger, -3.5L, 10, "-9", "-3"},
        ReplacementCase{"RealMax", dtReal, 0, 2.5L, "7.25", "2.5"},
        ReplacementCase{"RealMin", dtReal, -1e-7L, 1, "-1", "-1E-7"},
        ReplacementCase{"RealMaxTextAbove", dtReal, 0, kJustBelowFifth, "5", "0.199999999999999"},
        ReplacementCase{"RealMinTextBelow", dtReal, 0, kJustAboveFifth, "5", "0.2"},
        ReplacementCase{"RealMinAboveFifthTextBelow", dtReal, kJustAboveFifth, 1, "0", "0.200000000000001"},
        ReplacementCase{"RealMaxJustBelowOne", dtReal, 0, std::nextafter(1.0L, 0.0L), "5", "0.999999999999999"},
        ReplacementCase{"RealMinJustAboveMinusOne", dtReal, std::nextafter(-1.0L, 0.0L), 0, "-5",
                        "-0.999999999999999"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RangeCheck, RealBoundIsWrittenWithTheUsersDecimalCharacter) {
    DecimalSeparator comma(",");
    Given(dtReal, 0, 2.5L, false, true, "7");
    box->CheckRange();
    EXPECT_EQ(box->Text(), "2,5");
    // The second pass has to read "2,5" back as 2.5, or it would not end quietly.
    EXPECT_EQ(box->passes, 2);
}

TEST_F(RangeCheck, IntegerBoundBeyondRoundEndsWithoutReplacement) {
    // A Max of -1e20 lies outside the 64-bit integer range, so there is no rounded value to write:
    // the first event fires, but no text write, beep or second pass follows.
    Given(dtInteger, -1e30L, -1e20L, false, true, "5");
    box->CheckRange();
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.OnExceedingBounds"}));
    EXPECT_EQ(recorder.platform, Lines{});
    EXPECT_EQ(box->Text(), "5");
}

// Bounds that no text of the control's kind lies within: the check ends
// after its first pass, leaving one of the bound texts.
struct NoValidTextCase {
    const char* name;
    TDataType type;
    Extended min, max;
    const char* text;
    // A text on either side of the gap is accepted; the test leaves open which one.
    Lines leftTexts;
};

class NoValidText : public RangeCheck, public ::testing::WithParamInterface<NoValidTextCase> {};

TEST_P(NoValidText, CheckEndsAfterOnePass) {
    const auto& c = GetParam();
    Given(c.type, c.min, c.max, true, true, c.text);
    EXPECT_NO_THROW(box->CheckRange());
    // Another pass would find the bound text outside the other bound and replace it again, back
    // and forth without end.
    EXPECT_EQ(box->passes, 1);
    EXPECT_NE(std::find(c.leftTexts.begin(), c.leftTexts.end(), box->Text()), c.leftTexts.end()) << box->Text();
}

const Extended kLargest = std::numeric_limits<Extended>::max();

// Between 3.2 and 3.7 there is no whole number: 3 is below Min and 4 is above Max. With both
// bounds just under 0.2, 0.199999999999999 is too low and 0.2 too high.
INSTANTIATE_TEST_SUITE_P(
    Bounds, NoValidText,
    ::testing::Values(
        NoValidTextCase{"NoWholeNumberBetween", dtInteger, 3.2L, 3.7L, "5", {"3", "4"}},
        NoValidTextCase{
            "RealBoundBetweenTwoTexts", dtReal, kJustBelowFifth, kJustBelowFifth, "5", {"0.199999999999999", "0.2"}},
        // No 15-digit text reads back at or above the largest
        // Extended; the text stays as it was.
        NoValidTextCase{"LargestRealAsMin", dtReal, kLargest, kLargest, "5", {"5"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RangeCheck, HandlerThatCorrectsTheTextPreventsTheReplacement) {
    Given(dtInteger, 0, 10, true, true, "11");
    // Replaces the recorder's handler and therefore writes the line itself. The handler runs
    // before the bound is written, so its 5 makes the replacement needless: no beep and no
    // OnExceededBounds, just one more pass.
    box->OnExceedingBounds = [&](TObject*) {
        recorder.lines.push_back("Box.OnExceedingBounds");
        box->Text = "5";
    };
    box->CheckRange();
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.OnExceedingBounds", "Box.OnChange", "CheckRange"}));
    EXPECT_EQ(box->Text(), "5");
}

TEST_F(RangeCheck, HandlerThatSwitchesTheCheckOffPreventsTheReplacement) {
    Given(dtInteger, 0, 10, true, true, "-1");
    box->OnExceedingBounds = [&](TObject*) {
        recorder.lines.push_back("Box.OnExceedingBounds");
        // With the check off, -1 may stay although it is below Min; the second pass looks at the
        // flag again.
        box->CheckMin = false;
    };
    box->CheckRange();
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.OnExceedingBounds", "CheckRange"}));
    EXPECT_EQ(box->Text(), "-1");
}

// A handler that breaks the bound again after each correction would make
// the check repeat for ever; it ends after a fixed number of passes with an
// error naming the box, whatever started it.
TEST_F(RangeCheck, HandlerThatBreaksTheBoundAgainEndsTheRepetitionWithAnError) {
    struct Case {
        const char* name;
        const char* text;
        void (*breakAgain)(TQueltDataEntry&);
        void (*start)(TQueltDataEntry&);
    };
    // Three ways to start the check: the flag, a new bound, and leaving the control. In the first,
    // the correction leaves "10" with the caret at its end, so pasting 5 gives "105" and breaks
    // Max again.
    const Case cases[] = {
        {"PasteAfterMaxBySettingTheFlag", "99", [](TQueltDataEntry& b) { UserInput::Paste(b, "5"); },
         [](TQueltDataEntry& b) { b.CheckMax = true; }},
        {"TextBelowMinBySettingTheBound", "-99", [](TQueltDataEntry& b) { b.Text = "-99"; },
         [](TQueltDataEntry& b) { b.Min = -20; }},
        {"TextAboveMaxOnLeaving", "99", [](TQueltDataEntry& b) { b.Text = "99"; },
         [](TQueltDataEntry& b) { static_cast<TProbe&>(b).DoExit(); }},
    };
    for (const Case& c : cases) {
        Given(dtInteger, -10, 10, true, true, c.text);
        box->OnExceededBounds = [&](TObject*) { c.breakAgain(*box); };
        try {
            c.start(*box);
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const vcl::EInvalidOperation& e) {
            EXPECT_NE(e.Message().find("Box"), std::string::npos) << c.name << ": " << e.Message();
        }
        // The allowed passes, and the one after them that raises.
        EXPECT_EQ(box->passes, TQueltDataEntry::kMaxRangePasses + 1) << c.name;
        // Removed because the setters in the next Given can run the check while the flags are on,
        // which would call this handler again.
        box->OnExceededBounds = {};
    }
}

// Handlers that break the bound a few times and then stop keep the ordinary
// sequence: one more pass after each correction, and the last one settles.
TEST_F(RangeCheck, HandlerThatBreaksTheBoundAFewTimesSettles) {
    // The last value is the most the limit allows: kMaxRangePasses - 2 breaks take exactly
    // kMaxRangePasses passes.
    for (int breaks : {1, 5, TQueltDataEntry::kMaxRangePasses - 2}) {
        Given(dtInteger, 0, 10, false, false, "11");
        int left = breaks;
        box->OnExceededBounds = [&](TObject*) {
            if (left-- > 0) box->Text = "11";
        };
        EXPECT_NO_THROW(box->CheckMax = true) << breaks;
        // With one break there are three passes: 11 is replaced and broken again, replaced once
        // more, and the last finds 10 in order.
        EXPECT_EQ(box->passes, breaks + 2) << breaks;
        EXPECT_EQ(box->Text(), "10") << breaks;
        // The handler refers to left, which ends with this round of the loop.
        box->OnExceededBounds = {};
    }
}

TEST_F(RangeCheck, ValueOnTheBoundOrAnotherTypeFiresNothing) {
    struct Case {
        TDataType type;
        const char* text;
    };
    // Bounds are inclusive, and "10.0" and "-1e1" are compared by value. For the types that are
    // not numbers the text is not even converted, or "abc" would raise.
    for (auto [type, text] : {Case{dtInteger, "10"}, Case{dtInteger, "-10"}, Case{dtReal, "10.0"}, Case{dtReal, "-1e1"},
                              Case{dtString, "11"}, Case{dtString, "abc"}, Case{dtCustom, "-"}, Case{dtCustom, "1e"},
                              Case{dtBoolean, "True"}}) {
        Given(type, -10, 10, true, true, "0");
        // SetTextBuf places the text without the filter, which Text or a user's edit would go
        // through.
        box->SetTextBuf(text);
        Reset();
        EXPECT_NO_THROW(box->CheckRange()) << text;
        EXPECT_EQ(recorder.lines, Lines{"CheckRange"}) << text;
        EXPECT_EQ(box->Text(), text);
    }
}

TEST_F(RangeCheck, TextThatIsNotANumberRaisesOutOfTheSetter) {
    Given(dtReal, 0, 10, false, false, "1");
    box->SetTextBuf("abc");
    EXPECT_THROW(box->CheckMax = true, vcl::EConvertError);
}

// --- unfinished numbers, and leaving the control ---

struct UnfinishedCase {
    const char* name;
    TDataType type;
    const char* text;
};

class Unfinished : public RangeCheck, public ::testing::WithParamInterface<UnfinishedCase> {
protected:
    std::string caret;

    // Bounds that any value violates, and a control that has the focus.
    void SetUp() override {
        Given(GetParam().type, 100, 100, true, true, "100");
        UserInput::Focus(*form, box);
        // The filter would replace some of these, a lone plus for instance, so the text is placed
        // past it. The caret is expected at its end: 3 for "12+".
        box->SetTextBuf(GetParam().text);
        caret = "Box.SelStart := " + std::to_string(std::string(GetParam().text).size());
        Reset();
    }
};

TEST_P(Unfinished, CheckAsksForTheFocusAndTestsNoBound) {
    box->CheckRange();
    // Neither bound event fires: an unfinished number has no value to compare.
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.SetFocus", caret}));
    EXPECT_EQ(box->Text(), GetParam().text);
}

TEST_P(Unfinished, LeavingAsksForTheFocusAndBeepsOnce) {
    box->DoExit();
    // The first focus request and caret move come from the check that leaving runs; the exit then
    // repeats them with a beep. OnExit fires all the same.
    EXPECT_EQ(recorder.lines,
              (Lines{"CheckRange", "Box.SetFocus", caret, "Box.SetFocus", "beep", caret, "Box.OnExit"}));
}

TEST_P(Unfinished, WhileLoadingOnlyTheCaretIsPlaced) {
    box->SetLoading(true);
    box->CheckRange();
    box->DoExit();
    // Three caret moves: one from the direct check, two from leaving. While loading there is no
    // focus request and no beep.
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", caret, "CheckRange", caret, caret, "Box.OnExit"}));
}

INSTANTIATE_TEST_SUITE_P(Texts, Unfinished,
                         ::testing::Values(UnfinishedCase{"IntegerMinus", dtInteger, "-"},
                                           UnfinishedCase{"IntegerEndingInPlus", dtInteger, "12+"},
                                           UnfinishedCase{"RealMinus", dtReal, "-"},
                                           UnfinishedCase{"RealPlus", dtReal, "+"},
                                           UnfinishedCase{"RealLowerExponent", dtReal, "1e"},
                                           UnfinishedCase{"RealUpperExponent", dtReal, "1E"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RangeCheck, FocusStaysOnAControlShowingAnUnfinishedNumber) {
    auto* other = vcl::New<TProbe>(form);
    other->Name = "Other";
    recorder.Watch(*other);
    Given(dtInteger, 0, 10, true, true, "-");
    UserInput::Focus(*form, box);
    Reset();
    UserInput::Focus(*form, other);
    // The request for the focus made during the exit wins, so the other control is not entered
    // even though OnExit has fired.
    EXPECT_EQ(form->ActiveControl(), box);
    EXPECT_EQ(recorder.lines, (Lines{"CheckRange", "Box.SetFocus", "Box.SelStart := 1", "Box.SetFocus", "beep",
                                     "Box.SelStart := 1", "Box.OnExit"}));

    UserInput::Edit(*box, "5");
    UserInput::Focus(*form, other);
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(recorder.lines.back(), "Other.OnEnter");
}

// --- reading bounds from a stored form ---

TEST_F(RangeCheck, WhileLoadingBoundsMayPassThroughAnInconsistentPair) {
    box->SetLoading(true);
    box->Max = -5;  // below the Min of a new control
    box->Min = -10;
    box->SetLoading(false);
    // The pair is compared here, once loading is over, instead of at the setters: -5 against -10
    // holds.
    EXPECT_NO_THROW(box->Loaded());
    EXPECT_EQ(box->Max(), -5);
    EXPECT_EQ(box->Min(), -10);
}

TEST_F(RangeCheck, LoadedRaisesForAPairStillInconsistent) {
    box->SetLoading(true);
    // Min still has its initial 0, so the pair is inconsistent when Loaded compares it.
    box->Max = -5;
    box->SetLoading(false);
    try {
        box->Loaded();
        ADD_FAILURE() << "nothing raised";
    } catch (const EQueltMinMaxError& e) {
        EXPECT_EQ(e.Message(), kMinMaxMessage);
    }
    EXPECT_THROW(box->Min = 0.5L, EQueltMinMaxError);  // outside loading the setters check again
}

}  // namespace
}  // namespace quelt::testing
