"""What the end-to-end tests share: waiting for a condition up to a
deadline (the log, a file, the screen), a free TCP port, an X server of
their own, the orvane program started in a working folder until its run
screen shows and stopped again, screenshots, the pixels of the run screen
(one by one or a box of them) and the one way to give input (operator_input).

A test waits for what it checks, never for a fixed time: a loaded machine
may take many times longer than an idle one.

The program's event popups come by themselves at any time. Every wait of a
start answers one the test does not expect by its button, as an operator
would, and an input it took is given again (operator_input). A test that
expects a popup names its key (group, number), or waits for the popup's
own line (its key is taken from there), and answers it with answer_popup.
A folder picker the program opens (the toolkit's window, whose input the
debug log never shows) is cancelled before the next input, as an operator
would. While the detailed system log is on, the debug log's lines go to its
file: a start's text holds them in place (merged_log)."""
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import zlib

import sanitizer_settings  # noqa: F401 (the programs started get the tests' sanitizer settings)
# The tests import these from here too.
from e2e_basics import GIVE_UP_S, POLL_S, fail, failed, popup_key, read_text, skip_without, wait_until  # noqa: F401
from operator_input import INPUT_DELAY_S, KEYPAD_SHOWN, NEVER, TAP_GAP_S, OperatorInput  # noqa: F401

DASHBOARD_LINE = "Window: do_switch(0=Dashboard"
DASHBOARD_WINDOW = 0
# The window of a tap meant for whatever window shows (random taps alone).
ANY_WINDOW = None
# The lines of each start's debug log and error output a failed test prints.
TAIL_LINES = 40


def wait_for_log(orvane, pattern, after, within_s):
    """Waits for a line matching the pattern past the offset in the program's
    debug log; returns the match. A start (Orvane) answers meanwhile each
    popup the test does not expect, as its wait_for_line does; a popup whose
    line the pattern is counts as expected from then on."""
    if isinstance(orvane, Orvane):
        return orvane.wait_for_line(pattern, after, within_s)
    line = re.compile(pattern, re.M)
    return wait_until(lambda: line.search(orvane.text(), after), within_s,
                      "the debug log has no line matching %r" % pattern, orvane.program)


def switch_line(window):
    """The debug log's line of a switch to window."""
    return r"Window: do_switch\(%d=" % window


def setting_line(item):
    """The debug log's line of the selection window's item."""
    return r"Active Setting %d$" % item


def tap_and_wait(run, point, pattern, window):
    """Taps window as Orvane.tap_and_wait does; returns the match of the
    line the tap brings."""
    return run.tap(*point, window=window, then=pattern)


# The cab heartbeat the program sends once a second, in the detailed log
# (--d_detailed_log): a count of them is a span of the program's own time.
HEARTBEAT_LINE = "PGN_DU_Heartbeat"


def wait_for_heartbeats(text, after, count, within_s, program):
    """Waits until text() holds count heartbeat lines past the offset; with
    a start (Orvane) for program, as its wait_for does."""
    def held():
        return text().count(HEARTBEAT_LINE, after) >= count

    what = "fewer than %d cab heartbeats in the debug log" % count
    if isinstance(program, Orvane):
        return program.wait_for(held, within_s, what)
    return wait_until(held, within_s, what, program)


def free_port():
    """A loopback TCP port nothing listens on now, below the system's
    ephemeral range (32768 and up), so that no other process's outgoing
    connection or port-0 bind takes it before the program binds it."""
    first, count = 20000, 12000
    start = random.randrange(count)
    for step in range(count):
        port = first + (start + step) % count
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                continue
            return port
    raise RuntimeError("no free loopback port")


def screenshot(png, env=None):
    """Saves the whole screen of the display of env (the environment's own by default) as a PNG."""
    subprocess.run(["import", "-window", "root", png], env=env, check=True)


def wait_for_screen(png, problem, within_s, program=None, env=None):
    """Takes screenshots into png until problem(png) finds nothing missing
    (returns None); fails with the last problem it found."""
    last = ["no screenshot taken"]

    def shown():
        screenshot(png, env)
        last[0] = problem(png)
        return last[0] is None

    wait_until(shown, within_s, lambda: last[0], program)


