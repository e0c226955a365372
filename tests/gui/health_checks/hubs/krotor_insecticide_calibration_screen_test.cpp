// The kRotor insecticide calibration screen (window 156) on the main
// window: the rows that carry a meter, the row list and its count check,
// the start and stop commands it posts, the pages it follows the test's
// states through, the remaining seconds and the pictures of its pages.
#include "gui/health_checks/hubs/krotor_insecticide_calibration_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager_links.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_links.h"
#include "packets/gui_test_records.h"
#include "support/manual_clock.h"
#include "support/posted_popups.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using CalScreen = KRotorInsecticideCalibrationScreen;

constexpr int kCalWindow = 156;
// The hub that the screen is opened from. Back on the start page and the callback of an error
// popup lead here.
constexpr int kCalHubWindow = 154;

// One command the screen posted: its type and, for a start, its row bytes.
struct CalCommand {
  int32_t type;
  // Filled for a start only, one byte per row. It stays empty for other commands, which is why
  // kCalStop has no rows.
  std::vector<uint8_t> rows;
  bool operator==(const CalCommand&) const = default;
};

// googletest finds this overload by argument-dependent lookup and uses it to print a command when
// a comparison fails.
void PrintTo(const CalCommand& command, std::ostream* out) {
  *out << command.type << " rows";
  // A uint8_t streams as a character, so without the cast the flags 0 and 1 would print as control
  // characters.
  for (uint8_t row : command.rows) *out << ' ' << static_cast<int>(row);
}

// Takes row numbers counted from 1 and sets the flag one place lower: rows {3, 9, 12} set bytes 2,
// 8 and 11. The other bytes stay 0, so a comparison also catches a row too many.
CalCommand start_of_rows(std::initializer_list<int> rows) {
  CalCommand command{PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST, std::vector<uint8_t>(kRowFlagCount, 0)};
  for (int row : rows) command.rows[static_cast<std::size_t>(row - 1)] = 1;
  return command;
}

const CalCommand kCalStop{PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST, {}};

