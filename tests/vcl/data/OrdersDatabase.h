#pragma once
// A real SQLite file in a fresh folder, with an orders table whose columns
// carry the constraints a data-entry form meets, and the raw SQL the tests
// check the file with, past the data layer.

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "vcl/sqlite/SQLiteConnection.h"
#include "vcl/sqlite/SQLiteDataSet.h"

namespace quelt::test {

inline constexpr const char* kOrdersSchema = R"(
CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  qty INTEGER NOT NULL DEFAULT 1 CHECK (qty BETWEEN 1 AND 99),
  price NUMERIC(10,2) CONSTRAINT price_not_negative CHECK (price >= 0),
  discount NUMERIC(5,2),
  paid INTEGER CHECK (paid IN (0, 1)),
  note TEXT,
  code TEXT UNIQUE,
  buyer INTEGER REFERENCES customers(id)
);
INSERT INTO customers VALUES (1, 'Ada');
INSERT INTO orders (customer, qty, price, discount, paid, note, code) VALUES
  ('Ada', 3, 12.50, NULL, 1, '', 'A1'),
  ('Bob', 1, 0, 0, 0, NULL, 'B1'),
  ('Cy', 99, 1234.56, 5.25, 0, 'rush', NULL);
)";

class OrdersDatabase : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "quelt-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "orders.db").string();
        ASSERT_EQ(sqlite3_open(path_.c_str(), &raw_), SQLITE_OK);
        Exec(kOrdersSchema);
        connection_.reset(vcl::New<vcl::TSQLiteConnection>(nullptr));
        connection_->Name = "Db";
        connection_->SetDatabaseName(path_);
        orders_.reset(vcl::New<vcl::TSQLiteDataSet>(nullptr));
        orders_->Name = "Orders";
        orders_->SetConnection(connection_.get());
        orders_->SetTableName("orders");
    }
    void TearDown() override {
        orders_.reset();
        connection_.reset();
        sqlite3_close(raw_);
        std::filesystem::remove_all(folder_);
    }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(raw_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }
    // The first column of the first row, as "typeof:value" ("null:" for NULL), read past the data layer.
    std::string Raw(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(raw_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(raw_);
        std::string result = "no row";
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const char* type = "null";
            switch (sqlite3_column_type(statement, 0)) {
                case SQLITE_INTEGER: type = "integer"; break;
                case SQLITE_FLOAT: type = "real"; break;
                case SQLITE_TEXT: type = "text"; break;
                case SQLITE_BLOB: type = "blob"; break;
                default: break;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = std::string(type) + ":" + (text ? text : "");
        }
        sqlite3_finalize(statement);
        return result;
    }

    std::filesystem::path folder_;
    std::string path_;
    sqlite3* raw_ = nullptr;
    std::unique_ptr<vcl::TSQLiteConnection> connection_;
    std::unique_ptr<vcl::TSQLiteDataSet> orders_;
};

}  // namespace quelt::test
