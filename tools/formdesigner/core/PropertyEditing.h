#pragma once
// A published property as an object inspector edits it: the text of its
// value, the value of a text entered, the choices a list offers, and the
// write through the property's setter.
//
// Reals are shown and read in the "." form, in the fewest digits that read
// back to the same 80 bits; colours by name or as 0x and eight hex digits;
// a list of texts one text a line.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/classes/Property.h"

namespace formdesigner {

// A text that is no value of the property.
class PropertyInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EditorText(const vcl::PropertyInfo& property, const vcl::PropertyValue& value);
// Raises PropertyInputError naming the property and what it takes.
vcl::PropertyValue ValueFromEditorText(const vcl::PropertyInfo& property, const std::string& text);

// What a list editor offers: an enumeration's members, False and True, the
// names of a type's named values (colours); empty for other kinds.
std::vector<std::string> ValueChoices(const vcl::PropertyInfo& property);

// Runs the property's setter with the value. When the setter raises, the
// result is its message and the object keeps what the setter left it.
std::optional<std::string> ApplyPropertyValue(vcl::TPersistent& object, const vcl::PropertyInfo& property,
                                              const vcl::PropertyValue& value);

// Colours travel as 0x00BBGGRR; these turn them to and from red, green, blue.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};
Rgb ColorValueToRgb(std::int64_t value);
std::int64_t RgbToColorValue(const Rgb& rgb);

}  // namespace formdesigner
