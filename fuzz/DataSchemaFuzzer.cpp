// The schema reading against any CREATE TABLE text: the input is run in an
// in-memory database when it is one statement that creates a table (and
// reads nothing, so that it ends at once), then a data set over each table it
// made opens, makes a record and posts it. Nothing but an EDatabaseError may
// escape, and what the schema gives each field must hold together: no
// negative length or precision, a scale within the precision, a lower bound
// not above the upper one, Required only without a default.

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vcl/sqlite/SQLiteConnection.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace {

// What the input's statement may do while it is prepared: create a table,
// nothing that reads (CREATE TABLE ... AS SELECT) or reaches another file.
struct InputRules {
    bool active = false;
    bool createsTable = false;
};

int Authorize(void* data, int action, const char*, const char*, const char*, const char*) {
    auto& rules = *static_cast<InputRules*>(data);
    if (!rules.active) return SQLITE_OK;
    switch (action) {
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
            rules.createsTable = true;
            return SQLITE_OK;
        case SQLITE_SELECT:
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_PRAGMA:
        case SQLITE_CREATE_VTABLE:
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

// Runs the input when it is one statement that creates a table; false when it is not, or SQLite refuses it.
bool CreateTable(sqlite3* db, InputRules& rules, const std::string& input) {
    rules = {true, false};
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db, input.c_str(), static_cast<int>(input.size()), &statement, &tail);
    rules.active = false;
    bool made = false;
    if (prepared == SQLITE_OK && statement && rules.createsTable) made = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return made;
}

std::vector<std::string> TableNames(sqlite3* db, const char* master) {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT name FROM ") + master + " WHERE type = 'table'";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        names.emplace_back(name ? name : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return names;
}

void DropTables(sqlite3* db) {
    for (const char* master : {"sqlite_master", "temp.sqlite_master"})
        for (const std::string& table : TableNames(db, master)) {
            std::string quoted = "\"";
            for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            const std::string drop = "DROP TABLE " + std::string(master[0] == 't' ? "temp." : "main.") + quoted + "\"";
            sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr);
        }
}

void CheckField(const vcl::TField& field) {
    const vcl::TFieldDef& def = field.Def();
    if (def.size < 0 || def.precision < 0 || def.scale < 0) std::abort();
    if (def.precision > 0 && def.scale > def.precision) std::abort();
    if (def.minValue && def.maxValue && vcl::TDecimal::Compare(*def.minValue, *def.maxValue) > 0) std::abort();
    if (def.required && !def.defaultExpression.empty()) std::abort();
}

// Opens the table, checks its fields, and posts a record of each field's lower bound (or nothing) to it.
void ReadAndPost(vcl::TSQLiteConnection& db, const std::string& table) {
    std::unique_ptr<vcl::TSQLiteDataSet> records(vcl::New<vcl::TSQLiteDataSet>(nullptr));
    records->SetConnection(&db);
    records->SetTableName(table);
    try {
        records->Open();
        for (const auto& field : records->Fields()) CheckField(*field);
        records->Insert();
        for (const auto& field : records->Fields()) {
            if (!field->Def().minValue) continue;
            try {
                field->SetAsDecimal(*field->Def().minValue);
            } catch (const vcl::EDatabaseError&) {
            }
        }
        records->Post();
        if (records->RecNo() < 1 || records->RecNo() > records->RecordCount()) std::abort();
    } catch (const vcl::EDatabaseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputRules rules;
    static std::unique_ptr<vcl::TSQLiteConnection> db = [] {
        std::unique_ptr<vcl::TSQLiteConnection> made(vcl::New<vcl::TSQLiteConnection>(nullptr));
        made->SetDatabaseName(":memory:");
        made->Open();
        sqlite3_set_authorizer(&made->Handle(), Authorize, &rules);
        return made;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    sqlite3* handle = &db->Handle();
    if (CreateTable(handle, rules, input))
        for (const std::string& table : TableNames(handle, "sqlite_master")) ReadAndPost(*db, table);
    DropTables(handle);
    return 0;
}
