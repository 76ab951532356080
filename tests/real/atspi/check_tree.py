# SPDX-FileCopyrightText: 2026 The Zultra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running Zultra through AT-SPI as a screen reader does and checks what it sees: the
piano's 25 named keys that can be pressed, the volume bar named by its label, and menu items
named without mnemonic marks, and a key's mark told as it changes (a drill's reference note shows
as marked). Exits non-zero with the reason on the first fault."""
import sys
import time

import pyatspi


def find_app(name, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name and app.name.lower().startswith(name):
                return app
        time.sleep(0.3)
    return None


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


def main():
    app = find_app("zultra")
    if "--dump" in sys.argv:
        time.sleep(3)
        for n in walk(app):
            print(n.getRoleName(), repr(n.name), n.childCount)
        return
    if app is None:
        fail("no Zultra application on the accessibility bus")
    deadline = time.time() + 20
    keys = []
    while time.time() < deadline and len(keys) < 25:
        nodes = list(walk(app))
        pianos = [n for n in nodes if n.name == "Piano"]
        keys = [k for p in pianos for k in p] if pianos else []
        time.sleep(0.3)
    names = [k.name for k in keys]
    if len(keys) != 25 or names[0] != "F3" or names[7] != "C4" or names[24] != "F5":
        fail("the piano shows %d keys: %s" % (len(keys), names))
    for key in keys:
        if key.getRole() != pyatspi.ROLE_PUSH_BUTTON:
            fail("key %s is a %s" % (key.name, key.getRoleName()))
    action = keys[7].queryAction()
    if action.nActions < 1 or action.getName(0) not in ("press", "Press"):
        fail("key C4 cannot be pressed")
    if not action.doAction(0):
        fail("pressing C4 failed")
    nodes = list(walk(app))
    bars = [n for n in nodes if n.getRole() == pyatspi.ROLE_SCROLL_BAR and n.name == "Volume"]
    if not bars:
        fail("no scroll bar named Volume")
    items = [n.name for n in nodes if n.getRole() == pyatspi.ROLE_MENU_ITEM]
    if any("&" in name for name in items):
        fail("menu items with marks: %s" % [n for n in items if "&" in n])
    if "Update Score Log..." not in items:
        fail("no menu item Update Score Log...: %s" % items)
    marked = watch_reference_mark(nodes, keys)
    print("atspi: 25 keys F3..F5 that can be pressed, the Volume bar, %d menu items, %s told as "
          "marked" % (len(items), marked))


def watch_reference_mark(nodes, keys):
    """Starts the melodic intervals drill, whose reference note is marked at once, and waits for
    the screen reader's news of it: the checked state of a key, with the description "marked"."""
    from gi.repository import GLib

    starts = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
              and n.name == "Melodic Intervals"]
    if not starts:
        fail("no Melodic Intervals button")
    names = set(k.name for k in keys)
    told = []

    def on_event(event):
        try:
            if event.detail1 == 1 and event.source.name in names:
                told.append((event.source.name, event.source.description))
                pyatspi.Registry.stop()
        except Exception as error:  # a key gone while the event travelled
            told.append(("?", str(error)))

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked")
    GLib.timeout_add(500, lambda: starts[0].queryAction().doAction(0) and False)
    GLib.timeout_add_seconds(15, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    if not told:
        fail("no key was told checked after the drill started")
    name, description = told[0]
    if description != "marked":
        fail("key %s was told checked with description %r, not 'marked'" % (name, description))
    return name


main()
