// The Lintrel liquid calibration (window 109) on the real main window: the
// motor spin page starting calibration 11 and every other page cancelling
// it, the sensor pages skipped without their sensors, the set points in the
// display units and the auto-load that ends the spin page.
#include "gui/lintrel/setup/config_lintrel_liquid_calibration_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"
#include "packets/vr_drive_state.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using LiquidCal = ConfigLintrelLiquidCalibrationScreen;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using CalCommands = std::vector<std::pair<int, int>>;

// The calibration window and the window it is opened from, which is also where the tests expect to
// be when the screen leaves.
constexpr int kLiquidCalWindow = 109;
constexpr int kLiquidCalFrom = 108;

// Has a single liquid set point, 10 gal/acre, so writing to the second one must lengthen the list.
// The flow factor 4000 is what the flow calibration editor is expected to show.
PlanterConfig liquid_cal_planter() {
  PlanterConfig config;
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  config.mutable_variable_rate()->set_liquid_quick_adjust_increment(0.5f);
  config.mutable_population()->add_liquid_rate(10.0);
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(4000.0f);
  return config;
}

// Empties the queue and returns the start and cancel packets as (command, calibration id) in
// posting order. Packets of other types are dropped, and each popped packet is released. A call
// therefore reports what was posted since the previous one.
CalCommands take_liquid_cal_commands() {
  CalCommands commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    const auto* command = static_cast<const DataProcCalibrationPacket*>(packet);
    if (command->type == PROC_CMD_START_CALIBRATION || command->type == PROC_CMD_CANCEL_CALIBRATION) {
      commands.emplace_back(command->type, command->kind);
    }
    release_data_proc_packet(packet);
  }
  return commands;
}

class LintrelLiquidCalTest : public LintrelSetupTest {
 protected:
  // Discards calibration commands already queued, so the first check in a test sees just what its
  // own screen posted.
  void SetUp() override {
    LintrelSetupTest::SetUp();
    take_liquid_cal_commands();
  }
  // The unit flag is a global that outlives the fixture. Without the reset, a metric test would
  // leave metric limits behind for the tests that run after it.
  void TearDown() override {
    veltrin::config::metric_units_shown.store(0);
    LintrelSetupTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    // This function hides the fixture's own post_units, so the limits' flag and the model change
    // together. Calling the base version alone would leave the limits judging in the previous
    // unit.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    LintrelSetupTest::post_units(metric);
  }
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
  // Sensor presence travels in the liquid status block and auto-load in the drive block's flags.
  // Both are posted before the single tick, after which the tests check the screen's reaction
  // straight away. Each call sets all three conditions, so leaving out autoload switches it off.
  static void post_sensors(bool flow, bool pressure, bool autoload = false) {
    GuiLiquidStatusRecord status{};
    status.flow_present = flow ? 1 : 0;
    status.pressure_present = pressure ? 1 : 0;
    post_block(GUI_DATA_IN_LIQUID_STATUS, status);
    vr_drive_state_t drives{};
    drives.report_flags = autoload ? kVrAutoloadActive : 0;
    post_block(GUI_DATA_IN_MANUAL_RATE, drives);
    gui_data()->tick();
  }
  // param2 picks the opening page: 0 is the motor spin, 1 the set points, 3 the flow calibration
  // and 5 the pressure range. Sensor status has to be posted beforehand, because a page without
  // its sensor is skipped on show.
  LiquidCal& liquid_cal(int param2) {
    use_config(liquid_cal_planter());
    return shown<LiquidCal>(kLiquidCalWindow, 0, param2, kLiquidCalFrom);
  }
};

