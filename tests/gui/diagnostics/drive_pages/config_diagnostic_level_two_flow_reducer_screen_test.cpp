// The flow reducer level-two page over synthetic GUI data: the position in
// degrees and the active tank (tables of cases), the values of the line,
// the tank colours of a two-tank planter, the drive alerts that colour the
// kRotor columns, the drawn page, the kRotor header tap and the log
// filters.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_flow_reducer_screen.h"

#include <gtest/gtest.h>

#include "config/crops/hybrid_labels.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/window/window_manager.h"
#include "packets/gui_status_packets.h"
#include "syslog/component_index.h"

namespace Gui::test {
namespace {

constexpr int kReducerPageWindow = 92;
constexpr std::size_t kReducerFlags = 10;

// The expected figures fit 65535 steps to a turn, counted up from -180 with the fraction dropped:
// 182 * 360 / 65535 is 0.9998, still -180, while 183 gives 1.005 and so -179. Raw 65535 reaches
// exactly 180.
TEST(FlowReducerDegrees, ARawTurnMapsToMinus180To180) {
  const struct {
    uint16_t raw;
    int degrees;
  } cases[] = {{0, -180}, {16384, -90}, {32767, -1}, {32768, 0}, {49152, 90}, {65535, 180}, {182, -180}, {183, -179}};
  for (const auto& c : cases) EXPECT_EQ(flow_reducer_degrees(c.raw), c.degrees) << c.raw;
}

// The offset is subtracted first. A result from 38 to 126 is tank 1 and one from -126 to -38 is
// tank 0; 37, 127 and -127 lie just outside and give -1. For example 100 with offset 10 is 90,
// tank 1, but 40 with offset 10 is 30, no tank.
TEST(FlowReducerDegrees, TheOffsetPositionSelectsATank) {
  const struct {
    int degrees, offset, tank;
  } cases[] = {{90, 0, 1},   {-90, 0, 0}, {130, 0, -1}, {0, 0, -1},    {38, 0, 1},   {37, 0, -1},    {126, 0, 1},
               {127, 0, -1}, {-38, 0, 0}, {-126, 0, 0}, {-127, 0, -1}, {100, 10, 1}, {-100, -10, 0}, {40, 10, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(flow_reducer_active_tank(c.degrees, c.offset), c.tank) << c.degrees << " offset " << c.offset;
  }
}

// Sets up a detected reducer at 0 degrees with a reading for its own supply and one for the first
// kRotor drive. Changes to reducer, config, info or events show on the page after the next
// refreshed().
class FlowReducerLevelTwoTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    add_module(0, kNoRow);  // the PDM
    info->feature_status[kReducerFlags] = kFlagsReady;
    reducer.type = GUI_DATA_IN_FLOW_REDUCER_STATUS;
    reducer.status[0] = 32768;
    // The two pressures sit at the ends of the 16-bit range, which the page shows as 34.6 and 0.0.
    reducer.status[1] = 65535;
    reducer.status[2] = 0;
    readings->flow_reducer = {1, 12.5f, 0, 0, 0, 0};
    // The kRotor figures are rounded up, not to the nearest: 13.44 shows as "13.5 V" and 1.234 as
    // "1.24 A".
    readings->drive_groups[0][0] = {1, 13.44f, 0, 1.234f, 0, 0};
  }
  void post_page_data() override { post_typed(reducer); }

