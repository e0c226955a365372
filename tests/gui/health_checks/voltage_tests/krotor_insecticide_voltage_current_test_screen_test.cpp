// The kRotor insecticide voltage/current test screen (window 155) on the
// real main window: the start refused without a configured insecticide
// row, the speeds in whole revolutions per second on the graph, the stage
// text in RPM and RPS, and the one-tank results listing the planter's rows
// when the test reported fewer, and the graph's debug lines with one index.
#include "gui/health_checks/voltage_tests/krotor_insecticide_voltage_current_test_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_records.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

// Drives the insecticide screen as an operator and a running test would: a planter configuration
// is set, the screen is shown, Start is tapped, and records are posted that move it from prepare
// (0) through waiting (1) and in progress (2) to complete (3). The tests share one record builder
// and one configuration builder, and change only the fields they care about. The order matters,
// since the screen has to be started before a record can turn it active.
constexpr int kInsecticideHub = 154;
constexpr int kInsecticideWindow = 155;

std::unique_ptr<GuiKRotorInsecticideVoltageCurrentTestRecord> insecticide_record(uint32_t state) {
  auto record = std::make_unique<GuiKRotorInsecticideVoltageCurrentTestRecord>();
  record->state = state;
  record->stage = 3;
  record->overall.pre_speed_us = 1'000'000;
  record->overall.settle_us = 3'000'000;
  record->overall.data_us = 10'000'000;
  // Each of the two speeds takes 1 + 3 + 10 = 14 s, and one closing second brings the total to 29
  // s.
  record->overall.total_us = 29'000'000;
  record->commanded_rpm[0] = 12.0f;
  record->commanded_rpm[1] = 30.0f;
  // The fractions are deliberate: 2.6 and 5.9 must be cut to 2 and 5 on the graph, so rounding to
  // 3 and 6 would show up in the tests.
  record->target_rps[0] = 2.6f;
  record->target_rps[1] = 5.9f;
  record->row_count = 20;
  record->reporting_count = 20;
  record->remaining_us = 20'000'000;
  record->start_us = get_monotonic_time_us() - 1'000'000;
  return record;
}

class InsecticideVcScreenTest : public VcScreenTest {
 protected:
  static veltrin::config::PlanterConfig insecticide_planter(bool with_rows) {
    veltrin::config::PlanterConfig config = planter(24);
    auto* insecticide = config.mutable_insecticide();
    insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
    auto* section = insecticide->add_section();
    section->mutable_product();
    // All 24 entries exist either way and only their value differs, so the refusal is tested
    // against disabled rows, not against a missing section.
    for (int row = 0; row < 24; ++row) section->add_rows_enabled(with_rows);
    return config;
  }
  KRotorInsecticideVoltageCurrentTestScreen& shown() {
    return shown_clean<KRotorInsecticideVoltageCurrentTestScreen>(kInsecticideHub, kInsecticideWindow);
  }
};

TEST_F(InsecticideVcScreenTest, TheStartNeedsAConfiguredInsecticideRow) {
  use_config(insecticide_planter(false));
  KRotorInsecticideVoltageCurrentTestScreen& screen = shown();
  tap_start();
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(screen.gui_state(), 0);
  const std::vector<Popup> popups = take_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "The kRotor Insecticide Voltage Current Test requires at least one configured Insecticide row.");

  // The same screen accepts the start once the rows are enabled, so the refusal left it in a state
  // that can be started again.
  use_config(insecticide_planter(true));
  tap_start();
  EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{29, 0}}));
  EXPECT_EQ(screen.gui_state(), 1);
}

TEST_F(InsecticideVcScreenTest, TheGraphScalesByWholeRevolutionsAndTheResultsListThePlantersRows) {
  use_config(insecticide_planter(true));
  KRotorInsecticideVoltageCurrentTestScreen& screen = shown();
  tap_start();
  auto record = insecticide_record(2);
  post_record(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, *record);
  ASSERT_EQ(screen.gui_state(), 2);
  EXPECT_FLOAT_EQ(screen.scale_rps(), 5.0f);
  EXPECT_FLOAT_EQ(screen.total_seconds(), 29.0f);
  EXPECT_EQ(screen.graph().segment_count, 7);
  // With whole speeds 2 and 5 the first speed sits at 2/5 of the 60 pixel height: 115 + 36 = 151.
  EXPECT_EQ(screen.graph().start_points[0][1].y, 115 + static_cast<int>((1.0f - 2.0f / 5.0f) * 60.0f));
  EXPECT_EQ(screen.status_text(*gui_data()).rfind("About to set speed to 12.0 RPM or 2.6 RPS\nVolts: ", 0), 0u)
      << "the second pre-speed stage still names the first speed";
  record->state = 3;
  post_record(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, *record);
  ASSERT_EQ(screen.gui_state(), 3);
  drawn(screen);
  EXPECT_EQ(text_in(screen.title_box()), "kRotor Insecticide Voltage Current Test - Completed");
  // The record reports 20 rows and the planter has 24, and the larger number is listed.
  EXPECT_EQ(screen.row_count(), 24);
  tap_down();
  tap_down();
  EXPECT_EQ(screen.row_offset(), 16);
  // With 24 rows and 8 to a page, offset 16 already shows rows 17 to 24, so a third tap must not
  // move it.
  tap_down();
  EXPECT_EQ(screen.row_offset(), 16);
  EXPECT_EQ(screen.down_box().fg(), palette_color(4)) << "dimmed on the last page";
}

TEST_F(InsecticideVcScreenTest, WithTheKRotorDebugOptionTheGraphLogsItsPointsByOneIndex) {
  ScopedOption option(opt::d_krotor_health_check, 1);
  use_config(insecticide_planter(true));
  KRotorInsecticideVoltageCurrentTestScreen& screen = shown();
  tap_start();
  // Empties the log first, so that the count below covers only what the two records and the
  // drawing write.
  take_log_lines();
  const auto record = insecticide_record(2);
  post_record(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, *record);
  post_record(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, *record);  // now in progress, with its elapsed time
  drawn(screen);
  std::vector<std::string> lines;
  for (const std::string& line : take_log_line_texts()) {
    if (line.find(" calculate_graph_data ") != std::string::npos || line.find(" draw_progress ") != std::string::npos) {
      lines.push_back(line);
    }
  }
  // Five lines describe the graph and one its progress. Two records were posted, so the graph is
  // worked out once, when the test turns active.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2],
            "KRotorInsecticideVoltageCurrentTestScreen calculate_graph_data start_points [0]=( 20,175) [1]=( 37,151) "
            "[2]=( 90,151) [3]=(266,151) [4]=(283,115) [5]=(336,115) [6]=(512,115))");
  // About 1 s has passed, which completes the first segment and just begins the second. Its end
  // depends on the clock, so the comparison stops before that number.
  EXPECT_TRUE(
      lines[5].starts_with("KRotorInsecticideVoltageCurrentTestScreen draw_progress graphing state=ACTIVE "
                           "stage=PRE_SPEED_2 left=20.00 (20,175)-(37,175) (37,175)|(37,151) (37,151)-("))
      << lines[5];
}

}  // namespace
}  // namespace Gui::test
