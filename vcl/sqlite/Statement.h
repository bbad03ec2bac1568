#pragma once
// A prepared SQLite statement that finalises itself, and the one way values
// reach SQL: as bound parameters. Column and table names go into SQL text
// only through QuotedName.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "vcl/data/Field.h"

namespace vcl::sqlite {

/// `name` as an SQL identifier in double quotes, its own double quotes doubled: whatever it holds, it stays one
/// name.
std::string QuotedName(std::string_view name);

/// A refusal of SQLite's, with its extended result code and its own message kept for the caller that maps it to
/// a field.
class Refusal : public EDatabaseError {
public:
    Refusal(const std::string& doing, int code, std::string message)
        : EDatabaseError(doing + ": " + message), code_(code), sqliteMessage_(std::move(message)) {}
    int Code() const { return code_; }
    const std::string& SqliteMessage() const { return sqliteMessage_; }

private:
    int code_;
    std::string sqliteMessage_;
};

/// What SQLite said last on the connection, as a Refusal.
[[noreturn]] void RaiseError(sqlite3* db, const std::string& doing);

class Statement {
public:
    /// Prepares `sql`; raises EDatabaseError for SQL that SQLite refuses.
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Binds parameter `index` (from 1).
    void Bind(int index, const TFieldValue& value);
    /// One step: true when a row is there to read, false when done; raises EDatabaseError for a failure.
    bool Step();
    /// Back to before its first row, keeping the bound values.
    void Reset();

    /// The column's value as SQLite holds it: NULL, an integer, a double or a text (a blob reads as its bytes).
    TFieldValue Column(int index) const;
    /// The same into `value`, whose text keeps its room. In a database whose texts are stored as UTF-8
    /// (`utf8Stored`), a text is copied from where SQLite holds it: asked for as text, SQLite would first copy it
    /// itself to end it with a null.
    void ReadColumn(int index, TFieldValue& value, bool utf8Stored) const;
    std::int64_t Integer(int index) const { return sqlite3_column_int64(statement_, index); }
    std::string Text(int index) const;
    int ColumnCount() const { return sqlite3_column_count(statement_); }
    sqlite3_stmt* Handle() const { return statement_; }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace vcl::sqlite
