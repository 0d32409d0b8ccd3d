"""Each real program worked by keys alone with the Orca screen reader running, under openbox:
what Orca would say is read from its debug log and checked step by step.

Usage: orca_test.py QOREN2|Rivomat PROGRAM [unittest options]

The accessibility test's private X server and buses, plus openbox and one Orca for the whole
run. Orca speaks through speech-dispatcher's dummy output; its debug log has a line
"SPEECH OUTPUT: '...'" for each thing it says. Orca is started through this script
(--run-orca), not its launcher: the launcher refuses to start beside another Orca of the same
user (another test running at the same time) or, with --replace, kills it. Keys are typed
through the X server at typing speed (30 ms between key events).
"""
import os
import re
import shutil
import subprocess
import sys
import time

import atspi_test
from atspi_test import TIMEOUT, wait_for

SKIPPED = 77
KEY_DELAY = "30"  # milliseconds between key events: typing speed
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=\s*[\[{])", re.S)


def run_orca(log):
    """Runs Orca in this process, its debug log line-buffered (else what it said reaches the
    file seconds late), with its position setting on."""
    from orca import debug
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1)
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(None, {"enablePositionSpeaking": True, "enableMouseReview": True})
    sys.path.insert(0, manager.getPrefsDir())
    sys.exit(orca.main())


def orca_available():
    return bool(shutil.which("orca") and shutil.which("openbox") and shutil.which("xdotool"))


class OrcaSession(atspi_test.Session):
    """The accessibility test's X server and buses, with openbox and Orca."""

    def __init__(self):
        super().__init__()
        try:
            self._start_openbox()
            self._start_orca()
        except BaseException:
            self.close()
            raise

    def _start_openbox(self):
        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            text=True, timeout=TIMEOUT).stdout, "openbox")

    def _start_orca(self):
        speechd = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
        self.log = os.path.join(self.dir, "orca.log")
        self.orca = self._spawn([sys.executable, os.path.abspath(__file__), "--run-orca",
                                 self.log], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.orca.poll() is not None or any(
            s.startswith("Screen reader on") for s in self.speech()),
                 "Orca to start")
        if self.orca.poll() is not None:
            raise RuntimeError("Orca ended at start")

    def close(self):
        super().close()
        # speech-dispatcher, started by Orca, ends by itself once its last client has gone.

    def speech(self):
        """Everything Orca has said so far, one string per utterance."""
        try:
            with open(self.log, errors="replace") as f:
                return [" ".join(s.split()) for s in SPEECH.findall(f.read())]
        except FileNotFoundError:
            return []


class ListenerTest(atspi_test.ProgramTest):
    """Starts the program and keeps track of what Orca says from then on."""

    def setUp(self):
        self.heard = len(atspi_test.SESSION.speech())
        super().setUp()
        self.wait_state(self.frame, atspi_test.pyatspi.STATE_ACTIVE)

    def keys(self, *keys):
        atspi_test.SESSION.xdotool("key", "--delay", KEY_DELAY, *keys)

    def alt(self, letter):
        """Alt+letter as a person types it, with the Alt key held over the letter."""
        for args in (["keydown", "Alt_L"], ["keydown", letter], ["keyup", letter],
                     ["keyup", "Alt_L"]):
            atspi_test.SESSION.xdotool(*args)
            time.sleep(int(KEY_DELAY) / 1000)

    def hear(self, *expected):
        """Waits until Orca has said each of `expected` (regular expressions), in this order,
        since the last thing heard; returns what matched last."""
        said = []
        for pattern in expected:
            regex = re.compile(pattern)

            def next_match():
                said[:] = atspi_test.SESSION.speech()
                for i in range(self.heard, len(said)):
                    if regex.search(said[i]):
                        return i + 1
                return None
            try:
                self.heard = wait_for(next_match, "Orca to say %r" % pattern)
            except AssertionError:
                self.fail("Orca did not say %r after %d of %d things; it said:\n%s" %
                          (pattern, self.heard, len(said), "\n".join(said[-30:])))
        return said[self.heard - 1]