TEST_F(LintrelLiquidCalTest, TheSpinPageStartsTheSpinAndEveryOtherPageCancelsIt) {
  post_sensors(true, true);
  LiquidCal& screen = liquid_cal(0);
  EXPECT_EQ(screen.page(), LiquidCal::kSpinPage);
  EXPECT_EQ(std::string(screen.title_box().text()), "Liquid Motor Spin");
  // The whole list is compared, so a second start or a stray cancel would fail here too.
  EXPECT_EQ(take_liquid_cal_commands(), (CalCommands{{PROC_CMD_START_CALIBRATION, 11}}));
  EXPECT_EQ(text_in(screen.text_box(LiquidCal::kStatusBox)),
            "Lift and Hold\nAuto-Load Switches\nto Spin the\nLiquid Motor");
  // Cancel (the up cell) stops it and leaves.
  tap_up();
  EXPECT_EQ(take_liquid_cal_commands(), (CalCommands{{PROC_CMD_CANCEL_CALIBRATION, 11}}));
  EXPECT_EQ(get_current_window(), kLiquidCalFrom);

  LiquidCal& set_points = liquid_cal(1);
  EXPECT_EQ(set_points.page(), LiquidCal::kSetPointsPage);
  // The earlier cancel was already taken, so this one comes from opening the set points page,
  // although no spin was running.
  EXPECT_EQ(take_liquid_cal_commands(), (CalCommands{{PROC_CMD_CANCEL_CALIBRATION, 11}}));
}

TEST_F(LintrelLiquidCalTest, SensorPagesAreSkippedWithoutTheirSensors) {
  struct Case {
    bool flow;
    bool pressure;
    int page;  // -1: the screen went back
    const char* editor;
  };
  // All cases ask for the flow calibration page. With a flow sensor it stays there, with pressure
  // alone it moves on to the pressure range, and with neither sensor the screen goes back. A null
  // editor means the text is not checked.
  const Case cases[] = {{true, true, LiquidCal::kFlowCalPage, "4000.0"},
                        {false, true, LiquidCal::kPressureRangePage, nullptr},
                        {false, false, -1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flow) + std::to_string(c.pressure));
    post_sensors(c.flow, c.pressure);
    LiquidCal& screen = liquid_cal(3);
    if (c.page < 0) {
      EXPECT_EQ(get_current_window(), kLiquidCalFrom);
      continue;
    }
    EXPECT_EQ(get_current_window(), kLiquidCalWindow);
    EXPECT_EQ(screen.page(), c.page);
    if (c.editor != nullptr) {
      EXPECT_EQ(screen.selection_window().edit_text(), c.editor);
    }
  }
}

TEST_F(LintrelLiquidCalTest, AMetricSetPointIsStoredPerAcre) {
  // Clears earlier log lines, so the format error count at the end covers this test alone.
  take_log_lines();
  post_sensors(true, true);
  post_units(true);
  LiquidCal& screen = liquid_cal(1);
  // 10 gal/acre times 9.353957 is 93.54, shown as 93.5. The quick adjust increment below stays at
  // 0.5, because it is not converted for metric.
  EXPECT_EQ(text_in(screen.button(0).value_box()), "93.5");
  EXPECT_EQ(text_in(screen.button(LiquidCal::kQuickAdjustButton).value_box()), "0.5");
  // The second button has no rate in the posted config, so this edits a set point that does not
  // exist yet.
  tap_rect(screen.button(1).rect());
  ASSERT_EQ(screen.page(), LiquidCal::kSetPointPage);
  EXPECT_EQ(screen.set_point_index(), 1);
  screen.selection_window().set_edit_text(-1, "93.5");
  tap_enter();
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_GE(changes[0].population().liquid_rate_size(), 2);
  // The result is 9.99577, not 10: the typed 93.5 is converted as it stands, and the digits lost
  // in the display are not restored. The tolerance is tight enough to tell the two apart.
  EXPECT_NEAR(changes[0].population().liquid_rate(1), 93.5 / 9.353957, 1e-6);
  EXPECT_EQ(screen.page(), LiquidCal::kSetPointsPage);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "TEXTBOX FORMAT ERROR"), 0);
}