// Feeds the screen from two sides, the system information that says which rows carry a meter and
// the records of the test's state, and reads back the commands it posts. post_meters() and
// report() both tick the GUI data, so a test can check the screen right after them.
class InsecticideCalibrationScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // The links are shared by the whole program, so those found here are kept and put back in
    // TearDown; otherwise later tests would run with the window manager's.
    links_before_ = gui_links();
    set_gui_links(&window_manager_links());
    take_cal_commands();
  }
  void TearDown() override {
    take_cal_commands();
    set_gui_links(links_before_);
    CropScreenTest::TearDown();
  }
  GuiLinks* links_before_ = nullptr;

  // Rows (1-based) whose module carries an insecticide drive; every other
  // row has a module without one, and row 54 names a slot past the last.
  static void post_meters(std::initializer_list<int> meter_rows) {
    // Built in place in memory taken from the inbox. gui_in_post() hands the packet over, so it
    // must not be used or freed here afterwards.
    auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    // Row index r names module slot r + 1, which is why a row number counted from 1 can index
    // insecticide directly: row 3 has index 2, names slot 3 and so reads insecticide[3].
    for (int r = 0; r < kSystemInfoRows; ++r) packet->record.row_srm[static_cast<std::size_t>(r)] = static_cast<uint8_t>(r + 1);
    packet->record.row_srm[53] = 200;
    for (int row : meter_rows) packet->record.insecticide[static_cast<std::size_t>(row)].periph_state = PERIPH_ACTIVE;
    ThreadComm::gui_in_post(packet);
    gui_data()->tick();
  }
  // In the tests below state 1 waits, 2 dispenses and 3 to 7 are ends of the test; 0 is posted
  // between cases to clear the last one. The remaining time is in microseconds.
  static void report(uint32_t state, uint32_t remaining_us = 0, uint32_t passed = 1, uint32_t rows_reporting = 0) {
    KRotorInsecticideCalibrationRecord record{};
    record.state = state;
    record.remaining = remaining_us;
    record.all_passed = passed;
    record.rows_reporting = rows_reporting;
    // A zero word, then the record.
    std::array<unsigned char, sizeof(int32_t) + sizeof record> block{};
    // Copied bytewise, because a record placed 4 bytes into a byte array has no promised
    // alignment.
    std::memcpy(block.data() + sizeof(int32_t), &record, sizeof record);
    post_block(GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST, block.data(), block.size());
    gui_data()->tick();
  }
  // The screens as at start, with no rows chosen.
  static void fresh_screens() {
    destroy_windows();
    initialize_windows();
    drain();
  }
  // Popups raised by the opening are left in place, because the test without a meter has to read
  // one.
  static CalScreen& shown_screen() { return shown_from<CalScreen>(kCalHubWindow, kCalWindow); }
  static std::vector<CalCommand> take_cal_commands() {
    std::vector<CalCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // Each packet begins with its 32-bit type, so this can be read before the layout is known.
      // Only a start is then cast to the packet with row flags.
      const int32_t type = *static_cast<const int32_t*>(packet);
      CalCommand command{type, {}};
      if (type == PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST) {
        const auto* start = static_cast<const DataProcRowFlagsPacket*>(packet);
        command.rows.assign(std::begin(start->rows), std::end(start->rows));
      }
      commands.push_back(command);
      // Comes last, as the type and the row flags are copied out of the packet above.
      release_data_proc_packet(packet);
    }
    return commands;
  }
  static void tap_start(CalScreen& screen) { tap_rect(screen.button().rect()); }
  // From page 0: the list, the marks of these rows only, Enter.
  static void choose_rows(CalScreen& screen, std::initializer_list<int> rows) {
    tap_enter();
    // A fatal failure returns from this helper only; the calling test goes on.
    ASSERT_EQ(screen.page(), CalScreen::kSelectingRows);
    SelectionWindow& list = screen.selection_window();
    for (int line = 0; line < list.row_count(); ++line) {
      const int row = std::stoi(list.text_at(line, 0));
      list.set_check_mark(line, std::find(rows.begin(), rows.end(), row) != rows.end() ? 1 : 0);
    }
    tap_enter();
  }
  // From page 0 with the rows chosen: started, waiting, then dispensing.
  static void run_to_dispensing(CalScreen& screen) {
    tap_start(screen);
    report(1);
    report(2, 45'000'000);
    ASSERT_EQ(screen.page(), CalScreen::kCalibrationInProgress);
    // Drops the start command, so the test sees only what it causes from here on.
    take_cal_commands();
  }
};

TEST_F(InsecticideCalibrationScreenTest, OpeningSelectsEveryMeterRowWhenAtMostFourCarryOne) {
  struct Case {
    std::initializer_list<int> meters;
    int eligible;
    int selected;
  };
  // Up to four meter rows are all selected, the full four included. With five a choice is needed,
  // so none is selected.
  const Case cases[] = {{{3, 9, 12}, 3, 3}, {{1, 2, 3, 4}, 4, 4}, {{1, 2, 3, 4, 5}, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eligible);
    // The selection outlives leaving the screen, so without new screens a case would begin with
    // the rows of the one before.
    fresh_screens();
    post_meters(c.meters);
    CalScreen& screen = shown_screen();
    EXPECT_EQ(screen.eligible_count(), c.eligible);
    EXPECT_EQ(screen.selected_count(), c.selected);
    // Index 53 is row 54, whose module slot lies past the last one; such a row has to count as
    // having no meter.
    EXPECT_FALSE(screen.row_eligible(53));
    EXPECT_EQ(screen.page(), CalScreen::kStartPage);
    EXPECT_EQ(std::string(screen.title_box().text()), "kRotor Insecticide Sealed Container Calibration");
    EXPECT_EQ(text_in(screen.enter_box()), "Select\nRows");
    EXPECT_TRUE(popup_messages().empty());
    // However many rows are selected, each of them has to carry a meter.
    for (int r = 0; r < CalScreen::kRows; ++r) {
      if (screen.row_selected(r)) {
        EXPECT_TRUE(screen.row_eligible(r)) << r;
      }
    }
  }
}