class Rivomat(ListenerTest):
    APP = "Rivomat"

    def test_entry_top_of_stack_and_result_are_spoken(self):
        self.hear(r"^Rivomat frame")
        # Keys typed faster than the display is painted are read out together.
        self.keys("4", "7")
        self.hear(r"^\$ 47$")
        self.keys("Return")
        self.hear(r"^1: 47\.0$")
        self.keys("2", "5")
        self.hear(r"^\$ 25$")
        self.keys("plus")
        self.hear(r"^1: 72\.0$")
        self.keys("9")
        self.hear(r"^\$ 9$")
        self.keys("BackSpace")
        self.hear(r"^\$$")

    def test_keypad_buttons_are_spoken_by_what_they_do(self):
        # Orca's mouse review speaks what the pointer rests on.
        for name in ["plus", "Enter", "point"]:
            button = self.get(atspi_test.pyatspi.ROLE_PUSH_BUTTON, name, within=self.frame)
            x, y, w, h = button.queryComponent().getExtents(atspi_test.pyatspi.DESKTOP_COORDS)
            atspi_test.SESSION.xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
            self.hear(r"^%s push button" % name)

    def test_the_menus_by_f10_and_the_about_box_kept_after_a_click_behind_it(self):
        self.keys("F10")
        self.hear(r"^Exit\.?$")
        # From the File menu to the Help menu (Help, About).
        self.keys("Right", "Right", "Down")
        self.hear(r"^About\.?$")
        self.keys("Return")
        self.hear(r"Rivomat ver\. 1\.00")
        box = wait_for(lambda: self.find(atspi_test.pyatspi.ROLE_ALERT, "Rivomat", showing=True),
                       "the About box")
        # A click on the calculator behind the box gives the box the keyboard back.
        x, y, w, h = self.frame.queryComponent().getExtents(atspi_test.pyatspi.DESKTOP_COORDS)
        atspi_test.SESSION.xdotool("mousemove", "--sync", str(x + w // 2), str(y + h - 10),
                                   "click", "1")
        self.wait_state(box, atspi_test.pyatspi.STATE_ACTIVE)
        self.keys("Return")
        wait_for(lambda: not self.find(atspi_test.pyatspi.ROLE_ALERT, showing=True),
                 "the About box closed by Enter after the click")


class QOREN2(ListenerTest):
    APP = "QOREN2"

    def test_a_conversion_by_keys_is_spoken_step_by_step(self):
        self.hear(r"^Meravin 1\.0 - Harlix frame", r"^Input Units:", r"^list")
        self.alt("u")
        self.hear(r"^Acceleration\.$")
        self.keys("l")
        self.hear(r"^Input Units:", r"^List with 18 items")
        self.keys("Down")
        self.hear(r"^Ang\.$", r"^1 of 18\.$")
        self.keys("f", "t")
        self.hear(r"^ft\.?$")
        self.keys("Tab")
        self.hear(r"^Output Units:")
        self.keys("i")
        self.hear(r"^in\.?$")
        self.keys("Tab")
        self.hear(r"^Input Value:")
        self.keys("ctrl+a", "1", "Return")
        output = self.get(atspi_test.pyatspi.ROLE_TEXT, "Output Value:")
        wait_for(lambda: self.text_of(output) == "12", "12 in the output field")
        self.keys("Tab")
        self.hear(r"^12$")

    def test_the_about_box_and_the_rejection_are_spoken_in_full(self):
        self.hear(r"^Meravin 1\.0 - Harlix frame", r"^Input Units:", r"^list")
        # Opened by Alt+H, A at typing speed, again and again, each Alt+H typed as soon as the
        # frame is back: no Alt+letter is lost.
        for _ in range(4):
            self.alt("h")
            self.hear(r"^About Meravin 1\.0\.\.\.$")
            self.keys("a")
            self.hear(r"^alert About Meravin 1\.0", r"^Harlix Developed by: The Meravin team")
            self.keys("Return")
            self.hear(r"^Meravin 1\.0 - Harlix frame")
        field = self.get(atspi_test.pyatspi.ROLE_TEXT, "Input Value:")
        self.act(field, "SetFocus")
        self.wait_state(field, atspi_test.pyatspi.STATE_FOCUSED)
        self.keys("ctrl+a", "a", "b", "c", "Return")
        self.hear(r"Please enter a number\.")
        self.keys("Return")
        wait_for(lambda: not self.find(atspi_test.pyatspi.ROLE_ALERT, showing=True),
                 "the box closed")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--run-orca":
        run_orca(sys.argv[2])
    if len(sys.argv) < 3 or sys.argv[1] not in ("QOREN2", "Rivomat"):
        sys.exit(__doc__)
    if not orca_available():
        print("skipped: needs orca, openbox and xdotool")
        sys.exit(SKIPPED)
    atspi_test.run_cases(OrcaSession(), {"QOREN2": QOREN2, "Rivomat": Rivomat})


if __name__ == "__main__":
    main()
