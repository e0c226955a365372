// The Kalvorn level-two page over synthetic GUI data: the load texts of an
// ignored, faulted and normal sensor (and in kilograms), the net applied
// force with " AVG", the rows' commanded pressure and force, the colours of
// the load and solenoid boxes, the two bottom boxes with the supply pressure
// and its alerts, where the taps lead and the
// log filters of the load and solenoid events.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_kalvorn_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "packets/down_force_blocks.h"

namespace Gui::test {
namespace {

constexpr int kKalvornPageWindow = 91;
constexpr int kKalvornSlot = 1;

// Row 0 has a working load sensor on the module in slot 1. The loads and the control figures live
// in two separate blocks, and post_page_data() posts both, so a test may change either before it
// calls refreshed().
class KalvornLevelTwoTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    add_module(kKalvornSlot, 0);
    info->srm_features[kKalvornSlot][1] = kFlagsReady;
    loads->rows[0].sensor_flags = kLoadSensorPresent;
    loads->rows[0].average_load = 250.7f;
    control->enabled = 1;
    control->rows[0].net_applied_force = 180.9f;
    // With this figure in place of the net force, column 4 would read "0" and not "180", so a
    // mix-up of the two fields fails the tests.
    control->rows[0].applied_force = 0.3f;  // the control module's figure, not the row's net force
    control->supply_pressure = 1450.0f;
    control->supply_pressure_reported = 1;
    control->down_pressure = 150.0f;  // the rows' commanded mean, never shown as the supply
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_DOWN_FORCE, *loads);
    post_block(GUI_DATA_IN_DOWN_FORCE_CONTROL, *control);
  }
  std::string bottom(int id, DiagState* state = nullptr) {
    std::string text;
    DiagState shown = DiagState::NONE;
    if (!screen_.get_bottom_value_text(id, text, shown)) return "<none>";
    if (state != nullptr) *state = shown;
    return text;
  }

  std::unique_ptr<DownForceStatus> loads = std::make_unique<DownForceStatus>();
  std::unique_ptr<DownForceControlState> control = std::make_unique<DownForceControlState>();
  ConfigDiagnosticLevelTwoKvScreen screen_{kKalvornPageWindow};
};

// Both figures drop their fraction: 250.7 reads "250" and 180.9 reads "180". " AVG" joins the
// force when the sensor is present but ignored or faulted; with no sensor the load box is empty
// and the force stays plain.
TEST_F(KalvornLevelTwoTest, TheLoadAndNetForceTextsFollowTheSensorFlags) {
  const struct {
    uint8_t flags;
    const char* load;
    const char* force;
    DiagState colour;
  } cases[] = {
      {kLoadSensorPresent, "250", "180", DiagState::READY},
      {kLoadSensorPresent | kLoadSensorDisabled, "250  IGNORED", "180 AVG", DiagState::DISABLED},
      {kLoadSensorPresent | kLoadSensorFaulted, "250  FAULTED", "180 AVG", DiagState::PROBLEM},
      {0, "<none>", "180", DiagState::READY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load);
    loads->rows[0].sensor_flags = c.flags;
    ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
    ASSERT_EQ(screen.displayable_count(), 1);
    EXPECT_EQ(value(screen, 0, 0), c.load);
    EXPECT_EQ(value(screen, 0, 4), c.force);
    EXPECT_EQ(screen_.cell_colour(0, 0), c.colour);
  }
  EXPECT_EQ(value(screen_, 0, 1), "<none>") << "no solenoid figures in the GUI data";
  EXPECT_EQ(value(screen_, 0, 5), "<none>");
  loads->rows[0].sensor_flags = kLoadSensorPresent;
  // Metric units convert the unrounded pounds and then drop the fraction: 250.7 lb is 113.7 kg,
  // shown as "113", and 180.9 lb is 82.05 kg, shown as "82".
  post_units(1);
  refreshed(screen_);
  EXPECT_EQ(value(screen_, 0, 0), "113");
  EXPECT_EQ(value(screen_, 0, 4), "82");
  EXPECT_EQ(header(screen_, 0), "Load Cell\nkg");
  EXPECT_EQ(header(screen_, 2), "Command\nPress kPa");
}

