// The hidden diagnostics page (windows 57 and 58) on the real main window:
// its buttons and labels as drawn, what each press hands on (change sets,
// switches, comm and mapping packets, data processing commands), the
// control factor editors, the detailed and Lintrel logs, and the export and
// import run through a fake service runner with a folder as the drive.
#include "gui/diagnostics/logs_tools/config_hidden_diag_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/diagnostics/logs_tools/hidden_diag_files.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/fake_service_runner.h"
#include "gui/widgets/palette.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/gps_status_block.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"
#include "util/file_utils.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using HiddenDiag = ConfigHiddenDiagScreen;
using PlanterSection = veltrin::config::PlanterConfig_Planter;

constexpr int kHiddenDiagWindow = 57;
constexpr int kAdvancedLogsWindow = 58;
constexpr int kHiddenSystemWindow = 56;
constexpr int kDiagnoseWindow = 88;
// The export folder is named after this serial, so the digits here and in kHiddenDiagUnitFolder
// must be changed together.
constexpr uint32_t kHiddenDiagSerial = 8210000;
// Relative path, resolved inside the temporary working folder; "usb" plays the drive.
constexpr char kHiddenDiagUnitFolder[] = "usb/DisplayUnit_8210000/";

// One comm packet posted: its type and first word.
struct PostedComm {
  int32_t type;
  int32_t word;
  // Lets whole vectors of posted packets be compared in one expectation, which checks their number
  // and order too.
  bool operator==(const PostedComm&) const = default;
};

// Every test starts with an empty configuration, a known serial, 10 percent storage use, the three
// switches at 0 and a temporary folder as working folder. The take_ helpers empty one queue and
// return what was in it, so a second call reports just what came after the first.
class HiddenDiagScreenTest : public HiddenSetupTest {
 protected:
  void SetUp() override {
    HiddenSetupTest::SetUp();
    use_config(PlanterConfig());
    post_system_info(kHiddenDiagSerial, 10.0f);
    // Whatever the setup itself queued or popped up is thrown away last, so the tests see the
    // effects of their own presses.
    drop_queues();
    popup_messages();
  }
  void TearDown() override {
    // Emptied before the base class tears down, because several tests leave packets unread, such
    // as the field change sent by the last swath tap.
    drop_queues();
    HiddenSetupTest::TearDown();
  }

