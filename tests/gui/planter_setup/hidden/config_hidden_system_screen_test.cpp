// The hidden system screen (window 56) on the real main window: its grid and
// toggle labels as drawn, what each cell hands on (display settings, change
// sets, the CAN test packet, the console program, the factory restore and
// the memory statistics export, run through a fake service runner), and its
// arrows along the hidden chain.
#include "gui/planter_setup/hidden/config_hidden_system_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/fake_service_runner.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_config_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"
#include "util/file_utils.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using HiddenSystem = ConfigHiddenSystemScreen;
using LoadSection = veltrin::config::PlanterConfig_PlanterSensors_Load;

// These are the stops the arrow test walks through: up from 56 leads to 57, down from 56 leads to
// 175. Window 57 is also where Enter goes when the page is left.
constexpr int kHiddenSystemScreenWindow = 56;
constexpr int kFirstHiddenWindow = 57;
constexpr int kHiddenLoggingWindow = 175;
constexpr int kSwitchToggleWindow = 174;
// This serial is inside the display range only while the omap option is off, so the export tests
// expect a folder named DisplayUnit_8210000 normally and DisplayUnit_0000000 with the option on.
constexpr uint32_t kSerial = 8210000;

// Both ends of the range are inclusive: 8200000 and 8299999 are kept, while 8199999 and 8300000
// become 0. With the second argument true the range is narrower, since 8210000 is then refused but
// 8220000 is still kept.
TEST(DisplaySerialTest, OnlySerialsInTheDisplayRangeAreKept) {
  struct Case {
    uint32_t serial;
    bool omap;
    uint32_t kept;
  };
  const Case cases[] = {
      {8200000, false, 8200000}, {8199999, false, 0}, {8299999, false, 8299999}, {8300000, false, 0},
      {8210000, false, 8210000}, {8210000, true, 0},  {8220000, true, 8220000},  {0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(display_serial_or_zero(c.serial, c.omap), c.kept);
  }
}

// Each test starts from an empty planter configuration, a known serial and a display configuration
// with the companion link off. File work happens in a temporary directory, and the display
// configuration found at the start is put back at the end.
class HiddenSystemScreenTest : public HiddenSetupTest {
 protected:
  void SetUp() override {
    HiddenSetupTest::SetUp();
    // The shared display configuration is copied before the posts below and the taps in the tests
    // can change it, so that TearDown can restore it for other tests.
    get_display_config(&saved_display_);
    use_config(PlanterConfig());
    post_serial(kSerial);
    DisplayConfig display;
    // The companion link starts off, which the grid test needs for its yellow label and the
    // settings test needs for its first tap to turn the link on.
    display.companion_comm_enabled = 0;
    post_display(display);
    // Packets and popups produced by the set-up itself are thrown away, because the tests count
    // exactly what their own taps produce.
    drop_comm();
    popup_messages();
  }
  void TearDown() override {
    drop_comm();
    {
      // The inner block limits the lock to this one assignment, so the mutex is free again before
      // the base class tears down.
      const std::lock_guard<std::mutex> lock(display_config_mutex);
      display_config = saved_display_;
    }
    HiddenSetupTest::TearDown();
  }

  HiddenSystem& shown_screen() { return shown<HiddenSystem>(kHiddenSystemScreenWindow, kFirstHiddenWindow); }
  // The serial travels the same way as live data: a packet is posted, then a tick lets the GUI
  // data take it in. The other fields of the structure are zeroed by the braces.
  static void post_serial(uint32_t serial) {
    system_info_data info{};
    info.serial_number = serial;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    gui_data()->tick();
  }
  // Works like post_serial: without the tick the posted settings would still be waiting when a
  // test goes on to show the screen.
  static void post_display(const DisplayConfig& display) {
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    gui_data()->tick();
  }
  // The CAN test packets posted, each as its four values.
  static std::vector<std::array<int32_t, 4>> take_can_tests() {
    std::vector<std::array<int32_t, 4>> tests;
    // This empties the whole queue, not only the CAN packets, so a second call returns only what
    // was posted in between. Entering 5 as the first value, for example, yields one element {5, 0,
    // 0, 0}.
    for (const ThreadComm::CommInPacket* packet : take_comm()) {
      // The cast gives null for packets of another kind; those are skipped in the result but still
      // deleted below.
      const auto* test = dynamic_cast<const ThreadComm::comm_in_can_test*>(packet);
      if (test != nullptr)
        tests.push_back({test->burst_size(), test->frame_length_ms, test->test_value_a, test->test_value_b});
      delete packet;
    }
    return tests;
  }
  // Pops until the queue returns null, in posting order. The caller owns the returned packets and
  // must delete them.
  static std::vector<ThreadComm::CommInPacket*> take_comm() {
    std::vector<ThreadComm::CommInPacket*> packets;
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) packets.push_back(packet);
    return packets;
  }
  static void drop_comm() {
    for (ThreadComm::CommInPacket* packet : take_comm()) delete packet;
  }
  // Returns a copy, so each check has to call it again after a tap to see the new state.
  static DisplayConfig current_display() {
    DisplayConfig display;
    get_display_config(&display);
    return display;
  }
  // The pixels of the rectangle in the text colour: yellow, else white.
  static int ink_pixels(const ImageSurface& image, const Rect& rect, bool yellow) {
    int count = 0;
    // The right and bottom edges are exclusive, so a rectangle of 133 by 94 covers exactly that
    // many pixels.
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      for (int x = rect.x; x < rect.x + rect.w; ++x) {
        const Pixel p = image.at(x, y);
        // The conditional applies to the whole && chain. A pixel of 255, 255, 0 counts as yellow
        // and 255, 255, 255 as white; a blue value from 60 to 200 counts as neither, which leaves
        // blended glyph edges out of both totals.
        count += p.red > 200 && p.green > 200 && (yellow ? p.blue < 60 : p.blue > 200) ? 1 : 0;
      }
    }
    return count;
  }

  // Stands in for the real service runner: it counts jobs and records the programs started, so
  // tests can check a restore, an export or a console switch by what was asked for.
  FakeServiceRunner runner_;
  DisplayConfig saved_display_;
  // Must stay declared before cwd_, which is built from its path. Members are destroyed in reverse
  // order, so the working directory guard goes before the directory it points to.
  TempDir dir_;
  // Relative paths in the tests, such as memstats, usb and config, resolve inside the temporary
  // directory because of this member.
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(HiddenSystemScreenTest, TheGridIsDrawnInFourColumnsWithTheToggleColours) {
  HiddenSystem& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Advanced Setup");
  EXPECT_EQ(screen.tab_bar_shown(), 0);
  for (int i = 0; i < HiddenSystem::kCells; ++i) {
    const Rect& r = screen.cell(i).rect();
    // Cells sit 135 apart across and 96 down, which leaves two pixels between neighbours. Cell 5
    // is in column 1 of row 1, so it is expected at x = 136, y = 193.
    EXPECT_EQ(r, (Rect{1 + (i % 4) * 135, 51 + 46 + (i / 4) * 96, 133, 94})) << i;
  }
  ImageSurface image;
  screen.draw(image.cr());
  const Rect& first = screen.cell(HiddenSystem::kFormatCell).rect();
  EXPECT_TRUE(near(image.at(first.x + 4, first.y + 4), pixel_of(kPanelGreen))) << image.at(first.x + 4, first.y + 4);
  // One pixel past the right edge falls in the two-pixel gap between columns, so finding the panel
  // colour there would mean the cells run together.
  EXPECT_FALSE(near(image.at(first.x + first.w + 1, first.y + 40), pixel_of(kPanelGreen)));
  // Off: the companion link's label is yellow, the others white.
  EXPECT_GT(ink_pixels(image, screen.cell(HiddenSystem::kCompanionCell).rect(), true), 20);
  // The count of the other colour must be exactly zero, which proves the label is drawn in one
  // colour; the limit of 20 above only asks for a visible amount of ink.
  EXPECT_EQ(ink_pixels(image, screen.cell(HiddenSystem::kCompanionCell).rect(), false), 0);
  EXPECT_EQ(ink_pixels(image, screen.cell(HiddenSystem::kMemoryStatsCell).rect(), true), 0);
  EXPECT_GT(ink_pixels(image, screen.cell(HiddenSystem::kMemoryStatsCell).rect(), false), 20);
  // Only the CAN cells show a value.
  EXPECT_EQ(text_in(screen.cell(HiddenSystem::kDuCountCell).value_box()), "0");
  EXPECT_EQ(text_in(screen.cell(HiddenSystem::kDuSpacingCell).value_box()), "0");
  const char* units = screen.cell(HiddenSystem::kSrmSpacingCell).value_box().suffix();
  EXPECT_STREQ(units, "ms");
}

