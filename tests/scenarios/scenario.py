#!/usr/bin/env python3
"""Runs a scenario: a host script whose expected trace is written beside the
commands that cause it, each expected line as a comment "#| LINE" right
after its command.

    scenario.py HOST PACKAGE FILE            check: exit 1 with a diff if the trace differs
    scenario.py HOST PACKAGE FILE --rewrite  write the actual trace into FILE, for review

PACKAGE may be several packages joined by ":", loaded in that order.

The host runs the file itself (the expectation lines are comments to it),
with --echo, so that each command's lines follow its echo "> COMMAND".
"""
import difflib
import subprocess
import sys

EXPECT = "#|"
ECHO = "> "


def is_command(line):
    stripped = line.strip()
    return bool(stripped) and not stripped.startswith("#")


def lines_by_command(output):
    """The output cut at each echo: a list of line lists, one a command."""
    groups = []
    for line in output.splitlines():
        if line.startswith(ECHO):
            groups.append([])
        elif not groups:
            raise ValueError(f"a trace line before the first command: {line!r}")
        else:
            groups[-1].append(line)
    return groups


def with_expectations(text, groups):
    """The file's commands and comments, each command followed by its lines."""
    out = []
    commands = 0
    for line in text.splitlines():
        if line.startswith(EXPECT):
            continue
        out.append(line)
        if is_command(line):
            if commands >= len(groups):
                raise ValueError(f"the host ran fewer commands than the file has (stopped before: {line!r})")
            out.extend(f"{EXPECT} {trace}" if trace else EXPECT for trace in groups[commands])
            commands += 1
    if commands != len(groups):
        raise ValueError(f"the host ran {len(groups)} commands, the file has {commands}")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) not in (4, 5) or (len(argv) == 5 and argv[4] != "--rewrite"):
        print(__doc__, file=sys.stderr)
        return 2
    host, package, path = argv[1:4]
    rewrite = len(argv) == 5
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    package_options = [option for each in package.split(":") for option in ("--package", each)]
    run = subprocess.run([host, *package_options, "script", "--echo", path],
                         capture_output=True, text=True, encoding="utf-8", errors="surrogateescape")
    if run.returncode != 0:
        sys.stdout.write(run.stdout)
        sys.stderr.write(run.stderr)
        print(f"{path}: the host ended with exit status {run.returncode}", file=sys.stderr)
        return 1
    try:
        actual = with_expectations(text, lines_by_command(run.stdout))
    except ValueError as error:
        sys.stdout.write(run.stdout)
        print(f"{path}: {error}", file=sys.stderr)
        return 1
    if actual == text:
        return 0
    if rewrite:
        with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
            f.write(actual)
        print(f"rewrote {path}")
        return 0
    sys.stdout.writelines(difflib.unified_diff(text.splitlines(True), actual.splitlines(True),
                                               path, "actual", n=2))
    print(f"{path}: the trace differs from the expected one (rewrite with --rewrite to review)", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
