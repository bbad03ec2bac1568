#pragma once
// Property values written as a program's source writes them: enumeration
// members by name, True/False, whole numbers, reals in the "." form, colours
// by name or as 0x and eight hex digits, texts in quotes, lists of texts in
// parentheses.

#include <span>
#include <stdexcept>
#include <string>

#include "ScriptLexer.h"
#include "vcl/classes/Property.h"

namespace formhost {

// Words that are no value of the property's kind.
class ValueSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value that the words write; all of them must be used. A text or a
// list of texts takes the word's own, which the word no longer holds.
vcl::PropertyValue ParsePropertyValue(const vcl::PropertyInfo& property, std::span<Word> words);

// The value as `get` prints it.
std::string FormatPropertyValue(const vcl::PropertyInfo& property, const vcl::PropertyValue& value);

}  // namespace formhost