  HiddenDiag& shown_screen(int window = kHiddenDiagWindow) {
    // The second window handed on is 56 for window 57 and 88 for any other.
    return shown<HiddenDiag>(window, window == kHiddenDiagWindow ? kHiddenSystemWindow : kDiagnoseWindow);
  }
  static void post_system_info(uint32_t serial, float storage) {
    // The record is posted whole: a field not given here goes out as zero, so serial and storage
    // have to be sent together.
    system_info_data info{};
    info.serial_number = serial;
    info.storage_used_percent = storage;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    gui_data()->tick();
  }
  static void post_gps_logging(int8_t on) {
    gps_status gps{};
    gps.raw_log_active = on;
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    gui_data()->tick();
  }
  // The state as the debug log reports it; the model's notice of the
  // change is taken off the inbox before it is displayed.
  static void post_detailed_log_state(int32_t on) {
    post_struct<GuiDetailedLogStatePacket>(GUI_DATA_IN_DETAILED_LOG_STATE, on);
    // The inbox is emptied into a list before anything is applied. Applying the state posts a
    // notice to the same inbox, and a loop that popped and applied in turn would swallow that
    // notice as well.
    std::vector<void*> waiting;
    while (void* packet = ThreadComm::gui_in_pop()) waiting.push_back(packet);
    for (void* packet : waiting) apply_gui_packet(*gui_data(), packet);
    // One notice is expected per change of state, and it is removed before the tick so that it
    // cannot cover the page.
    EXPECT_EQ(take_posted_popups().size(), 1u);
    gui_data()->tick();
  }
  // The debug log's control records queued since the last call.
  static std::vector<DebugLogType> take_log_controls() {
    static const char kMarker[] = "--- end of hidden diagnostics records ---";
    // The marker is queued behind the records already waiting, so reaching it means all of those
    // have been read.
    debug_printf(DLOG_TS "%s\n", int64_t{0}, kMarker);
    std::vector<DebugLogType> types;
    // The loop has no other exit than the marker; without the line printed above it would go on
    // popping an empty queue.
    for (;;) {
      DebugLogRecord* record = debug_log_pop();
      // The type is tested first, as the cast to a log line is valid for that type alone. The
      // result is kept in a variable because the record is released before it is used.
      const bool marker = record->type == DEBUG_LOG_LINE &&
                          reinterpret_cast<DebugLogLine*>(record)->to_string(*reinterpret_cast<DebugLogLine*>(record))
                                  .find(kMarker) != std::string::npos;
      // Ordinary log lines are skipped; what remains are control records such as switching the
      // detailed log on or off.
      if (record->type != DEBUG_LOG_LINE) types.push_back(static_cast<DebugLogType>(record->type));
      release_packet(record);
      if (marker) return types;
    }
  }
  static std::vector<PostedComm> take_comm() {
    std::vector<PostedComm> posted;
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
      // Both values are copied out before the packet is deleted. Comm packets are plain objects
      // deleted here, whereas the mapping and planter control queues have release functions of
      // their own.
      posted.push_back({packet->type(), ThreadComm::comm_in_word0(*packet)});
      delete packet;
    }
    return posted;
  }
  static std::vector<int32_t> take_mapping() {
    std::vector<int32_t> types;
    while (void* packet = ThreadComm::mapping_control_in_pop()) {
      // These packets arrive as untyped pointers that begin with their type as an int32_t, so the
      // type can be read without knowing the full structure.
      types.push_back(*static_cast<const int32_t*>(packet));
      release_mapping_control_packet(packet);
    }
    return types;
  }
  static std::vector<int32_t> take_planter_control() {
    std::vector<int32_t> types;
    // Ends at the first null, that is when nothing is waiting.
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      types.push_back(*static_cast<const int32_t*>(packet));
      release_planter_control_packet(packet);
    }
    return types;
  }
  // Covers the comm, mapping and planter control queues. Popups, change sets and data processing
  // commands are taken by other helpers.
  static void drop_queues() {
    take_comm();
    take_mapping();
    take_planter_control();
  }
  // Gives the text found in the button's label box; an empty result is how the tests recognise a
  // blank button.
  static std::string label(HiddenDiag& screen, int i) { return text_in(screen.button(i).label_box()); }

  // Takes the place of the real service runner and counts the jobs given to it, which lets tests
  // check that a press started one or none.
  FakeServiceRunner runner_;
  TempDir dir_;
  // Has to be declared after dir_, whose path it uses. Members are destroyed in reverse order, so
  // this one goes before the folder it points into.
  ScopedWorkingDir cwd_{dir_.path()};
  // The three switches are global to the program, so each test needs them put to a known 0 first.
  ScopedOption swath_trace_{opt::create_swath_csv, 0};
  ScopedOption demo_{opt::down_force_control_demo, 0};
  ScopedOption boundary_{opt::map_neg_boundary, 0};
};

