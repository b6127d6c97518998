#!/usr/bin/python3
"""Reads the program's windows through the accessibility bus, as a screen
reader would: what each control shows, where it is, and its state.

  a11y.py dump                 every control: window | role | name | text | x y w h | states
  a11y.py text ROLE NAME       the text (or, without one, the name) of the first such control
  a11y.py centre ROLE NAME     its centre on the screen, "x y"
  a11y.py focused              role | name of the control that has the focus

NAME is the control's accessible name (a button's hint, a label's text);
"*" matches any. Only controls on show are found. Exits 1 when nothing matches.
"""
import sys

import pyatspi

APP = "Ralvenix"


def nodes(shown_only=False):
    desk = pyatspi.Registry.getDesktop(0)
    for i in range(desk.childCount):
        app = desk.getChildAtIndex(i)
        if app is None or app.name != APP:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is None:
                continue
            if shown_only and not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            yield from walk(window, window.name)


def walk(acc, window):
    yield window, acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, window)


def text_of(acc):
    """The text a control holds; None for a control without text."""
    try:
        return acc.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height
    except NotImplementedError:
        return 0, 0, 0, 0


def find(role, name):
    """The first such control on show (a hidden page's controls are there too)."""
    for _, acc in nodes(shown_only=True):
        if (acc.getRoleName() == role and (name == "*" or acc.name == name)
                and acc.getState().contains(pyatspi.STATE_SHOWING)):
            return acc
    sys.exit(1)


def main(argv):
    cmd = argv[1] if len(argv) > 1 else "dump"
    if cmd == "dump":
        for window, acc in nodes():
            states = ",".join(pyatspi.stateToString(s) for s in acc.getState().getStates())
            print(f"{window} | {acc.getRoleName()} | {acc.name} | {text_of(acc) or ''} | "
                  f"{' '.join(map(str, extents(acc)))} | {states}")
    elif cmd == "text":
        acc = find(argv[2], argv[3])
        text = text_of(acc)
        print(acc.name if text is None else text)
    elif cmd == "centre":
        x, y, w, h = extents(find(argv[2], argv[3]))
        print(x + w // 2, y + h // 2)
    elif cmd == "focused":
        for _, acc in nodes(shown_only=True):
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{acc.getRoleName()} | {acc.name}")
                return
        sys.exit(1)
    else:
        sys.exit(f"unknown command {cmd}")


main(sys.argv)
