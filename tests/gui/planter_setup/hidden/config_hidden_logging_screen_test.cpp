// The hidden logging and test screen (window 175) on the real main window:
// the diagnostic test values kept from what is entered, live seed logging
// switched on and off, the long-frame trace mode, the board tests through a
// fake service runner, the toggles as drawn, and its arrows.
#include "gui/planter_setup/hidden/config_hidden_logging_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/planter_setup/hidden/diagnostic_test_values.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/fake_service_runner.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_config_packets.h"
#include "support/debug_log_lines.h"
#include "thread_comm/queue_packet.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using HiddenLogging = ConfigHiddenLoggingScreen;

constexpr int kLoggingPageWindow = 175;
// Used both as the window from which the screen is entered and as the target of its up arrow.
constexpr int kLoggingUpWindow = 56;
constexpr int kLoggingDownWindow = 201;
constexpr int kLoggingAuxCalWindow = 180;

// The four functions treat values outside their range differently. Fake SRMs are clamped to 0 to
// 53. A period of 0 or less means 0, other values are clamped to 30 to 120, so 1 becomes 30. A
// system type outside -1 to 28 turns into -1, so 29 gives -1 and not 28. An event code that is out
// of range becomes 0, so 99999 is dropped and not cut to a maximum.
TEST(DiagnosticTestValuesTest, EntriesAreKeptInTheirRanges) {
  struct Case {
    int (*kept)(int);
    const char* what;
    int entered;
    int stored;
  };
  const Case cases[] = {
      {kept_fake_srms, "fake SRMs", 60, 53},
      {kept_fake_srms, "fake SRMs", 53, 53},
      {kept_fake_srms, "fake SRMs", 7, 7},
      {kept_fake_srms, "fake SRMs", 0, 0},
      {kept_fake_srms, "fake SRMs", -4, 0},
      {kept_event_period, "period", 10, 30},
      {kept_event_period, "period", 1, 30},
      {kept_event_period, "period", 30, 30},
      {kept_event_period, "period", 75, 75},
      {kept_event_period, "period", 120, 120},
      {kept_event_period, "period", 500, 120},
      {kept_event_period, "period", 0, 0},
      {kept_event_period, "period", -5, 0},
      {kept_missing_system_type, "system type", -2, -1},
      {kept_missing_system_type, "system type", -1, -1},
      {kept_missing_system_type, "system type", 0, 0},
      {kept_missing_system_type, "system type", 28, 28},
      {kept_missing_system_type, "system type", 29, -1},
      {kept_event_code, "event code", 5, 5},
      {kept_event_code, "event code", 0, 0},
      {kept_event_code, "event code", -3, 0},
      {kept_event_code, "event code", 99999, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " " << c.entered);
    EXPECT_EQ(c.kept(c.entered), c.stored);
  }
}

// A data communication command as the screen posted it.
struct PostedLoggingComm {
  // The fields from command on start at -1, so a field that a packet does not carry stays
  // recognisable in a comparison. The defaulted operator compares all five, which lets a test
  // check a whole posted command at once.
  int32_t type = 0;
  int32_t command = -1;
  int32_t row = -1;
  int32_t marker = -1;
  int32_t mode = -1;
  bool operator==(const PostedLoggingComm&) const = default;
};

class HiddenLoggingScreenTest : public HiddenSetupTest {
 protected:
  void SetUp() override {
    HiddenSetupTest::SetUp();
    // Keeps a copy of the shared display configuration, since a toggle test changes it and
    // TearDown has to put it back.
    get_display_config(&saved_display_);
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(4);
    // Five flags for a planter of four rows: index 1 is inactive, and index 4 is active but beyond
    // the row count. The rows to offer are therefore indices 0, 2 and 3.
    for (const bool active : {true, false, true, true, true}) config.mutable_planter()->add_row_active(active);
    use_config(config);
    // Empties the command queue and then the popups, so that what the setup posted is not counted
    // in a test.
    take_comm();
    popup_messages();
  }
  void TearDown() override {
    // Takes and deletes the commands that a test left in the queue, which would otherwise reach
    // the next test.
    take_comm();
    {
      // The display configuration is shared, so it is written back under its mutex. The inner
      // block releases the lock before the base class tears down.
      const std::lock_guard<std::mutex> lock(display_config_mutex);
      display_config = saved_display_;
    }
    HiddenSetupTest::TearDown();
  }

