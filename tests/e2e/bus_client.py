"""What the accessibility tests share: starting the real program on the desktop's accessibility bus
as a screen reader finds it, walking its objects, pressing them through their actions and typing
keys through the X server."""
import os
import subprocess
import tempfile
import time

import pyatspi
from gi.repository import GLib


def find_application(name, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.3)
    return None


def until(probe, seconds):
    """What probe returns once it returns something, or None when seconds have gone by."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    return None


def walk(accessible, found):
    for child in accessible:
        if child is None:
            continue
        found.append(child)
        walk(child, found)
    return found


def sensitive(accessible):
    return accessible.getState().contains(pyatspi.STATE_SENSITIVE)


def press(accessible):
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    actions.doAction(names.index("Press") if "Press" in names else 0)


def named(root, name, role=None):
    """The objects under root of that name, and of that role when one is given."""
    return [accessible for accessible in walk(root, [])
            if accessible.name == name and (role is None or accessible.getRoleName() == role)]


def focused(root):
    """The object under root that has the focus, or None."""
    found = [accessible for accessible in walk(root, []) if accessible.getState().contains(pyatspi.STATE_FOCUSED)]
    return found[-1] if found else None


def focus_window_titled(title):
    """Gives the X input focus to the program's shown window of that title, as a window manager
    would when it comes up: the keys typed go to it."""
    for window in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                 capture_output=True, text=True, check=False).stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        return True
    return False


def key(name):
    """Types a key through the X server, as the keyboard would, with no modifier held."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def run_program(program_path, run):
    """Starts the program on the accessibility bus, calls run and returns its status. What the
    program says goes to a file: shown when the test fails, and any sanitizer's report in it
    fails the test."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = tempfile.TemporaryFile()
    program = subprocess.Popen([program_path], env=environment, stderr=log)
    status = 1
    try:
        status = run()
    finally:
        program.kill()
        program.wait()
        log.seek(0)
        said = log.read().decode("utf-8", "replace")
        if "Sanitizer" in said or "runtime error" in said:
            print("the program reported:\n" + said)
            status = 1
        elif status != 0:
            print("the program said:\n" + said)
    return status


class Listener:
    """The names of the notifications that come into view while it listens."""

    def __init__(self):
        self.announced = []

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:showing")
        return self

    def __exit__(self, *_):
        pyatspi.Registry.deregisterEventListener(self.heard, "object:state-changed:showing")

    def heard(self, event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.getRoleName() == "notification":
            self.announced.append(source.name)

    def listen(self, seconds):
        """Hears what comes for seconds."""
        context = GLib.MainContext.default()
        deadline = time.time() + seconds
        while time.time() < deadline:
            context.iteration(False)
            time.sleep(0.01)

    def wait_for(self, start, seconds):
        """Listens until a notification starting with start is heard, or seconds have gone by."""
        context = GLib.MainContext.default()
        deadline = time.time() + seconds
        while time.time() < deadline:
            context.iteration(False)
            if any(text.startswith(start) for text in self.announced):
                return True
            time.sleep(0.01)
        return False
