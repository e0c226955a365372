// The whole-system voltage/current test screen (window 151) on the real
// main window: the start that is never refused, Cancel and the test's own
// stop staying on the screen, the abnormal end's popup, the graph of four
// stages a tank, the Kalvorn-only progress text, and the results paged by
// the locations drawn (a slot without a row takes a line of its own), and
// the debug lines of the graph and of its progress by their options.
#include "gui/health_checks/voltage_tests/system_voltage_current_test_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/health_checks/voltage_tests/system_vc_results.h"
#include "gui/navigation/current_window.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_records.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

// Runs the whole-system screen through its states with posted records and reads back its texts,
// graph, log lines and result pages. Besides the test record it needs a map between slots and
// planter rows, which the fixture posts in SetUp and the paging test replaces. running() starts
// the screen and feeds it the waiting record before the active one. Tests that repeat this in a
// loop leave the running test, by Cancel or through the results, before the next pass.
constexpr int kSystemHub = 150;
constexpr int kSystemWindow = 151;
// Marks a slot that serves no row, and equally a row that has no slot.
constexpr uint8_t kNoRow = 0xFF;

std::unique_ptr<GuiSystemVoltageCurrentTestRecord> system_record(uint32_t state, bool two_tanks) {
  auto record = std::make_unique<GuiSystemVoltageCurrentTestRecord>();
  record->state = state;
  record->pre_speed_us = 1'000'000;
  record->settle_us = 2'000'000;
  record->data_us = 11'000'000;
  record->post_data_us = 1'000'000;
  // A tank takes 1 + 2 + 11 + 1 = 15 s, and the tanks run one after the other. A test that changes
  // a stage length has to set the total to match.
  record->total_us = (two_tanks ? 2 : 1) * 15'000'000;
  // Counted in fifths of a revolution: the progress text shows 80 as 16.0 RPS.
  record->krotor_speed_rps = 80;
  record->vellox_speed_mph = 10.0f;
  record->rows_count = 16;
  record->rows_reporting = 16;
  record->remaining_us = 10'000'000;
  record->start_us = get_monotonic_time_us() - 1'000'000;
  record->tank_count = two_tanks ? 2 : 1;
  record->krotor_tested = 1;
  record->second_tank = two_tanks ? 1 : 0;
  return record;
}

// Slot 0 without a row, slot i serving row i - 1, except `gap` (no row)
// after which the rows move one slot on.
system_info_data slots(int rows, int gap = -1) {
  // The two tables are each other's inverse and must stay so. With 16 rows and gap 5, rows 0 to 3
  // sit in slots 1 to 4, row 4 moves to slot 6 and row 15 to slot 17. The default gap of -1
  // matches no slot, because counting starts at 1.
  system_info_data info{};
  info.srm_row.fill(kNoRow);
  info.row_srm.fill(kNoRow);
  int slot = 1;
  for (int row = 0; row < rows; ++row, ++slot) {
    if (slot == gap) ++slot;
    info.srm_row[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(row);
    info.row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(slot);
  }
  return info;
}

class SystemVcScreenTest : public VcScreenTest {
 protected:
  void SetUp() override {
    VcScreenTest::SetUp();
    if (IsSkipped()) return;
    use_config(planter(16));
    post_system_info(slots(16));
  }
  SystemVoltageCurrentTestScreen& shown() {
    return shown_clean<SystemVoltageCurrentTestScreen>(kSystemHub, kSystemWindow);
  }
  SystemVoltageCurrentTestScreen& running(const GuiSystemVoltageCurrentTestRecord& record) {
    SystemVoltageCurrentTestScreen& screen = shown();
    tap_start();
    take_commands();
    // Works on a copy, so the caller's record keeps its own state for the posts that follow.
    GuiSystemVoltageCurrentTestRecord waiting = record;
    waiting.state = 1;  // as the test posts it after the start
    post_record(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, waiting);
    post_record(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, record);
    // The repeated record is handled as an update of a test that is already active.
    post_record(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, record);
    return screen;
  }
};

TEST_F(SystemVcScreenTest, TheStartIsNeverRefusedAndCancelStaysOnTheScreen) {
  // Ground drive makes the kRotor screen refuse its start; here the start command must go out all
  // the same.
  use_config(planter(16, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND));
  SystemVoltageCurrentTestScreen& screen = shown();
  EXPECT_EQ(text_in(screen.text_box(0)), "Prepare to Test");
  tap_start();
  EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{45, 0}}));
  EXPECT_EQ(screen.gui_state(), 1);
  EXPECT_TRUE(screen.text_box(7).is_visible());
  EXPECT_TRUE(take_popups().empty());
  tap_up();
  EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{46, 0}}));
  // Cancel sends the stop command and goes back to prepare, but does not leave for the hub as the
  // kRotor screen does.
  EXPECT_EQ(screen.gui_state(), 0);
  EXPECT_EQ(get_current_window(), kSystemWindow);
}

