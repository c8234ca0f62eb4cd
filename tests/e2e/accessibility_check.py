#!/usr/bin/python3
"""Takes the comprehension check of the real program with the keyboard alone, through the X
server as a user types, and listens on the desktop's accessibility bus (AT-SPI) to what a screen
reader is told:
- each new question reaches it, whether an answer is chosen by its digit or by Enter: a focus
  event on an answer that names the new question, or a notification that does;
- Esc in the middle of the check asks before the answers are dropped, and Enter then keeps the
  check where it was; Esc on the outcome closes it without asking;
- the speeds of the outcome, announced and in their accessible names, are whole words a minute;
- once the check closes, by Esc or by Enter, the focus is back on the check's button, which stays
  active, never on the exit button, where one more Enter would end the program; Enter on the
  button then, the run being checked, opens a box whose description says why, and Enter there
  gives the focus back to the button.
Each of these is looked at and told apart, so that a run names every one that fails.
Usage: accessibility_check.py PATH-TO-LAMHA (on an X display, inside a D-Bus session)."""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

from bus_client import find_application, focus_window_titled, focused, key, press, walk, run_program

CHECK = "اختبر فهمك"
TRAINER = "تطبيق بسيط للقراءة السريعة"
EXIT = "خروج"
RUN_GOING_ON = "أوقف التجربة أولًا، ثم اختبر فهمك لما قرأت"
ANSWERED = "أجبت عن أسئلة هذه التجربة، ولا يُحسب لها إلا اختبارك الأول؛ ابدأ تجربة جديدة لتختبر فهمك مرة أخرى"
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


def tab_to(application, hearing, name):
    """Tab in the trainer's window until the focus is on the control of that name; False when a
    whole round of the window's controls does not reach it."""
    hearing.until(lambda: focus_window_titled(TRAINER), 5)
    window = trainer_window(application)
    for _ in range(30):
        now = hearing.until(lambda: focused(window), 2)
        if now is not None and now.name == name:
            return True
        key("Tab")
    return False


def open_check(application, hearing):
    """Waits for the check to be ready, then opens it as a keyboard user does: Tab to its
    button, then Enter."""
    button = hearing.until(lambda: [accessible for accessible in walk(application, [])
                                    if accessible.getRoleName() == "push button" and accessible.name == CHECK
                                    and accessible.description == READY], 60)
    if not button:
        print("the check never became ready")
        return False
    if not tab_to(application, hearing, CHECK):
        print("Tab never reached the check's button")
        return False
    key("Return")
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


def trainer_window(application):
    found = [window for window in windows(application) if window.name == TRAINER]
    return found[0] if found else None


def refusal_box(application):
    """The box the check's button opens when the run has been checked, or None."""
    found = [window for window in windows(application)
             if window.getRoleName() == "dialog" and window.description == ANSWERED]
    return found[0] if found else None


def focus_is_on_the_check_button(application, hearing, after):
    """After the check or a box over the trainer has closed: the trainer's focus, as a window
    manager gives the window its focus back, must be on the check's button."""
    hearing.until(lambda: focus_window_titled(TRAINER), 5)
    window = trainer_window(application)
    now = hearing.until(lambda: focused(window), 5) if window else None
    name = now.name if now else None
    print(f"focus after {after}: {name!r}")
    if name == EXIT:
        print(f"FAILED: after {after} the focus is on the exit button, where Enter ends the program")
        return False
    if name != CHECK or not now.getState().contains(pyatspi.STATE_SENSITIVE):
        print(f"FAILED: after {after} the focus is not on the active check button")
        return False
    return True


def enter_on_the_checked_button_says_why(application, hearing):
    """The run is checked: Enter on the button opens no check but a box that says why; Enter there
    closes it, and the focus is on the button again."""
    key("Return")
    box = hearing.until(lambda: refusal_box(application), 5)
    print(f"after Enter on the check's button: windows {[window.name for window in windows(application)]!r}")
    if box is None or check_window_of_questions(application):
        print("FAILED: Enter on the button of a checked run did not open the box that says why")
        return False
    focus_window_titled(CHECK)
    key("Return")
    if not hearing.until(lambda: refusal_box(application) is None, 5):
        print("FAILED: Enter did not close the box that says why")
        return False
    return focus_is_on_the_check_button(application, hearing, "Enter on the box that says why")


def check_button_is(application, hint):
    return [accessible for accessible in walk(application, [])
            if accessible.getRoleName() == "push button" and accessible.name == CHECK and accessible.description == hint]


def check_window_of_questions(application):
    window = check_window(application)
    return window if window is not None and window.description != ANSWERED else None


def enter_closes_the_outcome(application, hearing):
    """A new six-page run, its check answered with 1 and closed by Enter on its focused close button."""
    # The fastest option is still the selected one: another is chosen first, so that choosing it
    # again starts the run.
    options = [accessible for accessible in walk(application, []) if accessible.getRoleName() == "radio button"]
    press([option for option in options if option.name == "10"][0])
    hearing.until(lambda: check_button_is(application, RUN_GOING_ON), 5)
    press([option for option in options if option.name.startswith("05")][0])
    if not open_check(application, hearing):
        return False
    for _ in range(QUESTIONS):
        key("1")
    window = check_window(application)
    if not hearing.until(lambda: [accessible for accessible in walk(window, [])
                                  if accessible.getRoleName() == "push button" and accessible.name == "إغلاق"
                                  and accessible.getState().contains(pyatspi.STATE_FOCUSED)], 10):
        print("FAILED: the outcome's close button never had the focus")
        return False
    key("Return")
    if not hearing.until(lambda: check_window(application) is None, 5):
        print("FAILED: Enter on the outcome's close button did not close the check")
        return False
    return focus_is_on_the_check_button(application, hearing, "Enter on the outcome")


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
        failures += not focus_is_on_the_check_button(application, hearing, "Esc on the outcome")
        failures += not enter_on_the_checked_button_says_why(application, hearing)
        failures += not enter_closes_the_outcome(application, hearing)
    print(f"{failures} of 7 behaviours failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(run_program(sys.argv[1], run))