  HiddenLogging& shown_screen() { return shown<HiddenLogging>(kLoggingPageWindow, kLoggingUpWindow); }
  // Empties the command queue in the order of posting, until the pop returns null. The popped
  // packets belong to the caller, so the fields are copied into a plain record before the packet
  // is deleted. The start and stop commands also match the general command type, which is how
  // their records get both a command number and their own fields.
  static std::vector<PostedLoggingComm> take_comm() {
    std::vector<PostedLoggingComm> posted;
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
      PostedLoggingComm record;
      record.type = packet->type();
      if (const auto* command = dynamic_cast<const ThreadComm::comm_in_cmd*>(packet)) record.command = command->command;
      if (const auto* start = dynamic_cast<const ThreadComm::comm_in_srm_start_live_seed_data_cmd*>(packet)) {
        record.row = start->row;
        record.marker = start->marker;
        record.mode = start->mode;
      }
      if (const auto* stop = dynamic_cast<const ThreadComm::comm_in_srm_stop_live_seed_data_cmd*>(packet))
        record.mode = stop->mode;
      posted.push_back(record);
      delete packet;
    }
    return posted;
  }
  // Taps the cell to open its editor, replaces the whole text and confirms with Enter. The cell
  // must be one that opens a number entry.
  static void enter_value(HiddenLogging& screen, int cell, const char* typed) {
    tap_rect(screen.cell(cell).rect());
    screen.selection_window().set_edit_text(-1, typed);
    tap_enter();
  }
  // Looks for a line equal to the whole text, at any place in the log, so other lines do not
  // disturb the check.
  static bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  FakeServiceRunner runner_;
  DisplayConfig saved_display_;
};

TEST_F(HiddenLoggingScreenTest, TheGridIsDrawnBelowTheSystemsTab) {
  // Set here so that the index cell shows its text for -1, whatever value the setting had before.
  opt::d_forced_missing_system_index = -1;
  HiddenLogging& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Advanced Setup");
  EXPECT_EQ(screen.tab_bar_shown(), 1);
  EXPECT_EQ(screen.active_tab(), 1);
  for (int i = 0; i < HiddenLogging::kCells; ++i) {
    // The cells run along rows of four, 135 pixels apart across and 96 down. Cell 5, for example,
    // is at x = 1 + 135 = 136 and y = 97 + 96 = 193.
    EXPECT_EQ(screen.cell(i).rect(), (Rect{1 + (i % 4) * 135, 51 + 46 + (i / 4) * 96, 133, 94})) << i;
  }
  ImageSurface image;
  screen.draw(image.cr());
  const Rect& first = screen.cell(HiddenLogging::kLiveSeedCell).rect();
  // The sample lies 4 pixels in from the corner, where the panel colour is expected and not the
  // label's text.
  EXPECT_TRUE(near(image.at(first.x + 4, first.y + 4), pixel_of(kPanelGreen))) << image.at(first.x + 4, first.y + 4);
  EXPECT_EQ(text_in(screen.cell(HiddenLogging::kLongFrameCell).value_box()), "ftrace Switches");
  EXPECT_EQ(text_in(screen.cell(HiddenLogging::kMissingTypeCell).value_box()), "-1 none");
  EXPECT_EQ(text_in(screen.cell(HiddenLogging::kMissingIndexCell).value_box()), "-1 (all)");
  EXPECT_EQ(text_in(screen.cell(HiddenLogging::kFakeSrmsCell).value_box()), "0");
  EXPECT_EQ(text_in(screen.cell(13).label_box()), "");
  tap_rect(screen.cell(HiddenLogging::kAuxCalCell).rect());
  EXPECT_EQ(get_current_window(), kLoggingAuxCalWindow);
}

