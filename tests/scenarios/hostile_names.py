#!/usr/bin/env python3
"""A text such as  '); DROP TABLE orders; --  given as a value, and as a
form file's table and field name, changes nothing in the database but that
one value, or is refused as a name and changes nothing at all.

    hostile_names.py HOST PACKAGES FOLDER

The database holds the example's orders and a table whose name and column
are that very text, so that a name which is quoted reaches a real table.
The form files are written by the host itself (save) beside the database,
which they name by a relative path, and read back (load) from another
folder.
"""
import os
import shutil
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE_DATABASE = os.path.join(HERE, "..", "..", "examples", "orders-database.py")
HOSTILE = "'); DROP TABLE orders; --"
DATABASE = "orders.db"


def quoted(name):
    return '"' + name.replace('"', '""') + '"'


def script_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def make_database(path):
    subprocess.run([sys.executable, EXAMPLE_DATABASE, path], check=True)
    with sqlite3.connect(path) as database:
        database.execute(f"CREATE TABLE {quoted(HOSTILE)} (id INTEGER PRIMARY KEY, {quoted(HOSTILE)} TEXT)")
        database.execute(f"INSERT INTO {quoted(HOSTILE)} ({quoted(HOSTILE)}) VALUES ('untouched')")
    database.close()


def contents(path):
    """Every table's definition and every cell, as {(table, rowid, column): value}."""
    cells = {}
    with sqlite3.connect(path) as database:
        tables = database.execute("SELECT name, sql FROM sqlite_master ORDER BY name").fetchall()
        for table, sql in tables:
            cells[(table, "definition", "")] = sql
            if not sql or not sql.startswith("CREATE TABLE"):
                continue
            cursor = database.execute(f"SELECT rowid, * FROM {quoted(table)}")
            names = [column[0] for column in cursor.description][1:]
            for row in cursor.fetchall():
                for name, value in zip(names, row[1:]):
                    cells[(table, row[0], name)] = value
    database.close()
    return cells


def changes(before, after):
    keys = sorted(set(before) | set(after), key=repr)
    return {key: (before.get(key), after.get(key)) for key in keys if before.get(key) != after.get(key)}


class Host:
    def __init__(self, host, packages):
        self.command = [host] + [option for each in packages.split(":") for option in ("--package", each)]

    def script(self, text, folder):
        run = subprocess.run(self.command + ["script", "-"], input=text, capture_output=True, text=True, cwd=folder)
        return run.returncode, run.stdout + run.stderr


def bound_box(name, field):
    return [f"new {name} TQueltDBDataEntry", f"set {name} DataSource Source",
            f"set {name} DataField {script_text(field)}"]


def typed(name, text):
    return [f"focus {name}", f"key {name} SelectAll", f"type {name} {script_text(text)}"]


def form_script(table, field, form):
    """A script that saves a form over the database beside it: a data set over
    `table`, and a box bound to its `field`."""
    return "\n".join([
        "new Db TSQLiteConnection", f"set Db DatabaseName {script_text(DATABASE)}", "set Db Connected True",
        "new Records TSQLiteDataSet", "set Records Connection Db", f"set Records TableName {script_text(table)}",
        "new Source TDataSource", "set Source DataSet Records", *bound_box("Box", field),
        f"save {script_text(form)}"]) + "\n"


def typed_into_form(form):
    """A script that reads the form, types into its box and posts."""
    return "\n".join([f"load {script_text(form)}", "open Records", *typed("Box", "changed"), "post Records"]) + "\n"


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    host = Host(argv[1], argv[2])
    folder = os.path.abspath(argv[3])
    shutil.rmtree(folder, ignore_errors=True)
    forms = os.path.join(folder, "forms")
    elsewhere = os.path.join(folder, "elsewhere")
    os.makedirs(forms)
    os.makedirs(elsewhere)
    database = os.path.join(forms, DATABASE)
    make_database(database)
    faults = []

    def expect(label, status, output, wanted_status, wanted_text, wanted_changes):
        after = contents(database)
        got = changes(start, after)
        if status != wanted_status or wanted_text not in output:
            faults.append(f"{label}: exit status {status}, output:\n{output}")
        if got != wanted_changes:
            faults.append(f"{label}: the database changed by {got}, expected {wanted_changes}")

    # The text typed into the box of the orders' customer.
    start = contents(database)
    status, output = host.script("\n".join([
        "new Db TSQLiteConnection", "new Records TSQLiteDataSet", "new Source TDataSource",
        "set Records Connection Db", "set Source DataSet Records", f"open Db {script_text(database)}",
        "open Records orders", *bound_box("Box", "customer"), *typed("Box", HOSTILE), "post Records"]) + "\n",
        elsewhere)
    expect("typed as a value", status, output, 0, "Records.Posted",
           {("orders", 1, "customer"): ("Ann Lee", HOSTILE)})

    # As a form file's table name, and a field name, of a table that has
    # those names: the one cell changes.
    start = contents(database)
    hostile_form = os.path.join(forms, "hostile-table.qfm")
    status, output = host.script(form_script(HOSTILE, HOSTILE, hostile_form), forms)
    if status != 0:
        faults.append(f"saving the form: exit status {status}:\n{output}")
    status, output = host.script(typed_into_form(hostile_form), elsewhere)
    expect("as a table and field name", status, output, 0, "Records.Posted",
           {(HOSTILE, 1, HOSTILE): ("untouched", "changed")})

    # As the table name, and the field name, of a form file over a
    # database without such a table or column: refused, nothing changes.
    start = contents(database)
    refused_table = os.path.join(forms, "refused-table.qfm")
    host.script(form_script("orders" + HOSTILE, "customer", refused_table), forms)
    status, output = host.script(typed_into_form(refused_table), elsewhere)
    expect("as a table name that is not there", status, output, 0, "not found", {})
    refused_field = os.path.join(forms, "refused-field.qfm")
    host.script(form_script("orders", "customer" + HOSTILE, refused_field), forms)
    status, output = host.script(typed_into_form(refused_field), elsewhere)
    expect("as a field name that is not there", status, output, 0, "", {})

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
