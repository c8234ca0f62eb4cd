#!/usr/bin/python3
"""Reads the real window through the desktop's accessibility bus (AT-SPI), as a screen reader
does: every control must have its Arabic name or description there, and pressing a speed option
through its accessible action must start a run. Prints what a screen reader reads for each
control, and the result must be announced when it appears: pressing Stop through its accessible
action must bring an object of the notification role into view, named with the result. The button
of the comprehension check stays active, reached by Tab, and must say why the check cannot be taken
until a six-page run has stopped; then its accessible action opens the check, whose question, progress and answers a screen reader finds by
name, whose answers it presses, and whose outcome it hears once. Then the progress button, found by
its name, must open the progress window when pressed the same way.
Usage: accessibility.py PATH-TO-LAMHA (on an X display, inside a D-Bus session)."""
import sys
import time

import pyatspi
from gi.repository import GLib

from bus_client import Listener, find_application, press, sensitive, until, walk, run_program


CHECK = "اختبر فهمك"
NAMES = ("النص المتحرك", "عدد كلمات الصفحة", "إجمالي عدد الكلمات", "قف", "تقدمك", "خروج", CHECK)
NO_RUN_YET = "ابدأ تجربة أولًا: يسألك الاختبار عن النصوص التي تعرضها التجربة كاملة"
NO_WHOLE_PASSAGE = ("لم تعرض هذه التجربة نصًا من نصوص البرنامج حتى آخره، والأسئلة عن نصوص البرنامج وحدها لا عن نص "
                    "تكتبه بنفسك")
READY = "يسألك عن النصوص التي عرضتها التجربة الأخيرة كاملة، ويحسب سرعتك الفعلية"
DESCRIPTIONS = ("رقم الصفحة المعروضة", "الثواني", "الدقائق", "الساعات", "سرعة قراءتك بعدد الكلمات في الدقيقة",
                NO_RUN_YET, "يعرض نتائجك السابقة ورسمًا لسرعة قراءتك يومًا بعد يوم")


def missing_from(objects):
    names = {accessible.name for accessible in objects}
    descriptions = {accessible.description for accessible in objects}
    missing = [wanted for wanted in NAMES if wanted not in names]
    missing += [wanted for wanted in DESCRIPTIONS if wanted not in descriptions]
    options = sum(1 for accessible in objects if accessible.getRoleName() == "radio button")
    if options != 11:
        missing.append(f"11 option buttons (found {options})")
    return missing


def complete(objects):
    return objects if not missing_from(objects) else None


def check_button(application):
    return [accessible for accessible in walk(application, [])
            if accessible.getRoleName() == "push button" and accessible.name == CHECK][0]


def check_button_says(application, hint, seconds=0):
    """The check's button once it says hint, or None; it is active whatever it says."""
    button = until(lambda: (lambda found: found if found.description == hint
                            else None)(check_button(application)), seconds) if seconds else None
    button = button or check_button(application)
    print(f"check button: sensitive {sensitive(button)}, {button.description!r}")
    if not sensitive(button) or button.description != hint:
        print(f"the check button should be active and say {hint!r}")
        return None
    return button


def take_check(application):
    """Opens the check from its button, answers every question with its first answer and
    returns 0 once the outcome has been announced once."""
    def described(prefix, objects=None):
        objects = walk(application, []) if objects is None else objects
        return [accessible for accessible in objects if accessible.description.startswith(prefix)]

    def progress_is(text):
        # The line goes on to name the question's passage.
        found = [accessible for accessible in described("رقم السؤال وعدد الأسئلة")
                 if accessible.name.startswith(text + "، ")]
        return found or None

    if until(lambda: progress_is("السؤال 1 من 18"), 10) is None:
        print("the check never showed its first question")
        return 1
    objects = walk(application, [])
    question = described("نص السؤال", objects)
    answers = [accessible for accessible in objects
               if accessible.getRoleName() == "push button" and accessible.description.startswith("الإجابة ")]
    print(f"question: {question[0].name if question else None!r}")
    for answer in answers:
        print(f"answer         | {answer.name} | {answer.description}")
    if not question or not question[0].name or len(answers) != 4 or not all(answer.name for answer in answers):
        print("the check's question and its four answers are not all named")
        return 1
    with Listener() as listener:
        for number in range(1, 19):
            first = [answer for answer in answers if answer.description.startswith("الإجابة 1 من 4، السؤال "
                                                                                   f"{number} من 18")]
            if not first:
                print(f"no first answer to question {number}")
                return 1
            press(first[0])
            if number < 18 and until(lambda: progress_is(f"السؤال {number + 1} من 18"), 10) is None:
                print(f"pressing an answer to question {number} did not move on")
                return 1
        score = until(lambda: [accessible for accessible in described("عدد الإجابات الصحيحة")
                               if accessible.name.endswith("من 18")], 10)
        listener.listen(1.5)
    print(f"score: {score[0].name if score else None!r}; announced: {listener.announced!r}")
    # Questions the focus did not tell of are announced too; the outcome once, last.
    outcomes = [name for name in listener.announced if name.startswith("نتيجة الاختبار")]
    if not score or len(outcomes) != 1 or not listener.announced[-1].startswith("نتيجة الاختبار"):
        print("the check's outcome was not shown and announced once")
        return 1
    effective = described("سرعة القراءة مضروبة في نسبة الفهم")
    print(f"effective speed: {effective[0].name if effective else None!r}")
    close = [accessible for accessible in walk(application, [])
             if accessible.getRoleName() == "push button" and accessible.name == "إغلاق"]
    if not effective or "كلمة في الدقيقة" not in effective[0].name or not close:
        print("the outcome has no effective speed or no close button")
        return 1
    press(close[0])
    return 0


