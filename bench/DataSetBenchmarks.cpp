// Scrolling an SQLite table record by record through the data set, with a
// link per column that reads its field as a bound control would, and with a
// data-aware box per column, against a plain sqlite3_step loop that reads the
// same columns as text, in the same run; the memory an open data set holds,
// and the most it held while opening, at 10,000 and 1,000,000 rows; and
// posting records one by one through the fields of a data set and through
// data-aware boxes typed into, against the same inserts by one prepared
// statement, each in its own transaction.
//
//   quelt_data_benchmarks --benchmark_filter=Scroll
//   quelt_data_benchmarks --benchmark_filter=OpenMemory
//   quelt_data_benchmarks --benchmark_filter=Post

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounting.h"
#include "quelt/QueltDBDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/UserInput.h"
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

// A new database file of `rows` orders, in a folder removed when the run ends.
std::string NewOrdersFile(int rows) {
    static Folders folders;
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
        "i % 2 FROM c WHERE i <= " + std::to_string(rows) + ";";
    if (sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
    return path;
}

// A database file of `rows` orders, made once per size for the whole run.
const std::string& OrdersFile(int rows) {
    static std::map<int, std::string> files;
    auto found = files.find(rows);
    if (found != files.end()) return found->second;
    return files.emplace(rows, NewOrdersFile(rows)).first->second;
}

// SQLite's own allocations counted with the program's operator new, so that a
// peak is the peak of both together. SQLite takes an allocator only before it
// starts, which is before main.
struct CountedSqliteMemory {
    static sqlite3_mem_methods& System() {
        static sqlite3_mem_methods system;
        return system;
    }
    static void* Malloc(int size) {
        void* p = System().xMalloc(size);
        if (p) quelt::bench::TallyAllocated(static_cast<std::size_t>(System().xSize(p)));
        return p;
    }
    static void Free(void* p) {
        if (p) quelt::bench::TallyReleased(static_cast<std::size_t>(System().xSize(p)));
        System().xFree(p);
    }
    static void* Realloc(void* p, int size) {
        const int before = p ? System().xSize(p) : 0;
        void* moved = System().xRealloc(p, size);
        if (moved) {
            quelt::bench::TallyReleased(static_cast<std::size_t>(before));
            quelt::bench::TallyAllocated(static_cast<std::size_t>(System().xSize(moved)));
        }
        return moved;
    }
    CountedSqliteMemory() {
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &System());
        sqlite3_mem_methods counted = System();
        counted.xMalloc = Malloc;
        counted.xFree = Free;
        counted.xRealloc = Realloc;
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) != SQLITE_OK) std::abort();
    }
} countedSqliteMemory;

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

// The second argument, when not 0, sets SQLite's page cache (in KiB) in place
// of the connection's own: 2000 is SQLite's default, to compare with.
void BM_ScrollDataSet(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    OpenOrders open(rows);
    if (state.range(1) != 0) {
        const std::string pragma = "PRAGMA cache_size = -" + std::to_string(state.range(1));
        sqlite3_exec(&open.db->Handle(), pragma.c_str(), nullptr, nullptr, nullptr);
    }
    for (auto _ : state) {
        open.orders->First();
        while (!open.orders->Eof()) open.orders->Next();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ScrollDataSet)->Args({1000000, 0})->Args({1000000, 2000})->Unit(benchmark::kMillisecond);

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

// The heap in use once the table is open and its first record shown, and the
// most that was in use on the way there (SQLite's allocations and the
// program's together, beyond what was in use before).
void BM_OpenMemory(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    OrdersFile(rows);
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        const struct mallinfo2 before = ::mallinfo2();
        quelt::bench::StartAllocationTally(0);
        OpenOrders open(rows);
        peak = static_cast<double>(quelt::bench::EndAllocationTally().peakBytesAbove);
        const struct mallinfo2 after = ::mallinfo2();
        held = static_cast<double>(after.uordblks + after.hblkhd) - static_cast<double>(before.uordblks + before.hblkhd);
    }
    state.counters["heap_bytes"] = held;
    state.counters["peak_bytes"] = peak;
}
BENCHMARK(BM_OpenMemory)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Posting: `posts` new orders into an empty table, each in its own
// transaction, with SQLite's synchronous setting the second argument on both
// sides (2, FULL, is SQLite's default and the data layer's: each commit waits
// for the disk; 0, OFF, leaves only the work of the program and SQLite). The
// values of record i are those a person would type for it.
struct TypedOrder {
    std::string customer;
    std::int64_t qty;
    std::string price;
    bool paid;
};
TypedOrder OrderNumber(int i) {
    return {"customer " + std::to_string(i), i % 99 + 1, std::to_string(i % 10000 / 100) + "." +
                                                             std::to_string(10 + i % 90), i % 2 == 1};
}

