#include "vcl/sqlite/SQLiteConnection.h"

#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "Statement.h"
#include "vcl/controls/Form.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace vcl {
namespace {
// How long a write waits for another connection's lock before it is refused.
constexpr int kBusyTimeoutMs = 2000;
// SQLite's page cache, in KiB. A data set reads windows of records by a
// search from the root of the table's tree, so what it needs held is the
// tree's inner pages and a window's leaves: 64 pages of 4 KiB hold those of a
// table of some million records. SQLite's default (2 MB) would instead fill
// with every page the count of a large table passes over and stay full.
constexpr int kPageCacheKiB = 256;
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
        sqlite::Statement(handle, "PRAGMA cache_size = -" + std::to_string(kPageCacheKiB)).Step();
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

void TSQLiteConnection::ExecuteScript(std::string_view sql) {
    Open();
    // A savepoint rather than BEGIN: the script is all or nothing inside a
    // transaction of the caller's as well.
    sqlite::Statement(FHandle, "SAVEPOINT quelt_script").Step();
    try {
        while (!sql.empty()) {
            const char* rest = nullptr;
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(FHandle, sql.data(), static_cast<int>(sql.size()), &raw, &rest) != SQLITE_OK)
                sqlite::RaiseError(FHandle, "Cannot run the script on '" + FilePath() + "'");
            sql.remove_prefix(static_cast<std::size_t>(rest - sql.data()));
            // Only white space or comments were left.
            if (!raw) continue;
            int stepped = SQLITE_ROW;
            while (stepped == SQLITE_ROW) stepped = sqlite3_step(raw);
            sqlite3_finalize(raw);
            if (stepped != SQLITE_DONE) sqlite::RaiseError(FHandle, "Cannot run the script on '" + FilePath() + "'");
        }
    } catch (...) {
        sqlite::Statement(FHandle, "ROLLBACK TO quelt_script").Step();
        sqlite::Statement(FHandle, "RELEASE quelt_script").Step();
        throw;
    }
    sqlite::Statement(FHandle, "RELEASE quelt_script").Step();
}

sqlite3& TSQLiteConnection::Handle() const {
    if (!FHandle) throw EDatabaseError(Name() + ": the database is not connected");
    return *FHandle;
}

}  // namespace vcl
