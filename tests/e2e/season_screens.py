"""Tap sequences through the setup and data management screens, as an
operator would tap them on the 640x480 touch screen: the on-screen
keyboard and keypad, the Setup tab's panels, the planter, population,
swath section, hybrid and field screens, and the Data tab's import.

Every tap names the window it is for; one that changes the screen waits
for the debug log's line of the change ("Window: do_switch(N=" or "Active
Setting N"), never for a time."""
import os
import re

from screen_session import (GIVE_UP_S, box_pixels, dark, pixel, popup_frame, popup_key, setting_line, switch_line,
                            tap_and_wait, text_width, wait_for_log)

# The navigation column.
HOME_CELL = (590, 48)
ENTER_CELL = (590, 144)
UP_CELL = (590, 240)
DOWN_CELL = (590, 336)
BACK_CELL = (590, 430)
# The run screen's setup cell and the Setup tab's tabs and panels.
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (130, 73)
DATA_TAB = (402, 73)
PLANTER_PANEL = (130, 170)
FIELD_PANEL = (406, 169)
POPULATION_PANEL = (130, 310)
HYBRIDS_PANEL = (405, 300)

DASHBOARD_WINDOW = 0
SETUP_WINDOW = 11
PLANTER_WINDOW = 21
HYBRID_LIST_WINDOW = 18
HYBRID_EDIT_WINDOW = 19
POPULATION_WINDOW = 172
LINTREL_HUB_WINDOW = 26
SWATH_WINDOW = 36
SWATH_STYLE_WINDOW = 37
FIELD_WINDOW = 49
FARM_WINDOW = 50
CLIENT_WINDOW = 51
SYSTEMS_WINDOW = 63
DATA_WINDOW = 64
IMPORT_WINDOW = 65

# The name keyboard: the keys of each row from its first key's centre, one
# key pitch apart.
KEY_PITCH = 48
KEY_ROWS = [("1234567890", 26, 210), ("qwertyuiop", 47, 258), ("asdfghjkl", 58, 305), ("zxcvbnm", 86, 353)]
SPACE_KEY = (265, 402)
KEYBOARD_BACK = (506, 210)
# The number keypad.
KEYPAD = {"7": (114, 186), "8": (218, 186), "9": (322, 186), "4": (114, 266), "5": (218, 266), "6": (322, 266),
          "1": (114, 346), "2": (218, 346), "3": (322, 346), "0": (165, 426), ".": (322, 426)}
KEYPAD_BACK = (425, 186)


def grey(r, g, b):
    return 100 < r < 170 and abs(r - g) < 8 and abs(r - b) < 8


def key_point(char):
    """The screen point of a key of the name keyboard."""
    if char == " ":
        return SPACE_KEY
    for keys, first_x, y in KEY_ROWS:
        if char.lower() in keys:
            return first_x + KEY_PITCH * keys.index(char.lower()), y
    raise ValueError("no key for %r" % char)


# The keys and the Back key of the name keyboard and of the number keypad
# (the keypad of enter_text and tap_text).
NAME_KEYBOARD = (key_point, KEYBOARD_BACK)
NUMBER_KEYPAD = (KEYPAD.get, KEYPAD_BACK)


def type_on_keypad(run, digits, window):
    """Makes the number keypad of window hold the digits, tapped key by key."""
    run.tap_text(digits, window, *NUMBER_KEYPAD)


def type_on_keyboard(run, text, window):
    """Makes the name keyboard of window hold the text, tapped key by key;
    the keyboard capitalises the first letter by itself: the text is a
    capital and then lower case."""
    run.tap_text(text, window, *NAME_KEYBOARD)


def open_setup_tab(run):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)


def start_on_setup_tab(session, orvane, name, options, fill_drive):
    """The session's folder gets a "shots" folder and fill_drive(its "./usb");
    the program starts and its Setup tab is opened. Returns the program and
    the shots folder."""
    shots = os.path.join(session.work, "shots")
    os.makedirs(shots)
    fill_drive(os.path.join(session.work, "usb"))
    run = session.start(orvane, name, options)
    run.wait_for_dashboard()
    open_setup_tab(run)
    return run, shots


def go_home(run, window):
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), window)


