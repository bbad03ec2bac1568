#include "PropertyText.h"

#include "quelt/hostshared/ValueText.h"

namespace formhost {
namespace {
using vcl::PropertyValue;

[[noreturn]] void Refuse(const vcl::PropertyInfo& property, const std::string& what, const Word& word) {
    throw ValueSyntaxError(WrittenForm(word) + " is not " + what + " (property " + std::string(property.Name()) + ")");
}

const Word& SingleWord(const vcl::PropertyInfo& property, std::span<const Word> words) {
    if (words.size() != 1)
        throw ValueSyntaxError("property " + std::string(property.Name()) + " takes one word as its value");
    return words.front();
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

}  // namespace

PropertyValue ParsePropertyValue(const vcl::PropertyInfo& property, std::span<const Word> words) {
    const hostshared::ValueSpelling& spelling = hostshared::SpellingOf(property.Kind());
    if (spelling.scriptForm == hostshared::ScriptForm::List) return ParseTextList(property, words);
    const Word& word = SingleWord(property, words);
    if (spelling.scriptForm == hostshared::ScriptForm::NotByValue)
        throw ValueSyntaxError("event " + std::string(property.Name()) +
                               " is not set by value: use on, off or unhandle");
    if (spelling.scriptForm == hostshared::ScriptForm::Reference)
        throw ValueSyntaxError("property " + std::string(property.Name()) + " cannot be set from a script");
    const WordKind written = spelling.scriptForm == hostshared::ScriptForm::Quoted ? WordKind::Quoted : WordKind::Bare;
    auto value = word.kind == written ? spelling.scriptValue(property, word.text) : std::nullopt;
    if (!value) Refuse(property, spelling.scriptExpects, word);
    return *std::move(value);
}

std::string FormatPropertyValue(const vcl::PropertyInfo& property, const PropertyValue& value) {
    return hostshared::SpellingOf(property.Kind()).scriptText(property, value);
}

}  // namespace formhost
