#include "vcl/sqlite/SQLiteConnection.h"

#include <sqlite3.h>

#include <filesystem>

#include "Statement.h"
#include "vcl/controls/Form.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace vcl {
namespace {
// How long a write waits for another connection's lock before it is refused.
constexpr int kBusyTimeoutMs = 2000;
}  // namespace

TSQLiteConnection::~TSQLiteConnection() {
    Close();
    for (TSQLiteDataSet* dataSet : std::vector<TSQLiteDataSet*>(FDataSets)) dataSet->FConnection = nullptr;
}

bool TSQLiteConnection::GetConnected() const {
    return ComponentState().Contains(csLoading) ? FStreamedConnected : FHandle != nullptr;
}

void TSQLiteConnection::SetConnected(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedConnected = value;
        return;
    }
    if (value)
        Open();
    else
        Close();
}

void TSQLiteConnection::Loaded() {
    Inherited::Loaded();
    if (FStreamedConnected) Open();
}

void TSQLiteConnection::SetDatabaseName(const String& value) {
    if (FHandle) throw EDatabaseError("Cannot change the database of " + Name() + " while it is connected");
    FDatabaseName = value;
    FNameFromFormFile = ComponentState().Contains(csLoading);
}

void TSQLiteConnection::Open() {
    if (FHandle) return;
    if (FDatabaseName.empty()) throw EDatabaseError(Name() + ": no database file named");
    // A plain path, never a URI: a form file's name cannot pass options to SQLite.
    int flags = FReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (FCreateIfMissing && !FReadOnly) flags |= SQLITE_OPEN_CREATE;
    // The connection belongs to the thread that drives the form, as every
    // object of the class library does: SQLite need not lock it per call.
    flags |= SQLITE_OPEN_NOMUTEX;
    const String path = FilePath();
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    try {
        if (opened != SQLITE_OK) sqlite::RaiseError(handle, "Cannot open database '" + path + "'");
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_timeout(handle, kBusyTimeoutMs);
        sqlite::Statement(handle, "PRAGMA foreign_keys = ON").Step();
        // SQLite reads the file only when asked: a file that is no database says so here, not at the first record.
        sqlite::Statement(handle, "SELECT count(*) FROM sqlite_master").Step();
    } catch (const sqlite::Refusal& refusal) {
        sqlite3_close_v2(handle);
        throw EDatabaseError("Cannot open database '" + path + "': " + refusal.SqliteMessage());
    }
    FHandle = handle;
}

String TSQLiteConnection::FilePath() const {
    const std::filesystem::path name(FDatabaseName);
    // A name a program gives is the program's, relative to where it runs.
    if (name.is_absolute() || !FNameFromFormFile) return FDatabaseName;
    for (const TComponent* owner = Owner(); owner; owner = owner->Owner())
        if (const auto* form = dynamic_cast<const TForm*>(owner); form && !form->FileFolder().empty())
            return (std::filesystem::path(form->FileFolder()) / name).string();
    return FDatabaseName;
}

void TSQLiteConnection::Close() {
    if (!FHandle) return;
    for (TSQLiteDataSet* dataSet : std::vector<TSQLiteDataSet*>(FDataSets)) dataSet->Close();
    sqlite3_close_v2(FHandle);
    FHandle = nullptr;
}

sqlite3& TSQLiteConnection::Handle() const {
    if (!FHandle) throw EDatabaseError(Name() + ": the database is not connected");
    return *FHandle;
}

}  // namespace vcl
