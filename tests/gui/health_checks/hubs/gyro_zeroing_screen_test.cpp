// The gyro zeroing screen (window 152) driven through the main window's
// handlers: the request it posts, how it answers each record state (once
// per change, even two answers in one tick), the offset and mode it stores
// through change sets, the abort on Back and Home, and its drawing.
#include "gui/health_checks/hubs/gyro_zeroing_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/commands/gyro_offset.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gps_status_block.h"
#include "packets/gui_packets.h"
#include "support/posted_popups.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using GyroScreen = GyroZeroingScreen;

constexpr int kGyroWindow = 152;
// Where the screen is opened from, and so where Back has to lead once no request is out.
constexpr int kGyroPreviousWindow = 17;

// The two fields of a gyro packet that the tests compare. Request 1 asks for a new offset and
// carries the present one in hundredths of a percent; request 2 aborts and carries 0.
struct GyroCommand {
  int32_t request;
  int16_t value;
  bool operator==(const GyroCommand&) const = default;
};

// The mode is given as a plain number and cast to the enum. It matches the rows of the mode list:
// mode 1 opens the list on row 1, and mode 3 makes the turn rate read "Off".
PlanterConfig gyro_with_offset(float offset, int mode = 0) {
  PlanterConfig config;
  config.mutable_sensors()->mutable_gyro()->set_zero_offset(offset);
  config.mutable_srm()->set_turning_rate_comp_mode(static_cast<veltrin::config::PlanterConfig_SRM_TurningRateCompMode>(mode));
  return config;
}

class GyroZeroingScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // Empties the inbox, so that a test's first take_commands() returns only what the test itself
    // caused.
    take_commands();
  }
  void TearDown() override {
    // Packets that a test left unread are released before the base fixture is torn down.
    take_commands();
    CropScreenTest::TearDown();
  }
  // Popups raised by the opening are dropped, so popup checks see only what comes after it.
  static GyroScreen& shown_screen() {
    GyroScreen& screen = shown_from<GyroScreen>(kGyroPreviousWindow, kGyroWindow, -1, -1);
    take_posted_popups();
    return screen;
  }
  // The record as the data processing thread posts it, then a tick.
  static void answer(uint16_t state, uint16_t value, uint16_t changes) {
    // The value counts hundredths of a percent, so 4567 stands for 45.67 %. The count in
    // state_changes tells a new answer from a repeat of the same state, so callers have to raise
    // it for each answer.
    GyroOffsetStatus record{};
    record.state = state;
    record.value = value;
    record.state_changes = changes;
    post_block(GUI_DATA_IN_GYRO_OFFSET, record);
    gui_data()->tick();
  }
  // Empties the whole inbox but reports gyro commands only. An empty result therefore means that
  // no gyro command was posted, not that nothing was.
  static std::vector<GyroCommand> take_commands() {
    std::vector<GyroCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* command = static_cast<const DataProcGyroOffsetPacket*>(packet);
      if (command->type == PROC_CMD_GYRO_OFFSET) commands.push_back({command->request, command->value});
      // Every popped packet has to be released here, whatever its type, and only after its fields
      // have been copied.
      release_packet(packet);
    }
    return commands;
  }
  static void tap_box(GyroScreen& screen, int box) { tap_rect(screen.text_box(box).rect()); }
  static void tap_zero(GyroScreen& screen) { tap_rect(screen.button().rect()); }
  // The list is drawn on a throwaway surface first, so that place_of() is asked about a list that
  // has already been drawn.
  static void tap_row(GyroScreen& screen, int row) {
    ImageSurface image;
    screen.draw(image.cr());
    tap_rect(screen.selection_window().place_of(row));
  }
};

TEST_F(GyroZeroingScreenTest, TheIdlePageShowsTheOffsetAndOffersBothEditors) {
  use_config(gyro_with_offset(12.34f));
  GyroScreen& screen = shown_screen();
  ASSERT_EQ(screen.state(), GyroScreen::kIdle);
  EXPECT_EQ(std::string(screen.title_box().text()), "Gyro Zero Offset");
  EXPECT_EQ(text_in(screen.text_box(GyroScreen::kMessageBox)),
            "You are about to zero the gyro.\nStop the tractor before proceeding.");
  EXPECT_EQ(text_in(screen.text_box(GyroScreen::kZeroOffsetValue)), "12.34 %");
  EXPECT_EQ(text_in(screen.button().label_box()), "Press to Zero");
  EXPECT_EQ(screen.button().rect(), (Rect{61, 161, 420, 80}));
  EXPECT_FALSE(screen.up_shows_arrow());    // "Advanced\nSetup"
  EXPECT_FALSE(screen.down_shows_arrow());  // "Manual\nValue\nEntry"
}

