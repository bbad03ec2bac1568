#include "vcl/postgres/PostgresDataSet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "../sql/DataSetRules.h"
#include "Catalog.h"
#include "Session.h"

namespace vcl {
namespace {
using postgres::QuotedName;
using Parameters = std::vector<std::optional<std::string>>;

// A value as the server wrote it in text, as the field's kind holds it; a text that is no value of that kind
// stays a text.
TFieldValue FromText(const TFieldDef& def, const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    switch (def.type) {
        case ftInteger: {
            std::int64_t whole = 0;
            const auto read = std::from_chars(text->data(), text->data() + text->size(), whole);
            if (read.ec == std::errc() && read.ptr == text->data() + text->size()) return whole;
            break;
        }
        case ftDecimal:
            if (std::optional<TDecimal> decimal = TDecimal::Parse(*text)) return *decimal;
            break;
        case ftFloat: return std::strtod(text->c_str(), nullptr);
        case ftBoolean: return *text == "t";
        default: break;
    }
    return String(*text);
}

// "$first, $first + 1, ..." for `count` parameters.
std::string Places(std::size_t first, std::size_t count) {
    std::string places;
    for (std::size_t i = 0; i < count; ++i) places += (i ? ", $" : "$") + std::to_string(first + i);
    return places;
}

// The query's text with its `:name` parameters as libpq's `$n`, in the order of `names`; quoted text, quoted
// names, comments and casts (`::`) left as they are.
std::string NumberedParameters(const std::string& sql, const std::vector<std::pair<String, TFieldValue>>& params,
                               Parameters& values) {
    std::string out;
    std::vector<std::string> used;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = sql.find(c, i + 1);
            const std::size_t stop = end == std::string::npos ? sql.size() : end + 1;
            out.append(sql, i, stop - i);
            i = stop;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            out += "::";
            i += 2;
        } else if (c == ':' && i + 1 < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            std::size_t end = i + 1;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
            const std::string name = sql.substr(i, end - i);
            auto at = std::find(used.begin(), used.end(), name);
            if (at == used.end()) {
                used.push_back(name);
                at = used.end() - 1;
                const auto given = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
                values.push_back(given == params.end() ? std::nullopt : postgres::ParameterText(given->second));
            }
            out += "$" + std::to_string(at - used.begin() + 1);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
}  // namespace

// A record as read: its key's values as the server wrote them (which find it again), and its fields' values.
struct TPostgresDataSet::Row {
    std::vector<std::optional<std::string>> key;
    std::vector<TFieldValue> values;
};

// The records read last, a page of them in their order, and what reads more. A table's records are found by
// their primary key: the page after or before the one held is the one whose keys follow its last or precede
// its first, so that scrolling costs the same at any place in any size of table; only a jump counts past
// records. A query's pages are counted from its first record.
struct TPostgresDataSet::Cursor {
    static constexpr int kPage = 64;

    using Row = TPostgresDataSet::Row;

    TPostgresConnection::Session* session = nullptr;
    postgres::TableSchema schema;
    bool table = false;
    // "SELECT <key>, <columns> FROM <table>", or the query's own text as a subquery.
    std::string select;
    // The key's columns and the table's, as a select and a post's RETURNING list them.
    std::string columnList;
    std::string from;
    std::string keyList;
    std::string keyListDescending;
    Parameters queryValues;
    int first = 0;
    std::vector<Row> rows;
    std::optional<int> counted;
    // The record the data set read last, as it was read: the values an edit of it started from (the page held
    // may be read again meanwhile).
    std::optional<std::pair<int, Row>> shown;

    bool Keyed() const { return !schema.key.empty(); }
    std::size_t KeyWidth() const { return schema.key.size(); }

    // "(k1, k2) > ($1, $2)", as a row comparison, which an index on the key serves.
    std::string KeyCompared(const char* op, std::size_t firstPlace) const {
        return "(" + keyList + ") " + op + " (" + Places(firstPlace, KeyWidth()) + ")";
    }

    // Row `row` of a result whose columns are the key's, then the table's (or the query's alone).
    Row Take(const PGresult* result, int row) const {
        const std::size_t keyWidth = table ? KeyWidth() : 0;
        Row taken;
        for (std::size_t k = 0; k < keyWidth; ++k) taken.key.push_back(postgres::Value(result, row, static_cast<int>(k)));
        for (std::size_t c = 0; c < schema.columns.size(); ++c)
            taken.values.push_back(FromText(schema.columns[c], postgres::Value(result, row, static_cast<int>(keyWidth + c))));
        return taken;
    }

