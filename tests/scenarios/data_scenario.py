#!/usr/bin/env python3
"""Runs a scenario of the data layer (tests/scenarios/data) as scenario.py
does, in a folder of its own with a new database: the example's orders
(examples/orders-database.py), a table of customers whose name is
unique, and parcels whose column ver numbers their versions.

    data_scenario.py HOST PACKAGES FILE [--rewrite]

The folder is NAME-HOST under the current one, made anew, so a scenario
always starts from the same records and leaves its database to look at. A
line "# locale NAME" in the file runs the host in that locale (LC_ALL); when
the system cannot load it, the scenario is skipped (exit status 77).
"""
import locale
import os
import re
import shutil
import sqlite3
import subprocess
import sys

import scenario

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE_DATABASE = os.path.join(HERE, "..", "..", "examples", "orders-database.py")
DATABASE = "orders.db"
SKIPPED = 77
CUSTOMERS = """
CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  name VARCHAR(20) NOT NULL UNIQUE,
  rate REAL CHECK (rate >= 0)
);
INSERT INTO customers (name, rate) VALUES ('Ann Lee', 0.5);
CREATE TABLE parcels (id INTEGER PRIMARY KEY, label TEXT, weight INTEGER, ver INTEGER DEFAULT 1);
INSERT INTO parcels (label, weight) VALUES ('books', 12);
"""


def make_database(path):
    subprocess.run([sys.executable, EXAMPLE_DATABASE, path], check=True)
    with sqlite3.connect(path) as database:
        database.executescript(CUSTOMERS)
    database.close()


def wanted_locale(text):
    found = re.search(r"^# locale (\S+)$", text, re.MULTILINE)
    return found.group(1) if found else None


def loadable(name):
    try:
        locale.setlocale(locale.LC_NUMERIC, name)
    except locale.Error:
        return False
    locale.setlocale(locale.LC_NUMERIC, "C")
    return True


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    host, packages, path = argv[1], argv[2], os.path.abspath(argv[3])
    with open(path, encoding="utf-8") as f:
        name = wanted_locale(f.read())
    if name:
        if not loadable(name):
            print(f"{path}: locale {name} cannot be loaded here (set LOCPATH); skipped")
            return SKIPPED
        os.environ["LC_ALL"] = name
    folder = os.path.abspath(
        os.path.splitext(os.path.basename(path))[0] + "-" + os.path.basename(host))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    make_database(os.path.join(folder, DATABASE))
    os.chdir(folder)
    return scenario.main([argv[0], host, packages, path, *argv[4:]])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