// The required count is four or the number of meter rows, whichever is smaller, so three are
// enough here. Text box 5 keeps its fixed wording all the same.
TEST_F(InsecticideCalibrationScreenTest, ThreeMeterRowsStartWithThoseThreeAlthoughTheTextSaysFour) {
  post_meters({3, 9, 12});
  CalScreen& screen = shown_screen();
  EXPECT_NE(text_in(screen.text_box(5)).find("- 4 rows selected"), std::string::npos);
  tap_start(screen);
  EXPECT_EQ(take_cal_commands(), std::vector<CalCommand>{start_of_rows({3, 9, 12})});
  EXPECT_EQ(screen.page(), CalScreen::kWaitingForMasterPlant);
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(InsecticideCalibrationScreenTest, RowsTwoFiveSevenAndEightStartWithTheirFlagsAtOneFourSixAndSeven) {
  // Six meters are more than four, so nothing is selected on opening and the rows have to be
  // marked in the list.
  post_meters({1, 2, 4, 5, 7, 8});
  CalScreen& screen = shown_screen();
  tap_enter();
  ASSERT_EQ(screen.page(), CalScreen::kSelectingRows);
  EXPECT_EQ(screen.selection_window().mode(), selection_mode::kGridTinyMultiple);
  EXPECT_EQ(std::string(screen.selection_window().title_box().text()), "Select 4 rows to dispense from:");
  EXPECT_EQ(screen.selection_window().row_count(), 6);
  EXPECT_EQ(text_in(screen.enter_box()), "Enter");
  EXPECT_FALSE(screen.up_shows_arrow());  // "Cancel"
  // Enter without a single mark is refused and keeps the list open.
  tap_enter();
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"4 kRotor Insecticide rows should be selected."});
  // The list is still open here, so the helper's own first Enter is refused once more and leaves
  // the page that its check expects.
  choose_rows(screen, {2, 5, 7, 8});
  EXPECT_EQ(screen.page(), CalScreen::kStartPage);
  tap_start(screen);
  const std::vector<CalCommand> commands = take_cal_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], start_of_rows({2, 5, 7, 8}));
  EXPECT_EQ(commands[0].rows.size(), 54u);
  // Spells out the shift from row to flag without start_of_rows(), so a mistake in that helper
  // could not hide one in the screen.
  for (int index : {1, 4, 6, 7}) EXPECT_EQ(commands[0].rows[static_cast<std::size_t>(index)], 1) << index;
}

// With six meter rows exactly four are required: three are too few and five too many. With three
// meter rows all three are required, so the number in the popup follows the meters present.
TEST_F(InsecticideCalibrationScreenTest, AWrongNumberOfRowsIsRefusedWithTheRequiredCount) {
  struct Case {
    std::initializer_list<int> meters;
    std::initializer_list<int> marked;
    const char* popup;
  };
  const Case cases[] = {
      {{1, 2, 4, 5, 7, 8}, {2, 5, 7}, "4 kRotor Insecticide rows should be selected."},
      {{1, 2, 4, 5, 7, 8}, {1, 2, 4, 5, 7}, "4 kRotor Insecticide rows should be selected."},
      {{1, 2, 4}, {1, 2}, "3 kRotor Insecticide rows should be selected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    post_meters(c.meters);
    CalScreen& screen = shown_screen();
    choose_rows(screen, c.marked);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.popup});
    EXPECT_EQ(screen.page(), CalScreen::kSelectingRows);
    EXPECT_TRUE(take_cal_commands().empty());
    tap_up();  // "Cancel"
    EXPECT_EQ(screen.page(), CalScreen::kStartPage);
    // Shows the hub between cases, so that the next shown_screen() is a new opening with that
    // case's meters.
    show_window(kCalHubWindow, 0, 0, 1, -1);
  }
}

// The start button checks the count as the list's Enter does and gives the same popup, even when
// the list was never opened.
TEST_F(InsecticideCalibrationScreenTest, TheStartButtonRefusesAWrongCountAndSendsNothing) {
  post_meters({1, 2, 4, 5, 7, 8});
  CalScreen& screen = shown_screen();
  ASSERT_EQ(screen.selected_count(), 0);
  tap_start(screen);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"4 kRotor Insecticide rows should be selected."});
  EXPECT_TRUE(take_cal_commands().empty());
  EXPECT_EQ(screen.page(), CalScreen::kStartPage);
}

