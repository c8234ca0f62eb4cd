#!/usr/bin/python3
"""Takes the comprehension check of the real program with the keyboard alone, through the X
server as a user types, and listens on the desktop's accessibility bus (AT-SPI) to what a screen
reader is told:
- each new question reaches it, whether an answer is chosen by its digit or by Enter: a focus
  event on an answer that names the new question, or a notification that does;
- Esc in the middle of the check asks before the answers are dropped, and Enter then keeps the
  check where it was; Esc on the outcome closes it without asking;
- the speeds of the outcome, announced and in their accessible names, are whole words a minute.
Each of these is looked at and told apart, so that a run names every one that fails.
Usage: accessibility_check.py PATH-TO-LAMHA (on an X display, inside a D-Bus session)."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from bus_client import find_application, key, press, walk, run_program

CHECK = "اختبر فهمك"
READY = "يسألك عن النصوص التي عرضتها التجربة الأخيرة كاملة، ويحسب سرعتك الفعلية"
PROGRESS = "رقم السؤال وعدد الأسئلة"
QUESTIONS = 18
LEAVING = "أتريد ترك الاختبار؟"
LEAVING_TITLE = "ترك الاختبار"
# The outcome's two speeds, the run's and the effective one, are described as speeds.
SPEED = "سرعة"
# A number with a fraction, in Western or Arabic-Indic digits.
FRACTION = re.compile(r"[0-9٠-٩]+[.٫][0-9٠-٩]+")


class Hearing:
    """What a screen reader is told while it listens: the objects that take the focus and the
    notifications that come into view, each as (name, description)."""

    def __init__(self):
        self.focused = []
        self.announced = []
        self.context = GLib.MainContext.default()

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self.focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.showing, "object:state-changed:showing")
        return self

    def __exit__(self, *_):
        pyatspi.Registry.deregisterEventListener(self.focus, "object:state-changed:focused")
        pyatspi.Registry.deregisterEventListener(self.showing, "object:state-changed:showing")

    # An object may be gone by the time its event is read: it tells nothing then.
    def focus(self, event):
        try:
            if event.detail1 == 1 and event.source is not None:
                self.focused.append((event.source.name, event.source.description))
        except GLib.GError:
            pass

    def showing(self, event):
        try:
            source = event.source
            if event.detail1 == 1 and source is not None and source.getRoleName() == "notification":
                self.announced.append(source.name)
        except GLib.GError:
            pass

    def clear(self):
        self.pump()
        self.focused.clear()
        self.announced.clear()

    def pump(self):
        while self.context.iteration(False):
            pass

    def until(self, probe, seconds):
        """What probe returns once it returns something, or None when seconds have gone by;
        events are heard meanwhile."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self.pump()
            found = probe()
            if found:
                return found
            time.sleep(0.02)
        self.pump()
        return None


def windows(application):
    return [window for window in application if window is not None]


def check_window(application):
    found = [window for window in windows(application) if window.name == CHECK]
    return found[0] if found else None


def focus_window_titled(title):
    """Gives the X input focus to the program's shown window of that title, as a window manager
    would when it comes up: the keys typed go to it."""
    for window in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                 capture_output=True, text=True, check=False).stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        return True
    return False


def progress(application):
    window = check_window(application)
    if window is None:
        return None
    found = [accessible.name for accessible in walk(window, []) if accessible.description == PROGRESS]
    return found[0] if found and found[0] else None


def at_question(application, number):
    shown = progress(application)
    return shown if shown and shown.startswith(f"السؤال {number} من {QUESTIONS}") else None


def heard_question(hearing, number):
    """What told a screen reader of question number, or None: the focus on its first answer,
    described with the question, or a notification of it."""
    wanted = f"السؤال {number} من {QUESTIONS}"
    for name, description in hearing.focused:
        if description.startswith(f"الإجابة 1 من 4، {wanted}"):
            return f"the focus on {name!r}: {description!r}"
    for name in hearing.announced:
        if name.startswith(wanted):
            return f"a notification: {name!r}"
    return None


def open_check(application, hearing):
    button = hearing.until(lambda: [accessible for accessible in walk(application, [])
                                    if accessible.getRoleName() == "push button" and accessible.name == CHECK
                                    and accessible.description == READY], 60)
    if not button:
        print("the check never became ready")
        return False
    press(button[0])
    if hearing.until(lambda: at_question(application, 1), 10) is None:
        print("the check never showed its first question")
        return False
    return hearing.until(lambda: focus_window_titled(CHECK), 10) is not None