def start_server(height):
    """Starts Xvfb on a free display; returns the process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x%dx24" % height,
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


# The debug log's lines of a window switch, a popup displayed and a popup answered.
SCREEN_LINE = re.compile(r"Window: do_switch\((-?\d+)=|Popup: Showing popup \{(\d+), (\d+)\}|"
                         r"Popup: User pressed button|Window: drawn (-?\d+)$", re.M)
ANSWER_LINE = r"Popup: User pressed button -?\d+$"
# The toolkit's folder picker, a window of its own whose input the main
# window's log never shows: its opening and its answer.
PICKER_LINE = re.compile(r'^.*Folder picker: "(.*)" (opened|cancelled|chose .*)$', re.M)
# The line of a popup a screen posts, keyed by the program's popup counter.
SCREEN_POPUP_ADDED = r"Popup: Added popup \{1, \d+\}"
# The button an operator answers an unexpected event popup with, by key,
# where the first would act: "No" to a module not present or a wrong
# orientation, "Ignore" to the water separator; every other takes its first.
EVENT_POPUP_GROUP = 2
# The Back cell of a framed window's navigation column.
FRAME_BACK = (590, 430)
CALM_BUTTONS = {(EVENT_POPUP_GROUP, 501): 2, (EVENT_POPUP_GROUP, 553): 2, (EVENT_POPUP_GROUP, 701): 2,
                (EVENT_POPUP_GROUP, 744): 2, (EVENT_POPUP_GROUP, 801): 2}


def popup_line(key, verb="Showing"):
    """The debug log's line of the popup key: "Added", "Showing", "Updated" or "Cancelled"."""
    return r"Popup: %s popup \{%d, %d\}" % (verb, key[0], key[1])


class ScreenLog:
    """What the debug log has told so far of the screen: the current window,
    where it switched to it, whether its screen has drawn since, and the
    popup displayed, the title of a folder picker open and where it opened."""

    def __init__(self):
        self.read = 0
        self.window = None
        self.drawn = False
        self.popup = None
        self.switched_at = -1
        self.picker = None
        self.picker_at = -1

    def update(self, text):
        end = text.rfind("\n") + 1
        for line in SCREEN_LINE.finditer(text, self.read, max(end, self.read)):
            if line.group(1) is not None:
                self.window = int(line.group(1))
                self.drawn = False
                self.switched_at = line.start()
            elif line.group(4) is not None:
                self.drawn = self.drawn or int(line.group(4)) == self.window
            elif line.group(2) is not None:
                self.popup = (int(line.group(2)), int(line.group(3)))
            else:
                self.popup = None
        for line in PICKER_LINE.finditer(text, self.read, max(end, self.read)):
            opened = line.group(2) == "opened"
            self.picker = line.group(1) if opened else None
            self.picker_at = line.start() if opened else self.picker_at
        self.read = max(end, self.read)
        return self


# While the detailed system log is on, the program writes what its debug log
# would hold to the detailed log's file instead, which each switch-on opens
# again with a header line.
DETAILED_ON_LINE = re.compile(r"^.*Detailed system log enabled for .*\n", re.M)
DETAILED_HEADER = "---- Log Started - Version "


def merged_log(main, detailed):
    """The debug log's text main with each of its switch-ons followed by what
    the detailed log's text detailed holds of it (its header's part, in order)."""
    starts = [header.start() for header in re.finditer(re.escape(DETAILED_HEADER), detailed)]
    periods = [detailed[at:end] for at, end in zip(starts, starts[1:] + [len(detailed)])]
    pieces, at = [], 0
    for number, line in enumerate(DETAILED_ON_LINE.finditer(main)):
        pieces += [main[at:line.end()], periods[number] if number < len(periods) else ""]
        at = line.end()
    return "".join(pieces) + main[at:]


# The debug log's line of a start leaving its main loop for a restart.
RESTART_LINE = "GUI: leaving the main loop so that the application restarts"


class Restarted(Exception):
    """A start ended with status 0 for a restart its input asked for, while
    the test allowed one (Orvane.allow_restarts)."""