TEST_F(InsecticideCalibrationScreenTest, TheSelectionSurvivesLeavingAndTheListDropsARowWhoseMeterWent) {
  post_meters({1, 2, 4, 5, 7, 8});
  CalScreen& screen = shown_screen();
  choose_rows(screen, {2, 5, 7, 8});
  show_window(kCalHubWindow, 0, 0, 1, -1);
  CalScreen& again = shown_screen();
  EXPECT_EQ(again.selected_count(), 4);
  for (int row : {2, 5, 7, 8}) EXPECT_TRUE(again.row_selected(row - 1)) << row;
  // Row 8's meter goes: the counts still agree, so only the list drops it.
  show_window(kCalHubWindow, 0, 0, 1, -1);
  // The meter moves from row 8 to row 9, so there are still six eligible rows and four selected
  // ones. Opening the screen therefore keeps row 8, index 7, in the selection.
  post_meters({1, 2, 4, 5, 7, 9});
  CalScreen& third = shown_screen();
  EXPECT_EQ(third.selected_count(), 4);
  EXPECT_TRUE(third.row_selected(7));
  // Opening the list checks the selected rows against the meters one by one, which leaves three of
  // the four.
  tap_enter();
  ASSERT_EQ(third.page(), CalScreen::kSelectingRows);
  EXPECT_EQ(third.selected_count(), 3);
  EXPECT_FALSE(third.row_selected(7));
}

TEST_F(InsecticideCalibrationScreenTest, WithoutAMeterTheScreenSaysSoAndReturns) {
  // All rows still have a module here, but none has an active insecticide drive.
  post_meters({});
  shown_screen();
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"The Calibration Test requires at least one kRotor Insecticide meter."});
  // The screen gives way to the hub by itself, without a tap from the test.
  EXPECT_EQ(get_current_window(), kCalHubWindow);
  EXPECT_TRUE(take_cal_commands().empty());
}

TEST_F(InsecticideCalibrationScreenTest, ThePagesFollowTheTestStates) {
  post_meters({3, 9, 12});
  CalScreen& screen = shown_screen();
  tap_start(screen);
  take_cal_commands();
  report(1);
  EXPECT_EQ(screen.page(), CalScreen::kWaitingForMasterPlant);
  EXPECT_TRUE(screen.text_box(8).is_visible());
  EXPECT_FALSE(screen.up_shows_arrow());  // "Cancel"
  EXPECT_EQ(text_in(screen.enter_box()), "");
  // The seconds are rounded to the nearest whole, with halves going up: 44'500'000 us reads 45,
  // and one microsecond less reads 44.
  report(2, 44'500'000);
  ASSERT_EQ(screen.page(), CalScreen::kCalibrationInProgress);
  EXPECT_EQ(text_in(screen.text_box(CalScreen::kStatusBox)), "45 seconds remaining");
  report(2, 44'499'999);
  EXPECT_EQ(text_in(screen.text_box(CalScreen::kStatusBox)), "44 seconds remaining");
  // The end record carries 0 us, but the status text keeps the last count it showed while
  // dispensing.
  report(3, 0, 1);
  EXPECT_EQ(text_in(screen.text_box(CalScreen::kStatusBox)), "44 seconds remaining");
  ASSERT_EQ(screen.page(), CalScreen::kCalibrationComplete);
  EXPECT_TRUE(screen.text_box(3).is_visible());
  EXPECT_TRUE(screen.text_box(11).is_visible());
  EXPECT_FALSE(screen.text_box(4).is_visible());
  EXPECT_EQ(std::string(screen.title_box().text()), "kRotor Insecticide Calibration Test - Completed");
  EXPECT_EQ(text_in(screen.enter_box()), "Enter");
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_TRUE(take_cal_commands().empty());
  // Enter on the result page posts nothing; it leads back to the start page and restores the first
  // title.
  tap_enter();
  EXPECT_EQ(screen.page(), CalScreen::kStartPage);
  EXPECT_EQ(std::string(screen.title_box().text()), "kRotor Insecticide Sealed Container Calibration");
}

