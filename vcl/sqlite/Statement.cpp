#include "Statement.h"

#include <limits>

namespace vcl::sqlite {

std::string QuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void RaiseError(sqlite3* db, const std::string& doing) {
    throw Refusal(doing, sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw EDatabaseError("SQL text too long");
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        RaiseError(db, "Cannot prepare the statement");
    }
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::Bind(int index, const TFieldValue& value) {
    struct Binder {
        sqlite3_stmt* s;
        int i;
        int operator()(std::monostate) const { return sqlite3_bind_null(s, i); }
        int operator()(std::int64_t v) const { return sqlite3_bind_int64(s, i, v); }
        int operator()(double v) const { return sqlite3_bind_double(s, i, v); }
        int operator()(bool v) const { return sqlite3_bind_int(s, i, v ? 1 : 0); }
        int operator()(const std::string& v) const {
            return sqlite3_bind_text64(s, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        int operator()(const TDecimal& v) const {
            const std::string text = v.ToString();
            return sqlite3_bind_text64(s, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    };
    if (std::visit(Binder{statement_, index}, value) != SQLITE_OK) RaiseError(db_, "Cannot bind a value");
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // The error stays readable on the connection until the next call.
    RaiseError(db_, "The database refused the statement");
}

void Statement::Reset() { sqlite3_reset(statement_); }

std::string Statement::Text(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index))) : std::string();
}

TFieldValue Statement::Column(int index) const {
    TFieldValue value;
    ReadColumn(index, value, false);
    return value;
}

namespace {
void AssignText(TFieldValue& value, const void* bytes, int size) {
    const std::string_view text =
        bytes ? std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size)) : std::string_view();
    if (auto* held = std::get_if<std::string>(&value))
        held->assign(text);
    else
        value.emplace<std::string>(text);
}
}  // namespace

// The column's value is asked for once and read from there: each of
// SQLite's column calls takes the connection's lock and checks for a failed
// allocation, which cost a scroll as much as the reading does. A statement is
// stepped and read on one thread only, so the value needs no lock of its own.
void Statement::ReadColumn(int index, TFieldValue& value, bool utf8Stored) const {
    sqlite3_value* column = sqlite3_column_value(statement_, index);
    switch (sqlite3_value_type(column)) {
        case SQLITE_NULL: value = std::monostate{}; return;
        case SQLITE_INTEGER: value = static_cast<std::int64_t>(sqlite3_value_int64(column)); return;
        case SQLITE_FLOAT: value = sqlite3_value_double(column); return;
        case SQLITE_TEXT:
            if (!utf8Stored) {
                // Its bytes are taken after the text is made, as SQLite asks.
                const unsigned char* text = sqlite3_value_text(column);
                AssignText(value, text, sqlite3_value_bytes(column));
                return;
            }
            [[fallthrough]];
        default: {
            // A blob's bytes, or a text's stored ones: the size is asked after the pointer, as SQLite asks.
            const void* bytes = sqlite3_value_blob(column);
            AssignText(value, bytes, sqlite3_value_bytes(column));
            return;
        }
    }
}

}  // namespace vcl::sqlite