def answer_popup(run, png, pattern, button=0):
    """Answers the popup shown now, one the test waited for, by button 0
    (the only one), 1 (left) or 2 (right) once the screen shows it (kept in
    png), and waits for the line matching the pattern after the answer."""
    def expected_popup():
        run.settle()
        return run.shown_popup()

    key = run.wait_for(expected_popup, GIVE_UP_S, "no popup the test waited for is shown to answer")
    run.wait_for_screen(png, lambda shot: None if popup_frame(shot) else "popup %s is not on the screen" % (key,),
                        GIVE_UP_S)
    run.answer_popup(key, max(button, 1), pattern)


# The planter screen's buttons and the 16 rows and 30 in entries of its lists.
ROWS_BUTTON = (337, 98)
SPACING_BUTTON = (467, 118)
SIXTEEN_ROWS = (203, 285)
THIRTY_INCHES = (466, 249)


def set_planter_rows_and_spacing(run):
    """Setup tab, Planter: 16 rows on 30-inch rows; Enter leads back."""
    tap_and_wait(run, PLANTER_PANEL, switch_line(PLANTER_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, ROWS_BUTTON, setting_line(2), PLANTER_WINDOW)
    tap_and_wait(run, SIXTEEN_ROWS, setting_line(0), PLANTER_WINDOW)
    tap_and_wait(run, SPACING_BUTTON, setting_line(3), PLANTER_WINDOW)
    tap_and_wait(run, THIRTY_INCHES, setting_line(0), PLANTER_WINDOW)
    tap_and_wait(run, ENTER_CELL, switch_line(SETUP_WINDOW), PLANTER_WINDOW)


# The planter screen's Drive Type button and its list's "Lintrel" entry.
DRIVE_TYPE_BUTTON = (337, 194)
LINTREL_DRIVES = (270, 241)
DRIVE_TYPE_ITEM = 11


def set_lintrel_drives(run):
    """Setup tab, Planter: the drive type Lintrel (hydraulic drives); Enter leads back."""
    tap_and_wait(run, PLANTER_PANEL, switch_line(PLANTER_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, DRIVE_TYPE_BUTTON, setting_line(DRIVE_TYPE_ITEM), PLANTER_WINDOW)
    tap_and_wait(run, LINTREL_DRIVES, setting_line(0), PLANTER_WINDOW)
    tap_and_wait(run, ENTER_CELL, switch_line(SETUP_WINDOW), PLANTER_WINDOW)


# The population screen: set point 1's box; "Single Setting" is the Enter cell.
SET_POINT_1 = (67, 165)


def set_population(run, population, single_saved):
    """Setup tab, Population: set point 1 typed on the keypad, then
    "Single Setting", which logs nothing: single_saved() tells when the
    saved working set holds it."""
    tap_and_wait(run, POPULATION_PANEL, switch_line(POPULATION_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, SET_POINT_1, setting_line(1), POPULATION_WINDOW)
    run.enter_text(str(population), POPULATION_WINDOW, then=setting_line(0), enter=ENTER_CELL, keypad=NUMBER_KEYPAD)
    run.tap(*ENTER_CELL, window=POPULATION_WINDOW, holds=single_saved)
    tap_and_wait(run, BACK_CELL, switch_line(SETUP_WINDOW), POPULATION_WINDOW)


# The Systems tab's picture of the liquid and drive systems, the drive motor
# setup's first motor, and the entries of its control state and rows lists.
DRIVES_PICTURE = (266, 301)
DRIVE_MOTOR_WINDOW = 40
DRIVE_MOTOR_EDIT_WINDOW = 41
FIRST_DRIVE_MOTOR = (136, 228)
SEEDING_STATE = (100, 142)
ALL_ROWS_DRIVEN = (100, 110)


def set_seeding_drive_on_all_rows(run):
    """Systems tab, drive motor setup: drive motor 1 seeds every row; its
    brand is kept (Enter), which ends the chain on the motor setup."""
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, DRIVES_PICTURE, switch_line(DRIVE_MOTOR_WINDOW), SYSTEMS_WINDOW)
    tap_and_wait(run, FIRST_DRIVE_MOTOR, setting_line(1), DRIVE_MOTOR_WINDOW)
    tap_and_wait(run, SEEDING_STATE, setting_line(2), DRIVE_MOTOR_EDIT_WINDOW)
    tap_and_wait(run, ALL_ROWS_DRIVEN, setting_line(4), DRIVE_MOTOR_EDIT_WINDOW)
    tap_and_wait(run, ENTER_CELL, switch_line(DRIVE_MOTOR_WINDOW), DRIVE_MOTOR_EDIT_WINDOW)


# The Systems tab's Lintrel tile and the hub's swath configuration.
LINTREL_TILE = (266, 400)
SWATH_CONFIGURATION = (337, 100)
CONTROL_STYLE_BOX = (67, 118)
CONTROL_STYLE_VALUE = (10, 104, 116, 28)
SECTION_COUNT_EDGE = (150, 110)
SECTION_COUNT_BOX = (202, 118)
ROW_CLUTCHES = (356, 241)
AIR_CLUTCHES = (140, 195)
# The section count list: its entries, by count.
SECTION_COUNTS = {2: (96, 153), 3: (270, 153), 4: (443, 153), 6: (96, 241), 8: (270, 241), 12: (443, 241),
                  16: (96, 329), 24: (270, 329), 32: (443, 329)}
# The section lines, five a page: the "Rows in Section" button of a line.
SECTION_ROWS_X = 450
SECTION_ROWS_HALF_WIDTH, SECTION_ROWS_HALF_HEIGHT = 66, 16
SECTION_LINE_Y = [226, 281, 336, 391, 446]
LINES_PER_PAGE = 5
# The section's row ticks: rows 1 to 8 and 9 to 16.
TICK_X, TICK_PITCH, TICK_Y = 67, 58, (213, 261)
TICK_TEXT_HALF_WIDTH = 18
# The section numbers of the page shown.
SECTION_LINES_BOX = (4, 200, 140, 270)


def tick_point(row):
    """The tick of planter row (from 1) in the section rows editor."""
    return TICK_X + TICK_PITCH * ((row - 1) % 8), TICK_Y[(row - 1) // 8]


def section_rows_box(section):
    """The box of a section line's rows, on the page shown."""
    y = SECTION_LINE_Y[(section - 1) % LINES_PER_PAGE]
    return SECTION_ROWS_X - SECTION_ROWS_HALF_WIDTH, y - SECTION_ROWS_HALF_HEIGHT, 2 * SECTION_ROWS_HALF_WIDTH, \
        2 * SECTION_ROWS_HALF_HEIGHT


def edit_section_rows(run, shots, section, rows):
    """Opens the rows editor of the section (from 1) on the page shown,
    taps the rows' ticks once they are drawn and enters them; done once the
    section's line shows its new rows (the next editor starts from the rows
    the screen has)."""
    png = os.path.join(shots, "section_ticks.png")
    run.screenshot(png)
    before = box_pixels(png, section_rows_box(section))
    tap_and_wait(run, (SECTION_ROWS_X, SECTION_LINE_Y[(section - 1) % LINES_PER_PAGE]), setting_line(1),
                 SWATH_WINDOW)
    beside_tick = (TICK_X - TICK_TEXT_HALF_WIDTH, TICK_Y[0])
    run.wait_for_screen(png, lambda shot: None if dark(*pixel(shot, *beside_tick)) else "no row ticks drawn",
                        GIVE_UP_S)
    for row in rows:
        run.tap(*tick_point(row), window=SWATH_WINDOW)
    tap_and_wait(run, ENTER_CELL, setting_line(0), SWATH_WINDOW)
    # The next editor is opened once the lines are drawn again.
    run.wait_for_screen(png, lambda shot: None if not dark(*pixel(shot, *beside_tick)) else "the row ticks stay",
                        GIVE_UP_S)
    run.wait_for_screen(png, lambda shot: None if box_pixels(shot, section_rows_box(section)) != before
                        else "section %d does not show its new rows" % section, GIVE_UP_S)


def show_section_page(run, shots, page, section):
    """Pages the section lines up or down to the page of the section (from
    1), each page waited for on the screen; returns that page."""
    wanted = (section - 1) // LINES_PER_PAGE
    png = os.path.join(shots, "section_page.png")
    while page != wanted:
        run.screenshot(png)
        before = box_pixels(png, SECTION_LINES_BOX)
        run.tap(*(DOWN_CELL if page < wanted else UP_CELL), window=SWATH_WINDOW)
        run.wait_for_screen(png, lambda shot: None if box_pixels(shot, SECTION_LINES_BOX) != before
                            else "the section lines did not page", GIVE_UP_S)
        page += 1 if page < wanted else -1
    return page


# The factory planter's sections: two rows each, section s on rows 2s-1 and 2s.
FACTORY_SECTIONS = 8


def set_swath_section_per_row(run, rows, shots):
    """Systems tab, Lintrel, Swath Configuration: air row clutches and one
    section a row. A grown count keeps the rows of the sections there were,
    so their rows are unticked first; then each section gets its row."""
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, LINTREL_TILE, switch_line(LINTREL_HUB_WINDOW), SYSTEMS_WINDOW)
    tap_and_wait(run, SWATH_CONFIGURATION, switch_line(SWATH_WINDOW), LINTREL_HUB_WINDOW)
    # The boxes take touches once they are drawn: the section count's box
    # is grey without a style (the hub shows a yellow box there).
    run.wait_for_screen(os.path.join(shots, "swath_setup.png"),
                        lambda png: None if grey(*pixel(png, *SECTION_COUNT_EDGE)) else "no section count box drawn",
                        GIVE_UP_S)
    png = os.path.join(shots, "swath_style.png")
    run.screenshot(png)
    before = box_pixels(png, CONTROL_STYLE_VALUE)
    tap_and_wait(run, CONTROL_STYLE_BOX, setting_line(1), SWATH_WINDOW)
    tap_and_wait(run, ROW_CLUTCHES, setting_line(2), SWATH_STYLE_WINDOW)
    tap_and_wait(run, AIR_CLUTCHES, setting_line(0), SWATH_STYLE_WINDOW)
    # The section count takes touches once the screen has the style.
    run.wait_for_screen(png, lambda shot: None if box_pixels(shot, CONTROL_STYLE_VALUE) != before
                        else "the swath screen does not show the new style", GIVE_UP_S)
    tap_and_wait(run, SECTION_COUNT_BOX, setting_line(2), SWATH_WINDOW)
    tap_and_wait(run, SECTION_COUNTS[rows], setting_line(0), SWATH_WINDOW)
    page = 0
    for section in range(1, FACTORY_SECTIONS + 1):
        page = show_section_page(run, shots, page, section)
        edit_section_rows(run, shots, section, (2 * section - 1, 2 * section))
    for section in range(1, rows + 1):
        page = show_section_page(run, shots, page, section)
        edit_section_rows(run, shots, section, (section,))


# The hybrid list's first tile, its rows box, and the rows list's "All".
FIRST_HYBRID_TILE = (67, 290)
FIRST_TILE_ROWS_BOX = (10, 244, 112, 26)
HYBRID_NAME_BOX = (8, 148, 252, 33)
ALL_ROWS = (270, 241)


def add_hybrid_on_all_rows(run, name, shots):
    """Setup tab, hybrids: the first tile's choice list, "Add Hybrid" (Enter)
    with no catalogue opens the name keyboard; the new hybrid's edit screen
    and Enter lead to its rows, where "All" plants it on every row."""
    tap_and_wait(run, HYBRIDS_PANEL, switch_line(HYBRID_LIST_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, FIRST_HYBRID_TILE, setting_line(1), HYBRID_LIST_WINDOW)
    tap_and_wait(run, ENTER_CELL, setting_line(3), HYBRID_EDIT_WINDOW)
    run.enter_text(name, HYBRID_EDIT_WINDOW, then=setting_line(0), enter=ENTER_CELL, keypad=NAME_KEYBOARD)
    # The edit screen's rows reach the new hybrid once it shows its name.
    run.wait_for_screen(os.path.join(shots, "hybrid_edit.png"),
                        lambda png: None if text_width(png, HYBRID_NAME_BOX, dark) > 10 else "no hybrid name shown",
                        GIVE_UP_S)
    tap_and_wait(run, ENTER_CELL, setting_line(10), HYBRID_EDIT_WINDOW)
    tap_and_wait(run, ALL_ROWS, switch_line(HYBRID_LIST_WINDOW), HYBRID_EDIT_WINDOW)
    # Leaving asks about unassigned rows until the list has the new rows.
    run.wait_for_screen(os.path.join(shots, "hybrid_rows.png"),
                        lambda png: None if text_width(png, FIRST_TILE_ROWS_BOX, dark) > 10
                        else "the first hybrid tile shows no rows", GIVE_UP_S)
    tap_and_wait(run, BACK_CELL, switch_line(SETUP_WINDOW), HYBRID_LIST_WINDOW)


# The client, farm and field pick screens: the client tile, and the list's
# buttons when it holds one (middle) or two (right one) entries.
CLIENT_TILE = (90, 118)
ONLY_LISTED = (270, 358)
SECOND_OF_TWO_LISTED = (356, 358)
BUTTON_TEXT_HALF_WIDTH = 60
BUTTON_TEXT_HALF_HEIGHT = 28
# The field's main view.
FIELD_NAME_VALUE_BOX = (192, 89, 155, 44)
PRESCRIPTION_BUTTON = (449, 257)


def wait_for_button(run, png, point):
    """Screenshots until a dark list button lies under the point (below its text)."""
    fill = (point[0] + BUTTON_TEXT_HALF_WIDTH, point[1] + BUTTON_TEXT_HALF_HEIGHT)
    run.wait_for_screen(png, lambda shot: None if dark(*pixel(shot, *fill)) else "no button at %s" % (point,),
                        GIVE_UP_S)


def create_named(run, name, shots, listed_at, window):
    """"Create New" on the pick screen window, the name typed and entered:
    the list comes back with a button at listed_at."""
    tap_and_wait(run, ENTER_CELL, setting_line(2), window)
    # The list opens at once, and again when the new entry comes back from
    # the store; its buttons take touches once drawn after that.
    opened = run.enter_text(name, window, then=setting_line(1), enter=ENTER_CELL, keypad=NAME_KEYBOARD)
    wait_for_log(run, setting_line(1), opened.end(), GIVE_UP_S)
    wait_for_button(run, os.path.join(shots, "listed_%s.png" % name), listed_at)


def create_client_farm_field(run, client, farm, field, shots):
    """Setup tab, Field: the client tile opens the client list, where a new
    client is made and picked; its farm list, where a new farm is made;
    the client again, then the farm, open its field list, where the new
    field is made: its main view shows."""
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, CLIENT_TILE, switch_line(CLIENT_WINDOW), FIELD_WINDOW)
    create_named(run, client, shots, SECOND_OF_TWO_LISTED, CLIENT_WINDOW)
    tap_and_wait(run, SECOND_OF_TWO_LISTED, switch_line(FARM_WINDOW), CLIENT_WINDOW)
    create_named(run, farm, shots, ONLY_LISTED, FARM_WINDOW)
    # The new farm's list shows the active field's client again.
    tap_and_wait(run, CLIENT_TILE, switch_line(CLIENT_WINDOW), FARM_WINDOW)
    wait_for_button(run, os.path.join(shots, "clients.png"), SECOND_OF_TWO_LISTED)
    tap_and_wait(run, SECOND_OF_TWO_LISTED, switch_line(FARM_WINDOW), CLIENT_WINDOW)
    wait_for_button(run, os.path.join(shots, "farms.png"), ONLY_LISTED)
    tap_and_wait(run, ONLY_LISTED, switch_line(FIELD_WINDOW), FARM_WINDOW)
    tap_and_wait(run, ENTER_CELL, setting_line(2), FIELD_WINDOW)
    run.enter_text(field, FIELD_WINDOW, then=setting_line(0), enter=ENTER_CELL, keypad=NAME_KEYBOARD)


def make_field_active(run, shots):
    """"Make Active" on the field's main view, once it shows the field's
    name (the field exists then): with every row on a hybrid the Setup tab
    shows again."""
    run.wait_for_screen(os.path.join(shots, "new_field.png"),
                        lambda png: None if text_width(png, FIELD_NAME_VALUE_BOX, dark) > 0 else "no field name shown",
                        GIVE_UP_S)
    tap_and_wait(run, ENTER_CELL, switch_line(SETUP_WINDOW), FIELD_WINDOW)


# The Data tab's import screen and its prescription and boundary tile.
IMPORT_TILE = (405, 160)
IMPORT_BOUNDARY_TILE = (405, 288)


def import_prescriptions_and_boundaries(run, shots, count):
    """Data tab, Import, "Prescription/Boundary": the drive's shapefiles go
    into "./mapping"; the result popup is answered."""
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, IMPORT_TILE, switch_line(IMPORT_WINDOW), DATA_WINDOW)
    result = tap_and_wait(run, IMPORT_BOUNDARY_TILE, r"Added popup.*Successfully imported %d Shapefiles\." % count,
                          IMPORT_WINDOW)
    run.answer_popup(popup_key(result))


# The field list's one field, below the client and farm row.
ONLY_LISTED_FIELD = (270, 333)


def open_active_field(run, shots):
    """Setup tab, Field: the list of the active field's farm, and its one
    field's main view, once it shows the field's name."""
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    wait_for_button(run, os.path.join(shots, "field_list.png"), ONLY_LISTED_FIELD)
    tap_and_wait(run, ONLY_LISTED_FIELD, setting_line(0), FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "field_view.png"),
                        lambda png: None if text_width(png, FIELD_NAME_VALUE_BOX, dark) > 0 else "no field name shown",
                        GIVE_UP_S)