TEST_F(HiddenSystemScreenTest, TogglesAreLabelledAndColouredByTheirState) {
  struct Case {
    int cell;
    bool on;
    const char* label;
    bool yellow;
  };
  // The companion cell is the reverse of the other four: it is yellow when off, while they are
  // yellow when on.
  const Case cases[] = {
      {HiddenSystem::kCompanionCell, true, "Disable\nCompanion\nApp", false},
      {HiddenSystem::kCompanionCell, false, "Enable\nCompanion\nApp", true},
      {HiddenSystem::kNoSeedLoggingCell, true, "Disable\nNo-Seed\nLogging", true},
      {HiddenSystem::kNoSeedLoggingCell, false, "Enable\nNo-Seed\nLogging", false},
      {HiddenSystem::kMemoryStatsCell, true, "Disable\nMemory\nStatistics", true},
      {HiddenSystem::kMemoryStatsCell, false, "Enable\nMemory\nStatistics", false},
      {HiddenSystem::kCoreCaptureCell, true, "Disable\nCore\nCapture", true},
      {HiddenSystem::kCoreCaptureCell, false, "Enable\nCore\nCapture", false},
      {HiddenSystem::kForcedSystemsCell, true, "Disable\nDiag Forced\nSystems", true},
      {HiddenSystem::kForcedSystemsCell, false, "Enable\nDiag Forced\nSystems", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DisplayConfig display;
    // Only the setting named by the case is turned on and the rest are written as off, so nothing
    // carries over from the previous pass.
    display.companion_comm_enabled = c.on && c.cell == HiddenSystem::kCompanionCell ? 1 : 0;
    display.log_memory_stats = c.on && c.cell == HiddenSystem::kMemoryStatsCell ? 1 : 0;
    display.capture_core_files = c.on && c.cell == HiddenSystem::kCoreCaptureCell ? 1 : 0;
    post_display(display);
    PlanterConfig config;
    config.mutable_down_force()->set_log_kv_only(c.on && c.cell == HiddenSystem::kNoSeedLoggingCell);
    use_config(config);
    // This option is a global that the fixture does not restore. The last case writes 0, so the
    // test leaves it off.
    opt::diag_forced_systems = c.on && c.cell == HiddenSystem::kForcedSystemsCell ? 1 : 0;
    // The screen is shown after all the settings are in place, so the label is read for the state
    // of this case.
    HiddenSystem& screen = shown_screen();
    TextBox& label = screen.cell(c.cell).label_box();
    EXPECT_EQ(text_in(label), c.label);
    EXPECT_EQ(pixel_of(label.fg()), c.yellow ? kYellowPixel : kWhitePixel);
  }
}

TEST_F(HiddenSystemScreenTest, TheLoadDiagnosticsCellNamesTheMode) {
  const std::pair<LoadSection::DiagnosticMode, const char*> cases[] = {
      {LoadSection::DIAG_MODE_ENABLED, "Load Sensor\nDiagnostics\nEnabled"},
      {LoadSection::DIAG_MODE_DISABLED, "Load Sensor\nDiagnostics\nDisabled"},
  };
  for (const auto& [mode, label] : cases) {
    PlanterConfig config;
    config.mutable_sensors()->mutable_load()->set_diag_mode(mode);
    use_config(config);
    HiddenSystem& screen = shown_screen();
    EXPECT_EQ(text_in(screen.cell(HiddenSystem::kLoadDiagCell).label_box()), label);
    // The tap is expected to hand on the opposite mode: starting from enabled, the single change
    // set must carry disabled, and the other way round.
    tap_rect(screen.cell(HiddenSystem::kLoadDiagCell).rect());
    const std::vector<PlanterConfig> changes = committed();
    // An assertion rather than an expectation, because the next line reads element 0 and must not
    // run on an empty list.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sensors().load().diag_mode(), mode == LoadSection::DIAG_MODE_ENABLED
                                                           ? LoadSection::DIAG_MODE_DISABLED
                                                           : LoadSection::DIAG_MODE_ENABLED);
  }
}

