// The advanced configuration screen (window 70): its GPS lists edited
// through change sets, the simulated speed and simulated GPS commands, the
// access-code guarded motor-drive switch, the language file, the restart
// questions and the hidden chain of five Down presses.
#include "gui/planter_setup/advanced/config_advanced_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/planter_setup/advanced/advanced_setup_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using AdvancedScreen = ConfigAdvancedScreen;
using veltrin::config::PlanterConfig;

// The advanced screen, the window it is opened from, and the window that the chain of Down presses
// opens.
constexpr int kAdvancedWindow = 70;
constexpr int kAdvancedPreviousWindow = 5;
constexpr int kHiddenSystemWindow = 57;

// A data communication command as the screen posted it.
struct PostedComm {
  int32_t type;
  float speed;  // of an enable command, else 0
};

class AdvancedScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    // An empty configuration makes the choices start from their defaults, so a test states only
    // what it changes.
    use_config(PlanterConfig());
    // The command queues are reached through free functions and outlive a single test, so
    // leftovers are dropped here. popup_messages() is called for the same effect and its result is
    // ignored.
    take_comm();
    take_commands();
    popup_messages();
  }
  void TearDown() override {
    // Emptied before the base class tears down, so that commands a test did not look at are freed
    // and do not show up in the next one.
    take_comm();
    take_commands();
    CropScreenTest::TearDown();
  }

  AdvancedScreen& shown_screen(int param1 = 0, int param2 = 0) {
    // The caller's window is shown first, so that leaving the advanced screen leads back to it. In
    // the parameters that follow, param2 names the list to open at once, and 0 for both gives the
    // main view.
    show_window(kAdvancedPreviousWindow, 0, 0, 1, -1);
    show_window(kAdvancedWindow, param1, param2, 1, -1);
    return screen_of_window<AdvancedScreen>(kAdvancedWindow);
  }
  static void post_display(const DisplayConfig& display) {
    // Posting only queues the settings. The tick that follows lets the GUI data take them in, so a
    // screen opened afterwards sees them.
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    gui_data()->tick();
  }
  static void post_simulated_speed(float mph) {
    gps_status gps;
    // Both speeds get the same value, so the result does not depend on which of them the screen
    // reads.
    gps.simulated_speed = 1;
    gps.ground_speed = mph;
    gps.current_speed = mph;
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    gui_data()->tick();
  }
  // A row of the open editor, laid out by a drawing first.
  void tap_row(AdvancedScreen& screen, int row) {
    // Row places are known only after a drawing. They are relative to the editor, so its hit
    // offset is added before the centre of the row is tapped.
    screen.draw(surface_.cr());
    SelectionWindow& editor = screen.selection_window();
    const Rect& hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    tap(hit.x + offset.x + hit.w / 2.0, hit.y + offset.y + hit.h / 2.0);
  }
  static void type_and_enter(AdvancedScreen& screen, const char* text) {
    // Sets the text directly instead of tapping keys, which lets the tests enter texts such as
    // "0x5" or "2468x" that a number pad may not offer.
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  static std::vector<PostedComm> take_comm() {
    std::vector<PostedComm> posted;
    // Pops until the queue is empty and owns each packet it gets, hence the delete. Only an enable
    // command carries a speed, so the cast tells it from the others, which are recorded with speed
    // 0.
    while (ThreadComm::CommInPacket* packet = ThreadComm::comm_in_pop()) {
      const auto* enable = dynamic_cast<const ThreadComm::comm_in_enable_fab_gps*>(packet);
      posted.push_back({packet->type(), enable != nullptr ? enable->speed : 0.0f});
      delete packet;
    }
    return posted;
  }
  static std::vector<veltrin::protobuf::SystemCommand> take_commands() {
    std::vector<veltrin::protobuf::SystemCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // The packets come as untyped pointers that begin with an int32_t type, which has to be read
      // before the cast to a system command. Packets of other types are dropped without a trace.
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND) {
        commands.push_back(static_cast<const SystemCommandPacket*>(packet)->command);
      }
      // Released only after the command has been copied, since the packet holds the original.
      release_data_proc_packet(packet);
    }
    return commands;
  }
  static int item_of(AdvancedScreen& screen) {
    // Gives 0 when no editor is open, which the tests compare with kMainView.
    return screen.selection_window().is_open() ? screen.selection_window().active_item() : 0;
  }

  ImageSurface surface_;
  TempDir dir_;
  // Declared after dir_ because members are built in order and this one needs its path. It is also
  // destroyed first, while the directory still exists. The language file is found relative to this
  // working directory.
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(AdvancedScreenTest, TheMainViewShowsTheGpsChoicesAndTheSystemsTab) {
  PlanterConfig config;
  config.mutable_gps()->set_correction_mode(veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_GPS_SPEED);
  config.mutable_advanced()->set_pass_closure_mode(veltrin::config::PlanterConfig_Advanced::PASS_CLOSURE_MODE_ENHANCED);
  use_config(config);
  AdvancedScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Advanced Setup");
  EXPECT_EQ(screen.tab_bar_shown(), 1);
  EXPECT_EQ(screen.active_tab(), 1);
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kCorrectionButton).value_box()), "Use GPS Speed");
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kSimulatedSpeedButton).value_box()), "Off");
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kSimulatedGpsButton).value_box()), "Disabled");
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kLanguageButton).value_box()), "English\n(USA)");
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kPassClosureButton).value_box()), "Enhanced");
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kPassLinesButton).value_box()), "Enabled");
  // Button 14 is in column 2 of row 3: x 1 + 2 * 135 = 271 and y 51 + 46 + 3 * 96 = 385.
  EXPECT_EQ(screen.button(AdvancedScreen::kRestartCommButton).rect(), (Rect{271, 385, 133, 94}));
  post_simulated_speed(4.5f);
  // Shown again so that the button takes up the speed just posted.
  shown_screen();
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kSimulatedSpeedButton).value_box()), "4.50");
  post_units(true);
  shown_screen();
  // The speed is kept in miles per hour and converted for display: 4.5 * 1.609344 = 7.242, shown
  // with two decimals.
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kSimulatedSpeedButton).value_box()), "7.24");

  screen.draw(surface_.cr());
  // Button 1 (x 136..268, y 97..190) is drawn in the browse state, the
  // correction boxes of the Enter cell are not.
  EXPECT_FALSE(near(surface_.at(560, 164), {224, 224, 224})) << surface_.at(560, 164);
  EXPECT_TRUE(screen.box(AdvancedScreen::kPrimaryPacketBox).hidden());
}

