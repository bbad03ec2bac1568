#pragma once
// The text form of form files as a neutral document: objects with their
// class, name, stored properties and child objects. Nothing here knows a
// component class; binding a document to components is the streaming layer's
// job.
//
// Example:
//
//   object Form1: TForm
//     Left = 10
//     Caption = 'He said ''hi'''#10'next line'
//     Color = 0x00FF8000
//     object Edit1: TQueltDataEntry
//       DataType = dtInteger
//       Max = 3.5
//       Items.Strings = ( 'False' 'True' )
//       OnChange = Edit1Change
//     end
//   end
//
// Syntax:
//   document  = object, with nothing but blanks after it
//   object    = "object" [name ":"] class { property | object } "end"
//               (without a name the object's name is empty)
//   property  = name-path "=" value        name-path: Ident { "." Ident }
//   value     = Ident                  an enumeration member, True, False, a
//                                      colour name or an event's method name
//             | integer                [+|-] digits, within 64 bits
//             | real                   the ExactFloat syntax with a "." or an
//                                      exponent, or the words NaN, Inf, -Inf
//             | "0x" 1 to 8 hex digits a colour
//             | string                 quoted parts 'it''s' and byte codes #10,
//                                      joined without blanks
//             | "(" { string } ")"     a list of strings, may span lines
// Ident is a letter or "_" followed by letters, digits and "_". Words match
// with their case: "object" and "end" cannot begin a property name, and NaN
// and Inf as values are reals, never identifiers. Each object header,
// property and "end" stands on a line of its own; only a list may go on over
// several lines. Blanks are spaces, tabs and CR, so CR LF line ends read too.
// Property names are unique within an object, their case ignored.
//
// The writer is canonical: two spaces of indentation per level, one property
// a line, properties before children, LF line ends; strings are quoted, with
// every byte below 0x20, 0x7F and 0x80 to 0xFF written as #NNN so the file is
// 7-bit text and any byte comes back; a real is always written with a "." or
// an exponent (1 is "1.0", negative zero "-0.0") so it reads back as a real;
// colours as 0x and eight upper-case hex digits; lists as ( 'a' 'b' ), or ()
// when empty. Reading what was written gives the same document, and writing
// that again gives the same bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vcl/rtl/Exception.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/rtl/Types.h"

namespace vcl::forms {

/// A form file that cannot be read, or a document that cannot be written so
/// that it reads back the same.
VCL_DECLARE_EXCEPTION(EFormError, Exception);

/// The error for something wrong at a line of a file: "form.qfm:12: what".
QUELT_API EFormError FormErrorAt(const std::string& fileName, int line, const std::string& what);

/// Objects may nest this deep, the outermost one counting as the first level.
inline constexpr int kMaxFormDepth = 64;

/// One property value of a form document: an integer, a real, a string, an identifier, a set of identifiers, a list
/// of strings or a nested object, with the line it was read from.
class QUELT_API FormValue {
public:
    /// What a value is, in the order of the alternatives it holds.
    enum class Kind { Identifier, Integer, Real, String, Color, StringList };

    /// A value of each kind.
    ///@{
    static FormValue FromIdentifier(std::string name);
    static FormValue FromInteger(std::int64_t value);
    static FormValue FromReal(Extended value);
    static FormValue FromString(vcl::String text);
    static FormValue FromColor(std::uint32_t rgb);
    static FormValue FromStringList(std::vector<vcl::String> items);
    ///@}

    /// The value's kind.
    Kind kind() const { return static_cast<Kind>(value_.index()); }

    /// Each raises EFormError when the value is of another kind.
    ///@{
    const std::string& AsIdentifier() const;
    std::int64_t AsInteger() const;
    Extended AsReal() const;
    const vcl::String& AsString() const;
    std::uint32_t AsColor() const;
    const std::vector<vcl::String>& AsStringList() const;
    ///@}

    /// Reals are equal when they have the same text form: every NaN equals
    /// every NaN, and 0 differs from -0.
    friend QUELT_API bool operator==(const FormValue& a, const FormValue& b);

private:
    struct IdentifierValue {
        std::string name;
        bool operator==(const IdentifierValue&) const = default;
    };
    struct ColorValue {
        std::uint32_t rgb;
        bool operator==(const ColorValue&) const = default;
    };
    /// The alternatives are in the order of Kind.
    using Storage =
        std::variant<IdentifierValue, std::int64_t, Extended, vcl::String, ColorValue, std::vector<vcl::String>>;

    explicit FormValue(Storage value) : value_(std::move(value)) {}

    Storage value_;
};

/// One stored property of an object: its name path, its value and the line it was read from.
struct QUELT_API FormProperty {
    /// The property's name, or a dotted path (Items.Strings).
    std::string name;
    /// Its value.
    FormValue value;
    /// Where the property's name stands; 0 for one made by code.
    int line = 0;  // where the property's name stands; 0 for one made by code
    /// Compares the content only, not where it stood in a file.
    bool operator==(const FormProperty& other) const { return name == other.name && value == other.value; }
};

/// One object of a form document: its class, its name, its stored properties in stored order and the objects it
/// owns.
struct QUELT_API FormObject {
    /// The class name, as the class registry knows it.
    std::string className;
    /// The object's name; empty for an object without one.
    std::string name;
    /// The stored properties, in stored order.
    std::vector<FormProperty> properties;
    /// The owned objects, in stored order.
    std::vector<FormObject> children;
    /// Where "object" stands; 0 for one made by code.
    int line = 0;  // where "object" stands; 0 for one made by code
    /// Compares the content only, not where it stood in a file.
    bool operator==(const FormObject& other) const {
        return className == other.className && name == other.name && properties == other.properties &&
               children == other.children;
    }
};

/// Reads a whole document; raises EFormError naming `fileName` and the line.
/// The text's first line is numbered `firstLine`: a caller that wraps a
/// user's text in a line of its own numbers that one 0, so that errors name
/// the user's lines.
QUELT_API FormObject ParseForm(std::string_view text, const std::string& fileName, int firstLine = 1);

/// Writes the document in the canonical form. Raises EFormError for a document
/// that would not read back the same: a name that is not an identifier or is a
/// reserved word, a duplicate property, an identifier value that is not an
/// identifier, or objects nested deeper than kMaxFormDepth.
QUELT_API std::string WriteForm(const FormObject& root);

/// One value as the writer writes it, for callers that show values.
QUELT_API std::string FormValueText(const FormValue& value);

/// Whether the writer writes the name as an identifier value that reads back
/// as one: an identifier, and none of the words that read as reals (NaN, Inf).
QUELT_API bool IsIdentifierValue(std::string_view name);

}  // namespace vcl::forms
