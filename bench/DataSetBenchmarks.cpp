// Scrolling an SQLite table record by record through the data set, with a
// link per column that reads its field as a bound control would, against a
// plain sqlite3_step loop that reads the same columns as text, in the same
// run; and the heap an open data set holds at 10,000 and 1,000,000 rows.
//
//   quelt_data_benchmarks --benchmark_filter=Scroll
//   quelt_data_benchmarks --benchmark_filter=OpenHeap

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/data/DataSource.h"
#include "vcl/sqlite/SQLiteConnection.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace {

constexpr const char* kColumns[] = {"customer", "qty", "price", "paid"};

// The folders of the database files, removed when the run ends.
struct Folders {
    std::vector<std::string> made;
    ~Folders() {
        for (const std::string& folder : made) std::filesystem::remove_all(folder);
    }
};

// A database file of `rows` orders, made once per size for the whole run.
const std::string& OrdersFile(int rows) {
    static Folders folders;
    static std::map<int, std::string> files;
    auto found = files.find(rows);
    if (found != files.end()) return found->second;
    std::string folder = (std::filesystem::temp_directory_path() / "quelt-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    folders.made.push_back(folder);
    const std::string path = folder + "/orders.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string fill =
        "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer VARCHAR(40) NOT NULL, qty INTEGER CHECK (qty BETWEEN 1 "
        "AND 99), price NUMERIC(10,2), paid BOOLEAN);"
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + std::to_string(rows) + ") "
        "INSERT INTO orders (customer, qty, price, paid) SELECT 'customer ' || i, i % 99 + 1, (i % 10000) / 100.0, "
        "i % 2 FROM c;";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return files.emplace(rows, path).first->second;
}

// What a bound control does on each record: reads its field's text.
class ReadingLink : public vcl::TFieldDataLink {
public:
    std::size_t read = 0;

protected:
    void RecordChanged(vcl::TField*) override {
        if (Field()) read += Field()->AsString().size();
    }
};

struct OpenOrders {
    std::unique_ptr<vcl::TSQLiteConnection> db{vcl::New<vcl::TSQLiteConnection>(nullptr)};
    std::unique_ptr<vcl::TSQLiteDataSet> orders{vcl::New<vcl::TSQLiteDataSet>(nullptr)};
    std::unique_ptr<vcl::TDataSource> source{vcl::New<vcl::TDataSource>(nullptr)};
    std::vector<std::unique_ptr<ReadingLink>> links;

    explicit OpenOrders(int rows) {
        db->SetDatabaseName(OrdersFile(rows));
        orders->SetConnection(db.get());
        orders->SetTableName("orders");
        source->SetDataSet(orders.get());
        for (const char* column : kColumns) {
            links.push_back(std::make_unique<ReadingLink>());
            links.back()->SetFieldName(column);
            links.back()->SetDataSource(source.get());
        }
        orders->Open();
    }
};

void BM_ScrollDataSet(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    OpenOrders open(rows);
    for (auto _ : state) {
        open.orders->First();
        while (!open.orders->Eof()) open.orders->Next();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ScrollDataSet)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ScrollPlainStep(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2(OrdersFile(rows).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, customer, qty, price, paid FROM orders ORDER BY rowid", -1, &statement,
                       nullptr);
    for (auto _ : state) {
        std::size_t read = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 1; column <= 4; ++column)
                read += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))).size();
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(read);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ScrollPlainStep)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The heap in use once the table is open and its first record shown.
void BM_OpenHeap(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    OrdersFile(rows);
    double bytes = 0;
    for (auto _ : state) {
        const struct mallinfo2 before = ::mallinfo2();
        OpenOrders open(rows);
        const struct mallinfo2 after = ::mallinfo2();
        bytes = static_cast<double>(after.uordblks + after.hblkhd) - static_cast<double>(before.uordblks + before.hblkhd);
    }
    state.counters["heap_bytes"] = bytes;
}
BENCHMARK(BM_OpenHeap)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