# The field screen's lists: their rows, 32 pixels apart, below the title.
LIST_ROW_X, FIRST_LIST_ROW_Y, LIST_ROW_PITCH = 100, 110, 32
FILES_NONE_ROW = "** None ** (No Prescription Map)"
ATTRIBUTES_NONE_ROW = "** None **"


def listed_row(run, none_row, name, after):
    """The screen point of the list row named name, as the field window's
    texts past the offset list it (--d_window_texts): its rows follow the
    "None" row in their order, which is the folder's."""
    lines = re.compile(r"^\d+: Window %d texts: (.*)$" % FIELD_WINDOW, re.M)

    def row_of_name():
        for texts in reversed(lines.findall(run.text(), after)):
            entries = texts.split(" | ")
            if none_row in entries and name in entries[entries.index(none_row):]:
                return entries[entries.index(none_row):].index(name) + 1
        return None

    row = run.wait_for(row_of_name, GIVE_UP_S, "the list shows no row %r" % name) - 1
    return LIST_ROW_X, FIRST_LIST_ROW_Y + LIST_ROW_PITCH * row


def pick_prescription(run, shots, file_name, attribute_name):
    """On the field's main view: "Prescription" opens the file list, the
    file's row and Enter its attribute list, the attribute's row and Enter
    make them the field's. The rows are found by the names they show."""
    after = len(run.text())
    tap_and_wait(run, PRESCRIPTION_BUTTON, setting_line(10), FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "prescription_files.png"), lambda png: None, GIVE_UP_S)
    run.tap(*listed_row(run, FILES_NONE_ROW, file_name, after), window=FIELD_WINDOW)
    after = len(run.text())
    tap_and_wait(run, ENTER_CELL, r"Active Setting \d+$", FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "prescription_attributes.png"), lambda png: None, GIVE_UP_S)
    run.tap(*listed_row(run, ATTRIBUTES_NONE_ROW, attribute_name, after), window=FIELD_WINDOW)
    tap_and_wait(run, ENTER_CELL, setting_line(0), FIELD_WINDOW)


