#pragma once
// Splits a script line into words.
//
// Words are separated by blanks (space, tab, and the CR of a CR LF line end).
// A word in double quotes may hold anything, with the escapes \" \\ \t \n
// and \xHH; outside quotes, '#' starts a comment that runs to the end of the
// line, and '(' and ')' stand as words of their own so that a list value
// reads as ( "a" "b" ) whether or not blanks separate its parts.
//
// A list of quoted words, ( "a" "b" ), comes back as one word that holds its
// items in a compact list: a word an item would cost a string object each,
// many times the text of a long list. Anything else between the parentheses
// leaves them as words of their own, for the command to refuse.

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/StringList.h"

namespace formhost {

enum class WordKind { Bare, Quoted, OpenList, CloseList, List };

struct Word {
    WordKind kind = WordKind::Bare;
    std::string text;  // a quoted word's text with its escapes resolved
    vcl::StringList items;  // a list's items, their escapes resolved
};

// A line that cannot be split: an unterminated quote, an unknown escape, a
// quote inside a bare word.
class LexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Word> SplitScriptLine(std::string_view line);

// The word as a script writes it, for messages: a quoted word in quotes.
std::string WrittenForm(const Word& word);
// The words as a script line writes them, one blank between words.
std::string WrittenForm(const std::vector<Word>& words);
// How many words the script wrote: a list counts its parentheses and items.
std::size_t WrittenWordCount(std::span<const Word> words);

}  // namespace formhost