TEST_F(HiddenSystemScreenTest, SettingCellsChangeTheirSettingsAndLogIt) {
  PlanterConfig config;
  // Starting from on makes the tap send an explicit false, which is harder to get right than true
  // because false is also the field's default.
  config.mutable_down_force()->set_log_kv_only(true);
  use_config(config);
  HiddenSystem& screen = shown_screen();
  // Discards lines logged while the screen was being shown, so the search further down sees only
  // those from the taps.
  take_log_line_texts();
  tap_rect(screen.cell(HiddenSystem::kNoSeedLoggingCell).rect());
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The presence check separates "set to false" from "not set"; the value check alone would pass
  // for a change set that never mentions the field.
  EXPECT_TRUE(changes[0].down_force().has_log_kv_only());
  EXPECT_FALSE(changes[0].down_force().log_kv_only());

  tap_rect(screen.cell(HiddenSystem::kMemoryStatsCell).rect());
  EXPECT_EQ(current_display().log_memory_stats, 1);
  tap_rect(screen.cell(HiddenSystem::kCoreCaptureCell).rect());
  EXPECT_EQ(current_display().capture_core_files, 1);
  tap_rect(screen.cell(HiddenSystem::kCompanionCell).rect());
  EXPECT_EQ(current_display().companion_comm_enabled, 1);
  tap_rect(screen.cell(HiddenSystem::kForcedSystemsCell).rect());
  EXPECT_EQ(opt::diag_forced_systems, 1);
  EXPECT_EQ(text_in(screen.cell(HiddenSystem::kForcedSystemsCell).label_box()), "Disable\nDiag Forced\nSystems");
  // The second tap covers the way back to off and also returns the global option to 0 for later
  // tests.
  tap_rect(screen.cell(HiddenSystem::kForcedSystemsCell).rect());
  EXPECT_EQ(opt::diag_forced_systems, 0);

  const std::vector<std::string> lines = take_log_line_texts();
  for (const char* action : {"no-seed logging off", "memory statistics on", "core capture on", "companion app on",
                             "diag forced systems on", "diag forced systems off"}) {
    // Each line must appear somewhere in the log; neither the order nor extra lines are checked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Hidden system screen: ") + action), lines.end())
        << action;
  }
  // This tap comes last because it leaves the page for window 174.
  tap_rect(screen.cell(HiddenSystem::kSwitchTestCell).rect());
  EXPECT_EQ(get_current_window(), kSwitchToggleWindow);
}

