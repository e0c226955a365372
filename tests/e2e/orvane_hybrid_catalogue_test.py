#!/usr/bin/env python3
"""Starts the orvane program with a truncated hybrid catalogue: a header
naming five crops, three companies and nine hybrids whose records were cut
off. The program must reach its run screen, keep running, and end by
SIGTERM with status 0."""
import os
import struct
import sys

from screen_session import Session, skip_without


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb")
    with Session(runtime, 480) as session:
        folder = os.path.join(session.work, "hybrids")
        os.makedirs(folder, exist_ok=True)
        # Table references {count, self-relative offset}, records cut away.
        header = struct.pack("<8i", 5, 32, 3, 24, 9, 16, 0, 8)
        with open(os.path.join(folder, "hybrids.hydb"), "wb") as catalogue:
            catalogue.write(header + b"\x01\x00")
        program = session.start(orvane, "run", ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"])
        program.wait_for_dashboard()
        program.stop()


if __name__ == "__main__":
    main()
