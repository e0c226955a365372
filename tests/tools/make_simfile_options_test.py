#!/usr/bin/env python3
"""The simulation file writer's command line: --help prints the usage and
exits 0; an unknown option, an option without its value, a value it cannot
take, a value given to a flag or a wrong number of arguments prints what
was wrong and the usage, exits 2 and writes nothing; a good command line
writes its file.

    make_simfile_options_test.py ORV_MAKE_SIMFILE"""
import os
import subprocess
import sys
import tempfile

# (options given with an output file before or after them; a text the
# refusal holds)
REFUSED = [
    (["--bogus"], "unknown option --bogus"),
    (["-x"], "unknown option -x"),
    (["--duration"], "--duration needs a value"),
    (["--duration="], "--duration needs a value"),
    (["--duration=soon"], "--duration takes a positive number of seconds"),
    (["--fail-row=16"], "--fail-row takes a row from 0 to 15"),
    (["--row-seeds=3"], "--row-seeds takes a row"),
    (["--srm-event=2,902"], "--srm-event takes a row"),
    (["--load-rows=1,,2"], "--load-rows takes rows"),
    (["--krotor=1"], "--krotor takes no value"),
    (["150", "1", "2"], "one output file, then no, one or five numbers"),
    (["-5"], "unknown option -5"),
]


def run(tool, folder, arguments):
    return subprocess.run([tool] + arguments, cwd=folder, capture_output=True, text=True, timeout=120)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    tool = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        shown = run(tool, folder, ["--help"])
        if shown.returncode != 0 or not shown.stdout.startswith("usage: ") or "--duration=SECONDS" not in shown.stdout:
            fail("--help exited %d with %r" % (shown.returncode, shown.stdout))
        if os.listdir(folder):
            fail("--help wrote %s" % os.listdir(folder))

        cases = [([], "one output file")]
        for options, why in REFUSED:
            cases += [(["out.dat"] + options, why), (options + ["out.dat"], why)]
        for arguments, why in cases:
            refused = run(tool, folder, arguments)
            if refused.returncode != 2:
                fail("%s exited %d" % (arguments, refused.returncode))
            if why not in refused.stderr or "usage: " not in refused.stderr:
                fail("%s told %r" % (arguments, refused.stderr))
            if os.listdir(folder):
                fail("%s wrote %s" % (arguments, os.listdir(folder)))

        written = run(tool, folder, ["out.dat", "--duration=2", "--row-seeds=3,100", "--krotor"])
        if written.returncode != 0 or os.path.getsize(os.path.join(folder, "out.dat")) == 0:
            fail("a good command line exited %d (%s)" % (written.returncode, written.stderr))
    print("PASS")


if __name__ == "__main__":
    main()
