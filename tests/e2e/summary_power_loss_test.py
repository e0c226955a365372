#!/usr/bin/env python3
"""A power loss keeps what the auto-saves wrote, and counters at their
largest count stay there.

The working folder is the runtime's, planted by the simulator from the
start; its "./data/counters.txt" is written first with counter A's and the
unarchived counter's seeds a few thousand below the largest 32-bit count.
The field's first pass is auto-saved once a minute: once its summary file
has been written twice with growing acres, the program is killed with
SIGKILL. Started again, once it plants onto the held count its stop writes
more acres than the last auto-save before the kill, and the counters hold
2147483647 seeds, read back without damage. Exits 77 (skipped) when Xvfb or protoc is missing.

    summary_power_loss_test.py ORVANE RUNTIME PROTO_DIR"""
import glob
import os
import sys

from orvane_field_summary_test import counters, summary_field
from screen_session import Session, fail, skip_without

SEEDS_NEAR_MAX = 2147480000
SEEDS_MAX = 2147483647
# Two auto-saves, a minute apart, with the planting that starts them.
AUTO_SAVES_GIVE_UP_S = 240
# The restart plants the few thousand seeds a count last written may lack of
# the largest count within this time.
HELD_AGAIN_GIVE_UP_S = 120
HELD_LINE = "Counters: a seed count reached 2147483647 and is held there"
DAMAGED_LINE = "damaged values read as 0"


def summary_acres(work, proto_dir):
    if len(glob.glob(os.path.join(work, "data", "*", "field_summary_*.dat"))) != 1:
        return 0.0
    return summary_field(work, proto_dir).get("acres", 0.0)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "protoc")
    with Session(runtime, 480) as session:
        work = session.work
        os.makedirs(os.path.join(work, "data"), exist_ok=True)
        with open(os.path.join(work, "data", "counters.txt"), "w") as out:
            out.write("seeds_a=%d\nunarchived_seeds=%d\n" % (SEEDS_NEAR_MAX, SEEDS_NEAR_MAX))
        run = session.start(orvane, "first", [])
        run.wait_for_dashboard()
        saved = []

        def second_auto_save():
            acres = summary_acres(work, proto_dir)
            if acres > 0 and (not saved or acres > saved[-1]):
                saved.append(acres)
            return len(saved) >= 2

        run.wait_for(second_auto_save, AUTO_SAVES_GIVE_UP_S, "the field's summary was not auto-saved twice")
        run.kill()
        if HELD_LINE not in run.text():
            fail("the planting never logged the seed count held at its maximum")
        last_saved = summary_acres(work, proto_dir)

        again = session.start(orvane, "second", [])
        again.wait_for_dashboard()
        # The held count's line comes with the restart's first planted seeds,
        # whose area the stop's save adds to what the start read.
        again.wait_for(lambda: HELD_LINE in again.text(), HELD_AGAIN_GIVE_UP_S,
                       "the restarted program never planted onto the held seed count")
        again.stop()
        after = summary_acres(work, proto_dir)
        if after <= last_saved:
            fail("after the power loss the summary holds %.6f acres, no more than the %.6f auto-saved before" %
                 (after, last_saved))
        values = counters(work)
        if values["seeds_a"] != SEEDS_MAX or values["unarchived_seeds"] != SEEDS_MAX:
            fail("the counters hold %d and %d seeds, not %d" % (values["seeds_a"], values["unarchived_seeds"],
                                                                 SEEDS_MAX))
        if DAMAGED_LINE in again.text():
            fail("the restart read the counters as damaged")
    print("PASS: %.6f acres auto-saved, %.6f after the power loss; counters held at %d" % (last_saved, after,
                                                                                          SEEDS_MAX))


if __name__ == "__main__":
    main()
