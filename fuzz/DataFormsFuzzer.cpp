// Form files that hold the data layer's components (connections, data sets,
// data sources) and the data-aware box against any input. Every database a form names is replaced
// by one file the target made, with an orders table, so that a form may open
// it but reach no other file; every connection is kept from writing and from
// running long. A form is read whole or refused with an error that names the
// file and line (or a component's own error) and leaves nothing in the form;
// a form that reads writes a text that reads again to the same text.

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FormFuzzing.h"
#include "quelt/QueltDBDataEntry.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/sqlite/SQLiteComponents.h"

namespace {

constexpr const char* kFileName = "fuzz.qfm";
using quelt::fuzz::FormPtr;
using quelt::fuzz::Written;
// Steps of SQLite's machine a statement may take before it is stopped.
constexpr int kMostSteps = 200000;

std::string& DatabasePath() {
    static std::string path;
    return path;
}

// Nothing a form runs may change a database or reach another file: a query's text is the form's own.
int ReadOnlyActions(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_ALTER_TABLE:
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

int StopLongStatements(void* steps) { return ++*static_cast<int*>(steps) > kMostSteps / 1000; }

// Run by SQLite on every connection it opens: the connections the forms make.
int LimitConnection(sqlite3* db, const char**, const void*) {
    static int steps = 0;
    steps = 0;
    sqlite3_progress_handler(db, 1000, StopLongStatements, &steps);
    sqlite3_set_authorizer(db, ReadOnlyActions, nullptr);
    return SQLITE_OK;
}

void MakeDatabase() {
    std::string folder = (std::filesystem::temp_directory_path() / "quelt-fuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    DatabasePath() = folder + "/orders.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(DatabasePath().c_str(), &db) != SQLITE_OK) std::abort();
    const char* schema =
        "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer VARCHAR(40) NOT NULL, qty INTEGER NOT NULL DEFAULT 1 "
        "CHECK (qty BETWEEN 1 AND 99), price NUMERIC(10,2) CHECK (price >= 0), discount NUMERIC(5,2), paid BOOLEAN);"
        "INSERT INTO orders (customer, qty, price, discount, paid) VALUES ('Ada', 3, 12.50, NULL, 1), "
        "('Bob', 1, 0, 0, 0);";
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(DatabasePath()).parent_path()); });
}

// Every DatabaseName the document gives, at any depth, names the target's file.
void KeepToTheFile(vcl::forms::FormObject& object) {
    for (vcl::forms::FormProperty& property : object.properties) {
        std::string name = property.name;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "databasename") property.value = vcl::forms::FormValue::FromString(DatabasePath());
    }
    for (vcl::forms::FormObject& child : object.children) KeepToTheFile(child);
}

// Reads the text into a new form; nothing when it was refused.
FormPtr Read(std::string_view text) {
    FormPtr form = quelt::fuzz::NewForm();
    try {
        vcl::forms::FormObject document = vcl::forms::ParseForm(text, kFileName);
        KeepToTheFile(document);
        vcl::forms::ReadComponents(document, *form, [](const std::string&) { return std::nullopt; }, kFileName);
        return form;
    } catch (const vcl::forms::EFormError& error) {
        if (!quelt::fuzz::NamesFileAndLine(error.Message(), kFileName)) std::abort();
    } catch (const vcl::Exception&) {
        // A component's own refusal (its Loaded, say): still refused whole.
    }
    if (!form->Components().empty()) std::abort();
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vcl::RegisterClass<vcl::TForm>();
    vcl::RegisterSQLiteClasses();
    vcl::RegisterClass<quelt::TQueltDBDataEntry>();
    MakeDatabase();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(LimitConnection));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FormPtr form = Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!form) return 0;
    const std::string written = Written(*form);
    FormPtr again = Read(written);
    if (!again || Written(*again) != written) std::abort();
    return 0;
}
