/*
 * Turns a script's words into a property value and a value back into text. The spelling looked up
 * for the property's kind decides both ways: its script form says which sort of word is
 * acceptable, and its functions do the conversion. Words that don't fit end in a ValueSyntaxError
 * naming the property.
 */
#include "PropertyText.h"

#include "quelt/hostshared/ValueText.h"

namespace formhost {
namespace {
using vcl::PropertyValue;

[[noreturn]] void Refuse(const vcl::PropertyInfo& property, const std::string& what, const Word& word) {
    throw ValueSyntaxError(WrittenForm(word) + " is not " + what + " (property " + std::string(property.Name()) + ")");
}

// A list is one word to the lexer but several as the script writes them.
Word& SingleWord(const vcl::PropertyInfo& property, std::span<Word> words) {
    if (words.size() != 1 || words.front().kind == WordKind::List)
        throw ValueSyntaxError("property " + std::string(property.Name()) + " takes one word as its value");
    return words.front();
}

// The lexer has already collected the items into the compact list.
vcl::StringList TakeTextList(const vcl::PropertyInfo& property, std::span<Word> words) {
    if (words.size() != 1 || words.front().kind != WordKind::List)
        throw ValueSyntaxError("property " + std::string(property.Name()) + " takes a list such as (\"a\" \"b\")");
    return std::move(words.front().items);
}

}  // namespace

// The list form is handled first because SingleWord refuses a list word. What remains must be
// exactly one word, even for the kinds refused just below.
PropertyValue ParsePropertyValue(const vcl::PropertyInfo& property, std::span<Word> words) {
    const hostshared::ValueSpelling& spelling = hostshared::SpellingOf(property.Kind());
    if (spelling.scriptForm == hostshared::ScriptForm::List) return TakeTextList(property, words);
    Word& word = SingleWord(property, words);
    if (spelling.scriptForm == hostshared::ScriptForm::NotByValue)
        throw ValueSyntaxError("event " + std::string(property.Name()) +
                               " is not set by value: use on, off or unhandle");
    if (spelling.scriptForm == hostshared::ScriptForm::Reference)
        throw ValueSyntaxError("property " + std::string(property.Name()) + " cannot be set from a script");
    // The quoting must match the kind: a number written as "12" in quotes is refused, and so is a
    // text without them.
    const WordKind written = spelling.scriptForm == hostshared::ScriptForm::Quoted ? WordKind::Quoted : WordKind::Bare;
    // A text is its word's text as it stands: no copy of a long one.
    if (property.Kind() == vcl::PropertyKind::Text && word.kind == written) return std::move(word.text);
    // A word of the wrong sort never reaches the converter; it gives no value, just as a word the
    // converter rejects does, so both get the same message.
    auto value = word.kind == written ? spelling.scriptValue(property, word.text) : std::nullopt;
    if (!value) Refuse(property, spelling.scriptExpects, word);
    return *std::move(value);
}

std::string FormatPropertyValue(const vcl::PropertyInfo& property, const PropertyValue& value) {
    return hostshared::SpellingOf(property.Kind()).scriptText(property, value);
}

}  // namespace formhost
