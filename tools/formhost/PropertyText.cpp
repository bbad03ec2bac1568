#include "PropertyText.h"

#include <algorithm>

#include "ValueText.h"
#include "vcl/classes/Component.h"
#include "vcl/controls/Graphics.h"
#include "vcl/rtl/ExactFloat.h"

namespace formhost {
namespace {
using vcl::PropertyKind;
using vcl::PropertyValue;

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";
// What `get` shows for an event without a handler or an empty reference; the
// library keeps no text for code.
constexpr std::string_view kNoHandler = "nil";
constexpr std::string_view kUnnamedHandler = "(handler)";

[[noreturn]] void Refuse(const vcl::PropertyInfo& property, const std::string& what, const Word& word) {
    throw ValueSyntaxError(WrittenForm(word) + " is not " + what + " (property " + std::string(property.Name()) + ")");
}

const Word& SingleWord(const vcl::PropertyInfo& property, std::span<const Word> words) {
    if (words.size() != 1)
        throw ValueSyntaxError("property " + std::string(property.Name()) + " takes one word as its value");
    return words.front();
}

const std::string& BareText(const Word& word) {
    static const std::string none;
    return word.kind == WordKind::Bare ? word.text : none;
}

std::int64_t ParseInteger(const vcl::PropertyInfo& property, const Word& word) {
    auto value = ParseWholeNumber(BareText(word));
    if (!value) Refuse(property, "a whole number", word);
    return *value;
}

vcl::Extended ParseReal(const vcl::PropertyInfo& property, const Word& word) {
    vcl::Extended value = 0;
    if (word.kind != WordKind::Bare || !vcl::TextToExtended(word.text, value)) Refuse(property, "a real", word);
    return value;
}

bool ParseBoolean(const vcl::PropertyInfo& property, const Word& word) {
    if (BareText(word) == kTrue) return true;
    if (BareText(word) == kFalse) return false;
    Refuse(property, "True or False", word);
}

std::int64_t ParseEnumeration(const vcl::PropertyInfo& property, const Word& word) {
    auto names = property.EnumNames();
    auto found = std::find(names.begin(), names.end(), BareText(word));
    if (found == names.end()) Refuse(property, "a member of the property's enumeration", word);
    return found - names.begin();
}

std::int64_t ParseColor(const vcl::PropertyInfo& property, const Word& word) {
    if (auto color = vcl::ColorFromText(BareText(word))) return *color;
    Refuse(property, "a colour name or 0x and eight hex digits", word);
}

std::string ParseText(const vcl::PropertyInfo& property, const Word& word) {
    if (word.kind != WordKind::Quoted) Refuse(property, "a quoted text", word);
    return word.text;
}

// Collected straight into the compact list: a vector of strings would cost
// a string object an item.
vcl::StringList ParseTextList(const vcl::PropertyInfo& property, std::span<const Word> words) {
    const std::string expected = "property " + std::string(property.Name()) + " takes a list such as (\"a\" \"b\")";
    if (words.size() < 2 || words.front().kind != WordKind::OpenList || words.back().kind != WordKind::CloseList)
        throw ValueSyntaxError(expected);
    const std::span<const Word> items = words.subspan(1, words.size() - 2);
    std::size_t bytes = 0;
    for (const Word& word : items) {
        if (word.kind != WordKind::Quoted) throw ValueSyntaxError(expected);
        bytes += word.text.size();
    }
    vcl::StringList texts;
    texts.reserve(items.size(), bytes);
    for (const Word& word : items) texts.push_back(word.text);
    return texts;
}

std::string FormatEnumeration(const vcl::PropertyInfo& property, std::int64_t ordinal) {
    auto names = property.EnumNames();
    auto index = static_cast<std::size_t>(ordinal);
    if (ordinal >= 0 && index < names.size()) return names[index];
    return std::to_string(ordinal);
}

std::string FormatEvent(const vcl::TNotifyEvent& handler) {
    if (!handler.Assigned()) return std::string(kNoHandler);
    return handler.MethodName().empty() ? std::string(kUnnamedHandler) : handler.MethodName();
}
}  // namespace

PropertyValue ParsePropertyValue(const vcl::PropertyInfo& property, std::span<const Word> words) {
    if (property.Kind() == PropertyKind::TextList) return ParseTextList(property, words);
    const Word& word = SingleWord(property, words);
    switch (property.Kind()) {
        case PropertyKind::Integer: return ParseInteger(property, word);
        case PropertyKind::Real: return ParseReal(property, word);
        case PropertyKind::Boolean: return ParseBoolean(property, word);
        case PropertyKind::Enumeration: return ParseEnumeration(property, word);
        case PropertyKind::Color: return ParseColor(property, word);
        case PropertyKind::Text: return ParseText(property, word);
        case PropertyKind::Event:
            throw ValueSyntaxError("event " + std::string(property.Name()) +
                                   " is not set by value: use on, off or unhandle");
        case PropertyKind::TextList:
        case PropertyKind::Component: break;  // a name the session looks up on its form
    }
    throw ValueSyntaxError("property " + std::string(property.Name()) + " cannot be set from a script");
}

std::string FormatPropertyValue(const vcl::PropertyInfo& property, const PropertyValue& value) {
    switch (property.Kind()) {
        case PropertyKind::Integer: return std::to_string(std::get<std::int64_t>(value));
        case PropertyKind::Real: return vcl::ExtendedToText(std::get<vcl::Extended>(value));
        case PropertyKind::Boolean: return std::string(std::get<bool>(value) ? kTrue : kFalse);
        case PropertyKind::Enumeration: return FormatEnumeration(property, std::get<std::int64_t>(value));
        case PropertyKind::Color: return vcl::ColorToText(static_cast<vcl::TColor>(std::get<std::int64_t>(value)));
        case PropertyKind::Text: return QuoteText(std::get<std::string>(value));
        case PropertyKind::Event: return FormatEvent(std::get<vcl::TNotifyEvent>(value));
        case PropertyKind::TextList: return QuoteTextList(std::get<vcl::StringList>(value));
        case PropertyKind::Component: {
            const vcl::TComponent* referenced = std::get<vcl::TComponent*>(value);
            return referenced ? referenced->Name() : std::string(kNoHandler);
        }
    }
    return {};
}

}  // namespace formhost
