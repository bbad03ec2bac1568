// The PostgreSQL data set on a server of the run's own (started as the tests
// start theirs, scripts/pg-test-server.sh, and stopped at the end): posting
// 10,000 single-record edits through the data set's fields (matched by the
// values read, and by a version column) against the same UPDATEs by one libpq
// prepared statement, in the same run; and browsing a
// table of 10,000 and of 1,000,000 rows from the first record to the last,
// with the most heap in use at once while doing it.
//
//   quelt_postgres_benchmarks --benchmark_filter=Post
//   quelt_postgres_benchmarks --benchmark_filter=Browse

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "vcl/postgres/PostgresConnection.h"
#include "vcl/postgres/PostgresDataSet.h"

namespace {

// The server, started once for the run, and a database connection to fill its tables with.
class Server {
public:
    Server() : location_("/tmp/quelt-pg-bench-" + std::to_string(::getpid())) {
        if (std::system(("bash " QUELT_PG_SERVER_SCRIPT " start " + location_ + " >/dev/null").c_str()) != 0) std::abort();
        std::ifstream in(location_);
        std::getline(in, folder_);
        if (folder_.empty() || folder_ == "missing") std::abort();
        raw_ = PQconnectdb(ConnInfo().c_str());
        if (PQstatus(raw_) != CONNECTION_OK) Fail("connecting");
    }
    ~Server() { Stop(); }
    void Stop() {
        if (raw_) PQfinish(raw_);
        raw_ = nullptr;
        if (std::system(("bash " QUELT_PG_SERVER_SCRIPT " stop " + location_ + " >/dev/null").c_str()) != 0) {
            // Nothing more to do at exit.
        }
    }
    std::string ConnInfo() const { return "host=" + folder_ + " user=quelt dbname=postgres"; }
    void Exec(const std::string& sql) {
        PGresult* result = PQexec(raw_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(sql);
    }
    // Stops the server before the run ends: it would outlive an abort.
    [[noreturn]] void Fail(const std::string& what) {
        std::fprintf(stderr, "failed: %s: %s\n", what.c_str(), PQerrorMessage(raw_));
        Stop();
        std::exit(1);
    }
    // A table `name` of `rows` orders, made once; with a column `ver` numbering their versions when asked.
    void Orders(const std::string& name, int rows, bool versioned = false) {
        Exec("DROP TABLE IF EXISTS " + name + "; CREATE TABLE " + name +
             " (id integer PRIMARY KEY, customer varchar(40) NOT NULL, qty integer CHECK (qty BETWEEN 1 AND 99), "
             "price numeric(10,2), paid boolean" + (versioned ? ", ver integer DEFAULT 1" : "") + "); INSERT INTO " + name +
             " SELECT i, 'customer ' || i, i % 99 + 1, (i % 10000) / 100.0, i % 2 = 0 FROM generate_series(1, " +
             std::to_string(rows) + ") i");
        // VACUUM runs outside the transaction that a text of several statements is.
        Exec("VACUUM ANALYZE " + name);
    }

private:
    std::string location_;
    std::string folder_;
    PGconn* raw_ = nullptr;
};

Server& TheServer() {
    static Server server;
    return server;
}

struct OpenTable {
    std::unique_ptr<vcl::TPostgresConnection> connection{vcl::New<vcl::TPostgresConnection>(nullptr)};
    std::unique_ptr<vcl::TPostgresDataSet> data{vcl::New<vcl::TPostgresDataSet>(nullptr)};
    explicit OpenTable(const std::string& table, const char* versionField = "") {
        connection->SetConnectionString(TheServer().ConnInfo());
        data->SetConnection(connection.get());
        data->SetTableName(table);
        data->SetVersionField(versionField);
        data->Open();
    }
};

constexpr int kEdits = 10000;

// Each record's qty changed and posted, one record after the other: matched by the value read, or by the
// version read (and the version bumped) when the table has a version column.
void PostEdits(benchmark::State& state, bool versioned) {
    TheServer().Orders("edits", kEdits, versioned);
    OpenTable open("edits", versioned ? "ver" : "");
    vcl::TDataSet& data = *open.data;
    for (auto _ : state) {
        data.First();
        for (int i = 0; i < kEdits; ++i) {
            data.Edit();
            vcl::TField& qty = data.FieldByName("qty");
            qty.SetAsInteger(qty.AsInteger() % 99 + 1);
            data.Post();
            data.Next();
        }
    }
    state.counters["posts_per_s"] = benchmark::Counter(kEdits, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PostEditsThroughDataSet(benchmark::State& state) { PostEdits(state, false); }
BENCHMARK(BM_PostEditsThroughDataSet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PostEditsWithVersionColumn(benchmark::State& state) { PostEdits(state, true); }
BENCHMARK(BM_PostEditsWithVersionColumn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same UPDATEs by one prepared statement, the values known beforehand.
void BM_PostEditsPrepared(benchmark::State& state) {
    TheServer().Orders("edits", kEdits);
    PGconn* connection = PQconnectdb(TheServer().ConnInfo().c_str());
    PQclear(PQprepare(connection, "edit", "UPDATE edits SET qty = $1 WHERE id = $2", 2, nullptr));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int id = 1; id <= kEdits; ++id) {
            const std::string qty = std::to_string((id + round) % 99 + 1);
            const std::string key = std::to_string(id);
            const char* values[] = {qty.c_str(), key.c_str()};
            PGresult* result = PQexecPrepared(connection, "edit", 2, values, nullptr, nullptr, 0);
            if (PQresultStatus(result) != PGRES_COMMAND_OK) TheServer().Fail("the prepared update");
            PQclear(result);
        }
    }
    PQfinish(connection);
    state.counters["posts_per_s"] = benchmark::Counter(kEdits, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PostEditsPrepared)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

std::size_t HeapInUse() {
    const struct mallinfo2 now = ::mallinfo2();
    return now.uordblks + now.hblkhd;
}

// Every record from the first to the last, reading each field; the most heap in use above what was before
// opening, sampled at every 64th record (a page).
void BM_Browse(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string table = "browse" + std::to_string(rows);
    TheServer().Orders(table, rows);
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        std::size_t most = 0;
        OpenTable open(table);
        std::int64_t seen = 0;
        for (int i = 0; !open.data->Eof(); ++i, open.data->Next()) {
            seen += open.data->FieldByName("qty").AsInteger();
            benchmark::DoNotOptimize(open.data->FieldByName("customer").AsString());
            if (i % 64 == 0) most = std::max(most, HeapInUse());
        }
        benchmark::DoNotOptimize(seen);
        peak = most > before ? most - before : 0;
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["rows_per_s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Browse)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
