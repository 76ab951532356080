# SPDX-FileCopyrightText: 2027 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the staff window through AT-SPI as a screen reader does: a picture named by what it shows,
"Staff: C4, E♭4, G4", and named anew when the program hands it other notes. Exits non-zero with
the reason on the first fault."""
import sys
import time

import pyatspi


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def fail(reason):
    print("atspi: " + reason)
    sys.exit(1)


def staff_names(seconds):
    """The names of the pictures of the staff window, once one shows up within the time."""
    deadline = time.time() + seconds
    seen = []
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "staffwindow":
                continue
            seen = [(n.name, n.getRole()) for n in walk(app) if n.name.startswith("Staff:")]
            if seen:
                return seen
        time.sleep(0.2)
    return seen


def main():
    seen = staff_names(20)
    if not seen:
        fail("no staff on the accessibility bus")
    name, role = seen[0]
    if name != "Staff: C4, E\u266d4, G4":
        fail("the staff is named %r" % name)
    if role != pyatspi.ROLE_IMAGE:
        fail("the staff is a %s, not an image" % pyatspi.Role(role).value_nick)
    deadline = time.time() + 15
    while time.time() < deadline:
        names = [n for n, _ in staff_names(1)]
        if names == ["Staff: D4"]:
            print("atspi: the staff is an image named %r, then %r" % (name, names[0]))
            return
        time.sleep(0.3)
    fail("the staff kept the name %r after new notes" % names)


main()
