#include "PropertyEditing.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "vcl/classes/Component.h"
#include "vcl/controls/Graphics.h"
#include "vcl/rtl/ExactFloat.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
using vcl::PropertyKind;
using vcl::PropertyValue;

constexpr const char* kFalse = "False";
constexpr const char* kTrue = "True";
constexpr int kByteBits = 8;
constexpr std::int64_t kByteMask = 0xFF;

[[noreturn]] void Refuse(const vcl::PropertyInfo& property, const std::string& text, const std::string& what) {
    throw PropertyInputError("'" + text + "' is not " + what + " (property " + std::string(property.Name()) + ")");
}

std::int64_t ParseInteger(const vcl::PropertyInfo& property, const std::string& text) {
    std::string_view digits(text);
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        Refuse(property, text, "a whole number from " + std::to_string(std::numeric_limits<std::int32_t>::min()) +
                                   " to " + std::to_string(std::numeric_limits<std::int32_t>::max()));
    return value;
}

std::int64_t ParseColor(const vcl::PropertyInfo& property, const std::string& text) {
    if (auto color = vcl::ColorFromText(text)) return *color;
    Refuse(property, text, "a colour name or 0x and eight hex digits");
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A last line break ends the last text; it starts no empty one.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}
}  // namespace

std::string EditorText(const vcl::PropertyInfo& property, const PropertyValue& value) {
    switch (property.Kind()) {
        case PropertyKind::Integer: return std::to_string(std::get<std::int64_t>(value));
        case PropertyKind::Real: return vcl::ExtendedToText(std::get<vcl::Extended>(value));
        case PropertyKind::Boolean: return std::get<bool>(value) ? kTrue : kFalse;
        case PropertyKind::Enumeration: {
            auto names = property.EnumNames();
            auto ordinal = std::get<std::int64_t>(value);
            if (ordinal >= 0 && static_cast<std::size_t>(ordinal) < names.size()) return names[ordinal];
            return std::to_string(ordinal);
        }
        case PropertyKind::Color: return vcl::ColorToText(static_cast<vcl::TColor>(std::get<std::int64_t>(value)));
        case PropertyKind::Text: return std::get<std::string>(value);
        case PropertyKind::Event: return std::get<vcl::TNotifyEvent>(value).MethodName();
        case PropertyKind::TextList: return JoinLines(std::get<vcl::StringList>(value));
        case PropertyKind::Component: {
            const vcl::TComponent* referenced = std::get<vcl::TComponent*>(value);
            return referenced ? referenced->Name() : std::string();
        }
    }
    return {};
}

PropertyValue ValueFromEditorText(const vcl::PropertyInfo& property, const std::string& text) {
    switch (property.Kind()) {
        case PropertyKind::Integer: return ParseInteger(property, text);
        case PropertyKind::Real: {
            vcl::Extended value = 0;
            if (!vcl::TextToExtended(text, value)) Refuse(property, text, "a real in the form 1.5 or 2e-3");
            return value;
        }
        case PropertyKind::Boolean:
            if (text == kTrue) return true;
            if (text == kFalse) return false;
            Refuse(property, text, "True or False");
        case PropertyKind::Enumeration: {
            auto names = property.EnumNames();
            auto found = std::find(names.begin(), names.end(), text);
            if (found == names.end()) Refuse(property, text, "a member of the property's enumeration");
            return static_cast<std::int64_t>(found - names.begin());
        }
        case PropertyKind::Color: return ParseColor(property, text);
        case PropertyKind::Text: return text;
        case PropertyKind::TextList: return SplitLines(text);
        case PropertyKind::Event: break;
        case PropertyKind::Component:
            throw PropertyInputError("property " + std::string(property.Name()) +
                                     " names a control of the form; the inspector does not edit it yet");
    }
    throw PropertyInputError("event " + std::string(property.Name()) + " names a method of the form");
}

std::vector<std::string> ValueChoices(const vcl::PropertyInfo& property) {
    switch (property.Kind()) {
        case PropertyKind::Enumeration: return {property.EnumNames().begin(), property.EnumNames().end()};
        case PropertyKind::Boolean: return {kFalse, kTrue};
        case PropertyKind::Color:
            if (const vcl::IdentMap* idents = property.Idents(); idents && idents->allIdents) return idents->allIdents();
            return {};
        default: return {};
    }
}

std::optional<std::string> ApplyPropertyValue(vcl::TPersistent& object, const vcl::PropertyInfo& property,
                                              const PropertyValue& value) {
    try {
        property.Set(object, value);
    } catch (const vcl::Exception& raised) {
        return raised.Message();
    }
    return std::nullopt;
}

Rgb ColorValueToRgb(std::int64_t value) {
    return {static_cast<int>(value & kByteMask), static_cast<int>((value >> kByteBits) & kByteMask),
            static_cast<int>((value >> (2 * kByteBits)) & kByteMask)};
}

std::int64_t RgbToColorValue(const Rgb& rgb) {
    return (std::int64_t{rgb.blue} << (2 * kByteBits)) | (std::int64_t{rgb.green} << kByteBits) | rgb.red;
}

}  // namespace formdesigner
