#pragma once
// The table of orders, written once: the order-entry program runs it on its
// database at every start, and examples/orders-database.py reads the SQL
// of the raw string below (its delimiter is "sql") from this file to make
// the data-aware example's database. The rules stand in the table, where the data-aware
// boxes read them: a quantity from 1 to 99, a price of two decimals that is
// not negative, a customer's name that must be given, a discount that may be
// left out (NULL), and whether the order is paid.

#include <string_view>

inline constexpr std::string_view kOrdersSchema = R"sql(
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  quantity INTEGER NOT NULL CHECK (quantity BETWEEN 1 AND 99),
  price NUMERIC(10,2) NOT NULL CHECK (price >= 0),
  discount REAL,
  paid BOOLEAN NOT NULL DEFAULT 0
);
)sql";
