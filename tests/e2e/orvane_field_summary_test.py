#!/usr/bin/env python3
"""Plants on the simulator and checks the field's counters and summary file.

The working folder is the runtime's, whose configuration selects a client,
farm and field; its simulation file is a 60 s recording of the 16-row,
30-inch planter at 5 mph and 32,000 seeds per acre, written by the
simulation file writer, which also prints the recording's planted distance.
The program plays it to its end and is stopped with SIGTERM once it has
taken in the end: the simulator starts the recording again, and the jump back
to its start makes the program reset the swath maps. Then
"./data/counters.txt" holds its keys in their order; counter A's acres are
the planted distance (the seconds the program planted at 5 mph, no more than
the recording's) times 40 ft over 43,560, and its seeds the population
times those acres; the field's "field_summary_<crop year>.dat" starts with
its header lines, and its data block decodes to a field whose acres and
seeds are the counters' to six significant digits (the last give or take
one after the second run, which adds to the six digits the file keeps). A second run on the same
folder adds to both. Then the summary file is cut to half its length: the
next start keeps those bytes under a ".damaged-" name beside it and logs so.

Exits 77 (skipped) when Xvfb or protoc is missing."""
import glob
import os
import subprocess
import sys

from screen_session import Session, fail, read_text, skip_without

COUNTER_KEYS = ["acres_a", "seeds_a", "units_a", "date_reset_a", "acres_b", "seeds_b", "units_b", "date_reset_b",
                "unarchived_acres", "unarchived_seeds", "unarchived_units", "unarchived_date_reset",
                "liquid_product_1_tank_level", "liquid_product_2_tank_level"]
HEADER_LINES = [b"[Field Summary]", b"file_format=10", b"file_revision=0", b"[Configuration]"]
END_LINE = "End of GPS simulation data file"
RESET_LINE = "Peforming auto-reset of swath maps"
DURATION_S = 60
GIVE_UP_S = 150
KEEP_GIVE_UP_S = 60
KEPT_LINE = "could not be read: kept as"
PLANTER_WIDTH_FT = 40.0
FEET_PER_SECOND = 5 * 5280 / 3600.0
SQUARE_FEET_PER_ACRE = 43560.0
POPULATION = 32000.0
TOLERANCE = 0.02
# The connectors come up a few seconds into the recording: the program plants most of it.
LEAST_PLANTED_SHARE = 0.8


def counters(work):
    lines = read_text(os.path.join(work, "data", "counters.txt")).splitlines()
    keys = [line.split("=", 1)[0] for line in lines]
    if keys != COUNTER_KEYS:
        fail("counters.txt keys %s, not %s" % (keys, COUNTER_KEYS))
    return {key: float(line.split("=", 1)[1]) for key, line in zip(keys, lines)}


def summary_file(work):
    files = glob.glob(os.path.join(work, "data", "*", "field_summary_*.dat"))
    if len(files) != 1:
        fail("expected one field summary file, found %s" % files)
    return files[0]


def summary_field(work, proto_dir):
    """{name: value} of the scalar fields of the summary file's field."""
    content = open(summary_file(work), "rb").read()
    lines = content.split(b"\n")
    if lines[:4] != HEADER_LINES or b"[Data]" not in lines:
        fail("the summary file starts %r" % content[:120])
    block = content[content.index(b"\n[Data]\n") + len(b"\n[Data]\n"):]
    decoded = subprocess.run(["protoc", "--decode=veltrin.protobuf.SummaryData", "-I", proto_dir, "SummaryData.proto"],
                             input=block, capture_output=True, check=True).stdout.decode()
    field = decoded[decoded.index("field {"):]
    values = {}
    for line in field.splitlines()[1:]:
        if line.startswith("  ") and not line.startswith("   ") and ":" in line:
            name, value = line.strip().split(":", 1)
            values.setdefault(name, float(value))
        if line == "}":
            break
    return values


