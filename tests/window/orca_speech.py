"""What Orca says of the order dialog, read from its speech log.

orca_speech.py LOG WINDOW: with Orca running and examples/order.qfm shown
in the X window WINDOW (the focus in Quantity), types as a person would and
checks what Orca says at each moment: the window opening (the dialog by its
name, the group, Quantity with its whole text and its description in words),
a letter Quantity
refuses (the refusal once), a number beyond its bound left by Tab (the bound
applied once), and Tab on to OK ("OK push button", no class name). Prints
all it said.
"""
import re
import subprocess
import sys
import time

LOG = sys.argv[1]
WINDOW = sys.argv[2]
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{[^{}]*\}\s*$")
# Words that are no person's: component names, class and enumeration names.
FOREIGN = ["QuantityLabel", "OrderGroup", "TButton", "TLabel", "TGroupBox", "TQueltDataEntry", "dtInteger", "dtReal"]

failures = []
heard_so_far = 0


def said():
    with open(LOG, encoding="utf-8", errors="replace", newline=None) as log:
        return [found.group(1) for found in map(UTTERANCE.search, log) if found]


def say_after(keys, until, limit=10.0):
    """Types `keys` (xdotool arguments, one list each), then waits until
    Orca has said each of `until` in turn, and a moment longer to hear what
    would come twice; what it said since the last moment."""
    global heard_so_far
    for each in keys:
        subprocess.run(["xdotool", *each], check=True)
    started = time.monotonic()
    while time.monotonic() - started < limit:
        new = said()[heard_so_far:]
        if follows(new, until):
            time.sleep(0.7)
            break
        time.sleep(0.05)
    new = said()[heard_so_far:]
    heard_so_far += len(new)
    return [words.strip() for words in new]


def follows(heard, wanted):
    rest = iter(heard)
    return all(any(words.strip() == each for words in rest) for each in wanted)


def check(moment, heard, wanted, once=()):
    print(f"{moment}: {heard}")
    if not follows(heard, wanted):
        failures.append(f"{moment}: Orca said {heard}, not {wanted} in turn")
    for words in once:
        if heard.count(words) != 1:
            failures.append(f"{moment}: Orca said {words!r} {heard.count(words)} times, not once")
    for words in heard:
        for foreign in FOREIGN:
            if foreign in words:
                failures.append(f"{moment}: Orca said {words!r}, with {foreign}")


opened = ["Order dialog", "Order panel.", "Quantity text.", "3.", "whole number from 1 to 99."]
check("the window opens", say_after([], opened), opened)
refused = "notification refused: a; 12."
check("a refused letter typed into Quantity",
      say_after([["key", "alt+q"], ["key", "ctrl+a"], ["type", "--delay", "100", "12a"]], [refused]),
      [refused], once=[refused])
bound = "notification out of range: 150; 99."
check("150 typed into Quantity and Tab",
      say_after([["key", "ctrl+a"], ["type", "--delay", "100", "150"], ["key", "Tab"]], [bound, "Price text."]),
      [bound, "Price text.", "9.75.", "number, at least 0."], once=[bound])
check("Tab on to OK", say_after([["key", "--delay", "100", "Tab", "Tab", "Tab"]], ["OK push button."]),
      ["Discount text.", "-2.5.", "OK push button."])
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
