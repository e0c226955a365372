#!/usr/bin/env python3
"""The display's time zone end to end: local time follows it from the
start, after a change and after a restart.

A fresh run folder keeps the default zone, America/Chicago: the run screen's
date and time tile (--d_tile_texts) shows Chicago's time. The tile opens the
Date/Time setup screen (window 171); its "Time Zone" button opens the region
list, whose "Arctic" row opens that region's one country, and Enter twice
picks its one zone, Arctic/Longyearbyen, which is stored in
"./config/config.txt". Home leads back to the run screen, whose tile now
shows the time of Longyearbyen; after a restart it does so from the start.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    time_zone_test.py ORVANE RUNTIME"""
import datetime
import os
import re
import sys
import zoneinfo

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, read_text, setting_line, skip_without,
                            switch_line, tap_and_wait)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null", "--d_tile_texts"]
DATE_TIME_WINDOW = 171
DATE_TIME_TILE = (516, 240)
TIME_ZONE_BUTTON = (66, 150)
ARCTIC_ROW = (100, 206)
ENTER_CELL = (590, 140)
HOME_CELL = (590, 48)
DEFAULT_ZONE = "America/Chicago"
PICKED_ZONE = "Arctic/Longyearbyen"
CLOCK_TILE = re.compile(r"^\d+: Tile 17: (\d{2}:\d{2} [AP]M) \|", re.M)
# The tile is drawn again each second; its minute may lag the test's clock by that.
LAG_S = 5


def clock_problem(run, zone, after):
    """None once the clock tile, logged after the offset, shows the time of zone."""
    shown = CLOCK_TILE.findall(run.text(), after)
    if not shown:
        return "the clock tile has not been logged"
    now = datetime.datetime.now(zoneinfo.ZoneInfo(zone))
    expected = {(now - datetime.timedelta(seconds=lag)).strftime("%I:%M %p") for lag in (0, LAG_S)}
    if shown[-1] not in expected:
        return "the clock tile shows %s, not the time of %s (%s)" % (shown[-1], zone, " or ".join(sorted(expected)))
    return None


def wait_for_clock(run, zone, after=0):
    run.wait_for(lambda: clock_problem(run, zone, after) is None, GIVE_UP_S, lambda: clock_problem(run, zone, after))


def stored_zone(work):
    text = read_text(os.path.join(work, "config", "config.txt")) if os.path.exists(
        os.path.join(work, "config", "config.txt")) else ""
    found = re.search(r"^time_zone=(.*)$", text, re.M)
    return found.group(1).strip() if found else None


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        wait_for_clock(run, DEFAULT_ZONE)
        tap_and_wait(run, DATE_TIME_TILE, switch_line(DATE_TIME_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, TIME_ZONE_BUTTON, setting_line(1), DATE_TIME_WINDOW)
        tap_and_wait(run, ARCTIC_ROW, setting_line(2), DATE_TIME_WINDOW)
        tap_and_wait(run, ENTER_CELL, setting_line(3), DATE_TIME_WINDOW)
        tap_and_wait(run, ENTER_CELL, setting_line(0), DATE_TIME_WINDOW)
        run.wait_for(lambda: stored_zone(session.work) == PICKED_ZONE, GIVE_UP_S,
                     lambda: "the stored zone is %r" % stored_zone(session.work))
        run.screenshot(os.path.join(session.work, "picked.png"))
        after = len(run.text())
        tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), DATE_TIME_WINDOW)
        wait_for_clock(run, PICKED_ZONE, after)
        run.stop()

        again = session.start(orvane, "restart", OPTIONS)
        again.wait_for_dashboard()
        wait_for_clock(again, PICKED_ZONE)
        again.stop()
        if stored_zone(session.work) != PICKED_ZONE:
            fail("the restart stored the zone %r" % stored_zone(session.work))
    print("PASS")


if __name__ == "__main__":
    main()
