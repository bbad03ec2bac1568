"""The order dialog designed by keys alone, with real key events.

design_by_keys.py PID WORKDIR WINDOW: with the designer PID showing an empty
form in the X window WINDOW,
types what a user types to build the order dialog (a group box, three
labelled boxes with their data types and bounds, OK and Cancel, the tab
order), saves it as WORKDIR/order.qfm, runs it and closes the run window by Escape.
Each step waits until the keyboard focus (read from the AT-SPI bus) is
where its keys lead. Then checks the saved form: its controls, parents,
captions, FocusControl, data types, bounds and tab order. Prints the
number of keystrokes sent (a chord such as Ctrl+Shift+P counts one).
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
SAVED = sys.argv[2] + "/order.qfm"
DESIGNER = sys.argv[3]
# How long a pause starts a new search by typing in a list or table (Qt's
# keyboard input interval is 400 ms).
NEW_SEARCH = 0.45

focus = {"now": None}
keystrokes = 0
failures = []


def focused(event):
    if not event.detail1 or event.source is None:
        return
    try:
        focus["now"] = (event.source.getRoleName(), event.source.name)
    except GLib.Error:
        pass  # gone by now (a row of a table built anew): a later one follows


def wait_until(holds, what, limit=8.0):
    started = time.monotonic()
    context = GLib.MainContext.default()
    while not holds():
        if time.monotonic() - started > limit:
            sys.exit(f"waited {limit} s for {what}; the focus is on {focus['now']}")
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def keys(*chords, focus_on=None):
    """Presses each chord (xdotool's names); then waits for the focus on
    (role, name) when given."""
    global keystrokes
    for chord in chords:
        subprocess.run(["xdotool", "key", chord], check=True)
        keystrokes += 1
    if focus_on:
        wait_until(lambda: focus["now"] == focus_on, f"the focus on {focus_on} after {chords}")


def type_text(text):
    global keystrokes
    subprocess.run(["xdotool", "type", "--delay", "20", "--", text], check=True)
    keystrokes += len(text)


def to_property(prefix, name, text=False):
    """From the inspector's table: the property's row by typing the start
    of its name, and Enter into its value (a text value is named by its
    property). The properties open on the Name row, so typing its start
    moves nothing there."""
    time.sleep(NEW_SEARCH)
    type_text(prefix)
    row = ("table cell", name)
    wait_until(lambda: focus["now"] == row or (name == "Name" and focus["now"] == ("table", "")), f"the row of {name}")
    keys("Return")
    if text:
        wait_until(lambda: focus["now"] == ("text", name), f"the value of {name}")
    else:
        wait_until(lambda: (focus["now"] or ("",))[0] in ("combo box", "list item"), f"the value of {name}")


def set_text(prefix, name, value):
    to_property(prefix, name, text=True)
    type_text(value)
    keys("Return", "Escape", focus_on=("table", ""))


def choose(prefix, name, typed):
    """A value picked in its drop-down by typing its start."""
    to_property(prefix, name)
    type_text(typed)
    keys("Return", "Escape", focus_on=("table", ""))


def properties():
    """The context menu at the selection, and its Properties entry."""
    keys("Menu")
    keys("r", focus_on=("table", ""))


def place(*palette_keys):
    """The palette by its keys, the class reached and placed."""
    keys("ctrl+shift+p", *palette_keys, "Return", focus_on=("filler", "Form"))


def field(name, caption, data_type, *bounds):
    """A box in the selected group with its type and bounds, then the
    label leading to it; the group selected again."""
    place("ctrl+Tab", "ctrl+Tab", "ctrl+Tab")
    properties()
    set_text("na", "Name", name)
    choose("datat", "DataType", data_type)
    for prefix, property, value in bounds:
        (choose if property.startswith("Check") else set_text)(prefix, property, value)
    keys("F12", "Escape", focus_on=("filler", "Form"))
    place()
    properties()
    set_text("cap", "Caption", caption)
    choose("foc", "FocusControl", name[0])
    keys("F12", "Escape", focus_on=("filler", "Form"))


def button(name, caption, result, flag):
    place("Right")
    properties()
    set_text("na", "Name", name)
    set_text("cap", "Caption", caption)
    choose("mod", "ModalResult", result)
    choose(flag[:3].lower(), flag, "T")
    keys("F12", "Escape", focus_on=("filler", "Form"))


def build():
    keys("F12", focus_on=("filler", "Form"))
    properties()
    set_text("cap", "Caption", "Order")
    keys("F12", focus_on=("filler", "Form"))
    place("Right", "Right", "Right")
    properties()
    set_text("cap", "Caption", "Order")
    set_text("wi", "Width", "320")
    set_text("he", "Height", "130")
    keys("F12", focus_on=("filler", "Form"))
    field("Quantity", "&Quantity", "dtI", ("checkmi", "CheckMin", "T"), ("mi", "Min", "1"),
          ("checkma", "CheckMax", "T"), ("ma", "Max", "99"))
    field("Price", "&Price", "dtR", ("checkmi", "CheckMin", "T"))
    field("Discount", "&Discount", "dtR", ("mi", "Min", "-10"), ("ma", "Max", "-0.5"))
    # The last label's group selected: Escape once more selects the form.
    keys("Escape", focus_on=("filler", "Form"))
    button("OK", "&OK", "mrO", "Default")
    button("Cancel", "Cancel", "mrC", "Cancel")
    # The tab order, looked at and kept.
    keys("alt+e", "o")
    wait_until(lambda: focus["now"] == ("list", "Controls in tab order") or
               (focus["now"] or ("",))[0] == "list item", "the tab order dialog")
    dialog = window_named("^Tab order of ")
    keys("Return")
    wait_until(lambda: not shown(dialog, "^Tab order of "), "the tab order dialog to close")
    back_to_the_designer()


def save_and_run():
    keys("ctrl+shift+s", focus_on=("text", "File name:"))
    type_text(SAVED)
    keys("Return")
    wait_until(lambda: os.path.exists(SAVED) and "end\n" in open(SAVED).read()[-8:], "the saved form")
    back_to_the_designer()
    keys("F9")
    run = window_named("^Order$")
    activate(run)
    keys("Escape")
    wait_until(lambda: not shown(run, "^Order$"), "the run window to close")


def activate(window):
    """The window active, as a window manager makes the one a user turns to
    (Xvfb has none: X's focus goes to the window itself)."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False, stderr=subprocess.DEVNULL)


def back_to_the_designer():
    """The designer's window again, once a dialog or the run window closed."""
    activate(DESIGNER)


def window_named(pattern):
    found = subprocess.run(["timeout", "8", "xdotool", "search", "--sync", "--onlyvisible", "--name", pattern],
                           capture_output=True, text=True).stdout.split()
    if not found:
        sys.exit(f"no window named {pattern} was shown")
    return found[0]


def shown(window, pattern):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                          capture_output=True, text=True).stdout.split().count(window) > 0


def objects(text):
    """Each object of the form file: (name, class, parent, properties)."""
    found, stack = [], []
    for line in text.splitlines():
        words = line.strip()
        if words.startswith("object "):
            name, kind = re.match(r"object (\w+): (\w+)", words).groups()
            found.append((name, kind, stack[-1] if stack else None, {}))
            stack.append(name)
        elif words == "end":
            stack.pop()
        elif " = " in words and stack:
            key, value = words.split(" = ", 1)
            next(entry for entry in found if entry[0] == stack[-1])[3][key] = value
    return found


def check(saved):
    table = {name: (kind, parent, props) for name, kind, parent, props in objects(saved)}
    group = next((name for name, (kind, _, _) in table.items() if kind == "TGroupBox"), None)
    form = next(name for name, (kind, parent, _) in table.items() if parent is None)
    wanted = [
        # name, class, parent, properties
        (group, "TGroupBox", form, {"Caption": "'Order'"}),
        ("Quantity", "TQueltDataEntry", group,
         {"DataType": "dtInteger", "Min": "1.0", "Max": "99.0", "CheckMin": "True", "CheckMax": "True"}),
        ("Price", "TQueltDataEntry", group, {"DataType": "dtReal", "CheckMin": "True", "Min": "0.0"}),
        ("Discount", "TQueltDataEntry", group, {"DataType": "dtReal", "Min": "-10.0", "Max": "-0.5"}),
        ("OK", "TButton", form, {"Caption": "'&OK'", "ModalResult": "mrOk", "Default": "True"}),
        ("Cancel", "TButton", form, {"Caption": "'Cancel'", "ModalResult": "mrCancel", "Cancel": "True"}),
    ]
    if table[form][2].get("Caption") != "'Order'":
        failures.append(f"the form's caption is {table[form][2].get('Caption')}")
    for name, kind, parent, props in wanted:
        if name not in table:
            failures.append(f"no {kind} {name}")
            continue
        got = table[name]
        if got[:2] != (kind, parent):
            failures.append(f"{name} is a {got[0]} in {got[1]}, not a {kind} in {parent}")
        for key, value in props.items():
            if got[2].get(key) != value:
                failures.append(f"{name}.{key} = {got[2].get(key)}, not {value}")
    labels = {props.get("FocusControl"): (parent, props.get("Caption"))
              for name, (kind, parent, props) in table.items() if kind == "TLabel"}
    for box, caption in (("Quantity", "'&Quantity'"), ("Price", "'&Price'"), ("Discount", "'&Discount'")):
        if labels.get(box) != (group, caption):
            failures.append(f"the label leading to {box} is {labels.get(box)}, not {caption} in {group}")
    # The tab order: the form's controls, then the group's, in the order
    # they take the focus (by TabOrder where it is written, else in the
    # file's order, which is the order a form read back gives them).
    for parent, order in ((form, [group, "OK", "Cancel"]), (group, ["Quantity", "Price", "Discount"])):
        walk = sorted((int(props.get("TabOrder", "0")), place, name)
                      for place, (name, (kind, p, props)) in enumerate(table.items()) if p == parent and name in order)
        if [name for _, _, name in walk] != order:
            failures.append(f"the tab order in {parent} is {walk}, not {order}")


pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
build()
save_and_run()
with open(SAVED, encoding="utf-8") as saved:
    text = saved.read()
print(text)
check(text)
print(f"keystrokes: {keystrokes}")
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
