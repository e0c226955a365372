#!/usr/bin/env python3
"""The kDose planting rate on the simulator follows a rate change.

The simulation file writer records a 16-row planter on kRotor drives with
a kDose HD product, one section per row; the simulated row modules report
the flow their pumps are commanded. A first start saves the working set;
the test gives its planter kRotor drives, a Lintrel module and that
product, in manual mode at its default rate. The second start plants with
the simulated fixes (--allow_lintrel_with_sim_gps) and a paired companion
tablet. Once every section is commanded the default rate and every row
module reports its flow, the tablet sends a kDose variable-rate command
with a new manual rate: every section must then be commanded the new rate
and every row module report the flow of the new rate, in proportion to
the first.

Exits 77 (skipped) when Xvfb, gnutls-cli or protoc is missing.

    orvane_kdose_rate_change_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_FOLDER"""
import os
import re
import subprocess
import sys

from orvane_companion_gateway_test import Schemas
from paired_companion import PairedCompanion, new_pairing_key, port_open, wait_until
from planter_config_patch import FERTILITY, KROTOR_DRIVES, LINTREL_MODULE, kdose_hd_fertility
from screen_session import (Session, fail, free_port, merge_into_planter_config, replace_in_planter_config,
                            skip_without)

ROWS = 16
DEFAULT_RATE = 5.0  # gal/acre, the product's default
NEW_RATE = 12.5
VARIABLE_RATE_COMMAND = 0xE0001001
GIVE_UP_S = 90
OPTIONS = ["--d_kdose", "--d_srm", "--allow_lintrel_with_sim_gps"]
SECTION_RATE = re.compile(r"kDose 0 (\d+):  (\d+\.\d{3}) -> ")
# The row modules' entries of a liquid status line: status code and flow of
# each product, after the pump module's entries.
LIQUID_STATUS = "SRM Liquid Status:"
ROW_ENTRY = re.compile(r"(\d+),(\d+),-?\d+,-?\d+,-?\d+,-?\d+,-?\d+")


def section_rates(text):
    """Each section's last commanded rate of product 0 in the text."""
    return {int(section): float(rate) for section, rate in SECTION_RATE.findall(text)}


def last_row_flows(text):
    """The first product's flow of each row module in the text's last liquid status line."""
    lines = [line for line in text.splitlines() if LIQUID_STATUS in line]
    if not lines:
        return []
    entries = ROW_ENTRY.findall(lines[-1].split(LIQUID_STATUS, 1)[1])
    return [int(flow) for _, flow in entries[0::2]]


def follows(program, after, rate, flow):
    """Whether, past the offset, every section is commanded the rate and
    every row module last reported the flow (within one count)."""
    text = program.text()[after:]
    rates = section_rates(text)
    flows = last_row_flows(text)
    return (len(rates) == ROWS and all(value == rate for value in rates.values()) and len(flows) == ROWS and
            all(abs(value - flow) <= 1 for value in flows))


def reported_flows(program, after):
    return "sections %s, row flows %s" % (section_rates(program.text()[after:]), last_row_flows(program.text()[after:]))


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane_path, runtime, simfile_writer, proto = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "gnutls-cli", "protoc")
    schemas = Schemas(proto)
    port = free_port()
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor",
                        "--kdose-hd", "--duration=600"], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        config = os.path.join(session.work, "config")
        replace_in_planter_config(config, FERTILITY, kdose_hd_fertility(ROWS))
        merge_into_planter_config(config, KROTOR_DRIVES + LINTREL_MODULE)
        key = new_pairing_key(session.work)

        orvane = session.start(orvane_path, "planting", OPTIONS + ["--companion_port=%d" % port])
        if not wait_until(lambda: port_open(port), GIVE_UP_S):
            fail("the program does not listen for its companion")
        # The flow of the default rate, as the first row module reports it.
        def default_reported():
            flows = last_row_flows(orvane.text())
            return bool(flows) and flows[0] > 0 and follows(orvane, 0, DEFAULT_RATE, flows[0])

        if not wait_until(default_reported, GIVE_UP_S):
            fail("the default rate is not commanded and reported: %s" % reported_flows(orvane, 0))
        default_flow = last_row_flows(orvane.text())[0]
        new_flow = round(default_flow * NEW_RATE / DEFAULT_RATE)

        with PairedCompanion(port, key.hex()) as tablet:
            if not tablet.wait_paired():
                fail("the tablet did not pair: " + tablet.log())
            after = len(orvane.text())
            tablet.send_frame(VARIABLE_RATE_COMMAND, schemas.encode(
                "veltrin.protobuf.VariableRateCommand",
                "vr_type: VR_TYPE_KDOSE kdose_product: 0 section { new_manual_rate: %g }" % NEW_RATE))
            if not wait_until(lambda: follows(orvane, after, NEW_RATE, new_flow), GIVE_UP_S):
                fail("after the rate change to %g gal/acre (flow %d): %s" % (NEW_RATE, new_flow,
                                                                            reported_flows(orvane, after)))
        orvane.stop()
    print("PASS: every row went from flow %d at %g gal/acre to flow %d at %g" % (default_flow, DEFAULT_RATE, new_flow,
                                                                                NEW_RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
