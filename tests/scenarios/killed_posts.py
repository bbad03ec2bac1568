#!/usr/bin/env python3
"""The host killed (SIGKILL) at random points while a script posts 200
records: afterwards the database passes PRAGMA integrity_check and every
record is one that was posted whole (or the one before), never a mix.

    killed_posts.py HOST PACKAGES FOLDER [SEED]

Each post types all four columns of one order into data-aware boxes, from
one number n: customer "order n", quantity n % 99 + 1, price n.25,
discount n. A record whose
columns do not come from one n, or whose n was never posted to it, is a
half-written record. The first run is not killed: it must post all 200, and
its time sets the range of the random kill points of the runs after it.
"""
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

ROWS = 10
POSTS = 200
KILLS = 12
DATABASE = "orders.db"
EXAMPLE_DATABASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
                                "orders-database.py")


def columns(n):
    return (f"order {n}", n % 99 + 1, f"{n}.25", float(n))


def make_database(path):
    """The example's orders table, with orders of our own."""
    subprocess.run([sys.executable, EXAMPLE_DATABASE, path], check=True)
    with sqlite3.connect(path) as database:
        database.execute("DELETE FROM orders")
        database.executemany("INSERT INTO orders (id, customer, quantity, price, discount) VALUES (?, ?, ?, ?, ?)",
                             [(row, *columns(row)) for row in range(1, ROWS + 1)])
    database.close()


def posts():
    """(row, n) of each post: n is unique and tells the row it went to."""
    return [(1 + i % ROWS, ROWS + 1 + i) for i in range(POSTS)]


BOXES = ("customer", "quantity", "price", "discount")


def script():
    """Each post typed into data-aware boxes, as a user types it."""
    lines = ["new Db TSQLiteConnection", "new Orders TSQLiteDataSet", "new Source TDataSource",
             "set Orders Connection Db", "set Source DataSet Orders", f"open Db {DATABASE}", "open Orders orders"]
    for name in BOXES:
        lines += [f"new {name} TQueltDBDataEntry", f"set {name} DataSource Source", f'set {name} DataField "{name}"']
    lines.append("trace -events -data -beep -caret -focus")
    for row, n in posts():
        lines.append(f"locate Orders id {row}")
        for name, value in zip(BOXES, columns(n)):
            lines += [f"focus {name}", f"key {name} SelectAll", f'type {name} "{value:g}"' if isinstance(value, float)
                      else f'type {name} "{value}"']
        lines += ["focus customer", "post Orders"]
    lines.append("record Orders")
    return "\n".join(lines) + "\n"


def check(path, label):
    """The faults found in the database: empty when it is sound."""
    faults = []
    with sqlite3.connect(path) as database:
        integrity = database.execute("PRAGMA integrity_check").fetchall()
        if integrity != [("ok",)]:
            faults.append(f"{label}: integrity_check says {integrity}")
        rows = database.execute("SELECT id, customer, quantity, price, discount FROM orders ORDER BY id").fetchall()
    database.close()
    allowed = {row: {row} for row in range(1, ROWS + 1)}
    for row, n in posts():
        allowed[row].add(n)
    if [row[0] for row in rows] != list(range(1, ROWS + 1)):
        faults.append(f"{label}: the records are {[row[0] for row in rows]}")
    for row_id, customer, quantity, price, discount in rows:
        n = int(discount) if discount is not None else None
        whole = n is not None and (customer, quantity, f"{price:.2f}", discount) == (
            columns(n)[0], columns(n)[1], f"{float(columns(n)[2]):.2f}", columns(n)[3])
        if not whole or n not in allowed.get(row_id, set()):
            faults.append(f"{label}: record {row_id} is a mix: {(customer, quantity, price, discount)}")
    return faults


def run(command, kill_after=None):
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if kill_after is not None:
        time.sleep(kill_after)
        process.send_signal(signal.SIGKILL)
    out, err = process.communicate()
    return process.returncode, out.decode(errors="replace"), err.decode(errors="replace")


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    host, packages, folder = argv[1], argv[2], os.path.abspath(argv[3])
    seed = int(argv[4]) if len(argv) == 5 else random.randrange(1 << 30)
    print(f"seed {seed} (give it as the last argument to run the same kill points again)")
    chooser = random.Random(seed)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    os.chdir(folder)
    with open("posts.script", "w", encoding="utf-8") as f:
        f.write(script())
    package_options = [option for each in packages.split(":") for option in ("--package", each)]
    command = [host, *package_options, "script", "posts.script"]

    make_database(DATABASE)
    started = time.monotonic()
    status, out, err = run(command)
    whole_run = time.monotonic() - started
    last = columns(posts()[-1][1])
    if status != 0 or f'customer="{last[0]}"' not in out:
        print(f"the run without a kill did not post everything (exit status {status}):\n{out}{err}")
        return 1
    faults = check(DATABASE, "unkilled run")
    print(f"{POSTS} posts in {whole_run:.2f} s")

    killed = 0
    for round_number in range(KILLS):
        make_database(DATABASE)
        kill_after = chooser.uniform(0, whole_run)
        status, out, err = run(command, kill_after)
        killed += status == -signal.SIGKILL
        faults += check(DATABASE, f"killed after {kill_after:.3f} s")
    print(f"{killed} of {KILLS} runs were killed before they ended")
    if killed == 0:
        faults.append("no run was killed: the kill points all came after the end")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