TEST_F(HiddenLoggingScreenTest, LiveSeedLoggingStartsOnAChosenRowAndStops) {
  HiddenLogging& screen = shown_screen();
  take_log_line_texts();
  tap_rect(screen.cell(HiddenLogging::kLiveSeedCell).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), HiddenLogging::kLiveSeedRowList);
  EXPECT_EQ(std::string(editor.title_box().text()), "Live Seed Row to Log");
  // Active rows below the row count, numbered from 1.
  ASSERT_EQ(editor.row_count(), 3);
  EXPECT_EQ(editor.text_at(0, 0), "1");
  EXPECT_EQ(editor.text_at(1, 0), "3");
  EXPECT_EQ(editor.text_at(2, 0), "4");
  // Opening the list sends nothing; the start command goes out when a row is chosen.
  EXPECT_TRUE(take_comm().empty());
  // The second line of the list shows "3", which is planter index 2. The command and the log line
  // both carry the 2, counted from 0, while the list counts from 1.
  tap_row(screen, editor, 1);
  EXPECT_FALSE(editor.is_open());
  EXPECT_TRUE(screen.live_seed_logging());
  EXPECT_EQ(take_comm(), (std::vector<PostedLoggingComm>{
                             {ThreadComm::COMM_IN_SUB_SRM, ThreadComm::COMM_IN_SRM_START_LIVE_SEED_DATA, 2, 0, 1}}));
  // The reference is taken once and read again after the stop, so the screen has to relabel this
  // same box and not replace it.
  TextBox& label = screen.cell(HiddenLogging::kLiveSeedCell).label_box();
  EXPECT_EQ(text_in(label), "Disable Live\nSeed Logging");
  EXPECT_EQ(pixel_of(label.fg()), kYellowPixel);

  // While logging is on, a tap stops it at once without opening the list. The stop command has no
  // row or marker, so both stay at -1 in the record, and it repeats the mode 1 of the start.
  tap_rect(screen.cell(HiddenLogging::kLiveSeedCell).rect());
  EXPECT_FALSE(editor.is_open());
  EXPECT_FALSE(screen.live_seed_logging());
  EXPECT_EQ(take_comm(), (std::vector<PostedLoggingComm>{
                             {ThreadComm::COMM_IN_SUB_SRM, ThreadComm::COMM_IN_SRM_STOP_LIVE_SEED_DATA, -1, -1, 1}}));
  EXPECT_EQ(text_in(label), "Enable Live\nSeed Logging");
  EXPECT_EQ(pixel_of(label.fg()), kWhitePixel);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_TRUE(logged(lines, "Enabling live seed logging for row 2"));
  EXPECT_TRUE(logged(lines, "Disabling live seed logging"));
}

// What is sent is the number in the chosen row's data, not its place in the list: the last row, at
// index 4, sends 0. The number travels in the command field of the packet.
TEST_F(HiddenLoggingScreenTest, TheTraceModeSendsTheFirstNumberOfTheChosenRow) {
  HiddenLogging& screen = shown_screen();
  for (const auto& [row, sent] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{4, 0}}) {
    SCOPED_TRACE(row);
    tap_rect(screen.cell(HiddenLogging::kLongFrameCell).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), HiddenLogging::kLongFrameList);
    EXPECT_EQ(std::string(editor.title_box().text()), "Long Frame Debugging Mode");
    ASSERT_EQ(editor.row_count(), 5);
    EXPECT_EQ(editor.text_at(4, 0), "Compressor Check");
    // The list opens on row 0 in each round, even after another mode was chosen, because the
    // screen does not keep the mode it sent.
    EXPECT_EQ(editor.selected_row(), 0);
    tap_row(screen, editor, row);
    EXPECT_FALSE(editor.is_open());
    EXPECT_EQ(take_comm(), (std::vector<PostedLoggingComm>{{ThreadComm::COMM_IN_SET_FTRACE_MODE, sent}}));
    // Not read back: the plain mode is shown.
    EXPECT_EQ(text_in(screen.cell(HiddenLogging::kLongFrameCell).value_box()), "ftrace Switches");
  }
}