    void Fill(const postgres::Result& result, int at, bool backward) {
        std::vector<Row> read;
        for (int row = 0; row < PQntuples(result.get()); ++row) read.push_back(Take(result.get(), row));
        if (backward) std::reverse(read.begin(), read.end());
        first = backward ? at - static_cast<int>(read.size()) + 1 : at;
        rows = std::move(read);
    }

    // The record a post wrote, as the server returned it, at its place: in the page held when it is there (an
    // update that left the key alone), else the only one held.
    void Posted(int at, Row row, bool inPlace) {
        if (inPlace && Held(at)) {
            rows[static_cast<std::size_t>(at - first)] = std::move(row);
            return;
        }
        rows.clear();
        rows.push_back(std::move(row));
        first = at;
    }

    Parameters WithPage(Parameters values) const {
        values.push_back(std::to_string(kPage));
        return values;
    }

    // The record at `at` read again by a post that met another user's change: the edit's start from now on,
    // and what the window holds of it, so that a Cancel shows it as it is now.
    void Seen(int at, const Row& now) {
        shown = std::make_pair(at, now);
        if (at >= first && at < first + static_cast<int>(rows.size())) rows[static_cast<std::size_t>(at - first)] = now;
    }

    const Row* Held(int at) const {
        return at >= first && at < first + static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(at - first)]
                                                                         : nullptr;
    }

    // The record at `at` as the data set read it last: what an edit or a delete of it started from.
    const Row* Original(int at, int count);

    const Row* Read(int at, int count) {
        const std::string page = " LIMIT $" + std::to_string(KeyWidth() + 1);
        if (const Row* held = Held(at)) {
            return held;
        } else if (Keyed() && !rows.empty() && at == first + static_cast<int>(rows.size())) {
            Fill(session->Run(select + " WHERE " + KeyCompared(">", 1) + " ORDER BY " + keyList + page,
                              WithPage(rows.back().key)),
                 at, false);
        } else if (Keyed() && !rows.empty() && at == first - 1) {
            Fill(session->Run(select + " WHERE " + KeyCompared("<", 1) + " ORDER BY " + keyListDescending + page,
                              WithPage(rows.front().key)),
                 at, true);
        } else if (Keyed() && at == count - 1) {
            Fill(session->Run(select + " ORDER BY " + keyListDescending + " LIMIT " + std::to_string(kPage)), at, true);
        } else {
            Parameters values = queryValues;
            const std::size_t next = values.size() + 1;
            values.push_back(std::to_string(kPage));
            values.push_back(std::to_string(at));
            Fill(session->Run(select + (Keyed() ? " ORDER BY " + keyList : "") + " LIMIT $" + std::to_string(next) +
                                  " OFFSET $" + std::to_string(next + 1),
                              values),
                 at, false);
        }
        return Held(at);
    }

    // The record at `at` as the server holds it now; nullopt when it is gone.
    std::optional<Row> Reread(const Row& row) {
        const postgres::Result result = session->Run(select + " WHERE " + KeyCompared("=", 1), row.key);
        if (PQntuples(result.get()) == 0) return std::nullopt;
        std::vector<Row> saved = std::move(rows);
        const int savedFirst = first;
        Fill(result, 0, false);
        Row now = std::move(rows.front());
        rows = std::move(saved);
        first = savedFirst;
        return now;
    }

    // The same, and when the record is gone, the page and the count let go of, so that a Cancel of the edit
    // shows what is there now.
    std::optional<Row> RereadOrForget(const Row& row) {
        std::optional<Row> now = Reread(row);
        if (!now) {
            Forget();
            counted.reset();
        }
        return now;
    }

    // "AND c1 IS NOT DISTINCT FROM $n ..." for the columns given, whose values as read are appended to `values`.
    // A column of a type the data set does not know compares nothing: its type may have no equality.
    std::string Unchanged(const std::vector<std::size_t>& columns, const Row& read, Parameters& values) const {
        std::string condition;
        for (std::size_t c : columns) {
            if (schema.columns[c].type == ftUnknown) continue;
            values.push_back(postgres::ParameterText(read.values[c]));
            condition += " AND " + QuotedName(schema.columns[c].name) + " IS NOT DISTINCT FROM $" +
                         std::to_string(values.size());
        }
        return condition;
    }