class Orvane(OperatorInput):
    """One start of the program in the working folder, with a debug log of
    its own that logs the window switches, the popups and the input."""

    def __init__(self, orvane, work, display, name, options):
        super().__init__()
        self.log = os.path.join(work, name + ".txt")
        self.errors = os.path.join(work, name + ".stderr")
        self.env = dict(os.environ, DISPLAY=display)
        if "--d_popups" not in options and "--disable_popups" not in options:
            options = options + ["--d_popups"]
        self.popups_drawn = "--disable_popups" not in options
        self.expected = set()
        self.unasked = {}
        self.answered_switch = -1
        # The log offset of the last tap answering a popup the test did not
        # expect, until a window it opened is left or the test gives input.
        self.answered_at = NEVER
        # The log offset of the last input the program's own window switch
        # took to another window, until the window it was meant for is back.
        self.strayed_at = NEVER
        self.screen = ScreenLog()
        self.restarts_allowed = False
        self.detailed = os.path.join(work, "log", "Orvane_DetailedSystemLog.txt")
        # What earlier starts left in the detailed log is theirs.
        self.detailed_from = len(read_text(self.detailed))
        with open(self.errors, "wb") as errors:
            self.program = subprocess.Popen([orvane, "--d_window", "--d_logfile=" + self.log, "--d_flush_log"] +
                                            options, cwd=work, env=self.env, stderr=errors)

    def allow_restarts(self):
        """From now on a wait that finds the program ended for a restart
        raises Restarted instead of failing."""
        self.restarts_allowed = True

    def poll(self):
        """The program's exit status, None while it runs; raises Restarted
        for an end allow_restarts allowed. The waits watch the program by it."""
        status = self.program.poll()
        if status == 0 and self.restarts_allowed and RESTART_LINE in self.text():
            raise Restarted()
        return status

    @property
    def returncode(self):
        return self.program.returncode

    def text(self):
        """The debug log, with what it would hold while the detailed system
        log was on (merged_log); read in that order, so that its text only
        grows at its end."""
        main = read_text(self.log)
        if not DETAILED_ON_LINE.search(main):
            return main
        return merged_log(main, read_text(self.detailed)[self.detailed_from:])

    def wait_for_dashboard(self):
        """Waits until the splash screen has handed over to the run screen."""
        self.wait_for(lambda: DASHBOARD_LINE in self.text(), GIVE_UP_S,
                      "the splash screen never handed over to the dashboard")

    def wait_for(self, condition, within_s, what):
        """wait_until, failing at once when the program ends first; meanwhile
        each popup the test does not expect is answered, as settle does: a
        popup holds back the program's own window switches as well as input;
        and each showing of a window named by answer_window is left. A wait
        for a popup the test expects is wait_for_popup."""
        def met():
            value = condition()
            if value:
                return value
            popup = self.shown_popup()
            if popup is None or popup in self.expected:
                self._leave_unasked_window(None)
                return value
            # Asked again once the popup shows: the popup's own line may be what the test waits for.
            value = condition()
            if not value:
                self._press_popup_button(popup, CALM_BUTTONS.get(popup, 1))
            return value

        return wait_until(met, within_s, what, self)

    def wait_for_screen(self, png, problem, within_s):
        """wait_for_screen on the program's display; a popup the test does
        not expect is answered first."""
        def settled_problem(shot):
            self.settle()
            return problem(shot)

        wait_for_screen(png, settled_problem, within_s, self, self.env)

    def screenshot(self, png):
        screenshot(png, self.env)

    def current_window(self):
        """The window of the last switch in the debug log, or None before the first."""
        return self.screen.update(self.text()).window

    def shown_popup(self):
        """The key of the popup displayed by the debug log, or None."""
        return self.screen.update(self.text()).popup if self.popups_drawn else None

    def answer_window(self, window, point):
        """Names a window the program may show by itself: waits leave each
        showing of it by a tap at point, as an operator would."""
        self.unasked[window] = point

    def keep_window(self, window):
        """The test opens window itself from now on: waits no longer leave
        its showings."""
        self.unasked.pop(window, None)

    def expect_popups(self, *keys):
        """Names popups the test answers itself: waits leave them to it."""
        self.expected.update(keys)

    def expect_popup_of(self, pattern, found):
        """Names the popup of the line found when the pattern is written for
        a popup's line: the test waited for that popup."""
        if re.search(r"(Added|Showing|Updated) popup", pattern) and popup_key(found):
            self.expect_popups(popup_key(found))

    def _press_popup_button(self, key, button):
        """Taps button (1 the leftmost) of the popup key once the screen
        shows it (after INPUT_DELAY_S, the operator reading it), and waits for
        the answer's line; returns False without a tap when another popup
        takes its place first."""
        shot = os.path.join(os.path.dirname(self.log), "popup-%d-%d.png" % key)

        def on_screen():
            return self._popup_on_screen(key, shot) if self.shown_popup() == key else "gone"

        self._hold()
        found = self._wait_quietly(on_screen, GIVE_UP_S, "popup %s never showed on the screen" % (key,))
        if found == "gone":
            return False
        buttons = found[1]
        if button > len(buttons):
            fail("popup %s shows %d buttons, not button %d" % (key, len(buttons), button))
        after = len(self.text())
        x, y = buttons[button - 1]
        self._clicking(x, y)()
        answer = re.compile(ANSWER_LINE, re.M)
        self._wait_quietly(lambda: answer.search(self.text(), after), GIVE_UP_S,
                           "popup %s was not answered by its button %d" % (key, button))
        if key not in self.expected:
            self.answered_at = after
        return True

    def _popup_on_screen(self, key, shot):
        """The popup's frame and its buttons' centres (left to right) when a
        screenshot into shot shows a popup with buttons and the popup key is
        still the one displayed; else None."""
        self.screenshot(shot)
        frame = popup_frame(shot)
        buttons = popup_buttons(shot, frame) if frame else []
        return (frame, buttons) if buttons and self.shown_popup() == key else None

    def wait_for_popup(self, key, shot, buttons=None):
        """Waits until the popup key shows on the screen (screenshots into
        shot), with that many buttons when buttons is given, answering
        meanwhile each popup the test does not expect, as wait_for does; the
        popup counts as expected from now on. Returns its frame and its
        buttons' centres."""
        self.expect_popups(key)

        def shown():
            found = self._popup_on_screen(key, shot) if self.shown_popup() == key else None
            return found if found and (buttons is None or len(found[1]) == buttons) else None

        return self.wait_for(shown, GIVE_UP_S, "popup %s never showed on the screen%s" %
                             (key, "" if buttons is None else " with %d buttons" % buttons))

    def answer_unexpected_popup(self):
        """Answers the popup shown, when the test does not expect it, by its
        button as an operator would; returns whether there was one."""
        popup = self.shown_popup()
        if popup is None or popup in self.expected:
            return False
        self._press_popup_button(popup, CALM_BUTTONS.get(popup, 1))
        return True

    def _leave_unasked_window(self, window):
        """Leaves a window the program showed by itself (answer_window), that
        the answer of a popup the test did not expect opened, or that showed
        since an input the program's own switch took elsewhere (back to the
        window it was meant for, short of the run screen), by Back, once for
        each showing, unless it is window; returns whether it did."""
        current = self.current_window()
        if current == window:
            self.strayed_at = NEVER
            return False
        if self.screen.switched_at == self.answered_switch:
            return False
        opened_by_answer = window is not None and self.screen.switched_at > self.answered_at
        strayed = window is not None and current != DASHBOARD_WINDOW and self.screen.switched_at > self.strayed_at
        if current not in self.unasked and not opened_by_answer and not strayed:
            return False
        self.answered_switch = self.screen.switched_at
        self.answered_at = NEVER
        self._hold()
        self._clicking(*self.unasked.get(current, FRAME_BACK))()
        return True

    def cancel_picker(self):
        """Cancels the folder picker open, as an operator would, by Escape on
        its window, and waits for its answer's line; returns whether one was
        open."""
        title = self.screen.update(self.text()).picker
        if title is None:
            return False
        after = len(self.text())
        self._hold()
        answered = re.compile(r'Folder picker: "%s" cancelled$' % re.escape(title), re.M)

        def cancelled():
            if answered.search(self.text(), after):
                return True
            found = subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(title)], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            for window in found:
                # Not checked: the window may be gone by now.
                subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=self.env,
                               stderr=subprocess.DEVNULL)
            return False

        self._wait_quietly(cancelled, GIVE_UP_S, 'the folder picker "%s" was not cancelled' % title)
        return True

    def tend(self, window=None):
        """Answers a popup the test does not expect, or else cancels a folder
        picker, or else leaves a window the program showed by itself, but
        window; returns whether it did."""
        return self.answer_unexpected_popup() or self.cancel_picker() or self._leave_unasked_window(window)

    def settle(self, window=None):
        """Waits until window (any when None) is the current one, drawn since
        it showed, and no popup the test does not expect shows, tending the
        screen meanwhile; a popup the test expects is left to it. Returns the
        log offset up to which this was checked."""
        def ready():
            if self.tend(window):
                return False
            return window is None or (self.current_window() == window and self.screen.drawn)

        self._wait_quietly(ready, GIVE_UP_S,
                           lambda: "window %s never became the current one and drew (it is %s%s)" %
                           (window, self.screen.window, "" if self.screen.drawn else ", not drawn yet"))
        return self.screen.read

    def wait_for_line(self, pattern, after, within_s):
        """wait_for_log, answering meanwhile each popup the test does not
        expect, as wait_for does. A popup whose line the pattern is counts as
        expected from then on."""
        line = re.compile(pattern, re.M)
        match = self.wait_for(lambda: line.search(self.text(), after), within_s,
                              "the debug log has no line matching %r" % pattern)
        self.expect_popup_of(pattern, match)
        return match

    def answer_popup(self, key, button=1, then=None):
        """Answers the popup key by its button (1 the leftmost) once it shows,
        answering unexpected popups shown before it; then waits for a line
        matching then after the answer, when given, and returns its match."""
        self.expect_popups(key)
        after = len(self.text())

        def answered():
            popup = self.shown_popup()
            if popup == key:
                return self._press_popup_button(key, button)
            self.answer_unexpected_popup()
            return False

        self._wait_quietly(answered, GIVE_UP_S, "popup %s was never shown to answer" % (key,))
        self.expected.discard(key)
        return self.wait_for_line(then, after, GIVE_UP_S) if then else None

    def stop(self):
        """Ends the program with SIGTERM; it must exit 0."""
        self.program.terminate()
        if self.program.wait(timeout=GIVE_UP_S) != 0:
            fail("orvane exited %d; the end of its error output:\n%s" %
                 (self.program.returncode, read_text(self.errors)[-4000:]))

    def kill(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()


class Session:
    """A copy of the runtime folder and an X server of a screen height; on
    leaving, a program still running is killed, the server stopped, the end
    of each start's debug log and error output printed when the test failed,
    and the folder removed (or kept, see keep_work)."""

    def __init__(self, runtime, height):
        self.runtime = runtime
        self.height = height
        self.started = []

    def __enter__(self):
        self.work = tempfile.mkdtemp()
        try:
            shutil.copytree(self.runtime, self.work, dirs_exist_ok=True)
            self.server, self.display = start_server(self.height)
        except BaseException:
            shutil.rmtree(self.work, ignore_errors=True)
            raise
        return self

    def start(self, orvane, name, options, tour=False):
        """Starts the program in the folder, its debug log named name. Without
        tour the program takes no screenshot tour, which would otherwise take
        over the screen a few seconds after the modules are ready."""
        if not tour and "--disable_screenshots" not in options:
            options = options + ["--disable_screenshots"]
        self.started.append(Orvane(orvane, self.work, self.display, name, options))
        return self.started[-1]

    def __exit__(self, kind, error, trace):
        for program in self.started:
            program.kill()
        self.server.terminate()
        self.server.wait()
        if failed(kind, error):
            self.print_tails()
            self.keep_work()
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    def keep_work(self):
        """Moves the folder of a failed test, with every start's whole debug
        log, into the folder ORV_E2E_KEEP_FAILED names, when it is set."""
        keep = os.environ.get("ORV_E2E_KEEP_FAILED")
        if not keep:
            return
        os.makedirs(keep, exist_ok=True)
        kept = tempfile.mkdtemp(prefix=os.path.basename(sys.argv[0]).split(".")[0] + "-", dir=keep)
        shutil.move(self.work, kept)
        print("Kept the test's folder: " + kept)

    def print_tails(self):
        """The end of each start's debug log and error output, to show why."""
        for program in self.started:
            for path in (program.log, program.errors):
                lines = read_text(path).splitlines()[-TAIL_LINES:]
                print("--- the last %d lines of %s ---" % (len(lines), os.path.basename(path)))
                for line in lines:
                    print(line)
        sys.stdout.flush()


def decoded_planter_config(work, proto_dir):
    """The working set's binary planter file decoded with protoc, or '' while there is none."""
    path = os.path.join(work, "config", "planter_config.dat")
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as binary:
        return subprocess.run(["protoc", "--decode=veltrin.config.PlanterConfig", "-I", proto_dir,
                               "PlanterConfig.proto"], stdin=binary, capture_output=True).stdout.decode()


def decoded_section(decoded, name):
    """The first 'name {' ... '}' block of a decoded configuration (no nested blocks), or ''."""
    start = decoded.find(name + " {")
    return "" if start < 0 else decoded[start:decoded.find("}", start) + 1]


def merge_into_planter_config(config, fields):
    """Appends serialised fields to the working set's planter configuration
    (protobuf merges them into what is there) and writes the file's new size
    and CRC-32 into the set's manifest."""
    planter = os.path.join(config, "planter_config.dat")
    with open(planter, "ab") as out:
        out.write(fields)
    write_planter_manifest(config)


def read_varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        value |= (byte & 0x7F) << shift
        at, shift = at + 1, shift + 7
        if not byte & 0x80:
            return value, at


def replace_in_planter_config(config, number, fields):
    """Drops every top-level field of the number from the working set's
    planter configuration, so that its repeated members start empty, then
    merges the serialised fields as merge_into_planter_config does."""
    planter = os.path.join(config, "planter_config.dat")
    data = open(planter, "rb").read()
    kept, at = b"", 0
    while at < len(data):
        start = at
        tag, at = read_varint(data, at)
        wire_type = tag & 7
        if wire_type == 0:
            _, at = read_varint(data, at)
        elif wire_type == 2:
            length, at = read_varint(data, at)
            at += length
        else:
            at += {1: 8, 5: 4}[wire_type]
        if tag >> 3 != number:
            kept += data[start:at]
    with open(planter, "wb") as out:
        out.write(kept)
    merge_into_planter_config(config, fields)


def write_planter_manifest(config):
    """Writes the planter configuration's size and CRC-32 into the working set's manifest."""
    planter = os.path.join(config, "planter_config.dat")
    data = open(planter, "rb").read()
    manifest = os.path.join(config, "config.manifest")
    body = ""
    for line in open(manifest).read().splitlines():
        if line.startswith("planter_config.dat "):
            line = "planter_config.dat %d %08x" % (len(data), zlib.crc32(data))
        if not line.startswith("end "):
            body += line + "\n"
    with open(manifest, "w") as out:
        out.write(body + "end %08x\n" % zlib.crc32(body.encode()))


def pixel(png, x, y):
    """The (r, g, b) of one pixel of the PNG, through ImageMagick."""
    text = subprocess.run(["convert", png, "-format", "%%[fx:int(255*p{%d,%d}.r)],%%[fx:int(255*p{%d,%d}.g)],"
                           "%%[fx:int(255*p{%d,%d}.b)]" % (x, y, x, y, x, y), "info:"],
                          check=True, capture_output=True, text=True).stdout
    return tuple(int(part) for part in text.split(","))


def first_mismatch(png, expected):
    """The first of the (x, y, colour, what) entries the PNG does not show, as a message, or None."""
    for x, y, colour, what in expected:
        got = pixel(png, x, y)
        if got != colour:
            return "pixel (%d, %d) (%s) is %s, expected %s" % (x, y, what, got, colour)
    return None


def box_pixels(png, box):
    """The (r, g, b) pixels of the box (x, y, w, h) of the PNG, row by row."""
    x0, y0, w, h = box
    raw = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x0, y0), "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]
    return [pixels[row * w:(row + 1) * w] for row in range(h)]