// The cases share one screen and write global settings. The second fake SRM case therefore opens
// with the 53 stored by the first, and the editor's starting text is compared with the setting as
// it is before typing. The stored value, the cell's text and the log line all follow the value
// after it was brought into range.
TEST_F(HiddenLoggingScreenTest, EnteredTestValuesAreClampedStoredAndLogged) {
  struct Case {
    int cell;
    const char* title;
    const char* typed;
    int* option;
    int stored;
    const char* shown;
    const char* line;
  };
  const Case cases[] = {
      {HiddenLogging::kFakeSrmsCell, "Number of fake SRMS (0 to disable)", "60", &opt::d_fake_srms, 53, "53",
       "Setting fake SRMs count to 53"},
      {HiddenLogging::kFakeSrmsCell, "Number of fake SRMS (0 to disable)", "-1", &opt::d_fake_srms, 0, "0",
       "Setting fake SRMs count to 0"},
      {HiddenLogging::kForcedPeriodCell, "Period of forced event code in seconds from 30 to 120 (or 0 to disable)",
       "10", &opt::d_forced_event_code_period, 30, "30", "Setting forced event code period to 30"},
      {HiddenLogging::kForcedPeriodCell, "Period of forced event code in seconds from 30 to 120 (or 0 to disable)",
       "500", &opt::d_forced_event_code_period, 120, "120", "Setting forced event code period to 120"},
      {HiddenLogging::kForcedCodeCell, "Forced event code number (0 to disable)", "5", &opt::d_forced_event_code_id, 5,
       "5", "Setting forced event code id to 5"},
      {HiddenLogging::kMaskedCodeCell, "Masked event code number (0 to disable)", "99999", &opt::d_masked_event_code_id,
       0, "0", "Setting masked event code id to 0"},
      {HiddenLogging::kMissingIndexCell, "Diagnostics forced missing system index (-1 for all)", "7",
       &opt::d_forced_missing_system_index, 7, "7", "Setting diag missing system index to 7"},
      {HiddenLogging::kMissingTypeCell, "Diagnostics forced missing system type (-1 = disabled) (-2 for help)", "1",
       &opt::d_forced_missing_system_type, 1, "1 Vellox", "Hidden logging screen: diag missing system type 1"},
  };
  HiddenLogging& screen = shown_screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clears the log, so a line from an earlier case cannot satisfy this one.
    take_log_line_texts();
    tap_rect(screen.cell(c.cell).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    EXPECT_EQ(std::string(editor.title_box().text()), c.title);
    EXPECT_EQ(editor.edit_text(), std::to_string(*c.option));
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    EXPECT_FALSE(editor.is_open());
    EXPECT_EQ(*c.option, c.stored);
    // For the system type the cell adds the type's name to the number, so the text shown is not
    // simply the stored value.
    EXPECT_EQ(text_in(screen.cell(c.cell).value_box()), c.shown);
    EXPECT_TRUE(logged(take_log_line_texts(), c.line));
  }
  EXPECT_TRUE(popup_messages().empty());
  // The test values go to the opt:: settings, so no change to the planter configuration may come
  // out of these entries.
  EXPECT_TRUE(committed().empty());
}

TEST_F(HiddenLoggingScreenTest, ASystemTypeOutsideTheListShowsTheHelpAndDisables) {
  // Starts from a type in force, so that the fall to -1 is a visible change.
  opt::d_forced_missing_system_type = 4;
  HiddenLogging& screen = shown_screen();
  enter_value(screen, HiddenLogging::kMissingTypeCell, "-2");
  EXPECT_EQ(opt::d_forced_missing_system_type, -1);
  const std::vector<std::string> messages = popup_messages();
  ASSERT_EQ(messages.size(), 1u);
  // A find from the end that is limited to position 0 tests for a prefix.
  EXPECT_EQ(messages[0].rfind("System types:", 0), 0u);
  // Thirty entries, -1 to 28.
  EXPECT_NE(messages[0].find(" -1=none 0="), std::string::npos);
  EXPECT_NE(messages[0].find(" 1=Vellox 2="), std::string::npos);
  EXPECT_NE(messages[0].find(" 28="), std::string::npos);
  EXPECT_EQ(std::count(messages[0].begin(), messages[0].end(), '='), 30);
}

