// The data layer on SQLite against any input: the first line is a column
// list that SQLite may take as a table; the data set reads that table's
// schema (types, lengths, CHECKs), makes a record whose every field is
// given the rest of the input as text, and posts it. Whatever SQLite or the
// fields refuse must be an EDatabaseError; nothing may crash, and a posted
// record must read back. The rest of the input is also read as an exact
// decimal, which must write back as it reads.

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "vcl/data/Decimal.h"
#include "vcl/sqlite/SQLiteConnection.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace {

void CheckDecimal(const std::string& text) {
    const std::optional<vcl::TDecimal> read = vcl::TDecimal::Parse(text);
    if (!read) return;
    const std::optional<vcl::TDecimal> again = vcl::TDecimal::Parse(read->ToString());
    if (!again || again->ToString() != read->ToString() || !(*again == *read)) std::abort();
    if (!read->FitsIn(read->Precision() + read->Scale(), read->Scale())) std::abort();
}

void PostARecord(vcl::TSQLiteConnection& db, const std::string& columns, const std::string& value) {
    const std::string create = "CREATE TABLE t (" + columns + ")";
    if (sqlite3_exec(&db.Handle(), create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return;
    std::unique_ptr<vcl::TSQLiteDataSet> records(vcl::New<vcl::TSQLiteDataSet>(nullptr));
    records->SetConnection(&db);
    records->SetTableName("t");
    try {
        records->Open();
        records->Insert();
        for (const auto& field : records->Fields()) {
            try {
                field->SetAsString(value);
            } catch (const vcl::EDatabaseError&) {
            }
        }
        records->Post();
        if (records->RecNo() != records->RecordCount()) std::abort();
    } catch (const vcl::EDatabaseError&) {
    }
    records.reset();
    sqlite3_exec(&db.Handle(), "DROP TABLE IF EXISTS t", nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<vcl::TSQLiteConnection> db = [] {
        std::unique_ptr<vcl::TSQLiteConnection> made(vcl::New<vcl::TSQLiteConnection>(nullptr));
        made->SetDatabaseName(":memory:");
        made->Open();
        return made;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t line = input.find('\n');
    const std::string columns = input.substr(0, line);
    const std::string value = line == std::string::npos ? std::string() : input.substr(line + 1);
    CheckDecimal(value);
    PostARecord(*db, columns, value);
    return 0;
}
