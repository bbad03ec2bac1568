#include "Checks.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vcl::sql {

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool Token::Is(std::string_view word) const { return kind != Text && Upper(text) == Upper(word); }

std::vector<Token> Tokens(std::string_view sql) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto quoted = [&](char close, Token::Kind kind) {
        std::string text;
        for (++i; i < sql.size(); ++i) {
            if (sql[i] == close) {
                if (i + 1 < sql.size() && sql[i + 1] == close && close != ']') {
                    text += close;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            text += sql[i];
        }
        tokens.push_back({kind, text});
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (c == '"') {
            quoted('"', Token::Name);
        } else if (c == '`') {
            quoted('`', Token::Name);
        } else if (c == '[') {
            quoted(']', Token::Name);
        } else if (c == '\'') {
            quoted('\'', Token::Text);
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            const std::size_t start = i;
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) ++i;
            tokens.push_back({Token::Number, std::string(sql.substr(start, i - start))});
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t start = i;
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' || sql[i] == '$' ||
                                      static_cast<unsigned char>(sql[i]) >= 0x80))
                ++i;
            tokens.push_back({Token::Name, std::string(sql.substr(start, i - start))});
        } else {
            // Two-character comparisons, and the cast, stay one sign.
            static constexpr std::string_view kPairs[] = {"<=", ">=", "!=", "<>", "==", "::"};
            std::string sign(1, c);
            if (std::find(std::begin(kPairs), std::end(kPairs), sql.substr(i, 2)) != std::end(kPairs)) sign += sql[++i];
            ++i;
            tokens.push_back({Token::Sign, sign});
        }
    }
    return tokens;
}

