// Population set-point rows: patterns, contested rows, the others set point
// and hybrid rows, each in the plain and the tree form.
#include "config/rates/set_point_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "ct_generated/ct_wrappers.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

using Population = PlanterConfig_Population;

struct SetPoint {
  double target;
  Population::AssignedRows rows;
};

PlanterConfig population_of(uint32_t num_rows, std::initializer_list<SetPoint> set_points) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(num_rows);
  for (const SetPoint& s : set_points) {
    config.mutable_population()->add_set_point(s.target);
    config.mutable_population()->add_assigned_rows(s.rows);
  }
  return config;
}

std::vector<int> rows_below(const PlanterConfig& config, int set_point, int limit) {
  std::vector<int> rows;
  for (int k : set_rows(config.population().row_list(set_point).row_active())) {
    if (k < limit) rows.push_back(k);
  }
  return rows;
}

TEST(SetPointRowsTest, ContestedRowsGoToTheLeadThenToTheLowerIndex) {
  struct Expected {
    Population::AssignedRows rows;
    std::vector<int> row_list;  // below the row count
  };
  struct Case {
    const char* name;
    PlanterConfig start;
    int32_t lead;
    std::vector<Expected> expected;
  };
  const auto A = Population::ASSIGNED_ROWS_ALL;
  const auto O = Population::ASSIGNED_ROWS_ODD;
  const auto L = Population::ASSIGNED_ROWS_LEFT;
  const auto N = Population::ASSIGNED_ROWS_NONE;
  const auto T = Population::ASSIGNED_ROWS_OTHERS;
  const auto C = Population::ASSIGNED_ROWS_CUSTOM;
  const std::vector<Case> cases = {
      {"the edited odd set point keeps its rows",
       population_of(16, {{30000, A}, {28000, O}}),
       1,
       {{C, row_range(1, 15, 2)}, {O, row_range(0, 14, 2)}}},
      {"the first keeps every row", population_of(16, {{30000, A}, {28000, O}}), 0, {{A, row_range(0, 15)}, {N, {}}}},
      {"the others get the right half",
       population_of(15, {{30000, L}, {28000, T}}),
       0,
       {{L, row_range(0, 7)}, {T, row_range(8, 14)}}},
      {"a second others set point is dropped",
       population_of(16, {{30000, T}, {28000, T}}),
       1,
       {{N, {}}, {T, row_range(0, 15)}}},
      {"a lead without a target falls back to the first positive one",
       population_of(16, {{30000, O}, {0, A}}),
       1,
       {{O, row_range(0, 14, 2)}, {C, row_range(1, 15, 2)}}},
      {"a lead outside the lists falls back too",
       population_of(16, {{30000, O}, {28000, A}}),
       7,
       {{O, row_range(0, 14, 2)}, {C, row_range(1, 15, 2)}}},
      {"no positive target refreshes the patterns only",
       population_of(16, {{0, A}, {0, O}}),
       0,
       {{A, row_range(0, 15)}, {O, row_range(0, 14, 2)}}},
  };
  for (const Case& c : cases) {
    for (const auto& [form, config] :
         written_in_each_form(c.start, [&c](auto& config) { reconcile_set_point_rows(config, c.lead); })) {
      SCOPED_TRACE(std::string(c.name) + ", " + form);
      const auto& population = config.population();
      ASSERT_EQ(population.assigned_rows_size(), static_cast<int>(c.expected.size()));
      ASSERT_EQ(population.row_list_size(), static_cast<int>(c.expected.size()));
      const int rows = static_cast<int>(config.planter().num_rows());
      for (std::size_t i = 0; i < c.expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(population.assigned_rows(static_cast<int>(i)), c.expected[i].rows);
        EXPECT_EQ(population.row_list(static_cast<int>(i)).row_active_size(), kRowListSize);
        EXPECT_EQ(rows_below(config, static_cast<int>(i), rows), c.expected[i].row_list);
      }
    }
  }
}

TEST(SetPointRowsTest, TheOthersGetOnlyTheRowsLeftAfterEveryPattern) {
  for (const auto& [form, config] : written_in_each_form(population_of(15, {{30000, Population::ASSIGNED_ROWS_LEFT},
                                                                            {28000, Population::ASSIGNED_ROWS_OTHERS},
                                                                            {0, Population::ASSIGNED_ROWS_ALL}}),
                                                         [](auto& config) { reconcile_set_point_rows(config, 0); })) {
    SCOPED_TRACE(form);
    // The third takes rows 8-14 before the others are filled; its pattern
    // flags past the row count stay.
    EXPECT_EQ(config.population().assigned_rows(1), Population::ASSIGNED_ROWS_OTHERS);
    EXPECT_EQ(set_rows(config.population().row_list(1).row_active()), std::vector<int>{});
    EXPECT_EQ(config.population().row_list(1).row_active_size(), kRowListSize);
    EXPECT_EQ(config.population().assigned_rows(2), Population::ASSIGNED_ROWS_CUSTOM);
    EXPECT_EQ(set_rows(config.population().row_list(2).row_active()), row_range(8, 53));
  }
}

TEST(SetPointRowsTest, HybridRowsReachTheirSetPointsAndTheLaterCopyWins) {
  HybridRowTable hybrids{};
  for (int k = 0; k < 8; ++k) hybrids[0][static_cast<std::size_t>(k)] = 1;   // A: rows 0-7
  for (int k = 6; k < 16; ++k) hybrids[2][static_cast<std::size_t>(k)] = 1;  // C: rows 6-15
  for (int k = 0; k < 16; ++k) hybrids[1][static_cast<std::size_t>(k)] = 1;  // B: nobody follows it
  PlanterConfig start =
      population_of(16, {{30000, Population::ASSIGNED_ROWS_HYBRID_A}, {28000, Population::ASSIGNED_ROWS_HYBRID_C}});
  // Both hold rows from before; a hybrid set point holding none would lose
  // its choice (NONE) in the first copy's settling.
  for (int set_point = 0; set_point < 2; ++set_point) {
    auto* held = start.mutable_population()->add_row_list();
    for (int k = 0; k < 16; ++k) held->add_row_active((k >= 8) == (set_point == 1));
  }
  for (const auto& [form, config] :
       written_in_each_form(start, [&hybrids](auto& config) { apply_hybrid_set_point_rows(config, hybrids); })) {
    SCOPED_TRACE(form);
    EXPECT_EQ(config.population().assigned_rows(0), Population::ASSIGNED_ROWS_CUSTOM);
    EXPECT_EQ(set_rows(config.population().row_list(0).row_active()), row_range(0, 5));
    EXPECT_EQ(config.population().assigned_rows(1), Population::ASSIGNED_ROWS_HYBRID_C);
    EXPECT_EQ(set_rows(config.population().row_list(1).row_active()), row_range(6, 15));
  }
}

TEST(SetPointRowsTest, ASetPointPastTheFourthIsLeftAlone) {
  const PlanterConfig start = population_of(16, {{30000, Population::ASSIGNED_ROWS_ALL}});
  std::array<uint8_t, kRowListSize> rows{};
  rows[3] = 1;
  for (const auto& [form, config] :
       written_in_each_form(start, [&rows](auto& config) { set_set_point_row_flags(config, 4, rows); })) {
    SCOPED_TRACE(form);
    EXPECT_EQ(config.SerializeAsString(), start.SerializeAsString());
  }
}

}  // namespace
}  // namespace veltrin::config