// Each of the four taps makes one job, and the popups arrive in the order of the taps. No answer
// is set for media-ctl, so both camera tests end at the detection step.
TEST_F(HiddenLoggingScreenTest, BoardTestsRunAsJobsAndPostTheirResults) {
  runner_.answer("/usr/bin/test-mfi", 0);
  runner_.answer("/bin/systemctl", 4);
  HiddenLogging& screen = shown_screen();
  tap_rect(screen.cell(HiddenLogging::kMfiCell).rect());
  tap_rect(screen.cell(HiddenLogging::kWifiCell).rect());
  tap_rect(screen.cell(HiddenLogging::kCameraOneCell).rect());
  tap_rect(screen.cell(HiddenLogging::kCameraTwoCell).rect());
  EXPECT_EQ(runner_.jobs(), 4);
  EXPECT_EQ(popup_messages(),
            (std::vector<std::string>{"MFI test passed successfully.", "Wifi failed 4.", "Failed to detect camera chip",
                                      "Failed to detect camera chip"}));
}

TEST_F(HiddenLoggingScreenTest, TheTogglesFlipTheirSettings) {
  DisplayConfig display;
  display.default_config_diag_tables = 0;
  // The screen reads the setting from the GUI data, so the 0 is posted and ticked in before the
  // screen is shown. The tap's result is read from the shared display configuration instead.
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
  gui_data()->tick();
  HiddenLogging& screen = shown_screen();
  EXPECT_EQ(text_in(screen.cell(HiddenLogging::kDiagTablesCell).label_box()), "Default\nConfig\nDiagnostic\nDiagrams");
  tap_rect(screen.cell(HiddenLogging::kDiagTablesCell).rect());
  DisplayConfig after;
  get_display_config(&after);
  EXPECT_EQ(after.default_config_diag_tables, 1);

  TextBox& blocked = screen.cell(HiddenLogging::kBlockedFieldCell).label_box();
  EXPECT_EQ(text_in(blocked), "Enable\nInsecticide\nBlocked Field");
  tap_rect(screen.cell(HiddenLogging::kBlockedFieldCell).rect());
  EXPECT_EQ(opt::enable_insecticide_blocked_field, 1);
  // The label is read again after a refresh, through the reference taken before the tap, so the
  // screen must keep the same box.
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(blocked), "Disable\nInsecticide\nBlocked Field");
  EXPECT_EQ(pixel_of(blocked.fg()), kYellowPixel);
  // The second tap proves the way back and also leaves the global setting at 0 for the tests that
  // follow.
  tap_rect(screen.cell(HiddenLogging::kBlockedFieldCell).rect());
  EXPECT_EQ(opt::enable_insecticide_blocked_field, 0);
}

// Each arrow leaves the screen, so it is shown again before the next key. The log is taken once
// after both arrows and has to hold both lines. Enter, with no editor open, leads to window 56
// just as the up arrow does.
TEST_F(HiddenLoggingScreenTest, TheArrowsFollowTheHiddenChain) {
  shown_screen();
  take_log_line_texts();
  tap_up();
  EXPECT_EQ(get_current_window(), kLoggingUpWindow);
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), kLoggingDownWindow);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_TRUE(logged(lines, "Hidden logging screen: up to window 56"));
  EXPECT_TRUE(logged(lines, "Hidden logging screen: down to window 201"));
  shown_screen();
  tap_enter();
  EXPECT_EQ(get_current_window(), kLoggingUpWindow);
}

}  // namespace
}  // namespace Gui::test