namespace {
TFieldDef* ColumnNamed(std::vector<TFieldDef>& columns, const Token& token) {
    if (token.kind != Token::Name) return nullptr;
    for (TFieldDef& column : columns)
        if (Upper(column.name) == Upper(token.text)) return &column;
    return nullptr;
}

// The tokens of one CHECK expression, read front to back.
class Reader {
public:
    Reader(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : tokens_(tokens), at_(begin), end_(end) {}
    bool Done() const { return at_ >= end_; }
    std::size_t Position() const { return at_; }
    void Seek(std::size_t position) { at_ = position; }
    const Token* Peek() const { return at_ < end_ ? &tokens_[at_] : nullptr; }
    // The next token when it is this word or sign, taken.
    bool Take(std::string_view word) {
        if (!Peek() || !Peek()->Is(word)) return false;
        ++at_;
        return true;
    }
    const Token* TakeSign() {
        if (!Peek() || Peek()->kind != Token::Sign) return nullptr;
        return &tokens_[at_++];
    }
    TFieldDef* TakeColumn(std::vector<TFieldDef>& columns) {
        TFieldDef* column = Peek() ? ColumnNamed(columns, *Peek()) : nullptr;
        if (column) ++at_;
        return column;
    }
    // A number with an optional sign, in parentheses or not, cast or not: `-5`, `(0)::numeric`, `'-5'::integer`.
    std::optional<TDecimal> TakeNumber() {
        const std::size_t start = at_;
        std::optional<TDecimal> value;
        if (Take("(")) {
            value = TakeNumber();
            if (value && !Take(")")) value.reset();
        } else {
            std::string sign;
            if (Take("-")) sign = "-";
            else Take("+");
            const Token* word = Peek();
            if (word && word->kind == Token::Number) {
                value = TDecimal::Parse(sign + word->text);
                ++at_;
            } else if (word && word->kind == Token::Text && sign.empty() && at_ + 1 < end_ && tokens_[at_ + 1].Is("::")) {
                // A quoted constant counts only as a cast makes it a number.
                value = TDecimal::Parse(word->text);
                ++at_;
            }
        }
        if (value) TakeCasts();
        else at_ = start;
        return value;
    }

private:
    // `::type`, as many as there are; a type's name may be more than one word (`double precision`).
    void TakeCasts() {
        while (Take("::"))
            while (Peek() && Peek()->kind == Token::Name && !Peek()->Is("AND")) ++at_;
    }

    const std::vector<Token>& tokens_;
    std::size_t at_;
    std::size_t end_;
};

void Narrow(TFieldDef& column, const std::optional<TDecimal>& low, const std::optional<TDecimal>& high) {
    if (low && (!column.minValue || TDecimal::Compare(*low, *column.minValue) > 0)) column.minValue = low;
    if (high && (!column.maxValue || TDecimal::Compare(*high, *column.maxValue) < 0)) column.maxValue = high;
}

// `x > n` on a whole-number column is `x >= n + 1`; elsewhere it has no inclusive bound.
std::optional<TDecimal> Strictly(const TFieldDef& column, const TDecimal& bound, int step) {
    const std::optional<std::int64_t> whole = bound.ToInteger();
    if (column.type != ftInteger || !whole) return std::nullopt;
    return TDecimal::FromInteger(*whole + step);
}

// `column op bound`, with the comparison turned round for `bound op column`.
bool Compared(TFieldDef& column, std::string op, const TDecimal& bound, bool columnFirst) {
    if (!columnFirst) {
        if (op == "<") op = ">";
        else if (op == ">") op = "<";
        else if (op == "<=") op = ">=";
        else if (op == ">=") op = "<=";
    }
    if (op == ">=") Narrow(column, bound, std::nullopt);
    else if (op == "<=") Narrow(column, std::nullopt, bound);
    else if (op == ">") Narrow(column, Strictly(column, bound, 1), std::nullopt);
    else if (op == "<") Narrow(column, std::nullopt, Strictly(column, bound, -1));
    else return false;
    return true;
}

bool ReadConjunction(Reader& in, std::vector<TFieldDef>& columns);

// One conjunct of a CHECK: `col BETWEEN a AND b`, `col op n`, `n op col`, `col IN (0, 1)`, or bounds joined by
// AND in parentheses; false, with the reader anywhere, for anything else.
bool ReadBound(Reader& in, std::vector<TFieldDef>& columns) {
    const std::size_t start = in.Position();
    if (in.Take("(")) {
        if (ReadConjunction(in, columns) && in.Take(")")) return true;
        // Perhaps a number in parentheses that a column follows.
        in.Seek(start);
    }
    if (TFieldDef* column = in.TakeColumn(columns)) {
        if (in.Take("BETWEEN")) {
            std::optional<TDecimal> low = in.TakeNumber();
            if (!low || !in.Take("AND")) return false;
            std::optional<TDecimal> high = in.TakeNumber();
            if (!high) return false;
            Narrow(*column, low, high);
            return true;
        }
        if (in.Take("IN")) {
            if (!in.Take("(")) return false;
            std::optional<TDecimal> first = in.TakeNumber();
            if (!first || !in.Take(",")) return false;
            std::optional<TDecimal> second = in.TakeNumber();
            if (!second || !in.Take(")")) return false;
            const TDecimal one = TDecimal::FromInteger(1);
            const bool zeroOne = (first->IsZero() && *second == one) || (second->IsZero() && *first == one);
            if (zeroOne && column->type == ftInteger) column->type = ftBoolean;
            return zeroOne;
        }
        const Token* op = in.TakeSign();
        std::optional<TDecimal> bound = op ? in.TakeNumber() : std::nullopt;
        return bound && Compared(*column, op->text, *bound, true);
    }
    std::optional<TDecimal> bound = in.TakeNumber();
    const Token* op = bound ? in.TakeSign() : nullptr;
    TFieldDef* column = op ? in.TakeColumn(columns) : nullptr;
    return column && Compared(*column, op->text, *bound, false);
}

// Bounds joined by AND, up to what follows them.
bool ReadConjunction(Reader& in, std::vector<TFieldDef>& columns) {
    do {
        if (!ReadBound(in, columns)) return false;
    } while (in.Take("AND"));
    return true;
}

// The bounds of an expression that is bounds joined by AND, and nothing else.
void ReadBounds(const std::vector<Token>& t, std::size_t begin, std::size_t end, std::vector<TFieldDef>& columns) {
    std::vector<TFieldDef> trial = columns;
    Reader in(t, begin, end);
    if (ReadConjunction(in, trial) && in.Done()) columns = std::move(trial);
}

std::string Joined(const std::vector<Token>& t, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) text += (text.empty() ? "" : " ") + t[i].text;
    return text;
}
}  // namespace

std::vector<Check> ReadChecks(std::string_view text, std::vector<TFieldDef>& columns) {
    const std::vector<Token> t = Tokens(text);
    std::vector<Check> checks;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].Is("CHECK") || t[i + 1].text != "(") continue;
        Check check;
        if (i >= 2 && t[i - 2].Is("CONSTRAINT")) check.name = t[i - 1].text;
        std::size_t end = i + 2;
        for (int depth = 1; end < t.size(); ++end) {
            if (t[end].kind == Token::Sign && t[end].text == "(") ++depth;
            if (t[end].kind == Token::Sign && t[end].text == ")" && --depth == 0) break;
        }
        check.expression = Joined(t, i + 2, end);
        for (std::size_t j = i + 2; j < end; ++j)
            if (const TFieldDef* column = ColumnNamed(columns, t[j]))
                if (std::find(check.columns.begin(), check.columns.end(), column->name) == check.columns.end())
                    check.columns.push_back(column->name);
        ReadBounds(t, i + 2, end, columns);
        checks.push_back(std::move(check));
        i = end;
    }
    // Bounds that cross (`c >= 215` and `c <= 10`) leave no value but NULL: no box can be held to them, so the
    // column is left as its type says, and the database refuses what the CHECKs refuse.
    for (TFieldDef& column : columns)
        if (column.minValue && column.maxValue && TDecimal::Compare(*column.minValue, *column.maxValue) > 0)
            column.minValue = column.maxValue = std::nullopt;
    return checks;
}

}  // namespace vcl::sql
