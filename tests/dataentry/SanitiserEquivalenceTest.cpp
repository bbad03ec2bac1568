// The number sanitisers' fast trimming gives exactly what trimming step by
// step gives, on generated texts of every shape: random mixtures, long runs,
// and texts at the edges where a conversion decides (the 32-bit range; the
// ceiling, the point halfway above it, the largest finite Extended for
// negative reals), also with long fractions whose deciding digit lies deep
// inside. And the control's nested write-backs of long dotted texts against
// sanitisers that copy, localise and trim step by step at every level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "current/IntegerPrefixScan.h"
#include "current/RealCeiling.h"
#include "current/RealPrefixScan.h"
#include "support/DecimalSeparator.h"
#include "support/Probe.h"
#include "support/RandomPieces.h"
#include "support/Recorder.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"

namespace quelt::testing {
namespace {

constexpr int kRandomTexts = 2500;
constexpr int kEdgeTexts = 600;

// The exact decimal digits of a whole Extended value.
std::string WholeDigitsOf(Extended value) {
    const int length = std::snprintf(nullptr, 0, "%.0Lf", value);
    std::string digits(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.0Lf", value);
    digits.pop_back();
    return digits;
}

std::string AddDecimal(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        const int digitA = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int digitB = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int total = digitA + digitB + carry;
        sum.insert(sum.begin(), static_cast<char>('0' + total % 10));
        carry = total / 10;
    }
    return sum;
}

// Halfway between a whole Extended and the next one up, which is a whole
// number at these magnitudes: the value at which rounding changes sides.
std::string HalfwayAbove(Extended value) {
    const Extended halfStep = (std::nextafter(value, std::numeric_limits<Extended>::infinity()) - value) / 2;
    return AddDecimal(WholeDigitsOf(value), WholeDigitsOf(halfStep));
}

class TextSource : private RandomPieces {
public:
    explicit TextSource(char decimal) : RandomPieces(kSeed), decimal_(1, decimal) {
        const Extended largest = std::numeric_limits<Extended>::max();
        const std::string halfwayAboveLargest =
            AddDecimal(WholeDigitsOf(largest), WholeDigitsOf((largest - std::nextafter(largest, 0.0L)) / 2));
        edges_ = {{WholeDigitsOf(RealCeiling), 0}, {HalfwayAbove(RealCeiling), 0}, {"-" + WholeDigitsOf(largest), 0},
                  {"-" + halfwayAboveLargest, 0},  {"1797693134653036", 293},      {"1797693134862315", 293},
                  {"-1189731495357231", 4917}};
        // The same values with their digits behind a run of fraction zeros.
        for (int zeros : {0, 3, 40}) {
            const std::string lead = "0" + decimal_ + std::string(static_cast<std::size_t>(zeros), '0');
            edges_.push_back({lead + "1797693134653036", 309 + zeros});
            edges_.push_back({"-" + lead + "1189731495357231", 4933 + zeros});
        }
    }

    // Pieces of every kind the syntax knows, glued at random.
    std::string Random() {
        static const std::vector<std::string> kPieces = {"0",
                                                         "00000",
                                                         "1",
                                                         "9",
                                                         "17976931346530",
                                                         "7",
                                                         "12345678901234567890",
                                                         ".",
                                                         ",",
                                                         "e",
                                                         "E",
                                                         "+",
                                                         "-",
                                                         "e308",
                                                         "e-308",
                                                         "e4932",
                                                         "e-4950",
                                                         "e309",
                                                         "e00000",
                                                         "x",
                                                         " ",
                                                         std::string(1, '\0')};
        return Glued(kPieces, kLongestRun);
    }

