// The Vellox voltage/current test screen (window 143) on the real main
// window: its two refusals, the start straight into the test, the graph of
// seven stages on its own area with at most 90 tick marks, the status text,
// a full-scale speed of 0, and the results with rows switched off drawn in
// the panel colour.
#include "gui/health_checks/voltage_tests/vellox_voltage_current_test_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_records.h"

namespace Gui::test {
namespace {

// Posts Vellox test records to the screen, taps its buttons and reads back the commands, popups,
// text and pixels that follow. The fixture supplies a twelve-row planter with Vellox modules
// detected. The tests post an idle record (state 0) before the screen is shown, then tap start;
// after that the later ones post a running record (state 1), and the last turns the same record
// into a finished one (state 2).
constexpr int kVelloxHub = 142;
constexpr int kVelloxWindow = 143;

// Builds a complete record for the state asked for, and callers change single fields afterwards.
// The middle speed is half of the outer two, which gives the graph a step to check. The row
// readings are left unset.
std::unique_ptr<GuiVelloxVoltageCurrentTestRecord> vellox_record(uint16_t state) {
  auto record = std::make_unique<GuiVelloxVoltageCurrentTestRecord>();
  record->state = state;
  record->warmup_us = 5'000'000;
  record->pre_data_us = 2'000'000;
  record->data_us = 10'000'000;
  record->post_data_us = 1'000'000;
  record->speed_mph[0] = 8.0f;
  record->speed_mph[1] = 4.0f;
  record->speed_mph[2] = 8.0f;
  record->expected_fps[0] = 10.0f;
  record->expected_fps[1] = 5.0f;
  record->expected_fps[2] = 10.0f;
  record->total_us = 41'000'000;
  record->remaining_us = 30'000'000;
  record->start_us = get_monotonic_time_us() - 1'000'000;
  record->rows_reporting = 12;
  record->tested_count = 12;
  for (uint32_t row = 0; row < 12; ++row) record->tested_rows[row] = row;
  record->ssft = 1;
  return record;
}

class VelloxVcScreenTest : public VcScreenTest {
 protected:
  void SetUp() override {
    VcScreenTest::SetUp();
    // GTEST_SKIP in the base SetUp returns only from that function, so the skip has to be checked
    // again here before any setup goes on.
    if (IsSkipped()) return;
    use_config(planter(12));
    system_info_data info{};
    info.feature_status[kFeatureVellox] = kFeatureDetected;
    post_system_info(info);
  }
  VelloxVoltageCurrentTestScreen& shown() {
    return shown_clean<VelloxVoltageCurrentTestScreen>(kVelloxHub, kVelloxWindow);
  }
};

TEST_F(VelloxVcScreenTest, WithoutVelloxModulesOrWithTheMasterPlantSwitchOffTheStartIsRefused) {
  struct Case {
    bool vellox;
    int32_t ssft;
    const char* message;
  };
  // Each case breaks one condition and keeps the other good, so the message tells which check
  // refused: first no modules with the switch on, then modules with ssft 0.
  const Case cases[] = {{false, 1, "The Vellox Voltage Current Test is for Vellox systems only."},
                        {true, 0, "The Master Plant switch needs to be ON (up)."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // This fresh record replaces the detected status that SetUp posted, which is how the first
    // case loses its modules.
    system_info_data info{};
    if (c.vellox) info.feature_status[kFeatureVellox] = kFeatureDetected;
    post_system_info(info);
    auto record = vellox_record(0);
    record->ssft = c.ssft;
    post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *record);
    VelloxVoltageCurrentTestScreen& screen = shown();
    tap_start();
    EXPECT_TRUE(take_commands().empty());
    EXPECT_EQ(screen.gui_state(), 0);
    const std::vector<Popup> popups = take_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.message);
  }
}

TEST_F(VelloxVcScreenTest, TheTestStartsAtOnceAndGraphsSevenStagesWithAtMostNinetyTicks) {
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *vellox_record(0));
  VelloxVoltageCurrentTestScreen& screen = shown();
  EXPECT_EQ(text_in(screen.start_button().label_box()), "Press to Test");
  tap_start();
  EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{43, 0}}));
  EXPECT_EQ(screen.gui_state(), 1) << "no wait for the Auto-Load switches";
  auto record = vellox_record(1);
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *record);
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *record);
  // The time axis spans 31 seconds here, not the 41 of total_us, and the full scale is the highest
  // of the three speeds.
  EXPECT_FLOAT_EQ(screen.total_seconds(), 31.0f);
  EXPECT_FLOAT_EQ(screen.full_scale_mph(), 8.0f);
  const VcGraph& graph = screen.graph();
  EXPECT_EQ(graph.segment_count, 7);
  EXPECT_EQ(graph.start_points[0][0], (Point{50, 115}));
  // The axis is 480 pixels wide from x 50, so the 5 second warm-up ends at 50 + int(77.4) = 127.
  EXPECT_EQ(graph.end_points[0][0].x, 50 + static_cast<int>(5.0f / 31.0f * 480.0f));
  // Full scale is drawn at y 115 and zero at 175, so half of it lies at 115 + 30 = 145.
  EXPECT_EQ(graph.start_points[0][1].y, 145) << "4 of 8 MPH";
  const std::string progress = text_in(screen.text_box(kVelloxStatusBox));
  EXPECT_EQ(progress.rfind("12 Velloxs have reported\n", 0), 0u) << progress;
  EXPECT_NE(progress.find("% of test complete\n30 seconds remaining"), std::string::npos) << progress;
  const std::string status = screen.status_text(*gui_data());
  EXPECT_EQ(status.rfind("Warming up Velloxs at speed of 8.0 MPH 10.0 FPS\nVolts: low  --.--", 0), 0u);
  EXPECT_NE(status.find("\nFPS: low -- average -- high --"), std::string::npos);
  // One tick per second up to the given limit: 41 s gives 41, and 120 s is held to 90. A length of
  // 0 also gives the limit.
  EXPECT_EQ(vc_tick_count(41'000'000, 90.0f), 41.0f);
  EXPECT_EQ(vc_tick_count(120'000'000, 90.0f), 90.0f);
  EXPECT_EQ(vc_tick_count(0, 90.0f), 90.0f);
}

