#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "Statement.h"

namespace vcl::sqlite {
using sql::Token;
using sql::Tokens;
using sql::Upper;

namespace {
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The numbers in a declared type's parentheses: "NUMERIC(10, 2)" has 10 and 2.
std::vector<int> TypeArguments(std::string_view declared) {
    std::vector<int> arguments;
    const std::size_t open = declared.find('(');
    if (open == std::string_view::npos) return arguments;
    int value = -1;
    for (char c : declared.substr(open + 1)) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 1000000);
        } else if (c == ',' || c == ')') {
            if (value >= 0) arguments.push_back(value);
            value = -1;
            if (c == ')') break;
        }
    }
    return arguments;
}
}  // namespace

TFieldDef ColumnOfDeclaredType(std::string name, std::string_view declaredType) {
    TFieldDef column;
    column.name = std::move(name);
    const std::string type = Upper(declaredType);
    const std::vector<int> arguments = TypeArguments(declaredType);
    // SQLite's own order of affinity rules, with Booleans and exact decimals told apart.
    if (Contains(type, "BOOL")) {
        column.type = ftBoolean;
    } else if (Contains(type, "INT")) {
        column.type = ftInteger;
    } else if (Contains(type, "CHAR") || Contains(type, "CLOB") || Contains(type, "TEXT")) {
        column.type = ftString;
        if (!arguments.empty()) column.size = arguments[0];
    } else if (Contains(type, "BLOB") || type.empty()) {
        column.type = ftUnknown;
    } else if (Contains(type, "REAL") || Contains(type, "FLOA") || Contains(type, "DOUB")) {
        column.type = ftFloat;
    } else {
        column.type = ftDecimal;
        if (!arguments.empty()) column.precision = arguments[0];
        if (arguments.size() > 1) column.scale = std::min(arguments[1], column.precision);
    }
    return column;
}

TableSchema ReadTableSchema(sqlite3* db, std::string_view table) {
    TableSchema schema;
    Statement master(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    master.Bind(1, std::string(table));
    if (!master.Step()) throw EDatabaseError("Table '" + std::string(table) + "' not found");
    const std::string createTable = master.Text(0);

    Statement info(db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?1)");
    info.Bind(1, std::string(table));
    while (info.Step()) {
        TFieldDef column = ColumnOfDeclaredType(info.Text(0), info.Text(1));
        const bool notNull = info.Integer(2) != 0;
        column.defaultExpression = info.Text(3);
        column.required = notNull && column.defaultExpression.empty();
        schema.columns.push_back(std::move(column));
    }
    schema.checks = ReadChecks(createTable, schema.columns);
    const std::vector<Token> t = Tokens(createTable);
    bool withoutRowid = false;
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i].Is("WITHOUT") && t[i + 1].Is("ROWID")) withoutRowid = true;
    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
        if (withoutRowid) break;
        const bool taken = std::any_of(schema.columns.begin(), schema.columns.end(),
                                       [&](const TFieldDef& column) { return Upper(column.name) == Upper(alias); });
        if (!taken) {
            schema.rowidName = alias;
            break;
        }
    }

    Statement keys(db, "SELECT \"from\" FROM pragma_foreign_key_list(?1)");
    keys.Bind(1, std::string(table));
    while (keys.Step()) schema.foreignKeyColumns.push_back(keys.Text(0));
    return schema;
}

}  // namespace vcl::sqlite
