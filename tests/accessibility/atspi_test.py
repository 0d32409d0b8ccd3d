"""Both programs as a screen reader sees them: roles, names, states and actions read through
the accessibility bus (AT-SPI) from outside the process.

Usage: atspi_test.py QOREN2|Rivomat PROGRAM [unittest options]

Each run starts its own X server (Xvfb), session bus and accessibility bus in a temporary
folder and stops them again, whatever happens; each test starts the program afresh.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TIMEOUT = 60.0  # seconds to wait for any condition; generous for loaded machines


class Session:
    """A private X server, session bus and accessibility bus."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="atspi_test_")
        self.processes = []
        try:
            self.env = dict(os.environ)
            self.env.update({
                "XDG_RUNTIME_DIR": self.dir,
                "HOME": self.dir,
                "XDG_CONFIG_HOME": os.path.join(self.dir, "config"),
                "XDG_DATA_HOME": os.path.join(self.dir, "data"),
            })
            for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS"):
                self.env.pop(key, None)
            os.makedirs(self.env["XDG_CONFIG_HOME"])
            self._start_x()
            self._start_buses()
        except BaseException:
            self.close()
            raise

    def _spawn(self, args, **kwargs):
        p = subprocess.Popen(args, env=self.env, start_new_session=True, **kwargs)
        self.processes.append(p)
        return p

    def _start_x(self):
        read, write = os.pipe()
        try:
            self._spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def _start_buses(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A program started before the accessibility bus is known would never find it.
        wait_for(lambda: "boolean true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.env, capture_output=True, text=True, timeout=TIMEOUT).stdout,
            "the accessibility bus")

    def start_program(self, path):
        env = dict(self.env)
        env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb",
                    "ASAN_OPTIONS": "detect_leaks=0"})
        p = subprocess.Popen([path], env=env, start_new_session=True, cwd=self.dir,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(p)
        return p

    def stop(self, p):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        if p in self.processes:
            self.processes.remove(p)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=TIMEOUT,
                       stdout=subprocess.DEVNULL)

    def close(self):
        for p in reversed(list(self.processes)):
            self.stop(p)
        shutil.rmtree(self.dir, ignore_errors=True)


SESSION = None
pyatspi = None