// Every shown button's label and value, the longest choices included,
// shows whole.
TEST_F(AdvancedScreenTest, EveryButtonTextShowsWhole) {
  PlanterConfig config;
  config.mutable_gps()->set_correction_mode(veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_GPS_SPEED);
  config.mutable_advanced()->set_pass_closure_mode(veltrin::config::PlanterConfig_Advanced::PASS_CLOSURE_MODE_ENHANCED);
  use_config(config);
  AdvancedScreen& screen = shown_screen();
  screen.draw(surface_.cr());
  int shown = 0;
  for (int b = 0; b < AdvancedScreen::kButtons; ++b) {
    SettingButton& button = screen.button(b);
    // Cells with the hidden style are never seen, so their texts do not matter here.
    if (button.style() == kHiddenButtonStyle) continue;
    ++shown;
    EXPECT_FALSE(button.label_box().cut()) << b << " " << text_in(button.label_box());
    EXPECT_FALSE(button.value_box().cut()) << b << " " << text_in(button.value_box());
  }
  // Guards against a pass that proves nothing, as would happen if nearly all buttons were skipped
  // as hidden.
  EXPECT_GT(shown, 6);
}

TEST_F(AdvancedScreenTest, ACorrectionChoiceIsOneChangeAndTheCellsOfItsListEditTheRest) {
  AdvancedScreen& screen = shown_screen();
  tap_rect(screen.button(AdvancedScreen::kCorrectionButton).rect());
  ASSERT_EQ(item_of(screen), AdvancedScreen::kCorrectionList);
  // While the correction list is open, the Enter cell leads to the packet lists, and its text says
  // so.
  EXPECT_EQ(screen.enter_box().text(), std::string("Packet\n\n"));
  EXPECT_FALSE(screen.box(AdvancedScreen::kHeadingBox).hidden());
  screen.draw(surface_.cr());
  // The point is 5 pixels inside the value box at x 550, y 148, so its grey shows that the box is
  // drawn now, unlike in the main view.
  EXPECT_TRUE(near(surface_.at(555, 164), {224, 224, 224})) << surface_.at(555, 164);
  tap_up();  // heading mode, one change
  // committed() gives the changes since its last call, so a size of 1 shows that a single key
  // press made a single change.
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gps().heading_mode(), veltrin::config::PlanterConfig_GPS::GPS_HEADING_MODE_RAW);
  // Down opens the list of correction levels. A choice there goes back to the correction list
  // rather than to the main view, so several settings can be changed in one visit.
  tap_down();
  EXPECT_EQ(item_of(screen), AdvancedScreen::kLevelList);
  tap_row(screen, 1);  // "High", back to the correction list
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gps().correction_level(), veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_LEVEL_HIGH);
  EXPECT_EQ(item_of(screen), AdvancedScreen::kCorrectionList);
  tap_enter();
  EXPECT_EQ(item_of(screen), AdvancedScreen::kPrimaryPacketList);
  EXPECT_EQ(screen.selection_window().text_at(1, 0), "Force RMC");
  // Back climbs one level and discards nothing but the open list. The single change counted after
  // the next choice also proves that Back committed none.
  tap(590, 430);  // Back
  EXPECT_EQ(item_of(screen), AdvancedScreen::kCorrectionList);
  tap_row(screen, 2);  // "Use GPS Speed"
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gps().correction_mode(), veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_GPS_SPEED);
  // A choice in the correction list itself ends the visit, unlike one in the lists opened from it.
  EXPECT_EQ(item_of(screen), AdvancedScreen::kMainView);
}