TEST_F(HiddenDiagScreenTest, BothWindowsLayTheButtonsOutInFourColumnsUnderTheirTab) {
  struct Case {
    int window;
    int tab;
    int labelled;
  };
  // Window 57 labels 16 buttons under tab 1, and window 58 labels 7 under tab 3; both are shown by
  // the same screen class.
  const Case cases[] = {{kHiddenDiagWindow, 1, 16}, {kAdvancedLogsWindow, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    HiddenDiag& screen = shown_screen(c.window);
    EXPECT_EQ(std::string(screen.title_box().text()), "Advanced Setup");
    EXPECT_EQ(screen.tab_bar_shown(), 1);
    EXPECT_EQ(screen.active_tab(), c.tab);
    int labelled = 0;
    for (int i = 0; i < HiddenDiag::kButtons; ++i) {
      // Buttons run left to right in steps of 135 by 96 pixels. Button 5 is in column 1 of row 1,
      // so its corner is at x = 1 + 135 = 136 and y = 97 + 96 = 193. The size of 133 by 94 leaves
      // a gap of two pixels.
      EXPECT_EQ(screen.button(i).rect(), (Rect{1 + (i % 4) * 135, 51 + 46 + (i / 4) * 96, 133, 94})) << i;
      labelled += label(screen, i).empty() ? 0 : 1;
    }
    EXPECT_EQ(labelled, c.labelled);
    ImageSurface image;
    screen.draw(image.cr());
    const Rect& first = screen.button(HiddenDiag::kExportButton).rect();
    // The pixel lies four in from the corner, inside the frame and away from the label.
    EXPECT_TRUE(near(image.at(first.x + 4, first.y + 4), pixel_of(kPanelGreen)));
  }
  HiddenDiag& logs = shown_screen(kAdvancedLogsWindow);
  // Names the seven labelled positions, where the count above would accept any seven. Position 3
  // is left out and belongs to the blank ones.
  for (int i : {0, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(label(logs, i).empty()) << i;
  EXPECT_EQ(label(logs, HiddenDiag::kExportButton), "Export\nSystem\nData Log");
  EXPECT_EQ(label(logs, HiddenDiag::kControlGainsButton), "");
}

TEST_F(HiddenDiagScreenTest, BlankButtonsOfTheLogsWindowDoNothingAndDownStays) {
  HiddenDiag& screen = shown_screen(kAdvancedLogsWindow);
  // The complement of the labelled positions 0 to 2 and 4 to 7. Buttons that act on window 57 must
  // be inert here, so each place a press could leave a trace is looked at: editor, change sets,
  // popups and mapping packets.
  for (int i : {3, 8, 9, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE(i);
    tap_rect(screen.button(i).rect());
    EXPECT_FALSE(screen.selection_window().is_open());
    EXPECT_TRUE(committed().empty());
    EXPECT_TRUE(popup_messages().empty());
    EXPECT_TRUE(take_mapping().empty());
  }
  // These switches change without a packet or change set, so they have to be read directly.
  EXPECT_EQ(opt::down_force_control_demo.load(), 0);
  EXPECT_EQ(opt::map_neg_boundary.load(), 0);
  EXPECT_EQ(runner_.jobs(), 0);
  // On window 57 the same key moves on to window 56; here the page must stay.
  tap_down();
  EXPECT_EQ(get_current_window(), kAdvancedLogsWindow);
}

TEST_F(HiddenDiagScreenTest, LabelsFollowTheSettingsSwitchesAndGuiData) {
  PlanterConfig config;
  // This setting and the Lintrel one below are stored as a negative, so true gives a label that
  // offers to enable the warnings.
  config.mutable_nimbrel()->set_disable_events(true);
  config.mutable_sensors()->mutable_seed()->set_glimora_updates_enabled(true);
  config.mutable_lintrel()->set_ignore_lnm_events(true);
  use_config(config);
  post_gps_logging(1);
  opt::create_swath_csv.store(1);
  opt::down_force_control_demo.store(1);
  opt::map_neg_boundary.store(1);
  HiddenDiag& on = shown_screen();
  // Labels name what a press would do, so a feature that is on reads "Disable". The boundary
  // button is the exception and names the current sign.
  const std::pair<int, const char*> set[] = {
      {HiddenDiag::kSwathLogButton, "Disable\nSwath\nLogging"},
      {HiddenDiag::kGpsLogButton, "Disable\nGPS\nLogging"},
      {HiddenDiag::kNimbrelDemoButton, "Disable\nNimbrel\nDemo"},
      {HiddenDiag::kNimbrelWarningsButton, "Enable\nNimbrel\nWarnings"},
      {HiddenDiag::kGlimoraButton, "Disable\nGlimora\nUpdates"},
      {HiddenDiag::kBoundaryButton, "Negative\nBoundary"},
      {HiddenDiag::kLintrelWarningsButton, "Enable\nLintrel\nWarnings"},
      {HiddenDiag::kCanLogButton, "Enable\nCAN\nLogging"},
  };
  for (const auto& [i, text] : set) EXPECT_EQ(label(on, i), text) << i;

  PlanterConfig cleared;
  // Set to false explicitly, since a missing value counts as enabled: the test below starts from
  // an empty configuration and its press commits false.
  cleared.mutable_sensors()->mutable_seed()->set_glimora_updates_enabled(false);
  use_config(cleared);
  post_gps_logging(0);
  opt::create_swath_csv.store(0);
  opt::down_force_control_demo.store(0);
  opt::map_neg_boundary.store(0);
  // Shown again after all the sources have changed, so the labels are built from the new values.
  HiddenDiag& off = shown_screen();
  const std::pair<int, const char*> clear[] = {
      {HiddenDiag::kSwathLogButton, "Enable\nSwath\nLogging"},
      {HiddenDiag::kGpsLogButton, "Enable\nGPS\nLogging"},
      {HiddenDiag::kNimbrelDemoButton, "Enable\nNimbrel\nDemo"},
      {HiddenDiag::kNimbrelWarningsButton, "Disable\nNimbrel\nWarnings"},
      {HiddenDiag::kGlimoraButton, "Enable\nGlimora\nUpdates"},
      {HiddenDiag::kBoundaryButton, "Positive\nBoundary"},
      {HiddenDiag::kLintrelWarningsButton, "Disable\nLintrel\nWarnings"},
  };
  for (const auto& [i, text] : clear) EXPECT_EQ(label(off, i), text) << i;
}

// Starts from the empty configuration of SetUp. Both warning settings read as false and become
// true, while the Glimora updates count as enabled when unset and become false.
TEST_F(HiddenDiagScreenTest, SettingButtonsCommitTheNegationThroughChangeSets) {
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kNimbrelWarningsButton).rect());
  tap_rect(screen.button(HiddenDiag::kGlimoraButton).rect());
  tap_rect(screen.button(HiddenDiag::kLintrelWarningsButton).rect());
  // One change set per press, in the order of the presses; the indices below rely on that order.
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_TRUE(changes[0].nimbrel().disable_events());
  // Reading an unset field also gives false, so presence is checked separately to prove that false
  // was really written.
  EXPECT_TRUE(changes[1].sensors().seed().has_glimora_updates_enabled());
  EXPECT_FALSE(changes[1].sensors().seed().glimora_updates_enabled());
  EXPECT_TRUE(changes[2].lintrel().ignore_lnm_events());
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(HiddenDiagScreenTest, SwitchButtonsFlipTheSharedSwitchesAndSendWhatTheyNeed) {
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kSwathLogButton).rect());
  EXPECT_EQ(opt::create_swath_csv.load(), 1);
  EXPECT_EQ(label(screen, HiddenDiag::kSwathLogButton), "Disable\nSwath\nLogging");
  // The swath switch is announced to planter control as a field change, both when it goes on and
  // when it goes off.
  EXPECT_EQ(take_planter_control(), std::vector<int32_t>{PLANTER_CONTROL_IN_FIELD_CHANGE});
  tap_rect(screen.button(HiddenDiag::kSwathLogButton).rect());
  EXPECT_EQ(opt::create_swath_csv.load(), 0);
  EXPECT_EQ(take_planter_control(), std::vector<int32_t>{PLANTER_CONTROL_IN_FIELD_CHANGE});
  // Any value but 0 switches the trace off.
  opt::create_swath_csv.store(2);
  // The starting value is 2, which has to end at 0. Flipping a bit would give 3, and a test for
  // exactly 1 would take the trace as off.
  tap_rect(screen.button(HiddenDiag::kSwathLogButton).rect());
  EXPECT_EQ(opt::create_swath_csv.load(), 0);

  tap_rect(screen.button(HiddenDiag::kNimbrelDemoButton).rect());
  EXPECT_EQ(opt::down_force_control_demo.load(), 1);
  tap_rect(screen.button(HiddenDiag::kBoundaryButton).rect());
  EXPECT_EQ(opt::map_neg_boundary.load(), 1);
  EXPECT_EQ(label(screen, HiddenDiag::kBoundaryButton), "Negative\nBoundary");

  tap_rect(screen.button(HiddenDiag::kUnloadMapsButton).rect());
  // The order is part of the expectation: variable rate map, plantable map, then swath maps.
  EXPECT_EQ(take_mapping(), (std::vector<int32_t>{MAPPING_CONTROL_IN_RESET_VR_MAP,
                                                  MAPPING_CONTROL_IN_RESET_PLANTABLE_MAP,
                                                  MAPPING_CONTROL_IN_RESET_SWATH_MAPS}));
  tap_rect(screen.button(HiddenDiag::kCanLogButton).rect());
  EXPECT_EQ(take_comm(), (std::vector<PostedComm>{{ThreadComm::COMM_IN_ENABLE_CAN_LOG, 0}}));
  // None of these buttons touches the configuration, so no change set may be waiting after all the
  // presses.
  EXPECT_TRUE(committed().empty());
}

TEST_F(HiddenDiagScreenTest, TheDetailedLogStartsUpToItsSizeAndStorageLimits) {
  struct Case {
    const char* name;
    bool active;
    float storage;
    long long size;  // -1: no file
    DetailedLogPress press;
  };
  // Each limit is tested on both sides. Storage may be exactly 95.0 but not 95.01, and the file
  // may be exactly kDetailedLogMaxBytes but not one byte more. The first case breaks both limits
  // and still gives kStop, so a running log can be stopped regardless.
  const Case cases[] = {
      {"active", true, 99.0f, kDetailedLogMaxBytes + 1, DetailedLogPress::kStop},
      {"storage at 95.0", false, 95.0f, -1, DetailedLogPress::kStart},
      {"storage above 95", false, 95.01f, -1, DetailedLogPress::kNoStorage},
      {"at the size limit", false, 10.0f, kDetailedLogMaxBytes, DetailedLogPress::kStart},
      {"one byte more", false, 10.0f, kDetailedLogMaxBytes + 1, DetailedLogPress::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the cases marked -1 could find a file left by an earlier one.
    std::filesystem::remove_all("log");
    if (c.size >= 0) {
      std::filesystem::create_directories("log");
      write_file_text(kHiddenDiagDetailedLogPath, "");
      // Sets the length without writing that much data, so the size limit can be tested quickly.
      std::filesystem::resize_file(kHiddenDiagDetailedLogPath, static_cast<std::uintmax_t>(c.size));
    }
    EXPECT_EQ(detailed_log_press(c.active, c.storage, kHiddenDiagDetailedLogPath), c.press);
  }
  // On the page: too large shows its popup, a start says so until the log reports.
  HiddenDiag& screen = shown_screen();
  // Discards control records queued so far. The last case above left a file one byte over the
  // limit, and the fixture's storage is at 10 percent, so the first tap is refused for its size
  // alone.
  take_log_controls();
  tap_rect(screen.button(HiddenDiag::kDetailedLogButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{
                                  "The detailed log file has grown too large.  Please export the log file using the "
                                  "Export System Data Log button to free up space for additional detailed log "
                                  "information."});
  // One byte shorter puts the file exactly at the limit, and the same button now starts the log.
  std::filesystem::resize_file(kHiddenDiagDetailedLogPath, kDetailedLogMaxBytes);
  tap_rect(screen.button(HiddenDiag::kDetailedLogButton).rect());
  EXPECT_TRUE(popup_messages().empty());
  // The label changes in two steps: the press gives "Starting", and "Disable" appears once the
  // debug log has reported that it is on.
  EXPECT_EQ(label(screen, HiddenDiag::kDetailedLogButton), "Starting\nDetailed\nData Log");
  EXPECT_EQ(take_log_controls(), std::vector<DebugLogType>{DEBUG_LOG_DETAILED_ON});
  post_detailed_log_state(1);
  EXPECT_EQ(label(screen, HiddenDiag::kDetailedLogButton), "Disable\nDetailed\nData Log");
  tap_rect(screen.button(HiddenDiag::kDetailedLogButton).rect());
  EXPECT_EQ(take_log_controls(), std::vector<DebugLogType>{DEBUG_LOG_DETAILED_OFF});
  post_detailed_log_state(0);
  EXPECT_EQ(label(screen, HiddenDiag::kDetailedLogButton), "Enable\nDetailed\nData Log");
}

TEST_F(HiddenDiagScreenTest, ALintrelLogIsStoppedOnceByItsTimer) {
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kLintrelLogButton).rect());
  EXPECT_EQ(take_comm(), (std::vector<PostedComm>{{ThreadComm::COMM_IN_ENABLE_LNM_LOGGING, 0}}));
  EXPECT_EQ(label(screen, HiddenDiag::kLintrelLogButton), "Lintrel\nLogging\nActive");
  // A second press while logging runs is not a stop: it sends no comm packet and explains the
  // automatic end instead.
  tap_rect(screen.button(HiddenDiag::kLintrelLogButton).rect());
  EXPECT_TRUE(take_comm().empty());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Lintrel logging is disabled automatically after 70 seconds"});
  // Calls the end of the 70 seconds directly, so the test does not have to wait for it.
  screen.end_lintrel_logging();
  EXPECT_EQ(take_comm(), (std::vector<PostedComm>{{ThreadComm::COMM_IN_DISABLE_LNM_LOGGING, 0}}));
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Lintrel logging complete."});
  EXPECT_FALSE(screen.lintrel_logging_active());

  // Logging has ended by now, so the refusal comes from the drive system and not from a running
  // log. The screen stays the same one, which means the drive is looked at when the button is
  // pressed.
  for (const PlanterSection::DriveSystem drive :
       {PlanterSection::DRIVE_SYSTEM_KROTOR, PlanterSection::DRIVE_SYSTEM_KSORT, PlanterSection::DRIVE_SYSTEM_WPRISM}) {
    SCOPED_TRACE(drive);
    PlanterConfig config;
    config.mutable_planter()->set_drive_system(drive);
    use_config(config);
    tap_rect(screen.button(HiddenDiag::kLintrelLogButton).rect());
    EXPECT_TRUE(take_comm().empty());
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"Lintrel logging is not available."});
  }
}

