// The downforce detail screens: their slots and the Kalvorn force scale,
// the bars of the active rows in their colours, the target zone, the
// setting buttons' values and where they lead, and the Nimbrel hold
// button, which requests a hold from the data processing thread.
#include "gui/dashboard_base/level_two/level2_down_force_screens.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/widgets/palette.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

// Nimbrel counts two slots more than the rows, because the target zone and the average can each
// take a slot ahead of them, so 5 rows give 7 slots and 54 give 56. Kalvorn counts the rows alone.
// Both keep at least 6 slots, so a narrow planter doesn't get overwide bars.
TEST(DownForceChartsTest, SlotsAndTheKalvornForceScale) {
  EXPECT_EQ(nimbrel_slot_count(0), 6);
  EXPECT_EQ(nimbrel_slot_count(3), 6);
  EXPECT_EQ(nimbrel_slot_count(4), 6);
  EXPECT_EQ(nimbrel_slot_count(5), 7);
  EXPECT_EQ(nimbrel_slot_count(54), 56);
  EXPECT_EQ(kalvorn_slot_count(3), 6);
  EXPECT_EQ(kalvorn_slot_count(24), 24);

  struct Case {
    float upper_force;
    int scale;
  };
  // The scale is the smallest of 100, 120, 160 and 200 whose 90 % still holds the upper force. The
  // cases sit on both sides of each limit: 90 is 90 % of 100, 108 of 120 and 144 of 160. Above
  // that the scale stays at 200, even for 900.
  const Case cases[] = {{0, 100},   {90, 100},  {91, 120},  {100, 120}, {108, 120},
                        {109, 160}, {120, 160}, {144, 160}, {150, 200}, {900, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper_force);
    const DownforceTargetBounds target{90, 100, 0, c.upper_force};
    EXPECT_EQ(kalvorn_force_scale(&target), c.scale);
  }
  // A null target is a valid input and gives the smallest scale, which the untargeted Kalvorn
  // chart below relies on.
  EXPECT_EQ(kalvorn_force_scale(nullptr), 100);
}

// The labels stand at three, two and one quarters of the scale, largest first. With the metric
// flag the pounds become kilograms and the fraction is cut off: half of 100 lb is 22.68 kg and
// reads 22.
TEST(DownForceChartsTest, TheForceLabelsQuarterTheScale) {
  using Labels = std::array<int, 3>;
  EXPECT_EQ(force_quarter_labels(100, false), (Labels{75, 50, 25}));
  EXPECT_EQ(force_quarter_labels(120, false), (Labels{90, 60, 30}));
  EXPECT_EQ(force_quarter_labels(160, false), (Labels{120, 80, 40}));
  EXPECT_EQ(force_quarter_labels(200, false), (Labels{150, 100, 50}));
  EXPECT_EQ(force_quarter_labels(100, true), (Labels{34, 22, 11}));
  EXPECT_EQ(force_quarter_labels(200, true), (Labels{68, 45, 22}));
}

TEST(DownForceChartsTest, TheControlModesHaveNames) {
  const char* const names[] = {"Light", "Standard", "Heavy", "Custom", "Manual", "Unknown"};
  // Mode 5 lies one past the named modes and must still give a string, since EXPECT_STREQ compares
  // the text and not a null pointer.
  for (int mode = 0; mode <= 5; ++mode) EXPECT_STREQ(down_force_control_mode_name(mode).untranslated(), names[mode]);
}

// Rows with a further sensor flag, 0x02 or 0x04 in these tests, are drawn in these darker shades:
// dark green in place of green, and olive in place of yellow.
constexpr Pixel kDarkGreenPixel{0, 64, 0};
constexpr Pixel kOlivePixel{191, 191, 0};

// A row with a present sensor and the further sensor flags.
DownForceRowStatus force_row(float force, float contact, uint8_t flags = 0) {
  DownForceRowStatus row{};
  // A row left zeroed instead of built here counts as inactive: it takes no slot and its rectangle
  // stays empty. The tests use such gaps to tell row numbers from slot numbers.
  row.row_status = row.margin_status = row.ground_contact_status = kDownForceStatusNormal;
  row.sensor_flags = static_cast<uint8_t>(kLoadSensorPresent | flags);
  row.average_load = force;
  row.average_ground_contact = contact;
  return row;
}