TEST_F(SystemVcScreenTest, TheTestsOwnStopStaysAndAReleasedAutoLoadAsksAndReturnsToTheHub) {
  auto record = system_record(2, false);
  SystemVoltageCurrentTestScreen& screen = running(*record);
  record->state = 4;
  post_record(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, *record);
  EXPECT_EQ(screen.gui_state(), 0);
  EXPECT_EQ(get_current_window(), kSystemWindow);
  EXPECT_TRUE(take_popups().empty());

  // The record still carries the stop state from above and must be active again before running()
  // posts it.
  record->state = 2;
  running(*record);
  record->state = 5;
  post_block(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, *record);
  apply_gui_packet(*gui_data(), ThreadComm::gui_in_pop());
  gui_data()->tick();
  const std::vector<Popup> popups = take_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Voltage Current Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
  screen.on_popup_answer(0, 1);
  EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{46, 0}}));
  EXPECT_EQ(get_current_window(), kSystemHub);
}

TEST_F(SystemVcScreenTest, EachTankRunsFourStages) {
  for (bool two : {false, true}) {
    SCOPED_TRACE(two ? "two tanks" : "one tank");
    SystemVoltageCurrentTestScreen& screen = running(*system_record(2, two));
    ASSERT_EQ(screen.gui_state(), 2);
    EXPECT_FLOAT_EQ(screen.total_seconds(), two ? 30.0f : 15.0f);
    EXPECT_EQ(screen.graph().segment_count, two ? 8 : 4);
    // The first stage lasts 1 s, so it is 480 / 15 = 32 pixels wide with one tank and 480 / 30 =
    // 16 with two.
    EXPECT_EQ(screen.graph().end_points[0][0].x, 50 + static_cast<int>(480.0f / (two ? 30.0f : 15.0f)));
    EXPECT_EQ(screen.graph().start_points[0][1].y, 115) << "the kRotor speed is the full scale";
    const std::string status = screen.status_text(*gui_data());
    EXPECT_EQ(status.rfind("About to set kRotor speed 16.0 RPS\nkRotor volts: low  --.--", 0), 0u) << status;
    // Cancels the active test, so that the next pass starts from prepare.
    tap_up();
  }
}

TEST_F(SystemVcScreenTest, TheGraphLinesFollowTheSystemOrDetailedOptionAndTheProgressLineTheKRotorOrDetailedOne) {
  // With 28 s over 480 pixels, 3 s falls at 50 + 51 = 101 and 14 s at 290. Tank 0 is up during
  // segments 1 to 3 and tank 1 during 5 to 7; the other one stays on the zero line at 175.
  const std::string graph_start =
      "SystemVoltageCurrentTestScreen calculate_graph_data start_points [0][0]=( 50,175) [0][1]=( 67,115) "
      "[0][2]=(101,115) [0][3]=(272,115) [0][4]=(290,175) [0][5]=(307,175) [0][6]=(341,175) [0][7]=(512,175) "
      "[1][0]=( 50,175) [1][1]=( 67,175) [1][2]=(101,175) [1][3]=(272,175) [1][4]=(290,175) [1][5]=(307,115) "
      "[1][6]=(341,115) [1][7]=(512,115))";
  const std::string progress_start =
      "SystemVoltageCurrentTestScreen draw_progress graphing state=ACTIVE stage=DATA left=10.00 (50,175)-(67,175) "
      "(50,175)-(67,175) (67,175)|(67,115) (67,115)-(101,115) (67,175)-(101,175) ";
  struct Case {
    const char* name;
    int system;
    int krotor;
    int detailed;
    bool graph;
    bool progress;
  };
  // Each option is switched on alone, so a line that followed the wrong one would appear or be
  // missing in one of the four cases.
  for (const Case& c : {Case{"no option", 0, 0, 0, false, false}, Case{"system", 1, 0, 0, true, false},
                        Case{"kRotor", 0, 1, 0, false, true}, Case{"detailed", 0, 0, 1, true, true}}) {
    SCOPED_TRACE(c.name);
    ScopedOption system(opt::d_system_health_check, c.system);
    ScopedOption krotor(opt::d_krotor_health_check, c.krotor);
    ScopedOption detailed(opt::d_detailed_log, c.detailed);
    take_log_lines();
    auto record = system_record(2, true);
    record->data_us = 10'000'000;  // 14 s a tank
    record->total_us = 28'000'000;
    record->stage = 2;
    // 40 s exceeds the 28 s total, which makes the end of the progress line independent of the
    // clock.
    record->start_us = get_monotonic_time_us() - 40'000'000;  // every segment drawn to its end
    SystemVoltageCurrentTestScreen& screen = running(*record);
    drawn(screen);
    std::vector<std::string> graph;
    std::vector<std::string> progress;
    for (const std::string& line : take_log_line_texts()) {
      if (line.find(" calculate_graph_data ") != std::string::npos) graph.push_back(line);
      if (line.find(" draw_progress ") != std::string::npos) progress.push_back(line);
    }
    ASSERT_EQ(graph.size(), c.graph ? 5u : 0u);
    ASSERT_EQ(progress.size(), c.progress ? 1u : 0u);
    if (c.graph) {
      EXPECT_EQ(
          graph[0],
          "SystemVoltageCurrentTestScreen calculate_graph_data start_times 0.0 1.0 3.0 13.0 14.0 15.0 17.0 27.0)");
      EXPECT_EQ(graph[2], graph_start);
      EXPECT_EQ(graph[4],
                "SystemVoltageCurrentTestScreen calculate_graph_data graph_area x=50 y=115 width=480 height=60");
    }
    if (c.progress) {
      EXPECT_TRUE(progress[0].starts_with(progress_start)) << progress[0];
      // The last segment appears once for each tank, tank 0 at zero and tank 1 at full speed, both
      // ending at 50 + 480 = 530.
      EXPECT_TRUE(progress[0].ends_with(" (512,175)-(530,175) (512,115)-(530,115)")) << progress[0];
    }
    tap_up();
  }
}

