#!/usr/bin/python3
"""Message boxes of the real program as a keyboard and screen reader user meets them, through
the X server's keys and the desktop's accessibility bus (AT-SPI). The journal's folder is blocked
before the program starts, so that the first run it records meets a problem:
- a run started and stopped by keys is told first: its result is announced, and the box that
  tells of the journal's problem comes only once the result stands still, not while it blinks;
- that box gives its message as its description, the words of its text;
- Enter on the check's button, before the run can be checked, opens a box that says why, in the
  same words as the button's description, and Enter there gives the focus back to the button.
Each of these is looked at and told apart, so that a run names every one that fails.
Usage: accessibility_messages.py PATH-TO-LAMHA (on an X display, inside a D-Bus session)."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

from bus_client import find_application, focus_window_titled, focused, key, walk, run_program

TRAINER = "تطبيق بسيط للقراءة السريعة"
CHECK = "اختبر فهمك"
STOP = "قف"
JOURNAL_BOX = "سجل نتائجك"
JOURNAL_PROBLEM = "تعذر إنشاء المجلد الذي يُحفظ فيه سجل نتائجك"
RESULT = "سرعة قراءتك بعدد الكلمات في الدقيقة"
SPEED_UNIT = "كلمة بالدقيقة تقريبا"


class Events:
    """What the bus tells while it is pumped, in order: ("announced", name) when a notification
    comes into view, ("box", title) when a dialog does, ("blink", shown) when the result shows or
    hides."""

    def __init__(self):
        self.heard = []
        self.context = GLib.MainContext.default()

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self.showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.created, "window:create")
        return self

    def __exit__(self, *_):
        pyatspi.Registry.deregisterEventListener(self.showing, "object:state-changed:showing")
        pyatspi.Registry.deregisterEventListener(self.created, "window:create")

    def showing(self, event):
        try:
            source = event.source
            if source is None:
                return
            role = source.getRoleName()
            if role == "notification" and event.detail1 == 1:
                self.heard.append(("announced", source.name))
            elif role == "dialog" and event.detail1 == 1:
                self.heard.append(("box", source.name))
            elif source.description == RESULT:
                self.heard.append(("blink", event.detail1 == 1))
        except GLib.GError:
            pass

    def created(self, event):
        try:
            if event.source is not None and event.source.getRoleName() == "dialog":
                self.heard.append(("box", event.source.name))
        except GLib.GError:
            pass

    def until(self, probe, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            while self.context.iteration(False):
                pass
            found = probe()
            if found:
                return found
            time.sleep(0.02)
        return None


def windows(application):
    return [window for window in application if window is not None]


def trainer_window(application):
    found = [window for window in windows(application) if window.name == TRAINER]
    return found[0] if found else None


def box_titled(application, title):
    found = [window for window in windows(application) if window.getRoleName() == "dialog" and window.name == title]
    return found[0] if found else None


def spoken(text):
    """A box's text as it is read aloud: each line's words once spaced, blank lines left out."""
    return "\n".join(" ".join(line.split()) for line in text.splitlines() if line.split())


def tab_to(application, events, wanted):
    """Tab in the trainer's window until the focus is on a control that wanted accepts."""
    events.until(lambda: focus_window_titled(TRAINER), 5)
    window = trainer_window(application)
    for _ in range(30):
        now = events.until(lambda: focused(window), 2)
        if now is not None and wanted(now):
            return now
        key("Tab")
    return None


def describes_its_text(box):
    """The box's description against the words of its text; None when they are the same."""
    texts = [accessible.name for accessible in walk(box, []) if accessible.getRoleName() == "label"]
    print(f"box {box.name!r}: description {box.description!r}; text {texts!r}")
    if not texts or box.description != spoken(texts[0]):
        return f"the box {box.name!r} does not give its text as its description"
    return None


