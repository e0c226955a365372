#!/usr/bin/env python3
"""The kDose quick test on the simulator, from its command to its result.

The simulation file writer records a 16-row planter on kRotor drives with
a kDose HD product, one section per row, whose row of FAILED_ROW (from 0)
reports its section failed. A first start saves the working set; the test
gives its planter kRotor drives, a Lintrel module (without which no rate
control runs) and that kDose HD product on row-control module 1 with short
stage times, so that the simulator builds the pump module and the row
modules, which report their liquid ports at boot and whose sections report
the flow their pumps are commanded (none for the failed row). The second start has --d_start_kdose_quick_test=1 start the
quick test of the first product once a row serves it. The test must run
to its end: every targeted row reaches each rate but the failed one, which
reaches none, and the system log file holds the test's failed event
(1369) once with the count of reporting modules, and no passed event.

Exits 77 (skipped) when Xvfb is missing."""
import os
import re
import subprocess
import sys

from planter_config_patch import FERTILITY, KROTOR_DRIVES, LINTREL_MODULE, float_field, kdose_hd_fertility
from screen_session import Session, fail, merge_into_planter_config, replace_in_planter_config, read_text, skip_without, wait_for_log

ROWS = 16
FAILED_ROW = 2
PASSED_EVENT = 1368
FAILED_EVENT = 1369
# The stages: closed 2 s (the shortest the field takes), then four rates, each
# 4 s to settle and 4 s of readings: the modules report about once a second,
# so a loaded machine still gets readings of every rate.
STEPPED_TO_OFF_S = 2.0
SETTLING_S = 4.0
RECORDING_S = 4.0
GIVE_UP_S = 150
OPTIONS = ["--d_kdose_health_check", "--d_start_kdose_quick_test=1"]
RESULT = re.compile(r"KDoseQuickTest results row=(\d+) flow_set=(\w+) (no responses|target not reached)")
STARTED = "KDoseQuickTest start_test() product=0 state=IDLE"
# The test leaves the active state: ended, stopped or refused.
ENDED = r"KDoseQuickTest _send_data_to_gui sending test_state=(COMPLETE|STOPPED_\w+|\?)"


def stage_times():
    """The product's pump_cal_stepped_to_off_time (59), pump_cal_at_rate_settling_time (60)
    and pump_cal_at_rate_recording_time (61)."""
    return float_field(59, STEPPED_TO_OFF_S) + float_field(60, SETTLING_S) + float_field(61, RECORDING_S)


def logged_events(work, code):
    """The text of each line of the system log file with the code."""
    path = os.path.join(work, "system_log.txt")
    lines = read_text(path).splitlines() if os.path.exists(path) else []
    return [line for line in lines if line.split("\t")[0] == str(code)]


def main():
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor",
                        "--kdose-fail-row=%d" % FAILED_ROW], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        config = os.path.join(session.work, "config")
        replace_in_planter_config(config, FERTILITY, kdose_hd_fertility(ROWS, stage_times()))
        merge_into_planter_config(config, KROTOR_DRIVES + LINTREL_MODULE)

        orvane = session.start(orvane_path, "quick-test", OPTIONS)
        wait_for_log(orvane, ENDED, 0, GIVE_UP_S)
        orvane.stop()
        text = orvane.text()
        if text.count(STARTED) != 1:
            fail("the quick test started %d times, not once" % text.count(STARTED))
        judged = {(int(row), flow_set, why) for row, flow_set, why in RESULT.findall(text)}
        failed_rows = {row for row, _, _ in judged}
        if failed_rows != {FAILED_ROW + 1} or any(why != "target not reached" for _, _, why in judged):
            fail("rows judged failed: %s, expected row %d reaching no rate\n%s" % (sorted(judged), FAILED_ROW + 1,
                                                                                text[-3000:]))
        failed = logged_events(session.work, FAILED_EVENT)
        if len(failed) != 1 or "%d of %d modules reporting" % (ROWS, ROWS) not in failed[0]:
            fail("the system log holds %s for the failed event" % failed)
        if logged_events(session.work, PASSED_EVENT):
            fail("a quick test with a failed row logged its passed event")
    print("PASS: the quick test judged row %d failed and the others passed" % (FAILED_ROW + 1))


if __name__ == "__main__":
    main()
