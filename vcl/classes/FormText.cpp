#include "vcl/classes/FormText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include "vcl/rtl/CharClasses.h"
#include "vcl/rtl/ExactFloat.h"

namespace vcl::forms {

namespace {

constexpr std::string_view kObjectKeyword = "object";
constexpr std::string_view kEndKeyword = "end";
constexpr std::string_view kNaNWord = "NaN";
constexpr std::string_view kInfWord = "Inf";
constexpr std::string_view kHexPrefix = "0x";
// Eight hex digits are exactly 32 bits, so a colour that passes this limit cannot overflow the
// std::uint32_t it is read into.
constexpr std::size_t kMaxColorHexDigits = 8;
constexpr int kIndentPerLevel = 2;
constexpr int kMaxByteCode = 255;
// Error messages quote at most this much of an offending token.
constexpr std::size_t kMaxQuotedLength = 40;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// A newline is left out on purpose: ExpectLineEnd relies on stopping there. Carriage returns count
// as spaces, so lines ending in CR LF parse like those ending in LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsBlank(char c) { return IsSpace(c) || c == '\n'; }
// The characters of a number token; letters are taken too, so that "12ab" is
// refused as a whole rather than read as 12 followed by a name.
bool IsNumberChar(char c) { return IsIdentifierChar(c) || c == '.' || c == '+' || c == '-'; }
bool StartsNumber(char c) { return IsDecimalDigit(c) || c == '.' || c == '+' || c == '-'; }

// Only A to Z are folded; other bytes stay as they are, whatever the locale. Used to build the
// keys for duplicate checks, never for text that is stored or written.
std::string LowerAscii(std::string_view s) {
    std::string lower(s);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string Quoted(std::string_view token) {
    if (token.size() > kMaxQuotedLength) return "'" + std::string(token.substr(0, kMaxQuotedLength)) + "...'";
    return "'" + std::string(token) + "'";
}

// Accepts 0x20 to 0x7E. The parameter is unsigned because a plain char may be negative for bytes
// from 0x80 up.
bool IsPrintable(unsigned char c) { return c >= kFirstPrintable && c < kDelete; }

// --- Reading -------------------------------------------------------------

class FormParser {
public:
    FormParser(std::string_view text, const std::string& fileName, int firstLine)
        : text_(text), fileName_(fileName), line_(firstLine) {}

    FormObject ParseDocument();

private:
    // An object being read, with the property names it has so far.
    struct Frame {
        FormObject object;
        // Lower-cased keys for the duplicate check. They live only while the object is open and
        // are dropped with the frame at its 'end'.
        std::unordered_set<std::string> lowerNames;
    };

    [[noreturn]] void Fail(const std::string& what) const { throw FormErrorAt(fileName_, line_, what); }
    [[noreturn]] void FailAt(int line, const std::string& what) const { throw FormErrorAt(fileName_, line, what); }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' at the end so that callers can compare without a bounds check. A zero byte in the
    // text looks the same; AtEnd tells them apart.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    std::string DescribeNext() const;
    // Blanks up to the next token, lines included.
    void SkipBlanks();
    // Blanks within the current line.
    void SkipSpaces();
    // Only blanks may follow on the current line; `after` names what came
    // before, for the message.
    template <typename Describe>
    void ExpectLineEnd(Describe after) {
        // The description comes as a callable so that its string is built only when the check
        // fails, not on every correct line.
        SkipSpaces();
        if (!AtEnd() && Peek() != '\n') Fail("unexpected " + DescribeNext() + " after " + after());
    }
    // The result is a view into text_, so anything kept in the document has to be copied into a
    // string first.
    std::string_view TakeWhile(bool (*accept)(char));
    std::string_view TakeIdentifier() { return IsIdentifierStart(Peek()) ? TakeWhile(IsIdentifierChar) : std::string_view{}; }

    Frame ParseObjectHeader(int line);
    void ParseProperty(Frame& frame, std::string_view firstPart);
    FormValue ParseValue(const std::string& propertyName);
    FormValue ParseNumber(std::string_view word);
    vcl::String ParseString();
    std::vector<vcl::String> ParseStringList(const std::string& propertyName);

    std::string_view text_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    int line_;
};

std::string FormParser::DescribeNext() const {
    if (AtEnd()) return "end of file";
    const auto c = static_cast<unsigned char>(Peek());
    if (IsPrintable(c)) return Quoted(std::string_view(&text_[pos_], 1));
    return "byte #" + std::to_string(c);
}

// The one place where line_ advances. Code that steps over a newline by any other route would make
// later error messages and stored line numbers wrong.
void FormParser::SkipBlanks() {
    for (; !AtEnd() && IsBlank(text_[pos_]); ++pos_) {
        if (text_[pos_] == '\n') ++line_;
    }
}

void FormParser::SkipSpaces() {
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
}

std::string_view FormParser::TakeWhile(bool (*accept)(char)) {
    const std::size_t start = pos_;
    while (!AtEnd() && accept(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
}

// Each turn of the loop handles one leading word: 'object' pushes a frame, 'end' pops one, and any
// other word starts a property of the innermost frame. Keywords are matched with exact case, so
// "End" is taken as a property name.
FormObject FormParser::ParseDocument() {
    SkipBlanks();
    if (TakeIdentifier() != kObjectKeyword) Fail("expected 'object' at the start of the form");
    std::vector<Frame> open;
    open.push_back(ParseObjectHeader(line_));
    for (;;) {
        SkipBlanks();
        const int wordLine = line_;
        if (AtEnd()) {
            const FormObject& inner = open.back().object;
            Fail("end of file inside object '" + inner.name + "' of line " + std::to_string(inner.line) +
                 "; expected 'end'");
        }
        const std::string_view word = TakeIdentifier();
        if (word.empty()) {
            Fail("expected a property, 'object' or 'end' in object '" + open.back().object.name + "', found " +
                 DescribeNext());
        }
        if (word == kObjectKeyword) {
            // Checked before the push, so the stack never holds more than kMaxFormDepth frames,
            // the root included.
            if (open.size() >= static_cast<std::size_t>(kMaxFormDepth)) {
                Fail("objects nested deeper than " + std::to_string(kMaxFormDepth) + " levels");
            }
            open.push_back(ParseObjectHeader(wordLine));
        } else if (word == kEndKeyword) {
            ExpectLineEnd([] { return std::string("'end'"); });
            // The object must be moved out before pop_back destroys its frame. A child joins its
            // parent only here, once it is complete, so children end up in the order in which they
            // close.
            FormObject done = std::move(open.back().object);
            open.pop_back();
            if (open.empty()) {
                SkipBlanks();
                // A document holds a single root: after its 'end' only blanks and newlines may
                // follow, and a second 'object' is an error.
                if (!AtEnd()) Fail("unexpected " + DescribeNext() + " after the form's last 'end'");
                return done;
            }
            open.back().object.children.push_back(std::move(done));
        } else {
            ParseProperty(open.back(), word);
        }
    }
}

// The first word is ambiguous until the next character is seen. "object Ok: TButton" gives name
// "Ok" and class "TButton", while "object TButton" gives that class and an empty name.
FormParser::Frame FormParser::ParseObjectHeader(int line) {
    SkipSpaces();
    const std::string_view first = TakeIdentifier();
    if (first.empty()) Fail("expected an object name or class after 'object', found " + DescribeNext());
    SkipSpaces();
    Frame frame;
    frame.object.line = line;
    if (Peek() != ':') {
        frame.object.className = std::string(first);
        ExpectLineEnd([&] { return "class name '" + frame.object.className + "'"; });
        return frame;
    }
    ++pos_;
    SkipSpaces();
    const std::string_view className = TakeIdentifier();
    if (className.empty()) {
        Fail("expected a class name after '" + std::string(first) + ":', found " + DescribeNext());
    }
    frame.object.name = std::string(first);
    frame.object.className = std::string(className);
    ExpectLineEnd([&] { return "class name '" + frame.object.className + "'"; });
    return frame;
}

// Joins the parts of a dotted name such as Font.Size. No blanks are skipped around the dots, so
// both "Font .Size" and "Font. Size" are refused; blanks around '=' are fine.
void FormParser::ParseProperty(Frame& frame, std::string_view firstPart) {
    // Saved before the value is read, because a string list can span lines and the property should
    // be reported at the line of its name.
    const int line = line_;
    std::string name(firstPart);
    while (Peek() == '.') {
        ++pos_;
        const std::string_view part = TakeIdentifier();
        if (part.empty()) Fail("expected a name after '" + name + ".', found " + DescribeNext());
        name += '.';
        name += part;
    }
    SkipSpaces();
    if (Peek() != '=') Fail("expected '=' after property name '" + name + "', found " + DescribeNext());
    ++pos_;
    SkipSpaces();
    FormValue value = ParseValue(name);
    ExpectLineEnd([&] { return "the value of property '" + name + "'"; });
    // This has to come before the push_back below, which moves the name away. "Caption" after
    // "caption" fails here, although the stored name keeps its own spelling.
    if (!frame.lowerNames.insert(LowerAscii(name)).second) {
        FailAt(line, "property '" + name + "' appears twice in object '" + frame.object.name + "'");
    }
    frame.object.properties.push_back(FormProperty{std::move(name), std::move(value), line});
}

// The first character alone decides the kind of value. Unquoted words become identifiers, keywords
// included, since 'object' and 'end' have no special meaning after '='.
FormValue FormParser::ParseValue(const std::string& propertyName) {
    const char c = Peek();
    if (c == '\'' || c == '#') return FormValue::FromString(ParseString());
    if (c == '(') return FormValue::FromStringList(ParseStringList(propertyName));
    if (IsIdentifierStart(c)) {
        const std::string_view word = TakeIdentifier();
        // These two start with a letter and so arrive as words. A signed form such as "-Inf"
        // starts with its sign and reaches ParseNumber through the branch for numbers below.
        if (word == kNaNWord || word == kInfWord) return ParseNumber(word);
        return FormValue::FromIdentifier(std::string(word));
    }
    if (StartsNumber(c)) return ParseNumber(TakeWhile(IsNumberChar));
    Fail("expected a value for property '" + propertyName + "', found " + DescribeNext());
}

FormValue FormParser::ParseNumber(std::string_view word) {
    // The prefix must be tested before the search for real-number characters: in "0x1E" the E is a
    // hex digit, not an exponent.
    if (word.substr(0, kHexPrefix.size()) == kHexPrefix) {
        const std::string_view hex = word.substr(kHexPrefix.size());
        bool valid = !hex.empty() && hex.size() <= kMaxColorHexDigits;
        for (char h : hex) valid = valid && IsHexDigit(h);
        if (!valid) Fail("invalid colour " + Quoted(word) + "; expected 0x and up to 8 hex digits");
        std::uint32_t rgb = 0;
        // The result needs no check, as the digits and their count were verified above. Short
        // colours fill from the right: "0xFF" gives 0x000000FF.
        std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
        return FormValue::FromColor(rgb);
    }
    // A point, an exponent letter, or the capitals of Inf and NaN make the token a real. "1e3" is
    // therefore a real, while "1000" is an integer.
    if (word.find_first_of(".eEIN") != std::string_view::npos) {
        Extended real = 0;
        if (!TextToExtended(word, real)) Fail("invalid or out-of-range real " + Quoted(word));
        return FormValue::FromReal(real);
    }
    // from_chars takes a "-" but no "+".
    const bool plus = word.substr(0, 1) == "+";
    const std::string_view digits = plus ? word.substr(1) : word;
    const std::string_view unsignedDigits = digits.substr(0, 1) == "-" ? digits.substr(1) : digits;
    // Refuses a lone sign and doubled signs. For "+-5", digits is "-5" and unsignedDigits is "5";
    // they differ after a plus, so it fails instead of being read as -5.
    if (unsignedDigits.empty() || !IsDecimalDigit(unsignedDigits[0]) || (plus && digits != unsignedDigits)) {
        Fail("invalid number " + Quoted(word));
    }
    std::int64_t integer = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), integer);
    if (error == std::errc::result_out_of_range) Fail("integer out of range " + Quoted(word));
    // Conversion stops at the first character that does not fit, so the whole token must be used
    // up: "12ab" stops after 12 and is refused here.
    if (error != std::errc{} || end != digits.data() + digits.size()) Fail("invalid number " + Quoted(word));
    return FormValue::FromInteger(integer);
}

// Joins adjacent quoted runs and #codes into one string, with no blanks allowed between them:
// 'a'#10'b' yields three bytes. It returns at the first character that starts neither, so callers
// must check beforehand that a string begins here.
vcl::String FormParser::ParseString() {
    const int startLine = line_;
    vcl::String result;
    for (;;) {
        if (Peek() == '\'') {
            ++pos_;
            for (;;) {
                if (AtEnd() || Peek() == '\n') FailAt(startLine, "unterminated string");
                const char c = text_[pos_++];
                if (c == '\'') {
                    // A doubled quote stands for one: the second is skipped and the first is
                    // appended below. 'it''s' gives it's. A quote followed by anything else closes
                    // the run.
                    if (Peek() != '\'') break;
                    ++pos_;
                } else if (static_cast<unsigned char>(c) < kFirstPrintable) {
                    Fail("control character #" + std::to_string(static_cast<unsigned char>(c)) +
                         " in a string; write it as a #code");
                }
                result += c;
            }
        } else if (Peek() == '#') {
            ++pos_;
            if (!IsDecimalDigit(Peek())) Fail("expected a character code after '#', found " + DescribeNext());
            int code = 0;
            while (IsDecimalDigit(Peek())) {
                code = code * 10 + (text_[pos_++] - '0');
                // Testing after every digit keeps code small, at most 2559 before the throw, so a
                // long run of digits cannot overflow the int. "#256" goes 2, 25, 256 and fails on
                // the last digit.
                if (code > kMaxByteCode) Fail("character code beyond #" + std::to_string(kMaxByteCode));
            }
            result += static_cast<char>(static_cast<unsigned char>(code));
        } else {
            return result;
        }
    }
}

// Items need no comma; a blank or newline between them separates them. ('a' 'b') has two items,
// but ('a''b') has one, containing a quote. "()" is an empty list.
std::vector<vcl::String> FormParser::ParseStringList(const std::string& propertyName) {
    const int startLine = line_;
    ++pos_;  // the "("
    std::vector<vcl::String> items;
    for (;;) {
        SkipBlanks();
        if (AtEnd()) FailAt(startLine, "unterminated list of property '" + propertyName + "'");
        if (Peek() == ')') {
            ++pos_;
            return items;
        }
        // Without this test ParseString would return an empty string and consume nothing, and the
        // loop would add empty items endlessly.
        if (Peek() != '\'' && Peek() != '#') {
            Fail("expected a string or ')' in the list of property '" + propertyName + "', found " + DescribeNext());
        }
        items.push_back(ParseString());
    }
}

// --- Writing -------------------------------------------------------------

[[noreturn]] void FailWrite(const std::string& what) { throw EFormError("cannot write form: " + what); }

void CheckName(const std::string& name, const char* what) {
    if (!IsIdentifier(name)) FailWrite(std::string(what) + " " + Quoted(name) + " is not an identifier");
}

// Walks the parts between dots. For "Font.Size" the first dot is at 4, giving "Font", then start
// becomes 5 and the rest is "Size". At the last part dot is npos, and substr cuts the oversized
// length to what is left.
void CheckPropertyName(const std::string& name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        const std::string_view part = std::string_view(name).substr(start, dot - start);
        if (!IsIdentifier(part)) FailWrite("property name " + Quoted(name) + " is not a dotted identifier");
        // Only the first part matters, because the parser compares just the first word of a line
        // with the keywords. "Font.end" reads back as a property.
        if (start == 0 && (part == kObjectKeyword || part == kEndKeyword)) {
            FailWrite("property name " + Quoted(name) + " begins with a reserved word");
        }
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}

// Switches between quoted runs and #codes, closing the quote before each code: a, newline, b
// becomes 'a'#10'b'. Bytes outside printable ASCII are all written as codes, which keeps the
// output to one line.
std::string StringText(const vcl::String& s) {
    // The loop would emit nothing for an empty string, leaving the property without a value.
    if (s.empty()) return "''";
    std::string out;
    bool quoted = false;
    for (char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPrintable(byte)) {
            if (!quoted) out += '\'';
            quoted = true;
            out += c;
            if (c == '\'') out += '\'';
        } else {
            if (quoted) out += '\'';
            quoted = false;
            out += '#';
            out += std::to_string(byte);
        }
    }
    if (quoted) out += '\'';
    return out;
}

std::string RealText(Extended value) {
    std::string text = ExtendedToText(value);
    // Without a "." or exponent the number would read back as an integer.
    if (text.find_first_of(".eIN") == std::string::npos) text += ".0";
    return text;
}

std::string ColorText(std::uint32_t rgb) {
    // The sizeof counts the terminating zero: 3 + 8 = 11 bytes, just enough for "0x", eight digits
    // and the terminator.
    char buffer[sizeof "0x" + kMaxColorHexDigits];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(rgb));
    return buffer;
}

// Writes the header and the properties only; WriteForm adds the children and the closing 'end'.
// Names are checked before they are appended, and a throw abandons the whole text.
void WriteObjectHeader(const FormObject& object, std::size_t depth, std::string& out) {
    CheckName(object.className, "class name");
    if (!object.name.empty()) CheckName(object.name, "object name");
    const std::string indent(depth * kIndentPerLevel, ' ');
    out += indent;
    out += kObjectKeyword;
    out += ' ';
    if (!object.name.empty()) out += object.name + ": ";
    out += object.className + "\n";
    std::unordered_set<std::string> lowerNames;
    for (const FormProperty& property : object.properties) {
        CheckPropertyName(property.name);
        if (!lowerNames.insert(LowerAscii(property.name)).second) {
            FailWrite("property " + Quoted(property.name) + " appears twice in object " + Quoted(object.name));
        }
        out +=
            indent + std::string(kIndentPerLevel, ' ') + property.name + " = " + FormValueText(property.value) + "\n";
    }
}

}  // namespace

