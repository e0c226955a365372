#!/usr/bin/env python3
"""Plants on the simulator and reads the run screen's seeding figures, end
to end. The working folder is prepared from runtime/ as tools/run prepares
one, with a simulation file written by the simulation file writer whose
rows report a few skips, doubles and misplaced seeds.

What the file implies is worked out from the file itself (the field
report's --seeds line): the population from its rows' seeds over their
counting time, its speed and its row spacing; the skips, multiples,
singulation (100 % less skips and doubles) and good spacing (100 % less
the misplaced seeds) from what its rows report. Within 60 s of the
connectors running, the tile texts the program writes to its debug log
once a second (--d_tile_texts) show a population within 2 % of the
file's, and the singulation, skips, multiples and spacing figures of the
file. The screen agrees: each of those figures has grown on the screen
from the "--" or "0.0" it showed before planting. While the figures show,
the population tile's next few lines carry no message: while planting the
tile speaks only of a zero set point, as "Zero Population Set" or, in the
other phase of its alternation, "Not Planting". Any sanitizer report, or
an exit status other than 0, fails the test. Exits 77 (skipped) when Xvfb
or ImageMagick is missing."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from screen_session import dark, fail, ink_columns, read_text, wait_for_screen
from under_xvfb import ensure_under_xvfb

# Percents every planting row of the simulation file reports.
SKIPS, DOUBLES, MODERATE, SEVERE = 1.2, 0.6, 1.0, 0.4
READY_LINE = "TessikConnector subsystem moving to running state"
DASHBOARD_LINE = "Window: do_switch(0=Dashboard"
GIVE_UP_S = 60
SQUARE_FEET_PER_ACRE = 43560.0
FEET_PER_SECOND_PER_MPH = 5280.0 / 3600.0
POPULATION_TOLERANCE = 0.02
ZERO_SET_POINT_TEXTS = ("Zero Population Set", "Not Planting")
# Tile lines of the population tile read once the figures show.
MESSAGE_LINES = 4
# The figure of each tile on the 640x480 run screen (x, y, w, h), by the
# tile's first text; the figures are drawn dark on the tile.
FIGURE_BOXES = {
    "Population": (10, 30, 175, 40),
    "Singulation": (205, 30, 175, 40),
    "Spacing": (205, 157, 175, 40),
    "Skips": (393, 22, 80, 24),
}


def wait_for(condition, deadline, program, what):
    while True:
        value = condition()
        if value:
            return value
        if program.poll() is not None:
            fail("orvane ended (status %d) before %s" % (program.returncode, what))
        if time.monotonic() > deadline:
            fail("no %s in %d s" % (what, GIVE_UP_S))
        time.sleep(0.25)


def file_figures(reporter, simfile):
    """The population and percents the simulation file implies."""
    line = subprocess.run([reporter, "--seeds", simfile], check=True, capture_output=True, text=True).stdout
    values = dict(word.split("=", 1) for word in line.split()[1:])
    seeds_per_second = float(values["seeds"]) / float(values["row_seconds"])
    feet_per_second = float(values["speed_mph"]) * FEET_PER_SECOND_PER_MPH
    row_spacing_ft = float(values["row_spacing_in"]) / 12.0
    skips, doubles = float(values["skips_pct"]), float(values["doubles_pct"])
    moderate, severe = float(values["moderate_pct"]), float(values["severe_pct"])
    return {
        "population": seeds_per_second / feet_per_second / row_spacing_ft * SQUARE_FEET_PER_ACRE,
        "singulation": 100.0 - skips - doubles,
        "skips": skips,
        "multiples": doubles,
        "spacing": 100.0 - moderate - severe,
    }


def tile_lines(text):
    """The texts of each tile line logged, oldest first."""
    for match in re.finditer(r"Tile \d+: (.*)", text):
        yield [part.strip() for part in match.group(1).split("|")]


def latest_tiles(text):
    """{first text: [texts]} of the newest line of each tile."""
    return {texts[0]: texts for texts in tile_lines(text) if texts[0]}


def population_lines(text):
    """The texts of every line the population tile logged, oldest first."""
    return [texts for texts in tile_lines(text) if texts[0] == "Population"]


def next_population_lines(log, start):
    """The MESSAGE_LINES population tile lines after the first start ones,
    None while they are not all logged."""
    lines = population_lines(read_text(log))[start:]
    return lines[:MESSAGE_LINES] if len(lines) >= MESSAGE_LINES else None


def number(text):
    match = re.fullmatch(r"(-?\d+(?:\.\d+)?)%?", text)
    return float(match.group(1)) if match else None


def shown_figures(tiles):
    """The figures the tiles show, None for a figure not shown (yet)."""
    def at(tile, index):
        texts = tiles.get(tile, [])
        return number(texts[index]) if len(texts) > index else None
    population = at("Population", 1)
    return {
        "population": population * 1000.0 if population is not None else None,
        "singulation": at("Singulation", 1),
        "skips": at("Skips", 1),
        "multiples": at("Skips", 3),
        "spacing": at("Spacing", 1),
    }


def mismatches(shown, expected):
    """What the tiles show that the file does not imply, as messages."""
    problems = []
    population = shown["population"]
    if population is None or abs(population - expected["population"]) > POPULATION_TOLERANCE * expected["population"]:
        problems.append("population %s, the file's %.0f" % (population, expected["population"]))
    # Whole percents for singulation and spacing, tenths for skips and multiples.
    for name, step in (("singulation", 1.0), ("spacing", 1.0), ("skips", 0.1), ("multiples", 0.1)):
        value = shown[name]
        if value is None or abs(value - expected[name]) > step / 2 + 1e-6:
            problems.append("%s %s, the file's %.2f" % (name, value, expected[name]))
    return problems


def screenshot(work, name):
    path = os.path.join(work, name)
    subprocess.run(["import", "-window", "root", path], check=True)
    return path


def ink_width(png, box):
    span = ink_columns(png, box, dark)
    return 0 if span is None else span[1] - span[0] + 1


def ungrown_figure(before):
    """A check of a screenshot: the first tile whose figure has not grown
    from the one before planting, as a message, or None."""
    def problem(after):
        for tile, box in FIGURE_BOXES.items():
            if ink_width(after, box) <= ink_width(before, box):
                return "the %s tile's figure did not grow on the screen from before planting (%d to %d columns)" % (
                    tile, ink_width(before, box), ink_width(after, box))
        return None
    return problem


def main():
    orvane, runtime, simfile_writer, reporter = (os.path.abspath(path) for path in sys.argv[1:5])
    for tool in ("import", "convert"):
        if shutil.which(tool) is None:
            print("SKIP: %s is missing" % tool)
            sys.exit(77)
    ensure_under_xvfb()
    work = tempfile.mkdtemp()
    program = None
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        simfile = os.path.join(work, "simdata", "sim_data.dat")
        subprocess.run([simfile_writer, simfile, "150"] + [str(pct) for pct in (SKIPS, DOUBLES, MODERATE, SEVERE)],
                       check=True)
        expected = file_figures(reporter, simfile)
        os.chdir(work)
        log = os.path.join(work, "debug.txt")
        errors = os.path.join(work, "stderr.txt")
        env = dict(os.environ, LSAN_OPTIONS="print_suppressions=0")
        with open(errors, "w") as stderr:
            program = subprocess.Popen([orvane, "--d_window", "--d_logfile=" + log, "--d_flush_log", "--d_tile_texts"],
                                       stderr=stderr, env=env)
        started = time.monotonic()
        wait_for(lambda: DASHBOARD_LINE in read_text(log), started + GIVE_UP_S, program, "run screen")
        # Before planting the figures are "--" (the population "0.0").
        wait_for(lambda: "Singulation" in latest_tiles(read_text(log)) and
                 shown_figures(latest_tiles(read_text(log)))["singulation"] is None,
                 started + GIVE_UP_S, program, "tiles without figures")
        before = screenshot(work, "before.png")
        wait_for(lambda: READY_LINE in read_text(log), started + GIVE_UP_S, program, "running connectors")
        deadline = time.monotonic() + GIVE_UP_S
        while True:
            shown = shown_figures(latest_tiles(read_text(log)))
            problems = mismatches(shown, expected)
            if not problems:
                break
            if program.poll() is not None:
                fail("orvane ended (status %d) before the figures showed" % program.returncode)
            if time.monotonic() > deadline:
                fail("in %d s the tiles did not show the file's figures: %s" % (GIVE_UP_S, "; ".join(problems)))
            time.sleep(0.5)
        shown_from = len(population_lines(read_text(log)))
        wait_for_screen(os.path.join(work, "after.png"), ungrown_figure(before), GIVE_UP_S, program)
        lines = wait_for(lambda: next_population_lines(log, shown_from), time.monotonic() + GIVE_UP_S, program,
                         "%d more population tile lines" % MESSAGE_LINES)
        for texts in lines:
            if any(text in texts for text in ZERO_SET_POINT_TEXTS):
                fail("the population tile has no set point while planting: %s" % " | ".join(texts))
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        program = None
        problems = read_text(errors)
        if re.search(r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:", problems):
            fail("a sanitizer report:\n" + problems[-4000:])
        if status != 0:
            fail("orvane exited with status %d:\n%s" % (status, problems[-2000:]))
        print("PASS: population %.0f (the file's %.0f), singulation %s, skips %s, multiples %s, spacing %s"
              % (shown["population"], expected["population"], shown["singulation"], shown["skips"],
                 shown["multiples"], shown["spacing"]))
    finally:
        if program is not None:
            program.kill()
            program.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