void SetSynchronous(sqlite3* db, std::int64_t synchronous) {
    const std::string pragma = "PRAGMA synchronous = " + std::to_string(synchronous);
    if (sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// A form over an empty orders table, open, with SQLite's synchronous setting
// as given; with a data-aware box bound to each column typed into.
struct OrderForm {
    std::unique_ptr<vcl::TForm> form{vcl::New<vcl::TForm>(nullptr)};
    vcl::TSQLiteConnection* db = vcl::New<vcl::TSQLiteConnection>(form.get());
    vcl::TSQLiteDataSet* orders = vcl::New<vcl::TSQLiteDataSet>(form.get());
    vcl::TDataSource* source = vcl::New<vcl::TDataSource>(form.get());

    OrderForm(const std::string& file, std::int64_t synchronous) {
        db->SetDatabaseName(file);
        db->Open();
        SetSynchronous(&db->Handle(), synchronous);
        orders->SetConnection(db);
        orders->SetTableName("orders");
        source->SetDataSet(orders);
    }
    quelt::TQueltDBDataEntry& Box(const char* column) {
        auto* box = vcl::New<quelt::TQueltDBDataEntry>(form.get());
        box->SetParent(form.get());
        box->SetDataSource(source);
        box->SetDataField(column);
        return *box;
    }
};

// Scrolling with a data-aware box bound to each column following, as a
// form's boxes do.
void BM_ScrollBoxes(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    OrderForm open(OrdersFile(rows), 2);
    for (const char* column : kColumns) open.Box(column);
    open.orders->Open();
    for (auto _ : state) {
        open.orders->First();
        while (!open.orders->Eof()) open.orders->Next();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ScrollBoxes)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Through the data set: each record inserted, each field written as a bound
// control writes what was typed into it, and posted.
void BM_PostThroughFields(benchmark::State& state) {
    const int posts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        OrderForm open(NewOrdersFile(0), state.range(1));
        vcl::TSQLiteDataSet& orders = *open.orders;
        orders.Open();
        vcl::TField& customer = orders.FieldByName("customer");
        vcl::TField& qty = orders.FieldByName("qty");
        vcl::TField& price = orders.FieldByName("price");
        vcl::TField& paid = orders.FieldByName("paid");
        state.ResumeTiming();
        for (int i = 0; i < posts; ++i) {
            const TypedOrder order = OrderNumber(i);
            orders.Append();
            customer.SetAsString(order.customer);
            qty.SetAsInteger(order.qty);
            price.SetAsDecimal(*vcl::TDecimal::Parse(order.price));
            paid.SetAsBoolean(order.paid);
            orders.Post();
        }
        if (orders.RecordCount() != posts) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * posts);
}
BENCHMARK(BM_PostThroughFields)->Args({100000, 2})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// Through the data-aware boxes: each record inserted, each value typed key by
// key into the box bound to its column (the focus going to the box and
// leaving it, as a user's tab does), and posted.
void BM_PostThroughBoxes(benchmark::State& state) {
    const int posts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        OrderForm open(NewOrdersFile(0), state.range(1));
        quelt::TQueltDBDataEntry* boxes[] = {&open.Box("customer"), &open.Box("qty"), &open.Box("price"),
                                             &open.Box("paid")};
        open.orders->Open();
        state.ResumeTiming();
        for (int i = 0; i < posts; ++i) {
            const TypedOrder order = OrderNumber(i);
            const std::string typed[] = {order.customer, std::to_string(order.qty), order.price,
                                         order.paid ? "T" : "F"};
            open.orders->Append();
            for (std::size_t box = 0; box < std::size(boxes); ++box) {
                vcl::UserInput::Focus(*open.form, boxes[box]);
                vcl::UserInput::Type(*boxes[box], typed[box]);
            }
            vcl::UserInput::Focus(*open.form, nullptr);
            open.orders->Post();
        }
        if (open.orders->RecordCount() != posts) std::abort();
        state.PauseTiming();
        // Whether what was typed is what was posted, column by column (1 each), read back from the last two
        // records (one paid, one not).
        const char* columns[] = {"customer", "qty", "price", "paid"};
        bool allSame[] = {true, true, true, true};
        for (int back = 2; back >= 1; --back) {
            open.orders->Last();
            open.orders->MoveBy(1 - back);
            const TypedOrder typed = OrderNumber(posts - back);
            const vcl::TSQLiteDataSet& read = *open.orders;
            const bool same[] = {read.FieldByName("customer").AsString() == typed.customer,
                                 read.FieldByName("qty").AsInteger() == typed.qty,
                                 read.FieldByName("price").AsDecimal().ToString() == typed.price,
                                 read.FieldByName("paid").AsBoolean() == typed.paid};
            for (std::size_t column = 0; column < std::size(columns); ++column) allSame[column] &= same[column];
        }
        for (std::size_t column = 0; column < std::size(columns); ++column)
            state.counters[std::string("as_typed_") + columns[column]] = allSame[column];
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * posts);
}
BENCHMARK(BM_PostThroughBoxes)->Args({100000, 2})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// The same records by one prepared INSERT, each in a transaction of its own.
void BM_PostPreparedStatement(benchmark::State& state) {
    const int posts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(NewOrdersFile(0).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
        SetSynchronous(db, state.range(1));
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO orders (customer, qty, price, paid) VALUES (?1, ?2, ?3, ?4)", -1, &insert,
                           nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < posts; ++i) {
            const TypedOrder order = OrderNumber(i);
            sqlite3_step(begin);
            sqlite3_reset(begin);
            sqlite3_bind_text(insert, 1, order.customer.c_str(), static_cast<int>(order.customer.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, order.qty);
            sqlite3_bind_text(insert, 3, order.price.c_str(), static_cast<int>(order.price.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 4, order.paid ? 1 : 0);
            if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
            sqlite3_reset(insert);
            if (sqlite3_step(commit) != SQLITE_DONE) std::abort();
            sqlite3_reset(commit);
        }
        state.PauseTiming();
        sqlite3_finalize(begin);
        sqlite3_finalize(insert);
        sqlite3_finalize(commit);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * posts);
}
BENCHMARK(BM_PostPreparedStatement)->Args({100000, 2})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