EFormError FormErrorAt(const std::string& fileName, int line, const std::string& what) {
    return EFormError(fileName + ":" + std::to_string(line) + ": " + what);
}

// --- Values --------------------------------------------------------------

FormValue FormValue::FromIdentifier(std::string name) {
    return FormValue(Storage(std::in_place_index<0>, IdentifierValue{std::move(name)}));
}
FormValue FormValue::FromInteger(std::int64_t value) { return FormValue(Storage(std::in_place_index<1>, value)); }
FormValue FormValue::FromReal(Extended value) { return FormValue(Storage(std::in_place_index<2>, value)); }
FormValue FormValue::FromString(vcl::String text) {
    return FormValue(Storage(std::in_place_index<3>, std::move(text)));
}
FormValue FormValue::FromColor(std::uint32_t rgb) {
    return FormValue(Storage(std::in_place_index<4>, ColorValue{rgb}));
}
FormValue FormValue::FromStringList(std::vector<vcl::String> items) {
    return FormValue(Storage(std::in_place_index<5>, std::move(items)));
}

// Like its siblings, it throws on another kind and never converts. The reference points into this
// value and is good only while the value exists unchanged.
const std::string& FormValue::AsIdentifier() const {
    if (value_.index() != 0) throw EFormError("form value is not an identifier");
    return std::get<0>(value_).name;
}
std::int64_t FormValue::AsInteger() const {
    if (value_.index() != 1) throw EFormError("form value is not an integer");
    return std::get<1>(value_);
}
// An integer is not widened: a value read from "3" throws here, one read from "3.0" does not.
Extended FormValue::AsReal() const {
    if (value_.index() != 2) throw EFormError("form value is not a real");
    return std::get<2>(value_);
}
const vcl::String& FormValue::AsString() const {
    if (value_.index() != 3) throw EFormError("form value is not a string");
    return std::get<3>(value_);
}
std::uint32_t FormValue::AsColor() const {
    if (value_.index() != 4) throw EFormError("form value is not a colour");
    return std::get<4>(value_).rgb;
}
const std::vector<vcl::String>& FormValue::AsStringList() const {
    if (value_.index() != 5) throw EFormError("form value is not a list of strings");
    return std::get<5>(value_);
}

