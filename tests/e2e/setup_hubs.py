"""The taps from the run screen to the Setup tab's two hubs, the
calibration hub (window 17) and the health-checks hub (window 43), the
colours their cells and tiles show, and the check times the checks store."""
import re

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, box_pixels, decoded_planter_config, decoded_section, fail,
                            popup_key, switch_line, tap_and_wait)

SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
CALIBRATION_PICTURE = (456, 200)
HEALTH_CHECKS_PICTURE = (456, 400)
BACK = (590, 430)
SETUP_WINDOW, SYSTEMS_WINDOW = 11, 63
CALIBRATION_HUB_WINDOW, HEALTH_CHECKS_HUB_WINDOW = 17, 43
# The row details window the program opens by itself for a row in alarm.
ROW_DETAILS_WINDOW = 5
# Window 152's Press to Zero, the popup of a zeroing that set the simulated
# modules' offset (50 %), and the popup of one that no module answered.
PRESS_TO_ZERO = (270, 200)
ZEROED = "Gyro Zero Offset successfully set to 50\\.00 %"
ZERO_ENDED = r"Popup: Showing popup .*(%s|Setting Gyro Zero Offset failed - no SRMs responded)" % ZEROED
ZERO_TRIES = 3


def open_hub(run, picture, hub):
    """From the run screen through Setup and Systems to the hub window by its picture."""
    shown = DASHBOARD_WINDOW
    for tap, window in ((SETUP_CELL, SETUP_WINDOW), (SYSTEMS_TAB, SYSTEMS_WINDOW), (picture, hub)):
        tap_and_wait(run, tap, switch_line(window), shown)
        shown = window


def leave_row_alarm_jumps(run):
    """Each showing of the row details the program opens by itself, as it
    does for rows judged failed while a check or calibration changes the
    seeding of the moving simulated planter, is left by Back as the operator
    leaves it."""
    run.answer_window(ROW_DETAILS_WINDOW, BACK)


def press_to_zero(run, window):
    """Presses Press to Zero on the zeroing window until the modules set the
    offset, and returns the key of the popup that tells so; a zeroing that no
    module answered (their bus was reset meanwhile, as a starved machine's
    simulated bus may be) is told by its popup, which is answered as the
    operator would before pressing again."""
    for _ in range(ZERO_TRIES):
        ended = tap_and_wait(run, PRESS_TO_ZERO, ZERO_ENDED, window)
        if re.fullmatch(ZEROED, ended.group(1)):
            return popup_key(ended)
        run.answer_popup(popup_key(ended), 1)
    fail("no module answered the gyro zeroing %d times" % ZERO_TRIES)


def open_calibration_hub(run):
    """From the run screen through Setup (11) and Systems (63) to window 17."""
    open_hub(run, CALIBRATION_PICTURE, CALIBRATION_HUB_WINDOW)


def open_health_checks_hub(run):
    """From the run screen through Setup (11) and Systems (63) to window 43."""
    open_hub(run, HEALTH_CHECKS_PICTURE, HEALTH_CHECKS_HUB_WINDOW)


def bright_green(pixel):
    r, g, b = pixel
    return g > 200 and r < 80 and b < 80


def shows_bright_green(png, box):
    """Whether any pixel of the box (x, y, width, height) is a hub's bright green."""
    return any(bright_green(pixel) for row in box_pixels(png, box) for pixel in row)


YELLOW, WHITE = (255, 255, 0), (255, 255, 255)


def colour_count(png, box, colour):
    """How many pixels of the box (x, y, width, height) are the colour."""
    return sum(1 for row in box_pixels(png, box) for point in row if point == colour)


def ink_in(box, what, colour, other):
    """A screen problem: None once the box's ink (a hub tile's title, a
    cell's label) is in the colour, with none in the other."""
    def problem(png):
        if colour_count(png, box, colour) > 20 and colour_count(png, box, other) == 0:
            return None
        return "%s is not in %s" % (what, colour)
    return problem


def stored_check_times(run, session, proto, *fields):
    """Waits for the saved planter file's healthcheck_timestamps to hold a
    time in each of the fields; returns the section on one line."""
    def stamped():
        stamps = decoded_section(decoded_planter_config(session.work, proto), "healthcheck_timestamps")
        return all(re.search(r"\b%s: [1-9]" % field, stamps) for field in fields) and " ".join(stamps.split())

    return run.wait_for(stamped, GIVE_UP_S, "the planter file's healthcheck_timestamps lack a time of %s" %
                        ", ".join(fields))
