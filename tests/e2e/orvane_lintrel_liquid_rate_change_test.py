#!/usr/bin/env python3
"""The Lintrel planting liquid rate on the simulator follows a rate change.

The simulation file writer records the 16-row planter with a liquid flow
sensor on the first row's row-unit module. A first start saves the working
set; the test gives its planter a Lintrel module whose first drive section
pumps liquid to every row, in manual mode with a saved manual rate, and a
flow meter calibration. The second start plants with the simulated fixes
(--allow_lintrel_with_sim_gps) and a paired companion tablet; the simulated
Lintrel module pumps what its drive is commanded, as an ideal pump, and the
flow sensor reports it. First the saved rate, then a new manual rate the
tablet sends in a Lintrel liquid variable-rate command, must be commanded
and the planting liquid controller's smoothed rate reach it, within 5 %.

Exits 77 (skipped) when Xvfb, gnutls-cli or protoc is missing.

    orvane_lintrel_liquid_rate_change_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_FOLDER"""
import os
import re
import subprocess
import sys

from orvane_companion_gateway_test import Schemas
from paired_companion import PairedCompanion, new_pairing_key, port_open, wait_until
from planter_config_patch import LINTREL_MODULE
from screen_session import Session, fail, free_port, merge_into_planter_config, replace_in_planter_config, skip_without

FIRST_RATE = 5.0  # gal/acre, the saved manual rate
NEW_RATE = 12.5
# The drive's default rate, neither of the two.
DEFAULT_RATE = 8.0
TOLERANCE = 0.05
# Lines in a row whose smoothed rate must be within the tolerance.
STEADY_LINES = 5
VARIABLE_RATE_COMMAND = 0xE0001001
GIVE_UP_S = 120
OPTIONS = ["--d_liquid", "--d_planter_control", "--allow_lintrel_with_sim_gps"]
# The number of PlanterConfig.variable_rate.
VARIABLE_RATE = 5
ROWS = 16
# Drive section 0 pumps liquid (the defaults: gear ratio 3, pump ratio 0.1)
# to every row, in manual mode at the saved rate; the other five stay disabled.
LIQUID_DRIVE = ("variable_rate { planting_drive_section { state: VR_DRIVE_STATE_FLUID rows: ACTIVE_ROWS_ALL "
                "tank { default_population: %g } }%s%s saved_liquid_mode: VR_MODE_MANUAL "
                "saved_liquid_manual_rate: %g }"
                % (DEFAULT_RATE, " planting_drive_section { }" * 5, " row_section: 0" * ROWS, FIRST_RATE))
# 2 / 4000 gal/s a count: 5 gal/acre over 40 ft at 5 mph reads 67, 12.5 reads 168.
FLOW_METER = "sensors { liquid { flow_cal_factor: 4000 } }"
COMMANDED = re.compile(r"Liquid Rate: (\d+\.\d\d), Motor Distance: ")
SMOOTHED = re.compile(r"Liquid\(0\): flow=.*avg_rate = (\d+\.\d\d)")


def commanded_rates(text):
    return [float(rate) for rate in COMMANDED.findall(text)]


def smoothed_rates(text):
    return [float(rate) for rate in SMOOTHED.findall(text)]


def follows(program, after, rate):
    """Whether, past the offset, the last rate commanded is the rate and the
    last smoothed rates are all within the tolerance of it."""
    text = program.text()[after:]
    commanded = commanded_rates(text)
    smoothed = smoothed_rates(text)[-STEADY_LINES:]
    return (bool(commanded) and commanded[-1] == rate and len(smoothed) == STEADY_LINES and
            all(abs(value - rate) <= TOLERANCE * rate for value in smoothed))


def reported(program, after):
    text = program.text()[after:]
    return "commanded %s, smoothed %s" % (commanded_rates(text)[-3:], smoothed_rates(text)[-STEADY_LINES:])


def followed(program, after, rate, what):
    """Waits until, past the offset, the rate is commanded and followed."""
    if not wait_until(lambda: follows(program, after, rate), GIVE_UP_S):
        fail("%s %g gal/acre: %s" % (what, rate, reported(program, after)))
    return smoothed_rates(program.text()[after:])[-1]


def change_rate(tablet, schemas, program, rate):
    """Sends the tablet's new manual rate and waits until it is commanded and followed."""
    after = len(program.text())
    command = "vr_type: VR_TYPE_LINTREL_LIQUID section { new_manual_rate: %g }" % rate
    tablet.send_frame(VARIABLE_RATE_COMMAND, schemas.encode("veltrin.protobuf.VariableRateCommand", command))
    return followed(program, after, rate, "after the rate change to")


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane_path, runtime, simfile_writer, proto = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "gnutls-cli", "protoc")
    schemas = Schemas(proto)
    port = free_port()
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--flow-sensor-row=0",
                        "--duration=600"], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        config = os.path.join(session.work, "config")
        replace_in_planter_config(config, VARIABLE_RATE, schemas.encode("veltrin.config.PlanterConfig", LIQUID_DRIVE))
        merge_into_planter_config(config, LINTREL_MODULE + schemas.encode("veltrin.config.PlanterConfig", FLOW_METER))
        key = new_pairing_key(session.work)

        orvane = session.start(orvane_path, "planting", OPTIONS + ["--companion_port=%d" % port])
        if not wait_until(lambda: port_open(port), GIVE_UP_S):
            fail("the program does not listen for its companion")
        with PairedCompanion(port, key.hex()) as tablet:
            if not tablet.wait_paired():
                fail("the tablet did not pair: " + tablet.log())
            first = followed(orvane, 0, FIRST_RATE, "at the saved rate of")
            new = change_rate(tablet, schemas, orvane, NEW_RATE)
        orvane.stop()
    print("PASS: the smoothed liquid rate followed the saved %g gal/acre (%.2f), then %g (%.2f)" % (FIRST_RATE, first, NEW_RATE,
                                                                                         new))
    return 0


if __name__ == "__main__":
    sys.exit(main())