TEST_F(HiddenDiagScreenTest, OnlyYesStartsTheNimbrelManufacturingTest) {
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kNimbrelTestButton).rect());
  // Takes the popups whole, as the button texts are needed and popup_messages() gives the messages
  // alone.
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "The Nimbrel Manufacturing Test will take approximately 18 minutes and will require draining the tank.  "
            "Would you like to proceed?");
  EXPECT_EQ(popups[0].buttons[0], "Yes");
  // Answers count from 1 while the button array counts from 0, so 1 is "Yes" and 2 is not. The
  // next call sends a 1 under another popup's tag, which must not start the test either.
  screen.on_popup_answer(HiddenDiag::kNimbrelTestTag, 2);
  screen.on_popup_answer(HiddenDiag::kUploadTag, 1);
  EXPECT_TRUE(take_commands().empty());
  screen.on_popup_answer(HiddenDiag::kNimbrelTestTag, 1);
  // Exactly one command is expected after three answers, which shows that the first two left
  // nothing behind.
  const std::vector<PostedSetupCommand> commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].type, PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK);
}

TEST_F(HiddenDiagScreenTest, TheControlFactorEditorsFollowEachOtherForTheConfiguredGain) {
  PlanterConfig config;
  config.mutable_down_force()->set_control_gain(veltrin::config::PlanterConfig_DownForce::CONTROL_GAIN_MODERATE);
  // Entry 0 stays empty and entry 1 holds the 9. Moderate gain works on entry 1, so an editor that
  // opens with 9 proves that the right entry was picked.
  config.mutable_nimbrel()->add_control_factors();
  config.mutable_nimbrel()->add_control_factors()->set_integral_down(9);
  use_config(config);
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kControlGainsButton).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
  EXPECT_EQ(std::string(editor.title_box().text()), "Down Force Control Integral Factor (Down)");
  // Comes from entry 1; the empty entry 0 could not supply it.
  EXPECT_EQ(editor.edit_text(), "9");
  editor.set_edit_text(-1, "12");
  // Enter does two things on a valid value: it commits the change and moves the open window on to
  // the next factor.
  tap_enter();
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The change set carries both entries although one was edited, so the edited one keeps its index
  // 1.
  ASSERT_EQ(changes[0].nimbrel().control_factors_size(), 2);
  EXPECT_EQ(changes[0].nimbrel().control_factors(1).integral_down(), 12u);
  EXPECT_EQ(std::string(editor.title_box().text()), "Down Force Control Integral Factor (Lift)");
  // Refused: the editor's own text, the editor stays.
  for (const char* typed : {"201", "-1"}) {
    // One value too high and one below zero. Each is refused with the same message, and the title
    // shows that the editor has not moved on.
    editor.set_edit_text(-1, typed);
    tap_enter();
    EXPECT_EQ(popup_messages(),
              std::vector<std::string>{"Error setting the integral factor.  Please enter a valid option."});
    EXPECT_EQ(std::string(editor.title_box().text()), "Down Force Control Integral Factor (Lift)");
  }
  EXPECT_TRUE(committed().empty());
  // Goes back one step in the chain, from the lift factor to the down factor, and does not close
  // the editor.
  tap_back();
  EXPECT_EQ(std::string(editor.title_box().text()), "Down Force Control Integral Factor (Down)");
  // Down with an editor open stays on the page.
  tap_down();
  EXPECT_EQ(get_current_window(), kHiddenDiagWindow);

  // Aggressive gain with only two factor entries: no editor.
  config.mutable_down_force()->set_control_gain(veltrin::config::PlanterConfig_DownForce::CONTROL_GAIN_AGGRESSIVE);
  // Moderate gain used entry 1 of the two; aggressive gain needs an entry that this configuration
  // does not have, so the button has nothing to edit.
  use_config(config);
  HiddenDiag& again = shown_screen();
  tap_rect(again.button(HiddenDiag::kControlGainsButton).rect());
  EXPECT_FALSE(again.selection_window().is_open());
}