// 12.345 % is 1234.5 hundredths and goes out as 1234: the half is dropped, not rounded up.
TEST_F(GyroZeroingScreenTest, PressToZeroAsksOnceWithTheOffsetInHundredths) {
  use_config(gyro_with_offset(12.345f));
  GyroScreen& screen = shown_screen();
  tap_zero(screen);
  EXPECT_EQ(take_commands(), (std::vector<GyroCommand>{{1, 1234}}));
  ASSERT_EQ(screen.state(), GyroScreen::kRequesting);
  EXPECT_EQ(text_in(screen.text_box(GyroScreen::kMessageBox)), "Requesting a new zero offset\nvalue from the SRMs ...");
  tap_zero(screen);
  EXPECT_TRUE(take_commands().empty()) << "no second request while one is out";
}

// Success stores and announces the value only while a request is out; when idle it does nothing. A
// failure is explained in both situations, and an abort (state 2) ends the request without a word.
TEST_F(GyroZeroingScreenTest, EachAnswerEndsTheRequestWithItsVerdict) {
  struct Case {
    const char* name;
    bool requesting;
    uint16_t state;
    std::vector<std::string> changes;
    std::vector<std::string> popups;
  };
  const Case cases[] = {
      {"success", true, 6, {"sensors { gyro { zero_offset: 45.67 } }"}, {"Gyro Zero Offset successfully set to 45.67 %"}},
      {"incomplete", true, 3, {}, {"Setting Gyro Zero Offset failed - the SRM did not complete finding an offset"}},
      {"timeout", true, 4, {}, {"Setting Gyro Zero Offset failed - no SRMs responded with a new offset value"}},
      {"error", true, 5, {}, {"Setting Gyro Zero Offset failed - there was an internal error"}},
      {"aborted", true, 2, {}, {}},
      {"success while idle", false, 6, {}, {}},
      {"a failure while idle still explains itself",
       false,
       4,
       {},
       {"Setting Gyro Zero Offset failed - no SRMs responded with a new offset value"}},
  };
  // Runs on over all cases, so that no record repeats the count of the one before; the screen
  // answers once per change.
  uint16_t changes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_config(gyro_with_offset(1.0f));
    GyroScreen& screen = shown_screen();
    if (c.requesting) {
      tap_zero(screen);
      // State 1 is the waiting state: it leaves the screen requesting, so the verdict below meets
      // a request that is still open.
      answer(1, 0, ++changes);
      ASSERT_EQ(screen.state(), GyroScreen::kRequesting);
    }
    // The value is the same in each case, but only state 6 in answer to a request turns it into a
    // stored 45.67.
    answer(c.state, 4567, ++changes);
    EXPECT_EQ(committed_texts(), c.changes);
    EXPECT_EQ(popup_messages(), c.popups);
    EXPECT_EQ(screen.state(), GyroScreen::kIdle);
    // Drops the request that tap_zero posted, which this test does not compare.
    take_commands();
  }
}

// The last record already holds state 6, so the state alone would show no difference when the
// second answer comes. The count does: it goes from 2 to 4.
TEST_F(GyroZeroingScreenTest, ASecondAnswerOfTheSameStateWithinOneTickIsStillTaken) {
  use_config(gyro_with_offset(1.0f));
  GyroScreen& screen = shown_screen();
  tap_zero(screen);
  // A request moves the state twice, to waiting and then to its answer, so the first one ends at
  // count 2.
  answer(6, 4567, 2);
  ASSERT_EQ(committed_texts(), (std::vector<std::string>{"sensors { gyro { zero_offset: 45.67 } }"}));
  popup_messages();
  tap_zero(screen);
  // The new request's waiting state and its answer reach the GUI in one tick.
  answer(6, 1111, 4);
  EXPECT_EQ(committed_texts(), (std::vector<std::string>{"sensors { gyro { zero_offset: 11.11 } }"}));
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Gyro Zero Offset successfully set to 11.11 %"}));
}