def wait_for(condition, what):
    """Polls `condition` until it gives something true; fails the test after TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = condition()
            if result:
                return result
        except Exception as e:  # the tree changes under our feet while the program works
            last_error = e
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what +
                         ("" if last_error is None else " (last error: %r)" % last_error))


def children(acc):
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is not None:
            yield c


def descendants(acc):
    for c in children(acc):
        yield c
        yield from descendants(c)


def states(acc):
    return set(acc.getState().getStates())


class ProgramTest(unittest.TestCase):
    """Starts the program for each test and finds its application on the bus."""
    APP = None
    PROGRAM = None

    def setUp(self):
        self.process = SESSION.start_program(self.PROGRAM)
        self.addCleanup(SESSION.stop, self.process)
        self.app = wait_for(self._find_app, "the application %s on the bus" % self.APP)
        self.frame = wait_for(lambda: self.find(pyatspi.ROLE_FRAME, showing=True),
                              "the main frame")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == self.APP and app.get_process_id() == self.process.pid:
                return app if app.childCount else None
        return None

    def all(self, role=None, name=None, showing=False, within=None):
        root = within or self.app
        root.clear_cache()
        found = []
        for acc in descendants(root):
            if role is not None and acc.getRole() != role:
                continue
            if name is not None and (acc.name != name if isinstance(name, str)
                                     else not name.search(acc.name or "")):
                continue
            if showing and pyatspi.STATE_SHOWING not in states(acc):
                continue
            found.append(acc)
        return found

    def find(self, role, name=None, showing=False, within=None):
        found = self.all(role, name, showing, within)
        return found[0] if found else None

    def get(self, role, name, **kwargs):
        return wait_for(lambda: self.find(role, name, **kwargs),
                        "%s named %r" % (role, name))

    def act(self, acc, action):
        acc.clear_cache()
        a = acc.queryAction()
        names = [a.getName(i) for i in range(a.nActions)]
        self.assertIn(action, names, "actions of %r" % acc.name)
        a.doAction(names.index(action))

    def has_state(self, acc, state):
        acc.clear_cache()
        return state in states(acc)

    def wait_state(self, acc, state, present=True):
        wait_for(lambda: self.has_state(acc, state) == present,
                 "%r %s %s" % (acc.name, "to be" if present else "not to be",
                               state))

    def text_of(self, acc):
        acc.clear_cache()
        t = acc.queryText()
        return t.getText(0, t.characterCount)


class Rivomat(ProgramTest):
    APP = "Rivomat"
    # Keypad buttons by the name a screen reader speaks (what they do, not their labels).
    NAMES = ["D", "E", "F", "A", "B", "C", "7", "8", "9", "4", "5", "6", "1", "2", "3", "0",
             "point", "delete", "Enter", "plus", "minus", "times", "divide"]

    def display(self):
        return self.get(pyatspi.ROLE_TEXT, None, within=self.frame)

    def display_text(self):
        return self.text_of(self.display())

    def test_every_control_has_the_role_and_name_a_screen_reader_expects(self):
        self.assertEqual(self.frame.name, "Rivomat")
        for name in self.NAMES:
            button = self.find(pyatspi.ROLE_PUSH_BUTTON, name, within=self.frame)
            self.assertIsNotNone(button, name)
            self.assertIn(pyatspi.STATE_FOCUSABLE, states(button), name)
        self.assertEqual(len(self.all(pyatspi.ROLE_PUSH_BUTTON, within=self.frame)), 23)
        # The display: read-only text of nine lines, read one at a time, still pressable.
        display = self.display()
        self.assertIn(pyatspi.STATE_MULTI_LINE, states(display))
        self.assertNotIn(pyatspi.STATE_EDITABLE, states(display))
        text = display.queryText()
        lines = self.display_text().split("\n")
        self.assertEqual([l[:2] for l in lines], ["8:", "7:", "6:", "5:", "4:", "3:", "2:", "1:",
                                                  "$ "])
        offset = len("\n".join(lines[:7])) + 1
        line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        self.assertEqual(line.rstrip("\n"), lines[7])
        self.assertIn("Press", [display.queryAction().getName(i)
                                for i in range(display.queryAction().nActions)])
        bar = self.find(pyatspi.ROLE_MENU_BAR)
        self.assertEqual([c.name for c in children(bar)], ["File", "Base", "Help"])
        self.assertEqual(self.all(pyatspi.ROLE_FILLER, re.compile(".")), [],
                         "nothing with a name is a mere filler")

    def test_keypad_buttons_work_through_their_action(self):
        for name in ["1", "2", "Enter", "3", "plus"]:
            self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, name), "Press")
        wait_for(lambda: re.search(r"1:\s+15\.0", self.display_text()), "15.0 on level 1")
        # Pressing the display clears the stack, as a click does.
        self.act(self.display(), "Press")
        wait_for(lambda: not re.search(r"15\.0", self.display_text()), "the stack cleared")

    def test_a_button_shown_pushed_by_its_key_reads_as_pressed(self):
        eight = self.get(pyatspi.ROLE_PUSH_BUTTON, "8")
        self.assertNotIn(pyatspi.STATE_PRESSED, states(eight))
        SESSION.xdotool("search", "--sync", "--onlyvisible", "--name", "^Rivomat$",
                        "windowfocus", "--sync")
        SESSION.xdotool("keydown", "8")
        self.wait_state(eight, pyatspi.STATE_PRESSED)
        SESSION.xdotool("keyup", "8")
        self.wait_state(eight, pyatspi.STATE_PRESSED, present=False)
        wait_for(lambda: self.display_text().endswith("$ 8"), "the typed 8 in the entry line")

    def test_the_help_is_read_only_text_read_line_by_line(self):
        bar = self.find(pyatspi.ROLE_MENU_BAR)
        title = [c for c in children(bar) if c.name == "Help"][0]
        self.act(title, "ShowMenu")
        # The item, not the menu of the same name on the bar.
        item = wait_for(lambda: [i for i in self.all(pyatspi.ROLE_MENU_ITEM, "Help")
                                 if i.parent.getRole() != pyatspi.ROLE_MENU_BAR], "the Help item")[0]
        self.act(item, "Press")
        viewer = self.get(pyatspi.ROLE_FRAME, "Help - Rivomat", showing=True)
        text = self.get(pyatspi.ROLE_TEXT, None, within=viewer)
        self.assertIn(pyatspi.STATE_MULTI_LINE, states(text))
        self.assertNotIn(pyatspi.STATE_EDITABLE, states(text))
        content = self.text_of(text)
        self.assertIn("Entering a number", content)
        offset = content.index("Entering a number")
        line, start, end = text.queryText().getTextAtOffset(offset,
                                                            pyatspi.TEXT_BOUNDARY_LINE_START)
        self.assertEqual(line.strip(), "Entering a number")

    def test_the_radix_items_carry_their_check_state(self):
        items = {n: self.get(pyatspi.ROLE_MENU_ITEM, n)
                 for n in ["Binary", "Octal", "Decimal", "Hexadecimal"]}
        self.assertIn(pyatspi.STATE_CHECKED, states(items["Decimal"]))
        self.act(items["Hexadecimal"], "Press")
        self.wait_state(items["Hexadecimal"], pyatspi.STATE_CHECKED)
        self.wait_state(items["Decimal"], pyatspi.STATE_CHECKED, present=False)
        for other in ["Binary", "Octal"]:
            self.assertNotIn(pyatspi.STATE_CHECKED, states(items[other]), other)

    def test_the_about_box_is_an_alert_with_a_default_button(self):
        self.act(self.get(pyatspi.ROLE_MENU_ITEM, "About"), "Press")
        alert = self.get(pyatspi.ROLE_ALERT, "Rivomat", showing=True)
        ok = self.get(pyatspi.ROLE_PUSH_BUTTON, "OK", within=alert)
        self.assertIn(pyatspi.STATE_IS_DEFAULT, states(ok))
        # The window behind the box refuses actions as it refuses clicks.
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "7", within=self.frame), "Press")
        self.act(ok, "Press")
        wait_for(lambda: not self.find(pyatspi.ROLE_ALERT, showing=True), "the box to close")
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "8", within=self.frame), "Press")
        wait_for(lambda: self.display_text().endswith("$ 8"), "8 alone in the entry line")


class QOREN2(ProgramTest):
    APP = "QOREN2"
    TOOLS = ["Area", "Density", "Acceleration", "Energy", "Force", "Length", "Mass", "Power",
             "Pressure", "Speed", "Temperature", "Time", "Volume"]

    def field(self, name):
        return self.get(pyatspi.ROLE_TEXT, name)

    def units(self, name):
        return self.get(pyatspi.ROLE_LIST, name)

    def select(self, units, name):
        item = self.get(pyatspi.ROLE_LIST_ITEM, name, within=units)
        self.act(item, "Toggle")
        self.wait_state(item, pyatspi.STATE_SELECTED)

    def test_every_control_has_the_role_and_name_a_screen_reader_expects(self):
        self.assertEqual(self.frame.name, "Meravin 1.0 - Harlix")
        toolbar = self.get(pyatspi.ROLE_TOOL_BAR, None)
        buttons = [c for c in children(toolbar)]
        self.assertEqual([b.getRole() for b in buttons], [pyatspi.ROLE_PUSH_BUTTON] * 13)
        self.assertEqual([b.name for b in buttons], self.TOOLS)
        status = self.get(pyatspi.ROLE_STATUS_BAR, None)
        panes = list(children(status))
        self.assertEqual([p.getRole() for p in panes], [pyatspi.ROLE_LABEL] * 4)
        wait_for(lambda: self.find(pyatspi.ROLE_LABEL, "Ready", within=status), "Ready")
        for label in ["Input Value:", "Output Value:", "Input Units:", "Output Units:"]:
            self.assertIsNotNone(self.find(pyatspi.ROLE_LABEL, label), label)
        for name in ["Input Value:", "Output Value:"]:
            self.assertEqual(self.text_of(self.field(name)), "0", name)
            self.assertIn(pyatspi.STATE_EDITABLE, states(self.field(name)), name)
        self.assertIsNotNone(self.units("Input Units:"))
        self.assertIsNotNone(self.units("Output Units:"))
        calculate = self.get(pyatspi.ROLE_PUSH_BUTTON, "Calculate")
        self.assertIn(pyatspi.STATE_IS_DEFAULT, states(calculate))
        bar = self.find(pyatspi.ROLE_MENU_BAR)
        self.assertEqual([c.name for c in children(bar)], ["Exit", "Units", "View", "Help"])
        self.assertEqual(self.all(pyatspi.ROLE_FILLER, re.compile(".")), [],
                         "nothing with a name is a mere filler")

    def test_the_focus_is_read_where_it_is(self):
        units = self.units("Input Units:")
        self.wait_state(units, pyatspi.STATE_FOCUSED)
        calculate = self.get(pyatspi.ROLE_PUSH_BUTTON, "Calculate")
        self.assertNotIn(pyatspi.STATE_FOCUSED, states(calculate))
        self.act(calculate, "SetFocus")
        self.wait_state(calculate, pyatspi.STATE_FOCUSED)
        self.wait_state(units, pyatspi.STATE_FOCUSED, present=False)
        # Focus given to a field this way is the program's focus: Tab goes on from there.
        field = self.field("Input Value:")
        self.act(field, "SetFocus")
        self.wait_state(field, pyatspi.STATE_FOCUSED)
        SESSION.xdotool("search", "--sync", "--onlyvisible", "--name", "^Meravin 1.0 - Harlix$",
                        "windowfocus", "--sync")
        SESSION.xdotool("key", "Tab")
        self.wait_state(self.field("Output Value:"), pyatspi.STATE_FOCUSED)

    def test_a_conversion_worked_through_actions_alone(self):
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "Length", within=self.get(
            pyatspi.ROLE_TOOL_BAR, None)), "Press")
        for list_name, unit in [("Input Units:", "ft"), ("Output Units:", "in")]:
            units = self.units(list_name)
            self.select(units, unit)
        self.field("Input Value:").queryEditableText().setTextContents("1")
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "Calculate"), "Press")
        wait_for(lambda: self.text_of(self.field("Output Value:")) == "12", "12 in the output")

    def test_the_fields_offer_no_context_menu_to_undo_or_paste_with(self):
        field = self.field("Input Value:")
        x, y, width, height = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        SESSION.xdotool("search", "--sync", "--onlyvisible", "--name", "^Meravin 1.0 - Harlix$",
                        "windowfocus", "--sync")
        SESSION.xdotool("mousemove", "--sync", str(x + width - 4), str(y + height // 2))
        SESSION.xdotool("click", "3")
        # A menu opened by the click would take the next key; the field gets it instead.
        SESSION.xdotool("type", "7")
        wait_for(lambda: self.text_of(field) == "07", "the typed 7 in the field")
        self.assertEqual(self.all(pyatspi.ROLE_MENU_ITEM, "Undo"), [])
        self.assertEqual(self.all(pyatspi.ROLE_POPUP_MENU, showing=True), [])

    def test_a_tool_bar_button_held_down_reads_as_pressed(self):
        length = self.get(pyatspi.ROLE_PUSH_BUTTON, "Length",
                          within=self.get(pyatspi.ROLE_TOOL_BAR, None))
        x, y, width, height = length.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        SESSION.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        SESSION.xdotool("mousedown", "1")
        self.wait_state(length, pyatspi.STATE_PRESSED)
        SESSION.xdotool("mouseup", "1")
        self.wait_state(length, pyatspi.STATE_PRESSED, present=False)
        wait_for(lambda: self.find(pyatspi.ROLE_LIST_ITEM, "ft", within=self.units("Input Units:")),
                 "the Length units in the list")

    def test_the_view_toggles_carry_their_check_state(self):
        view = self.get(pyatspi.ROLE_MENU_ITEM, "View")
        self.act(view, "ShowMenu")
        toolbar_item = self.get(pyatspi.ROLE_MENU_ITEM, "Toolbar")
        self.wait_state(toolbar_item, pyatspi.STATE_CHECKED)
        self.wait_state(self.get(pyatspi.ROLE_MENU_ITEM, "Status Bar"), pyatspi.STATE_CHECKED)
        self.act(toolbar_item, "Press")
        wait_for(lambda: not self.find(pyatspi.ROLE_TOOL_BAR, showing=True), "the toolbar hidden")
        self.act(view, "ShowMenu")
        self.wait_state(toolbar_item, pyatspi.STATE_CHECKED, present=False)

    def test_dialog_and_message_box_roles(self):
        self.act(self.get(pyatspi.ROLE_MENU_ITEM, "About Meravin 1.0..."), "Press")
        # It only tells something: an alert, read in full when it appears.
        about = self.get(pyatspi.ROLE_ALERT, "About Meravin 1.0", showing=True)
        ok = self.get(pyatspi.ROLE_PUSH_BUTTON, "OK", within=about)
        self.assertIn(pyatspi.STATE_IS_DEFAULT, states(ok))
        self.wait_state(ok, pyatspi.STATE_FOCUSED)
        self.assertIsNotNone(self.find(pyatspi.ROLE_LABEL, "Harlix", within=about))
        self.act(ok, "Press")
        wait_for(lambda: not self.find(pyatspi.ROLE_ALERT, showing=True), "the About box closed")
        # A rejected number is reported in an alert.
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "Temperature"), "Press")
        for list_name in ["Input Units:", "Output Units:"]:
            units = self.units(list_name)
            self.select(units, "Celsius")
        self.field("Input Value:").queryEditableText().setTextContents("abc")
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "Calculate"), "Press")
        alert = self.get(pyatspi.ROLE_ALERT, "Meravin 1.0  Windows Application", showing=True)
        self.assertIsNotNone(self.find(pyatspi.ROLE_LABEL, "Please enter a number.",
                                       within=alert))
        # Behind the box, the form refuses actions as it refuses clicks: no second box, and the
        # rejected field is not replaced. Neither a list's items nor a field's text, caret or
        # selection change by a screen reader's hand meanwhile.
        field = self.field("Input Value:")
        text = field.queryText()
        caret, selections = text.caretOffset, text.getNSelections()
        inputs, outputs = self.units("Input Units:"), self.units("Output Units:")
        for units in (inputs, outputs):
            self.act(self.get(pyatspi.ROLE_LIST_ITEM, "Rankine", within=units), "Toggle")
        field.queryEditableText().setTextContents("5")
        text.setCaretOffset(1 if caret == 0 else 0)
        text.addSelection(0, 2)
        field.clear_cache()
        text = field.queryText()
        self.assertEqual((text.caretOffset, text.getNSelections()), (caret, selections))
        self.assertEqual(self.text_of(field), "abc")
        for units in (inputs, outputs):
            self.assertFalse(self.has_state(
                self.get(pyatspi.ROLE_LIST_ITEM, "Rankine", within=units), pyatspi.STATE_SELECTED))
            self.assertTrue(self.has_state(
                self.get(pyatspi.ROLE_LIST_ITEM, "Celsius", within=units), pyatspi.STATE_SELECTED))
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "Calculate"), "Press")
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "Length", within=self.get(
            pyatspi.ROLE_TOOL_BAR, None)), "Press")
        self.act(self.get(pyatspi.ROLE_PUSH_BUTTON, "OK", within=alert), "Press")
        wait_for(lambda: not self.find(pyatspi.ROLE_ALERT, showing=True), "the box closed")
        time.sleep(1)  # what a wrongly accepted action would have done has happened by now
        self.assertEqual(self.all(pyatspi.ROLE_ALERT, showing=True), [])
        self.assertIsNone(self.find(pyatspi.ROLE_LIST_ITEM, "ft", within=self.units("Input Units:")))
        for units in (inputs, outputs):
            self.assertFalse(self.has_state(
                self.get(pyatspi.ROLE_LIST_ITEM, "Rankine", within=units), pyatspi.STATE_SELECTED))
        # The box gone, the same actions are taken again.
        self.select(outputs, "Rankine")
        field.queryEditableText().setTextContents("5")
        wait_for(lambda: self.text_of(field) == "5", "5 in the field")


def run_cases(session, cases, prepare=None):
    """Runs the test case of the program named by argv[1] (argv[2] its binary, any further
    arguments parts of the test names to run) against `session`, which it closes; exits with
    the result. `cases` maps the program names to their test cases; `prepare(case)` may adjust
    the case once pyatspi is loaded."""
    global SESSION, pyatspi
    which, program = sys.argv[1], os.path.abspath(sys.argv[2])
    SESSION = session
    ok = False
    try:
        # The library finds its buses through the environment when it is first loaded.
        os.environ.update({k: session.env[k] for k in
                           ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        import pyatspi as module
        pyatspi = module
        case = cases[which]
        case.PROGRAM = program
        if prepare:
            prepare(case)
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
        if len(sys.argv) > 3:
            suite = unittest.TestSuite(t for t in suite if any(p in t.id() for p in sys.argv[3:]))
        ok = unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful()
    finally:
        session.close()
    sys.exit(0 if ok else 1)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("QOREN2", "Rivomat"):
        sys.exit(__doc__)
    run_cases(Session(), {"QOREN2": QOREN2, "Rivomat": Rivomat})

if __name__ == "__main__":
    main()