TEST_F(LintrelLiquidCalTest, EachEntryJudgesTheTypedTextByItsFieldsLimits) {
  struct Case {
    bool metric;
    int page;
    const char* typed;
    const char* refusal;  // null: taken
  };
  // The set point limit follows the display units: 4677.0 liters/hectare is about 500 gal/acre.
  // The pressure and quick adjust limits keep psi and gal/acre even in metric. "1e1" would be 10,
  // well inside the set point range, so it is the notation that is refused there and not the size.
  const Case cases[] = {
      {true, LiquidCal::kSetPointPage, "4677.0", nullptr},
      {true, LiquidCal::kSetPointPage, "4677.1",
       "The preset liquid application rate must be between 0.0 and 4677.0 liters/hectare."},
      {false, LiquidCal::kSetPointPage, "1e1", "The preset liquid application rate must be a number."},
      {false, LiquidCal::kFlowWindowPage, "60", nullptr},
      {false, LiquidCal::kFlowWindowPage, "61", "The liquid flow averaging window must be between 1 and 60 sec."},
      {false, LiquidCal::kPressureWindowPage, "0x10", "The liquid pressure averaging window must be a number."},
      {true, LiquidCal::kPressureRangePage, "10000.001",
       "The liquid maximum pressure must be between 0.001 and 10000.000 psi."},
      {true, LiquidCal::kQuickAdjustPage, "100.0", nullptr},
      {true, LiquidCal::kQuickAdjustPage, "100.1",
       "The liquid quick adjust increment must be between 0.0 and 100.0 gal/acre."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << (c.metric ? " metric " : " english ") << c.typed);
    post_sensors(true, true);
    post_units(c.metric);
    // Starts on the set points page, from which select_item opens the page under test. The set
    // point page also needs to know which rate to edit, hence index 0; the other pages pass -1.
    LiquidCal& screen = liquid_cal(1);
    screen.select_item(c.page, c.page == LiquidCal::kSetPointPage ? 0 : -1, 0);
    ASSERT_EQ(screen.page(), c.page);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const auto changes = committed();
    if (c.refusal == nullptr) {
      EXPECT_EQ(changes.size(), 1u);
      // Accepted entries must raise no popup. Refused ones take theirs in the other branch, so
      // nothing is left over to upset the next case.
      EXPECT_TRUE(popup_messages().empty());
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(screen.page(), c.page);
    }
  }
}

// Up moves on from the pressure range to its averaging window, and Back returns one page at a
// time. The flow pages are absent from the walk because no flow sensor is posted.
TEST_F(LintrelLiquidCalTest, BackWalksTheSensorPages) {
  post_sensors(false, true);
  LiquidCal& screen = liquid_cal(5);
  ASSERT_EQ(screen.page(), LiquidCal::kPressureRangePage);
  tap_up();
  EXPECT_EQ(screen.page(), LiquidCal::kPressureWindowPage);
  tap_back();
  EXPECT_EQ(screen.page(), LiquidCal::kPressureRangePage);
  // Without a flow sensor Back from the pressure range leaves.
  tap_back();
  EXPECT_EQ(get_current_window(), kLiquidCalFrom);
}

// Auto-load is already active when the page opens, so the page asks for it to stop and stays open.
// Once it has been seen inactive, the next start counts as the operator's and closes the page.
TEST_F(LintrelLiquidCalTest, AnActiveAutoLoadHoldsTheSpinPageAndOneThatStartsEndsIt) {
  post_sensors(true, true, true);
  LiquidCal& screen = liquid_cal(0);
  EXPECT_EQ(text_in(screen.text_box(LiquidCal::kStatusBox)), "Stop active\nAuto-Load to\ncontinue");
  post_sensors(true, true, false);
  EXPECT_EQ(get_current_window(), kLiquidCalWindow);
  EXPECT_EQ(text_in(screen.text_box(LiquidCal::kStatusBox)),
            "Lift and Hold\nAuto-Load Switches\nto Spin the\nLiquid Motor");
  // Drops the commands posted so far, so the final check covers just the moment auto-load starts.
  take_liquid_cal_commands();
  post_sensors(true, true, true);
  EXPECT_EQ(get_current_window(), kLiquidCalFrom);
  // Leaving this way posts no cancel for calibration 11, unlike leaving with Up. A cancel added to
  // the general exit path would fail here.
  EXPECT_TRUE(take_liquid_cal_commands().empty());
}

}  // namespace
}  // namespace Gui::test
