#include "vcl/sqlite/SQLiteDataSet.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "ConstraintFields.h"
#include "Schema.h"
#include "Statement.h"

namespace vcl {
namespace {
// The most significant digits a NUMERIC column of SQLite keeps exactly: it
// holds a decimal with a fraction as a double.
constexpr int kExactDigits = 15;

// A value read from the database, as the field's kind holds it; a value of
// another kind (SQLite lets a column hold any) stays as it was stored.
TFieldValue AsFieldKind(const TFieldDef& def, TFieldValue stored, const sqlite::Statement& row, int column) {
    if (const auto* whole = std::get_if<std::int64_t>(&stored)) {
        if (def.type == ftDecimal) return TDecimal::FromInteger(*whole);
        if (def.type == ftFloat) return static_cast<double>(*whole);
        if (def.type == ftBoolean && (*whole == 0 || *whole == 1)) return *whole == 1;
    } else if (std::holds_alternative<double>(stored) && def.type == ftDecimal) {
        // SQLite writes a double with the 15 digits it keeps exactly.
        if (std::optional<TDecimal> decimal = TDecimal::Parse(row.Text(column))) return *decimal;
    }
    return stored;
}

// A value as it goes to the database.
TFieldValue ToStored(const TField& field) {
    const auto* decimal = std::get_if<TDecimal>(&field.Value());
    if (!decimal || decimal->Precision() <= kExactDigits) return field.Value();
    if (std::optional<std::int64_t> whole = decimal->ToInteger()) return *whole;
    throw EDatabaseError("Value " + decimal->ToString() + " of field '" + field.FieldName() + "' has more than " +
                             std::to_string(kExactDigits) + " significant digits, which SQLite does not keep exactly",
                         field.FieldName());
}

// One transaction: committed by Commit, rolled back when it goes without.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) { sqlite::Statement(db, "BEGIN IMMEDIATE").Step(); }
    ~Transaction() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        sqlite::Statement(db_, "COMMIT").Step();
        db_ = nullptr;
    }

private:
    sqlite3* db_;
};
}  // namespace

// The records read last, a window of them in their order, and the
// statements that read more. A table's records are found by rowid: the
// window after or before the one held by a search from its last or first
// rowid, so that scrolling costs the same at any place in any size of
// table; only a jump counts past records. No statement stays open between
// two reads: an open read would hold the file's shared lock and keep every
// other connection from committing. A window is small where the records
// are opened or jumped to, and grows as they are scrolled on in one
// direction, so that each read of a window (which takes and gives back the
// file's lock) serves more records.
struct TSQLiteDataSet::Cursor {
    // Records read at once: at first, and at most.
    static constexpr int kFirstWindow = 16;
    static constexpr int kLargestWindow = 1024;
    int window = kFirstWindow;

    struct Row {
        std::int64_t rowid;
        std::vector<TFieldValue> values;
    };

    sqlite3* db;
    bool table = false;
    // The records are found again by their rowid (a table that has one),
    // not counted from the first.
    bool keyed = false;
    std::string rowid;
    sqlite::TableSchema schema;
    // "SELECT rowid, <columns> FROM <table>", or the query's own text.
    std::string select;
    std::string from;
    std::vector<std::pair<String, TFieldValue>> params;
    // The window: records first .. first + rows.size() - 1.
    int first = 0;
    std::vector<Row> rows;
    // A record whose place is known by its rowid alone (one just posted).
    std::optional<std::pair<int, std::int64_t>> known;
    // The statements, prepared once each, by what follows the select.
    std::vector<std::pair<std::string, std::unique_ptr<sqlite::Statement>>> prepared;

    void BindParams(sqlite::Statement& statement) const {
        for (const auto& [name, value] : params)
            if (const int at = sqlite3_bind_parameter_index(statement.Handle(), name.c_str()); at > 0)
                statement.Bind(at, value);
    }
    sqlite::Statement& Prepared(const std::string& tail) {
        for (auto& [held, statement] : prepared)
            if (held == tail) return *statement;
        auto statement = std::make_unique<sqlite::Statement>(db, select + tail);
        BindParams(*statement);
        prepared.emplace_back(tail, std::move(statement));
        return *prepared.back().second;
    }

