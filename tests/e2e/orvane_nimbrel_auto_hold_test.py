#!/usr/bin/env python3
"""A row failure on the simulator puts Nimbrel downforce control on auto
hold, end to end. The simulation file writer records row FAILED_ROW planting
no seed while the others plant, and a Nimbrel module's data; a first start
saves the working set and the test makes its planter expect a Nimbrel
module (so that the simulator builds one) with manual control (so that
control is not dropped for want of load sensors). Once the display reports
the module present (--d_system_info), a paired companion tablet (gnutls-cli,
see paired_companion.py) enables downforce control with a DownForceCommand,
which saves system_enabled (--d_config_changes). The row failure monitor
then raises the row's failure, and the downforce supervisor, counting it
among its failed rows, goes on auto hold (--d_downforce). Once the row's
failure event reached the system log (--d_system_log), the log file holds
the failure of that row alone.

Exits 77 (skipped) when Xvfb or gnutls-cli is missing."""
import os
import re
import subprocess
import sys

from paired_companion import PairedCompanion, new_pairing_key
from planter_config_patch import MANUAL_DOWN_FORCE, NIMBREL_EXPECTED
from screen_session import Session, fail, free_port, merge_into_planter_config, read_text, skip_without, \
    wait_for_log

FAILED_ROW = 2
DOWN_FORCE_COMMAND = 0xE0001003
# DownForceCommand.enable_control (1) = true.
ENABLE_CONTROL = bytes([0x08, 0x01])
OPTIONS = ["--d_system_info", "--d_downforce", "--d_config_changes", "--d_system_log"]
PRESENT = r"system_info_data Periph NBM state \d+ -> 1"
ENABLED = r"system_enabled: true"
AUTO_HOLD = re.compile(r"Downforce auto hold on: (\d+) failed rows")
ROW_FAILED_EVENT = "5"
ROW_FAILED = r"SYSLOG: Processing event %s\[%d\] - TRUE" % (ROW_FAILED_EVENT, FAILED_ROW)
GIVE_UP_S = 120


def main():
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "gnutls-cli")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600",
                        "--fail-row=%d" % FAILED_ROW, "--nimbrel"], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), NIMBREL_EXPECTED + MANUAL_DOWN_FORCE)
        key = new_pairing_key(session.work)
        port = free_port()

        orvane = session.start(orvane_path, "auto-hold", OPTIONS + ["--companion_port=%d" % port])
        present = wait_for_log(orvane, PRESENT, 0, GIVE_UP_S).end()
        with PairedCompanion(port, key.hex()) as tablet:
            if not tablet.wait_paired(GIVE_UP_S):
                fail("the tablet did not pair: %s" % tablet.log()[-2000:])
            tablet.send_frame(DOWN_FORCE_COMMAND, ENABLE_CONTROL)
            enabled = wait_for_log(orvane, ENABLED, present, GIVE_UP_S).end()
            hold = wait_for_log(orvane, AUTO_HOLD.pattern, enabled, GIVE_UP_S)
        wait_for_log(orvane, ROW_FAILED, 0, GIVE_UP_S)
        orvane.stop()
        if int(hold.group(1)) < 1:
            fail("auto hold with %s failed rows" % hold.group(1))
        failures = {int(fields[4]) for fields in (line.split("\t") for line in
                                                  read_text(os.path.join(session.work, "system_log.txt")).splitlines())
                    if len(fields) > 4 and fields[0] == ROW_FAILED_EVENT and fields[1] == "Y"}
        if failures != {FAILED_ROW}:
            fail("the system log holds row failures at rows %s, not %d" % (sorted(failures), FAILED_ROW))
    print("PASS: %s after enabling; row %d failed alone" % (hold.group(0), FAILED_ROW))


main()
