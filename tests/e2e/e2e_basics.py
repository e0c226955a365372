"""What every end-to-end script builds on: failing and skipping, reading a
file that may not be there yet, and waiting for a condition up to a
deadline. A test waits for what it checks, never for a fixed time: a
loaded machine may take many times longer than an idle one."""
import os
import re
import shutil
import sys
import time

# Every wait gives up after this long.
GIVE_UP_S = 60
POLL_S = 0.25

POPUP_KEY = re.compile(r"popup \{(\d+), (\d+)\}")


# Functions that each tell what a failure may come from (a text), or None:
# each start of the program names the inputs the test did not send.
FAILURE_CAUSES = []


def fail(message):
    """Ends the test as failed, naming first what the failure may come from."""
    causes = [cause for cause in (find() for find in FAILURE_CAUSES) if cause]
    print("FAIL: " + "; ".join(causes + [message]))
    sys.exit(1)


def skip_without(*tools):
    """Exits 77 (skipped) when one of the tools is missing."""
    for tool in tools:
        if shutil.which(tool) is None:
            print("SKIP: %s is missing" % tool)
            sys.exit(77)


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, errors="replace") as text:
        return text.read()


def failed(kind, error):
    """Whether a session left with this exception failed its test: any
    exception but an exit with status 0 or 77 (skipped)."""
    return kind is not None and not (kind is SystemExit and error.code in (None, 0, 77))


def wait_until(condition, within_s, what, program=None):
    """Calls condition() every POLL_S seconds until it returns a true value,
    and returns that value. Fails when within_s seconds have passed, or when
    the program (a Popen) has ended first; what says what did not come (a
    text, or a function giving one, such as the last problem seen)."""
    give_up = time.monotonic() + within_s
    while True:
        value = condition()
        if value:
            return value
        ended = program is not None and program.poll() is not None
        if ended or time.monotonic() > give_up:
            told = what() if callable(what) else what
            if ended:
                fail("orvane ended (status %d) first: %s" % (program.returncode, told))
            fail("%s (waited %d s)" % (told, within_s))
        time.sleep(POLL_S)


def popup_key(line):
    """The key (group, number) a popup line (a text or a match) names, or None."""
    found = POPUP_KEY.search(line if isinstance(line, str) else line.group(0))
    return (int(found.group(1)), int(found.group(2))) if found else None
