"""What a screen reader gets of the order dialog, read from the AT-SPI bus.

accessible_tree.py PID WINDOW: walks the accessible tree of the program
PID (showing examples/order.qfm in the X window WINDOW) and checks roles,
names, descriptions and shortcuts; then types a letter the Quantity box
refuses and checks what reaches the bus: one announcement of the refusal
in words, and the text's own correction once; leaves the box beyond its
bound and checks the same of the bound applied; and reads the event log's
text. Prints the tree it read.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessible_bus import application  # noqa: E402

PID = int(sys.argv[1])
WINDOW = sys.argv[2]

QUANTITY = "whole number from 1 to 99"
# (role, name, description, shortcut) of the nodes a person meets; None
# is not checked.
EXPECTED = [
    ("dialog", "Order", "", None),
    ("panel", "Order", "", None),
    ("label", "Quantity", "", None),
    ("text", "Quantity", QUANTITY, "Alt+Q"),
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


def heard_on(name, keys, enough, limit=8.0):
    """What reaches the bus of the node named `name` while `keys` (xdotool
    arguments, one list each) are typed: its description changes and text
    changes, in order, each as (kind, words). Listens until `enough(heard)`
    holds, then a little longer to hear what would come twice; at most
    `limit` seconds."""
    heard = []

    def listen(event):
        source = event.source
        if source is None or source.name != name:
            return
        if event.type.startswith("object:property-change:accessible-description"):
            heard.append(("description", source.description))
        elif event.type.startswith("object:text-changed"):
            heard.append((event.type.split(":")[-1], event.any_data))

    kinds = ["object:property-change:accessible-description", "object:text-changed"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)
    loop = GLib.MainLoop()
    started = time.monotonic()

    def type_keys():
        for each in keys:
            subprocess.run(["xdotool", *each], check=True)
        GLib.timeout_add(50, wait)
        return False

    def wait():
        if enough(heard):
            GLib.timeout_add(500, loop.quit)
            return False
        if time.monotonic() - started > limit:
            loop.quit()
            return False
        return True

    GLib.timeout_add(200, type_keys)
    loop.run()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(listen, kind)
    return heard


def check_bound_on_exit(app):
    """150 typed into Quantity (at most 99) and Tab: the bound applied is
    heard once in words, the text's own update once; back in the box, the
    description of what it takes is back."""
    typed = heard_on("Quantity", [["key", "alt+q"], ["key", "ctrl+a"], ["type", "--delay", "50", "150"]],
                     lambda heard: ("insert", "0") in heard)
    if ("insert", "0") not in typed:
        failures.append(f"150 typed into Quantity reached the bus as {typed}")
        return
    words = "out of range: 150; 99"
    left = heard_on("Quantity", [["key", "Tab"]], lambda heard: ("description", words) in heard)
    print("heard while leaving 150:", left)
    announcements = [words for kind, words in left if kind == "description"]
    if announcements != [words]:
        failures.append(f"the bound applied was announced as {announcements}, not once as {words!r}")
    updates = [event for event in left if event[0] in ("insert", "delete")]
    if updates != [("delete", "150"), ("insert", "99")]:
        failures.append(f"the bound's text reached the bus as {updates}, not once")
    back = heard_on("Quantity", [["key", "shift+Tab"]], lambda heard: ("description", QUANTITY) in heard)
    quantity = find(app, "text", "Quantity")
    if quantity is None or quantity.description != QUANTITY:
        failures.append(f"back in Quantity its description is {quantity and quantity.description!r}; heard {back}")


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


app = application(PID)
check_tree(app)
check_refusal()
check_bound_on_exit(app)
check_log(app)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
