/*
 * Converts property values to and from text through one table with a row per property kind. A
 * caller gets the row from SpellingOf and calls its function pointers, using the script columns or
 * the inspector columns. The functions that write text expect the value type of their own kind,
 * while those that read text answer nullopt for text they cannot accept. Every function column is
 * filled, with NoValue or NoChoices where a kind has nothing to give, so callers need no null
 * check.
 */
#include "quelt/hostshared/ValueText.h"

#include <array>
#include <charconv>
#include <limits>

#include "quelt/trace/TextEscapes.h"
#include "vcl/classes/Component.h"
#include "vcl/classes/ValueNames.h"
#include "vcl/controls/Graphics.h"
#include "vcl/rtl/ExactFloat.h"

namespace hostshared {
namespace {
using vcl::PropertyInfo;
using vcl::PropertyKind;
using vcl::PropertyValue;
using Value = std::optional<PropertyValue>;

// What `get` shows for an event: the library keeps no text for code.
constexpr std::string_view kNoHandler = "nil";
// Shown for a handler that is assigned but has no method name, to tell it apart from an unset
// event.
constexpr std::string_view kUnnamedHandler = "(handler)";

// std::get throws if the value holds another type, so the row used must match the property's kind.
// This holds for all the text functions here.
std::string IntegerText(const PropertyInfo&, const PropertyValue& value) {
    return std::to_string(std::get<std::int64_t>(value));
}

std::string RealText(const PropertyInfo&, const PropertyValue& value) {
    return vcl::ExtendedToText(std::get<vcl::Extended>(value));
}

std::string BooleanText(const PropertyInfo&, const PropertyValue& value) {
    return std::string(vcl::BooleanName(std::get<bool>(value)));
}

std::string EnumerationText(const PropertyInfo& property, const PropertyValue& value) {
    auto ordinal = std::get<std::int64_t>(value);
    // An ordinal without a member name is shown as its number, so an unexpected value stays
    // visible.
    if (auto name = vcl::EnumMemberName(property, ordinal)) return std::string(*name);
    return std::to_string(ordinal);
}

std::string ColorText(const PropertyInfo&, const PropertyValue& value) {
    // Colours travel in the value as 64-bit integers and are narrowed only here; Color below
    // widens them again.
    return vcl::ColorToText(static_cast<vcl::TColor>(std::get<std::int64_t>(value)));
}

std::string PlainText(const PropertyInfo&, const PropertyValue& value) { return std::get<std::string>(value); }

std::string QuotedText(const PropertyInfo&, const PropertyValue& value) {
    return quelt::trace::QuoteText(std::get<std::string>(value));
}

std::string MethodText(const PropertyInfo&, const PropertyValue& value) {
    return std::get<vcl::TNotifyEvent>(value).MethodName();
}

std::string HandlerText(const PropertyInfo&, const PropertyValue& value) {
    const auto& handler = std::get<vcl::TNotifyEvent>(value);
    // Assignment is tested before the name, so an unset event gives nil and a nameless handler
    // gives (handler).
    if (!handler.Assigned()) return std::string(kNoHandler);
    return handler.MethodName().empty() ? std::string(kUnnamedHandler) : handler.MethodName();
}

// A null reference gives the caller's own word: nil for a script, an empty text for the inspector.
std::string ReferenceText(const PropertyInfo&, const PropertyValue& value, std::string_view none) {
    const vcl::TComponent* referenced = std::get<vcl::TComponent*>(value);
    return referenced ? referenced->Name() : std::string(none);
}

std::string ScriptReferenceText(const PropertyInfo& property, const PropertyValue& value) {
    return ReferenceText(property, value, kNoHandler);
}

std::string InspectorReferenceText(const PropertyInfo& property, const PropertyValue& value) {
    return ReferenceText(property, value, "");
}

std::string QuotedList(const PropertyInfo&, const PropertyValue& value) {
    return quelt::trace::QuoteTextList(std::get<vcl::StringList>(value).ToVector());
}

std::string LinesText(const PropertyInfo&, const PropertyValue& value) {
    const auto& lines = std::get<vcl::StringList>(value);
    std::string text;
    // Every text gets a line break, the last one too, so a final empty text survives: "a" and ""
    // become "a\n\n", which Lines splits back into the same two.
    for (std::size_t index = 0; index < lines.size(); ++index) (text += lines[index]) += '\n';
    return text;
}

// Accepts the full 64-bit range; the narrower limit applies only to the inspector's Int32Number.
Value WholeNumber(const PropertyInfo&, std::string_view text) {
    if (auto value = ParseWholeNumber(text)) return *value;
    return std::nullopt;
}

// The inspector edits the 32-bit whole numbers that the class library's
// integer properties hold.
Value Int32Number(const PropertyInfo&, std::string_view text) {
    // Parsing in 64 bits first lets 2147483648 be read exactly and then refused by the range test,
    // instead of wrapping to a negative number.
    auto value = ParseWholeNumber(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return *value;
}

Value Real(const PropertyInfo&, std::string_view text) {
    vcl::Extended value = 0;
    if (!vcl::TextToExtended(std::string(text), value)) return std::nullopt;
    return value;
}

Value Boolean(const PropertyInfo&, std::string_view text) {
    if (auto value = vcl::BooleanFromName(text)) return *value;
    return std::nullopt;
}

Value Member(const PropertyInfo& property, std::string_view text) {
    if (auto ordinal = vcl::EnumMemberOrdinal(property, text)) return *ordinal;
    return std::nullopt;
}

Value Color(const PropertyInfo&, std::string_view text) {
    // The explicit widening picks the integer type that ColorText reads back.
    if (auto color = vcl::ColorFromText(text)) return std::int64_t{*color};
    return std::nullopt;
}

// Accepts whatever it is given, the empty text included.
Value Text(const PropertyInfo&, std::string_view text) { return std::string(text); }

// "a\nb" and "a\nb\n" both give two texts, and an empty input gives an empty list.
Value Lines(const PropertyInfo&, std::string_view text) {
    vcl::StringList lines;
    while (!text.empty()) {
        // A last line break ends the last text; it starts no empty one.
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // The npos case needs its own branch: npos + 1 wraps to 0, which would remove nothing and
        // loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// Stands in the rows of kinds whose value cannot be made from the text and the property alone.
Value NoValue(const PropertyInfo&, std::string_view) { return std::nullopt; }

std::vector<std::string> NoChoices(const PropertyInfo&) { return {}; }

// False comes first, so a choice's index equals its truth value as a number.
std::vector<std::string> BooleanChoices(const PropertyInfo&) {
    return {std::string(vcl::kFalseName), std::string(vcl::kTrueName)};
}

std::vector<std::string> MemberChoices(const PropertyInfo& property) {
    return {property.EnumNames().begin(), property.EnumNames().end()};
}

std::vector<std::string> NamedValueChoices(const PropertyInfo& property) {
    // Both the map and its listing function may be absent; either way the list is empty.
    if (const vcl::IdentMap* idents = property.Idents(); idents && idents->allIdents) return idents->allIdents();
    return {};
}

// These three texts serve both the script and the inspector column of their rows, so the two
// refusals read alike.
constexpr const char* kColorExpected = "a colour name or 0x and eight hex digits";
constexpr const char* kBooleanExpected = "True or False";
constexpr const char* kMemberExpected = "a member of the property's enumeration";

// One row per kind, in the order of vcl::PropertyKind.
constexpr std::array<ValueSpelling, 9> kSpellings{{
    {PropertyKind::Integer, ScriptForm::Word, IntegerText, WholeNumber, "a whole number",  //
     IntegerText, Int32Number, "a whole number from -2147483648 to 2147483647", InspectorEditor::Line, NoChoices},
    {PropertyKind::Real, ScriptForm::Word, RealText, Real, "a real",  //
     RealText, Real, "a real in the form 1.5 or 2e-3", InspectorEditor::Line, NoChoices},
    {PropertyKind::Boolean, ScriptForm::Word, BooleanText, Boolean, kBooleanExpected,  //
     BooleanText, Boolean, kBooleanExpected, InspectorEditor::Choice, BooleanChoices},
    {PropertyKind::Enumeration, ScriptForm::Word, EnumerationText, Member, kMemberExpected,  //
     EnumerationText, Member, kMemberExpected, InspectorEditor::Choice, MemberChoices},
    {PropertyKind::Color, ScriptForm::Word, ColorText, Color, kColorExpected,  //
     ColorText, Color, kColorExpected, InspectorEditor::Color, NamedValueChoices},
    {PropertyKind::Text, ScriptForm::Quoted, QuotedText, Text, "a quoted text",  //
     PlainText, Text, "a text", InspectorEditor::Line, NoChoices},
    // The inspector offers the form's methods, which the document knows.
    {PropertyKind::Event, ScriptForm::NotByValue, HandlerText, NoValue, "",  //
     MethodText, NoValue, "", InspectorEditor::ChoiceOrName, NoChoices},
    {PropertyKind::TextList, ScriptForm::List, QuotedList, NoValue, "",  //
     LinesText, Lines, "texts one a line", InspectorEditor::Lines, NoChoices},
    // The inspector offers the form's controls, which the document knows.
    {PropertyKind::Component, ScriptForm::Reference, ScriptReferenceText, NoValue, "",  //
     InspectorReferenceText, NoValue, "", InspectorEditor::Choice, NoChoices},
}};
// SpellingOf uses the kind as an index, so a row out of place would give another kind's functions.
// Swapping Integer and Real, for example, stops the build here. A kind added after the last row
// passes this test and needs its own row.
static_assert([] {
    for (std::size_t row = 0; row < kSpellings.size(); ++row)
        if (static_cast<std::size_t>(kSpellings[row].kind) != row) return false;
    return true;
}());
}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
    // from_chars takes a '-' but no '+'.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    // Catches a lone "+" as well as an empty input.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches overflow, such as 9223372036854775808, and the end test catches
    // leftovers, such as the "a" in "12a".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A kind beyond the last row makes at() throw std::out_of_range rather than read past the table.
const ValueSpelling& SpellingOf(PropertyKind kind) { return kSpellings.at(static_cast<std::size_t>(kind)); }

}  // namespace hostshared
