#!/usr/bin/env python3
"""A restore staged in "./restore" is put in place at the next start,
before the configuration loads. The first session saves a working set of a
24-row planter; the second starts with the factory 16-row one, then stages
the first session's configuration folder (as a whole restore from a backup
set leaves it, sealed by "restore_complete") with a link beside it that leads out of the working folder, and
starts again: the program must show its run screen with the 24-row set
loaded and saved again, "./restore" gone, the link neither followed nor
moved, and the debug log telling how many files were put in place."""
import os
import shutil
import sys
import tempfile

from screen_session import Session, fail, read_text, skip_without

PLANTER_LINES = "[Planter Configuration]\nplanter_num_rows=DB24\n"
START_OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]


def planter_rows(text):
    for line in text.splitlines():
        if line.startswith("planter_num_rows="):
            return line.split("=", 1)[1]
    return None


def save_24_row_set(orvane, runtime, options, destination):
    """Runs a session whose factory set has 24 rows and copies the
    configuration folder it saved to destination/config."""
    with Session(runtime, 480) as session:
        with open(os.path.join(session.work, "etc", "config.txt"), "a") as factory:
            factory.write(PLANTER_LINES)
        program = session.start(orvane, "backed_up", options)
        program.wait_for_dashboard()
        program.stop()
        shutil.copytree(os.path.join(session.work, "config"), os.path.join(destination, "config"))
    if planter_rows(read_text(os.path.join(destination, "config", "config.txt"))) != "DB24":
        fail("the first session did not save the 24-row set")


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb")
    backup = tempfile.mkdtemp()
    outside = tempfile.mkdtemp()
    try:
        save_24_row_set(orvane, runtime, START_OPTIONS, backup)

        secret = os.path.join(outside, "secret.txt")
        with open(secret, "w") as out:
            out.write("not to be moved")
        with Session(runtime, 480) as session:
            program = session.start(orvane, "factory", START_OPTIONS)
            program.wait_for_dashboard()
            program.stop()
            saved = os.path.join(session.work, "config", "config.txt")
            if planter_rows(read_text(saved)) == "DB24":
                fail("the factory set already has 24 rows")
            restore = os.path.join(session.work, "restore")
            shutil.copytree(os.path.join(backup, "config"), os.path.join(restore, "config"))
            os.symlink(secret, os.path.join(restore, "config", "linked.txt"))
            open(os.path.join(restore, "restore_complete"), "w").close()
            program = session.start(orvane, "restored", START_OPTIONS)
            program.wait_for_dashboard()
            program.wait_for(lambda: "Restore: " in program.text(), 30, "the restore was never applied")
            program.stop()
            if os.path.exists(restore):
                fail("./restore is still there")
            if planter_rows(read_text(saved)) != "DB24":
                fail("the restored set was not loaded: %r" % planter_rows(read_text(saved)))
            if os.path.lexists(os.path.join(session.work, "config", "linked.txt")):
                fail("the staged link was moved into ./config")
            if read_text(secret) != "not to be moved" or not os.path.exists(secret):
                fail("the link's target was touched")
            if " files put in place" not in program.text():
                fail("the debug log does not tell what was put in place")
    finally:
        shutil.rmtree(backup, ignore_errors=True)
        shutil.rmtree(outside, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