    // Texts whose value lies near a limit, written in the various ways such
    // a value can be: more digits, a fraction, an exponent with zeros.
    std::string NearALimit() {
        const Edge& edge = Pick(edges_);
        std::string text = edge.digits;
        if (Chance(0.3)) text.back() = static_cast<char>('0' + Between(0, 9));
        if (Chance(0.3)) text += Digits(Between(0, 5));
        if (Chance(0.6)) {
            text += decimal_ + std::string(static_cast<std::size_t>(Between(0, 300)), Chance(0.5) ? '0' : '9');
            if (Chance(0.5)) text += Digits(Between(1, 3));
        }
        if (edge.exponent != 0 || Chance(0.3)) {
            const int exponent = edge.exponent + Between(-2, 2);
            const std::string sign = exponent < 0 ? "-" : (Chance(0.5) ? "+" : "");
            text += (Chance(0.5) ? "e" : "E") + sign + std::string(static_cast<std::size_t>(Between(0, 4)), '0') +
                    std::to_string(exponent < 0 ? -exponent : exponent);
        }
        if (Chance(0.2)) text += Pick(std::vector<std::string>{"x", ".", "e", "-", "5"});
        return text;
    }

    // A text on the point where rounding passes a limit, or near it, its
    // digits going on in a long fraction whose deciding digit may lie deep
    // inside, the decimal character anywhere among the digits (an exponent
    // making up for where). The limit is `ceiling`; a negative text is
    // judged against the largest finite Extended.
    std::string HalfwayWithALongFraction(const std::string& halfway) {
        std::string digits = halfway;
        if (Chance(0.2)) digits.back() = static_cast<char>('0' + Between(0, 9));
        digits += std::string(static_cast<std::size_t>(Between(0, kLongestFraction)), '0');
        if (Chance(0.7)) digits += static_cast<char>('0' + Between(0, 9));
        if (Chance(0.5)) digits += std::string(static_cast<std::size_t>(Between(0, kLongestFraction)), Chance(0.8) ? '0' : '9');
        const std::size_t whole = halfway.find('.') == std::string::npos ? halfway.size() : halfway.find('.');
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        const std::size_t point = static_cast<std::size_t>(Between(0, static_cast<int>(digits.size())));
        std::string text = digits.substr(0, point) + decimal_ + digits.substr(point);
        const long long shift = static_cast<long long>(whole) - static_cast<long long>(point);
        if (shift != 0 || Chance(0.2)) text += "e" + std::to_string(shift);
        if (Chance(0.2)) text += Pick(std::vector<std::string>{"x", ".", "e", "5"});
        return text;
    }

private:
    static constexpr unsigned kSeed = 20240531;
    static constexpr int kLongestFraction = 500;
    static constexpr int kLongestRun = 120;
    std::string Digits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Between(0, 9));
        return digits;
    }

    struct Edge {
        std::string digits;
        int exponent;  // written after them, give or take a little
    };

    std::string decimal_;
    std::vector<Edge> edges_;
};

std::string Shown(const std::string& text) {
    std::string shown;
    for (char c : text) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return '"' + shown + '"';
}

// The runtime's conversions read the first character of the user's separator
// (or "." for none); unusual ones collide with digits, signs and the marker.
class RealTrimmingEquivalence : public ::testing::TestWithParam<const char*> {
protected:
    DecimalSeparator separator{GetParam()};
    TextSource texts{vcl::DecimalSeparatorChar()};

    void ExpectSameTrimming(const std::string& text, Extended ceiling) {
        EXPECT_EQ(LongestAcceptedRealPrefix(text, ceiling), LongestAcceptedRealPrefixStepByStep(text, ceiling))
            << Shown(text) << " with ceiling " << static_cast<double>(ceiling);
    }
};

TEST_P(RealTrimmingEquivalence, RandomTextsUnderTheCeiling) {
    for (int n = 0; n < kRandomTexts; ++n) ExpectSameTrimming(texts.Random(), RealCeiling);
}

TEST_P(RealTrimmingEquivalence, TextsNearTheLimits) {
    for (int n = 0; n < kEdgeTexts; ++n) ExpectSameTrimming(texts.NearALimit(), RealCeiling);
}

TEST_P(RealTrimmingEquivalence, LongFractionsOnTheRoundingPoint) {
    // 1.5 and the next Extended up are 2^-63 apart.
    const std::string aboveOneAndAHalf = "1.5000000000000000000542101086242752217003726400434970855712890625";
    const std::string aboveTheCeiling = HalfwayAbove(RealCeiling);
    const std::string aboveTheLargest = HalfwayAbove(std::numeric_limits<Extended>::max());
    for (int n = 0; n < kEdgeTexts / 6; ++n) {
        ExpectSameTrimming(texts.HalfwayWithALongFraction(aboveTheCeiling), RealCeiling);
        ExpectSameTrimming("-" + texts.HalfwayWithALongFraction(aboveTheLargest), RealCeiling);
        ExpectSameTrimming(texts.HalfwayWithALongFraction(aboveOneAndAHalf), 1.5L);
    }
}

