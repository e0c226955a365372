"""Lets an end-to-end script run under a display of its own."""
import atexit
import os
import shutil
import sys

from screen_session import start_server

SCREEN_HEIGHT = 480


def ensure_under_xvfb():
    """Starts an X server on a display of its own, as start_server does,
    for the script and the programs it starts (DISPLAY), and stops it when
    the script ends; exits 77 (skipped) when Xvfb is missing."""
    if shutil.which("Xvfb") is None:
        print("SKIP: Xvfb is missing")
        sys.exit(77)
    server, display = start_server(SCREEN_HEIGHT)
    os.environ["DISPLAY"] = display

    def stop_server():
        server.terminate()
        server.wait()

    atexit.register(stop_server)
