#pragma once
// A published property's values as texts, one row per kind of property: how
// a script writes a value (and `get` prints it), how the designer's inspector
// shows and reads it, and the choices a list of values offers. Everything
// that writes a value as text reads it from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/Property.h"

namespace hostshared {

// An optional sign and decimal digits, within 64 bits; nothing otherwise.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// How a script writes a value of the kind.
enum class ScriptForm {
    Word,       // a bare word: a number, a name, True or False
    Quoted,     // a text in double quotes
    List,       // ("a" "b")
    NotByValue,  // an event: set with on, off and unhandle
    Reference    // a control of the form: not set from a script
};

// How the inspector lets the user write a value of the kind.
enum class InspectorEditor {
    Line,    // one line of text
    Choice,  // a list of the choices
    ChoiceOrName,  // a list of the choices, or a new name typed
    Color,   // a list of the named colours beside a colour dialog
    Lines    // a text of several lines
};

struct ValueSpelling {
    vcl::PropertyKind kind;
    ScriptForm scriptForm;
    // The value as `get` prints it.
    std::string (*scriptText)(const vcl::PropertyInfo& property, const vcl::PropertyValue& value);
    // The value that a script's word (or quoted text) means; nothing for a
    // text that is no value of the property.
    std::optional<vcl::PropertyValue> (*scriptValue)(const vcl::PropertyInfo& property, std::string_view text);
    // What the script should have written, for a refusal.
    const char* scriptExpects;

    // The value as the inspector shows it (a list of texts one text a line).
    std::string (*inspectorText)(const vcl::PropertyInfo& property, const vcl::PropertyValue& value);
    // The value that an inspector's text means, or nothing.
    std::optional<vcl::PropertyValue> (*inspectorValue)(const vcl::PropertyInfo& property, std::string_view text);
    const char* inspectorExpects;
    InspectorEditor inspectorEditor;

    // What a list of values offers: an enumeration's members, False and True,
    // the names of a type's named values (colours); empty for other kinds.
    std::vector<std::string> (*choices)(const vcl::PropertyInfo& property);
};

const ValueSpelling& SpellingOf(vcl::PropertyKind kind);

}  // namespace hostshared
