#!/usr/bin/env python3
"""Creates the example's SQLite database: a table of orders, with two orders.

    orders-database.py FILE     FILE is replaced if it exists

The rules stand in the table, where the data-aware boxes read them: a
quantity from 1 to 99, a price of two decimals that is not negative, a
customer's name that must be given, a discount that may be left out (NULL),
and whether the order is paid.
"""
import os
import sqlite3
import sys

SCHEMA = """
CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer VARCHAR(40) NOT NULL,
  quantity INTEGER NOT NULL CHECK (quantity BETWEEN 1 AND 99),
  price NUMERIC(10,2) NOT NULL CHECK (price >= 0),
  discount REAL,
  paid BOOLEAN NOT NULL DEFAULT 0
);
"""

ORDERS = [
    ("Ann Lee", 3, "9.75", None, 1),
    ("Bob Marsh", 12, "1250.00", 2.5, 0),
]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    path = argv[1]
    # A new file every time: the example starts from the same two orders.
    if os.path.exists(path):
        os.remove(path)
    with sqlite3.connect(path) as database:
        database.executescript(SCHEMA)
        database.executemany(
            "INSERT INTO orders (customer, quantity, price, discount, paid) VALUES (?, ?, ?, ?, ?)", ORDERS)
    database.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
