"""What the tests that read a program from the AT-SPI bus share."""
import sys
import time

import pyatspi


def application(pid):
    """The program `pid` on the bus, once it is there (ten seconds at most)."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")