def each_question_is_heard(application, hearing):
    """Questions 2 to 4, reached by a digit, by Enter on the first answer and by Enter on the
    second: each must reach the screen reader."""
    failed = False
    ways = (("the digit 1", ["1"]), ("Enter on the first answer", ["Return"]),
            ("Down, then Enter on the second answer", ["Down", "Return"]))
    for number, (way, keys) in enumerate(ways, start=2):
        for each in keys[:-1]:
            key(each)
        # What the keys before the last one made heard is not the new question's.
        hearing.until(lambda: False, 0.5)
        hearing.clear()
        key(keys[-1])
        if hearing.until(lambda: at_question(application, number), 10) is None:
            print(f"{way} did not bring question {number}")
            return False
        told = hearing.until(lambda: heard_question(hearing, number), 3)
        print(f"question {number} after {way}: {told or 'nothing heard'}")
        if told is None:
            print(f"FAILED: question {number}, shown after {way}, never reached the screen reader")
            failed = True
    return not failed


def escape_asks_first(application, hearing):
    """Esc at question 4: a box asks before the answers go; Enter keeps the check at question 4."""
    key("Escape")
    asking = hearing.until(lambda: [accessible for accessible in walk(application, [])
                                    if LEAVING in (accessible.name or "")], 5)
    print(f"after Esc at question 4: windows {[window.name for window in windows(application)]!r}")
    if not asking:
        print("FAILED: Esc in the middle of the check asked nothing")
        return False
    print(f"asked: {asking[0].name!r}")
    focus_window_titled(LEAVING_TITLE)
    key("Return")
    kept = hearing.until(lambda: not [accessible for accessible in walk(application, [])
                                      if LEAVING in (accessible.name or "")] and at_question(application, 4), 5)
    print(f"after Enter on the question: {progress(application)!r}")
    if not kept:
        print("FAILED: Enter on the question whether to leave did not keep the check at question 4")
        return False
    return True


def outcome_is_in_whole_numbers(application, hearing):
    """Answers the rest with 1 and looks at the speeds announced and named."""
    hearing.clear()
    shown = progress(application) or ""
    first = int(re.match(r"السؤال (\d+)", shown).group(1)) if shown else 1
    for _ in range(first, QUESTIONS + 1):
        key("1")
    window = check_window(application)
    speeds = hearing.until(lambda: [accessible.name for accessible in walk(window, [])
                                    if accessible.description.startswith(SPEED) and accessible.name], 10)
    result = hearing.until(lambda: [name for name in hearing.announced if "نتيجة الاختبار" in name], 5)
    print(f"outcome announced: {result!r}; speeds named: {speeds!r}")
    if not result or not speeds or len(speeds) != 2:
        print("FAILED: the outcome was not announced, or its two speeds not named")
        return False
    fractional = [text for text in result + speeds if FRACTION.search(text)]
    unworded = [text for text in speeds if "كلمة في الدقيقة" not in text]
    if fractional or unworded:
        print(f"FAILED: speeds not in whole words a minute: {fractional + unworded!r}")
        return False
    return True


def escape_closes_the_outcome(application, hearing):
    focus_window_titled(CHECK)
    key("Escape")
    closed = hearing.until(lambda: check_window(application) is None, 5)
    asked = [accessible for accessible in walk(application, []) if LEAVING in (accessible.name or "")]
    print(f"after Esc on the outcome: windows {[window.name for window in windows(application)]!r}")
    if not closed or asked:
        print("FAILED: Esc on the outcome did not close the check, or asked first")
        return False
    return True


def run():
    application = find_application("lamha", 30)
    if application is None:
        print("lamha never appeared on the accessibility bus")
        return 1
    with Hearing() as hearing:
        fastest = hearing.until(lambda: [accessible for accessible in walk(application, [])
                                         if accessible.getRoleName() == "radio button"
                                         and accessible.name.startswith("05")], 10)
        if not fastest:
            print("no speed option 05")
            return 1
        press(fastest[0])
        if not open_check(application, hearing):
            return 1
        failures = 0
        failures += not each_question_is_heard(application, hearing)
        failures += not escape_asks_first(application, hearing)
        if check_window(application) is None:
            # Dropped without asking: the rest is looked at in a check taken again.
            if not open_check(application, hearing):
                return 1
        failures += not outcome_is_in_whole_numbers(application, hearing)
        failures += not escape_closes_the_outcome(application, hearing)
    print(f"{failures} of 4 behaviours failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(run_program(sys.argv[1], run))