    void Forget() {
        rows.clear();
        first = 0;
    }
};

TPostgresDataSet::TPostgresDataSet() = default;

TPostgresDataSet::~TPostgresDataSet() {
    Close();
    SetConnection(nullptr);
}

void TPostgresDataSet::CheckInactive() const { sql::CheckClosed(*this); }

void TPostgresDataSet::SetConnection(TPostgresConnection* connection) { sql::Relink(*this, FConnection, connection); }

void TPostgresDataSet::SetTableName(const String& value) {
    CheckInactive();
    FTableName = value;
}

void TPostgresDataSet::SetSQL(const String& value) {
    CheckInactive();
    FSQL = value;
}

void TPostgresDataSet::SetParam(std::string_view name, const TFieldValue& value) { sql::SetNamedParameter(FParams, name, value); }

std::vector<TFieldDef> TPostgresDataSet::InternalOpen() {
    if (!FConnection) throw EDatabaseError(Name() + ": no connection");
    FConnection->Open();
    auto cursor = std::make_unique<Cursor>();
    cursor->session = &FConnection->Handle();
    if (!FTableName.empty()) {
        cursor->table = true;
        cursor->schema = postgres::ReadTableSchema(*cursor->session, FTableName);
        cursor->from = " FROM " + QuotedName(FTableName);
        for (std::size_t k : cursor->schema.key) {
            const std::string name = QuotedName(cursor->schema.columns[k].name);
            cursor->keyList += (cursor->keyList.empty() ? "" : ", ") + name;
            cursor->keyListDescending += (cursor->keyListDescending.empty() ? "" : ", ") + name + " DESC";
        }
        std::string columns = cursor->keyList;
        for (const TFieldDef& column : cursor->schema.columns)
            columns += (columns.empty() ? "" : ", ") + QuotedName(column.name);
        if (columns.empty()) columns = "NULL";
        cursor->columnList = columns;
        cursor->select = "SELECT " + columns + cursor->from;
        if (!cursor->Keyed())
            for (TFieldDef& column : cursor->schema.columns) column.readOnly = true;
    } else if (!FSQL.empty()) {
        const std::string numbered = NumberedParameters(FSQL, FParams, cursor->queryValues);
        cursor->select = "SELECT * FROM (" + numbered + ") AS q";
        cursor->from = " FROM (" + numbered + ") AS q";
        const postgres::Result probe = cursor->session->Run(cursor->select + " LIMIT 0", cursor->queryValues);
        for (int i = 0; i < PQnfields(probe.get()); ++i) {
            TFieldDef column = postgres::ColumnOfType(PQfname(probe.get(), i), PQftype(probe.get(), i), PQfmod(probe.get(), i));
            column.readOnly = true;
            cursor->schema.columns.push_back(std::move(column));
        }
    } else {
        throw EDatabaseError(Name() + ": neither a table nor a query named");
    }
    FCursor = std::move(cursor);
    return FCursor->schema.columns;
}

void TPostgresDataSet::InternalClose() { FCursor.reset(); }

int TPostgresDataSet::InternalRecordCount() {
    Cursor& cursor = *FCursor;
    if (!cursor.counted) {
        const postgres::Result count = cursor.session->Run("SELECT count(*)" + cursor.from, cursor.queryValues);
        const std::int64_t records = std::strtoll(PQgetvalue(count.get(), 0, 0), nullptr, 10);
        cursor.counted = static_cast<int>(std::min<std::int64_t>(records, std::numeric_limits<int>::max()));
    }
    return *cursor.counted;
}

// The fields copy the record from the data set's own copy of it, the one an
// edit or a delete of it starts from.
const std::vector<TFieldValue>* TPostgresDataSet::InternalValues(int index) {
    const Cursor::Row* row = FCursor->Read(index, RecordCount());
    if (!row) return nullptr;
    FCursor->shown = std::make_pair(index, *row);
    return &FCursor->shown->second.values;
}

bool TPostgresDataSet::InternalRead(int index, std::vector<TFieldValue>& values) {
    const std::vector<TFieldValue>* held = InternalValues(index);
    if (held) values = *held;
    return held != nullptr;
}

const TPostgresDataSet::Cursor::Row* TPostgresDataSet::Cursor::Original(int index, int count) {
    if (shown && shown->first == index) return &shown->second;
    return Read(index, count);
}

TPostgresDataSet::Row TPostgresDataSet::UpdateUnlessChanged(const TPostRequest& request, const std::vector<const TField*>& written,
                                                 const Parameters& newValues) {
    Cursor& cursor = *FCursor;
    const Cursor::Row* original = cursor.Original(request.index, RecordCount());
    if (!original) throw EUpdateConflict::Deleted(Name());
    std::vector<std::size_t> columns;
    for (const TField* field : written)
        for (std::size_t c = 0; c < request.fields.size(); ++c)
            if (request.fields[c].get() == field) columns.push_back(c);
    std::string sets;
    for (std::size_t i = 0; i < written.size(); ++i)
        sets += (i ? ", " : "") + QuotedName(written[i]->FieldName()) + " = $" + std::to_string(i + 1);
    if (!GetVersionField().empty()) {
        const std::string version = QuotedName(GetVersionField());
        sets += ", " + version + " = COALESCE(" + version + ", 0) + 1";
    }
    // What the WHERE compares: the version read, or the values read of the fields written.
    const std::vector<std::size_t> compared = sql::ComparedColumns(*this, cursor.schema.columns, columns);
    return data::PostUnlessChanged(
        Name(), written, columns, *original,
        [&](const Cursor::Row& read) -> std::optional<Cursor::Row> {
            Parameters values = newValues;
            values.insert(values.end(), read.key.begin(), read.key.end());
            const std::string where =
                " WHERE " + cursor.KeyCompared("=", written.size() + 1) + cursor.Unchanged(compared, read, values);
            try {
                const postgres::Result done = cursor.session->Run(
                    "UPDATE " + QuotedName(FTableName) + " SET " + sets + where + " RETURNING " + cursor.columnList,
                    values);
                if (PQntuples(done.get()) == 1) return cursor.Take(done.get(), 0);
            } catch (const postgres::Refusal& refusal) {
                throw postgres::FieldError(refusal, cursor.schema, written);
            }
            return std::nullopt;
        },
        [&](const Cursor::Row& read) { return cursor.RereadOrForget(read); },
        [&](const Cursor::Row& now) { cursor.Seen(request.index, now); });
}

int TPostgresDataSet::InternalPost(const TPostRequest& request) {
    Cursor& cursor = *FCursor;
    if (!cursor.table) throw EDatabaseError(Name() + ": the records of a query cannot be changed");
    if (!cursor.Keyed()) throw EDatabaseError(Name() + ": table '" + FTableName + "' has no primary key to edit by");
    std::vector<const TField*> written;
    Parameters values;
    for (const auto& field : request.fields)
        if (field->Modified()) {
            written.push_back(field.get());
            values.push_back(postgres::ParameterText(field->Value()));
        }
    Cursor::Row posted;
    if (request.inserting) {
        std::string names;
        for (std::size_t i = 0; i < written.size(); ++i) names += (i ? ", " : "") + QuotedName(written[i]->FieldName());
        try {
            const postgres::Result done = cursor.session->Run(
                "INSERT INTO " + QuotedName(FTableName) +
                    (written.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + Places(1, written.size()) + ")") +
                    " RETURNING " + cursor.columnList,
                values);
            posted = cursor.Take(done.get(), 0);
        } catch (const postgres::Refusal& refusal) {
            throw postgres::FieldError(refusal, cursor.schema, written);
        }
    } else {
        if (written.empty()) return request.index;
        posted = UpdateUnlessChanged(request, written, values);
    }
    // The records are in the key's order: an update that left the key alone leaves the record in its place.
    const bool keyWritten = std::any_of(cursor.schema.key.begin(), cursor.schema.key.end(),
                                        [&](std::size_t k) { return request.fields[k]->Modified(); });
    int place = request.index;
    if (request.inserting || keyWritten) {
        const postgres::Result before =
            cursor.session->Run("SELECT count(*)" + cursor.from + " WHERE " + cursor.KeyCompared("<", 1), posted.key);
        place = static_cast<int>(std::strtoll(PQgetvalue(before.get(), 0, 0), nullptr, 10));
    }
    if (request.inserting && cursor.counted) ++*cursor.counted;
    cursor.Posted(place, std::move(posted), !request.inserting && !keyWritten);
    return place;
}

void TPostgresDataSet::InternalRefresh() {
    FCursor->Forget();
    FCursor->shown.reset();
    FCursor->counted.reset();
}

void TPostgresDataSet::InternalDelete(int index) {
    Cursor& cursor = *FCursor;
    if (!cursor.table || !cursor.Keyed()) throw EDatabaseError(Name() + ": these records cannot be deleted");
    const Cursor::Row* row = cursor.Original(index, RecordCount());
    if (!row) return;
    std::vector<std::size_t> every(cursor.schema.columns.size());
    for (std::size_t c = 0; c < every.size(); ++c) every[c] = c;
    every = sql::ComparedColumns(*this, cursor.schema.columns, std::move(every));
    Parameters values = row->key;
    const std::string where = " WHERE " + cursor.KeyCompared("=", 1) + cursor.Unchanged(every, *row, values);
    try {
        const postgres::Result done = cursor.session->Run("DELETE FROM " + QuotedName(FTableName) + where, values);
        if (std::string(PQcmdTuples(done.get())) == "0") {
            // Gone already is what was asked; changed since is for the user to see before it goes.
            if (std::optional<Cursor::Row> now = cursor.Reread(*row)) {
                cursor.Forget();
                cursor.shown.reset();
                throw data::ChangedBeforeDelete(Name());
            }
        }
    } catch (const postgres::Refusal& refusal) {
        throw postgres::FieldError(refusal, cursor.schema, {});
    }
    cursor.Forget();
    cursor.counted.reset();
}

}  // namespace vcl
