"""The kDose HD planter of the kDose tests and the taps to its screens.

Its planter file's fertility is one kDose HD product on row-control module
1, one section a row. On the running planter the simulation file writer
records a 16-row planter on kRotor drives with that product, and the planter
file is given kRotor drives and the Lintrel module the rate control needs;
the simulated section modules report the flow their pumps are commanded at
their line pressure."""
from planter_config_patch import FERTILITY, KROTOR_DRIVES, LINTREL_MODULE, kdose_hd_fertility
from planter_start import merged, record_simulation, replaced, start_patched
from screen_session import DASHBOARD_WINDOW, GIVE_UP_S, switch_line, tap_and_wait, wait_for_log
from setup_hubs import (BACK, CALIBRATION_HUB_WINDOW, HEALTH_CHECKS_HUB_WINDOW, SETUP_CELL, SETUP_WINDOW,
                        SYSTEMS_TAB, SYSTEMS_WINDOW, open_calibration_hub, open_health_checks_hub)

ROWS = 16
INCAB_UP = r"system_info_data Periph Incab state \d+ -> 1$"
# A section module of the last rows serving the product.
SECTIONS_UP = r"system_info_data Periph Liquid \d+ srm 1\d module \d+ state \d+ -> 1$"
CONTROL_PAGE = 194
KDOSE_CELL, KDOSE_HUB = (67, 336), 144
# The calibration hub's "kDose HD\nCalibrations" cell and the kDose Calibrations hub it opens.
KDOSE_CALIBRATIONS_CELL, KDOSE_CALIBRATIONS_HUB = (338, 240), 197
# The Down cell, whose fifth press in a row opens a kDose check's settings.
DOWN_CELL = (590, 336)
# Window 63's kDose button, the product setup (183) its first product opens (186).
KDOSE_BUTTON, PRODUCT_SETUP_WINDOW = (1 + 218 + 47, 51 + 210 + 40), 183
PRODUCT_BUTTON, PRODUCT_WINDOW = (137 + 60, 51 + 50), 186


def kdose_fertility(rows=ROWS, product_fields=b""):
    """The patch putting the kDose HD product, with the product fields given, in place of the factory's fertility."""
    return replaced(FERTILITY, kdose_hd_fertility(rows, product_fields))


def start_running_kdose(session, orvane, writer, name, options, product_fields=b"", writer_options=(), jumps=()):
    """The program started on the running kDose HD planter, past the control
    page it shows by itself, or the window of jumps it shows in its place
    (left by Back, each showing, as the operator does), and once the in-cab
    module and the last section modules report;
    each showing of the further windows of jumps, which the program opens by
    itself too, is left by Back from the start. The options must log the
    peripherals' states (--d_system_info)."""
    record_simulation(session, writer, "--krotor", "--kdose-hd", *writer_options)
    run = start_patched(session, orvane, name, options, kdose_fertility(ROWS, product_fields),
                        merged(KROTOR_DRIVES + LINTREL_MODULE))
    for window in jumps:
        run.answer_window(window, BACK)
    run.wait_for_dashboard()
    # The first look at the product's alarms shows the control page for its
    # low tank, unless a row has failed by then: the row's jump (a window of
    # jumps) goes first and the tank's state is kept, so no control page follows.
    first = wait_for_log(run, r"Window: do_switch\((%s)=" % "|".join(str(w) for w in (CONTROL_PAGE, *jumps)), 0,
                         GIVE_UP_S)
    if int(first.group(1)) == CONTROL_PAGE:
        # The control page may come after a window of jumps, which is left meanwhile.
        run.settle(CONTROL_PAGE)
        tap_and_wait(run, BACK, switch_line(DASHBOARD_WINDOW), CONTROL_PAGE)
    else:
        run.settle(DASHBOARD_WINDOW)
    run.answer_window(CONTROL_PAGE, BACK)
    wait_for_log(run, INCAB_UP, 0, GIVE_UP_S)
    wait_for_log(run, SECTIONS_UP, 0, GIVE_UP_S)
    return run


def open_kdose_hub(run):
    """From the run screen through the health-checks hub's kDose cell to the kDose hub (144)."""
    open_health_checks_hub(run)
    tap_and_wait(run, KDOSE_CELL, switch_line(KDOSE_HUB), HEALTH_CHECKS_HUB_WINDOW)


def open_kdose_calibrations(run):
    """From the run screen through the calibration hub's kDose cell to the kDose Calibrations hub (197)."""
    open_calibration_hub(run)
    tap_and_wait(run, KDOSE_CALIBRATIONS_CELL, switch_line(KDOSE_CALIBRATIONS_HUB), CALIBRATION_HUB_WINDOW)


def open_check_settings(run, window, settings_window):
    """From a kDose check's window to its settings window by five Down presses."""
    run.tap_times(*DOWN_CELL, 5, window, switch_line(settings_window))


def open_product_setup(run, *taps):
    """From the run screen through Setup and Systems to the kDose product
    setup (183), then each further (tap, window) in turn."""
    shown = DASHBOARD_WINDOW
    for tap, window in ((SETUP_CELL, SETUP_WINDOW), (SYSTEMS_TAB, SYSTEMS_WINDOW),
                        (KDOSE_BUTTON, PRODUCT_SETUP_WINDOW)) + taps:
        tap_and_wait(run, tap, switch_line(window), shown)
        shown = window
