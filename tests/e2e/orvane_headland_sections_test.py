#!/usr/bin/env python3
"""Section control over planted ground, set up by taps only.

The season's setup screens (season_test.set_up) set a 16-row planter on
30-inch rows with air row clutches and one swath section a row, and make a
new field active. The simulator then plants a short pass north and, after
its headland turn, a pass south that lies OVERLAP_ROWS rows over the first.
The field's swath trace (swath.csv, --create_swath_csv) shows, for each
location, the tractor's heading and which rows plant (the simulated rows
plant as their clutches are told): on the first pass every row plants; on
the second the rows over the first pass's planted ground are off and every
other row plants throughout. A pass is where the tractor heads north or
south, as the simulator drives it; the planter's own heading comes round
seconds later. The first pass is planted only from where the seed sensors
are up, which on a loaded machine is well into it: the passes are long
enough that the second still runs over planted ground for many locations.

    orvane_headland_sections_test.py ORVANE RUNTIME PROTO_DIR SIMFILE_WRITER

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing."""
import os
import subprocess
import sys

import season_test as season
from screen_session import Session, fail, read_text, skip_without

PASS_LENGTH_M = 60.0
OVERLAP_ROWS = 4
SWATH_OPTIONS = ["--d_popups", "--d_planter_control", "--create_swath_csv"]
PASS_GIVE_UP_S = 120
# The swath trace's field of the tractor's heading.
TRACTOR_HEADING_FIELD = 3
# A pass's heading, and how many locations in a row must show the pass's
# rows (5 a second).
NORTH, SOUTH = 0.0, 180.0
HEADING_TOLERANCE = 1.0
STEADY_LOCATIONS = 10
ROWS = season.ROWS
ALL_ROWS = "1" * ROWS
# Heading south, the second pass's right-hand rows (the last, row 0 being on
# the left) lie over the first pass, west of it.
OVER_FIRST_PASS_OFF = "1" * (ROWS - OVERLAP_ROWS) + "0" * OVERLAP_ROWS


def swath_locations(path):
    """The swath trace's locations: (the tractor's heading, rows planting),
    the rows as a bit string from row 0 on. A line starts with the fix's
    time, map position and heading, and holds three row bit strings
    (planting, then the swath states at the edge and just before it), each
    from the last row down."""
    if not os.path.exists(path):
        return []
    locations = []
    for line in read_text(path).splitlines():
        fields = line.split(",")
        for at in range(TRACTOR_HEADING_FIELD + 1, len(fields) - 2):
            if all(len(field) == ROWS and set(field) <= {"0", "1"} for field in fields[at:at + 3]):
                try:
                    locations.append((float(fields[TRACTOR_HEADING_FIELD]), fields[at][::-1]))
                except ValueError:
                    pass
                break
    return locations


def heading_is(heading, wanted):
    return abs(heading - wanted) <= HEADING_TOLERANCE


def passes(locations):
    """The first pass north and the next pass south, each its rows planting
    at every location along it; None until the pass south has ended."""
    first = [rows for heading, rows in locations[:next(
        (i for i, (heading, _) in enumerate(locations) if not heading_is(heading, NORTH)), len(locations))]]
    south = [i for i, (heading, _) in enumerate(locations) if heading_is(heading, SOUTH)]
    if not south or not any(not heading_is(heading, SOUTH) for heading, _ in locations[south[0]:]):
        return None
    second = []
    for heading, rows in locations[south[0]:]:
        if not heading_is(heading, SOUTH):
            break
        second.append(rows)
    return first, second


def steady(rows_along, wanted):
    """Whether STEADY_LOCATIONS locations in a row plant just the wanted rows."""
    run = 0
    for rows in rows_along:
        run = run + 1 if rows == wanted else 0
        if run >= STEADY_LOCATIONS:
            return True
    return False


def pass_problems(first, second):
    """What the two passes lack, as a list: every row planting along the
    first; along the second, the rows over the first's planted ground off
    and every other row planting throughout."""
    problems = []
    if not steady(first, ALL_ROWS):
        problems.append("the first pass never plants on every row: %s" % sorted(set(first)))
    if not steady(second, OVER_FIRST_PASS_OFF):
        problems.append("the second pass never plants just rows 1 to %d: %s"
                        % (ROWS - OVERLAP_ROWS, sorted(set(second))))
    turned_off = sorted({row + 1 for rows in second for row in range(ROWS - OVERLAP_ROWS) if rows[row] == "0"})
    if turned_off:
        problems.append("rows %s beside the planted ground stop on the second pass" % turned_off)
    return problems


def main():
    orvane, runtime, proto_dir, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        work = session.work
        shots = os.path.join(work, "shots")
        os.makedirs(shots)
        subprocess.run([simfile_writer, os.path.join(work, "simdata", "sim_data.dat"), str(PASS_LENGTH_M),
                        "--overlap-rows=%d" % OVERLAP_ROWS], check=True)
        run = session.start(orvane, "setup", season.STANDING_OPTIONS)
        run.wait_for_dashboard()
        season.set_up(run, work, proto_dir, shots)
        run.stop()

        run = session.start(orvane, "planting", SWATH_OPTIONS)
        run.wait_for_dashboard()
        trace = os.path.join(season.field_data_folder(work, proto_dir), "swath.csv")
        run.wait_for(lambda: any(heading_is(heading, SOUTH) and rows == OVER_FIRST_PASS_OFF
                                 for heading, rows in swath_locations(trace)), PASS_GIVE_UP_S,
                     "the second pass never turns the rows over the first off")
        run.screenshot(os.path.join(shots, "second_pass.png"))
        both = run.wait_for(lambda: passes(swath_locations(trace)), PASS_GIVE_UP_S,
                            lambda: "the swath trace shows no finished pass south: %d locations"
                            % len(swath_locations(trace)))
        run.stop()
        problems = pass_problems(*both)
        if problems:
            fail("; ".join(problems))
    print("PASS")


if __name__ == "__main__":
    main()
