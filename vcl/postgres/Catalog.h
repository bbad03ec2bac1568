#pragma once
// What PostgreSQL's catalog tells a data set about a table: its columns'
// kinds (from their types and type modifiers: the length of a varchar(n),
// the precision and scale of a numeric(p,s)), NOT NULL and defaults, the
// primary key that orders and finds its records, the bounds of its simple
// CHECKs, and the columns of each constraint, which an error names.

#include <libpq-fe.h>

#include <string>
#include <utility>
#include <vector>

#include "Session.h"
#include "vcl/data/Field.h"

namespace vcl::postgres {

struct TableSchema {
    std::vector<TFieldDef> columns;
    /// The primary key's columns, as indexes into `columns`, in the key's order; empty for a table without one.
    std::vector<std::size_t> key;
    /// Each constraint's name and its columns' names.
    std::vector<std::pair<std::string, std::vector<std::string>>> constraints;
};

/// The column of a type (its OID) and type modifier, as a query's result gives them.
TFieldDef ColumnOfType(std::string name, unsigned type, int modifier);

/// Reads the table's schema; raises EDatabaseError for a table the database does not have.
TableSchema ReadTableSchema(TPostgresConnection::Session& session, const std::string& table);

/// The error of a refusal as the field it concerns: the column of a NOT NULL, the first column (the first one
/// written, for a foreign key) of a CHECK, UNIQUE or foreign key constraint.
EDatabaseError FieldError(const Refusal& refusal, const TableSchema& schema, const std::vector<const TField*>& written);

}  // namespace vcl::postgres