TEST_F(HiddenSystemScreenTest, EachCanEntrySendsAllFourValuesUnchecked) {
  struct Case {
    int cell;
    const char* title;
    const char* typed;
    std::array<int32_t, 4> sent;
  };
  // One screen: the values add up from case to case; none is range checked.
  const Case cases[] = {
      {HiddenSystem::kDuCountCell, "CAN DU Tx Test Count", "5", {5, 0, 0, 0}},
      {HiddenSystem::kDuSpacingCell, "CAN DU Tx Test Spacing", "-20", {5, -20, 0, 0}},
      {HiddenSystem::kSrmCountCell, "CAN SRM Tx Test Count", "2000000000", {5, -20, 2000000000, 0}},
      {HiddenSystem::kSrmSpacingCell, "CAN SRM Tx Test Spacing", "7", {5, -20, 2000000000, 7}},
      {HiddenSystem::kDuCountCell, "CAN DU Tx Test Count", "0", {0, -20, 2000000000, 7}},
  };
  HiddenSystem& screen = shown_screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Turns a cell into its keypad item by its distance from the first CAN cell. It relies on the
    // four cells and the four pad items being numbered consecutively in the same order; the item
    // less one then indexes the stored values.
    const int item = c.cell - HiddenSystem::kDuCountCell + HiddenSystem::kDuCountPad;
    // Read before the tap, since the keypad must open with the value stored so far. In the last
    // case that is 5, left by the first case.
    const std::string before = std::to_string(screen.can_test()[static_cast<std::size_t>(item - 1)]);
    tap_rect(screen.cell(c.cell).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    EXPECT_EQ(std::string(editor.title_box().text()), c.title);
    EXPECT_EQ(editor.edit_text(), before);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    EXPECT_FALSE(editor.is_open());
    // Each Enter must post exactly one packet with all four values. After -20 is typed it is {5,
    // -20, 0, 0}, so the earlier 5 is sent again.
    EXPECT_EQ(take_can_tests(), (std::vector<std::array<int32_t, 4>>{c.sent}));
    EXPECT_EQ(text_in(screen.cell(c.cell).value_box()), c.typed);
  }
  // Neither the negative spacing nor the count of two thousand million may raise a warning.
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(HiddenSystemScreenTest, OnlyYesToTheFactoryQuestionRestoresAndShowsTheManagersMessage) {
  HiddenSystem& screen = shown_screen();
  const std::pair<int, const char*> questions[] = {
      {HiddenSystem::kFormatCell,
       "Are you sure that you want to format the data storage?  This will delete all field map data."},
      {HiddenSystem::kRepairCell,
       "Are you sure that you want to repair the data storage?  This will initiate a system restart."},
      {HiddenSystem::kFactoryCell,
       "Are you sure that you want to reset ALL of the planter and system configuration to factory defaults?"},
  };
  for (const auto& [cell, question] : questions) {
    // The tap only puts the question; any work waits for on_popup_answer, which the test calls
    // directly below.
    tap_rect(screen.cell(cell).rect());
    const std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, question);
    EXPECT_EQ(popups[0].buttons[0], "Yes");
    EXPECT_EQ(popups[0].buttons[1], "No");
  }
  // Answer 1 is the first button, Yes, and 2 is No. This test pins that a Yes to the format or
  // repair question starts no job and shows no message, just like a No to the factory question.
  screen.on_popup_answer(HiddenSystem::kFormatTag, 1);
  screen.on_popup_answer(HiddenSystem::kRepairTag, 1);
  screen.on_popup_answer(HiddenSystem::kFactoryTag, 2);
  EXPECT_EQ(runner_.jobs(), 0);
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_TRUE(runner_.take_ran().empty());

  // Without a manager thread the load is refused; its message is shown.
  screen.on_popup_answer(HiddenSystem::kFactoryTag, 1);
  EXPECT_EQ(runner_.jobs(), 1);
  const std::vector<std::string> messages = popup_messages();
  ASSERT_EQ(messages.size(), 1u);
  // Only the presence of a text is checked, because the wording belongs to the manager and not to
  // this screen.
  EXPECT_FALSE(messages[0].empty());
  EXPECT_FALSE(std::filesystem::exists("config"));
}

