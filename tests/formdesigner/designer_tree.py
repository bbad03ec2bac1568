"""What a screen reader gets of the designer, read from the AT-SPI bus.

designer_tree.py PID WORKDIR WINDOW: walks the accessible tree of the
designer PID (the example form open) and checks by role and name the
palette's entries (in words, no class names), the inspector's rows (each
cell named by its property), the object tree and the form's surface with
the form's controls on it; then takes the keys into the Name value (the
context menu's Properties, Enter) and checks the editor the focus reaches:
named by its property, holding the value, inside the inspector's table.
Prints the tree it read.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from accessible_bus import application  # noqa: E402

PID = int(sys.argv[1])
# A class's name as a program writes it (TLabel, TQueltDataEntry): no word
# for people.
CLASS_NAME = re.compile(r"\bT[A-Z][a-z]+")

failures = []


def walk(node, depth, rows, parents):
    rows.append((node.getRoleName(), node.name, node.description, parents))
    print("  " * depth + f"{node.getRoleName()} | {node.name!r} | {node.description!r}")
    for child in node:
        if child is not None:
            walk(child, depth + 1, rows, parents + [(node.getRoleName(), node.name)])


def has(rows, role, name, inside=None):
    return any(row[0] == role and row[1] == name and (inside is None or inside in row[3]) for row in rows)


def check_tree(app):
    rows = []
    walk(app, 0, rows, [])
    for entry in ("Label", "Button", "Check box", "Group box", "Panel", "Quelt data entry"):
        found = [row for row in rows if row[1] == entry and "page tab list" not in row[0]
                 and any(parent[0] == "page tab list" or parent[0] == "filler" for parent in row[3][-2:])]
        found = [row for row in found if row[0] in ("push button", "check box")]
        if not found:
            failures.append(f"no palette entry named {entry!r}")
            continue
        role, _, description, _ = found[0]
        if role != "push button":
            failures.append(f"the palette entry {entry!r} is a {role}, not a push button")
        if CLASS_NAME.search(description):
            failures.append(f"the palette entry {entry!r} is described as {description!r}")
    properties = [row for row in rows if row[0] == "table cell" and ("table column header", "Property") in
                  [(r[0], r[1]) for r in rows if r[3] == row[3]]]
    for property in ("Name", "Caption", "ActiveControl"):
        cells = [row for row in properties if row[1] == property]
        if len(cells) != 2:
            failures.append(f"the inspector's row {property!r} has {len(cells)} cells named by it, not 2")
    if not has(rows, "tree", "Object tree"):
        failures.append("no tree named 'Object tree'")
    for item in ("Order", "OrderGroup", "Quantity", "OK"):
        if not has(rows, "table cell", item, ("tree", "Object tree")):
            failures.append(f"no item {item!r} in the object tree")
    if not has(rows, "filler", "Form"):
        failures.append("no surface named 'Form'")
    for role, name in (("panel", "Order"), ("text", "Quantity"), ("push button", "OK")):
        if not has(rows, role, name):
            failures.append(f"no {role} {name!r} of the form on the surface")


def check_name_editor():
    focus = {}

    def focused(event):
        if event.detail1 and event.source is not None:
            try:
                focus["now"] = event.source
                focus["what"] = (event.source.getRoleName(), event.source.name)
            except GLib.Error:
                pass

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    context = GLib.MainContext.default()

    def wait_for(wanted, limit=8.0):
        started = time.monotonic()
        while focus.get("what") != wanted and time.monotonic() - started < limit:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)
        return focus.get("what") == wanted

    for chord, wanted in (("F12", ("filler", "Form")), ("Menu", None), ("r", ("table", "")),
                          ("Return", ("text", "Name"))):
        subprocess.run(["xdotool", "key", chord], check=True)
        if wanted and not wait_for(wanted):
            failures.append(f"after {chord} the focus is on {focus.get('what')}, not {wanted}")
            return
    editor = focus["now"]
    text = editor.queryText()
    value = text.getText(0, text.characterCount)
    if value != "Order":
        failures.append(f"the Name value reads {value!r}, not 'Order'")
    ancestors = []
    node = editor.parent
    while node is not None and len(ancestors) < 12:
        ancestors.append((node.getRoleName(), node.name))
        node = node.parent
    print("the Name value's ancestors:", ancestors)
    if ("page tab list", "Properties") not in ancestors and not any(role == "table" for role, _ in ancestors):
        failures.append(f"the Name value is not inside the inspector: {ancestors}")


check_tree(application(PID))
check_name_editor()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
