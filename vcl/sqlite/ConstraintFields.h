#pragma once
// What SQLite refused at a post, told as the field it concerns: a NOT NULL,
// UNIQUE or primary-key failure names its column, a CHECK its name or its
// expression (whose columns the schema knows), a foreign-key failure
// nothing (the record's written columns that refer to another table say).

#include <vector>

#include "Schema.h"
#include "Statement.h"

namespace vcl::sqlite {

/// The refusal as an EDatabaseError with the field's name; a refusal that is no constraint's keeps none.
EDatabaseError ConstraintError(const Refusal& refusal, const TableSchema& schema,
                               const std::vector<const TField*>& written);

}  // namespace vcl::sqlite
