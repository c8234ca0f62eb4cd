#!/usr/bin/python3
"""Drives the progress window of the real program with keys and through the desktop's
accessibility bus (AT-SPI), as a keyboard and screen reader user does. Two runs are recorded from
the trainer, then the progress window must be a window ("frame") with focus on its table, whose
Tab leaves it; the chart must describe itself in words; the buttons must have descriptions and
mnemonics; Delete on a selected run must ask, Enter there must go back, and a deletion, an export
and a clearing must each be told through a notification. Every flaw is printed, not only the first.
Usage: accessibility_progress.py PATH-TO-LAMHA (on an X display, inside a D-Bus session)."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from bus_client import Listener, find_application, focused, key, named, press, sensitive, until, walk, run_program

PROGRESS = "تقدمك"
TABLE = "تجاربك المسجلة"
CHART = "رسم سرعة قراءتك عبر الأيام"
BUTTONS = ("تصدير السجل إلى ملف CSV…", "حذف التجربة المحددة", "مسح السجل كله", "إغلاق")


def fresh(probe, tries=5):
    """What probe returns, looked up again when an object it read went from the bus meanwhile."""
    for attempt in range(tries):
        try:
            return probe()
        except GLib.GError:
            if attempt == tries - 1:
                raise
            time.sleep(0.2)
    return None


def in_table(accessible):
    """Whether the focus is on the table: on the table itself, or on its current cell."""
    return accessible is not None and (accessible.name == TABLE
                                       or (accessible.parent is not None and accessible.parent.name == TABLE))


def record_run(application):
    """A run at option 50, stopped after a second or more of the stopwatch."""
    objects = walk(application, [])
    seconds = [accessible for accessible in objects if accessible.description == "الثواني"][0]
    press([accessible for accessible in objects
           if accessible.getRoleName() == "radio button" and accessible.name == "50"][0])
    until(lambda: seconds.name.isdigit() and int(seconds.name) >= 1, 10)
    press(named(application, "قف", "push button")[0])


def run():
    application = find_application("lamha", 30)
    if application is None:
        print("lamha never appeared on the accessibility bus")
        return 1
    if until(lambda: named(application, "قف", "push button"), 10) is None:
        print("the trainer's controls never appeared")
        return 1
    for _ in range(2):
        record_run(application)
        time.sleep(0.5)
    press(named(application, PROGRESS, "push button")[0])
    window = until(lambda: [window for window in application if window is not None and window.name == PROGRESS], 10)
    if not window:
        print("the progress button opened no progress window")
        return 1
    window = window[0]
    table = until(lambda: [found for found in named(window, TABLE) if found.queryTable().nRows == 2], 10)
    if not table:
        print("the progress window never showed the two runs")
        return 1
    table = table[0]
    flaws = []

    # b: the chart in words, and focus starting on the table.
    chart = named(window, CHART)
    description = chart[0].description if chart else ""
    print(f"chart: {description!r}")
    if "كلمة في الدقيقة" not in description or "عددها 2" not in description:
        flaws.append("the chart has no description of its figures")
    first = until(lambda: focused(window), 5)
    print(f"first focus: {first.getRoleName() if first else None} {first.name if first else None!r}")
    if not in_table(first):
        flaws.append("focus does not start on the table")

    # d: a window of its own, and buttons that say what they do.
    print(f"window role: {window.getRoleName()}")
    if window.getRoleName() != "frame":
        flaws.append(f"the progress window's role is {window.getRoleName()!r}, not 'frame'")
    # A selected run makes the delete button active: an inactive button offers no action.
    table.queryTable().addRowSelection(0)
    until(lambda: all(fresh(lambda: [sensitive(button) for button in named(window, name, "push button")]) == [True]
                      for name in BUTTONS), 5)
    for name in BUTTONS:
        found = fresh(lambda: [(button.description, button.queryAction().getKeyBinding(0))
                               for button in named(window, name, "push button")])
        if not found:
            flaws.append(f"no button named {name!r}")
            continue
        description, binding = found[0]
        print(f"button | {name} | {description} | {binding}")
        if not description:
            flaws.append(f"the button {name!r} has no description")
        # a: each button has a mnemonic, which the bus gives as its action's key binding.
        if not binding:
            flaws.append(f"the button {name!r} has no mnemonic")

    # a: Tab leaves the table; Delete on a selected run asks.
    subprocess.run(["xdotool", "search", "--name", f"^{PROGRESS}$", "windowfocus", "--sync"], check=False)
    if not in_table(focused(window)):
        # Focus the table the way a user would, by clicking into it, when it did not start there.
        component = table.queryComponent()
        x, y = component.getPosition(pyatspi.DESKTOP_COORDS)
        width, height = component.getSize()
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"], check=True)
        until(lambda: in_table(focused(window)), 5)
    key("Tab")
    after_tab = until(lambda: (lambda now: now if now is not None and not in_table(now) else None)(focused(window)), 3)
    print(f"focus after Tab: {after_tab.name if after_tab else None!r}")
    if after_tab is None:
        flaws.append("Tab does not leave the table")
    key("shift+Tab")
    until(lambda: in_table(focused(window)), 3)
    table.queryTable().addRowSelection(0)
    time.sleep(0.3)
    key("Delete")
    asked = until(lambda: [found for found in application if found is not None and found.name == "حذف تجربة"], 5)
    print(f"box after Delete: {[found.name for found in asked] if asked else None!r}")
    if not asked:
        flaws.append("Delete on a selected run does not ask to delete it")
    else:
        key("Return")
        gone = until(lambda: not [found for found in application if found is not None and found.name == "حذف تجربة"
                                  and found.getState().contains(pyatspi.STATE_SHOWING)], 5)
        time.sleep(0.5)
        if not gone or table.queryTable().nRows != 2:
            flaws.append("Enter in the delete confirmation did not go back, or deleted the run")

    # c: a deletion is told, and focus is back on the table.
    table.queryTable().addRowSelection(0)
    with Listener() as listener:
        press(named(window, "حذف التجربة المحددة", "push button")[0])
        confirm = until(lambda: [found for found in walk(application, [])
                                 if found.getRoleName() == "push button" and found.name == "احذفها"], 5)
        if confirm:
            press(confirm[0])
        told = listener.wait_for("حُذفت من سجلك تجربة", 5)
    print(f"announced after the deletion: {listener.announced!r}")
    if not told:
        flaws.append("the deletion was not announced")
    refocused = until(lambda: (lambda now: now if in_table(now) else None)(focused(window)), 3)
    if refocused is None:
        flaws.append("focus is not on the table after the deletion")

    # c: an export is told.
    exported = os.path.join(tempfile.mkdtemp(), "lamha.csv")
    with Listener() as listener:
        press(named(window, "تصدير السجل إلى ملف CSV…", "push button")[0])
        dialog = until(lambda: [found for found in application if found is not None and found.name == "تصدير سجل نتائجك"], 5)
        field = until(lambda: [found for found in walk(dialog[0], []) if found.getRoleName() == "text"
                               and found.getState().contains(pyatspi.STATE_EDITABLE)], 5) if dialog else None
        if field:
            field[0].queryEditableText().setTextContents(exported)
            time.sleep(0.3)
            key("Return")
        told = listener.wait_for("صُدِّر سجلك", 5)
    print(f"announced after the export: {listener.announced!r}")
    if not told or not os.path.exists(exported):
        flaws.append("the export was not announced (or not written)")

    # c: a clearing is told.
    with Listener() as listener:
        press(named(window, "مسح السجل كله", "push button")[0])
        confirm = until(lambda: [found for found in walk(application, [])
                                 if found.getRoleName() == "push button" and found.name == "امسح السجل كله"], 5)
        if confirm:
            press(confirm[0])
        told = listener.wait_for("مُسح سجلك", 5)
    print(f"announced after the clearing: {listener.announced!r}")
    if not told:
        flaws.append("the clearing was not announced")

    for flaw in flaws:
        print(flaw)
    return 1 if flaws else 0


if __name__ == "__main__":
    sys.exit(run_program(sys.argv[1], run))