def run():
    application = find_application("lamha", 30)
    if application is None:
        print("lamha never appeared on the accessibility bus")
        return 1
    # The application joins the bus before its window's controls do.
    objects = until(lambda: complete(walk(application, [])), 10) or walk(application, [])
    for accessible in objects:
        role = accessible.getRoleName()
        if role in ("filler", "panel", "frame", "window", "scroll bar", "unknown"):
            continue
        print(f"{role:14} | {accessible.name} | {accessible.description}")

    def by(predicate):
        return [accessible for accessible in objects if predicate(accessible)]

    missing = missing_from(objects)
    if missing:
        print("missing on the accessibility bus:", ", ".join(missing))
        return 1

    seconds = by(lambda accessible: accessible.description == "الثواني")[0]
    before = seconds.name
    option = by(lambda accessible: accessible.getRoleName() == "radio button" and accessible.name == "50")[0]
    actions = option.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    index = names.index("Press") if "Press" in names else 0
    actions.doAction(index)
    after = until(lambda: seconds.name if seconds.name.isdigit() and int(seconds.name) >= 1 else None, 10)
    after = seconds.name if after is None else after
    print(f"stopwatch seconds before the action: {before!r}, then: {after!r}")
    if not (after.isdigit() and int(after) >= 1):
        print("pressing the speed option through its accessible action started no run")
        return 1

    announced = []

    def heard(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.getRoleName() == "notification":
            announced.append(source.name)

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    stop = by(lambda accessible: accessible.getRoleName() == "push button" and accessible.name == "قف")[0]
    stop.queryAction().doAction(0)
    context = GLib.MainContext.default()
    # Long enough for the whole blink (ten toggles of 300 ms): it must not announce again.
    deadline = time.time() + 4.5
    while time.time() < deadline:
        context.iteration(False)
        time.sleep(0.01)
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")
    print(f"announced when Stop was pressed: {announced!r}")
    if len(announced) != 1 or "كلمة بالدقيقة تقريبا" not in announced[0] or not announced[0][:1].isdigit():
        print("the result was not announced once, with its number and words, when it appeared")
        return 1

    # That run stopped inside its first page: nothing to ask about. Six pages at the fastest
    # speed then stop by themselves, and the check can be taken.
    if not check_button_says(application, NO_WHOLE_PASSAGE):
        return 1
    fastest = by(lambda accessible: accessible.getRoleName() == "radio button" and accessible.name.startswith("05"))[0]
    press(fastest)
    button = check_button_says(application, READY, 60)
    if not button:
        print("six pages at the fastest speed did not make the check ready")
        return 1
    press(button)
    if take_check(application) != 0:
        return 1
    # The progress button opens the progress window, a window of its own on the bus.
    progress = by(lambda accessible: accessible.getRoleName() == "push button" and accessible.name == "تقدمك")
    if not progress:
        print("no push button named تقدمك")
        return 1
    progress[0].queryAction().doAction(0)
    opened = until(lambda: [window for window in application if window is not None and window.name == "تقدمك"], 10)
    print(f"windows after pressing the progress button: {[window.name for window in application if window]!r}")
    if not opened:
        print("pressing the progress button through its accessible action opened no progress window")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(run_program(sys.argv[1], run))
