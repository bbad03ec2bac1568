#pragma once
// A schema of its own on the test run's PostgreSQL server, for one test:
// made when it starts and dropped after it, with a raw session that checks
// what the server holds past the data layer. The server is the one
// QUELT_PG_SERVER names (scripts/pg-test-server.sh writes the file); a test
// skips when it says the server package is missing.

#include <libpq-fe.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace quelt::test {

class PostgresSchema {
public:
    // Where the test run's server listens (the folder of its socket), or "missing" when no server package is there.
    static std::string ServerFolder() {
        const char* file = std::getenv("QUELT_PG_SERVER");
        if (!file) return {};
        std::ifstream in(file);
        std::string folder;
        std::getline(in, folder);
        return folder;
    }

    // Call from SetUp, then return when the test is skipped or failed.
    void Make() {
        const std::string folder = ServerFolder();
        if (folder == "missing") GTEST_SKIP() << "PostgreSQL server package not installed (scripts/setup.sh installs it)";
        ASSERT_FALSE(folder.empty()) << "QUELT_PG_SERVER names no running test server";
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // Within the server's 63 characters of a name, and apart for programs run at once.
        schema_ = "t_" + std::string(test->name()).substr(0, 40) + "_" + std::to_string(::getpid());
        for (char& c : schema_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        base_ = "host=" + folder + " user=quelt dbname=postgres";
        raw_ = PQconnectdb(base_.c_str());
        ASSERT_EQ(PQstatus(raw_), CONNECTION_OK) << PQerrorMessage(raw_);
        Exec("SET client_min_messages = warning; CREATE SCHEMA " + schema_ + "; SET search_path = " + schema_);
    }
    // Call from TearDown.
    void Drop() {
        if (!raw_) return;
        if (!schema_.empty()) Exec("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        PQfinish(raw_);
        raw_ = nullptr;
    }

    const std::string& Name() const { return schema_; }
    const std::string& Base() const { return base_; }
    // A connection string to the schema.
    std::string ConnInfo() const { return base_ + " options=-csearch_path=" + schema_; }
    void Exec(const std::string& sql) {
        PGresult* result = PQexec(raw_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(raw_);
        PQclear(result);
    }
    // The one value a query gives, as text ("NULL" for NULL), or the server's error.
    std::string Scalar(const std::string& sql) {
        PGresult* result = PQexec(raw_, sql.c_str());
        std::string value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
                                ? (PQgetisnull(result, 0, 0) ? "NULL" : PQgetvalue(result, 0, 0))
                                : "error: " + std::string(PQerrorMessage(raw_));
        PQclear(result);
        return value;
    }

private:
    std::string schema_;
    std::string base_;
    PGconn* raw_ = nullptr;
};

}  // namespace quelt::test