// Compares reals so that written and reread values can be matched: NaN equals NaN, whereas 0.0 and
// -0.0 differ. Values of different kinds are unequal, so integer 1 is not real 1.0.
bool operator==(const FormValue& a, const FormValue& b) {
    if (a.kind() == FormValue::Kind::Real && b.kind() == FormValue::Kind::Real) {
        const Extended x = a.AsReal();
        const Extended y = b.AsReal();
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return x == y && std::signbit(x) == std::signbit(y);
    }
    return a.value_ == b.value_;
}

// --- Documents -----------------------------------------------------------

FormObject ParseForm(std::string_view text, const std::string& fileName, int firstLine) {
    return FormParser(text, fileName, firstLine).ParseDocument();
}

bool IsIdentifierValue(std::string_view name) { return IsIdentifier(name) && name != kNaNWord && name != kInfWord; }

std::string FormValueText(const FormValue& value) {
    switch (value.kind()) {
        case FormValue::Kind::Identifier: {
            const std::string& name = value.AsIdentifier();
            if (!IsIdentifierValue(name)) {
                FailWrite("identifier value " + Quoted(name) + " would not read back as an identifier");
            }
            return name;
        }
        case FormValue::Kind::Integer: return std::to_string(value.AsInteger());
        case FormValue::Kind::Real: return RealText(value.AsReal());
        case FormValue::Kind::String: return StringText(value.AsString());
        case FormValue::Kind::Color: return ColorText(value.AsColor());
        case FormValue::Kind::StringList: {
            const auto& items = value.AsStringList();
            if (items.empty()) return "()";
            std::string text = "(";
            for (const vcl::String& item : items) text += " " + StringText(item);
            return text + " )";
        }
    }
    FailWrite("unknown value kind");
}

