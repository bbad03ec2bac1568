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

#include "../sql/Checks.h"
#include "vcl/data/Field.h"

namespace vcl::sqlite {

using sql::Check;
using sql::ReadChecks;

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

/// Reads the table's schema; raises EDatabaseError for a table the database does not have.
TableSchema ReadTableSchema(sqlite3* db, std::string_view table);

}  // namespace vcl::sqlite