// Back (590, 430) depends on the state: with a request out it posts the abort and stays, otherwise
// it leaves without a command. Home (590, 45) aborts and leaves in one press.
TEST_F(GyroZeroingScreenTest, BackAbortsARequestAndStaysAndHomeAbortsBeforeLeaving) {
  use_config(gyro_with_offset(1.0f));
  GyroScreen& screen = shown_screen();
  tap_zero(screen);
  // Takes the request itself out, so that the next comparison sees the abort alone.
  take_commands();
  tap(590, 430);
  EXPECT_EQ(take_commands(), (std::vector<GyroCommand>{{2, 0}}));
  EXPECT_EQ(screen.state(), GyroScreen::kIdle);
  EXPECT_EQ(get_current_window(), kGyroWindow);
  tap(590, 430);
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(get_current_window(), kGyroPreviousWindow);

  GyroScreen& again = shown_screen();
  tap_zero(again);
  take_commands();
  tap(590, 45);
  EXPECT_EQ(take_commands(), (std::vector<GyroCommand>{{2, 0}}));
  EXPECT_EQ(get_current_window(), 0);
}

// The limits are inclusive: 0.00 and 100.00 are stored, while -0.01 and 100.01, one hundredth
// outside, are refused. "1e2" would be 100, but the exponent form is not accepted as a number.
TEST_F(GyroZeroingScreenTest, ATypedOffsetIsStoredThroughItsLimits) {
  struct Case {
    const char* typed;
    std::vector<std::string> changes;
    const char* popup;  // empty: none, "refused": the limits' range sentence
  };
  const Case cases[] = {
      {"45.5", {"sensors { gyro { zero_offset: 45.5 } }"}, ""},
      {"x", {}, "The gyro zero offset must be a number."},
      {"20000", {}, "refused"},
      {"0.00", {"sensors { gyro { zero_offset: 0 } }"}, ""},
      {"100.00", {"sensors { gyro { zero_offset: 100 } }"}, ""},
      {"99.99", {"sensors { gyro { zero_offset: 99.99 } }"}, ""},
      {"100.01", {}, "The gyro zero offset must be between 0.00 and 100.00 %."},
      {"150", {}, "The gyro zero offset must be between 0.00 and 100.00 %."},
      {"-0.01", {}, "The gyro zero offset must be between 0.00 and 100.00 %."},
      {"-7", {}, "The gyro zero offset must be between 0.00 and 100.00 %."},
      {"1e2", {}, "The gyro zero offset must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(gyro_with_offset(12.34f));
    GyroScreen& screen = shown_screen();
    tap_down();
    ASSERT_EQ(screen.state(), GyroScreen::kManualEntry);
    EXPECT_EQ(screen.selection_window().mode(), selection_mode::kNumberPad);
    EXPECT_EQ(screen.selection_window().edit_text(), "12.34");
    // The typed text takes the place of the configured offset that the pad opened with; nothing is
    // appended to it.
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    EXPECT_EQ(committed_texts(), c.changes);
    const std::vector<std::string> popups = popup_messages();
    // A stored value closes the pad. In the other branch the pad has to stay open, so that the
    // entry can be corrected.
    if (*c.popup == '\0') {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(screen.state(), GyroScreen::kIdle);
    } else {
      ASSERT_EQ(popups.size(), 1u);
      // Looks for the wording alone, so this case does not depend on the figures in the sentence.
      if (std::string(c.popup) == "refused") {
        EXPECT_NE(popups[0].find("gyro zero offset must be between"), std::string::npos) << popups[0];
      } else {
        EXPECT_EQ(popups[0], c.popup);
      }
      EXPECT_EQ(screen.state(), GyroScreen::kManualEntry);
    }
  }
}

TEST_F(GyroZeroingScreenTest, TheModeListStoresATouchedRowAndEnterStoresNothing) {
  use_config(gyro_with_offset(1.0f, 1));
  GyroScreen& screen = shown_screen();
  tap_up();
  ASSERT_EQ(screen.state(), GyroScreen::kCompModeList);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 4);
  EXPECT_EQ(editor.text_at(0, 0), "On");
  EXPECT_EQ(editor.text_at(3, 0), "Off");
  EXPECT_EQ(editor.selected_row(), 1) << "the configured mode";
  // Enter closes the list with the configured row still selected and commits nothing, not even the
  // same mode again.
  tap_enter();
  EXPECT_TRUE(committed_texts().empty());
  EXPECT_EQ(screen.state(), GyroScreen::kIdle);

  // The turn rate box on the idle page is a second way into the list, besides Up.
  tap_box(screen, GyroScreen::kTurnRateValue);
  ASSERT_EQ(screen.state(), GyroScreen::kCompModeList);
  // Touching a row stores it at once and closes the list, with no Enter in between.
  tap_row(screen, 2);
  EXPECT_EQ(committed_texts(), (std::vector<std::string>{"srm { turning_rate_comp_mode: TURNING_RATE_COMP_MONITOR_ONLY }"}));
  EXPECT_EQ(screen.state(), GyroScreen::kIdle);
}

