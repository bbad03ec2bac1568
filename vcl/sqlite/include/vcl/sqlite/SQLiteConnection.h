#pragma once
// TSQLiteConnection: a database file opened through SQLite, embedded in the
// program; the data sets that read and write it refer to it.

#include <string_view>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

struct sqlite3;

namespace vcl {
namespace sql {
template <class DataSet, class Connection>
void Relink(DataSet& dataSet, Connection*& held, Connection* connection);
}  // namespace sql

class TSQLiteDataSet;

/// One SQLite database file. The file is created when missing only when CreateIfMissing is set, and opened for
/// reading only when ReadOnly is. Opening raises EDatabaseError with the file's name for a file that is missing,
/// unreadable or not a database; foreign keys are enforced. Closing closes its data sets first, and so does
/// destroying it.
class QUELT_API TSQLiteConnection : public TComponent {
    VCL_CLASS(TSQLiteConnection, TComponent)

public:
    ~TSQLiteConnection() override;

    void Open();
    void Close();
    bool GetConnected() const;
    void SetConnected(bool value);
    const String& GetDatabaseName() const { return FDatabaseName; }
    /// Raises EDatabaseError while connected.
    void SetDatabaseName(const String& value);
    /// The file opened: DatabaseName, or, when that is relative and was read from a form file (the connection
    /// sits in a form read from one), that name in the form file's folder (TForm::FileFolder). A name a program
    /// sets is relative to the folder it runs in.
    String FilePath() const;

    /// The database file's path; whether a missing file is created, whether it is opened for reading only;
    /// whether it is open (a form opens it once read).
    ///@{
    VCL_PUBLISHED(String, DatabaseName, Reads(&Self::GetDatabaseName), Writes(&Self::SetDatabaseName), Default(""));
    VCL_PUBLISHED(bool, CreateIfMissing, Reads(&Self::FCreateIfMissing), Writes(&Self::FCreateIfMissing),
                  Default(false));
    VCL_PUBLISHED(bool, ReadOnly, Reads(&Self::FReadOnly), Writes(&Self::FReadOnly), Default(false));
    VCL_PUBLISHED(bool, Connected, Reads(&Self::GetConnected), Writes(&Self::SetConnected), Default(false));
    ///@}

    void Loaded() override;

    /// Runs every statement of an SQL script (a schema, say CREATE TABLE IF NOT EXISTS ...), opening the database
    /// first, all in one transaction: a statement that SQLite refuses raises EDatabaseError with its message and
    /// leaves nothing of the script done. The script is the program's own text, never what a user typed: it goes
    /// to SQLite as SQL.
    void ExecuteScript(std::string_view sql);

    /// The open database; raises EDatabaseError when closed.
    sqlite3& Handle() const;

private:
    friend class TSQLiteDataSet;
    template <class DataSet, class Connection>
    friend void sql::Relink(DataSet&, Connection*&, Connection*);
    String FDatabaseName;
    bool FCreateIfMissing = false;
    bool FReadOnly = false;
    bool FStreamedConnected = false;
    bool FNameFromFormFile = false;
    sqlite3* FHandle = nullptr;
    std::vector<TSQLiteDataSet*> FDataSets;
};

}  // namespace vcl
