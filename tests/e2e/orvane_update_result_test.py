#!/usr/bin/env python3
"""Runs the orvane program once after an update as the installer leaves it:
the factory display settings say the last software update succeeded and the
installed image still lies in "./update". At start-up the program shows
"System software update completed successfully" (the popup manager's
debug log of --d_popups), removes the image and stores the result 0 in the
saved working set, so a second start shows no such popup.
Exits 77 (skipped) when Xvfb is missing."""
import os
import re
import sys

from screen_session import Session, fail, read_text, skip_without, wait_for_log

SUCCEEDED = "System software update completed successfully"
SHOWN_WITHIN_S = 20


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb")
    with Session(runtime, 576) as session:
        factory = os.path.join(session.work, "etc", "config.txt")
        text = read_text(factory).replace("[Display Configuration]\n",
                                          "[Display Configuration]\nlast_software_update_result=1\n", 1)
        with open(factory, "w") as out:
            out.write(text)
        image = os.path.join(session.work, "update", "Orvane_update.img")
        os.makedirs(os.path.dirname(image))
        with open(image, "w") as out:
            out.write("installed image")

        orvane = session.start(orvane_path, "after-update", ["--d_popups"])
        wait_for_log(orvane, r"Popup: Added popup \{\d+, \d+\}: " + re.escape(SUCCEEDED), 0, SHOWN_WITHIN_S)
        orvane.wait_for_dashboard()
        orvane.stop()
        if os.path.exists(image):
            fail("the installed image was not removed")
        saved = read_text(os.path.join(session.work, "config", "config.txt"))
        if "last_software_update_result=0\n" not in saved:
            fail("the saved display settings do not hold the result 0")

        orvane = session.start(orvane_path, "next-start", ["--d_popups"])
        orvane.wait_for_dashboard()
        orvane.stop()
        if SUCCEEDED in orvane.text():
            fail("the update result was shown again")
    print("PASS")


if __name__ == "__main__":
    main()
