#!/usr/bin/python3
"""Drives the texts window of the real program with keys and through the desktop's accessibility
bus (AT-SPI), as a keyboard and screen reader user does. The trainer's button "نصوصك" must be
reached by Tab, say what it does and open the texts window with Enter; that window must be a
window ("frame") whose buttons and lists say what they are, the program's sets a row each; a file typed into its file dialog
must open, be told through a notification and stand in the table; an empty file must
be told in a message that names it; Esc must close the window. Every flaw is printed, not only the
first. Usage: accessibility_texts.py PATH-TO-LAMHA (on an X display, inside a D-Bus session)."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

from bus_client import Listener, find_application, focused, key, named, press, run_program, until, walk

TEXTS = "نصوصك"
TABLE = "النصوص التي فتحتها"
BUILT_IN = "نصوص البرنامج"
SETS = ("صحبة الكتاب", "من عجائب الطبيعة", "مدن لها تاريخ", "في الصحة والعمل", "أعلام من تراثنا")
UNREAD_SET = "مجموعة لم تقرأها منذ زمن"
WITHOUT_MARKS = "اعرض نصوص البرنامج بلا تشكيل"
BUTTONS = ("افتح ملفًا…", "اقرأ نصوص البرنامج", "اقرأ هذا النص", "ابحث عن ملفه…", "أزله من القائمة",
           "ابدأ منها", "ابدأ من أوله", "اقرأه بهذا الترميز")


def window_named(application, name):
    return until(lambda: [window for window in application if window is not None and window.name == name
                          and window.getState().contains(pyatspi.STATE_SHOWING)], 10)


def open_by_dialog(application, path):
    """Types the path into the open button's file dialog and presses Enter."""
    dialog = window_named(application, "افتح ملفًا تقرؤه")
    if not dialog:
        return False
    field = until(lambda: [found for found in walk(dialog[0], []) if found.getRoleName() == "text"
                           and found.getState().contains(pyatspi.STATE_EDITABLE)], 10)
    if not field:
        return False
    field[0].queryEditableText().setTextContents(path)
    time.sleep(0.3)
    key("Return")
    return True