// Draws the charts alone on black.
class DownForceChartPaintTest : public ::testing::Test {
 protected:
  void paint_nimbrel(const DownForceChartInput& in) {
    // Each paint starts from black, so a bar left by an earlier paint can't satisfy or spoil a
    // later check.
    surface_.fill({0, 0, 0});
    draw_nimbrel_charts(surface_.cr(), in, &rects_);
  }
  ImageSurface surface_;
  Level2RowRects rects_{};
};

TEST_F(DownForceChartPaintTest, ATargetZoneLeadsAndRowsOutsideItTurnYellow) {
  DownForceStatus record{};
  record.row_count = 4;
  record.rows[0] = force_row(50, 100);        // inside
  record.rows[1] = force_row(95, 100);        // above the force range
  record.rows[2] = force_row(95, 100, 0x02);  // flagged and outside
  record.rows[3] = force_row(50, 60);         // contact below the range: fills the contact chart
  // The bounds are the lower and upper ground contact in percent, then the lower and upper force
  // in pounds.
  const DownforceTargetBounds target{90, 100, 20, 80};
  DownForceChartInput in{&record, nullptr, &target, PlanterConfig_DownForce::CONTROL_MODE_STANDARD, true, false};
  paint_nimbrel(in);
  // 6 slots of 76 from x 61: the zone, then rows 1 to 4 (no average
  // without valid averages). The charts meet at y 217.
  const auto centre = [](int slot) { return 61 + slot * 460 / 6 + 38; };
  // Each chart is 118 px high. 80 of 100 lb rises 94 px. The contact chart hangs down from 100 %
  // and reaches 60 % at its lower edge, so 90 % is a quarter of it, 29 px.
  EXPECT_EQ(surface_.at(centre(0), 217 - 80), kGreenPixel);  // zone up to 80 lb: 94 px
  EXPECT_EQ(surface_.at(centre(0), 217 + 25), kGreenPixel);  // down to 90 %: 29 px
  EXPECT_NE(surface_.at(centre(0), 217 + 40), kGreenPixel);
  EXPECT_EQ(surface_.at(centre(1), 217 - 50), kGreenPixel);
  EXPECT_EQ(surface_.at(centre(2), 217 - 100), kYellowPixel);
  EXPECT_EQ(surface_.at(centre(3), 217 - 100), kOlivePixel);
  // The force of 50 lb is within the target here, so the contact alone is enough to turn the row
  // yellow.
  EXPECT_EQ(surface_.at(centre(4), 217 + 110), kYellowPixel);
  // The rectangles are indexed by row, not by slot: row 1 is drawn in slot 1 behind the zone. Each
  // spans both charts, twice 118 px.
  EXPECT_EQ(rects_[0], (Rect{61 + 460 / 6, 99, 76, 236}));

  // Manual control, or invalid values, drop the target: no zone, no yellow.
  in.control_mode = kDownForceManualMode;
  paint_nimbrel(in);
  EXPECT_EQ(surface_.at(centre(1), 217 - 100), kGreenPixel);  // row 2 now in slot 1
  // The third row keeps its darker shade, because the sensor flag doesn't depend on the target.
  // Only the change from olive to dark green comes from dropping it.
  EXPECT_EQ(surface_.at(centre(2), 217 - 100), kDarkGreenPixel);
}

