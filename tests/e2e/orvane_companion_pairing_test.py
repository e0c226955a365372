#!/usr/bin/env python3
"""The companion app paired through the screen, end to end. From the run
screen, by taps: Setup, the Data tab, Web Setup, whose pairing panel says
that no key is stored while nothing listens on the companion port. "New Key"
makes one at once: the key box changes, the key file
"./config/companion_pairing.key" holds 32 bytes, and gnutls-cli with those
bytes under the identity "companion" completes a TLS 1.3 handshake with the
program; with another key it is refused. "New Key" again asks first, and
"No" keeps the key. After a restart the panel shows the same key, which
still pairs. The key never shows in the debug log. The test reads files
and never writes the configuration. Exits 77 (skipped) when Xvfb, xdotool
or gnutls-cli is missing.

    orvane_companion_pairing_test.py ORVANE RUNTIME"""
import os
import sys

from paired_companion import PairedCompanion, port_open
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, free_port, light, popup_key,
                            read_text, skip_without, switch_line, tap_and_wait, text_width)

SETUP_CELL = (598, 336)
DATA_TAB = (402, 73)
WEB_SETUP_TILE = (135, 288)
NEW_KEY_TILE = (135, 416)
# The pairing panel's key box, inside its tile.
KEY_BOX = (20, 280, 500, 60)
KEY_FILE = os.path.join("config", "companion_pairing.key")
MADE_LINE = "CONFIG: Companion pairing key made"
QUESTION_LINE = r"Showing popup .*make a new pairing key"
# What the tablet offers: TLS 1.3 only, with the pre-shared key.
TLS13_PSK = "NORMAL:-VERS-ALL:+VERS-TLS1.3:-KX-ALL:+ECDHE-PSK:+PSK"
OPTIONS = []
SETUP_WINDOW = 11
DATA_WINDOW = 64
WEB_SETUP_WINDOW = 69


def open_pairing_panel(run):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, WEB_SETUP_TILE, switch_line(WEB_SETUP_WINDOW), DATA_WINDOW)


def key_box_shot(run, png, unlike=None):
    """Screenshots until the key box shows text unlike the pixels given;
    returns the box's pixels."""
    shown = []

    def problem(shot):
        pixels = box_pixels(shot, KEY_BOX)
        if text_width(shot, KEY_BOX, light) == 0:
            return "the key box shows no text"
        if unlike is not None and pixels == unlike:
            return "the key box still shows what it showed before"
        shown[:] = [pixels]
        return None

    run.wait_for_screen(png, problem, GIVE_UP_S)
    return shown[0]


def stored_key(work):
    path = os.path.join(work, KEY_FILE)
    data = open(path, "rb").read() if os.path.exists(path) else b""
    if len(data) != 32:
        fail("the key file holds %d bytes, not 32" % len(data))
    return data


def handshake(port, key, within_s=10):
    """Whether gnutls-cli with the key completes a TLS 1.3 handshake; and its log."""
    with PairedCompanion(port, key.hex(), priority=TLS13_PSK) as tablet:
        paired = tablet.wait_paired(within_s)
        if not paired:
            tablet.ended(within_s)
        return paired, tablet.log()


def pairs(port, key):
    paired, log = handshake(port, key)
    if not paired:
        fail("the tablet with the shown key did not pair: " + log)
    if "TLS1.3" not in log:
        fail("the handshake was not TLS 1.3: " + log)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "xdotool", "gnutls-cli")
    port = free_port()
    with Session(runtime, 480) as session:
        shots = session.work
        run = session.start(orvane, "first", OPTIONS + ["--companion_port=%d" % port])
        run.wait_for_dashboard()
        open_pairing_panel(run)
        no_key = key_box_shot(run, os.path.join(shots, "no_key.png"))
        if port_open(port):
            fail("the companion port listens without a key")

        tap_and_wait(run, NEW_KEY_TILE, MADE_LINE, WEB_SETUP_WINDOW)
        shown = key_box_shot(run, os.path.join(shots, "key.png"), unlike=no_key)
        key = stored_key(session.work)
        run.wait_for(lambda: port_open(port), GIVE_UP_S, "the companion port does not listen with the new key")
        pairs(port, key)
        other = bytes(byte ^ 0x5A for byte in key)
        refused, log = handshake(port, other)
        if refused:
            fail("a tablet with another key paired: " + log)

        run.answer_popup(popup_key(tap_and_wait(run, NEW_KEY_TILE, QUESTION_LINE, WEB_SETUP_WINDOW)), 2)
        if stored_key(session.work) != key:
            fail("the key changed although the question was answered No")
        run.stop()

        again = session.start(orvane, "again", OPTIONS + ["--companion_port=%d" % port])
        again.wait_for_dashboard()
        open_pairing_panel(again)
        if key_box_shot(again, os.path.join(shots, "after_restart.png")) != shown:
            fail("after the restart the key box shows another key")
        again.wait_for(lambda: port_open(port), GIVE_UP_S, "the companion port does not listen after the restart")
        pairs(port, key)
        again.stop()
        for program in (run, again):
            if key.hex() in read_text(program.log).lower():
                fail("the key appears in the debug log")
    print("PASS: the key the pairing panel made and shows pairs the tablet over TLS 1.3, another key does not")
    return 0


if __name__ == "__main__":
    sys.exit(main())
