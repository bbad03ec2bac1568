#pragma once
// Splits a script line into words.
//
// Words are separated by blanks (space, tab, and the CR of a CR LF line end).
// A word in double quotes may hold anything, with the escapes \" \\ \t \n
// and \xHH; outside quotes, '#' starts a comment that runs to the end of the
// line, and '(' and ')' stand as words of their own so that a list value
// reads as ( "a" "b" ) whether or not blanks separate its parts.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace formhost {

enum class WordKind { Bare, Quoted, OpenList, CloseList };

struct Word {
    WordKind kind = WordKind::Bare;
    std::string text;  // a quoted word's text with its escapes resolved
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

}  // namespace formhost
