#pragma once
// TPostgresConnection: a session with a PostgreSQL server through libpq;
// the data sets that read and write its tables refer to it. What names the
// server is libpq's own: a conninfo string or URI, a service name, the PG*
// environment. No secret is ever held by a form file: the server's password
// comes from libpq's password file, a service file, the environment, or the
// OnLogin event.

#include <memory>
#include <vector>

#include "vcl/classes/Component.h"
#include "vcl/classes/Event.h"
#include "vcl/rtl/Export.h"
#include "vcl/rtl/Generation.h"

namespace vcl {
namespace sql {
template <class DataSet, class Connection>
void Relink(DataSet& dataSet, Connection*& held, Connection* connection);
}  // namespace sql

class TPostgresDataSet;

/// One session. ConnectionString is handed to libpq as it is (`host=/run/db dbname=orders sslmode=require`,
/// `postgresql://clerk@db/orders?sslmode=verify-full`, `service=orders`); left empty, the PG* environment says
/// where. A ConnectionString that holds a password, and a Password read from a form file, are refused with
/// EDatabaseError: a password a program has is given to Password (held in memory, never written nor read back)
/// or by OnLogin, which the connection calls when the server asks for one that nothing else gave. Opening raises
/// EDatabaseError with libpq's reason, which never holds the password. Closing closes its data sets first, and
/// so does destroying it.
class QUELT_API TPostgresConnection : public TComponent {
    VCL_CLASS(TPostgresConnection, TComponent)

public:
    TPostgresConnection();
    ~TPostgresConnection() override;

    void Open();
    void Close();
    bool GetConnected() const;
    void SetConnected(bool value);
    const String& GetConnectionString() const { return FConnectionString; }
    /// Raises EDatabaseError while connected, and for a text that holds a password or that libpq cannot read.
    void SetConnectionString(const String& value);
    /// Reads as "" always, so that no form file holds it; raises EDatabaseError when a form file gives one.
    String GetPassword() const { return {}; }
    void SetPassword(const String& value);

    /// The server (libpq's conninfo or URI); the password a program has (never stored); whether it is connected
    /// (a form connects once read); the event that asks for a password the server wants.
    ///@{
    VCL_PUBLISHED(String, ConnectionString, Reads(&Self::GetConnectionString), Writes(&Self::SetConnectionString),
                  Default(""));
    VCL_PUBLISHED(String, Password, Reads(&Self::GetPassword), Writes(&Self::SetPassword), Default(""));
    VCL_PUBLISHED(bool, Connected, Reads(&Self::GetConnected), Writes(&Self::SetConnected), Default(false));
    VCL_PUBLISHED(TNotifyEvent, OnLogin, Reads(&Self::FOnLogin), Writes(&Self::FOnLogin));
    ///@}

    void Loaded() override;

    /// libpq's session, for the driver's own use.
    struct Session;
    /// The open session; raises EDatabaseError when closed.
    Session& Handle() const;

private:
    friend class TPostgresDataSet;
    template <class DataSet, class Connection>
    friend void sql::Relink(DataSet&, Connection*&, Connection*);
    String FConnectionString;
    String FPassword;
    bool FStreamedConnected = false;
    TNotifyEvent FOnLogin;
    std::unique_ptr<Session> FSession;
    std::vector<TPostgresDataSet*> FDataSets;
};

}  // namespace vcl