TEST_F(AdvancedScreenTest, TheSimulatedSpeedKeypadSendsMilesPerHourOrSwitchesFabricatedGpsOff) {
  struct Case {
    bool metric;
    const char* typed;
    int32_t command;
    float mph;
    bool refused;
  };
  // A metric entry is converted before it is sent: 5 / 1.609344 = 3.1069 mph. Zero and an empty
  // text switch the simulation off without complaint. A refused entry also posts the disable
  // command, so no earlier simulated speed stays in force. "5e0" and "0x5" are there because C
  // number parsing would read both as 5, while the keypad accepts only plain decimals.
  const Case cases[] = {
      {true, "5", ThreadComm::COMM_IN_ENABLE_FAB_GPS, 3.1069f, false},
      {false, "7.5", ThreadComm::COMM_IN_ENABLE_FAB_GPS, 7.5f, false},
      {false, "0", ThreadComm::COMM_IN_DISABLE_FAB_GPS, 0.0f, false},
      {false, "", ThreadComm::COMM_IN_DISABLE_FAB_GPS, 0.0f, false},
      {false, "100.5", ThreadComm::COMM_IN_DISABLE_FAB_GPS, 0.0f, true},
      {true, "-1", ThreadComm::COMM_IN_DISABLE_FAB_GPS, 0.0f, true},
      {false, "5e0", ThreadComm::COMM_IN_DISABLE_FAB_GPS, 0.0f, true},
      {false, "0x5", ThreadComm::COMM_IN_DISABLE_FAB_GPS, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    post_units(c.metric);
    AdvancedScreen& screen = shown_screen();
    tap_rect(screen.button(AdvancedScreen::kSimulatedSpeedButton).rect());
    tap_row(screen, 0);  // "Enabled"
    ASSERT_EQ(item_of(screen), AdvancedScreen::kSimulatedSpeedPad);
    // Choosing "Enabled" only opens the keypad. Nothing is sent until a speed has been entered.
    EXPECT_TRUE(take_comm().empty());
    type_and_enter(screen, c.typed);
    const std::vector<PostedComm> posted = take_comm();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, c.command);
    EXPECT_NEAR(posted[0].speed, c.mph, 0.0001f);
    if (c.refused) {
      EXPECT_EQ(popup_messages(), std::vector<std::string>{"Error setting the simulated speed."});
      // After a refusal the keypad stays open for another try, while an accepted entry closes it.
      EXPECT_EQ(item_of(screen), AdvancedScreen::kSimulatedSpeedPad);
    } else {
      EXPECT_TRUE(popup_messages().empty());
      EXPECT_EQ(item_of(screen), AdvancedScreen::kMainView);
    }
  }
}

