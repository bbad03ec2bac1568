#pragma once
// The bounds a table's simple CHECKs give its columns (`qty BETWEEN 1 AND 99`,
// `price >= 0`, `paid IN (0, 1)`), read from the text of the CHECKs as a
// database writes them: as SQLite keeps the CREATE TABLE statement, and as
// PostgreSQL's catalog gives a constraint back, with its parentheses and
// casts (`CHECK (((qty >= 1) AND (qty <= 99)))`, `(price >= (0)::numeric)`).
// The drivers compile it each into their own library; anything the reading
// does not understand leaves the column as its type says.

#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/Field.h"

namespace vcl::sql {

/// The text upper-cased, ASCII letters only, as SQL compares keywords and bare names.
std::string Upper(std::string_view text);

/// One word of SQL: a name (bare or quoted), a number, a string, or a sign.
struct Token {
    enum Kind { Name, Number, Text, Sign } kind;
    std::string text;
    bool Is(std::string_view word) const;
};

/// The words of an SQL text, comments left out.
std::vector<Token> Tokens(std::string_view sql);

/// A CHECK of the table: its name when it has one, its expression as written, and the table's columns it names.
struct Check {
    std::string name;
    std::string expression;
    std::vector<std::string> columns;
};

/// The bounds and the columns the CHECKs in a text give (every `CHECK (...)` in it, named by a CONSTRAINT before
/// it or not); `columns` are updated in place.
std::vector<Check> ReadChecks(std::string_view text, std::vector<TFieldDef>& columns);

}  // namespace vcl::sql
