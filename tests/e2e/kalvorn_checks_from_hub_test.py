#!/usr/bin/env python3
"""The four Kalvorn checks run by taps from the run screen against the
simulated Kalvorn modules, end to end, each to its stored result.

A first start saves the working set; the planter file is then given Kalvorn
down force, applied force ramps of 2 s and an air purge of 4 s holds and
ramps, so the simulated row modules are Kalvorn modules, which run the test
the display hands them and answer it, and the head module reports the
hydraulic supply pressure. No option forces a system or starts a check.
Planting with Kalvorn control disabled, the display says so once (event
971); its "OK" opens the Kalvorn control page, whose Back returns to the run
screen. One tap on the simulated cab strip's Autoload cell lifts and holds
the auto-load switches the tests wait for.

From the run screen the setup cell, the Diagnose tab (88) and its Kalvorn
box open window 91, whose supply box shows the supply pressure the module
sends (2200 psi) and whose rows the commanded pressure (300 psi) and the
net applied down force the modules report (450 lb); every
row's load cell holds the simulated pins' load over a dozen updates.
Taps on the run screen's setup cell (window 11), the "Systems" tab (63) and
the Health checks picture (43) show the Kalvorn cell's label yellow (never
run); it opens the Kalvorn hub (119), whose tiles show yellow titles. Each
check in turn: its tile opens its window, "Press to Continue" starts it, the
modules run it to its end, the screen shows its result and the tile's
title turns white back on the hub. The modules stay present all along, the
replay's new starts too (the debug log says no row module disappeared), and
every Kalvorn row's load pin is detected (no notice of undetected down
force sensors). Voltage/current (120): ./data's
Orvane_Kalvorn_Voltage_Current_Tests.csv holds the modules' volts and
system_log.txt its passed event 966. Applied force (118) and advanced
applied force (116): their CSV logs list every module as responded, events
974 and 977 count every module reporting, and while running the screen
shows the supply pressure the module sends. Air purge (117): before the
start the screen shows the hold pressure and the supply pressure the module
sends, and event 964 names the test's settings (the planter file's 4 s
hold and ramp). The planter file's
healthcheck_timestamps hold the four times, the system log the events once
the program ends. After a restart in metric units window 91 shows the same
pressures in kPa and window 43 the Kalvorn cell's label white. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    kalvorn_checks_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from screen_session import (GIVE_UP_S, Session, fail, read_text, skip_without, switch_line, tap_and_wait, wait_for_log)
from diagram_readings_test import set_metric
from level_two_pages_test import open_diagnose_tab
from planter_config_patch import float_field, protobuf_field
from planter_start import merged, start_patched
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, WHITE, YELLOW, ink_in, open_health_checks_hub, stored_check_times

OPTIONS = ["--sim", "--virtual_incab", "--d_kv_voltage_current_test", "--d_kv_applied_force_test",
           "--d_kv_air_purge_test", "--d_window_texts", "--d_downforce"]
# PlanterConfig.down_force (12, length 2) . down_force_system (1) = DOWN_FORCE_SYSTEM_KALVORN (5).
KALVORN_DOWN_FORCE = bytes([0x62, 2, 0x08, 5])
# PlanterConfig.kalvorn (14): applied_force_test (17) . ramp_time (3) of
# 2 s, air_purge_test (18) . hold_time (2) and ramp_time (3) of 4 s, the
# shortest the air purge's settings take.
SHORT_TEST_TIMES = protobuf_field(14, 2, protobuf_field(17, 2, float_field(3, 2.0)) +
                                  protobuf_field(18, 2, float_field(2, 4.0) + float_field(3, 4.0)))
KALVORN_DISABLED_NOTICE = (2, 971)
DOWN_FORCE_WINDOW = 76
# The strip's Autoload cell: one tap lifts and holds the auto-load switches.
AUTOLOAD = (240, 526)
KALVORN_CELL = (67, 240)
# The label box of the Kalvorn cell on window 43.
KALVORN_LABEL = (10, 216, 120, 50)
KALVORN_HUB = 119
PRESS_TO_CONTINUE = (271, 290)
# The supply pressure of the simulated Kalvorn head module, psi.
SUPPLY_PSI = 2200
DATA_CSV = "Orvane_Kalvorn_%s_Tests.csv"
# A force test's module line: row, responses, responded.
FORCE_LINE = r"^\d+,[1-9]\d*,responded$"
# Each check: its tile on the hub (where it is tapped, the screen box of its
# title), its window, the data processing log line of its end, its CSV log
# (name, title, a module's line), its event, its timestamp field and the
# supply text its window shows, with the state it shows it in.
CHECKS = [
    {"name": "voltage/current", "tap": (94, 166), "title": (16, 81, 156, 94), "window": 120,
     "done": r"KalvornVoltageCurrentTest _update_state _state changed from 2 to 3",
     "csv": (DATA_CSV % "Voltage_Current", "[Kalvorn Voltage Current Health Check]",
             r"^[^,\n]+,[1-9]\d*,13\.50,12\.90,0\.60,pass$"),
     "event": r"^966\t.* idle 13\.50-13\.50 volts active 12\.90-12\.90 volts .* (\d+) of \1 SRMs reporting",
     "stamp": "kalvorn", "supply": None},
    {"name": "applied force", "tap": (446, 166), "title": (368, 81, 156, 94), "window": 118,
     "done": r"KalvornAppliedForceTest _update_state _state changed from 2 to 3",
     "csv": (DATA_CSV % "Applied_Force", "[Kalvorn Applied Force Health Check]", FORCE_LINE),
     "event": r"^974\t.* - (\d+) of \1 SRMs reporting", "stamp": "kalvorn_applied_force",
     "supply": "Supply Pressure: %d psi" % SUPPLY_PSI},
    {"name": "advanced applied force", "tap": (446, 366), "title": (368, 281, 156, 94), "window": 116,
     "done": r"KalvornAdvancedAppliedForceTest _update_state _state changed from 2 to 3",
     "csv": (DATA_CSV % "Advanced_Applied_Force", "[Kalvorn Advanced Applied Force Health Check]", FORCE_LINE),
     "event": r"^977\t.* - (\d+) of \1 SRMs reporting", "stamp": "kalvorn_advanced",
     "supply": "Supply Pressure: %d psi" % SUPPLY_PSI},
    {"name": "air purge", "tap": (94, 366), "title": (16, 281, 156, 94), "window": 117,
     "done": r"KalvornAirPurgeTest _update_state _state changed from 2 to 3", "csv": None,
     "event": r"^964\t.*\t- 1000 psi hold 4\.00 sec ramp 4\.00 sec \d+ cycles", "stamp": "kalvorn_airpurge",
     "supply": "Hold Pressure: 1000 psi            Supply Pressure: %d psi" % SUPPLY_PSI},
]
DIAGNOSE_WINDOW, KALVORN_DIAGRAM = 88, 91
# The Diagnose tab's Kalvorn box and the right column's Home.
KALVORN_BOX = (272, 126)
HOME = (590, 48)
# What window 91 shows of the simulated modules: the supply box, each
# row's commanded pressure (300 psi) and the net applied down force its
# module reports (450 lb), in English and metric units.
DIAGRAM_FIGURES = {"english": ("Supply Pres\n%d psi" % SUPPLY_PSI, "300", "450"),
                   "metric": ("Supply Pres\n%.0f kPa" % (SUPPLY_PSI * 6.8947625), "%.0f" % (300 * 6.8947625),
                              "%d" % int(450 * 0.4536))}
# The rows window 91 shows at once, and each row's cells (load cell,
# command pressure, command force, net applied force).
ROWS_SHOWN = 9
ROW_CELLS = 4
# A text set with every shown row's cells: the title, the rows, the supply
# and control mode boxes.
FULL_CELLS = 1 + ROW_CELLS * ROWS_SHOWN + 2
# The down-force updates (one a block, about a second) over which the loads
# must hold, and the debug line of each (--d_downforce).
LOAD_UPDATES = 12
PIN_UPDATE = "Pin events(0):"
# A check's run: the modules' time and the wait for the switches.
RUN_S = 180


def window_shows(run, window, text, after):
    """Waits for a logged text set of the window, past the offset, that holds the text."""
    shown = re.compile(r"^\d+: Window %d texts: .*%s" % (window, re.escape(text.replace("\n", "\\n"))), re.M)
    run.wait_for(lambda: shown.search(run.text(), after), GIVE_UP_S,
                 "window %d never showed %r" % (window, text))


def to_run_screen_past_notice(run):
    """Answers the Kalvorn-disabled notice of a planting start and comes back to the run screen."""
    run.wait_for_dashboard()
    run.answer_popup(KALVORN_DISABLED_NOTICE, 1, switch_line(DOWN_FORCE_WINDOW))
    tap_and_wait(run, BACK, switch_line(0), DOWN_FORCE_WINDOW)


def kalvorn_diagram_shows(run, units):
    """From the run screen through the Diagnose tab's Kalvorn box to window
    91, which must show the simulated supply pressure and every shown row's
    commanded pressure and net applied down force, and hold the loads;
    Home returns to the run screen."""
    open_diagnose_tab(run)
    tap_and_wait(run, KALVORN_BOX, switch_line(KALVORN_DIAGRAM), DIAGNOSE_WINDOW)
    supply, command, net_force = DIAGRAM_FIGURES[units]
    texts = re.compile(r"^\d+: Window %d texts: (.*)$" % KALVORN_DIAGRAM, re.M)
    last = ["no texts of window 91 logged"]

    def shown():
        found = texts.findall(run.text())
        if not found:
            return False
        cells = found[-1].split(" | ")
        last[0] = "window 91 shows %r" % cells
        net_forces = cells[ROW_CELLS:1 + ROW_CELLS * ROWS_SHOWN:ROW_CELLS]
        return (supply.replace("\n", "\\n") in cells and cells.count(command) >= ROWS_SHOWN and
                net_forces == [net_force] * ROWS_SHOWN)

    run.wait_for(shown, GIVE_UP_S, lambda: last[0])
    loads_stay(run, texts, len(run.text()))
    tap_and_wait(run, HOME, switch_line(0), KALVORN_DIAGRAM)


def shown_loads(update):
    """The load cell of each shown row in one logged text set of window 91,
    or None when a row shows none: a block in which its module reported no
    load leaves the cell blank (a blank text is not logged)."""
    cells = update.split(" | ")
    return cells[1:1 + ROW_CELLS * ROWS_SHOWN:ROW_CELLS] if len(cells) == FULL_CELLS else None


def loads_stay(run, texts, after):
    """Over the next LOAD_UPDATES down-force updates (the debug log's
    "Pin events(0):" lines) every shown row's load cell on window 91 that
    shows a load shows the one load the simulated pins press with (the
    window logs its texts when they change)."""
    run.wait_for(lambda: run.text().count(PIN_UPDATE, after) >= LOAD_UPDATES, GIVE_UP_S,
                 "fewer than %d down-force updates" % LOAD_UPDATES)
    text = run.text()
    updates = texts.findall(text[:after])[-1:] + texts.findall(text, after)
    loads = [shown for shown in map(shown_loads, updates) if shown]
    first = loads[0][0] if loads else ""
    if not re.fullmatch(r"[1-9]\d*", first) or any(load != first for shown in loads for load in shown):
        fail("window 91's load cells do not hold one pressing load: %r" % [shown_loads(update) for update in updates])


def run_check(run, session, check, shots):
    title = "the %s tile's title" % check["name"]
    run.wait_for_screen(os.path.join(shots, "hub-before-%d.png" % check["window"]),
                        ink_in(check["title"], title, YELLOW, WHITE), GIVE_UP_S)
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, check["tap"], switch_line(check["window"]), KALVORN_HUB).end()
    if check["window"] == 117:
        window_shows(run, 117, check["supply"], after)
    run.tap(*PRESS_TO_CONTINUE, window=check["window"])
    if check["window"] in (118, 116):
        window_shows(run, check["window"], check["supply"], after)
    wait_for_log(run, check["done"], after, RUN_S)
    run.screenshot(os.path.join(shots, "result-%d.png" % check["window"]))

    if check["csv"]:
        name, csv_title, line = check["csv"]
        data = os.path.join(session.work, "data", name)
        block = run.wait_for(lambda: csv_title in read_text(data) and read_text(data), GIVE_UP_S,
                             "no block in " + name)
        if not re.search(line, block, re.M):
            fail("no passing module in the stored %s test:\n%s" % (check["name"], block[:2000]))
    tap_and_wait(run, BACK, switch_line(KALVORN_HUB), check["window"])
    run.wait_for_screen(os.path.join(shots, "hub-after-%d.png" % check["window"]),
                        ink_in(check["title"], title, WHITE, YELLOW), GIVE_UP_S)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_patched(session, orvane, "check", OPTIONS, merged(KALVORN_DOWN_FORCE + SHORT_TEST_TIMES))
        to_run_screen_past_notice(run)
        kalvorn_diagram_shows(run, "english")
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "checks-before.png"),
                            ink_in(KALVORN_LABEL, "the Kalvorn cell's label", YELLOW, WHITE), GIVE_UP_S)
        run.tap(*AUTOLOAD, window=HEALTH_CHECKS_HUB_WINDOW)
        tap_and_wait(run, KALVORN_CELL, switch_line(KALVORN_HUB), HEALTH_CHECKS_HUB_WINDOW)
        for check in CHECKS:
            run_check(run, session, check, shots)

        stamps = stored_check_times(run, session, proto, *(check["stamp"] for check in CHECKS))
        for problem in ("has disappeared", "not detected on row"):
            found = re.search(r"^.*%s.*$" % problem, run.text(), re.M)
            if found:
                fail("the debug log says: " + found.group(0))
        run.stop()
        # The program saves its system log as it ends.
        events = read_text(os.path.join(session.work, "system_log.txt"))
        for check in CHECKS:
            if not re.search(check["event"], events, re.M):
                fail("no %s event in system_log.txt, which ends:\n%s" % (check["name"], events[-1500:]))

        set_metric(os.path.join(session.work, "config"))
        run = session.start(orvane, "restart", OPTIONS)
        to_run_screen_past_notice(run)
        kalvorn_diagram_shows(run, "metric")
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "checks-after.png"),
                            ink_in(KALVORN_LABEL, "the Kalvorn cell's label", WHITE, YELLOW), GIVE_UP_S)
        run.stop()
    print("PASS: the four Kalvorn checks passed and were stored (%s)" % stamps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