std::string WriteForm(const FormObject& root) {
    // An explicit stack, so a deep document cannot exhaust the call stack.
    struct Pending {
        const FormObject* object;
        std::size_t nextChild;
    };
    std::string out;
    std::vector<Pending> open;
    WriteObjectHeader(root, 0, out);
    open.push_back({&root, 0});
    while (!open.empty()) {
        // This reference dies when push_back below reallocates the stack, so nextChild is advanced
        // before that and top is not used afterwards. The child reference points into the document
        // and stays valid.
        Pending& top = open.back();
        if (top.nextChild == top.object->children.size()) {
            // The object being closed is still on the stack, so its depth is one less than the
            // stack size; the root's 'end' gets no indent.
            out += std::string((open.size() - 1) * kIndentPerLevel, ' ');
            out += kEndKeyword;
            out += '\n';
            open.pop_back();
            continue;
        }
        const FormObject& child = top.object->children[top.nextChild++];
        if (open.size() >= static_cast<std::size_t>(kMaxFormDepth)) {
            FailWrite("objects nested deeper than " + std::to_string(kMaxFormDepth) + " levels");
        }
        // The child is not pushed yet, so the current stack size equals its depth.
        WriteObjectHeader(child, open.size(), out);
        open.push_back({&child, 0});
    }
    return out;
}

}  // namespace vcl::forms