TEST_P(RealTrimmingEquivalence, OtherCeilings) {
    const Extended ceilings[] = {0.0L, 1e10L, 1.5L, 0x1p-16440L, std::numeric_limits<Extended>::infinity()};
    for (int n = 0; n < kRandomTexts / 5; ++n) {
        const std::string text = texts.Random();
        for (Extended ceiling : ceilings) ExpectSameTrimming(text, ceiling);
    }
}

// Plain numbers, as a bound box shows a field's value, are taken whole
// without a scan: only where every part is short enough, and only under a
// ceiling that their size cannot reach.
TEST_P(RealTrimmingEquivalence, PlainNumbersAroundTheirLimits) {
    const std::string decimal(1, vcl::DecimalSeparatorChar());
    const std::string nines300(300, '9');
    const std::string plain[] = {"0", "-0", "7", "12" + decimal + "50", "-0" + decimal + "05", nines300,
                                 "-" + nines300, nines300 + "9", nines300 + decimal + nines300,
                                 "1" + decimal + nines300 + "9", "1" + std::string(299, '0'), "1" + decimal,
                                 decimal + "5", "-", "", "1" + decimal + "5" + decimal, "--1", "1e5"};
    const Extended ceilings[] = {RealCeiling, 1e300L, std::nextafter(1e300L, 0.0L), 1e299L, 1e10L, 1.5L, 0.0L,
                                 std::numeric_limits<Extended>::infinity()};
    for (const std::string& text : plain)
        for (Extended ceiling : ceilings) ExpectSameTrimming(text, ceiling);
}

std::string SeparatorName(const ::testing::TestParamInfo<const char*>& info) {
    const std::string names[] = {"Point", "Comma", "LetterE", "Minus", "Digit", "None"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Separators, RealTrimmingEquivalence, ::testing::Values(".", ",", "e", "-", "7", ""),
                         SeparatorName);

TEST(IntegerTrimmingEquivalence, RandomTexts) {
    const std::vector<std::string> pieces = {"0", "000000", "1", "9", "2147483647", "2147483648",        "214748364",
                                             "8", "-",      "+", ".", "x",          std::string(1, '\0')};
    std::mt19937 random(19700101);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < kRandomTexts; ++n) {
        std::string text;
        for (int count = between(1, 6); count > 0; --count) {
            const std::string& piece =
                pieces[static_cast<std::size_t>(between(0, static_cast<int>(pieces.size()) - 1))];
            // Now and then a long run of the same piece.
            for (int repeat = between(0, 9) == 0 ? between(20, 200) : 1; repeat > 0; --repeat) text += piece;
        }
        EXPECT_EQ(LongestAcceptedIntegerPrefix(text), LongestAcceptedIntegerPrefixStepByStep(text)) << Shown(text);
    }
}

// Where rounding changes sides a long fraction of zeros decides nothing until
// its first non-zero digit: the one-scan trimming has to find that spot.
TEST(RealTrimmingAtTheHalfway, StopsBeforeTheFirstDigitThatRoundsUp) {
    DecimalSeparator dot(".");
    const std::string halfway = HalfwayAbove(RealCeiling);
    const std::string text = halfway + "." + std::string(5000, '0') + "1";
    // Halfway rounds to the ceiling (its even neighbour); anything above it
    // rounds past the ceiling.
    EXPECT_EQ(LongestAcceptedRealPrefix(text, RealCeiling), text.substr(0, text.size() - 1));
}

TEST(RealTrimmingInTheControl, ReturnsTheScanOfTheLocalizedText) {
    DecimalSeparator comma(",");
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    TProbe* box = vcl::New<TProbe>(form);
    TextSource source(',');
    for (int n = 0; n < kEdgeTexts / 6; ++n) {
        std::string text = source.NearALimit();
        text = text.substr(0, text.find('\0'));
        box->SetTextBuf(text.c_str());
        std::string localised = text;
        if (const auto dot = localised.find('.'); dot != std::string::npos) localised[dot] = ',';
        EXPECT_EQ(box->ChangeTextToReal(), LongestAcceptedRealPrefixStepByStep(localised, RealCeiling)) << text;
    }
    delete form;
}