TEST_F(AdvancedScreenTest, OpenedFromTheSpeedTileDisabledReturnsToTheCallerAndTheArrowsStepTheKeypad) {
  post_simulated_speed(6.0f);
  // With a first parameter of 1, choosing "Disabled" goes straight back to the calling window
  // instead of the main view.
  AdvancedScreen& screen = shown_screen(1, AdvancedScreen::kSimulatedSpeedList);
  EXPECT_EQ(item_of(screen), AdvancedScreen::kSimulatedSpeedList);
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kSimulatedSpeedButton).value_box()), "6.00");
  tap_row(screen, 1);  // "Disabled"
  const std::vector<PostedComm> posted = take_comm();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].type, ThreadComm::COMM_IN_DISABLE_FAB_GPS);
  EXPECT_EQ(get_current_window(), kAdvancedPreviousWindow);

  AdvancedScreen& again = shown_screen(1, AdvancedScreen::kSimulatedSpeedList);
  tap_row(again, 0);  // "Enabled"
  ASSERT_EQ(item_of(again), AdvancedScreen::kSimulatedSpeedPad);
  // The keypad starts from the current speed. It is still 6 although the disable command was sent,
  // because no new GPS status has arrived since.
  EXPECT_EQ(again.selection_window().edit_text(), "6.00");
  tap_up();
  // One press of an arrow changes the speed by 0.20.
  EXPECT_EQ(again.selection_window().edit_text(), "6.20");
  // 99.95 + 0.20 would give 100.15, so the step is held at 100.00. Below, 0.10 - 0.20 would be
  // negative and is held at 0.00.
  again.selection_window().set_edit_text(6, "99.95");
  tap_up();
  EXPECT_EQ(again.selection_window().edit_text(), "100.00");
  again.selection_window().set_edit_text(6, "0.10");
  tap_down();
  EXPECT_EQ(again.selection_window().edit_text(), "0.00");
}

TEST_F(AdvancedScreenTest, FiveDownPressesInARowOpenTheHiddenSystemScreen) {
  AdvancedScreen& screen = shown_screen();
  for (int i = 0; i < kServiceChainDownReleases - 1; ++i) tap_down();
  // Four Down presses have been counted so far, and Up starts the count again. Without that, the
  // next Down would be the fifth and would open the hidden window.
  tap_up();
  tap_down();
  EXPECT_EQ(get_current_window(), kAdvancedWindow);
  // Three more presses bring the new count to four, still one short. Only the single press after
  // the next check completes the chain.
  for (int i = 1; i < kServiceChainDownReleases - 1; ++i) tap_down();
  EXPECT_EQ(get_current_window(), kAdvancedWindow);
  tap_down();
  EXPECT_EQ(get_current_window(), kHiddenSystemWindow);
  EXPECT_EQ(box_int("param1"), 0);
  // The advanced window is in the history, so the hidden screen can return to it.
  EXPECT_EQ(window_history().back().window, kAdvancedWindow);
  static_cast<void>(screen);
}

TEST_F(AdvancedScreenTest, TheMotorDriveSwitchAsksForTheConfiguredCodeOnceAndAWrongCodeOnlyTellsSo) {
  DisplayConfig display;
  display.motor_drive_access_code = "2468";
  post_display(display);
  AdvancedScreen& screen = shown_screen();
  tap_rect(screen.button(AdvancedScreen::kSimulatedGpsButton).rect());
  ASSERT_EQ(item_of(screen), AdvancedScreen::kSimulatedGpsList);
  EXPECT_EQ(text_in(screen.box(AdvancedScreen::kMotorDriveBox)), "OFF");
  screen.draw(surface_.cr());
  // The point is inside the motor drive box at x 550, y 340. Grey goes with "OFF", and the same
  // pixel turns yellow once the switch is on.
  EXPECT_TRUE(near(surface_.at(555, 356), {224, 224, 224})) << surface_.at(555, 356);
  // As long as the switch is locked, Down opens the code pad instead of changing anything.
  tap_down();
  ASSERT_EQ(item_of(screen), AdvancedScreen::kAccessCodePad);
  EXPECT_EQ(screen.selection_window().rect(), (Rect{5, 55, 260, 428}));
  EXPECT_FALSE(screen.box(AdvancedScreen::kFirstCodeBox).hidden());
  // The wrong entries are the default code, the configured code with one more digit, nothing at
  // all, and the configured code with a letter behind it. They show that a configured code
  // replaces the default and that the whole text must match, not just its beginning.
  for (const char* wrong : {"9427", "24680", "", "2468x"}) {
    SCOPED_TRACE(wrong);
    type_and_enter(screen, wrong);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"The password entered is incorrect. Please try again."});
    EXPECT_EQ(item_of(screen), AdvancedScreen::kAccessCodePad);
    EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 0);
  }
  type_and_enter(screen, "2468");
  // The right code unlocks the switch and turns it on in one step, then returns to the list, so no
  // second Down is needed.
  EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 1);
  EXPECT_EQ(screen.unlocked(), 1);
  EXPECT_EQ(item_of(screen), AdvancedScreen::kSimulatedGpsList);
  EXPECT_EQ(text_in(screen.box(AdvancedScreen::kMotorDriveBox)), "ON");
  screen.draw(surface_.cr());
  EXPECT_TRUE(near(surface_.at(555, 356), {255, 255, 0})) << surface_.at(555, 356);
  // Off and on again without the code, also after leaving the screen.
  tap_down();
  EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 0);
  tap(590, 430);
  // The unlocked state outlasts leaving the screen, so this Down switches on at once and no code
  // pad opens.
  AdvancedScreen& again = shown_screen(0, AdvancedScreen::kSimulatedGpsList);
  tap_down();
  EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 1);
  EXPECT_EQ(item_of(again), AdvancedScreen::kSimulatedGpsList);
  EXPECT_TRUE(popup_messages().empty());
  // The code itself never reaches the debug log.
  for (const std::string& line : take_log_lines()) EXPECT_EQ(line.find("2468"), std::string::npos) << line;
}