TEST_F(HiddenDiagScreenTest, WithoutADebugLogFileTheExportCopiesNothing) {
  const ScopedTextOption logfile(opt::d_logfile, nullptr);
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kExportButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"A system log file does not exist."});
  // The check for the log file comes before any output, so not even the drive's folder is created
  // and no export command is sent.
  EXPECT_FALSE(std::filesystem::exists("usb"));
  EXPECT_TRUE(take_commands().empty());
  // Replaces the null set above for the rest of the test. It is destroyed before the first option,
  // so the two are undone in reverse order.
  const ScopedTextOption empty(opt::d_logfile, "");
  tap_rect(screen.button(HiddenDiag::kExportButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"A system log file does not exist."});
}

TEST_F(HiddenDiagScreenTest, TheExportCopiesTheLogsAndDeletesWhatItMoved) {
  // All paths are relative and so end up in the fixture's temporary folder.
  std::filesystem::create_directories("config");
  std::filesystem::create_directories("screenshots");
  std::filesystem::create_directories("log");
  std::filesystem::create_directories("data");
  write_file_text("config/config.txt", "config text");
  write_file_text("config/planter_config.dat", "planter");
  write_file_text("debug.txt", "debug lines");
  write_file_text("screenshots/shot1.png", "png");
  write_file_text("core.lzma", "core");
  write_file_text(kHiddenDiagDetailedLogPath, "detail");
  write_file_text("data/Orvane_Gyro_Acceleration_Test.csv", "gyro rows");
  std::filesystem::create_directories(kHiddenDiagUnitFolder);
  // An earlier export is already on the drive. The detailed log is added to its end, so "earlier "
  // and "detail" become "earlier detail"; the trailing space is part of the check.
  write_file_text(std::string(kHiddenDiagUnitFolder) + "Orvane_DetailedSystemLog.txt", "earlier ");
  // Names the debug log file, without which the export stops at once.
  const ScopedTextOption logfile(opt::d_logfile, "debug.txt");
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kExportButton).rect());
  // The message mentions the detailed log because one was present; without such a file the shorter
  // text is used.
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"Successfully exported the system log and detailed log files."});
  const std::string unit = kHiddenDiagUnitFolder;
  EXPECT_EQ(read_file_text(unit + "Orvane_Config.txt"), "config text");
  EXPECT_EQ(read_file_text(unit + "Orvane_PlanterConfig.dat"), "planter");
  // No source file was written for this one, and the export must neither fail over it nor leave an
  // empty copy.
  EXPECT_FALSE(std::filesystem::exists(unit + "Orvane_CFFConfig.dat"));
  EXPECT_EQ(read_file_text(unit + "Orvane_InternalSystemLog.txt"), "debug lines");
  EXPECT_EQ(read_file_text(unit + "shot1.png"), "png");
  EXPECT_EQ(read_file_text(unit + "Orvane_Core.lzma"), "core");
  EXPECT_EQ(read_file_text(unit + "Orvane_DetailedSystemLog.txt"), "earlier detail");
  EXPECT_EQ(read_file_text(unit + "Orvane_Gyro_Acceleration_Test.csv"), "gyro rows");
  // Screenshots, the core file and the detailed log are moved: once copied, the originals must be
  // gone. The screenshots folder itself remains.
  EXPECT_TRUE(std::filesystem::is_empty("screenshots"));
  EXPECT_FALSE(std::filesystem::exists("core.lzma"));
  EXPECT_FALSE(std::filesystem::exists(kHiddenDiagDetailedLogPath));
  // The whole export runs as a single job, however many files it handles.
  EXPECT_EQ(runner_.jobs(), 1);
  // The health checks' logs are left to the data processing thread.
  const std::vector<PostedSetupCommand> commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].type, PROC_CMD_EXPORT_TEST_LOGS);
}