TEST_F(KalvornLevelTwoTest, TheBottomBoxesShowTheControlModeAndTheSupplyAlerts) {
  refreshed(screen_);
  DiagState state = DiagState::NONE;
  EXPECT_EQ(bottom(kKalvornControlModeBox, &state), "Control Mode\nENABLED");
  EXPECT_EQ(state, DiagState::READY);
  control->enabled = 0;
  refreshed(screen_);
  EXPECT_EQ(bottom(kKalvornControlModeBox, &state), "Control Mode\nDISABLED");
  EXPECT_EQ(state, DiagState::BLOCKED);
  EXPECT_EQ(bottom(kKalvornSupplyBox, &state), "Supply Pres\n1450 psi");
  EXPECT_EQ(state, DiagState::READY);
  // supply_pressure still holds 1450, so the dashes come from the cleared report flag and not from
  // a zero reading.
  control->supply_pressure_reported = 0;
  refreshed(screen_);
  EXPECT_EQ(bottom(kKalvornSupplyBox, &state), "Supply Pres\n---") << "no module reported it yet";
  control->supply_pressure_reported = 1;
  // Row 0's module is in slot 1, yet the alerts are set for slots 3 and 7: the supply box also
  // answers to events of other slots.
  set_event(921, 3);
  refreshed(screen_);
  EXPECT_EQ(bottom(kKalvornSupplyBox, &state), "Supply Pres\nLOW 1450 psi");
  // 1450 psi times 6.894757 is 9997.4 kPa.
  post_units(1);
  refreshed(screen_);
  EXPECT_EQ(bottom(kKalvornSupplyBox, &state), "Supply Pres\nLOW 9997 kPa");
  EXPECT_EQ(state, DiagState::PROBLEM);
  // Event 921 is still set, so the box has to choose between the two alerts.
  set_event(922, 7);
  refreshed(screen_);
  EXPECT_EQ(bottom(kKalvornSupplyBox, &state), "Supply Pres\nMISSING") << "missing wins over low";
  EXPECT_EQ(bottom(3), "<none>") << "the base's own";
}

TEST_F(KalvornLevelTwoTest, TheCommandColumnsShowEachRowsCommandedPressureAndItsForce) {
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  config.mutable_kalvorn()->set_cylinder_head_diameter(2.0f);  // pi square inches
  config.mutable_kalvorn()->set_cylinder_mech_advantage(1.0f);
  add_module(kKalvornSlot + 1, 1);
  info->srm_features[kKalvornSlot + 1][1] = kFlagsReady;
  loads->rows[1].sensor_flags = kLoadSensorPresent;
  control->rows[0].command_pressure = 300;
  // A commanded zero is a real value and must read "0", not an empty box. It also differs from row
  // 0, which shows that the rows do not share one figure.
  control->rows[1].command_pressure = 0;
  const struct {
    int units;
    const char* row_0_pressure;
    const char* row_0_force;
  } cases[] = {{0, "300", "942"}, {1, "2068", "428"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    post_units(c.units);
    refreshed(screen_);
    ASSERT_EQ(screen_.displayable_count(), 2);
    DiagState state = DiagState::NONE;
    EXPECT_EQ(value(screen_, 0, 2, 0, &state), c.row_0_pressure);
    EXPECT_EQ(state, DiagState::READY);
    EXPECT_EQ(value(screen_, 0, 3, 0, &state), c.row_0_force);
    EXPECT_EQ(state, DiagState::READY);
    EXPECT_EQ(value(screen_, 1, 2), "0");
    EXPECT_EQ(value(screen_, 1, 3), "0");
  }
}

TEST_F(KalvornLevelTwoTest, TheSolenoidFlagsColourTheirBoxAndTheLabelOpensItsEventFirst) {
  info->srm_features[kKalvornSlot][2] = kDetectComplete | kDetectExpected;  // the second valve not found
  loads->rows[0].sensor_flags = kLoadSensorPresent | kLoadSensorFaulted;
  refreshed(screen_);
  EXPECT_EQ(screen_.cell_colour(0, 1), DiagState::MISSING);
  // Event 903 belongs to the load and 905 to the solenoid. With both set, the label has to pick
  // one, while the load box in column 0 keeps to its own event.
  set_event(903, kKalvornSlot);
  set_event(905, kKalvornSlot);
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, -1, -1).event, 905) << "the red solenoid before the yellow load";
  EXPECT_EQ(filter(screen_, 0, 0, 0).event, 903);
  // The commanded pressure has no event of its own, so its box gives no filter although the row
  // has two faults.
  EXPECT_EQ(filter(screen_, 0, 0, 2).system, -1);
  set_event(901, kKalvornSlot);
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, 0, 0).event, 901) << "the module lost first";
  draw(screen_, "kalvorn-page");
  EXPECT_TRUE(near(fill_of(cell_rect(screen_, 0, 0)), kYellowPixel)) << fill_of(cell_rect(screen_, 0, 0));
}

