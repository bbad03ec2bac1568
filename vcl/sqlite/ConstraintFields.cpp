#include "ConstraintFields.h"

#include <algorithm>

namespace vcl::sqlite {
namespace {
std::string AfterColon(const std::string& message) {
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? std::string() : message.substr(colon + 2);
}

// "orders.customer, orders.code" names customer first.
std::string FirstColumn(const std::string& list) {
    std::string first = list.substr(0, list.find(", "));
    const std::size_t dot = first.rfind('.');
    return dot == std::string::npos ? first : first.substr(dot + 1);
}

// The check SQLite named by its name, else by its expression as written.
const Check* CheckNamed(const TableSchema& schema, const std::string& said) {
    for (const Check& check : schema.checks)
        if (!check.name.empty() && check.name == said) return &check;
    std::vector<TFieldDef> scratch = schema.columns;
    const std::vector<Check> spoken = ReadChecks("CHECK (" + said + ")", scratch);
    for (const Check& check : schema.checks)
        if (!spoken.empty() && check.expression == spoken.front().expression) return &check;
    return nullptr;
}

std::string CheckField(const TableSchema& schema, const std::string& said) {
    const Check* check = CheckNamed(schema, said);
    return check && !check->columns.empty() ? check->columns.front() : std::string();
}

std::string ForeignKeyField(const TableSchema& schema, const std::vector<const TField*>& written) {
    for (const TField* field : written)
        if (std::find(schema.foreignKeyColumns.begin(), schema.foreignKeyColumns.end(), field->FieldName()) !=
            schema.foreignKeyColumns.end())
            return field->FieldName();
    return schema.foreignKeyColumns.empty() ? std::string() : schema.foreignKeyColumns.front();
}
}  // namespace

EDatabaseError ConstraintError(const Refusal& refusal, const TableSchema& schema,
                               const std::vector<const TField*>& written) {
    const std::string& said = refusal.SqliteMessage();
    switch (refusal.Code()) {
        case SQLITE_CONSTRAINT_NOTNULL: {
            const std::string field = FirstColumn(AfterColon(said));
            return RequiredValueError(field);
        }
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: return EDatabaseError(said, FirstColumn(AfterColon(said)));
        case SQLITE_CONSTRAINT_CHECK: return EDatabaseError(said, CheckField(schema, AfterColon(said)));
        case SQLITE_CONSTRAINT_FOREIGNKEY: return EDatabaseError(said, ForeignKeyField(schema, written));
        case SQLITE_BUSY:
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_LOCKED:
            return EDatabaseError("The database is locked by another connection; nothing was written");
        case SQLITE_READONLY:
        case SQLITE_READONLY_DBMOVED:
            return EDatabaseError("The database is read-only; nothing was written");
        default: return EDatabaseError(refusal.Message());
    }
}

}  // namespace vcl::sqlite
