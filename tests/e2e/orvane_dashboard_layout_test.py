#!/usr/bin/env python3
"""Runs the orvane program on an X server of its own and changes a tile of
the run screen's left block: the next cell opens the dashboard view (window
71), its "Configure Classic Dashboard" button the left-tile layout screen
(window 73), whose preview shows the runtime's six-tile layout "6x4x4" with
its fixed places veiled; a touch on the fourth large tile opens the chooser
of two by three tiles, and choosing "Meridox2" stores it. After Home the run
screen's fourth tile is the second kDose product's (titled like the first's
beside it, where "Spacing" stood), the working set's "./config/config.txt"
holds the layout, and after a restart in the same folder the run screen shows
the same tile. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is
missing."""
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, read_text, setting_line,
                            skip_without, switch_line, tap_and_wait, text_width)

NEXT_CELL = (598, 432)
CONFIGURE_CLASSIC = (456, 206)
HOME_CELL = (590, 48)
# The fourth large tile in the preview of window 73 (origin 1, 96).
PREVIEW_SLOT_3 = (295, 289)
# The chooser's third tile (two columns of 210 x 150 cells under its title).
MERIDOX2_CHOICE = (165, 361)
SAVED_LAYOUT = "dashboard_layout_6x4x4=Population, Singulation, Meridox1, Meridox2, "


def title_box(x, y):
    """The title line of the six-tile cell at (x, y)."""
    return (x + 9, y + 8, 176, 26)


def title_width(png, cell):
    return text_width(png, title_box(*cell), dark)


def same_tile_beside(run_screen_cells):
    """A check that the third and fourth large tiles have titles of one width
    (Meridox1's and Meridox2's), or, with same False, that the fourth is
    narrower (GoodSpacing's "Spacing")."""
    third, fourth = run_screen_cells

    def check(same):
        def problem(png):
            left, right = title_width(png, third), title_width(png, fourth)
            if left == 0:
                return "the third large tile shows no title"
            if same and abs(left - right) > 2:
                return "the fourth tile's title is %d wide, the third's %d" % (right, left)
            if not same and right >= left - 10:
                return "the fourth tile's title (%d wide) is not the narrower 'Spacing' (third %d)" % (right, left)
            return None

        return problem

    return check


RUN_SCREEN = same_tile_beside([(0, 128), (196, 128)])
PREVIEW = same_tile_beside([(1, 224), (197, 224)])


def brightness(png, x, y):
    return box_pixels(png, (x, y, 1, 1))[0][0][1]


def veiled_preview(png):
    """What the preview of window 73 lacks: the fixed places veiled."""
    for x, y, veiled in ((181, 108, True), (377, 108, True), (181, 236, False), (181, 364, True)):
        green = brightness(png, x, y)
        if veiled and green > 160:
            return "the fixed place at (%d, %d) is not veiled (green %d)" % (x, y, green)
        if not veiled and green < 200:
            return "the changeable place at (%d, %d) is veiled (green %d)" % (x, y, green)
    return None


def chooser_shown(png):
    """What the chooser of two by three tiles lacks with three tiles in it."""
    for x, y, tile in ((255, 155, True), (465, 155, True), (255, 305, True), (465, 305, False)):
        green = brightness(png, x, y)
        if tile and green < 200:
            return "no tile at (%d, %d) of the chooser (green %d)" % (x, y, green)
        if not tile and green > 150:
            return "a fourth tile at (%d, %d) of the chooser" % (x, y)
    return None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = sys.argv[1], sys.argv[2]
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "layout.png")
        config = os.path.join(session.work, "config", "config.txt")

        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.wait_for_screen(shot, lambda png: RUN_SCREEN(False)(png), GIVE_UP_S)

        tap_and_wait(orvane, NEXT_CELL, switch_line(71), DASHBOARD_WINDOW)
        tap_and_wait(orvane, CONFIGURE_CLASSIC, switch_line(73), 71)
        orvane.wait_for_screen(shot, lambda png: veiled_preview(png) or PREVIEW(False)(png), GIVE_UP_S)

        tap_and_wait(orvane, PREVIEW_SLOT_3, setting_line(1), 73)
        # Its tiles answer touches once drawn.
        orvane.wait_for_screen(shot, chooser_shown, GIVE_UP_S)
        tap_and_wait(orvane, MERIDOX2_CHOICE, setting_line(0), 73)
        orvane.wait_for(lambda: SAVED_LAYOUT in read_text(config), GIVE_UP_S,
                        "the configuration text never held Meridox2 in the fourth place")
        orvane.wait_for_screen(shot, lambda png: PREVIEW(True)(png), GIVE_UP_S)

        tap_and_wait(orvane, HOME_CELL, switch_line(0), 73)
        orvane.wait_for_screen(shot, lambda png: RUN_SCREEN(True)(png), GIVE_UP_S)
        orvane.stop()

        saved = re.search(r"^dashboard_layout_6x4x4=.*$", read_text(config), re.M)
        if saved is None or not saved.group(0).startswith(SAVED_LAYOUT):
            fail("the saved six-tile layout is %r" % (saved.group(0) if saved else None))
        orvane = session.start(orvane_path, "restart", [])
        orvane.wait_for_dashboard()
        orvane.wait_for_screen(shot, lambda png: RUN_SCREEN(True)(png), GIVE_UP_S)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