// The sanitisers as their rules read, level by level: each pass copies the
// text shown, localises it (every "." at once from the limit's depth on),
// writes it back, which runs the nested pass, and trims its own copy step by
// step.
class TStepByStepSanitisers : public TQueltDataEntry {
    VCL_CLASS(TStepByStepSanitisers, TQueltDataEntry)

public:
    String ChangeTextToInteger() override { return LongestAcceptedIntegerPrefixStepByStep(WrittenBack()); }
    String ChangeTextToReal() override { return LongestAcceptedRealPrefixStepByStep(WrittenBack(), RealCeiling); }

private:
    static constexpr int kDeepestOneByOne = 256;

    String WrittenBack() {
        String localized = Text();
        LocalizeString(localized);
        if (depth_ >= kDeepestOneByOne) std::replace(localized.begin(), localized.end(), '.', GetDecChar());
        ++depth_;
        Text = localized;
        --depth_;
        return localized;
    }

    static inline int depth_ = 0;
};

// What a paste makes the control do: every event, platform call and text.
struct PasteTrace {
    std::vector<std::string> lines;
    std::vector<std::string> platform;
    String text;
    String output;
    bool operator==(const PasteTrace&) const = default;
};

// What a handler does to the control in the middle of a nesting.
using HandlerAction = std::function<void(TQueltDataEntry&)>;

// A paste into a control of the given class, whose OnChange records the text
// it sees and, on its `actOn`-th call, does `act`.
template <class Box>
PasteTrace TraceOfPaste(TDataType type, const std::string& text, int actOn, const HandlerAction& act) {
    Recorder recorder;
    vcl::TForm* form = vcl::New<vcl::TForm>(nullptr);
    Box* box = vcl::New<Box>(form);
    box->Name = "Box";
    box->DataType = type;
    recorder.Watch(*box);
    int calls = 0;
    box->OnChange = [&](TObject*) {
        recorder.lines.push_back("OnChange " + box->Text());
        if (++calls == actOn) act(*box);
    };
    recorder.Clear();
    vcl::UserInput::Edit(*box, text);
    PasteTrace trace{recorder.lines, recorder.platform, box->Text(), box->Output()};
    delete form;
    return trace;
}

// A paste whose OnChange, on its `rewriteOn`-th call, writes `rewrite` over
// the text.
template <class Box>
PasteTrace TraceOfPaste(TDataType type, const std::string& text, int rewriteOn, const std::string& rewrite) {
    return TraceOfPaste<Box>(type, text, rewriteOn, [rewrite](TQueltDataEntry& box) { box.Text = rewrite; });
}

class NestedWriteBackEquivalence : public ::testing::TestWithParam<const char*> {
protected:
    DecimalSeparator separator{GetParam()};
    RandomPieces random{19991231};

    std::string DottedText() {
        static const std::vector<std::string> kPieces = {"1", "0", "25", ".", ".", "..", ",", "e", "-", "x"};
        return random.Glued(kPieces, kLongestDots);
    }

    void ExpectSameTraces(TDataType type, const std::string& text, int rewriteOn = 0, const std::string& rewrite = {}) {
        EXPECT_EQ(TraceOfPaste<TQueltDataEntry>(type, text, rewriteOn, rewrite),
                  TraceOfPaste<TStepByStepSanitisers>(type, text, rewriteOn, rewrite))
            << Shown(text) << " rewritten on OnChange " << rewriteOn << " to " << Shown(rewrite);
    }

    static constexpr int kLongestDots = 320;
};