def plant(session, orvane, name):
    run = session.start(orvane, name, ["--d_gps"])
    run.wait_for(lambda: END_LINE in run.text(), GIVE_UP_S, "the recording did not reach its end in " + name)
    end = run.text().index(END_LINE)
    run.wait_for(lambda: RESET_LINE in run.text()[end:], GIVE_UP_S,
                 "no swath reset after the end of the recording in " + name)
    run.stop()


def close(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance * max(abs(a), abs(b))


def same_to_six_digits(a, b):
    """Equal to six significant digits, give or take the last: a second run adds
    to the counters' six written digits, the summary to its full double."""
    return abs(a - b) <= 1.5e-6 * max(abs(a), abs(b))


def check_run(work, proto_dir, planted_ft, before):
    values = counters(work)
    field = summary_field(work, proto_dir)
    acres = values["acres_a"] - before.get("acres_a", 0.0)
    seeds = values["seeds_a"] - before.get("seeds_a", 0.0)
    planted_s = field["planting_time"] - before.get("planting_time", 0.0)
    expected = planted_s * FEET_PER_SECOND * PLANTER_WIDTH_FT / SQUARE_FEET_PER_ACRE
    recorded = planted_ft * PLANTER_WIDTH_FT / SQUARE_FEET_PER_ACRE
    if not close(acres, expected) or acres > recorded * (1 + TOLERANCE) or acres < recorded * LEAST_PLANTED_SHARE:
        fail("counter A added %.6f acres: %.6f for %d s planted, %.6f recorded" % (acres, expected, planted_s,
                                                                                 recorded))
    if not close(seeds, POPULATION * acres):
        fail("counter A added %d seeds on %.6f acres, not %.0f per acre" % (seeds, acres, POPULATION))
    if not (same_to_six_digits(field["acres"], values["acres_a"]) and field["seeds"] == values["seeds_a"]):
        fail("the summary's field holds %s acres, %s seeds; the counters %s, %s"
             % (field["acres"], field["seeds"], values["acres_a"], values["seeds_a"]))
    print("PASS: %.6f acres and %d seeds in %d s planted, in the counters and the summary" % (acres, seeds, planted_s))
    return dict(values, planting_time=field["planting_time"])


def damaged_summary_kept(session, orvane, work):
    """Cuts the summary file to half its length and starts the program: the
    cut bytes are kept under a ".damaged-" name beside the file."""
    path = summary_file(work)
    with open(path, "rb") as whole:
        cut = whole.read()
    cut = cut[:len(cut) // 2]
    with open(path, "wb") as damaged:
        damaged.write(cut)
    run = session.start(orvane, "damaged", [])
    run.wait_for(lambda: KEPT_LINE in run.text(), KEEP_GIVE_UP_S,
                 "the log saying the cut summary file %s was kept" % path)
    run.stop()
    kept = glob.glob(path + ".damaged-*")
    if len(kept) != 1:
        fail("expected one kept copy of %s, found %s" % (path, kept))
    with open(kept[0], "rb") as copy:
        if copy.read() != cut:
            fail("%s does not hold the cut summary file's %d bytes" % (kept[0], len(cut)))
    print("PASS: the cut summary file was kept as %s" % os.path.basename(kept[0]))


def main():
    orvane, runtime, simfile_writer, proto_dir = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "protoc")
    with Session(runtime, 480) as session:
        work = session.work
        planted_ft = float(subprocess.run([simfile_writer, os.path.join(work, "simdata", "sim_data.dat"),
                                           "--duration=%d" % DURATION_S, "--print-planted-distance"],
                                          check=True, capture_output=True, text=True).stdout)
        plant(session, orvane, "first")
        first = check_run(work, proto_dir, planted_ft, {})
        plant(session, orvane, "second")
        check_run(work, proto_dir, planted_ft, first)
        damaged_summary_kept(session, orvane, work)


if __name__ == "__main__":
    main()