TEST_F(AdvancedScreenTest, TheFactoryAccessCodeIsTheDisplaySettingsDefault) {
  // Default settings are posted explicitly, so that a code configured by another test cannot take
  // part.
  post_display(DisplayConfig());
  AdvancedScreen& screen = shown_screen(0, AdvancedScreen::kSimulatedGpsList);
  tap_down();
  type_and_enter(screen, "9427");
  EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 1);
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(AdvancedScreenTest, ACodeWithALeadingZeroIsComparedAsText) {
  DisplayConfig display;
  display.motor_drive_access_code = "09427";
  post_display(display);
  AdvancedScreen& screen = shown_screen(0, AdvancedScreen::kSimulatedGpsList);
  tap_down();
  // Both entries equal the configured code as numbers and differ only in their leading zeros, so a
  // numeric comparison would let them through.
  for (const char* wrong : {"9427", "009427"}) {
    SCOPED_TRACE(wrong);
    type_and_enter(screen, wrong);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{"The password entered is incorrect. Please try again."});
    EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 0);
  }
  type_and_enter(screen, "09427");
  EXPECT_EQ(opt::allow_lintrel_with_sim_gps, 1);
}

TEST_F(AdvancedScreenTest, SimulatedGpsDataChangesOnlyOnADifferentRowAndResetsTheModules) {
  AdvancedScreen& screen = shown_screen(0, AdvancedScreen::kSimulatedGpsList);
  // Choosing the row that is already active must not reset the modules, so neither a command nor a
  // change of the flag is expected.
  tap_row(screen, 1);  // "Disabled" while disabled
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(opt::sim_gps, 0);
  shown_screen(0, AdvancedScreen::kSimulatedGpsList);
  tap_row(screen, 0);
  // A different row sets the option and posts one command for the modules.
  EXPECT_EQ(opt::sim_gps, 1);
  const auto commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  // ShortDebugString() prints only the fields that are set, so the exact text also proves that
  // nothing else was requested.
  EXPECT_EQ(commands[0].ShortDebugString(), "reset_modules: true");
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kSimulatedGpsButton).value_box()), "Enabled");
}

TEST_F(AdvancedScreenTest, TheCalvexUltraSwitchFollowsTheSystemMode) {
  struct Case {
    uint8_t mode;
    const char* label;
    const char* command;  // null: none
  };
  // Mode 0 offers entering, which asks for mode 4 and turns the demo mode off. Mode 4 offers
  // leaving, which asks for mode 0. In mode 2 the label is a single space and a tap sends nothing.
  const Case cases[] = {
      {0, "Switch to\nCalvex\nUltra Mode", "system_mode: 4 demo_mode_enabled: false"},
      {4, "Leave\nCalvex\nUltra Mode", "system_mode: 0"},
      {2, " ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    post_system_mode(c.mode);
    AdvancedScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.button(AdvancedScreen::kCalvexButton).label_box()), c.label);
    tap_rect(screen.button(AdvancedScreen::kCalvexButton).rect());
    const auto commands = take_commands();
    if (c.command == nullptr) {
      EXPECT_TRUE(commands.empty());
    } else {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0].ShortDebugString(), c.command);
    }
  }
  // Called directly for combinations the loop does not reach. With 2 as the second argument, mode
  // 0 offers entering only when the last argument is true, and mode 4 offers nothing when it is
  // false.
  EXPECT_EQ(calvex_switch_action(0, 2, false), CalvexSwitch::kNone);
  EXPECT_EQ(calvex_switch_action(0, 2, true), CalvexSwitch::kEnter);
  EXPECT_EQ(calvex_switch_action(4, 2, false), CalvexSwitch::kNone);
}