# The run screen's "Dash View" cell, its "Configure Dashboard Buttons", the
# preview's "Flip Planter" button and the chooser's "Field Acres" tile.
DASH_VIEW_CELL = (598, 432)
DASH_VIEW_WINDOW = 71
DASHBOARD_BUTTONS = (456, 110)
DASHBOARD_BUTTONS_WINDOW = 72
FLIP_PLANTER_PREVIEW = (405, 240)
FIELD_ACRES_CHOICE = (463, 395)


def show_field_acres_tile(run, shots):
    """Dash View, Configure Dashboard Buttons: the "Field Acres" tile takes
    the place of "Flip Planter" on the run screen; Home."""
    tap_and_wait(run, DASH_VIEW_CELL, switch_line(DASH_VIEW_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, DASHBOARD_BUTTONS, switch_line(DASHBOARD_BUTTONS_WINDOW), DASH_VIEW_WINDOW)
    tap_and_wait(run, FLIP_PLANTER_PREVIEW, setting_line(1), DASHBOARD_BUTTONS_WINDOW)
    tap_and_wait(run, FIELD_ACRES_CHOICE, setting_line(0), DASHBOARD_BUTTONS_WINDOW)
    run.screenshot(os.path.join(shots, "field_acres_chosen.png"))
    go_home(run, DASHBOARD_BUTTONS_WINDOW)
