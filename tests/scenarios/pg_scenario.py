#!/usr/bin/env python3
"""Runs a scenario of the PostgreSQL driver (tests/scenarios/postgres) as
scenario.py does, against the test run's own server, in a schema of its own
made anew with the orders of the example (an exact NUMERIC(20,2) column
beside them, and a trigger that makes the placeholder customer "nobody"
NULL) and customers whose name is unique and that orders refer to.

    pg_scenario.py HOST PACKAGES FILE [--rewrite]

The server is the one QUELT_PG_SERVER names (the file that
scripts/pg-test-server.sh writes); when it says the server package is
missing, the scenario is skipped (exit status 77). The host finds the
server, the database and the schema through libpq's PG* environment, so a
script's connection holds no connection string of its own. The forms of
tests/scenarios/postgres are copied into the scenario's folder.
"""
import glob
import os
import shutil
import subprocess
import sys

import scenario

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
SCHEMA_SQL = """
SET client_min_messages = warning;
DROP SCHEMA IF EXISTS {schema} CASCADE;
CREATE SCHEMA {schema};
SET search_path = {schema};
CREATE TABLE customers (id integer PRIMARY KEY, name varchar(20) NOT NULL UNIQUE);
INSERT INTO customers VALUES (1, 'Ann Lee');
CREATE TABLE orders (
  id serial PRIMARY KEY,
  customer varchar(40) NOT NULL,
  quantity integer NOT NULL DEFAULT 1 CHECK (quantity BETWEEN 1 AND 99),
  price numeric(10,2) CHECK (price >= 0),
  amount numeric(20,2),
  buyer integer REFERENCES customers(id),
  ver integer DEFAULT 1
);
INSERT INTO orders (customer, quantity, price, buyer) VALUES ('Ann Lee', 3, 12.50, 1), ('Bo Chan', 1, 2.40, NULL);
-- A placeholder name becomes NULL on the server, where the NOT NULL meets it.
CREATE FUNCTION no_placeholder() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN NEW.customer := NULLIF(NEW.customer, 'nobody'); RETURN NEW; END $$;
CREATE TRIGGER no_placeholder BEFORE INSERT OR UPDATE ON orders FOR EACH ROW EXECUTE FUNCTION no_placeholder();
"""


def server_folder():
    location = os.environ.get("QUELT_PG_SERVER")
    if not location:
        return None
    with open(location, encoding="utf-8") as f:
        return f.readline().strip()


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    host, packages, path = argv[1], argv[2], os.path.abspath(argv[3])
    folder = server_folder()
    if folder == "missing":
        print(f"{path}: PostgreSQL server package not installed (scripts/setup.sh installs it); skipped")
        return SKIPPED
    if not folder:
        print(f"{path}: QUELT_PG_SERVER names no running test server", file=sys.stderr)
        return 2
    name = os.path.splitext(os.path.basename(path))[0]
    schema = "s_" + "".join(c if c.isalnum() else "_" for c in name + "_" + os.path.basename(host)).lower()
    os.environ.update({"PGHOST": folder, "PGUSER": "quelt", "PGDATABASE": "postgres",
                       "PGOPTIONS": f"-csearch_path={schema}"})
    subprocess.run(["psql", "-q", "-v", "ON_ERROR_STOP=1", "-c", SCHEMA_SQL.format(schema=schema)],
                   check=True, env={**os.environ, "PGOPTIONS": ""})
    work = os.path.abspath(name + "-" + os.path.basename(host))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for form in glob.glob(os.path.join(HERE, "postgres", "*.qfm")):
        shutil.copy(form, work)
    os.chdir(work)
    try:
        return scenario.main([argv[0], host, packages, path, *argv[4:]])
    finally:
        subprocess.run(["psql", "-q", "-c", f"SET client_min_messages = warning; DROP SCHEMA IF EXISTS {schema} CASCADE"],
                       env={**os.environ, "PGOPTIONS": ""})


if __name__ == "__main__":
    sys.exit(main(sys.argv))
