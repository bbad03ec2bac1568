#include "Catalog.h"

#include <algorithm>
#include <charconv>

#include "../sql/Checks.h"

namespace vcl::postgres {
namespace {
// The OIDs of the built-in types a box edits (pg_type.dat); they never change.
enum : unsigned {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpChar = 1042,
    kVarChar = 1043,
    kNumeric = 1700,
};
// libpq's type modifier of varchar(n) and numeric(p,s) counts the header of a value as well.
constexpr int kModifierHeader = 4;

int Whole(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "{1,3}", an int2vector or an int2[] as text, as its numbers.
std::vector<int> Numbers(const std::string& list) {
    std::vector<int> numbers;
    std::string digits;
    for (char c : list + ",") {
        if (c >= '0' && c <= '9') digits += c;
        else if (!digits.empty()) {
            numbers.push_back(Whole(digits));
            digits.clear();
        }
    }
    return numbers;
}
}  // namespace

TFieldDef ColumnOfType(std::string name, unsigned type, int modifier) {
    TFieldDef column;
    column.name = std::move(name);
    switch (type) {
        case kBool: column.type = ftBoolean; break;
        case kInt2:
        case kInt4:
        case kInt8: column.type = ftInteger; break;
        case kFloat4:
        case kFloat8: column.type = ftFloat; break;
        case kText:
        case kBpChar:
        case kVarChar:
            column.type = ftString;
            if (modifier >= kModifierHeader) column.size = modifier - kModifierHeader;
            break;
        case kNumeric:
            column.type = ftDecimal;
            if (modifier >= kModifierHeader) {
                column.precision = ((modifier - kModifierHeader) >> 16) & 0xffff;
                column.scale = (modifier - kModifierHeader) & 0xffff;
            }
            break;
        default: column.type = ftUnknown; break;
    }
    return column;
}

TableSchema ReadTableSchema(TPostgresConnection::Session& session, const std::string& table) {
    // The table's name is one name, as a data set names it, not a path for the search path to resolve.
    const Result found = session.Run("SELECT to_regclass(quote_ident($1))::oid", {table});
    const std::optional<std::string> oid = Value(found.get(), 0, 0);
    if (!oid) throw EDatabaseError("Table '" + table + "' not found");

    TableSchema schema;
    const Result columns = session.Run(
        "SELECT a.attname, a.atttypid, a.atttypmod, a.attnotnull, pg_get_expr(d.adbin, d.adrelid), "
        "a.attidentity <> '' OR a.attgenerated <> '', a.attgenerated <> '', a.attnum "
        "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        "WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {oid});
    std::vector<int> numbers;
    for (int row = 0; row < PQntuples(columns.get()); ++row) {
        TFieldDef column = ColumnOfType(*Value(columns.get(), row, 0),
                                        static_cast<unsigned>(Whole(*Value(columns.get(), row, 1))),
                                        Whole(*Value(columns.get(), row, 2)));
        column.defaultExpression = Value(columns.get(), row, 4).value_or("");
        const bool filledByServer = *Value(columns.get(), row, 5) == "t";
        column.required = *Value(columns.get(), row, 3) == "t" && column.defaultExpression.empty() && !filledByServer;
        column.readOnly = *Value(columns.get(), row, 6) == "t";
        schema.columns.push_back(std::move(column));
        numbers.push_back(Whole(*Value(columns.get(), row, 7)));
    }
    auto nameOf = [&](int number) -> const std::string* {
        const auto at = std::find(numbers.begin(), numbers.end(), number);
        return at == numbers.end() ? nullptr : &schema.columns[static_cast<std::size_t>(at - numbers.begin())].name;
    };

    const Result constraints = session.Run(
        "SELECT conname, contype, pg_get_constraintdef(oid), conkey FROM pg_constraint WHERE conrelid = $1 "
        "ORDER BY conname",
        {oid});
    for (int row = 0; row < PQntuples(constraints.get()); ++row) {
        const std::string type = *Value(constraints.get(), row, 1);
        std::vector<std::string> names;
        for (int number : Numbers(Value(constraints.get(), row, 3).value_or("")))
            if (const std::string* name = nameOf(number)) names.push_back(*name);
        if (type == "p")
            for (const std::string& name : names)
                for (std::size_t i = 0; i < schema.columns.size(); ++i)
                    if (schema.columns[i].name == name) schema.key.push_back(i);
        // The same reader of CHECK bounds as SQLite's schema, on the catalog's text of the constraint.
        if (type == "c") sql::ReadChecks(*Value(constraints.get(), row, 2), schema.columns);
        schema.constraints.emplace_back(*Value(constraints.get(), row, 0), std::move(names));
    }
    return schema;
}

EDatabaseError FieldError(const Refusal& refusal, const TableSchema& schema,
                          const std::vector<const TField*>& written) {
    // SQLSTATE class 23: integrity constraint violations.
    if (refusal.SqlState() == "23502") return RequiredValueError(refusal.Column());
    if (refusal.SqlState().rfind("23", 0) != 0) return EDatabaseError(refusal.Message());
    for (const auto& [name, columns] : schema.constraints) {
        if (name != refusal.Constraint() || columns.empty()) continue;
        for (const TField* field : written)
            if (std::find(columns.begin(), columns.end(), field->FieldName()) != columns.end())
                return EDatabaseError(refusal.Message(), field->FieldName());
        return EDatabaseError(refusal.Message(), columns.front());
    }
    return EDatabaseError(refusal.Message(), refusal.Column());
}

}  // namespace vcl::postgres