TEST_F(SystemVcScreenTest, AKalvornOnlyTestCountsNoRowsInItsProgress) {
  auto record = system_record(2, false);
  record->krotor_tested = 0;
  record->kalvorn_tested = 1;
  record->stage = 2;
  SystemVoltageCurrentTestScreen& screen = running(*record);
  const std::string progress = text_in(screen.text_box(kVcStatusBox));
  // The line that would count the reporting rows is left empty, although the record still says 16
  // rows are reporting.
  EXPECT_EQ(progress.rfind("\n", 0), 0u) << progress;
  EXPECT_NE(progress.find("% of test complete\n10 seconds remaining"), std::string::npos) << progress;
  EXPECT_EQ(screen.status_text(*gui_data()), "Collecting data\nKalvorn volts: active --.-- idle --.--");
}

TEST_F(SystemVcScreenTest, ResultsPageByTheLocationsDrawn) {
  // Runs once with the slots in sequence and once with slot 5 left without a row, which shifts the
  // later rows by one slot.
  for (int gap : {-1, 5}) {
    SCOPED_TRACE(gap);
    post_system_info(slots(16, gap));
    auto record = system_record(2, false);
    record->kalvorn_tested = 1;
    SystemVoltageCurrentTestScreen& screen = running(*record);
    record->state = 3;
    post_record(GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST, *record);
    ASSERT_EQ(screen.gui_state(), 3);
    std::multiset<int> seen;
    std::vector<int> first_locations;
    // Six passes are an upper limit, so a Down button that never ends cannot hang the test.
    for (int page = 0; page < 6; ++page) {
      drawn(screen);
      first_locations.push_back(screen.first_location());
      // Collects what each page lists. A multiset keeps repeats, so a location shown on two pages
      // is caught as well as one left out.
      for (const SystemPageLine& line : system_page(screen.results_view(*gui_data()))) seen.insert(line.location);
      if (text_in(screen.down_box()).empty()) break;
      const int before = screen.first_location();
      tap_down();
      // An unchanged first location also means the last page, so that page is not collected twice.
      if (screen.first_location() == before) break;
    }
    EXPECT_EQ(first_locations.front(), 0);
    EXPECT_EQ(first_locations.at(1), 9) << "PDM and 8 rows on the first page";
    std::multiset<int> all;
    // Location 0 is the PDM and 1 to 16 are the planter rows, with or without the gap.
    for (int location = 0; location <= 16; ++location) all.insert(location);
    EXPECT_EQ(seen, all) << "every location of the 16 rows once";
    tap_up();
    // Page Up from the last page must land on the start recorded for the page before it, even
    // where the gap makes pages hold different numbers of rows.
    EXPECT_EQ(screen.first_location(), first_locations.at(first_locations.size() - 2));
    tap_enter();
    EXPECT_EQ(get_current_window(), kSystemHub);
  }
}

}  // namespace
}  // namespace Gui::test