def ink_columns(png, box, is_ink):
    """The first and last column of the box (x, y, w, h) holding a pixel that
    is_ink(r, g, b) accepts, or None when none does."""
    columns = [x for row in box_pixels(png, box) for x, pixel in enumerate(row) if is_ink(*pixel)]
    return (box[0] + min(columns), box[0] + max(columns)) if columns else None


def dark(r, g, b):
    return r < 80 and g < 80 and b < 80


def light(r, g, b):
    return r > 200 and g > 200 and b > 200


def text_width(png, box, is_ink):
    """The width of the text drawn in the box, 0 when the box shows none."""
    columns = ink_columns(png, box, is_ink)
    return 0 if columns is None else columns[1] - columns[0] + 1


# The bottom strip's field box, white text on black.
FIELD_NAME_BOX = (426, 392, 120, 14)
# The population tile's message line, black text on the tile.
POPULATION_MESSAGE_BOX = (4, 68, 180, 34)


# The popup is a light box in a dark frame around the middle of the screen
# area left of the navigation column, at least 300 x 200 pixels; one of its
# rows POPUP_ROWS (below the message, below the middle of a popup raised
# 50 pixels lower, or between the buttons of a tall popup) holds no text at
# the middle, and its margin inside the frame holds none either.
POPUP_CENTRE = (270, 240)
POPUP_ROWS = (290, 340, 320)
POPUP_FRAME_WIDTH = 3
POPUP_MARGIN = 4
# The frame's sides are dark this far above and below a popup's row, where
# no letter of its text is as tall.
POPUP_SIDE_CHECK = 30
# The buttons (90 x 40 at least, black) end 7 pixels above the frame's
# bottom; their labels leave the row 12 pixels above it clear.
POPUP_BUTTON_ROW_UP = 12
POPUP_BUTTON_TAP_UP = 20
POPUP_BUTTON_MIN_WIDTH = 40


