#!/usr/bin/env python3
"""Display sharing between two programs on loopback, end to end. One
orvane plants on the simulator and shares its display on a free port
(--sim --rdp=PORT); the other views it (--rdp=PORT --rdh=127.0.0.1). Each
runs in a working folder and under an X server of its own. Within 60 s of
the sharer's connectors running, the viewer's population tile shows the
sharer's figure (within 2 %, and not zero). Then the sharer is killed: the
viewer logs the closed connection, keeps calling the server, and once a
sharer listens on the port again it connects and the new sharer takes it
as a viewer. Both programs then end with status 0. Exits 77 (skipped) when
Xvfb is missing."""
import os
import re
import signal
import subprocess
import sys
import time

from screen_session import Session, fail, free_port, skip_without

READY_LINE = "TessikConnector subsystem moving to running state"
CLOSED_LINE = "Closing socket: bad read, state = DC_RECV_SIZE."
CALL_LINE = "Call server"
VIEWER_STARTED = "Started remote display client thread"
SHARER_STARTED = "Started remote display server thread"
ACCEPTED = re.compile(r"Socket \d+ started, host = 127\.0\.0\.1, port = \d+\.")
GIVE_UP_S = 60
POPULATION_TOLERANCE = 0.02


def population(text):
    """The newest population figure of the population tile, None before one shows."""
    figures = re.findall(r"Tile \d+: Population \| (\d+(?:\.\d+)?)", text)
    return float(figures[-1]) if figures else None


def wait_for(condition, seconds, programs, what):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        for program in programs:
            if program.program.poll() is not None:
                fail("orvane ended (status %d) before %s" % (program.program.returncode, what))
        if time.monotonic() > deadline:
            fail("no %s in %d s" % (what, seconds))
        time.sleep(0.25)


def same_figure(sharer, viewer):
    shared, viewed = population(sharer.text()), population(viewer.text())
    if not shared or not viewed:
        return None
    return (shared, viewed) if abs(viewed - shared) <= POPULATION_TOLERANCE * shared else None


def main():
    orvane, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb")
    port = free_port()
    sharing = ["--sim", "--rdp=%d" % port, "--d_tile_texts"]
    with Session(runtime, 480) as sharer_folder, Session(runtime, 480) as viewer_folder:
        subprocess.run([simfile_writer, os.path.join(sharer_folder.work, "simdata", "sim_data.dat"), "150"],
                       check=True)
        sharer = sharer_folder.start(orvane, "sharer", sharing)
        viewer = viewer_folder.start(orvane, "viewer", ["--rdp=%d" % port, "--rdh=127.0.0.1", "--d_tile_texts"])
        programs = [sharer, viewer]
        wait_for(lambda: SHARER_STARTED in sharer.text(), GIVE_UP_S, programs, "sharer role")
        wait_for(lambda: VIEWER_STARTED in viewer.text(), GIVE_UP_S, programs, "viewer role")
        wait_for(lambda: ACCEPTED.search(sharer.text()), GIVE_UP_S, programs, "viewer taken by the sharer")
        wait_for(lambda: READY_LINE in sharer.text(), GIVE_UP_S, programs, "running connectors")
        shared, viewed = wait_for(lambda: same_figure(sharer, viewer), GIVE_UP_S, programs,
                                  "population figure of the sharer on the viewer")

        sharer.program.send_signal(signal.SIGKILL)
        sharer.program.wait()
        wait_for(lambda: CLOSED_LINE in viewer.text(), 10, [viewer], "closed connection on the viewer")
        calls = viewer.text().count(CALL_LINE)
        wait_for(lambda: viewer.text().count(CALL_LINE) >= calls + 2, 10, [viewer], "new calls of the server")

        again = sharer_folder.start(orvane, "sharer_again", ["--rdp=%d" % port])
        wait_for(lambda: ACCEPTED.search(again.text()), GIVE_UP_S, [again, viewer], "viewer back on the new sharer")
        viewer.stop()
        again.stop()
        print("PASS: the viewer showed the sharer's population %.1f as %.1f and reconnected to a new sharer"
              % (shared, viewed))


main()
