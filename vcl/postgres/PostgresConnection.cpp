#include "vcl/postgres/PostgresConnection.h"

#include <cstring>

#include "Session.h"
#include "vcl/postgres/PostgresDataSet.h"

namespace vcl {
namespace {
constexpr const char* kNoStoredPassword =
    "a password is never stored with the form: give it by libpq's password file (~/.pgpass), a service file, "
    "the PGPASSWORD environment or the OnLogin event";

// Whether libpq's reading of a conninfo or URI finds a password in it; raises EDatabaseError for a text libpq
// cannot read, with libpq's reason (which quotes no value).
bool HoldsPassword(const String& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        const std::string reason = error ? error : "out of memory";
        PQfreemem(error);
        throw EDatabaseError("Cannot read the connection string: " + reason);
    }
    bool holds = false;
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::strcmp(option->keyword, "password") == 0 && option->val && *option->val) holds = true;
    PQconninfoFree(options);
    return holds;
}
}  // namespace

TPostgresConnection::TPostgresConnection() = default;

TPostgresConnection::~TPostgresConnection() {
    Close();
    for (TPostgresDataSet* dataSet : std::vector<TPostgresDataSet*>(FDataSets)) dataSet->FConnection = nullptr;
}

bool TPostgresConnection::GetConnected() const {
    return ComponentState().Contains(csLoading) ? FStreamedConnected : FSession != nullptr;
}

void TPostgresConnection::SetConnected(bool value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedConnected = value;
        return;
    }
    if (value) Open();
    else Close();
}

void TPostgresConnection::Loaded() {
    Inherited::Loaded();
    if (FStreamedConnected) Open();
}

void TPostgresConnection::SetConnectionString(const String& value) {
    if (FSession) throw EDatabaseError("Cannot change the server of " + Name() + " while it is connected");
    if (!value.empty() && HoldsPassword(value))
        throw EDatabaseError(Name() + ": the connection string holds a password; " + kNoStoredPassword);
    FConnectionString = value;
}

void TPostgresConnection::SetPassword(const String& value) {
    if (ComponentState().Contains(csLoading))
        throw EDatabaseError(Name() + ": the form file holds a password; " + kNoStoredPassword);
    FPassword = value;
}

void TPostgresConnection::Open() {
    if (FSession) return;
    auto session = std::make_unique<Session>();
    for (bool asked = false;;) {
        // dbname with expand_dbname reads the whole text as libpq's conninfo or URI; what it leaves out, the PG*
        // environment and the service and password files give.
        const char* keywords[] = {"dbname", "password", "fallback_application_name", nullptr};
        const char* values[] = {FConnectionString.empty() ? nullptr : FConnectionString.c_str(),
                                FPassword.empty() ? nullptr : FPassword.c_str(), "quelt", nullptr};
        session->connection = PQconnectdbParams(keywords, values, 1);
        if (!session->connection) throw EDatabaseError(Name() + ": cannot connect: out of memory");
        if (PQstatus(session->connection) == CONNECTION_OK) break;
        const bool wantsPassword = PQconnectionNeedsPassword(session->connection) != 0;
        const std::string reason = PQerrorMessage(session->connection);
        PQfinish(session->connection);
        session->connection = nullptr;
        if (wantsPassword && !asked && FOnLogin) {
            asked = true;
            FOnLogin(this);
            if (!FPassword.empty()) continue;
        }
        FPassword.clear();
        throw EDatabaseError(Name() + ": cannot connect: " + reason.substr(0, reason.find_last_not_of('\n') + 1));
    }
    // The password given is libpq's now; the connection keeps none.
    FPassword.clear();
    FSession = std::move(session);
}

void TPostgresConnection::Close() {
    if (!FSession) return;
    for (TPostgresDataSet* dataSet : std::vector<TPostgresDataSet*>(FDataSets)) dataSet->Close();
    FSession.reset();
}

TPostgresConnection::Session& TPostgresConnection::Handle() const {
    if (!FSession) throw EDatabaseError(Name() + ": the server is not connected");
    return *FSession;
}

}  // namespace vcl