def popup_frame(shot):
    """The popup's frame (left, top, right, bottom, each the frame's inner
    line) when the screenshot shows one, else None."""
    screen = box_pixels(shot, (0, 0, 640, 480))
    for y in POPUP_ROWS:
        frame = popup_frame_at(screen, y)
        if frame:
            return frame
    return None


def popup_frame_at(screen, y):
    """The popup's frame found from its row y of the screen's pixels, or None."""
    row = screen[y]
    if not light(*row[POPUP_CENTRE[0]]):
        return None
    low, high = max(y - POPUP_SIDE_CHECK, 0), min(y + POPUP_SIDE_CHECK, len(screen) - 1)

    def side(x):
        return dark(*row[x]) and all(dark(*screen[line][x]) for line in range(low, high + 1))

    left = next((x for x in range(POPUP_CENTRE[0], POPUP_FRAME_WIDTH - 1, -1) if side(x)), None)
    right = next((x for x in range(POPUP_CENTRE[0], 640 - POPUP_FRAME_WIDTH) if side(x)), None)
    if left is None or right is None or right - left < 300:
        return None
    margin = [line[left + POPUP_MARGIN] for line in screen]
    top = next((line for line in range(y, -1, -1) if dark(*margin[line])), None)
    bottom = next((line for line in range(y, 480) if dark(*margin[line])), None)
    if top is None or bottom is None or bottom - top < 200 or not top < POPUP_CENTRE[1] < bottom:
        return None
    widths = range(POPUP_FRAME_WIDTH)
    if top < POPUP_FRAME_WIDTH - 1 or bottom > 480 - POPUP_FRAME_WIDTH:
        return None
    edges = [row[left - i] for i in widths] + [row[right + i] for i in widths]
    edges += [screen[top - i][x] for i in widths for x in (left, (left + right) // 2, right)]
    edges += [screen[bottom + i][x] for i in widths for x in (left, (left + right) // 2, right)]
    return (left, top, right, bottom) if all(dark(*pixel) for pixel in edges) else None


def popup_buttons(shot, frame):
    """The centres of the popup's buttons, left to right: its black boxes
    on a row inside them below their labels."""
    left, _, right, bottom = frame
    row = box_pixels(shot, (left + 1, bottom - POPUP_BUTTON_ROW_UP, right - left - 1, 1))[0]
    centres, start = [], None
    for x, colour in enumerate(row + [(255, 255, 255)]):
        if dark(*colour) and start is None:
            start = x
        elif not dark(*colour) and start is not None:
            if x - start >= POPUP_BUTTON_MIN_WIDTH:
                centres.append((left + 1 + (start + x - 1) // 2, bottom - POPUP_BUTTON_TAP_UP))
            start = None
    return centres


def write_config_text(config, data):
    """Writes the working set's configuration text and its new size and
    CRC-32 into the set's manifest."""
    with open(os.path.join(config, "config.txt"), "wb") as out:
        out.write(data)
    manifest = os.path.join(config, "config.manifest")
    body = ""
    for line in read_text(manifest).splitlines():
        if line.startswith("config.txt "):
            line = "config.txt %d %08x" % (len(data), zlib.crc32(data))
        if not line.startswith("end "):
            body += line + "\n"
    with open(manifest, "w") as out:
        out.write(body + "end %08x\n" % zlib.crc32(body.encode()))