def the_result_is_told_before_the_journal(application, events):
    """A run at the first option Tab reaches, started and stopped by keys once the stopwatch has
    counted a second."""
    option = tab_to(application, events, lambda accessible: accessible.getRoleName() == "radio button")
    if option is None:
        print("FAILED: Tab never reached a speed option")
        return False
    # An option is chosen as it becomes selected: Space selects the one with the focus.
    key("space")
    window = trainer_window(application)
    seconds = [accessible for accessible in walk(window, []) if accessible.description == "الثواني"][0]
    if not events.until(lambda: seconds.name.isdigit() and int(seconds.name) >= 1, 10):
        print("FAILED: the arrow on the speed options started no run")
        return False
    stop = events.until(lambda: (lambda now: now if now is not None and now.name == STOP else None)(focused(window)), 5)
    if stop is None:
        print("FAILED: the focus is not on Stop once a run has started")
        return False
    events.heard.clear()
    key("Return")
    box = events.until(lambda: box_titled(application, JOURNAL_BOX), 10)
    # Long enough for anything told after the box to be heard too.
    events.until(lambda: False, 1)
    print(f"heard after Stop: {events.heard!r}")
    failed = False
    if box is None:
        print("FAILED: no box told of the journal's problem")
        return False
    kinds = [kind for kind, _ in events.heard]
    announced = [index for index, (kind, name) in enumerate(events.heard)
                 if kind == "announced" and SPEED_UNIT in name and name[:1].isdigit()]
    boxes = [index for index, (kind, name) in enumerate(events.heard) if kind == "box" and name == JOURNAL_BOX]
    blinks = [index for index, kind in enumerate(kinds) if kind == "blink"]
    if not announced or not boxes or announced[0] > boxes[0]:
        print("FAILED: the result was not announced before the journal's box came")
        failed = True
    elif not blinks or blinks[-1] > boxes[0]:
        print("FAILED: the journal's box came while the result still blinked")
        failed = True
    problem = describes_its_text(box)
    if problem or not box.description.startswith(JOURNAL_PROBLEM):
        print(f"FAILED: {problem or 'the box does not say what the problem is'}")
        failed = True
    focus_window_titled(JOURNAL_BOX)
    key("Return")
    if not events.until(lambda: box_titled(application, JOURNAL_BOX) is None, 5):
        print("FAILED: Enter did not close the journal's box")
        return False
    return not failed


def the_check_button_says_why_on_enter(application, events):
    button = tab_to(application, events, lambda accessible: accessible.name == CHECK)
    if button is None or not button.getState().contains(pyatspi.STATE_SENSITIVE):
        print("FAILED: Tab never reached an active check button")
        return False
    reason = button.description
    key("Return")
    box = events.until(lambda: [window for window in windows(application)
                                if window.getRoleName() == "dialog" and window.name == CHECK], 5)
    if not box:
        print("FAILED: Enter on the check's button, before the check can be taken, opened no box")
        return False
    box = box[0]
    failed = False
    problem = describes_its_text(box)
    if problem or box.description != reason:
        print(f"FAILED: {problem or 'the box does not say what the button says'} ({reason!r})")
        failed = True
    focus_window_titled(CHECK)
    key("Return")
    if not events.until(lambda: box_titled(application, CHECK) is None, 5):
        print("FAILED: Enter did not close the box that says why")
        return False
    events.until(lambda: focus_window_titled(TRAINER), 5)
    window = trainer_window(application)
    now = events.until(lambda: focused(window), 5)
    print(f"focus after the box that says why: {now.name if now else None!r}")
    if now is None or now.name != CHECK:
        print("FAILED: the focus did not come back to the check's button")
        failed = True
    return not failed


def run():
    application = find_application("lamha", 30)
    if application is None:
        print("lamha never appeared on the accessibility bus")
        return 1
    with Events() as events:
        if not events.until(lambda: trainer_window(application), 10):
            print("the trainer's window never appeared")
            return 1
        failures = 0
        failures += not the_result_is_told_before_the_journal(application, events)
        failures += not the_check_button_says_why_on_enter(application, events)
    print(f"{failures} of 2 behaviours failed")
    return 0 if failures == 0 else 1


def block_the_journal():
    """A file where the journal's folder would be made: the first run recorded meets a problem."""
    with open(os.path.join(os.environ["XDG_DATA_HOME"], "lamha"), "w", encoding="utf-8") as blocker:
        blocker.write("a file where the folder should be")


if __name__ == "__main__":
    os.makedirs(os.environ["XDG_DATA_HOME"], exist_ok=True)
    block_the_journal()
    sys.exit(run_program(sys.argv[1], run))
