"""Lets an end-to-end script run itself under a display of its own."""
import os
import shutil
import sys

# Set in the run under xvfb-run.
UNDER_XVFB = "ORV_E2E_UNDER_XVFB"


def ensure_under_xvfb():
    """Returns in the run under xvfb-run; otherwise runs the calling script
    again under it, with the same arguments, or exits 77 (skipped) when Xvfb
    is missing."""
    if os.environ.get(UNDER_XVFB) == "1":
        return
    if shutil.which("xvfb-run") is None or shutil.which("Xvfb") is None:
        print("SKIP: Xvfb is missing")
        sys.exit(77)
    os.environ[UNDER_XVFB] = "1"
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 640x480x24", sys.executable] + sys.argv)
