#!/usr/bin/env python3
"""The liquid product mix screen (window 182) end to end.

A first start saves the working set; the test gives it a kDose HD product
on the factory's 16 rows. From the run screen the setup cell, the
"Systems" tab and the kDose picture open the hub (183), its product button
window 186 and its "Tank Mix\nSetup" cell window 182: the carrier row offers
"Click to add Carrier" and shows no name or quantity. A touch on it opens
the carrier's name keyboard; "Water" typed with Return opens the quantity
pad, where 250 and Return store the carrier. The saved client/farm/field
file then holds the carrier "Water" with 250 gallons in the field's mix.
After a restart the file still holds it, and window 182 reached the same
way shows the carrier's name and quantity. The program must exit 0. Exits
77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    kdose_product_mix_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import subprocess
import sys

from kdose_planter import PRODUCT_BUTTON, PRODUCT_WINDOW, kdose_fertility, open_product_setup
from planter_start import start_patched
from screen_session import GIVE_UP_S, Session, dark, fail, popup_frame, skip_without, tap_and_wait, text_width

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
# Window 186's "Tank Mix\nSetup" cell (index 11), 133 x 106.
TANK_MIX_CELL = (1 + 405 + 66, 51 + 214 + 53)
# Window 182's carrier row (content (0, 0), 268 x 105) with its name and
# quantity boxes (7 and 140, 57 from the row, 120 x 36; black on grey).
CARRIER_ROW = (1 + 134, 51 + 30)
CARRIER_NAME_BOX = (1 + 7 + 3, 51 + 57 + 3, 114, 30)
CARRIER_QUANTITY_BOX = (1 + 140 + 3, 51 + 57 + 3, 114, 30)
MIX_WINDOW = 182


def open_mix(run):
    open_product_setup(run, (PRODUCT_BUTTON, PRODUCT_WINDOW), (TANK_MIX_CELL, MIX_WINDOW))


def saved_tree(work, proto_dir):
    path = os.path.join(work, "config", "cff_config.dat")
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as binary:
        return subprocess.run(["protoc", "--decode=veltrin.protobuf.ClientFarmFieldConfig", "-I", proto_dir,
                               "ClientFarmFieldConfig.proto"], stdin=binary, capture_output=True).stdout.decode()


def holds_carrier(tree):
    """A field's mix holds, as its first ingredient, the carrier Water with 250 gallons."""
    return re.search(r'liquid_product \{[^{}]*ingredient \{\s*ryzel \{[^{}]*name: "Water".*?\}\s*\}\s*'
                     r'quantity: 250\s+units: GALLONS', tree, re.S) is not None


def carrier_shown(png):
    return text_width(png, CARRIER_NAME_BOX, dark) > 0 and text_width(png, CARRIER_QUANTITY_BOX, dark) > 0


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_patched(session, orvane, "edit", OPTIONS, kdose_fertility())
        run.wait_for_dashboard()
        open_mix(run)
        run.wait_for_screen(os.path.join(shots, "mix_empty.png"),
                            lambda png: "a popup covers the mix" if popup_frame(png) is not None
                            else "the empty carrier row shows a name or quantity" if carrier_shown(png) else None,
                            GIVE_UP_S)
        tap_and_wait(run, CARRIER_ROW, r"Active Setting 5$", MIX_WINDOW)
        run.screenshot(os.path.join(shots, "mix_carrier_name.png"))
        run.enter_text("Water", MIX_WINDOW, then=r"Active Setting 6$")
        run.screenshot(os.path.join(shots, "mix_carrier_quantity.png"))
        run.enter_text("250", MIX_WINDOW, then=r"Active Setting 0$")
        run.wait_for(lambda: holds_carrier(saved_tree(session.work, proto)), GIVE_UP_S,
                     "the saved field never held the carrier Water with 250 gallons")
        run.wait_for_screen(os.path.join(shots, "mix_carrier_added.png"),
                            lambda png: None if carrier_shown(png) else "the carrier row shows no name or quantity",
                            GIVE_UP_S)
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        if not holds_carrier(saved_tree(session.work, proto)):
            fail("the restart lost the carrier:\n%s" % saved_tree(session.work, proto))
        open_mix(run)
        run.wait_for_screen(os.path.join(shots, "mix_restarted.png"),
                            lambda png: None if carrier_shown(png) else "after the restart the carrier is not shown",
                            GIVE_UP_S)
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
