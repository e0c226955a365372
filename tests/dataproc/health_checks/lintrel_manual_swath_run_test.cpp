// The Lintrel manual swath check run tick by tick: the sections in order of
// their position, its timings, the rows it records per section, and how it
// ends.
#include <gtest/gtest.h>

#include <vector>

#include "dataproc/health_checks/lintrel/lintrel_manual_swath_test.h"
#include "packets/gui_packets.h"
#include "support/lintrel_check_run.h"

namespace {

using Swath = veltrin::config::PlanterConfig_SwathControl;

class LintrelManualSwathTestRun : public ::testing::Test, protected LintrelCheckFixture {
 protected:
  // Rows at the offsets given, row r on section row_sections[r].
  static veltrin::config::PlanterConfig planter(const std::vector<float>& offsets, const std::vector<int>& row_sections,
                                                uint32_t sections) {
    auto config = lintrel_planter(static_cast<int>(offsets.size()), {});
    for (const float offset : offsets) config.mutable_planter()->add_row_y_offset(offset);
    set_lintrel_swath(config, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, row_sections, sections);
    return config;
  }

  // The section switched on alone in each clutch packet that has one, in order.
  std::vector<int> sections_alone() const {
    std::vector<int> sections;
    for (const PlanterControlCalRowsPacket& packet : clutch_packets()) {
      const int alone = lone_value_index(packet.rows, kLintrelOutputs, 1);
      if (alone >= 0) sections.push_back(alone);
    }
    return sections;
  }

  LintrelManualSwathTest test_{context};
};

TEST_F(LintrelManualSwathTestRun, SectionsGoFromLeftToRightTiesByNumber) {
  // Section 0 at +10 ft, section 1 at -10 ft, section 2 at 0 ft, section 3 without rows at 0 ft.
  test_.start_test(health_check_config(planter({10, 10, -10, 0}, {0, 0, 1, 2}, 4)));
  run_for(test_, 40'000'000);
  EXPECT_EQ(test_.state(), 12);
  EXPECT_EQ(sections_alone(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Swath: Complete"});
  EXPECT_EQ(test_.record().test_state, 3);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{7});
  EXPECT_EQ(outputs.timestamps.size(), 1u);
}

TEST_F(LintrelManualSwathTestRun, TheCyclesAndSectionsKeepTheirTimes) {
  test_.start_test(health_check_config(planter({0, 1}, {0, 1}, 2)));
  // The time of each clutch packet after the start, in ms.
  std::vector<int64_t> times_ms;
  const int64_t start_us = clock.monotonic_us();
  for (int64_t elapsed = 0; elapsed < 30'000'000; elapsed += 10'000) {
    const std::size_t before = clutch_packets().size();
    clock.advance_us(10'000);
    test_.update_state();
    if (clutch_packets().size() > before) times_ms.push_back((clock.monotonic_us() - start_us) / 1000);
  }
  // All off at the start; 10 s, three steps of 0.5 s; 2 s; each section 1 s on and 1 s off; 1 s, three steps of 0.5 s.
  // A state's time runs from the first update that sees it, one 10 ms tick after it was set.
  EXPECT_EQ(times_ms, (std::vector<int64_t>{10'010, 10'520, 11'030, 11'540, 13'550, 14'560, 15'580, 16'590, 18'620,
                                            19'130, 19'640, 20'160}));
}

TEST_F(LintrelManualSwathTestRun, RowsWithThreeSeedsWhileASectionIsOnAreRecorded) {
  test_.start_test(health_check_config(planter({0, 1, 2}, {0, 1, 1}, 2)));
  ASSERT_TRUE(run_until_state(test_, 5, 20'000'000));
  std::array<uint8_t, kLintrelPlanterRows> counts{};
  counts[0] = 2;
  counts[1] = 3;
  test_.process_new_seeds(counts);
  counts = {};
  counts[0] = 1;
  test_.process_new_seeds(counts);
  run_for(test_, 1'100'000);
  const auto& rows = test_.record().rows_detected[0];
  EXPECT_EQ(rows[1], 1);  // row 0: 3 seeds in all
  EXPECT_EQ(rows[2], 1);
  EXPECT_EQ(rows[3], 0);
  EXPECT_EQ(rows[0], 0);
}

TEST_F(LintrelManualSwathTestRun, WithoutSectionsOrWithHydraulicDriveItIsCanceled) {
  auto hydraulic = planter({0, 1}, {0, 1}, 2);
  hydraulic.mutable_swath_control()->set_control_style(Swath::CONTROL_HYDRAULIC_DRIVE);
  for (const auto& config : {planter({0, 1}, {0, 1}, 0), hydraulic}) {
    LintrelManualSwathTest test(context);
    test.start_test(health_check_config(config));
    run_for(test, kTickUs);
    EXPECT_EQ(test.state(), 13);
    EXPECT_EQ(test.record().test_state, 5);
  }
  EXPECT_EQ(event_texts(), (std::vector<std::string>{"Swath: Canceled", "Swath: Canceled"}));
  EXPECT_TRUE(outputs.control_packets.empty());
  EXPECT_TRUE(outputs.stops.empty());
}

}  // namespace