TEST_F(KalvornLevelTwoTest, TapsLeadToTheLoadCellPageTheControlCentreAndTheHealthCheck) {
  refreshed(screen_);
  draw(screen_, "kalvorn-headers");
  tap(screen_, header_rect(screen_, 0));
  EXPECT_EQ(opened(), (WindowEntry{95, 0, 0, -1}));
  int result = -1;
  ASSERT_TRUE(screen_.process_bottom_value_press(1, result));
  EXPECT_EQ(opened(), (WindowEntry{89, 0, 0, -1}));
  // Box 5 and the control button, asked below, lead to the same window 76.
  ASSERT_TRUE(screen_.process_bottom_value_press(5, result));
  EXPECT_EQ(opened(), (WindowEntry{76, 0, 0, -1}));
  // Box id 0 has no window behind it, which the call reports by returning false.
  EXPECT_FALSE(screen_.process_bottom_value_press(0, result));
  int window = 0;
  int param1 = -1;
  int param2 = -1;
  ASSERT_TRUE(screen_.get_control_window(window, param1, param2));
  EXPECT_EQ(window, 76);
  screen_.browse_enter();
  EXPECT_EQ(opened(), (WindowEntry{119, -1, -1, -1}));
}

}  // namespace
}  // namespace Gui::test

namespace Gui::test {
namespace {

// Sixteen Kalvorn rows: the diagram shows the first rows and the later
// ones combined ("11-16") below them, the table all sixteen; no location
// label, header, value or bottom box text is cut to its box.
TEST_F(KalvornLevelTwoTest, SixteenRowsShowEveryTextWhole) {
  // SetUp has already added row 0, so the loop starts at 1. Row n sits on slot n + 1, which puts
  // row 15 on slot 16.
  for (int row = 1; row < 16; ++row) {
    add_module(kKalvornSlot + row, row);
    info->srm_features[static_cast<std::size_t>(kKalvornSlot + row)][1] = kFlagsReady;
    loads->rows[static_cast<std::size_t>(row)].sensor_flags = kLoadSensorPresent;
    loads->rows[static_cast<std::size_t>(row)].average_load = 337.0f;
  }
  // The first pass draws the diagram. The tap at the end of the pass switches the display, so the
  // second pass draws the table.
  for (const bool table : {false, true}) {
    SCOPED_TRACE(table ? "table" : "diagram");
    refreshed(screen_);
    ASSERT_EQ(screen_.displayable_count(), 16);
    std::vector<std::string> texts;
    std::vector<std::string> cut;
    {
      // The inner block ends the recorder's life right after the drawing, so the two lists hold
      // the texts of this one draw when they are checked.
      const DrawnTextRecorder recorder(&texts, &cut);
      draw(screen_, table ? "kalvorn-16-table" : "kalvorn-16-diagram");
    }
    // Looks for a label such as "11-16". The length test comes first, so text[0] exists, and the
    // cast is needed because std::isdigit is undefined for a negative char.
    const bool combined = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
      return text.size() > 3 && text.ends_with("-16") && std::isdigit(static_cast<unsigned char>(text[0]));
    });
    EXPECT_EQ(combined, !table);
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
    tap(screen_, screen_.layout().control_rects[0]);  // display as table
  }
}

}  // namespace
}  // namespace Gui::test