TEST_F(HiddenSystemScreenTest, TheConsoleSwitchStartsChvtAndLogsAFailure) {
  HiddenSystem& screen = shown_screen();
  take_log_line_texts();
  tap_rect(screen.cell(HiddenSystem::kConsoleCell).rect());
  // Commands are recorded as argument lists. Taking them also empties the record, so the count of
  // 1 after the second tap means that tap alone.
  EXPECT_EQ(runner_.take_started(), (std::vector<std::vector<std::string>>{{"/usr/bin/chvt", "1"}}));
  runner_.fail_starts();
  tap_rect(screen.cell(HiddenSystem::kConsoleCell).rect());
  // The attempt is recorded even though the start fails, which shows that the screen did try.
  EXPECT_EQ(runner_.take_started().size(), 1u);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error executing chvt"), lines.end());
  // A failed console switch is reported in the log only, never as a popup.
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(HiddenSystemScreenTest, TheExportMovesTheDumpsIntoTheDisplayUnitsFolder) {
  HiddenSystem& screen = shown_screen();
  // A precondition for the paths below: the export folder is named after this number.
  ASSERT_EQ(screen.serial_number(), kSerial);
  // No dump folder.
  tap_rect(screen.cell(HiddenSystem::kExportCell).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"No memory statistics have been found."});
  // An empty one.
  std::filesystem::create_directory("memstats");
  tap_rect(screen.cell(HiddenSystem::kExportCell).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"No memory statistics files were found."});
  // Two dumps: copied, then deleted.
  write_file_text("memstats/stats_2026_12_31_09_00.log", "first");
  write_file_text("memstats/stats_2026_12_31_09_05.log", "second");
  tap_rect(screen.cell(HiddenSystem::kExportCell).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Memory statistics were successfully exported."});
  // The test never creates the usb folder or anything below it, so the export has to make the
  // whole path itself.
  EXPECT_EQ(read_file_text("usb/DisplayUnit_8210000/memstats/stats_2026_12_31_09_00.log"), "first");
  EXPECT_EQ(read_file_text("usb/DisplayUnit_8210000/memstats/stats_2026_12_31_09_05.log"), "second");
  // The dumps are removed after copying, but the memstats folder itself must remain; is_empty
  // would throw if it were gone.
  EXPECT_TRUE(std::filesystem::is_empty("memstats"));
  // Each of the three taps ran a job, including the two that found nothing to export.
  EXPECT_EQ(runner_.jobs(), 3);
}