TEST_F(VelloxVcScreenTest, SpeedsOfZeroGiveAFlatGraph) {
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *vellox_record(0));
  VelloxVoltageCurrentTestScreen& screen = shown();
  tap_start();
  auto record = vellox_record(1);
  record->speed_mph[0] = record->speed_mph[1] = record->speed_mph[2] = 0.0f;
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *record);
  // With a highest speed of 0 there is no scale to divide by. The seven stages must end on the
  // base line at y 175, and the drawing must still complete.
  EXPECT_EQ(screen.full_scale_mph(), 0.0f);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(screen.graph().end_points[0][static_cast<std::size_t>(i)].y, 175);
  drawn(screen);
}

TEST_F(VelloxVcScreenTest, ResultsShowRowsSwitchedOffInThePanelColourAndPageByEight) {
  veltrin::config::PlanterConfig config = planter(12);
  // The index counts from 0, so this switches off row 2.
  config.mutable_planter()->set_row_active(1, false);
  use_config(config);
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *vellox_record(0));
  VelloxVoltageCurrentTestScreen& screen = shown();
  tap_start();
  auto record = vellox_record(1);
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *record);
  for (int row = 0; row < 12; ++row) {
    GuiVelloxRowRecord& r = record->rows[row];
    r.voltage_readings = r.voltage_data_readings = 10;
    r.voltage_min = 540;
    // Ten readings that sum to 5400 average 540, the same as the minimum.
    r.voltage_sum = 5400;
    for (GuiVelloxSpeedRecord& s : r.speeds) {
      s.current_data_readings = s.duty_readings = s.duty_data_readings = 10;
      s.speed_readings = s.speed_data_readings = 10;
      s.speed_min = s.speed_max = 25;
    }
  }
  record->state = 2;
  post_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, *record);
  ASSERT_EQ(screen.gui_state(), 2);
  const std::unique_ptr<ImageSurface> image = drawn(screen);
  EXPECT_EQ(text_in(screen.title_box()), "Vellox Voltage Current Test - Completed");
  // Gap 538 x 0.12 / 18, 12 columns; lines 3 and 4 at y 174 and 212.
  EXPECT_EQ(image->at(12, 177), kGreenPixel) << "row 1";
  EXPECT_EQ(image->at(12, 215), pixel_of(kPanelGreen)) << "row 2, switched off";
  EXPECT_EQ(screen.row_count(), 12);
  // A page is eight rows: offset 8 shows the last four of twelve, and the next page would start at
  // 16, past the end, so the offset stays.
  tap_down();
  EXPECT_EQ(screen.row_offset(), 8);
  tap_down();
  EXPECT_EQ(screen.row_offset(), 8);
}

}  // namespace
}  // namespace Gui::test