    Row Take(const sqlite::Statement& row) const {
        const int start = keyed ? 1 : 0;
        Row taken{keyed ? row.Integer(0) : 0, std::vector<TFieldValue>(schema.columns.size())};
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            const int column = start + static_cast<int>(i);
            taken.values[i] = AsFieldKind(schema.columns[i], row.Column(column), row, column);
        }
        return taken;
    }
    // The rows the statement gives, in order (reversed for a backward search), as the window from `at`; past
    // the first `skip` rows and at most `most` of them, for a query that counts its rows from its first.
    void Fill(sqlite::Statement& statement, int at, bool backward, int skip = 0,
              int most = std::numeric_limits<int>::max()) {
        std::vector<Row> read;
        try {
            for (int index = 0; index - skip < most && statement.Step(); ++index)
                if (index >= skip) read.push_back(Take(statement));
        } catch (...) {
            statement.Reset();
            throw;
        }
        statement.Reset();
        if (backward) std::reverse(read.begin(), read.end());
        first = backward ? at - static_cast<int>(read.size()) + 1 : at;
        rows = std::move(read);
    }

    const Row* Held(int at) const {
        return at >= first && at < first + static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(at - first)]
                                                                         : nullptr;
    }

    const Row* Read(int at, int count) {
        if (known && known->first == at) {
            sqlite::Statement& one = Prepared(" WHERE " + rowid + " = ?1");
            one.Bind(1, known->second);
            Fill(one, at, false);
            known.reset();
        } else if (const Row* held = Held(at)) {
            return held;
        } else if (keyed && !rows.empty() && at == first + static_cast<int>(rows.size())) {
            sqlite::Statement& after = Prepared(" WHERE " + rowid + " > ?1 ORDER BY " + rowid + " LIMIT ?2");
            after.Bind(1, rows.back().rowid);
            after.Bind(2, std::int64_t{Grown()});
            Fill(after, at, false);
        } else if (keyed && !rows.empty() && at == first - 1) {
            sqlite::Statement& before = Prepared(" WHERE " + rowid + " < ?1 ORDER BY " + rowid + " DESC LIMIT ?2");
            before.Bind(1, rows.front().rowid);
            before.Bind(2, std::int64_t{Grown()});
            Fill(before, at, true);
        } else if (keyed && at == count - 1) {
            sqlite::Statement& last = Prepared(" ORDER BY " + rowid + " DESC LIMIT ?1");
            last.Bind(1, std::int64_t{window = kFirstWindow});
            Fill(last, at, true);
        } else {
            sqlite::Statement& jump = Prepared(keyed ? " ORDER BY " + rowid + " LIMIT ?2 OFFSET ?1" : "");
            window = kFirstWindow;
            if (keyed) {
                jump.Bind(1, std::int64_t{at});
                jump.Bind(2, std::int64_t{window});
                Fill(jump, at, false);
            } else {
                Fill(jump, at, false, at, window);
            }
        }
        return Held(at);
    }

    // The size of the next window in the direction scrolled.
    int Grown() { return window = std::min(window * 2, kLargestWindow); }

    void Forget() {
        rows.clear();
        first = 0;
        window = kFirstWindow;
    }
};

TSQLiteDataSet::TSQLiteDataSet() = default;

TSQLiteDataSet::~TSQLiteDataSet() {
    Close();
    SetConnection(nullptr);
}

void TSQLiteDataSet::CheckInactive() const {
    if (GetActive() && !ComponentState().Contains(csLoading))
        throw EDatabaseError("Cannot change " + Name() + " while it is open");
}

void TSQLiteDataSet::SetConnection(TSQLiteConnection* connection) {
    if (connection == FConnection) return;
    Close();
    if (FConnection) std::erase(FConnection->FDataSets, this);
    FConnection = connection;
    if (FConnection) FConnection->FDataSets.push_back(this);
}

void TSQLiteDataSet::SetTableName(const String& value) {
    CheckInactive();
    FTableName = value;
}

void TSQLiteDataSet::SetSQL(const String& value) {
    CheckInactive();
    FSQL = value;
}

void TSQLiteDataSet::SetParam(std::string_view name, const TFieldValue& value) {
    const String prefixed = !name.empty() && (name[0] == ':' || name[0] == '@' || name[0] == '$') ? String(name)
                                                                                                 : ":" + String(name);
    for (auto& [held, old] : FParams)
        if (held == prefixed) {
            old = value;
            return;
        }
    FParams.emplace_back(prefixed, value);
}

std::vector<TFieldDef> TSQLiteDataSet::InternalOpen() {
    if (!FConnection) throw EDatabaseError(Name() + ": no connection");
    FConnection->Open();
    auto cursor = std::make_unique<Cursor>();
    cursor->db = &FConnection->Handle();
    cursor->params = FParams;
    if (!FTableName.empty()) {
        cursor->table = true;
        cursor->schema = sqlite::ReadTableSchema(cursor->db, FTableName);
        cursor->rowid = cursor->schema.rowidName;
        cursor->keyed = !cursor->rowid.empty();
        cursor->from = " FROM " + sqlite::QuotedName(FTableName);
        std::string columns;
        for (const TFieldDef& column : cursor->schema.columns)
            columns += (columns.empty() ? "" : ", ") + sqlite::QuotedName(column.name);
        if (cursor->keyed) columns = cursor->rowid + (columns.empty() ? "" : ", " + columns);
        cursor->select = "SELECT " + columns + cursor->from;
        if (!cursor->keyed)
            for (TFieldDef& column : cursor->schema.columns) column.readOnly = true;
    } else if (!FSQL.empty()) {
        cursor->select = FSQL;
        cursor->from = " FROM (" + FSQL + ")";
        sqlite::Statement probe(cursor->db, FSQL);
        for (int i = 0; i < probe.ColumnCount(); ++i) {
            const char* declared = sqlite3_column_decltype(probe.Handle(), i);
            TFieldDef column = sqlite::ColumnOfDeclaredType(sqlite3_column_name(probe.Handle(), i), declared ? declared : "");
            column.readOnly = true;
            cursor->schema.columns.push_back(std::move(column));
        }
    } else {
        throw EDatabaseError(Name() + ": neither a table nor a query named");
    }
    FCursor = std::move(cursor);
    return FCursor->schema.columns;
}