TEST_F(DownForceChartPaintTest, TheKalvornScaleFollowsTheTargetAndMarginsRiseFromZero) {
  DownForceStatus record{};
  record.row_count = 3;
  record.rows[0] = force_row(60, 100);
  // Row 2 stays zeroed, so row 3 moves up into the second slot while its rectangle keeps index 2.
  record.rows[2] = force_row(60, 100);
  record.rows[0].average_margin = 250;
  record.rows[2].average_margin = -250;
  DownForceControlState control{};
  // An upper force of 100 is more than 90 % of 100 and so moves the scale on to 120, which makes
  // it differ from the untargeted paint below.
  const DownforceTargetBounds target{0, 100, 0, 100};  // scale 120
  const DownForceChartInput in{&record, &control, &target, PlanterConfig_DownForce::CONTROL_MODE_STANDARD, true, false};
  surface_.fill({0, 0, 0});
  draw_kalvorn_charts(surface_.cr(), in, &rects_);
  // 6 slots of 76 from x 55; the force chart ends at y 169; 60 of 120 lb
  // rises 49 px. The margin's 0 lies at y 328; 250 lb is 19 px.
  const int x0 = 55 + 38;
  const int x1 = 55 + 460 / 6 + 38;
  // The force chart is 98 px high, from y 71 to 169. The two probes at 45 and 55 px enclose the
  // bar's end at 49.
  EXPECT_EQ(surface_.at(x0, 169 - 45), kGreenPixel);
  EXPECT_NE(surface_.at(x0, 169 - 55), kGreenPixel);
  EXPECT_EQ(surface_.at(x0, 328 - 15), kGreenPixel);
  // The negative margin hangs below the zero line. Probing both sides of it shows that the bar
  // grows from zero and not from the chart's lower edge.
  EXPECT_EQ(surface_.at(x1, 328 + 15), kGreenPixel);
  EXPECT_NE(surface_.at(x1, 328 - 15), kGreenPixel);
  EXPECT_TRUE(rects_[1].empty());
  EXPECT_EQ(rects_[2], (Rect{55 + 460 / 6, 71, 76, 297}));

  // Without a target the scale is 100: 59 px.
  const DownForceChartInput untargeted{&record, &control, nullptr, 1, true, false};
  surface_.fill({0, 0, 0});
  draw_kalvorn_charts(surface_.cr(), untargeted, &rects_);
  EXPECT_EQ(surface_.at(x0, 169 - 55), kGreenPixel);
}

// Converting a NaN or a float beyond the range of int to int is undefined in C++, so the charts
// have to bound every figure before it becomes a pixel. The row count needs the same care, as it
// would otherwise index past the rows and rectangles.
TEST_F(DownForceChartPaintTest, DamagedFiguresStayInsideTheCharts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 3e38f;
  DownForceStatus record{};
  record.row_count = 127;  // beyond the 54 rows
  for (DownForceRowStatus& row : record.rows) {
    row = force_row(huge, -huge);
    row.average_margin = huge;
  }
  record.rows[1] = force_row(nan, nan);
  record.rows[1].average_margin = nan;
  record.rows[2].average_margin = -huge;
  record.average_load = nan;
  record.average_ground_contact = huge;
  // These two statuses make the averages valid, so the damaged averages are drawn too and not
  // skipped.
  record.overall_status = 1;
  record.ground_contact_status = 1;
  DownForceControlState control{};
  const DownforceTargetBounds target{nan, huge, -huge, nan};
  const DownForceChartInput in{&record, &control, &target, PlanterConfig_DownForce::CONTROL_MODE_STANDARD, true, false};
  paint_nimbrel(in);
  surface_.fill({0, 0, 0});
  draw_kalvorn_charts(surface_.cr(), in, &rects_);
  // 54 rows in 54 slots of 8: the last ends at the chart's edge.
  EXPECT_EQ(rects_[53], (Rect{55 + 53 * 460 / 54, 71, 8, 297}));
  // Nothing is painted right of the charts or below the margin chart.
  EXPECT_EQ(surface_.at(530, 120), kBlackPixel);
  EXPECT_EQ(surface_.at(55 + 20, 400), kBlackPixel);
}

class DownForceScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be asked for
    // here before the queue is touched.
    if (IsSkipped()) return;
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }
  // The queue outlives a single test. It is emptied on both sides, so that no command leaks into
  // the next test and no popped packet is left unreleased.
  void TearDown() override {
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
    WindowTileTest::TearDown();
  }

  // Posts the system info, the row record and control_ as it is now, so a test must set the fields
  // of control_ before calling this. The third row stays inactive.
  void post_down_force(uint8_t present_bits) {
    system_info_data info{};
    info.feature_status[kFeatureKalvornDownForce] = present_bits;
    post_system_info(info);
    DownForceStatus record{};
    record.row_count = 4;
    record.average_load = 50;
    record.average_margin = 40;
    record.average_ground_contact = 95;
    record.overall_status = 1;
    record.margin_status = 1;
    record.ground_contact_status = 1;
    record.rows[0] = force_row(50, 100);
    record.rows[1] = force_row(40, 90, 0x04);
    record.rows[3] = force_row(60, 60);
    post_record(GUI_DATA_IN_DOWN_FORCE, record);
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control_);
  }

  // The down-force commands waiting, as text; released.
  static std::vector<std::string> take_commands() {
    std::vector<std::string> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // A packet starts with its command number as an int32. It has to be checked before the cast,
      // because only this kind has a down-force command to read.
      if (*static_cast<int32_t*>(packet) == PROC_CMD_DOWN_FORCE_COMMAND)
        commands.push_back(static_cast<DownForceCommandPacket*>(packet)->command.ShortDebugString());
      // Packets of other kinds are released as well, so a call leaves the queue empty. The text
      // was copied out before, so nothing refers to the packet any more.
      release_data_proc_packet(packet);
    }
    return commands;
  }

  DownForceControlState control_{};
};

