#!/usr/bin/env python3
"""The slow operator's delay, as the harness and tools/slow-e2e take it: the
harness (operator_input) takes an ORV_E2E_INPUT_DELAY_S of seconds from 0
and refuses any other with a message naming the variable and its text, not
a traceback; tools/slow-e2e refuses a bad --delay or --jobs the same way,
before it builds or runs anything. The random taps refuse an ORV_E2E_SEED
that is no whole number the same way. Needs nothing but Python.

    input_delay_test.py SLOW_E2E"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# (ORV_E2E_INPUT_DELAY_S, the delay the harness takes, or None: refused)
DELAYS = [
    ("", 0.0),
    ("0", 0.0),
    ("2.5", 2.5),
    ("abc", None),
    ("-3", None),
    ("nan", None),
    ("inf", None),
]
# (tools/slow-e2e's arguments, the option its refusal names)
SLOW_E2E_REFUSALS = [
    (["--delay", "-1"], "--delay"),
    (["--delay=abc"], "--delay"),
    (["--delay", "inf"], "--delay"),
    (["--jobs", "0"], "--jobs"),
]

# (ORV_E2E_SEED, the seed the random taps take, or None: refused)
SEEDS = [
    ("17", 17),
    ("-4", -4),
    ("abc", None),
    ("1.5", None),
]


def harness_delay(text):
    """(status, output) of a process that imports the harness with the variable set to text."""
    env = {name: value for name, value in os.environ.items() if name != "ORV_E2E_INPUT_DELAY_S"}
    env["ORV_E2E_INPUT_DELAY_S"] = text
    done = subprocess.run([sys.executable, "-c", "import operator_input; print(operator_input.INPUT_DELAY_S)"],
                          cwd=HERE, env=env, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    slow_e2e = sys.argv[1]
    failures = []
    for text, delay in DELAYS:
        status, output = harness_delay(text)
        if delay is not None and (status != 0 or float(output) != delay):
            failures.append("%r: exit %d, %r, not the delay %g" % (text, status, output, delay))
        refusal = "FAIL: ORV_E2E_INPUT_DELAY_S is %r, not a number of seconds from 0" % text
        if delay is None and (status != 1 or output.strip() != refusal):
            failures.append("%r: exit %d, %r, not the refusal %r" % (text, status, output, refusal))
    for text, seed in SEEDS:
        done = subprocess.run([sys.executable, "-c", "import random_taps_test; print(random_taps_test.seed_of(%r))" %
                               text], cwd=HERE, capture_output=True, text=True)
        output = done.stdout + done.stderr
        if seed is not None and (done.returncode != 0 or output.strip() != str(seed)):
            failures.append("seed %r: exit %d, %r, not the seed %d" % (text, done.returncode, output, seed))
        refusal = "FAIL: ORV_E2E_SEED is %r, not a whole number" % text
        if seed is None and (done.returncode != 1 or output.strip() != refusal):
            failures.append("seed %r: exit %d, %r, not the refusal %r" % (text, done.returncode, output, refusal))
    for arguments, option in SLOW_E2E_REFUSALS:
        done = subprocess.run([sys.executable, slow_e2e, "--no-build", *arguments, "^no test$"], capture_output=True,
                              text=True)
        if done.returncode != 2 or "error: argument %s: " % option not in done.stderr or "Traceback" in done.stderr \
                or done.stdout:
            failures.append("slow-e2e %s: exit %d, %r%r, not its refusal" % (" ".join(arguments), done.returncode,
                                                                           done.stdout, done.stderr))
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d delays and seeds" % (len(DELAYS) + len(SLOW_E2E_REFUSALS) + len(SEEDS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
