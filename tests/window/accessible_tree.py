"""What a screen reader gets of the order dialog, read from the AT-SPI bus.

accessible_tree.py PID WINDOW: walks the accessible tree of the program
PID (showing examples/order.qfm in the X window WINDOW) and checks roles,
names, descriptions and shortcuts; then types a letter the Quantity box
refuses and checks what reaches the bus: one announcement of the refusal
in words, and the text's own correction once; and reads the event log's
text. Prints the tree it read.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
WINDOW = sys.argv[2]

# (role, name, description, shortcut) of the nodes a person meets; None
# is not checked.
EXPECTED = [
    ("dialog", "Order", "", None),
    ("panel", "Order", "", None),
    ("label", "Quantity", "", None),
    ("text", "Quantity", "whole number from 1 to 99", "Alt+Q"),
    ("label", "Price", "", None),
    ("text", "Price", "number, at least 0", "Alt+P"),
    ("text", "Discount", "number", "Alt+D"),
    ("combo box", None, "yes or no", None),
    ("text", "Note", "text", None),
    ("push button", "OK", "", "Alt+O"),
    ("push button", "Cancel", "", None),
]
# Words that are no person's: component names, class and enumeration names.
FOREIGN = ["QuantityLabel", "OrderGroup", "TButton", "TLabel", "TGroupBox", "TQueltDataEntry", "dtInteger", "dtReal", "dtBoolean"]

failures = []


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == PID:
                return app
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


def shortcuts(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [key for i in range(action.nActions) for key in action.getKeyBinding(i).split(";") if key]


def walk(node, depth, rows):
    rows.append((node.getRoleName(), node.name, node.description, shortcuts(node)))
    print("  " * depth + f"{node.getRoleName()} | name {node.name!r} | description {node.description!r} | "
          f"shortcuts {shortcuts(node)}")
    for child in node:
        if child is not None:
            walk(child, depth + 1, rows)


def check_tree(app):
    rows = []
    walk(app, 0, rows)
    for role, name, description, shortcut in EXPECTED:
        found = [row for row in rows if row[0] == role and (name is None or row[1] == name)
                 and row[2] == description and (shortcut is None or shortcut in row[3])]
        if not found:
            failures.append(f"no {role} named {name!r} described {description!r} with shortcut {shortcut!r}")
    for row in rows:
        for word in FOREIGN:
            if word in row[1] or word in row[2]:
                failures.append(f"{row[0]} {row[1]!r} ({row[2]!r}) says {word}")


def check_refusal():
    heard = []

    def listen(event):
        source = event.source
        if source is None or source.name != "Quantity":
            return
        if event.type.startswith("object:property-change:accessible-description"):
            heard.append(("description", source.description))
        elif event.type.startswith("object:text-changed"):
            heard.append((event.type.split(":")[-1], event.any_data))

    kinds = ["object:property-change:accessible-description", "object:text-changed"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)
    loop = GLib.MainLoop()

    def type_keys():
        for keys in (["key", "alt+q"], ["key", "ctrl+a"], ["type", "--delay", "100", "12a"]):
            subprocess.run(["xdotool", *keys], check=True)
        GLib.timeout_add(1000, loop.quit)
        return False

    GLib.timeout_add(500, type_keys)
    loop.run()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(listen, kind)
    print("heard while typing 12a:", heard)
    announcements = [words for kind, words in heard if kind == "description"]
    if announcements != ["refused: a; 12"]:
        failures.append(f"the refusal was announced as {announcements}, not once as 'refused: a; 12'")
    after = heard[heard.index(("insert", "a")) + 1:] if ("insert", "a") in heard else []
    corrections = [event for event in after if event[0] in ("insert", "delete")]
    if corrections != [("delete", "12a"), ("insert", "12")]:
        failures.append(f"the correction reached the bus as {corrections}, not once")


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def check_log(app):
    log = find(app, "text", "Event log")
    if log is None:
        failures.append("no text named 'Event log'")
        return
    text = log.queryText()
    lines = text.getText(0, text.characterCount).split("\n")
    print("the event log reads:", lines)
    if "beep" not in lines or "Quantity.OnChange" not in lines:
        failures.append(f"the event log reads {lines}")


app = application()
check_tree(app)
check_refusal()
check_log(app)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
