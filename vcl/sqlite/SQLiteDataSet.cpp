#include "vcl/sqlite/SQLiteDataSet.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "../sql/DataSetRules.h"
#include "vcl/data/UpdateConflict.h"
#include "ConstraintFields.h"
#include "Schema.h"
#include "Statement.h"

namespace vcl {
namespace {
// The most significant digits a NUMERIC column of SQLite keeps exactly: it
// holds a decimal with a fraction as a double.
constexpr int kExactDigits = 15;

// The double's digits rounded to 15 significant ones, written as printf's
// %.15g writes them: without an exponent from 1e-4 up to below 1e15, trailing
// zeros left out; with one otherwise, which no decimal reads.
std::optional<TDecimal> RoundedDigits(double value) {
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, kExactDigits);
    if (written.ec != std::errc()) return std::nullopt;
    return TDecimal::Parse(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

// The same decimal found as a whole number of tenths, hundredths, ..., for
// the few places amounts have: nothing when it has more (the rounding must
// find it), an empty decimal when %.15g writes it with an exponent. A decimal of at most
// 15 significant digits that reads back as the double is its rounding to 15
// digits: a double's spacing is under a quarter of the spacing of 15-digit
// decimals of its size, so no other 15-digit decimal lies as near. Whether
// m / 10^k reads back as the double is exact arithmetic: m and 10^k are
// exact doubles and the division rounds correctly.
constexpr int kFewPlaces = 8;

// The decimal `whole` / 10^places as %.15g writes it: trailing zeros of the
// fraction left out; nothing below 1e-4, which it writes with an exponent.
std::optional<TDecimal> ScaledDecimal(std::int64_t whole, int places) {
    for (; places > 0 && whole % 10 == 0; --places) whole /= 10;
    const std::uint64_t magnitude = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    std::uint64_t placesScale = 1;
    for (int i = 0; i < places; ++i) placesScale *= 10;
    if (magnitude != 0 && magnitude * 10000 < placesScale) return std::nullopt;
    return TDecimal::FromScaled(whole, places);
}

std::optional<std::optional<TDecimal>> FewPlaces(double value) {
    constexpr double kDigitsKept = 1e15;
    double scale = 1;
    for (int places = 0; places <= kFewPlaces; ++places, scale *= 10) {
        const double scaled = std::nearbyint(value * scale);
        if (!(std::fabs(scaled) < kDigitsKept)) return std::nullopt;
        if (scaled / scale == value) return ScaledDecimal(static_cast<std::int64_t>(scaled), places);
    }
    return std::nullopt;
}

// The decimal that SQLite holds as a double, to the 15 significant digits it
// keeps exactly, correctly rounded (SQLite's own text of a double says the
// same at several times the cost, which scrolling pays on every record).
std::optional<TDecimal> KeptDigits(double value) {
    if (std::optional<std::optional<TDecimal>> few = FewPlaces(value)) return *few;
    return RoundedDigits(value);
}

// A value read from the database made the field's kind; a value of another
// kind (SQLite lets a column hold any) stays as it was stored.
void ToFieldKind(const TFieldDef& def, TFieldValue& stored) {
    if (const auto* whole = std::get_if<std::int64_t>(&stored)) {
        if (def.type == ftDecimal) stored = TDecimal::FromInteger(*whole);
        else if (def.type == ftFloat) stored = static_cast<double>(*whole);
        else if (def.type == ftBoolean && (*whole == 0 || *whole == 1)) stored = *whole == 1;
    } else if (const auto* fraction = std::get_if<double>(&stored); fraction && def.type == ftDecimal) {
        if (std::optional<TDecimal> decimal = KeptDigits(*fraction)) stored = std::move(*decimal);
    }
}

// A value of field `name` as it goes to the database.
TFieldValue ToStored(const TFieldValue& value, const String& name) {
    const auto* decimal = std::get_if<TDecimal>(&value);
    if (!decimal || decimal->Precision() <= kExactDigits) return value;
    if (std::optional<std::int64_t> whole = decimal->ToInteger()) return *whole;
    throw EDatabaseError("Value " + decimal->ToString() + " of field '" + name + "' has more than " +
                             std::to_string(kExactDigits) + " significant digits, which SQLite does not keep exactly",
                         name);
}

TFieldValue ToStored(const TField& field) { return ToStored(field.Value(), field.FieldName()); }

// One transaction, begun and committed by the statements given: committed by
// Commit, rolled back when it goes without.
class Transaction {
public:
    Transaction(sqlite3* db, sqlite::Statement& begin, sqlite::Statement& commit) : db_(db), commit_(commit) {
        begin.Reset();
        begin.Step();
    }
    ~Transaction() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        commit_.Reset();
        commit_.Step();
        db_ = nullptr;
    }

private:
    sqlite3* db_;
    sqlite::Statement& commit_;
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
    // The database stores its texts as UTF-8 (PRAGMA encoding), so that a
    // text is read from where SQLite holds it.
    bool utf8Stored = false;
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
    std::vector<Row> spare;
    // A record whose place is known by its rowid alone (one just posted).
    std::optional<std::pair<int, std::int64_t>> known;
    // The statements, prepared once each, by what follows the select.
    std::vector<std::pair<std::string, std::unique_ptr<sqlite::Statement>>> prepared;
    // The statements that posts ran last, by their text, the latest last:
    // the records of a form are posted again and again with the same fields
    // written, and preparing costs a post as much as its writing does. A post
    // uses five at once (begin, commit, the write, the re-read of a record
    // changed meanwhile, the place), which are the latest, so the one let go to make
    // room is never one in use.
    static constexpr std::size_t kPostStatementsKept = 8;
    std::vector<std::pair<std::string, std::unique_ptr<sqlite::Statement>>> posting;
    // The records counted, while no other connection has changed the
    // database since (SQLite's data_version, which this connection's own
    // commits leave alone): a post need not count a large table again.
    std::optional<int> counted;
    std::int64_t countVersion = 0;
    std::unique_ptr<sqlite::Statement> dataVersion;
    // The record the data set read last, as it was read: the values an edit or a delete of it started from (the
    // window may be read again meanwhile). While the window holds it, it is that row of the window, copied out
    // only before the window's rows are written again: a copy of each record read would cost every scroll.
    struct Shown {
        int index = 0;
        const Row* inWindow = nullptr;
        Row kept;
        const Row& Read() const { return inWindow ? *inWindow : kept; }
    };
    std::optional<Shown> shown;
    void KeepShown() {
        if (!shown || !shown->inWindow) return;
        shown->kept = *shown->inWindow;
        shown->inWindow = nullptr;
    }

    // The statement of this text, reset, with no value bound.
    sqlite::Statement& ForPost(const std::string& sql) {
        auto held = std::find_if(posting.begin(), posting.end(), [&](const auto& entry) { return entry.first == sql; });
        if (held == posting.end()) {
            if (posting.size() == kPostStatementsKept) posting.erase(posting.begin());
            posting.emplace_back(sql, std::make_unique<sqlite::Statement>(db, sql));
            held = posting.end() - 1;
        } else {
            std::rotate(held, held + 1, posting.end());
            held = posting.end() - 1;
        }
        sqlite::Statement& statement = *held->second;
        statement.Reset();
        sqlite3_clear_bindings(statement.Handle());
        return statement;
    }

    std::int64_t DataVersion() {
        if (!dataVersion) dataVersion = std::make_unique<sqlite::Statement>(db, "PRAGMA data_version");
        dataVersion->Step();
        const std::int64_t version = dataVersion->Integer(0);
        dataVersion->Reset();
        return version;
    }
    // The count still holds: nobody else has written since it was taken.
    bool CountHolds() { return counted && DataVersion() == countVersion; }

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

    void Take(const sqlite::Statement& row, Row& taken) const {
        const int start = keyed ? 1 : 0;
        taken.rowid = keyed ? row.Integer(0) : 0;
        taken.values.resize(schema.columns.size());
        for (std::size_t i = 0; i < schema.columns.size(); ++i) {
            row.ReadColumn(start + static_cast<int>(i), taken.values[i], utf8Stored);
            ToFieldKind(schema.columns[i], taken.values[i]);
        }
    }
    // The rows the statement gives, in order (reversed for a backward search), as the window from `at`; past
    // the first `skip` rows and at most `most` of them, for a query that counts its rows from its first.
    void Fill(sqlite::Statement& statement, int at, bool backward, int skip = 0,
              int most = std::numeric_limits<int>::max()) {
        KeepShown();
        // Into the rows of the window before last, whose room is reused.
        std::vector<Row>& read = spare;
        std::size_t taken = 0;
        try {
            for (int index = 0; index - skip < most && statement.Step(); ++index) {
                if (index < skip) continue;
                if (taken == read.size()) read.emplace_back();
                Take(statement, read[taken++]);
            }
        } catch (...) {
            statement.Reset();
            throw;
        }
        statement.Reset();
        read.resize(taken);
        if (backward) std::reverse(read.begin(), read.end());
        first = backward ? at - static_cast<int>(read.size()) + 1 : at;
        rows.swap(read);
    }

    // The record at `at` read again by a post that met another user's change: the edit's start from now on,
    // and what the window holds of it, so that a Cancel shows it as it is now.
    void Seen(int at, const Row& now) {
        if (at >= first && at < first + static_cast<int>(rows.size())) {
            Row& held = rows[static_cast<std::size_t>(at - first)];
            held = now;
            shown = Shown{at, &held, {}};
        } else {
            shown = Shown{at, nullptr, now};
        }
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

    const Row* Original(int at, int count) {
        if (shown && shown->index == at) return &shown->Read();
        return Read(at, count);
    }

    // The record of rowid `id` as the database holds it now; nullopt when it is gone.
    std::optional<Row> Reread(std::int64_t id) {
        sqlite::Statement& one = ForPost(select + " WHERE " + rowid + " = ?1");
        one.Bind(1, id);
        std::optional<Row> now;
        if (one.Step()) Take(one, now.emplace());
        one.Reset();
        return now;
    }

    // The same, and when the record is gone, the window and the count let go of, so that a Cancel of the edit
    // shows what is there now.
    std::optional<Row> RereadOrForget(std::int64_t id) {
        std::optional<Row> now = Reread(id);
        if (!now) {
            Forget();
            counted.reset();
        }
        return now;
    }

    // " AND c1 IS ?n ..." for the columns given, with their values as read bound from place `first` on.
    std::string Unchanged(const std::vector<std::size_t>& columns, std::size_t firstPlace) const {
        std::string condition;
        for (std::size_t i = 0; i < columns.size(); ++i)
            condition += " AND " + sqlite::QuotedName(schema.columns[columns[i]].name) + " IS ?" +
                         std::to_string(firstPlace + i);
        return condition;
    }
    void BindUnchanged(sqlite::Statement& statement, const std::vector<std::size_t>& columns, const Row& read,
                       std::size_t firstPlace) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            statement.Bind(static_cast<int>(firstPlace + i),
                           ToStored(read.values[columns[i]], schema.columns[columns[i]].name));
    }

    // The size of the next window in the direction scrolled.
    int Grown() { return window = std::min(window * 2, kLargestWindow); }

    void Forget() {
        KeepShown();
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

void TSQLiteDataSet::CheckInactive() const { sql::CheckClosed(*this); }

void TSQLiteDataSet::SetConnection(TSQLiteConnection* connection) { sql::Relink(*this, FConnection, connection); }

void TSQLiteDataSet::SetTableName(const String& value) {
    CheckInactive();
    FTableName = value;
}

void TSQLiteDataSet::SetSQL(const String& value) {
    CheckInactive();
    FSQL = value;
}

void TSQLiteDataSet::SetParam(std::string_view name, const TFieldValue& value) { sql::SetNamedParameter(FParams, name, value); }

std::vector<TFieldDef> TSQLiteDataSet::InternalOpen() {
    if (!FConnection) throw EDatabaseError(Name() + ": no connection");
    FConnection->Open();
    auto cursor = std::make_unique<Cursor>();
    cursor->db = &FConnection->Handle();
    cursor->params = FParams;
    {
        sqlite::Statement encoding(cursor->db, "PRAGMA encoding");
        cursor->utf8Stored = encoding.Step() && encoding.Text(0) == "UTF-8";
    }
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
    Cursor& cursor = *FCursor;
    // A query's records may change with its parameters' tables, which data_version does not tell apart.
    if (cursor.table && cursor.CountHolds()) return *cursor.counted;
    const std::int64_t version = cursor.DataVersion();
    sqlite::Statement count(cursor.db, "SELECT count(*)" + cursor.from);
    cursor.BindParams(count);
    count.Step();
    cursor.counted = static_cast<int>(std::min<std::int64_t>(count.Integer(0), std::numeric_limits<int>::max()));
    cursor.countVersion = version;
    return *cursor.counted;
}

const std::vector<TFieldValue>* TSQLiteDataSet::InternalValues(int index) {
    const Cursor::Row* row = FCursor->Read(index, RecordCount());
    if (!row) return nullptr;
    if (FCursor->shown) {
        FCursor->shown->index = index;
        FCursor->shown->inWindow = row;
    } else {
        FCursor->shown = Cursor::Shown{index, row, {}};
    }
    return &row->values;
}

bool TSQLiteDataSet::InternalRead(int index, std::vector<TFieldValue>& values) {
    const std::vector<TFieldValue>* held = InternalValues(index);
    if (held) values = *held;
    return held != nullptr;
}

int TSQLiteDataSet::InternalPost(const TPostRequest& request) {
    Cursor& cursor = *FCursor;
    if (!cursor.table) throw EDatabaseError(Name() + ": the records of a query cannot be changed");
    if (!cursor.keyed) throw EDatabaseError(Name() + ": table '" + FTableName + "' has no rowid to edit by");
    std::vector<const TField*> written;
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < request.fields.size(); ++c)
        if (request.fields[c]->Modified()) {
            written.push_back(request.fields[c].get());
            columns.push_back(c);
        }
    if (!request.inserting && written.empty()) return request.index;
    // What the WHERE of an edit compares: the version read, or the values read of the fields written.
    const std::vector<std::size_t> compared = sql::ComparedColumns(*this, cursor.schema.columns, columns);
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
        // Optimistic: the record is written only while it still holds the values, as read, of the fields written.
        std::string sets;
        for (std::size_t i = 0; i < written.size(); ++i)
            sets += (i ? ", " : "") + sqlite::QuotedName(written[i]->FieldName()) + " = ?" + std::to_string(i + 1);
        if (!GetVersionField().empty()) {
            const std::string version = sqlite::QuotedName(GetVersionField());
            sets += ", " + version + " = coalesce(" + version + ", 0) + 1";
        }
        sql = "UPDATE " + sqlite::QuotedName(FTableName) + " SET " + sets + " WHERE " + cursor.rowid + " = ?" +
              std::to_string(written.size() + 1) + cursor.Unchanged(compared, written.size() + 2);
    }
    const Cursor::Row* original = request.inserting ? nullptr : cursor.Original(request.index, RecordCount());
    if (!request.inserting && !original) throw EUpdateConflict::Deleted(Name());
    std::int64_t rowid = original ? original->rowid : 0;
    // A new record that goes after every other, as one whose rowid SQLite
    // chose does, is the last, which the count held says the place of.
    std::optional<int> place;
    try {
        Transaction transaction(cursor.db, cursor.ForPost("BEGIN IMMEDIATE"), cursor.ForPost("COMMIT"));
        // No other connection writes while the transaction is open: the count checked here holds till the commit.
        const bool countHeld = request.inserting && cursor.CountHolds();
        const auto write = [&](const Cursor::Row* read) {
            sqlite::Statement& statement = cursor.ForPost(sql);
            for (std::size_t i = 0; i < written.size(); ++i)
                statement.Bind(static_cast<int>(i + 1), ToStored(*written[i]));
            if (read) {
                statement.Bind(static_cast<int>(written.size() + 1), rowid);
                cursor.BindUnchanged(statement, compared, *read, written.size() + 2);
            }
            statement.Step();
            statement.Reset();
            return sqlite3_changes(cursor.db) == 1;
        };
        if (request.inserting) {
            write(nullptr);
            rowid = sqlite3_last_insert_rowid(cursor.db);
        } else {
            data::PostUnlessChanged(
                Name(), written, columns, *original,
                [&](const Cursor::Row& read) { return write(&read) ? std::optional<bool>(true) : std::nullopt; },
                [&](const Cursor::Row& read) { return cursor.RereadOrForget(read.rowid); },
                [&](const Cursor::Row& now) { cursor.Seen(request.index, now); });
        }
        if (countHeld) {
            sqlite::Statement& later =
                cursor.ForPost("SELECT 1" + cursor.from + " WHERE " + cursor.rowid + " > ?1 LIMIT 1");
            later.Bind(1, rowid);
            const bool found = later.Step();
            later.Reset();
            if (!found) place = *cursor.counted;
        }
        transaction.Commit();
        if (countHeld) ++*cursor.counted;
        else cursor.counted.reset();
    } catch (const sqlite::Refusal& refusal) {
        throw sqlite::ConstraintError(refusal, cursor.schema, written);
    }
    if (!place) {
        sqlite::Statement before(cursor.db, "SELECT count(*)" + cursor.from + " WHERE " + cursor.rowid + " < ?1");
        before.Bind(1, rowid);
        before.Step();
        place = static_cast<int>(before.Integer(0));
    }
    cursor.Forget();
    cursor.shown.reset();
    cursor.known = std::make_pair(*place, rowid);
    return *place;
}

void TSQLiteDataSet::InternalRefresh() {
    FCursor->Forget();
    FCursor->shown.reset();
    FCursor->counted.reset();
}

void TSQLiteDataSet::InternalDelete(int index) {
    Cursor& cursor = *FCursor;
    if (!cursor.keyed) throw EDatabaseError(Name() + ": these records cannot be deleted");
    const Cursor::Row* row = cursor.Original(index, RecordCount());
    if (!row) return;
    // Only the record as it was read: one changed since is for the user to see before it goes.
    std::vector<std::size_t> every(cursor.schema.columns.size());
    for (std::size_t c = 0; c < every.size(); ++c) every[c] = c;
    every = sql::ComparedColumns(*this, cursor.schema.columns, std::move(every));
    try {
        sqlite::Statement& remove = cursor.ForPost("DELETE FROM " + sqlite::QuotedName(FTableName) + " WHERE " +
                                                   cursor.rowid + " = ?1" + cursor.Unchanged(every, 2));
        remove.Bind(1, row->rowid);
        cursor.BindUnchanged(remove, every, *row, 2);
        remove.Step();
        remove.Reset();
        // Gone already is what was asked.
        if (sqlite3_changes(cursor.db) == 0 && cursor.Reread(row->rowid)) {
            cursor.Forget();
            cursor.shown.reset();
            throw data::ChangedBeforeDelete(Name());
        }
    } catch (const sqlite::Refusal& refusal) {
        throw sqlite::ConstraintError(refusal, cursor.schema, {});
    }
    cursor.shown.reset();
    cursor.Forget();
    cursor.counted.reset();
}

}  // namespace vcl