void TSQLiteDataSet::InternalClose() { FCursor.reset(); }

bool TSQLiteDataSet::CanModify() const {
    return TDataSet::CanModify() && sqlite3_db_readonly(FCursor->db, "main") != 1;
}

int TSQLiteDataSet::InternalRecordCount() {
    sqlite::Statement count(FCursor->db, "SELECT count(*)" + FCursor->from);
    FCursor->BindParams(count);
    count.Step();
    return static_cast<int>(std::min<std::int64_t>(count.Integer(0), std::numeric_limits<int>::max()));
}

bool TSQLiteDataSet::InternalRead(int index, std::vector<TFieldValue>& values) {
    const Cursor::Row* row = FCursor->Read(index, RecordCount());
    if (!row) return false;
    values = row->values;
    return true;
}

int TSQLiteDataSet::InternalPost(const TPostRequest& request) {
    Cursor& cursor = *FCursor;
    if (!cursor.table) throw EDatabaseError(Name() + ": the records of a query cannot be changed");
    if (!cursor.keyed) throw EDatabaseError(Name() + ": table '" + FTableName + "' has no rowid to edit by");
    std::vector<const TField*> written;
    for (const auto& field : request.fields)
        if (field->Modified()) written.push_back(field.get());
    std::string sql;
    if (request.inserting) {
        std::string names;
        std::string places;
        for (std::size_t i = 0; i < written.size(); ++i) {
            names += (i ? ", " : "") + sqlite::QuotedName(written[i]->FieldName());
            places += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        sql = "INSERT INTO " + sqlite::QuotedName(FTableName) +
              (written.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + places + ")");
    } else {
        if (written.empty()) return request.index;
        std::string sets;
        for (std::size_t i = 0; i < written.size(); ++i)
            sets += (i ? ", " : "") + sqlite::QuotedName(written[i]->FieldName()) + " = ?" + std::to_string(i + 1);
        sql = "UPDATE " + sqlite::QuotedName(FTableName) + " SET " + sets + " WHERE " + cursor.rowid + " = ?" +
              std::to_string(written.size() + 1);
    }
    const Cursor::Row* current = request.inserting ? nullptr : cursor.Read(request.index, RecordCount());
    if (!request.inserting && !current) throw EDatabaseError(Name() + ": the record was deleted by another user");
    std::int64_t rowid = current ? current->rowid : 0;
    try {
        Transaction transaction(cursor.db);
        sqlite::Statement write(cursor.db, sql);
        for (std::size_t i = 0; i < written.size(); ++i) write.Bind(static_cast<int>(i + 1), ToStored(*written[i]));
        if (!request.inserting) write.Bind(static_cast<int>(written.size() + 1), rowid);
        write.Step();
        if (request.inserting) rowid = sqlite3_last_insert_rowid(cursor.db);
        transaction.Commit();
    } catch (const sqlite::Refusal& refusal) {
        throw sqlite::ConstraintError(refusal, cursor.schema, written);
    }
    sqlite::Statement place(cursor.db, "SELECT count(*)" + cursor.from + " WHERE " + cursor.rowid + " < ?1");
    place.Bind(1, rowid);
    place.Step();
    const int index = static_cast<int>(place.Integer(0));
    cursor.Forget();
    cursor.known = std::make_pair(index, rowid);
    return index;
}

void TSQLiteDataSet::InternalRefresh() { FCursor->Forget(); }

void TSQLiteDataSet::InternalDelete(int index) {
    Cursor& cursor = *FCursor;
    if (!cursor.keyed) throw EDatabaseError(Name() + ": these records cannot be deleted");
    const Cursor::Row* row = cursor.Read(index, RecordCount());
    if (!row) return;
    const std::int64_t rowid = row->rowid;
    try {
        sqlite::Statement remove(cursor.db,
                                 "DELETE FROM " + sqlite::QuotedName(FTableName) + " WHERE " + cursor.rowid + " = ?1");
        remove.Bind(1, rowid);
        remove.Step();
    } catch (const sqlite::Refusal& refusal) {
        throw sqlite::ConstraintError(refusal, cursor.schema, {});
    }
    cursor.Forget();
}

}  // namespace vcl
