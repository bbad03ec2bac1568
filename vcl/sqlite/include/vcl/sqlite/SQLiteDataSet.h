#pragma once
// TSQLiteDataSet: the records of a table, or of a query, of an SQLite
// database. A table's records are in the order of their rowid and can be
// edited; a query's are read only. Opening reads no more than the record
// shown, however large the table.

#include <memory>
#include <string_view>

#include "vcl/data/DataSet.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"
#include "vcl/sqlite/SQLiteConnection.h"

namespace vcl {

/// A data set over an SQLite table (TableName) or query (SQL, with parameters given by SetParam). Every value goes
/// to the database as a bound parameter and every name as a quoted identifier: nothing a user types or a form
/// file holds becomes SQL, but for a query's own text. A post runs in one transaction; what the database refuses
/// is an EDatabaseError naming the column it concerns (NOT NULL, CHECK, UNIQUE, FOREIGN KEY), after which
/// nothing of the record was written.
class QUELT_API TSQLiteDataSet : public TDataSet {
    VCL_CLASS(TSQLiteDataSet, TDataSet)

public:
    /// Made and destroyed where its cursor is known.
    ///@{
    TSQLiteDataSet();
    ~TSQLiteDataSet() override;
    ///@}

    TSQLiteConnection* GetConnection() const { return FConnection; }
    void SetConnection(TSQLiteConnection* connection);
    const String& GetTableName() const { return FTableName; }
    const String& GetSQL() const { return FSQL; }
    /// Raise EDatabaseError while the data set is open.
    ///@{
    void SetTableName(const String& value);
    void SetSQL(const String& value);
    ///@}
    /// The value of the query's parameter `:name` (or `@name`, `$name`), bound when the data set opens.
    void SetParam(std::string_view name, const TFieldValue& value);
    /// Also false over a database file opened for reading only (asked, or the file's permissions).
    bool CanModify() const override;

    /// The connection; the table whose records it edits; or a query, read only, when TableName is empty.
    ///@{
    VCL_PUBLISHED(TSQLiteConnection*, Connection, Reads(&Self::GetConnection), Writes(&Self::SetConnection),
                  Default(nullptr));
    VCL_PUBLISHED(String, TableName, Reads(&Self::GetTableName), Writes(&Self::SetTableName), Default(""));
    VCL_PUBLISHED(String, SQL, Reads(&Self::GetSQL), Writes(&Self::SetSQL), Default(""));
    ///@}

protected:
    std::vector<TFieldDef> InternalOpen() override;
    void InternalClose() override;
    int InternalRecordCount() override;
    bool InternalRead(int index, std::vector<TFieldValue>& values) override;
    const std::vector<TFieldValue>* InternalValues(int index) override;
    int InternalPost(const TPostRequest& request) override;
    void InternalDelete(int index) override;
    void InternalRefresh() override;

private:
    friend class TSQLiteConnection;
    struct Cursor;
    void CheckInactive() const;

    TSQLiteConnection* FConnection = nullptr;
    String FTableName;
    String FSQL;
    std::vector<std::pair<String, TFieldValue>> FParams;
    std::unique_ptr<Cursor> FCursor;
};

}  // namespace vcl