TEST_F(DownForceScreenTest, TheNimbrelScreenPaintsTheAverageAndTheActiveRows) {
  post_down_force(kFeatureDetected);
  auto& screen = show<Level2NimbrelScreen>(kLevel2NimbrelWindow);
  EXPECT_STREQ(screen.title_box().text(), "DownForce Details");
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // Average in slot 0, rows 1, 2 and 4 in slots 1 to 3 of 6.
  const auto centre = [](int slot) { return 61 + slot * 460 / 6 + 38; };
  // No target zone is drawn here, which is why the average comes first and row 4 stays green at 60
  // % contact.
  EXPECT_EQ(at(centre(0), 217 - 50), kGreenPixel);
  EXPECT_EQ(at(centre(1), 217 - 50), kGreenPixel);
  EXPECT_EQ(at(centre(2), 217 - 40), kDarkGreenPixel);
  EXPECT_EQ(at(centre(3), 217 + 115), kGreenPixel);
  EXPECT_NE(at(centre(4), 217 - 10), kGreenPixel);
  EXPECT_TRUE(screen.row_rects()[2].empty());

  // A touch on row 4's bar opens its details.
  tap(centre(3), 217 + 50);
  // The touch is found through the row rectangles, so slot 3 opens row index 3 although the
  // inactive third row has no slot.
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 3, 0, -1}));
}

TEST_F(DownForceScreenTest, TheSettingButtonsShowThePlanterFiguresInTheUnitsShown) {
  control_.tank_pressure = 100;
  control_.net_applied_force = 200;
  post_down_force(kFeatureDetected);
  auto& screen = show<Level2NimbrelScreen>(kLevel2NimbrelWindow);
  const char* const imperial[] = {"Standard", "100 psi", "50 lbs", "40 lbs", "95%", "200 lbs"};
  for (int i = 0; i < Level2NimbrelScreen::kButtons; ++i) EXPECT_EQ(value_text(screen.button(i)), imperial[i]) << i;
  // The sixth button starts at 1 + 5 * 90, and the strip lies 326 below the content's top at 51.
  EXPECT_EQ(screen.button(5).rect(), (Rect{451, 377, 90, 94}));

  post_units(1);
  screen.update(gui_data(), 0);
  // The buttons round where the chart labels cut off: 50 lbs is 22.7 kg and reads 23, and 200 lbs
  // is 90.7 kg and reads 91.
  const char* const metric[] = {"Standard", "689 kPa", "23 kg", "18 kg", "95%", "91 kg"};
  for (int i = 0; i < Level2NimbrelScreen::kButtons; ++i) EXPECT_EQ(value_text(screen.button(i)), metric[i]) << i;

  // Without a down-force system the values are not valid.
  post_units(0);
  // The zeroed info clears the down-force feature. No new record is posted, so the figures vanish
  // because of the system info alone.
  system_info_data info{};
  post_system_info(info);
  screen.update(gui_data(), 0);
  EXPECT_FALSE(screen.values_valid());
  EXPECT_EQ(value_text(screen.button(2)), "--");
  EXPECT_FALSE(screen.button(0).is_valid());
}