def run():
    folder = tempfile.mkdtemp()
    book = os.path.join(folder, "رحلة.txt")
    with open(book, "w", encoding="utf-8") as text:
        text.write(" ".join(["قرأت"] * 250))
    # An empty file: the file dialog takes it, and it does not open.
    empty = os.path.join(folder, "فارغ.txt")
    open(empty, "w", encoding="utf-8").close()

    application = find_application("lamha", 30)
    if application is None:
        print("lamha never appeared on the accessibility bus")
        return 1
    if until(lambda: named(application, "قف", "push button"), 10) is None:
        print("the trainer's controls never appeared")
        return 1
    flaws = []

    # The button: after the progress and the check buttons in the tab order, named and described.
    button = named(application, TEXTS, "push button")
    if not button:
        print("the trainer has no button named نصوصك")
        return 1
    print(f"button | {TEXTS} | {button[0].description}")
    if not button[0].description:
        flaws.append("the texts button has no description")
    named(application, "تقدمك", "push button")[0].queryComponent().grabFocus()
    until(lambda: (lambda now: now if now is not None and now.name == "تقدمك" else None)(focused(application)), 10)
    key("Tab")
    until(lambda: (lambda now: now if now is not None and now.name == "اختبر فهمك" else None)(focused(application)), 10)
    key("Tab")
    reached = until(lambda: (lambda now: now if now is not None and now.name == TEXTS else None)(focused(application)), 10)
    print(f"focus after two Tabs from the progress button: {focused(application).name if focused(application) else None!r}")
    if reached is None:
        flaws.append("Tab from the check button does not reach the texts button")
        button[0].queryComponent().grabFocus()
    key("Return")
    window = window_named(application, TEXTS)
    if not window:
        flaws.append("Enter on the texts button opened no texts window")
        for flaw in flaws:
            print(flaw)
        return 1
    window = window[0]
    print(f"window role: {window.getRoleName()}")
    if window.getRoleName() != "frame":
        flaws.append(f"the texts window's role is {window.getRoleName()!r}, not 'frame'")
    for name in BUTTONS:
        found = named(window, name, "push button")
        if not found:
            flaws.append(f"no button named {name!r}")
            continue
        print(f"button | {name} | {found[0].description}")
        if not found[0].description:
            flaws.append(f"the button {name!r} has no description")
    for name in (TABLE, BUILT_IN, "الترميز", "أول سطور النص بهذا الترميز"):
        if not named(window, name):
            flaws.append(f"nothing in the window is named {name!r}")

    # The program's sets, a row each, then the choice of the set read longest ago; and the box
    # that takes their vowel marks off, off at first.
    sets = named(window, BUILT_IN, "list")
    rows = [item.name for item in walk(sets[0], []) if item.getRoleName() == "list item"] if sets else []
    print(f"sets: {rows!r}")
    if len(rows) != len(SETS) + 1 or any(not row.startswith(f"المجموعة {number}: {title} (")
                                         for number, (row, title) in enumerate(zip(rows, SETS), 1)):
        flaws.append(f"the list of the program's sets reads {rows!r}")
    elif not rows[-1].startswith(UNREAD_SET):
        flaws.append(f"the last row of the sets is {rows[-1]!r}")
    marks = named(window, WITHOUT_MARKS, "check box")
    if not marks:
        flaws.append(f"no check box named {WITHOUT_MARKS!r}")
    else:
        print(f"check box | {WITHOUT_MARKS} | {marks[0].description}")
        if not marks[0].description or marks[0].getState().contains(pyatspi.STATE_CHECKED):
            flaws.append("the box without vowel marks has no description, or is on at first")

    # A file opened through the dialog, by keys: told, and in the table.
    with Listener() as listener:
        press(named(window, "افتح ملفًا…", "push button")[0])
        if not open_by_dialog(application, book):
            flaws.append("the open button's file dialog took no path")
        told = listener.wait_for("فُتح «رحلة»", 10)
    print(f"announced after opening: {listener.announced!r}")
    if not told:
        flaws.append("the opened file was not announced")
    table = until(lambda: [found for found in named(window, TABLE, "table") if found.queryTable().nRows == 1], 10)
    if not table:
        flaws.append("the opened file is not in the table")
    else:
        cell = table[0].queryTable().getAccessibleAt(0, 1)
        print(f"place cell: {cell.name if cell else None!r}")
        if cell is None or cell.name != "الصفحة 1 من 3":
            flaws.append("the table does not say where the reader stands in the text")

    # A file that does not open: a message that names it, closed by Enter.
    press(named(window, "افتح ملفًا…", "push button")[0])
    open_by_dialog(application, empty)
    box = window_named(application, "تعذر فتح الملف")
    if not box:
        flaws.append("a file that does not open was not told")
    else:
        text = box[0].description
        print(f"message: {text!r}")
        if empty not in text:
            flaws.append("the message does not name the file")
        key("Return")
        until(lambda: not window_named(application, "تعذر فتح الملف"), 10)

    # Esc closes the window.
    subprocess.run(["xdotool", "search", "--name", f"^{TEXTS}$", "windowfocus", "--sync"], check=False)
    named(window, TABLE, "table")[0].queryComponent().grabFocus()
    time.sleep(0.3)
    key("Escape")
    closed = until(lambda: not [found for found in application if found is not None and found.name == TEXTS
                                and found.getState().contains(pyatspi.STATE_SHOWING)], 10)
    if not closed:
        flaws.append("Esc does not close the texts window")

    for flaw in flaws:
        print(flaw)
    return 1 if flaws else 0


if __name__ == "__main__":
    sys.exit(run_program(sys.argv[1], run))
