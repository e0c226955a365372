#!/usr/bin/env python3
"""Runs the orvane program twice in fresh working folders. The first start
turns the factory configuration into the working set: its configuration
text must hold the crop table, the seed-hybrid table and the planter and
sidedress sections with their keys. The second starts from a factory text
whose planter section sets the row layout DB24 and the hitch offset
3.5,0,0 and whose PCS section sets the Vellox minimum ground speed under
its older key name (and no binary planter file): the saved working set
must hold 24 rows and the hitch at x = -3.5, in its text and, decoded with
protoc, in its binary planter file, and its text the ground speed under
the current key name only. Every run must end by SIGTERM with status 0."""
import os
import subprocess
import sys

from screen_session import Session, fail, read_text, skip_without

PLANTER_LINES = ("[Planter Configuration]\nplanter_num_rows=DB24\ntractor_hitch_offset=3.5,0,0\n"
                 "[PCS Configuration]\nc_et_min_ground_speed=1.250000\n")


def saved_set(orvane, runtime, proto_dir, factory_extra):
    """Starts the program until its run screen shows, stops it; returns the
    saved text and the decoded binary planter file."""
    with Session(runtime, 480) as session:
        if factory_extra:
            with open(os.path.join(session.work, "etc", "config.txt"), "a") as factory:
                factory.write(factory_extra)
        program = session.start(orvane, "run", ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"])
        program.wait_for_dashboard()
        program.stop()
        text = read_text(os.path.join(session.work, "config", "config.txt"))
        with open(os.path.join(session.work, "config", "planter_config.dat"), "rb") as binary:
            decoded = subprocess.run(["protoc", "--decode=veltrin.config.PlanterConfig", "-I", proto_dir,
                                      "PlanterConfig.proto"], stdin=binary, capture_output=True, check=True).stdout
        return text, decoded.decode()


def section(text, name):
    """The lines of a section, up to the next section line."""
    start = text.find(name + "\n")
    if start < 0:
        fail("the saved text has no %s section" % name)
    body = text[start + len(name) + 1:]
    end = body.find("\n[")
    return body if end < 0 else body[:end + 1]


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "protoc")
    text, _ = saved_set(orvane, runtime, proto_dir, "")
    crops = section(text, "[Crop Configurations]")
    if not crops.startswith("crop_selected\tcrop_name\t") or crops.count("\n") < 2:
        fail("the crop table is %r" % crops[:200])
    if not section(text, "[Seed Hybrid Configurations]").startswith("seed_hybrid_active\tseed_hybrid_tank\t"):
        fail("the seed-hybrid table has no header")
    for name in ("[Planter Configuration]", "[Sidedress Configuration]"):
        planter = section(text, name)
        for key in ("planter_make=", "planter_num_rows=", "tractor_hitch_offset=", "variable_rate_control_state=",
                    "swath_section_count=", "population_set_point_8="):
            if "\n" + key not in "\n" + planter:
                fail("%s has no %s line" % (name, key))

    text, decoded = saved_set(orvane, runtime, proto_dir, PLANTER_LINES)
    planter = section(text, "[Planter Configuration]")
    if "planter_num_rows=DB24\n" not in planter or "tractor_hitch_offset=-3.500000,0.000000,0.000000\n" not in planter:
        fail("the saved planter section is %r" % planter[:600])
    if "num_rows: 24" not in decoded or "hitch_offset {\n    x: -3.5" not in decoded:
        fail("the saved planter file holds %r" % decoded[:800])
    pcs = section(text, "[PCS Configuration]")
    if "c_jc_min_ground_speed=1.250000\n" not in pcs or "c_et_" in text:
        fail("the saved PCS section is %r" % pcs[:600])
    print("PASS")


if __name__ == "__main__":
    main()
