/*
 * Translates between a property's value and the text an inspector edits, and writes values through
 * the setter. The spelling for each kind comes from a table shared with the host, so this code
 * holds no formats of its own. Bad text is reported by an exception, while a setter that raises is
 * reported by a returned message.
 */
#include "PropertyEditing.h"

#include <cstdint>

#include "quelt/hostshared/ValueText.h"
#include "vcl/rtl/Exception.h"

namespace formdesigner {
namespace {
using vcl::PropertyValue;

constexpr int kByteBits = 8;
constexpr std::int64_t kByteMask = 0xFF;
}  // namespace

std::string EditorText(const vcl::PropertyInfo& property, const PropertyValue& value) {
    return hostshared::SpellingOf(property.Kind()).inspectorText(property, value);
}

PropertyValue ValueFromEditorText(const vcl::PropertyInfo& property, const std::string& text) {
    // Events and components are turned away before the spelling is consulted, because their texts
    // name things of a form and no form is passed in here.
    if (property.Kind() == vcl::PropertyKind::Event)
        throw PropertyInputError("event " + std::string(property.Name()) + " names a method of the form");
    if (property.Kind() == vcl::PropertyKind::Component)
        throw PropertyInputError("property " + std::string(property.Name()) +
                                 " names a control of the form; the inspector does not edit it yet");
    const hostshared::ValueSpelling& spelling = hostshared::SpellingOf(property.Kind());
    if (auto value = spelling.inspectorValue(property, text)) return *std::move(value);
    throw PropertyInputError("'" + text + "' is not " + spelling.inspectorExpects + " (property " +
                             std::string(property.Name()) + ")");
}

std::vector<std::string> ValueChoices(const vcl::PropertyInfo& property) {
    return hostshared::SpellingOf(property.Kind()).choices(property);
}

std::optional<std::string> ApplyPropertyValue(vcl::TPersistent& object, const vcl::PropertyInfo& property,
                                              const PropertyValue& value) {
    try {
        property.Set(object, value);
    } catch (const vcl::Exception& raised) {
        // Only vcl::Exception becomes a message; anything else thrown by the setter passes on to
        // the caller.
        return raised.Message();
    }
    return std::nullopt;
}

// Red sits in the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255. Bits above the third
// byte are dropped.
Rgb ColorValueToRgb(std::int64_t value) {
    return {static_cast<int>(value & kByteMask), static_cast<int>((value >> kByteBits) & kByteMask),
            static_cast<int>((value >> (2 * kByteBits)) & kByteMask)};
}

// Each part must be within 0 to 255, since nothing is masked and a larger one would spill into its
// neighbour. The widening to 64 bits comes before the shifts.
std::int64_t RgbToColorValue(const Rgb& rgb) {
    return (std::int64_t{rgb.blue} << (2 * kByteBits)) | (std::int64_t{rgb.green} << kByteBits) | rgb.red;
}

}  // namespace formdesigner