// The title goes by all_passed: 0 reads Failed and 1 reads Completed, whatever the end state. The
// popup goes by the state, and for state 6 also by rows_reporting: with 0 no insecticide
// responded, with 3 it was a test error.
TEST_F(InsecticideCalibrationScreenTest, AnEndArrivingOnTheDispensingPageShowsTheResultPage) {
  struct Case {
    uint32_t state;
    uint32_t passed;
    uint32_t rows_reporting;
    const char* popup;  // empty: none
    const char* title;
  };
  const Case cases[] = {
      {3, 0, 2, "", "kRotor Insecticide Calibration Test - Failed"},
      {4, 1, 2, "", "kRotor Insecticide Calibration Test - Completed"},
      {5, 1, 2, "", "kRotor Insecticide Calibration Test - Completed"},
      {6, 1, 0, "Calibration Test Failed to Complete - no kRotor Insecticides responded.",
       "kRotor Insecticide Calibration Test - Completed"},
      {6, 1, 3, "Calibration Test Failed to Complete due to a test error.",
       "kRotor Insecticide Calibration Test - Completed"},
      {7, 1, 0, "Calibration Test Failed to Complete due to an unspecified error.",
       "kRotor Insecticide Calibration Test - Completed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    post_meters({3, 9, 12});
    CalScreen& screen = shown_screen();
    run_to_dispensing(screen);
    report(c.state, 0, c.passed, c.rows_reporting);
    EXPECT_EQ(screen.page(), CalScreen::kCalibrationComplete);
    EXPECT_EQ(std::string(screen.title_box().text()), c.title);
    EXPECT_EQ(screen.text_box(12).is_visible(), c.passed == 0);
    const std::vector<Popup> popups = take_posted_popups();
    if (*c.popup == '\0') {
      EXPECT_TRUE(popups.empty());
    } else {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.popup);
      // Runs the popup's callback by hand, as an answer to the popup would. It is the callback
      // that posts the stop and returns to the hub; until then the result page stays.
      popups[0].callback(1);
      EXPECT_EQ(take_cal_commands(), std::vector<CalCommand>{kCalStop});
      EXPECT_EQ(get_current_window(), kCalHubWindow);
    }
    // Clears the end state and leaves the screen, so that the next case opens on the start page.
    report(0);
    show_window(kCalHubWindow, 0, 0, 1, -1);
  }
}

// A jump by show_window() does not give the test up as Home and Back do: no stop is posted, and on
// return the page follows the latest state, not the one at the jump.
TEST_F(InsecticideCalibrationScreenTest, AJumpAwayAndBackComesBackOnTheRunningTestsPageOrItsEnd) {
  struct Case {
    uint32_t left_in;    // the state when the program jumped away
    uint32_t back_in;    // the state when the page shows again
    int page;
    const char* popup;  // empty: none
  };
  const Case cases[] = {
      {1, 1, CalScreen::kWaitingForMasterPlant, ""},
      {2, 2, CalScreen::kCalibrationInProgress, ""},
      {1, 2, CalScreen::kCalibrationInProgress, ""},
      {1, 3, CalScreen::kCalibrationComplete, ""},
      {2, 3, CalScreen::kCalibrationComplete, ""},
      {2, 6, CalScreen::kCalibrationComplete, "Calibration Test Failed to Complete due to a test error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left_in << " -> " << c.back_in);
    post_meters({3, 9, 12});
    CalScreen& screen = shown_screen();
    tap_start(screen);
    report(c.left_in, 45'000'000);
    take_cal_commands();
    // The row details window the program opens by itself, then Back to the page.
    show_window(5, 0, 0, 1, -1);
    // Arrives while another window is shown, so the screen has to catch up with it when it comes
    // back.
    report(c.back_in, 10'000'000, 1, 4);
    show_window(kCalWindow, -1, 0, 1, -1);
    EXPECT_EQ(screen.page(), c.page);
    EXPECT_FALSE(screen.text_box(0).is_visible());
    EXPECT_TRUE(take_cal_commands().empty());
    EXPECT_EQ(popup_messages(), *c.popup == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.popup});
    // A test still running on return has to be followed to its end. From 1 -> 1, for example, the
    // records below lead over dispensing to the result page.
    if (c.page != CalScreen::kCalibrationComplete) {
      report(2, 5'000'000, 1, 4);
      report(3, 0, 1, 4);
      EXPECT_EQ(screen.page(), CalScreen::kCalibrationComplete);
    }
    EXPECT_TRUE(screen.text_box(11).is_visible());
    report(0);
    show_window(kCalHubWindow, 0, 0, 1, -1);
  }
}

