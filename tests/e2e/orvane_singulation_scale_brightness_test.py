#!/usr/bin/env python3
"""The singulation tile's scale and the brightness level, end to end, on the
simulator.

The simulation file's rows report 1.5 % skips and 1.0 % doubles, so every
row's singulation is 97.5 % and the scale runs from 92 to 100. A first
start writes the working set; its configuration text (with the manifest's
size and CRC-32) then gets the four-large-tile layout "4x2x2", whose second tile (x 196..391, y 0..191,
size class 0) is the singulation tile. After a restart the tile logs its
marks "94%", "96%" and "98%" (--d_tile_texts), and the screenshot shows
the large tile's scale (its red left end at tile 10, 100) and ink in each
mark's box (tile 201, 5; boxes at 23, 69 and 115, 110, 46x12).

Then the run screen's setup cell opens window 11, its "Systems" tab window
63, the "Display" picture window 52 and "Screen\\nBrightness" window 53.
In the manual mode a touch at (475, 300) on the level scale sets the level
floor(165 x 100 / 330 + 0.5) = 50; Enter stores it. After a restart in the
same folder the configuration text holds manual_backlight_intensity=50.
The program must exit 0 each time. Exits 77 (skipped) when Xvfb,
ImageMagick or xdotool is missing.

    orvane_singulation_scale_brightness_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, pixel, read_text,
                            skip_without, switch_line, tap_and_wait, write_config_text)

OPTIONS = ["--sim", "--d_tile_texts"]
SKIPS, DOUBLES, MODERATE, SEVERE = 1.5, 1.0, 1.0, 0.4
MARKS = ["94%", "96%", "98%"]
# The singulation tile's rect in the second large cell, and its mark boxes.
TILE = (201, 5)
MARK_BOXES = [(TILE[0] + x, TILE[1] + 110, 46, 12) for x in (23, 69, 115)]
# Inside the large tile's scale (80..110 high), below a six-tile cell's.
BAR_LEFT_END = (TILE[0] + 10, TILE[1] + 100)
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
# Window 63's "Display" picture: content 92, 210, 94x79.
DISPLAY_PICTURE = (1 + 92 + 47, 51 + 210 + 40)
# Window 52's "Screen\nBrightness" cell: content 0, 142, 133x94.
BRIGHTNESS_CELL = (1 + 66, 51 + 142 + 47)
SCALE_TOUCH = (475, 300)
ENTER = (590, 140)
LEVEL_LINE = "manual_backlight_intensity=50"


def singulation_marks(text):
    """The marks of the singulation tile's newest logged line, or None."""
    lines = re.findall(r"Tile \d+: (Singulation \|.*)", text)
    if not lines:
        return None
    texts = [part.strip() for part in lines[-1].split("|")]
    return [t for t in texts if t in MARKS]


def inked(png, box):
    return any(dark(*rgb) for row in box_pixels(png, box) for rgb in row)


def marks_drawn(png):
    r, g, b = pixel(png, *BAR_LEFT_END)
    if not (r > 150 and g < 120 and b < 120):
        return "no red left end of the large tile's scale at %s (%d, %d, %d)" % (BAR_LEFT_END + (r, g, b))
    for box in MARK_BOXES:
        if not inked(png, box):
            return "no mark drawn in %s" % (box,)
    return None


def set_layout(config, name):
    text = read_text(os.path.join(config, "config.txt"))
    if not re.search(r"^dashboard_layout=", text, re.M):
        fail("the configuration text has no dashboard_layout line")
    for key in ("dashboard_layout", "dashboard_layout_without_map"):
        text = re.sub(r"^%s=.*$" % key, key + "=" + name, text, flags=re.M)
    write_config_text(config, text.encode())


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime, writer = (os.path.abspath(path) for path in sys.argv[1:4])
    with Session(runtime, 480) as session:
        simfile = os.path.join(session.work, "simdata", "sim_data.dat")
        subprocess.run([writer, simfile, "150"] + [str(pct) for pct in (SKIPS, DOUBLES, MODERATE, SEVERE)],
                       check=True, stdout=subprocess.DEVNULL)
        config = os.path.join(session.work, "config", "config.txt")
        shot = os.path.join(session.work, "run.png")

        first = session.start(orvane_path, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.wait_for(lambda: os.path.exists(config) and "dashboard_layout=" in read_text(config), GIVE_UP_S,
                       "the configuration text was never written")
        first.stop()
        set_layout(os.path.dirname(config), "4x2x2")

        run = session.start(orvane_path, "large-tiles", OPTIONS)
        run.wait_for_dashboard()
        run.wait_for(lambda: singulation_marks(run.text()) == MARKS, GIVE_UP_S,
                     "the singulation tile never logged the marks %s" % MARKS)
        run.wait_for_screen(shot, marks_drawn, GIVE_UP_S)

        tap_and_wait(run, SETUP_CELL, switch_line(11), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(63), 11)
        tap_and_wait(run, DISPLAY_PICTURE, switch_line(52), 63)
        tap_and_wait(run, BRIGHTNESS_CELL, switch_line(53), 52)
        if not re.search(r"^backlight_mode=Manual$", read_text(config), re.M):
            fail("the brightness mode is not manual")
        run.tap(*SCALE_TOUCH, window=53)
        tap_and_wait(run, ENTER, switch_line(52), 53)
        run.wait_for(lambda: LEVEL_LINE in read_text(config), GIVE_UP_S,
                     "the configuration text never held " + LEVEL_LINE)
        run.stop()

        again = session.start(orvane_path, "restart", OPTIONS)
        again.wait_for_dashboard()
        again.stop()
        if not re.search(r"^%s$" % LEVEL_LINE, read_text(config), re.M):
            fail("after the restart the configuration text lacks " + LEVEL_LINE)
    print("PASS")


if __name__ == "__main__":
    main()
