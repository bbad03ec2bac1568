#!/usr/bin/env python3
"""Runs a scenario of the data layer through `script`, then through
`show --script` on the empty form, each on a new database of the example's
orders in a folder of its own, and fails with a diff when the two traces or
exit statuses differ: the window plays the user's commands (a navigator's
clicks among them) as real input events.

    CompareDataShowWithScript.py HOST PACKAGES FORM FILE

PACKAGES are joined by ":", loaded in that order. A "# locale NAME" line
runs both in that locale, or skips (77) where it cannot be loaded.
"""
import difflib
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenarios"))
import data_scenario  # noqa: E402


def run(host, packages, arguments, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    data_scenario.make_database(os.path.join(folder, data_scenario.DATABASE))
    command = [host]
    for package in packages.split(":"):
        command += ["--package", package]
    done = subprocess.run(command + arguments, cwd=folder, capture_output=True, text=True)
    return done.returncode, done.stdout


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    host, packages, form, path = argv[1], argv[2], os.path.abspath(argv[3]), os.path.abspath(argv[4])
    with open(path, encoding="utf-8") as f:
        name = data_scenario.wanted_locale(f.read())
    if name:
        if not data_scenario.loadable(name):
            print(f"{path}: locale {name} cannot be loaded here (set LOCPATH); skipped")
            return data_scenario.SKIPPED
        os.environ["LC_ALL"] = name
    base = os.path.abspath(os.path.splitext(os.path.basename(path))[0] + "-" + os.path.basename(host))
    scripted = run(host, packages, ["script", path], base + "-script")
    shown = run(host, packages, ["show", form, "--script", path, "--screenshot", "shown.png"], base + "-show")
    if scripted == shown:
        return 0
    print(f"script ended with {scripted[0]}, show with {shown[0]}")
    sys.stdout.writelines(difflib.unified_diff(scripted[1].splitlines(True), shown[1].splitlines(True),
                                               "script", "show --script"))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