  GuiFlowReducerStatusPacket reducer{};
  ConfigDiagnosticLevelTwoFlowReducerScreen screen_{kReducerPageWindow};
};

TEST_F(FlowReducerLevelTwoTest, TheLineShowsTankPositionPressuresAndSupplies) {
  ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
  ASSERT_EQ(screen.displayable_count(), 1);
  // Zero degrees lies in neither tank's range, and the page writes "Both" for that.
  EXPECT_EQ(value(screen, 0, 0), "Both");
  EXPECT_EQ(value(screen, 0, 1), "0") << "raw 32768 is 0 degrees";
  EXPECT_EQ(value(screen, 0, 2), "34.6");
  EXPECT_EQ(value(screen, 0, 3), "0.0");
  EXPECT_EQ(value(screen, 0, 4), "12.50 V");
  EXPECT_EQ(value(screen, 0, 5), "13.5 V");
  EXPECT_EQ(value(screen, 0, 6), "1.24 A");
  EXPECT_EQ(value(screen, 0, 7), "<none>");
  EXPECT_EQ(header(screen, 5), "kRotor\nSupply");
  EXPECT_EQ(header(screen, 7), "?");

  reducer.status[0] = 49152;  // 90 degrees
  refreshed(screen_);
  EXPECT_EQ(screen_.active_tank(), 1);
  EXPECT_EQ(value(screen, 0, 0), veltrin::config::tank_name(1)) << "no hybrid named: the tank's name";
  config.mutable_krotor()->set_flowreducer_offset(180);
  refreshed(screen_);
  EXPECT_EQ(screen_.active_tank(), 0) << "90 - 180 is -90";

  info->feature_status[kReducerFlags] = kDetectComplete | kDetectExpected;  // expected, not found
  refreshed(screen_);
  EXPECT_EQ(value(screen, 0, 1), "<none>") << "a red reducer shows no values";
}

// Tank colours need a planter with two tanks. The state colours work beside them, so an alert
// turns its own kRotor column yellow and leaves the tank boxes as they are.
TEST_F(FlowReducerLevelTwoTest, TwoTanksColourTheTankBoxesAndDriveAlertsTheKRotorColumns) {
  ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
  RgbColor fill;
  RgbColor text;
  EXPECT_FALSE(screen.get_value_colors(0, 0, 2, &fill, &text)) << "one tank";
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KSORT);
  // Raw 16384 makes tank 0 active, so the tank box takes its colours. Column 3 still has the
  // colours of tank 1, because the pressure boxes belong to fixed tanks; the position in column 1
  // gets none.
  reducer.status[0] = 16384;  // -90 degrees: tank 0
  refreshed(screen_);
  ASSERT_TRUE(screen.get_value_colors(0, 0, 0, &fill, &text));
  EXPECT_EQ(fill, veltrin::config::tank_colors(0).background);
  ASSERT_TRUE(screen.get_value_colors(0, 0, 3, &fill, &text));
  EXPECT_EQ(fill, veltrin::config::tank_colors(1).background);
  EXPECT_FALSE(screen.get_value_colors(0, 0, 1, &fill, &text));

  // Event 1034 marks the supply in column 5; the current in column 6 belongs to the same drive but
  // stays READY.
  set_event(1034, 0);  // the first drive's supply low
  refreshed(screen_);
  EXPECT_EQ(screen_.column_colour(5), DiagState::PROBLEM);
  EXPECT_EQ(screen_.column_colour(6), DiagState::READY);
  EXPECT_EQ(screen_.column_colour(1), DiagState::READY);
  draw(screen_, "flow-reducer-page");
  EXPECT_TRUE(near(fill_of(cell_rect(screen_, 0, 5)), kYellowPixel)) << fill_of(cell_rect(screen_, 0, 5));
  EXPECT_TRUE(near(fill_of(cell_rect(screen_, 0, 1)), kGreenPixel)) << fill_of(cell_rect(screen_, 0, 1));
  // The comparison is exact: the tank's background replaces the green that the READY state would
  // give.
  EXPECT_EQ(fill_of(cell_rect(screen_, 0, 2)), pixel_of(veltrin::config::tank_colors(0).background));
  const LevelTwoFilter supply = filter(screen_, 0, 0, 5);
  EXPECT_EQ(supply.system, 9999);
  EXPECT_EQ(supply.event, 1034);
}

TEST_F(FlowReducerLevelTwoTest, AKRotorHeaderTapOpensTheKRotorPage) {
  refreshed(screen_);
  draw(screen_, "flow-reducer-headers");
  tap(screen_, header_rect(screen_, 6));
  // Window 105 is the number that the kRotor tests use for the kSort screen.
  EXPECT_EQ(opened(), (WindowEntry{105, 0, 0, -1}));
}

// A faulty reducer with no event set falls back to a filter by system, with event 0 and a
// component built from the configuration. Once an event is set, the filter names that event under
// system 9999 instead.
TEST_F(FlowReducerLevelTwoTest, AFaultyReducerWithoutAnEventFiltersByTheReducerSystem) {
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, 0, 1).system, -1) << "a green reducer";
  info->feature_status[kReducerFlags] = kDetectComplete | kDetectExpected;
  refreshed(screen_);
  LevelTwoFilter f = filter(screen_, 0, 0, 1);
  EXPECT_EQ(f.system, 10);
  EXPECT_EQ(f.event, 0);
  EXPECT_EQ(f.component, syslog_event_code_flags(gui_data()->config().config, 0, -1, -1));
  set_event(1011, 0);
  refreshed(screen_);
  f = filter(screen_, 0, 0, 1);
  EXPECT_EQ(f.system, 9999);
  EXPECT_EQ(f.event, 1011);
  // Both 1010 and 1011 are set now, and the label opens 1010.
  set_event(1010, 0);
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, -1, -1).event, 1010) << "the label";
}

}  // namespace
}  // namespace Gui::test
