"""Each real program on Wayland, used by keys as on an X desktop: its window comes up, typed
keys reach it, its About box opens by Alt+H, A and closes by Enter, the keys reach the main
window again, and leaving the program by its menu ends it with exit code 0. What the program
shows is read through the accessibility bus, the only way to read it from outside there.

Usage: wayland_test.py QOREN2|Rivomat PROGRAM [unittest options]

weston runs on its X11 backend inside a private Xvfb server, since that backend takes input:
keys pressed on the X server through XTest go to weston's window, and weston hands them to the
program as Wayland key events. The program has no X display at all. Exits with 77 (skipped)
when weston or the toolkit's Wayland platform is not installed.
"""
import glob
import os
import shutil
import subprocess
import sys

import atspi_test
from atspi_test import TIMEOUT, wait_for

SKIPPED = 77
SOCKET = "wl-scenario"


def wayland_available():
    if not shutil.which("weston") or not shutil.which("xdotool"):
        return False
    # The toolkit's Wayland platform plugin (package qt6-wayland).
    return bool(glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"))


class WaylandSession(atspi_test.Session):
    """The accessibility test's X server and buses, with weston on that X server."""

    def __init__(self):
        super().__init__()
        try:
            self._start_weston()
        except BaseException:
            self.close()
            raise

    def _start_weston(self):
        self.log = os.path.join(self.dir, "weston.log")
        with open(self.log, "w") as log:
            weston = self._spawn(["weston", "--no-config", "--backend=x11-backend.so",
                                  "--use-pixman", "--idle-time=0", "--socket=" + SOCKET],
                                 stdout=log, stderr=log)
        socket = os.path.join(self.dir, SOCKET)
        wait_for(lambda: os.path.exists(socket) or weston.poll() is not None, "weston's socket")
        if weston.poll() is not None:
            with open(self.log) as log:
                raise RuntimeError("weston ended:\n" + log.read())
        # The pointer over weston's window, which then gets the X server's keys (a bare
        # server gives the keyboard to the window under the pointer).
        self.xdotool("mousemove", "--sync", "200", "200")

    def start_program(self, path):
        env = dict(self.env)
        env.pop("DISPLAY", None)
        env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "wayland",
                    "WAYLAND_DISPLAY": SOCKET, "ASAN_OPTIONS": "detect_leaks=0"})
        # Its error output goes to a file, read when it ends: a pipe could fill up and stop it.
        with open(os.path.join(self.dir, "program.log"), "w") as log:
            p = subprocess.Popen([path], env=env, start_new_session=True, cwd=self.dir,
                                 stdout=log, stderr=log)
        self.processes.append(p)
        return p

    def program_output(self):
        with open(os.path.join(self.dir, "program.log")) as log:
            return log.read()


class Scenario(atspi_test.ProgramTest):
    ABOUT_ROLE = None
    ABOUT_TITLE = None
    EXIT_KEYS = None  # the menu keys that leave the program

    def setUp(self):
        super().setUp()
        # weston gives a new window the keyboard on its own, shortly after it comes up.
        self.wait_state(self.frame, atspi_test.pyatspi.STATE_ACTIVE)

    def keys(self, *keys):
        atspi_test.SESSION.xdotool("key", "--delay", "50", *keys)

    def about_boxes(self):
        return self.all(self.ABOUT_ROLE, self.ABOUT_TITLE, showing=True)

    def about_box_by_keys(self):
        """Opens the About box by Alt+H, A, sees that exactly one comes, closes it by Enter."""
        self.keys("alt+h")
        wait_for(lambda: self.find(atspi_test.pyatspi.ROLE_MENU_ITEM, self.ABOUT_ITEM,
                                   showing=True), "the Help menu open")
        self.keys("a")
        box = wait_for(self.about_boxes, "the About box")[0]
        ok = self.get(atspi_test.pyatspi.ROLE_PUSH_BUTTON, "OK", within=box)
        self.wait_state(ok, atspi_test.pyatspi.STATE_FOCUSED)
        self.assertEqual(len(self.about_boxes()), 1, "About boxes open at once")
        self.keys("Return")
        wait_for(lambda: not self.about_boxes(), "the About box closed by Enter")
        self.wait_state(self.frame, atspi_test.pyatspi.STATE_ACTIVE)

    def leave_by_keys(self):
        self.keys(*self.EXIT_KEYS)
        try:
            code = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("still running %d s after leaving it by its menu" % TIMEOUT)
        self.assertEqual(code, 0, "exit status; its output:\n" +
                         atspi_test.SESSION.program_output())


class Rivomat(Scenario):
    APP = "Rivomat"
    ABOUT_ROLE = "alert"
    ABOUT_TITLE = "Rivomat"
    ABOUT_ITEM = "About"
    EXIT_KEYS = ("alt+f", "e")

    def level_one(self):
        return self.text_of(self.get(atspi_test.pyatspi.ROLE_TEXT, None, within=self.frame))

    def test_keys_about_box_and_exit(self):
        self.keys("3", "Return", "4", "plus")
        wait_for(lambda: atspi_test.re.search(r"1:\s+7\.0\b", self.level_one()), "7.0 on level 1")
        self.about_box_by_keys()
        self.keys("2", "asterisk")
        wait_for(lambda: atspi_test.re.search(r"1:\s+14\.0\b", self.level_one()),
                 "14.0 on level 1 after the About box")
        self.leave_by_keys()


class QOREN2(Scenario):
    APP = "QOREN2"
    ABOUT_ROLE = "alert"
    ABOUT_TITLE = "About Meravin 1.0"
    ABOUT_ITEM = "About Meravin 1.0..."
    EXIT_KEYS = ("alt+x",)

    def test_keys_about_box_and_exit(self):
        field = self.get(atspi_test.pyatspi.ROLE_TEXT, "Input Value:")
        self.act(field, "SetFocus")
        self.wait_state(field, atspi_test.pyatspi.STATE_FOCUSED)
        self.keys("End", "5")
        wait_for(lambda: self.text_of(field) == "05", "the typed 5 in the field")
        self.about_box_by_keys()
        self.keys("6")
        wait_for(lambda: self.text_of(field) == "056", "the 6 typed after the About box")
        self.leave_by_keys()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("QOREN2", "Rivomat"):
        sys.exit(__doc__)
    if not wayland_available():
        print("skipped: needs weston, xdotool and the toolkit's Wayland platform")
        sys.exit(SKIPPED)

    def about_role(case):
        case.ABOUT_ROLE = {"alert": atspi_test.pyatspi.ROLE_ALERT,
                           "dialog": atspi_test.pyatspi.ROLE_DIALOG}.get(case.ABOUT_ROLE,
                                                                        case.ABOUT_ROLE)

    atspi_test.run_cases(WaylandSession(), {"QOREN2": QOREN2, "Rivomat": Rivomat}, about_role)


if __name__ == "__main__":
    main()
