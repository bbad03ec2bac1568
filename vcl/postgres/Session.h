#pragma once
// libpq's session behind TPostgresConnection, and the one way values reach
// SQL: as bound parameters in their text form. Names go into SQL text only
// through QuotedName.

#include <libpq-fe.h>

#include <utility>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/data/Field.h"
#include "vcl/postgres/PostgresConnection.h"

namespace vcl::postgres {

/// `name` as an SQL identifier in double quotes, its own double quotes doubled: whatever it holds, it stays one
/// name (as PQescapeIdentifier makes it, without a round trip to the connection).
std::string QuotedName(std::string_view name);

/// A parameter's text: NULL as nullopt, numbers as their exact digits, Booleans as true/false.
std::optional<std::string> ParameterText(const TFieldValue& value);

/// What the server refused, with its SQLSTATE and the column and constraint it names, if it names them.
class Refusal : public EDatabaseError {
public:
    Refusal(std::string message, std::string sqlState, std::string column, std::string constraint)
        : EDatabaseError(std::move(message)), sqlState_(std::move(sqlState)), column_(std::move(column)),
          constraint_(std::move(constraint)) {}
    const std::string& SqlState() const { return sqlState_; }
    const std::string& Column() const { return column_; }
    const std::string& Constraint() const { return constraint_; }

private:
    std::string sqlState_, column_, constraint_;
};

/// A result that clears itself.
using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

/// Text of row `row`, column `column` of a result; nullopt for NULL.
std::optional<std::string> Value(const PGresult* result, int row, int column);

}  // namespace vcl::postgres

namespace vcl {

struct TPostgresConnection::Session {
    PGconn* connection = nullptr;
    ~Session();
    /// Runs `sql` with its parameters `$1`...; raises Refusal for what the server refuses, and for a lost session
    /// (which the next call tries to reopen).
    postgres::Result Run(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});

private:
    postgres::Refusal Lost() const;
    // The name of the statement of this text prepared on the session, prepared now if it is not.
    const std::string& Prepared(const std::string& sql, int parameterCount);

    // The statements prepared, by their text, the latest used last: a form posts and pages with the same few
    // statements again and again, and the server's parsing and planning of each would cost a post as much as
    // its writing does.
    static constexpr std::size_t kPreparedKept = 32;
    std::vector<std::pair<std::string, std::string>> prepared_;
    int preparedCount_ = 0;
};

}  // namespace vcl