TEST_F(AdvancedScreenTest, AnotherLanguageIsWrittenAfterTheRestartAnswerAndAFailedWriteSaysSo) {
  AdvancedScreen& screen = shown_screen(0, AdvancedScreen::kLanguageList);
  EXPECT_EQ(screen.selection_window().selected_row(), 2);  // no file: en_US
  // Row 2 is the language already in use, so choosing it asks no question.
  tap_row(screen, 2);
  EXPECT_TRUE(popup_messages().empty());
  shown_screen(0, AdvancedScreen::kLanguageList);
  tap_row(screen, 1);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Changing the current language requires a restart. Are you "
                                                       "sure that you want to restart the application?"});
  // The choice is only remembered at this point. The file is written when the question is
  // answered.
  EXPECT_EQ(screen.pending_language(), "fr_FR");
  // Without the etc folder the file cannot be opened.
  screen.on_popup_answer(AdvancedScreen::kLanguageTag, 1);
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"Failed to change language."});
  ASSERT_EQ(::mkdir((dir_.path() + "/etc").c_str(), 0755), 0);
  // Now the folder exists, so the file could be written. That it has no text shows that declining
  // writes nothing.
  screen.on_popup_answer(AdvancedScreen::kLanguageTag, 2);
  EXPECT_EQ(read_file_text(dir_.file("etc/language.txt")), "");
  // The pending language has survived both the failed write and the declined question, so agreeing
  // again still writes the French code.
  screen.on_popup_answer(AdvancedScreen::kLanguageTag, 1);
  EXPECT_EQ(read_file_text(dir_.file("etc/language.txt")), "fr_FR");
  EXPECT_TRUE(popup_messages().empty());
  shown_screen();
  EXPECT_EQ(text_in(screen.button(AdvancedScreen::kLanguageButton).value_box()), "French\n(France)");
}

TEST_F(AdvancedScreenTest, ALanguageFileNamingNoOfferedLanguageReadsAsEnglish) {
  struct Case {
    const char* name;
    std::string file;
    const char* shown;
    int row;
  };
  // Only an exact match with an offered code counts. "../fr_FR" contains one but still falls back
  // to English, as do unknown codes, arbitrary bytes and an empty file. Row 2 is the fallback row
  // in the list.
  const Case cases[] = {
      {"offered code", "it_IT", "Italian\n(Italy)", 3},
      {"unknown code", "xx_XX", "English\n(USA)", 2},
      {"binary bytes", std::string("\x01\xff\x7f", 3), "English\n(USA)", 2},
      {"code with a path", "../fr_FR", "English\n(USA)", 2},
      {"empty", "", "English\n(USA)", 2},
  };
  ASSERT_EQ(::mkdir((dir_.path() + "/etc").c_str(), 0755), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is rewritten for each case and read again when the window is shown, so no case sees
    // the language of the one before.
    write_file_text(dir_.file("etc/language.txt"), c.file);
    AdvancedScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.button(AdvancedScreen::kLanguageButton).value_box()), c.shown);
    // The main view and the list are checked separately, because both have to agree on the
    // fallback.
    shown_screen(0, AdvancedScreen::kLanguageList);
    EXPECT_EQ(screen.selection_window().selected_row(), c.row);
  }
}

TEST_F(AdvancedScreenTest, RestartCommAsksThenPostsTheRestartWithoutClaimingIt) {
  AdvancedScreen& screen = shown_screen();
  tap_rect(screen.button(AdvancedScreen::kRestartCommButton).rect());
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"Are you sure that you want to restart peripheral communication?"});
  screen.on_popup_answer(AdvancedScreen::kRestartCommTag, 2);
  // Declining leaves the queue empty. This also shows that the tap itself posted nothing before
  // the question was answered.
  EXPECT_TRUE(take_comm().empty());
  screen.on_popup_answer(AdvancedScreen::kRestartCommTag, 1);
  const std::vector<PostedComm> posted = take_comm();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].type, ThreadComm::COMM_IN_RESET_PORT);
  // The data communication thread tells once the sources are open again.
  EXPECT_TRUE(popup_messages().empty());
}

}  // namespace
}  // namespace Gui::test
