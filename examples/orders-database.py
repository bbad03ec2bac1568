#!/usr/bin/env python3
"""Creates the example's SQLite database: a table of orders, with two orders;
or prints the orders of such a database.

    orders-database.py FILE          FILE is replaced if it exists
    orders-database.py --show FILE   prints each order on a line:
                                     id|customer|quantity|price|discount|paid

The table is the one the order-entry program (examples/app) posts to; its
schema is written once, in examples/app/orders-schema.h, and read from there.
"""
import os
import re
import sqlite3
import sys

SCHEMA_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "app", "orders-schema.h")

ORDERS = [
    ("Ann Lee", 3, "9.75", None, 1),
    ("Bob Marsh", 12, "1250.00", 2.5, 0),
]


def schema():
    with open(SCHEMA_FILE, encoding="utf-8") as header:
        found = re.search(r'R"sql\((.*?)\)sql"', header.read(), re.S)
    if not found:
        sys.exit(f"{SCHEMA_FILE}: no raw string of the delimiter sql holds a schema")
    return found.group(1)


def create(path):
    # A new file every time: the example starts from the same two orders.
    if os.path.exists(path):
        os.remove(path)
    with sqlite3.connect(path) as database:
        database.executescript(schema())
        database.executemany(
            "INSERT INTO orders (customer, quantity, price, discount, paid) VALUES (?, ?, ?, ?, ?)", ORDERS)
    database.close()


def show(path):
    if not os.path.exists(path):
        sys.exit(f"{path}: no such database")
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as database:
        rows = database.execute(
            "SELECT id, customer, quantity, price, discount, paid FROM orders ORDER BY id").fetchall()
    database.close()
    for row in rows:
        print("|".join("NULL" if value is None else str(value) for value in row))


def main(argv):
    if len(argv) == 3 and argv[1] == "--show":
        show(argv[2])
        return 0
    if len(argv) != 2 or argv[1].startswith("-"):
        print(__doc__, file=sys.stderr)
        return 2
    create(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