// A value and its label lead to the same window: 46 for the radar pair, 23 for the GPS pair.
TEST_F(GyroZeroingScreenTest, TheRadarAndGpsValuesOpenTheirSetupScreens) {
  const std::pair<int, int> cases[] = {{GyroScreen::kRadarValue, 46}, {GyroScreen::kRadarLabel, 46},
                                       {GyroScreen::kGpsValue, 23}, {GyroScreen::kGpsLabel, 23}};
  for (const auto& [box, window] : cases) {
    SCOPED_TRACE(box);
    use_config(gyro_with_offset(1.0f));
    GyroScreen& screen = shown_screen();
    tap_box(screen, box);
    EXPECT_EQ(get_current_window(), window);
  }
}

// The speeds in the block are in mph. 10 mph is 16.09 km/h and shows as 16.1; 5 mph is 8.047 km/h
// and shows as 8.0. An unstable radar puts a line above its speed but does not hide it.
TEST_F(GyroZeroingScreenTest, TheRadarAndGpsSpeedsShowInTheDisplayUnits) {
  struct Case {
    bool metric;
    bool stable;
    const char* radar;
    const char* gps;
  };
  const Case cases[] = {
      {true, true, "16.1 km/h", "8.0 km/h"},
      {true, false, "Unstable\n16.1 km/h", "8.0 km/h"},
      {false, true, "10.0 mph", "5.0 mph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radar);
    PlanterConfig config = gyro_with_offset(1.0f);
    config.mutable_sensors()->mutable_radar()->set_pulses_per_foot(30.0f);
    use_config(config);
    post_units(c.metric);
    gps_status gps{};
    gps.state = kGpsStateGood;
    gps.gps_speed = 5.0f;
    gps.radar_speed = 10.0f;
    gps.radar_present = 1;
    gps.radar_stable = c.stable ? 1 : 0;
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    // Takes in the units and the speeds before the screen opens, so its first texts already show
    // them.
    gui_data()->tick();
    GyroScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.text_box(GyroScreen::kRadarValue)), c.radar);
    EXPECT_EQ(text_in(screen.text_box(GyroScreen::kGpsValue)), c.gps);
  }
}

// Mode 3 is the last row of the mode list; the value box then shows the word in place of a rate.
TEST_F(GyroZeroingScreenTest, TheTurnRateReadsOffWhileCompensationIsOff) {
  use_config(gyro_with_offset(1.0f, 3));
  GyroScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.text_box(GyroScreen::kTurnRateValue)), "Off");
}

TEST_F(GyroZeroingScreenTest, TheIdlePageIsDrawnWithItsButtonAndValueBoxes) {
  use_config(gyro_with_offset(1.0f));
  GyroScreen& screen = shown_screen();
  ImageSurface idle;
  screen.draw(idle.cr());
  const Rect value = screen.text_box(GyroScreen::kZeroOffsetValue).rect();
  // The sample lies 3 px in from the left edge at half height, where the box shows its plain grey
  // fill.
  EXPECT_EQ(idle.at(value.x + 3, value.y + value.h / 2), (Pixel{224, 224, 224}));
  tap_down();
  ImageSurface keypad;
  screen.draw(keypad.cr());
  // Only a difference at the same point is asked for, so the test does not depend on the keypad's
  // own colours.
  EXPECT_NE(idle.at(value.x + 3, value.y + value.h / 2), keypad.at(value.x + 3, value.y + value.h / 2))
      << "the keypad covers the page";
}

}  // namespace
}  // namespace Gui::test
