#!/usr/bin/env python3
"""Starts the orvane program over a working set whose binary planter file
holds an out-of-range row spacing (5 in) beside a valid row count (24),
merged into a set that restarts unchanged.
The load keeps what is valid: the working set the run saves holds 24 rows
and no row spacing (decoded with protoc), and a second run leaves the
planter file byte for byte. Every run must end by SIGTERM with status 0."""
import difflib
import os
import struct
import subprocess
import sys

from planter_config_patch import protobuf_field
from screen_session import Session, fail, merge_into_planter_config, skip_without

# PlanterConfig.planter (3): num_rows (4) = 24, row_spacing (5) = 5.0.
ROWS_AND_SPACING = protobuf_field(3, 2, protobuf_field(4, 0, 24) + protobuf_field(5, 5, struct.pack("<f", 5.0)))


def run_until_dashboard(session, orvane, name):
    """Starts the program until its run screen shows, stops it; returns the
    bytes of the saved binary planter file."""
    program = session.start(orvane, name, ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"])
    program.wait_for_dashboard()
    program.stop()
    with open(os.path.join(session.work, "config", "planter_config.dat"), "rb") as planter:
        return planter.read()


def decoded_planter(proto_dir, data):
    return subprocess.run(["protoc", "--decode=veltrin.config.PlanterConfig", "-I", proto_dir, "PlanterConfig.proto"],
                          input=data, stdout=subprocess.PIPE, check=True).stdout.decode()


def planter_section(decoded):
    """The lines of the top-level planter section, its own fields indented by two."""
    lines = decoded.splitlines()
    if "planter {" not in lines:
        fail("the saved planter file has no planter section")
    start = lines.index("planter {") + 1
    return lines[start:lines.index("}", start)]


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "protoc")
    with Session(runtime, 480) as session:
        run_until_dashboard(session, orvane, "factory")
        # The first restart saves the rate modes it applied; from then on a restart changes nothing.
        run_until_dashboard(session, orvane, "settled")
        merge_into_planter_config(os.path.join(session.work, "config"), ROWS_AND_SPACING)
        loaded = run_until_dashboard(session, orvane, "loaded")
        planter = planter_section(decoded_planter(proto_dir, loaded))
        if "  num_rows: 24" not in planter:
            fail("the saved planter section lacks the 24 rows: %r" % planter[:40])
        if any(line.startswith("  row_spacing:") for line in planter):
            fail("the saved planter section keeps a row spacing: %r" % planter[:40])
        again = run_until_dashboard(session, orvane, "again")
        if again != loaded:
            changed = difflib.unified_diff(decoded_planter(proto_dir, loaded).splitlines(),
                                           decoded_planter(proto_dir, again).splitlines(), lineterm="", n=0)
            print("\n".join(list(changed)[:12]))
            fail("the planter file changed over a restart: %d bytes, then %d" % (len(loaded), len(again)))
    print("PASS")


if __name__ == "__main__":
    main()
