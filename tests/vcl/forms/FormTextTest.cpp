/*
 * These tests hold ParseForm and WriteForm against each other: a FormObject tree is written to
 * text, read back and compared, and the text is also checked against a fixed canonical layout.
 * Tables of malformed texts and of unwritable trees check that both directions refuse with
 * EFormError, the reader with file name and line. The last two tests cut or damage a written
 * document at each position and accept only a clean result or that error. EveryKindDocument feeds
 * several tests that address its properties by index, so its order matters.
 */
#include "vcl/classes/FormText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using vcl::forms::EFormError;
using vcl::forms::FormObject;
using vcl::forms::FormProperty;
using vcl::forms::FormValue;
using vcl::forms::ParseForm;
using vcl::forms::WriteForm;

// ParseForm gets this name beside the text, and its errors must begin with it, as in "form.qfm:2:
// ".
const std::string kFileName = "form.qfm";

std::string AllBytes() {
    std::string bytes;
    // The counter is an int because a char could not reach 256. The zero byte, the quote and the
    // line ends are in the result as ordinary content.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// The 0 that callers give as a property's third member is its line. Parsed properties carry their
// real lines, so the round-trip comparisons hold only while == on documents leaves lines out.
FormObject MakeObject(std::string name, std::string className, std::vector<FormProperty> properties) {
    FormObject object;
    object.name = std::move(name);
    object.className = std::move(className);
    object.properties = std::move(properties);
    return object;
}

// A document with every kind of value, the awkward ones included.
FormObject EveryKindDocument() {
    using Limits = std::numeric_limits<vcl::Extended>;
    // Min at index 2 is checked for its kind and Items.Strings at index 9 is replaced by the
    // damage test, so new properties belong at the end. The NaN in Missing passes the comparison
    // of whole documents only if two NaN values count as equal there.
    FormObject edit = MakeObject("Edit1", "TQueltDataEntry",
                                 {{"DataType", FormValue::FromIdentifier("dtInteger"), 0},
                                  {"Max", FormValue::FromReal(3.5L), 0},
                                  {"Min", FormValue::FromReal(1.0L), 0},
                                  {"Zero", FormValue::FromReal(-0.0L), 0},
                                  {"Tiny", FormValue::FromReal(Limits::denorm_min()), 0},
                                  {"Huge", FormValue::FromReal(-Limits::max()), 0},
                                  {"Third", FormValue::FromReal(1.0L / 3), 0},
                                  {"Missing", FormValue::FromReal(Limits::quiet_NaN()), 0},
                                  {"Endless", FormValue::FromReal(-Limits::infinity()), 0},
                                  {"Items.Strings", FormValue::FromStringList({"False", "True", "", AllBytes()}), 0},
                                  {"OnChange", FormValue::FromIdentifier("Edit1Change"), 0}});
    // An object without a name, with an empty list and a child of its own. The child must be added
    // before this object is pushed into the form below, because push_back stores a copy.
    FormObject empty = MakeObject("", "TPanel", {{"Lines", FormValue::FromStringList({}), 0}});
    FormObject inner = MakeObject("Inner", "TPanel", {});
    empty.children.push_back(inner);
    // Tag and HelpContext hold the two ends of the 64-bit range; the lowest has no positive
    // counterpart, so a reader that negates a parsed positive number would fail on it. Hint at
    // index 5 and Visible at index 10 are addressed by other tests.
    FormObject form = MakeObject("Form1", "TForm",
                                 {{"Left", FormValue::FromInteger(10), 0},
                                  {"Top", FormValue::FromInteger(-7), 0},
                                  {"Tag", FormValue::FromInteger(std::numeric_limits<std::int64_t>::min()), 0},
                                  {"HelpContext", FormValue::FromInteger(std::numeric_limits<std::int64_t>::max()), 0},
                                  {"Caption", FormValue::FromString("He said 'hi'\nnext line"), 0},
                                  {"Hint", FormValue::FromString(AllBytes()), 0},
                                  {"Text", FormValue::FromString(""), 0},
                                  {"Color", FormValue::FromColor(0x00FF8000u), 0},
                                  {"Font.Color", FormValue::FromColor(0xFFFFFFFFu), 0},
                                  {"ParentColor", FormValue::FromIdentifier("clWindow"), 0},
                                  {"Visible", FormValue::FromIdentifier("True"), 0}});
    form.children.push_back(edit);
    form.children.push_back(empty);
    return form;
}

// Builds a single chain, so Nested(3) is Level1 holding Level2 holding Level3, and a depth of 1
// gives the root alone.
FormObject Nested(int depth) {
    FormObject root = MakeObject("Level1", "TPanel", {});
    FormObject* current = &root;
    for (int level = 2; level <= depth; ++level) {
        current->children.push_back(MakeObject("Level" + std::to_string(level), "TPanel", {}));
        // The pointer stays valid because each children list receives just one element, before the
        // walk moves into it; a second push_back to the same list could move the object pointed
        // to.
        current = &current->children.back();
    }
    return root;
}

// Writes the text directly instead of through WriteForm, which refuses trees beyond the depth
// limit. NestedText(2) is two headers and then two "end" lines, so the header of level n stands on
// line n, which the TooDeep case relies on.
std::string NestedText(int depth) {
    std::string text;
    for (int level = 1; level <= depth; ++level) text += "object L" + std::to_string(level) + ": T\n";
    for (int level = 1; level <= depth; ++level) text += "end\n";
    return text;
}

TEST(FormText, EveryKindOfValueReadsBackTheSame) {
    const FormObject document = EveryKindDocument();
    const std::string written = WriteForm(document);
    const FormObject read = ParseForm(written, kFileName);
    EXPECT_EQ(read, document);
    // Writing the parsed document must give the same bytes, which also catches differences that ==
    // does not look at.
    EXPECT_EQ(WriteForm(read), written);
    // Kinds must survive, not only texts: 1.0 stays a real, True an identifier.
    EXPECT_EQ(read.children[0].properties[2].value.kind(), FormValue::Kind::Real);
    EXPECT_EQ(read.properties[10].value.kind(), FormValue::Kind::Identifier);
}

TEST(FormText, WrittenFileIsSevenBitTextWithLfLineEnds) {
    const std::string written = WriteForm(EveryKindDocument());
    for (char c : written) {
        // Where char is signed, a byte from 0x80 up would be negative, so the range test and the
        // message use its unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(c == '\n' || (byte >= 0x20 && byte < 0x7F)) << "byte " << int(byte);
    }
}

// A quote inside a string is doubled and unprintable bytes leave the quotes as decimal codes, so a
// tab becomes #9 and 0xE9 becomes #233. The real 1 gets ".0", or it would read back as an integer;
// "1e+21" needs none because its exponent already marks it. Colours are padded to eight upper-case
// digits, and an object without a name has no colon.
TEST(FormText, WritesTheCanonicalForm) {
    FormObject form = MakeObject("Form1", "TForm",
                                 {{"Left", FormValue::FromInteger(10), 0},
                                  {"Caption", FormValue::FromString("It's\tok\xE9"), 0},
                                  {"Max", FormValue::FromReal(1.0L), 0},
                                  {"Min", FormValue::FromReal(-0.0L), 0},
                                  {"Big", FormValue::FromReal(1e21L), 0},
                                  {"Color", FormValue::FromColor(0xff00abu), 0}});
    form.children.push_back(MakeObject("Edit1", "TQueltDataEntry",
                                       {{"Items.Strings", FormValue::FromStringList({"False", "True"}), 0},
                                        {"Lines", FormValue::FromStringList({}), 0},
                                        {"OnChange", FormValue::FromIdentifier("Edit1Change"), 0}}));
    form.children.push_back(MakeObject("", "TTimer", {}));
    EXPECT_EQ(WriteForm(form),
              "object Form1: TForm\n"
              "  Left = 10\n"
              "  Caption = 'It''s'#9'ok'#233\n"
              "  Max = 1.0\n"
              "  Min = -0.0\n"
              "  Big = 1e+21\n"
              "  Color = 0x00FF00AB\n"
              "  object Edit1: TQueltDataEntry\n"
              "    Items.Strings = ( 'False' 'True' )\n"
              "    Lines = ()\n"
              "    OnChange = Edit1Change\n"
              "  end\n"
              "  object TTimer\n"
              "  end\n"
              "end\n");
}

// The reader takes CR LF, tabs, missing blanks, a plus sign and a list spread over lines, none of
// which survive writing. The caption joins three pieces: #72 is H, then 'i', and #33 is the
// exclamation mark.
TEST(FormText, ReadsLooseLayoutAndWritesItCanonically) {
    const std::string loose =
        "\r\n  object   Form1 :TForm \r\n"
        "\tLeft=+5\r\n"
        "  Color = 0xff\n"
        "  Caption = #72'i'#33\n"
        "  Items.Strings = (\n"
        "    'a'\n"
        "    'b')\n"
        "  Max = 2.50e0\n"
        "end  \n\n";
    EXPECT_EQ(WriteForm(ParseForm(loose, kFileName)),
              "object Form1: TForm\n"
              "  Left = 5\n"
              "  Color = 0x000000FF\n"
              "  Caption = 'Hi!'\n"
              "  Items.Strings = ( 'a' 'b' )\n"
              "  Max = 2.5\n"
              "end\n");
}

TEST(FormText, RecordsTheLineOfEachObjectAndProperty) {
    const FormObject form = ParseForm(
        "object Form1: TForm\n"
        "  Left = 1\n"
        "  Items = (\n"
        "    'a')\n"
        "  object Edit1: TEdit\n"
        "    Top = 2\n"
        "  end\n"
        "end\n",
        kFileName);
    EXPECT_EQ(form.line, 1);
    EXPECT_EQ(form.properties[0].line, 2);
    EXPECT_EQ(form.properties[1].line, 3);
    EXPECT_EQ(form.children[0].line, 5);
    EXPECT_EQ(form.children[0].properties[0].line, 6);
}

TEST(FormText, NaNAndInfAreRealsNotIdentifiers) {
    const FormObject form = ParseForm("object F: T\n  A = NaN\n  B = Inf\n  C = -Inf\nend\n", kFileName);
    // NaN is unequal even to itself, so it needs isnan where the infinities can be compared
    // directly.
    EXPECT_TRUE(std::isnan(form.properties[0].value.AsReal()));
    EXPECT_EQ(form.properties[1].value.AsReal(), std::numeric_limits<vcl::Extended>::infinity());
    EXPECT_EQ(form.properties[2].value.AsReal(), -std::numeric_limits<vcl::Extended>::infinity());
}

// Values are not converted between kinds: an integer 1 is not handed out as a real, nor the string
// '1' as an integer.
TEST(FormValue, AskingForTheWrongKindRaisesEFormError) {
    const FormValue value = FormValue::FromInteger(1);
    EXPECT_THROW(value.AsReal(), EFormError);
    EXPECT_THROW(value.AsIdentifier(), EFormError);
    EXPECT_THROW(FormValue::FromString("1").AsInteger(), EFormError);
}

// The label becomes part of the test name, so it must be unique and hold only letters and digits.
// The text is a std::string because one case contains a zero byte.
struct MalformedCase {
    const char* label;
    std::string text;
    int line;
    const char* messagePart;
};

class MalformedForm : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedForm, IsRefusedWithFileAndLine) {
    const MalformedCase& c = GetParam();
    try {
        ParseForm(c.text, kFileName);
        // Reached only when ParseForm returned normally. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const EFormError& error) {
        const std::string message = error.Message();
        // rfind with start position 0 can match only at the beginning, so this tests for a prefix;
        // a wrong line number fails even when the rest of the message fits.
        EXPECT_EQ(message.rfind(kFileName + ":" + std::to_string(c.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        EXPECT_STREQ(error.ClassName(), "EFormError");
    }
}

const std::string kHead = "object Form1: TForm\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedForm,
    testing::Values(
        MalformedCase{"Empty", "", 1, "expected 'object'"},
        MalformedCase{"OnlyBlanks", "\n\n  \n", 4, "expected 'object'"},
        MalformedCase{"WrongKeyword", "objekt Form1: TForm\nend\n", 1, "expected 'object'"},
        MalformedCase{"NoClass", "object Form1:\nend\n", 1, "expected a class name"},
        MalformedCase{"NoName", "object : TForm\nend\n", 1, "expected an object name"},
        MalformedCase{"HeaderGarbage", "object A: T U\nend\n", 1, "after class name"},
        MalformedCase{"NoEquals", kHead + "  Left\n  Max 3\nend\n", 2, "expected '=' after property name 'Left'"},
        MalformedCase{"EqualsOnNextLine", kHead + "  Left\n  = 3\nend\n", 2, "expected '='"},
        MalformedCase{"NoValue", kHead + "  Left =\n  Top = 1\nend\n", 2, "expected a value for property 'Left'"},
        MalformedCase{"TwoValues", kHead + "  Left = 1 2\nend\n", 2, "after the value of property 'Left'"},
        MalformedCase{"Garbage", kHead + "  Left = 1\n  @@@\nend\n", 3, "found '@'"},
        MalformedCase{"NulByte", kHead + std::string("  \0\nend\n", 7), 2, "byte #0"},
        MalformedCase{"DotWithoutName", kHead + "  Items. = 1\nend\n", 2, "expected a name after 'Items.'"},
        MalformedCase{"Truncated", kHead + "  Left = 1\n", 3, "expected 'end'"},
        MalformedCase{"TruncatedChild", kHead + "  object E: TEdit\n  end\n", 4, "expected 'end'"},
        MalformedCase{"TextAfterEnd", kHead + "end\nobject B: T\nend\n", 3, "after the form's last 'end'"},
        MalformedCase{"TextAfterEndOnLine", kHead + "end end\n", 2, "after 'end'"},
        MalformedCase{"UnterminatedString", kHead + "  Caption = 'abc\nend\n", 2, "unterminated string"},
        MalformedCase{"UnterminatedAtEof", kHead + "  Caption = 'abc", 2, "unterminated string"},
        MalformedCase{"QuoteLeftOpen", kHead + "  Caption = 'it''\nend\n", 2, "unterminated string"},
        MalformedCase{"RawControlByte", kHead + "  Caption = 'a\tb'\nend\n", 2, "control character #9"},
        MalformedCase{"CodeTooBig", kHead + "  Caption = #256\nend\n", 2, "character code beyond #255"},
        MalformedCase{"CodeWithoutDigits", kHead + "  Caption = 'a'#\nend\n", 2, "character code"},
        MalformedCase{"StringThenWord", kHead + "  Caption = 'a'b\nend\n", 2, "after the value"},
        MalformedCase{"IntegerTooBig", kHead + "  Tag = 9223372036854775808\nend\n", 2, "integer out of range"},
        MalformedCase{"IntegerTooSmall", kHead + "  Tag = -9223372036854775809\nend\n", 2, "integer out of range"},
        MalformedCase{"DoubleSign", kHead + "  Tag = +-5\nend\n", 2, "invalid number '+-5'"},
        MalformedCase{"LoneSign", kHead + "  Tag = -\nend\n", 2, "invalid number"},
        MalformedCase{"DigitsAndLetters", kHead + "  Tag = 12ab\nend\n", 2, "invalid number"},
        MalformedCase{"RealTooBig", kHead + "  Max = 1e99999\nend\n", 2, "real '1e99999'"},
        MalformedCase{"TwoPoints", kHead + "  Max = 1.2.3\nend\n", 2, "real '1.2.3'"},
        MalformedCase{"SignedNaN", kHead + "  Max = -NaN\nend\n", 2, "real"},
        MalformedCase{"ColourTooLong", kHead + "  Color = 0x123456789\nend\n", 2, "invalid colour"},
        MalformedCase{"ColourNotHex", kHead + "  Color = 0xG1\nend\n", 2, "invalid colour"},
        MalformedCase{"ColourEmpty", kHead + "  Color = 0x\nend\n", 2, "invalid colour"},
        MalformedCase{"ListOfNumbers", kHead + "  Items = ( 'a'\n  1 )\nend\n", 3, "expected a string or ')'"},
        MalformedCase{"UnterminatedList", kHead + "  Items = ( 'a'\n  'b'\n", 2, "unterminated list"},
        MalformedCase{"Duplicate", kHead + "  Left = 1\n  Top = 2\n  left = 3\nend\n", 4, "'left' appears twice"},
        MalformedCase{"DuplicateInChild", kHead + "  object E: T\n    A.B = 1\n    A.b = 2\n  end\nend\n", 4,
                      "appears twice"},
        MalformedCase{"TooDeep", NestedText(vcl::forms::kMaxFormDepth + 1), vcl::forms::kMaxFormDepth + 1,
                      "nested deeper than 64"}),
    [](const testing::TestParamInfo<MalformedCase>& testCase) { return testCase.param.label; });

TEST(FormText, NestingUpToTheLimitReads) {
    const FormObject document = ParseForm(NestedText(vcl::forms::kMaxFormDepth), kFileName);
    // The writer must allow the same depth as the reader, or a document at the limit could be read
    // but not saved.
    EXPECT_EQ(ParseForm(WriteForm(Nested(vcl::forms::kMaxFormDepth)), kFileName), Nested(vcl::forms::kMaxFormDepth));
    const FormObject* deepest = &document;
    int depth = 1;
    // Counting starts at 1 for the root and adds one for each step down to a first child, so a
    // root without children has depth 1.
    for (; !deepest->children.empty(); ++depth) deepest = &deepest->children[0];
    EXPECT_EQ(depth, vcl::forms::kMaxFormDepth);
}

// The headers are never closed, so only the depth limit can end the descent early. It has to act
// while parsing goes down, not after the whole tree is built.
TEST(FormText, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "object A: T\n";
    EXPECT_THROW(ParseForm(text, kFileName), EFormError);
}

struct UnwritableCase {
    const char* label;
    FormObject document;
};

class UnwritableForm : public testing::TestWithParam<UnwritableCase> {};

// The writer checks names and identifiers itself, so a bad tree raises an error at saving time and
// not when the file is next opened.
TEST_P(UnwritableForm, IsRefusedRatherThanWrittenWrong) { EXPECT_THROW(WriteForm(GetParam().document), EFormError); }

// Puts one property into an otherwise valid form, so a refusal can come only from that name or
// value.
FormObject WithProperty(std::string name, FormValue value) {
    return MakeObject("Form1", "TForm", {{std::move(name), std::move(value), 0}});
}

// Several of these would be written as text that means something else: the identifier NaN would
// read back as a real, a property named "end" would close its object, and one beginning with
// "object" would open a child. "Left" and "LEFT" collide because the reader ignores case in
// property names.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableForm,
    testing::Values(UnwritableCase{"NaNIdentifier", WithProperty("A", FormValue::FromIdentifier("NaN"))},
                    UnwritableCase{"InfIdentifier", WithProperty("A", FormValue::FromIdentifier("Inf"))},
                    UnwritableCase{"IdentifierWithBlank", WithProperty("A", FormValue::FromIdentifier("a b"))},
                    UnwritableCase{"EmptyIdentifier", WithProperty("A", FormValue::FromIdentifier(""))},
                    UnwritableCase{"PropertyNamedEnd", WithProperty("end", FormValue::FromInteger(1))},
                    UnwritableCase{"PropertyBeginningWithObject", WithProperty("object.X", FormValue::FromInteger(1))},
                    UnwritableCase{"EmptyPathPart", WithProperty("Items..Strings", FormValue::FromInteger(1))},
                    UnwritableCase{"TrailingDot", WithProperty("Items.", FormValue::FromInteger(1))},
                    UnwritableCase{"DigitFirst", WithProperty("1Left", FormValue::FromInteger(1))},
                    UnwritableCase{"NoClass", MakeObject("Form1", "", {})},
                    UnwritableCase{"NameWithColon", MakeObject("Form:1", "TForm", {})},
                    UnwritableCase{"Duplicate", MakeObject("Form1", "TForm",
                                                           {{"Left", FormValue::FromInteger(1), 0},
                                                            {"LEFT", FormValue::FromInteger(2), 0}})},
                    UnwritableCase{"TooDeep", Nested(vcl::forms::kMaxFormDepth + 1)}),
    [](const testing::TestParamInfo<UnwritableCase>& testCase) { return testCase.param.label; });

// Whatever a damaged file holds, reading it either gives a document or an
// EFormError; it never crashes or reads out of bounds.
TEST(FormText, EveryTruncationParsesOrIsRefused) {
    const std::string written = WriteForm(EveryKindDocument());
    // The text ends in "end" and a line end. Losing only the line end still leaves a complete
    // document, while any shorter prefix cuts into the last "end" or drops it.
    const std::size_t complete = written.size() - 1;  // without the last line end
    for (std::size_t length = 0; length <= written.size(); ++length) {
        // The view shares the buffer of the full text, so no zero byte marks its end; a parser
        // that ignored the length would read on into the rest and accept a prefix it should
        // refuse.
        const std::string_view prefix(written.data(), length);
        bool parsed = true;
        try {
            ParseForm(prefix, kFileName);
        } catch (const EFormError&) {
            parsed = false;
        }
        // Checked in both directions: each prefix shorter than a complete document must be
        // refused, and the two complete lengths must parse.
        EXPECT_EQ(parsed, length >= complete) << "length " << length;
    }
}

TEST(FormText, EveryByteDamageParsesOrIsRefused) {
    // The long strings of every byte add time here but no new kind of token.
    FormObject document = EveryKindDocument();
    // Indexes 5 and 9 are Hint and Items.Strings of EveryKindDocument. The short replacements keep
    // a quote, a number sign, a line end and bytes that need codes, and the loop below parses the
    // text six times for each of its bytes.
    document.properties[5].value = FormValue::FromString("\x01'\xFF");
    document.children[0].properties[9].value = FormValue::FromStringList({"", "#'\n"});
    const std::string written = WriteForm(document);
    for (std::size_t at = 0; at < written.size(); ++at) {
        for (char damage : {'\0', '\'', '#', ')', '\n', '-'}) {
            // A fresh copy each time keeps the damage to one byte. The new byte can equal the old
            // one, as when '-' lands on the minus of "Top = -7", and the document then simply
            // reads.
            std::string damaged = written;
            damaged[at] = damage;
            FormObject read;
            try {
                read = ParseForm(damaged, kFileName);
            } catch (const EFormError&) {
                // A refusal is a valid outcome here; an exception of another type leaves the test
                // and fails it.
                continue;
            }
            // What reads must also write, and read back the same.
            EXPECT_EQ(ParseForm(WriteForm(read), kFileName), read) << "at " << at;
        }
    }
}

}  // namespace
