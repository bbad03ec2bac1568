/*
 * Splits a line into words in one pass from left to right, and writes words back in script form
 * for messages. The reader looks at the next character to choose between a list, a parenthesis, a
 * quoted word and a bare word, and each branch moves the shared position past what it took. A
 * parenthesis is first tried as a whole list; if that fails, the position goes back and the parts
 * are read singly.
 */
#include "ScriptLexer.h"

#include <algorithm>
#include <optional>

#include "quelt/trace/TextEscapes.h"

namespace formhost {
namespace {
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kComment = '#';
constexpr char kOpenList = '(';
constexpr char kCloseList = ')';
constexpr int kHexBase = 16;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A quote is left out on purpose, so that BareWord meets it and can refuse it instead of quietly
// starting a new word.
bool EndsBareWord(char c) { return IsBlank(c) || c == kComment || c == kOpenList || c == kCloseList; }

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    std::vector<Word> Words() {
        std::vector<Word> words;
        for (;;) {
            while (!AtEnd() && IsBlank(Peek())) ++pos_;
            if (AtEnd() || Peek() == kComment) return words;
            char c = Peek();
            if (c == kOpenList) {
                ++pos_;
                if (std::optional<Word> list = FoldedList()) {
                    words.push_back(*std::move(list));
                } else {
                    // The position is just after the parenthesis again, so the loop reads the rest
                    // as usual: ("a" b) gives an open parenthesis, a quoted a, a bare b and a
                    // close parenthesis.
                    words.push_back({WordKind::OpenList, std::string(1, c), {}});
                }
            } else if (c == kCloseList) {
                ++pos_;
                words.push_back({c == kOpenList ? WordKind::OpenList : WordKind::CloseList, std::string(1, c), {}});
            } else if (c == kQuote) {
                words.push_back({WordKind::Quoted, QuotedWord(), {}});
            } else {
                words.push_back({WordKind::Bare, BareWord(), {}});
            }
        }
    }

private:
    bool AtEnd() const { return pos_ >= line_.size(); }
    char Peek() const { return line_[pos_]; }

    // The quoted words from here to the closing parenthesis as one list
    // word; nothing, and back where it began, when something else comes
    // first, so that the parts are then read as words of their own.
    std::optional<Word> FoldedList() {
        const std::size_t start = pos_;
        Word list{WordKind::List, std::string(1, kOpenList), {}};
        for (;;) {
            while (!AtEnd() && IsBlank(Peek())) ++pos_;
            // Tested before any item is read, so () is a list too, with no items.
            if (!AtEnd() && Peek() == kCloseList) {
                ++pos_;
                return list;
            }
            // A comment sign or the line's end also stops the folding. An unterminated quote or
            // bad escape inside the list doesn't fall back: QuotedWord throws straight out of
            // here.
            if (AtEnd() || Peek() != kQuote) {
                pos_ = start;
                return std::nullopt;
            }
            list.items.push_back(QuotedWord());
        }
    }

    // The caller has already ruled out blanks, comments, parentheses and a quote at this point, so
    // at least one character is taken and the loop in Words moves on.
    std::string BareWord() {
        std::string text;
        while (!AtEnd() && !EndsBareWord(Peek())) {
            if (Peek() == kQuote) throw LexError("a quote inside a word (quote the whole word)");
            text += line_[pos_++];
        }
        return text;
    }

    std::string QuotedWord() {
        ++pos_;  // the opening quote
        std::string text;
        // Escapes only shorten the text, so this is all it needs, however long.
        text.reserve(QuotedLength());
        for (;;) {
            if (AtEnd()) throw LexError("unterminated quoted text");
            char c = line_[pos_++];
            if (c == kQuote) break;
            text += c == kEscape ? Escape() : c;
        }
        // A quoted word is a word of its own: "a"b would be ambiguous.
        if (!AtEnd() && !EndsBareWord(Peek())) throw LexError("a quoted text must be followed by a blank");
        return text;
    }

    // The number of characters from here to the closing quote, or to the end
    // of the line when there is none.
    std::size_t QuotedLength() const {
        // An escape is stepped over as two characters so that \" isn't taken for the end. For
        // a\"b" the steps are 1, 2 and 1, which reserves 4 for a text of 3.
        std::size_t end = pos_;
        while (end < line_.size() && line_[end] != kQuote) end += line_[end] == kEscape ? 2 : 1;
        // A backslash as the line's last character makes the step overshoot by one, hence the cap.
        return std::min(end, line_.size()) - pos_;
    }

    char Escape() {
        if (AtEnd()) throw LexError("unterminated quoted text");
        char c = line_[pos_++];
        switch (c) {
            case '"': return '"';
            case '\\': return '\\';
            case 't': return '\t';
            case 'n': return '\n';
            case 'x': {
                // Both digits are checked against the line's end before they are read, since the
                // line may stop right after \x or after one digit.
                std::optional<int> high = AtEnd() ? std::nullopt : HexDigit(line_[pos_]);
                std::optional<int> low = pos_ + 1 >= line_.size() ? std::nullopt : HexDigit(line_[pos_ + 1]);
                if (!high || !low) throw LexError("\\x must be followed by two hex digits");
                pos_ += 2;
                // For \x41 this is 4 * 16 + 1 = 65, the letter A.
                return static_cast<char>(*high * kHexBase + *low);
            }
            default: throw LexError(std::string("unknown escape \\") + c);
        }
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};
}  // namespace

std::vector<Word> SplitScriptLine(std::string_view line) { return LineReader(line).Words(); }

std::string WrittenForm(const Word& word) {
    if (word.kind == WordKind::Quoted) return quelt::trace::QuoteText(word.text);
    if (word.kind != WordKind::List) return word.text;
    // The spacing is made uniform: ("a" "b") comes back as ( "a" "b" ), and an empty list as ( ).
    std::string line(1, kOpenList);
    for (std::size_t i = 0; i < word.items.size(); ++i) line += ' ' + quelt::trace::QuoteText(word.items[i]);
    return line + ' ' + kCloseList;
}

std::string WrittenForm(const std::vector<Word>& words) {
    std::string line;
    for (const Word& word : words) {
        if (!line.empty()) line += ' ';
        line += WrittenForm(word);
    }
    return line;
}

std::size_t WrittenWordCount(std::span<const Word> words) {
    std::size_t count = 0;
    // The two are the parentheses, so an empty list still counts as two words.
    for (const Word& word : words) count += word.kind == WordKind::List ? word.items.size() + 2 : 1;
    return count;
}

}  // namespace formhost