// Texts whose dots reach the deepest level one by one, with a decimal
// character, digits or a trailing part around them: the levels share one
// text and each takes its own change back, and the deepest one localises the
// rest at once whatever follows.
TEST_P(NestedWriteBackEquivalence, ManyDotsAroundTheDeepestLevel) {
    struct Shape {
        const char* head;
        const char* dot;
        const char* tail;
    };
    const Shape shapes[] = {{"1", ".", ",.."}, {"1", "2.", ""}, {",1", ".", "5"}, {"-", ".", "e.5"},
                            {"1", ".", "-..."}, {"", ".", "1"}, {"9", ".,", "."}};
    for (const Shape& shape : shapes)
        for (int dots : {254, 255, 256, 257, 258, 400}) {
            std::string text = shape.head;
            for (int i = 0; i < dots; ++i) text += shape.dot;
            text += shape.tail;
            for (TDataType type : {dtInteger, dtReal}) ExpectSameTraces(type, text);
        }
}

// Handlers that change what a level's trimming depends on while the nesting
// runs: the same text written again (a write all the same), another decimal
// character, another data type. The passes above must still trim the text
// as they localised it, as their rule reads.
TEST_P(NestedWriteBackEquivalence, HandlersThatChangeWhatTheTrimmingReads) {
    struct Action {
        const char* name;
        HandlerAction act;
    };
    const Action actions[] = {
        {"the text again", [](TQueltDataEntry& box) { box.Text = box.Text(); }},
        {"a decimal point", [](TQueltDataEntry&) { vcl::SetUserDecimalSeparator("."); }},
        {"a decimal comma", [](TQueltDataEntry&) { vcl::SetUserDecimalSeparator(","); }},
        {"integers", [](TQueltDataEntry& box) { box.DataType = dtInteger; }},
        {"reals", [](TQueltDataEntry& box) { box.DataType = dtReal; }},
    };
    const std::string texts[] = {"1" + std::string(300, '.'), "1.5" + std::string(20, '0') + "1", "12.5.3e.1.."};
    for (const Action& action : actions)
        for (const std::string& text : texts)
            for (int actOn : {1, 2, 3, 256, 257})
                for (TDataType type : {dtInteger, dtReal}) {
                    vcl::SetUserDecimalSeparator(GetParam());
                    const PasteTrace fast = TraceOfPaste<TQueltDataEntry>(type, text, actOn, action.act);
                    vcl::SetUserDecimalSeparator(GetParam());
                    const PasteTrace stepByStep = TraceOfPaste<TStepByStepSanitisers>(type, text, actOn, action.act);
                    EXPECT_EQ(fast, stepByStep) << Shown(text) << " " << action.name << " on OnChange " << actOn;
                }
}

TEST_P(NestedWriteBackEquivalence, OneAndDotsAroundTheDeepestLevel) {
    for (TDataType type : {dtInteger, dtReal})
        for (std::size_t dots : {0, 1, 2, 255, 256, 257, 300})
            ExpectSameTraces(type, "1" + std::string(dots, '.') + (dots % 2 == 0 ? "5" : ""));
}

// Under a decimal "-" the second "." becomes the exponent's sign: a pass that
// trimmed the text as a deeper pass localised it would keep the exponent.
TEST_P(NestedWriteBackEquivalence, EachPassTrimsTheTextAsItLocalizedIt) {
    for (TDataType type : {dtInteger, dtReal})
        for (const char* text : {"1.5e.3", "1.5.3", "-.5e.7.", "2e.1.1"}) ExpectSameTraces(type, text);
}

TEST_P(NestedWriteBackEquivalence, DottedTexts) {
    for (int n = 0; n < 60; ++n)
        for (TDataType type : {dtInteger, dtReal}) ExpectSameTraces(type, DottedText());
}

// A handler that writes another text in the middle of the nesting: the passes
// below it see that text, the passes above it still trim their own.
TEST_P(NestedWriteBackEquivalence, HandlersThatWriteDuringTheNesting) {
    for (int n = 0; n < 40; ++n) {
        const std::string text = DottedText();
        const int rewriteOn = random.Between(1, 12);
        const std::string rewrite = random.Chance(0.5) ? DottedText() : text.substr(0, text.size() / 2);
        for (TDataType type : {dtInteger, dtReal}) ExpectSameTraces(type, text, rewriteOn, rewrite);
    }
}

std::string LocalizingSeparatorName(const ::testing::TestParamInfo<const char*>& info) {
    const std::string names[] = {"Comma", "Minus", "Point"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Separators, NestedWriteBackEquivalence, ::testing::Values(",", "-", "."),
                         LocalizingSeparatorName);

}  // namespace
}  // namespace quelt::testing
