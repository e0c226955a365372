#!/usr/bin/env python3
"""The hybrid edit screen's choice list and catalogue search end to end.

A small hybrid catalogue is written to the working folder's
"hybrids/hybrids.hydb". From the run screen the setup cell opens the Plant
tab (window 11), its hybrids panel the hybrid list (window 18) and the
first tile the hybrid edit screen (window 19) with its choice list. "Add
Hybrid" opens the catalogue search: "6208" typed shows one result, whose
cell adds the catalogue hybrid "DK 6208" (one company) to the saved planter
file. Back on the list, the search for "Zorro" finds nothing and offers
"Add as Custom", which Return takes: the custom hybrid "Zorro" is saved
and edited, and Enter with "All" plants it in the first slot. After a stop
and a start, the same taps show the first tile with its name and the
choice list with both hybrids, "Zorro" selected, and the saved planter file
holds both, "Zorro" planted. Exits 77 (skipped) when Xvfb, ImageMagick,
xdotool or protoc is missing.

    hybrid_choice_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import sys

from hybrid_catalogue_file import catalogue_bytes
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, decoded_planter_config, fail, setting_line,
                            skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--d_window"]
SETUP_CELL = (598, 336)
HYBRIDS_PANEL = (405, 300)
FIRST_TILE = (67, 290)
ENTER = (590, 140)
BACK = (590, 430)
SETUP_WINDOW, HYBRID_LIST_WINDOW, HYBRID_EDIT_WINDOW = 11, 18, 19
# The first cell of the search results and the "All" row of the rows list.
FIRST_RESULT = (90, 73)
ALL_ROWS = (270, 241)
RESULTS_PANEL = (2, 52, 536, 133)
FIRST_CELL = (6, 56, 170, 37)
# The first tile's title box: the slot title, and the planted hybrid's name.
TILE_TITLE = (7, 200, 120, 34)
NAME_VALUE = (8, 148, 252, 33)
CATALOGUE = catalogue_bytes([(11, "Corn"), (48, "Soybeans")],
                            [(10, "Northfield Seeds"), (11, "Prairie Genetics")],
                            [(600, "DK 6208", 0, [0]), (601, "DK 6209 VT", 0, [0, 1]), (602, "P 1197", 0, [1]),
                             (700, "AG 2433", 1, [1])])


def light(r, g, b):
    return r > 200 and g > 200 and b > 200


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 90


def cell_grey(r, g, b):
    return 10 < r < 40 and 10 < g < 40 and 10 < b < 40


def name_shown(png):
    return None if text_width(png, NAME_VALUE, dark) > 20 else "no name"


def dark(r, g, b):
    return r < 60 and g < 60 and b < 60


def magenta(r, g, b):
    return r > 200 and g < 60 and b > 200


def tile_drawn(png):
    return None if text_width(png, TILE_TITLE, magenta) > 100 else "no first tile"


def tile_width(png):
    return text_width(png, TILE_TITLE, dark)


def open_hybrid_list(run):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, HYBRIDS_PANEL, switch_line(HYBRID_LIST_WINDOW), SETUP_WINDOW)


def open_choice_list(run):
    open_hybrid_list(run)
    tap_and_wait(run, FIRST_TILE, setting_line(1), HYBRID_LIST_WINDOW)


def hybrid_blocks(work, proto_dir):
    """The name and slot of every seed hybrid block of the saved planter file."""
    decoded = decoded_planter_config(work, proto_dir)
    blocks = []
    for match in re.finditer(r"seed_hybrid \{\n(.*?)\n  \}\n", decoded, re.S):
        body = match.group(1)
        name = re.search(r'ryzel \{[^}]*?name: "([^"]*)"', body, re.S)
        active = re.search(r"^\s*active: (-?\d+)$", body, re.M)
        blocks.append((name.group(1) if name else "", int(active.group(1)) if active else -1))
    return blocks


def saved(work, proto_dir, name, slot=None):
    return any(block[0] == name and (slot is None or block[1] == slot) for block in hybrid_blocks(work, proto_dir))


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        os.makedirs(os.path.join(session.work, "hybrids"), exist_ok=True)
        with open(os.path.join(session.work, "hybrids", "hybrids.hydb"), "wb") as out:
            out.write(CATALOGUE)

        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        open_choice_list(run)
        run.screenshot(os.path.join(shots, "choice_list.png"))
        tap_and_wait(run, ENTER, setting_line(14), HYBRID_EDIT_WINDOW)
        run.wait_for_screen(os.path.join(shots, "search_empty.png"),
                            lambda png: None if text_width(png, RESULTS_PANEL, light) > 100 else "no search notice",
                            GIVE_UP_S)
        run.type_text("6208", window=HYBRID_EDIT_WINDOW)
        run.wait_for_screen(os.path.join(shots, "search_6208.png"),
                            lambda png: None if text_width(png, FIRST_CELL, cell_grey) > 150 else "no result cell",
                            GIVE_UP_S)
        tap_and_wait(run, FIRST_RESULT, setting_line(0), HYBRID_EDIT_WINDOW)
        run.wait_for(lambda: saved(session.work, proto_dir, "DK 6208"), GIVE_UP_S,
                     "the saved planter file never held the catalogue hybrid DK 6208")
        run.wait_for_screen(os.path.join(shots, "edit_dk6208.png"), name_shown, GIVE_UP_S)

        tap_and_wait(run, BACK, switch_line(HYBRID_LIST_WINDOW), HYBRID_EDIT_WINDOW)
        unplanted = os.path.join(shots, "hybrid_list_unplanted.png")
        run.wait_for_screen(unplanted, tile_drawn, GIVE_UP_S)
        tap_and_wait(run, FIRST_TILE, setting_line(1), HYBRID_LIST_WINDOW)
        run.screenshot(os.path.join(shots, "choice_list_dk6208.png"))
        tap_and_wait(run, ENTER, setting_line(14), HYBRID_EDIT_WINDOW)
        run.type_text("Zorro", window=HYBRID_EDIT_WINDOW)
        run.wait_for_screen(os.path.join(shots, "search_zorro.png"),
                            lambda png: None if text_width(png, RESULTS_PANEL, light) > 100 else "no search notice",
                            GIVE_UP_S)
        run.keys("Return", window=HYBRID_EDIT_WINDOW, then=setting_line(0))
        run.wait_for(lambda: saved(session.work, proto_dir, "Zorro"), GIVE_UP_S,
                     "the saved planter file never held the custom hybrid Zorro")
        run.wait_for_screen(os.path.join(shots, "edit_zorro.png"), name_shown, GIVE_UP_S)
        tap_and_wait(run, ENTER, setting_line(10), HYBRID_EDIT_WINDOW)
        run.screenshot(os.path.join(shots, "rows_list.png"))
        tap_and_wait(run, ALL_ROWS, switch_line(HYBRID_LIST_WINDOW), HYBRID_EDIT_WINDOW)
        run.wait_for(lambda: saved(session.work, proto_dir, "Zorro", 0), GIVE_UP_S,
                     "the saved planter file never planted Zorro in the first slot")
        planted = os.path.join(shots, "hybrid_list_planted.png")
        run.wait_for_screen(planted, lambda png: None if tile_width(png) != tile_width(unplanted)
                            else "the first tile does not name Zorro", GIVE_UP_S)
        run.stop()

        run = session.start(orvane, "second", OPTIONS)
        run.wait_for_dashboard()
        open_hybrid_list(run)
        tiles = os.path.join(shots, "hybrid_list_again.png")
        run.wait_for_screen(tiles, lambda png: None if abs(tile_width(png) - tile_width(planted)) <= 2
                            else "after the restart the first tile does not name Zorro", GIVE_UP_S)
        tap_and_wait(run, FIRST_TILE, setting_line(1), HYBRID_LIST_WINDOW)
        run.wait_for_screen(os.path.join(shots, "choice_list_again.png"),
                            lambda png: None if text_width(png, (2, 150, 536, 300), yellow) > 20
                            else "no selected row in the choice list", GIVE_UP_S)
        if not (saved(session.work, proto_dir, "DK 6208") and saved(session.work, proto_dir, "Zorro", 0)):
            fail("after the restart the saved planter file lost a hybrid: %s" % hybrid_blocks(session.work, proto_dir))
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
