#include "Session.h"

#include <algorithm>
#include <charconv>

namespace vcl::postgres {

std::string QuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        // A NUL would end the statement's text early: it cannot be part of a name.
        if (c == '\0') throw EDatabaseError("A name holds a NUL character");
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

std::optional<std::string> ParameterText(const TFieldValue& value) {
    struct Text {
        std::optional<std::string> operator()(std::monostate) const { return std::nullopt; }
        std::optional<std::string> operator()(std::int64_t whole) const { return std::to_string(whole); }
        std::optional<std::string> operator()(double real) const {
            char text[32];
            // The shortest digits that read back as the same double.
            const auto written = std::to_chars(text, text + sizeof text, real);
            return std::string(text, written.ptr);
        }
        std::optional<std::string> operator()(const TDecimal& decimal) const { return decimal.ToString(); }
        std::optional<std::string> operator()(const String& text) const { return std::string(text); }
        std::optional<std::string> operator()(bool truth) const { return truth ? "true" : "false"; }
    };
    return std::visit(Text{}, value);
}

std::optional<std::string> Value(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return std::nullopt;
    return std::string(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
}

namespace {
std::string Field(const PGresult* result, int code) {
    const char* field = PQresultErrorField(result, code);
    return field ? field : "";
}
}  // namespace

}  // namespace vcl::postgres

namespace vcl {

postgres::Refusal TPostgresConnection::Session::Lost() const {
    std::string reason = PQerrorMessage(connection);
    reason = reason.substr(0, reason.find_last_not_of('\n') + 1);
    // SQLSTATE 08006, connection failure: no constraint's, so no field's.
    return postgres::Refusal("The connection to the server was lost" + (reason.empty() ? "" : " (" + reason + ")") +
                                 "; nothing typed is lost, and it can be posted again once the server is back",
                             "08006", "", "");
}

const std::string& TPostgresConnection::Session::Prepared(const std::string& sql, int parameterCount) {
    static const std::string none;
    auto held = std::find_if(prepared_.begin(), prepared_.end(), [&](const auto& entry) { return entry.first == sql; });
    if (held != prepared_.end()) {
        std::rotate(held, held + 1, prepared_.end());
        return prepared_.back().second;
    }
    if (prepared_.size() == kPreparedKept) {
        PQclear(PQexec(connection, ("DEALLOCATE " + prepared_.front().second).c_str()));
        prepared_.erase(prepared_.begin());
    }
    std::string name = "quelt_" + std::to_string(++preparedCount_);
    postgres::Result made(PQprepare(connection, name.c_str(), sql.c_str(), parameterCount, nullptr), PQclear);
    // A statement the server will not prepare runs unprepared, which reports why.
    if (!made || PQresultStatus(made.get()) != PGRES_COMMAND_OK) return none;
    prepared_.emplace_back(sql, std::move(name));
    return prepared_.back().second;
}

TPostgresConnection::Session::~Session() {
    if (connection) PQfinish(connection);
}

postgres::Result TPostgresConnection::Session::Run(const std::string& sql,
                                                  const std::vector<std::optional<std::string>>& parameters) {
    // A session the server dropped is opened again before the next statement, so that a post refused for it
    // can be tried again once the server is back.
    if (PQstatus(connection) == CONNECTION_BAD) {
        PQreset(connection);
        // The new session has none of the old one's statements.
        prepared_.clear();
    }
    if (PQstatus(connection) == CONNECTION_BAD) throw Lost();
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    const std::string& name = Prepared(sql, static_cast<int>(values.size()));
    postgres::Result result(
        name.empty() ? PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0)
                     : PQexecPrepared(connection, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                      nullptr, 0),
        PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    if (!result || PQstatus(connection) == CONNECTION_BAD) throw Lost();
    using postgres::Field;
    std::string message = Field(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    if (const std::string detail = Field(result.get(), PG_DIAG_MESSAGE_DETAIL); !detail.empty())
        message += " (" + detail + ")";
    throw postgres::Refusal(message, Field(result.get(), PG_DIAG_SQLSTATE), Field(result.get(), PG_DIAG_COLUMN_NAME),
                            Field(result.get(), PG_DIAG_CONSTRAINT_NAME));
}

}  // namespace vcl