TEST_F(HiddenDiagScreenTest, AScreenshotThatFailsToCopyStaysAndNoSuccessIsShown) {
  std::filesystem::create_directories("config");
  std::filesystem::create_directories("screenshots");
  write_file_text("config/config.txt", "config text");
  write_file_text("debug.txt", "debug lines");
  write_file_text("screenshots/shot1.png", "png");
  // The copy's name is taken by a folder.
  std::filesystem::create_directories(std::string(kHiddenDiagUnitFolder) + "shot1.png");
  const ScopedTextOption logfile(opt::d_logfile, "debug.txt");
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kExportButton).rect());
  const std::vector<std::string> messages = popup_messages();
  ASSERT_EQ(messages.size(), 1u);
  // The exact failure text is left open; what counts is that success is not claimed.
  EXPECT_NE(messages[0], "Successfully exported the system log file.");
  // The original may be deleted after a good copy alone, otherwise the failed export would lose
  // the screenshot.
  EXPECT_EQ(read_file_text("screenshots/shot1.png"), "png");

  // Without it the plain success.
  std::filesystem::remove_all(std::string(kHiddenDiagUnitFolder) + "shot1.png");
  // The same screen exports again once the obstacle is gone, so a failure does not block later
  // attempts.
  tap_rect(screen.button(HiddenDiag::kExportButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Successfully exported the system log file."});
}

TEST_F(HiddenDiagScreenTest, TheImportPutsSystemFilesIntoTheDisplaysFoldersOnly) {
  std::filesystem::create_directories("usb/SendToTrelix");
  write_file_text("usb/SendToTrelix/monitor.conf", "monitor");
  write_file_text("usb/SendToTrelix/interfaces", "iface");
  write_file_text("usb/SendToTrelix/sim1.txt", "sim one");
  write_file_text("usb/SendToTrelix/other.txt", "other");
  write_file_text("secret.txt", "outside");
  // A known file name that is really a link to a file outside the import folder. The target is
  // absolute, so the link resolves, and leaving it out must be a decision of the import.
  ASSERT_EQ(symlink((std::filesystem::current_path() / "secret.txt").c_str(), "usb/SendToTrelix/sim2.txt"), 0);
  DisplayConfig display;
  // Sets the destination of monitor.conf alone; the other two files go to the etc/network and
  // simdata folders.
  display.monitor_config_folder = "sys/monitor";
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
  gui_data()->tick();
  HiddenDiag& screen = shown_screen();
  tap_rect(screen.button(HiddenDiag::kImportButton).rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Files imported."});
  EXPECT_EQ(read_file_text("sys/monitor/monitor.conf"), "monitor");
  EXPECT_EQ(read_file_text("etc/network/interfaces"), "iface");
  EXPECT_EQ(read_file_text("simdata/sim1.txt"), "sim one");
  // Two reasons for leaving a file out: sim2.txt has a fitting name but is a link, and other.txt
  // is a regular file whose name is not among those imported.
  EXPECT_FALSE(std::filesystem::exists("simdata/sim2.txt"));
  EXPECT_FALSE(std::filesystem::exists("simdata/other.txt"));

  // A folder that would leave the working folder takes nothing.
  SystemFileFolders outside{"../monitor", "/tmp/orvane-never-written", "./simdata"};
  // Removes the result of the first import, so finding sim1.txt at the end proves that the second
  // call wrote it.
  std::filesystem::remove_all("simdata");
  // The message is the same although two of the three folders are refused: a refused folder skips
  // its own files and the rest are still imported.
  EXPECT_EQ(import_system_files(outside), "Files imported.");
  EXPECT_FALSE(std::filesystem::exists("/tmp/orvane-never-written"));
  // The parent is looked at from the temporary folder, where "../monitor" would have landed.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/../monitor"));
  EXPECT_EQ(read_file_text("simdata/sim1.txt"), "sim one");
}

TEST_F(HiddenDiagScreenTest, DownLeadsOnAlongTheHiddenChainAndEnterLeaves) {
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), kHiddenSystemWindow);
  // Opened anew, because the Down key has left the page.
  shown_screen();
  tap_up();
  // Up has nowhere to lead from here, so the page stays and the Enter that follows is pressed on
  // window 57.
  EXPECT_EQ(get_current_window(), kHiddenDiagWindow);
  tap_enter();
  EXPECT_EQ(get_current_window(), kHiddenSystemWindow);
}

}  // namespace
}  // namespace Gui::test