TEST_F(HiddenSystemScreenTest, AFailedExportKeepsTheDumpsAndSaysWhy) {
  {
    // The serial is out of range with the option omap: the folder is numbered 0.
    const ScopedOption omap(opt::omap, 1);
    HiddenSystem& screen = shown_screen();
    EXPECT_EQ(screen.serial_number(), 0u);
    std::filesystem::create_directories("usb");
    // A plain file with the folder's name makes creating the directory fail. Serial 0 is padded to
    // seven digits, hence 0000000.
    write_file_text("usb/DisplayUnit_0000000", "a file in the folder's place");
    std::filesystem::create_directory("memstats");
    write_file_text("memstats/stats.log", "kept");
    tap_rect(screen.cell(HiddenSystem::kExportCell).rect());
  }
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error creating destination directory on USB drive."});
  // The source may be deleted only after a successful copy, so a failed export must leave it with
  // its contents unchanged.
  EXPECT_EQ(read_file_text("memstats/stats.log"), "kept");

  // A copy that fails: the destination's name is taken by a folder.
  std::filesystem::remove("usb/DisplayUnit_0000000");
  // A directory called stats.log cannot be overwritten by a file of that name, so here the folders
  // exist and the copy itself is what fails.
  std::filesystem::create_directories("usb/DisplayUnit_8210000/memstats/stats.log");
  HiddenSystem& screen = shown_screen();
  tap_rect(screen.cell(HiddenSystem::kExportCell).rect());
  const std::vector<std::string> messages = popup_messages();
  ASSERT_EQ(messages.size(), 1u);
  // The exact error text is left open; what matters is that a failed copy is not reported as a
  // success.
  EXPECT_NE(messages[0], "Memory statistics were successfully exported.");
  EXPECT_EQ(read_file_text("memstats/stats.log"), "kept");
}

TEST_F(HiddenSystemScreenTest, TheArrowsFollowTheHiddenChainAndEnterLeaves) {
  HiddenSystem& screen = shown_screen();
  take_log_line_texts();
  // Up, down and down again visits 57, 56 and 175, which checks the link to 57 in both directions.
  tap_up();
  EXPECT_EQ(get_current_window(), kFirstHiddenWindow);
  // Window 57 leads back down here.
  tap_down();
  EXPECT_EQ(get_current_window(), kHiddenSystemScreenWindow);
  tap_down();
  EXPECT_EQ(get_current_window(), kHiddenLoggingWindow);
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Hidden system screen: up to window 57"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Hidden system screen: down to window 175"), lines.end());
  // With a keypad open the arrows stay on the page.
  shown_screen();
  tap_rect(screen.cell(HiddenSystem::kDuCountCell).rect());
  tap_down();
  EXPECT_EQ(get_current_window(), kHiddenSystemScreenWindow);
  // Back closes the keypad and nothing more; the page stays in place.
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kHiddenSystemScreenWindow);
  // With no keypad open, Enter leaves the page for window 57 instead of accepting a value.
  tap_enter();
  EXPECT_EQ(get_current_window(), kFirstHiddenWindow);
  drop_comm();
}

}  // namespace
}  // namespace Gui::test
