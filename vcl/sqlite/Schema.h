#pragma once
// What a table's schema tells a data set about its columns: the kind of
// value from the declared type, the length of a VARCHAR(n), the precision of
// a NUMERIC(p,s), NOT NULL, the default, and the bounds of a simple CHECK
// (`qty BETWEEN 1 AND 99`, `price >= 0`, `paid IN (0, 1)`). Anything the
// reading does not understand leaves the column as its type says.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/Field.h"

namespace vcl::sqlite {

/// A CHECK of the table: its name when it has one, its expression as written, and the table's columns it names.
struct Check {
    std::string name;
    std::string expression;
    std::vector<std::string> columns;
};

struct TableSchema {
    std::vector<TFieldDef> columns;
    std::vector<Check> checks;
    /// Columns that refer to another table.
    std::vector<std::string> foreignKeyColumns;
    /// The name by which the table's rowid is reached: "rowid", or "_rowid_" or "oid" where a column takes the
    /// name before it; empty for a table WITHOUT ROWID or one whose columns take all three, which has no rowid
    /// to find a record again by.
    std::string rowidName;
};

/// The column of a declared type: "INTEGER" an integer, "NUMERIC(10,2)" an exact decimal, "VARCHAR(40)" a text of
/// at most 40 characters, "BOOLEAN" a Boolean, "REAL" a double; a type SQLite gives no affinity to, unknown.
TFieldDef ColumnOfDeclaredType(std::string name, std::string_view declaredType);

/// The bounds and the columns a CREATE TABLE statement's CHECKs give; `columns` are updated in place.
std::vector<Check> ReadChecks(std::string_view createTable, std::vector<TFieldDef>& columns);

/// Reads the table's schema; raises EDatabaseError for a table the database does not have.
TableSchema ReadTableSchema(sqlite3* db, std::string_view table);

}  // namespace vcl::sqlite