// The last record still says that the test waits, yet the screen opens on the start page: leaving
// by Home or Back gives the test up.
TEST_F(InsecticideCalibrationScreenTest, LeavingByHomeOrBackOpensOnTheStartPageAgain) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home);
    post_meters({3, 9, 12});
    CalScreen& screen = shown_screen();
    tap_start(screen);
    report(1);
    if (home) {
      screen.home();
    } else {
      // While waiting, back() returns to the start page but stays in window 156, so the hub has to
      // be shown by hand.
      screen.back();
      show_window(kCalHubWindow, 0, 0, 1, -1);
    }
    take_cal_commands();
    show_window(kCalWindow, -1, 0, 1, -1);
    EXPECT_EQ(screen.page(), CalScreen::kStartPage);
    report(0);
    show_window(kCalHubWindow, 0, 0, 1, -1);
  }
}

// A state is acted on only where the page expects it. State 6 changes nothing on the start page or
// the waiting page and raises no popup, while state 5 ends the waiting and returns to the start
// page.
TEST_F(InsecticideCalibrationScreenTest, StatesOffTheirPagesChangeNothing) {
  post_meters({3, 9, 12});
  CalScreen& screen = shown_screen();
  report(6);
  EXPECT_EQ(screen.page(), CalScreen::kStartPage);
  report(99);  // no such state
  EXPECT_EQ(screen.page(), CalScreen::kStartPage);
  tap_start(screen);
  report(6);
  EXPECT_EQ(screen.page(), CalScreen::kWaitingForMasterPlant);
  EXPECT_TRUE(take_posted_popups().empty());
  report(5);
  EXPECT_EQ(screen.page(), CalScreen::kStartPage);
}

// Each press has to post exactly one stop and stay in window 156. Finish Test goes on to the
// result page, whereas Back while dispensing skips it and returns to the start page.
TEST_F(InsecticideCalibrationScreenTest, CancelAndFinishStopTheTestFirst) {
  struct Case {
    const char* name;
    bool dispensing;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*press)();
    int page;
  };
  const Case cases[] = {
      {"Cancel while waiting", false, [] { tap_up(); }, CalScreen::kStartPage},
      {"Back while waiting", false, [] { tap(590, 430); }, CalScreen::kStartPage},
      {"Finish Test", true, [] { tap_up(); }, CalScreen::kCalibrationComplete},
      {"Back while dispensing", true, [] { tap(590, 430); }, CalScreen::kStartPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_meters({3, 9, 12});
    CalScreen& screen = shown_screen();
    if (c.dispensing) {
      run_to_dispensing(screen);
    } else {
      tap_start(screen);
      report(1);
      // Takes the start command out, so that the comparison after the press sees the stop alone.
      take_cal_commands();
    }
    c.press();
    EXPECT_EQ(take_cal_commands(), std::vector<CalCommand>{kCalStop});
    EXPECT_EQ(screen.page(), c.page);
    EXPECT_EQ(get_current_window(), kCalWindow);
    report(0);
    show_window(kCalHubWindow, 0, 0, 1, -1);
  }
}

// On the start page no test is running, so Back leaves without a stop. During dispensing Home
// posts the stop and still leaves at once, with no result page in between.
TEST_F(InsecticideCalibrationScreenTest, HomeStopsARunningTestAndBackOnTheStartPageLeaves) {
  post_meters({3, 9, 12});
  CalScreen& screen = shown_screen();
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kCalHubWindow);
  EXPECT_TRUE(take_cal_commands().empty());
  shown_screen();
  run_to_dispensing(screen);
  tap(590, 45);
  EXPECT_EQ(get_current_window(), 0);
  EXPECT_EQ(take_cal_commands(), std::vector<CalCommand>{kCalStop});
}

