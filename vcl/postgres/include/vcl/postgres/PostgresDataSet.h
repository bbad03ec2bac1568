#pragma once
// TPostgresDataSet: the records of a table, or of a query, of a PostgreSQL
// database. A table's records are in the order of its primary key, read a
// page at a time from the key of the last one held, so that opening and
// scrolling cost the same however large the table; a query's are read only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/DataSet.h"
#include "vcl/data/UpdateConflict.h"
#include "vcl/postgres/PostgresConnection.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {

/// A data set over a PostgreSQL table (TableName, which needs a primary key to be edited) or query (SQL, with
/// parameters `:name` given by SetParam). Every value goes to the server as a bound parameter in its text form
/// (NUMERIC digit for digit, never through a double) and every name as a quoted identifier. What the server
/// refuses is an EDatabaseError naming the column it concerns: the column of a NOT NULL, the constraint's column
/// from the catalog for CHECK, UNIQUE and FOREIGN KEY; nothing of the record was written then.
///
/// Edits are optimistic: a post updates the record found by its key and by the values, as they were read, of the
/// fields it changes. When the record changed since, it is read again: the fields the other user changed and this
/// one did not are kept and the post goes through; a field both changed to different values is an
/// EUpdateConflict; a record the other user deleted is an EDatabaseError, and the edit stays. A delete of a
/// record changed since it was read is refused the same way, once.
class QUELT_API TPostgresDataSet : public TDataSet {
    VCL_CLASS(TPostgresDataSet, TDataSet)

public:
    TPostgresDataSet();
    ~TPostgresDataSet() override;

    TPostgresConnection* GetConnection() const { return FConnection; }
    void SetConnection(TPostgresConnection* connection);
    const String& GetTableName() const { return FTableName; }
    const String& GetSQL() const { return FSQL; }
    /// Raise EDatabaseError while the data set is open.
    ///@{
    void SetTableName(const String& value);
    void SetSQL(const String& value);
    ///@}
    /// The value of the query's parameter `:name`, bound when the data set opens.
    void SetParam(std::string_view name, const TFieldValue& value);

    /// The connection; the table whose records it edits; or a query, read only, when TableName is empty.
    ///@{
    VCL_PUBLISHED(TPostgresConnection*, Connection, Reads(&Self::GetConnection), Writes(&Self::SetConnection),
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
    friend class TPostgresConnection;
    struct Cursor;
    void CheckInactive() const;
    // Updates the record unless another user changed a field written since it was read; merges what they
    // changed elsewhere. Returns the record as the server wrote it.
    struct Row;
    Row UpdateUnlessChanged(const TPostRequest& request, const std::vector<const TField*>& written,
                            const std::vector<std::optional<std::string>>& values);

    TPostgresConnection* FConnection = nullptr;
    String FTableName;
    String FSQL;
    std::vector<std::pair<String, TFieldValue>> FParams;
    std::unique_ptr<Cursor> FCursor;
};

}  // namespace vcl