TEST_F(DownForceScreenTest, NimbrelButtonsOpenTheDownForceControlAndOnKalvornOnlyTheControlMode) {
  post_down_force(kFeatureDetected);
  show<Level2NimbrelScreen>(kLevel2NimbrelWindow);
  tap(1 + 3 * 90 + 45, 377 + 47);
  EXPECT_EQ(opened(), (WindowEntry{kDownForceControlWindow, -1, -1, -1}));

  show<Level2KalvornScreen>(kLevel2KalvornWindow);
  // The third Kalvorn button must leave the window as it is. The next tap on the same screen then
  // opens the control, which shows that touches do arrive.
  tap(1 + 2 * 108 + 54, 377 + 47);
  EXPECT_EQ(get_current_window(), kLevel2KalvornWindow);
  tap(1 + 54, 377 + 47);
  EXPECT_EQ(opened(), (WindowEntry{kDownForceControlWindow, -1, -1, -1}));
}

TEST_F(DownForceScreenTest, TheHoldButtonFollowsTheHoldStateAndRequestsAHold) {
  struct Case {
    int32_t enabled;
    int32_t auto_hold;
    int32_t operator_hold;
    const char* label;
    int colour;
    std::vector<std::string> commands;
  };
  const std::vector<std::string> hold{"issue_hold_request: true"};
  // The remaining time of 3.6 s is set in each case but shown, as 4 sec, only during an operator
  // hold. An automatic hold changes the label to a cancel, yet the same request is sent. While the
  // control is not enabled, Enter sends nothing.
  const Case cases[] = {
      {0, 0, 0, "Hold", 3, {}},
      {1, 0, 0, "Hold", 1, hold},
      {1, 0, 1, "Hold\n4 sec", 8, hold},
      {1, 1, 0, "Cancel\nAuto\nHold", 8, hold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    control_.enabled = c.enabled;
    control_.auto_hold = c.auto_hold;
    control_.operator_hold = c.operator_hold;
    control_.hold_time_remaining = 3.6f;
    post_down_force(kFeatureDetected);
    auto& screen = show<Level2NimbrelScreen>(kLevel2NimbrelWindow);
    EXPECT_STREQ(screen.enter_box().text(), c.label);
    EXPECT_EQ(pixel_of(screen.enter_box().fg()), pixel_of(palette_color(c.colour)));
    tap(590, 140);  // Enter
    // This also empties the queue, so the next case sees only its own command.
    EXPECT_EQ(take_commands(), c.commands);
    EXPECT_EQ(get_current_window(), kLevel2NimbrelWindow);
  }
}

TEST_F(DownForceScreenTest, WithoutTheNimbrelSystemEnterOpensTheRowSelection) {
  // The control is enabled, so what takes the hold button away is that the system is configured
  // but not detected.
  control_.enabled = 1;
  post_down_force(kFeatureConfigured);
  auto& screen = show<Level2NimbrelScreen>(kLevel2NimbrelWindow);
  EXPECT_STREQ(screen.enter_box().text(), "Row\nDetails");
  tap(590, 140);  // Enter
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(get_current_window(), kRowSelectionWindow);
}

TEST_F(DownForceScreenTest, TheStripPanelsFollowTheirTables) {
  // Each strip panel at y 326 of the content, with its label.
  const auto expect_strip = [](auto& screen, int width, const std::vector<std::string>& labels) {
    // The loop indexes the labels by button, so a wrong count has to stop it first. ASSERT returns
    // only from the lambda, and the second strip is still checked.
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(screen.kButtons));
    for (int i = 0; i < screen.kButtons; ++i) {
      SettingButton& button = screen.button(i);
      EXPECT_EQ(button.rect(), (Rect{1 + i * width, 51 + 326, width, 94})) << i;
      EXPECT_EQ(button.style(), 12) << i;
      EXPECT_EQ(button.layout_id(), 1) << i;
      EXPECT_EQ(std::string(button.label_box().text()), labels[static_cast<std::size_t>(i)]) << i;
    }
  };
  expect_strip(show<Level2NimbrelScreen>(kLevel2NimbrelWindow), 90,
               {"Control\nMode", "Tank\nPressure", "Avg Down\nForce", "Planter\nMargin", "Ground\nContact",
                "Applied\nNet Force"});
  // Five buttons of 108 fill the same 540 px as six of 90.
  expect_strip(show<Level2KalvornScreen>(kLevel2KalvornWindow), 108,
               {"Control\nMode", "Applied\nNet Force", "Applied\nLift Force", "Planter\nMargin", "Ground\nContact"});
}

}  // namespace
}  // namespace Gui::test