TEST_F(InsecticideCalibrationScreenTest, WaitingRedrawsAtMostEveryQuarterSecondAndDispensingAtEveryUpdate) {
  ManualClock clock;
  post_meters({3, 9, 12});
  CalScreen& screen = shown_screen();
  // Set before the start tap, so that the change to the waiting page is timed by this clock as
  // well.
  screen.use_clock(clock);
  tap_start(screen);
  report(1);
  ASSERT_EQ(screen.page(), CalScreen::kWaitingForMasterPlant);
  std::vector<int64_t> redraws;
  for (int i = 0; i < 4; ++i) {
    clock.advance_us(200'000);
    // The updates come at 200, 400, 600 and 800 ms. 200 ms is under the quarter second and is
    // skipped; 400 ms is over it and redraws, which starts the wait again, so 600 is skipped and
    // 800 redraws.
    report(1);
    redraws.push_back(screen.last_redraw_us());
  }
  const int64_t t = clock.monotonic_us();
  // The change at t - 800 ms redrew; then every other update 200 ms apart.
  EXPECT_EQ(redraws, (std::vector<int64_t>{t - 800'000, t - 400'000, t - 400'000, t}));
  report(2, 40'000'000);
  ASSERT_EQ(screen.page(), CalScreen::kCalibrationInProgress);
  for (int i = 0; i < 3; ++i) {
    clock.advance_us(100'000);
    // The remaining time is the same in all three updates and they are only 100 ms apart, yet each
    // one has to redraw.
    report(2, 39'000'000);
    EXPECT_EQ(screen.last_redraw_us(), clock.monotonic_us());
  }
  // Puts the last redraw 5 s into the future. The next update must redraw all the same and take
  // over the earlier time, not wait for the clock to catch up.
  clock.set_monotonic_us(clock.monotonic_us() - 5'000'000);
  report(2, 38'000'000);
  EXPECT_EQ(screen.last_redraw_us(), clock.monotonic_us());
}

TEST_F(InsecticideCalibrationScreenTest, EachPageIsDrawnWithItsTexts) {
  post_meters({3, 9, 12});
  CalScreen& screen = shown_screen();
  ImageSurface start;
  screen.draw(start.cr());
  // The start button's bevelled face differs from the panel around it.
  const Rect button = screen.button().rect();
  // One sample lies 4 px below the button's top edge and the other 6 px above it.
  EXPECT_NE(start.at(button.x + button.w / 2, button.y + 4), start.at(button.x + button.w / 2, button.y - 6));
  tap_start(screen);
  report(1);
  ImageSurface waiting;
  screen.draw(waiting.cr());
  // The warning is yellow: its box holds yellow pixels, the flip-up box white ones.
  const auto count_colour = [](const ImageSurface& image, const Rect& r, Pixel colour) {
    // Counts exact matches only, so blended pixels at the edges of letters are left out. The bound
    // of 50 used below asks for clearly more than a few stray pixels.
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) n += image.at(x, y) == colour ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(count_colour(waiting, screen.text_box(7).rect(), Pixel{255, 255, 0}), 50);
  EXPECT_EQ(count_colour(waiting, screen.text_box(8).rect(), Pixel{255, 255, 0}), 0);
  EXPECT_GT(count_colour(waiting, screen.text_box(8).rect(), Pixel{255, 255, 255}), 50);
  EXPECT_NE(start.bytes(), waiting.bytes());
  report(2, 30'000'000);
  ImageSurface dispensing;
  screen.draw(dispensing.cr());
  EXPECT_GT(count_colour(dispensing, screen.text_box(CalScreen::kStatusBox).rect(), Pixel{255, 255, 255}), 50);
  EXPECT_EQ(text_in(screen.text_box(CalScreen::kStatusBox)), "30 seconds remaining");
  // From here to the row list takes three steps: Finish Test to the result page, Enter to the
  // start page and Enter again to the list.
  tap_up();  // "Finish\nTest"
  ASSERT_EQ(screen.page(), CalScreen::kCalibrationComplete);
  tap_enter();
  ASSERT_EQ(screen.page(), CalScreen::kStartPage);
  tap_enter();
  ImageSurface list;
  screen.draw(list.cr());
  // Compared with the start page, because that is the page the list was opened from.
  EXPECT_NE(list.bytes(), start.bytes());
}

}  // namespace
}  // namespace Gui::test
