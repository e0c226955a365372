// The rows of the population set points as the population screen edits
// them: the option stored, the complement the only other set point takes,
// the refusals, and the padding of the lists.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/rates/population_edits.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterRowFlags;
using veltrin::config::ValidationResult;
using Rows = veltrin::config::PlanterConfig_Population;
using Handle = ChangeSet<CTPlanterConfig>;

const char kOthersRefusal[] = "You must assign rows for another set point before selecting the Others option.";

struct SetPointFixture {
  double rate;
  Rows::AssignedRows option;
};

// A 16-row planter whose set points have these rates and options.
PlanterConfig planter_with_set_points(std::initializer_list<SetPointFixture> set_points) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  for (const auto& s : set_points) {
    config.mutable_population()->add_set_point(s.rate);
    config.mutable_population()->add_assigned_rows(s.option);
  }
  return config;
}

PlanterRowFlags flagged(int first, int count) {
  PlanterRowFlags rows{};
  for (int r = first; r < first + count; ++r) rows[static_cast<std::size_t>(r)] = 1;
  return rows;
}

TEST(SetPointRowsEditsTest, TheOnlyOtherActiveSetPointTakesTheComplement) {
  const PlanterRowFlags left_four = flagged(0, 4);
  const PlanterRowFlags all_sixteen = flagged(0, 16);
  const PlanterRowFlags none{};
  const struct {
    const char* name;
    PlanterConfig current;
    Rows::AssignedRows option;
    const PlanterRowFlags* rows;
    const char* refusal;
    std::vector<int> options;  // assigned_rows committed
  } cases[] = {
      {"odd leaves even",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_ALL}}),
       Rows::ASSIGNED_ROWS_ODD,
       nullptr,
       "",
       {Rows::ASSIGNED_ROWS_ODD, Rows::ASSIGNED_ROWS_EVEN}},
      {"custom leaves others",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_ALL}}),
       Rows::ASSIGNED_ROWS_CUSTOM,
       &left_four,
       "",
       {Rows::ASSIGNED_ROWS_CUSTOM, Rows::ASSIGNED_ROWS_OTHERS}},
      {"custom on every row is all",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_NONE}, {32000, Rows::ASSIGNED_ROWS_ALL}}),
       Rows::ASSIGNED_ROWS_CUSTOM,
       &all_sixteen,
       "",
       {Rows::ASSIGNED_ROWS_ALL, Rows::ASSIGNED_ROWS_NONE}},
      {"custom on no row is none",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_ALL}}),
       Rows::ASSIGNED_ROWS_CUSTOM,
       &none,
       "",
       {Rows::ASSIGNED_ROWS_NONE, Rows::ASSIGNED_ROWS_ALL}},
      {"two others active: no complement",
       planter_with_set_points(
           {{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_LEFT}, {34000, Rows::ASSIGNED_ROWS_RIGHT}}),
       Rows::ASSIGNED_ROWS_NONE,
       nullptr,
       "",
       {Rows::ASSIGNED_ROWS_NONE, Rows::ASSIGNED_ROWS_LEFT, Rows::ASSIGNED_ROWS_RIGHT}},
      {"others beside left",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_LEFT}}),
       Rows::ASSIGNED_ROWS_OTHERS,
       nullptr,
       "",
       {Rows::ASSIGNED_ROWS_OTHERS, Rows::ASSIGNED_ROWS_LEFT}},
      {"others beside all",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_ALL}}),
       Rows::ASSIGNED_ROWS_OTHERS,
       nullptr,
       kOthersRefusal,
       {}},
      {"others beside a left set point without a rate",
       planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {0.0, Rows::ASSIGNED_ROWS_LEFT}}),
       Rows::ASSIGNED_ROWS_OTHERS,
       nullptr,
       kOthersRefusal,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome outcome = run_edit(c.current, [&](Handle h) {
      return veltrin::config::set_population_set_point_rows(std::move(h), 0, c.option, c.rows);
    });
    EXPECT_EQ(outcome.result.message, c.refusal);
    if (*c.refusal != '\0') {
      EXPECT_TRUE(outcome.committed.empty());
      continue;
    }
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(list_entries(outcome.committed[0].population().assigned_rows()), c.options);
  }
}

TEST(SetPointRowsEditsTest, CustomFlagsAreStoredWholeAndSettledAgainstTheOthers) {
  const PlanterConfig current =
      planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_ALL}, {32000, Rows::ASSIGNED_ROWS_ALL}});
  PlanterRowFlags rows = flagged(0, 4);
  rows[40] = 1;  // past the row count: stored, not counted
  const EditOutcome outcome = run_edit(current, [&](Handle h) {
    return veltrin::config::set_population_set_point_rows(std::move(h), 0, Rows::ASSIGNED_ROWS_CUSTOM, &rows);
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& population = outcome.committed[0].population();
  ASSERT_EQ(population.row_list_size(), 2);
  std::vector<bool> mine(54, false), others(54, false);
  for (int r = 0; r < 54; ++r) {
    mine[static_cast<std::size_t>(r)] = r < 4 || r == 40;
    others[static_cast<std::size_t>(r)] = r >= 4 && r < 16;
  }
  EXPECT_EQ(list_entries(population.row_list(0).row_active()), mine);
  EXPECT_EQ(list_entries(population.row_list(1).row_active()), others);
}

TEST(SetPointRowsEditsTest, SetPointThreePadsTheListsAndFourIsRefused) {
  const EditOutcome padded = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_population_set_point_rows(std::move(h), 3, Rows::ASSIGNED_ROWS_LEFT, nullptr);
  });
  ASSERT_TRUE(padded.result.ok) << padded.result.message;
  ASSERT_EQ(padded.committed.size(), 1u);
  const auto& population = padded.committed[0].population();
  EXPECT_EQ(list_entries(population.set_point()), (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(list_entries(population.assigned_rows()),
            (std::vector<int>{Rows::ASSIGNED_ROWS_NONE, Rows::ASSIGNED_ROWS_NONE, Rows::ASSIGNED_ROWS_NONE,
                              Rows::ASSIGNED_ROWS_LEFT}));
  EXPECT_EQ(population.row_list_size(), 4);

  const EditOutcome refused = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_population_set_point_rows(std::move(h), 4, Rows::ASSIGNED_ROWS_LEFT, nullptr);
  });
  EXPECT_EQ(refused.result.message, "Invalid set point index");
  EXPECT_TRUE(refused.committed.empty());
}

TEST(SetPointRowsEditsTest, HybridSetPointsTakeTheirHybridsRows) {
  PlanterConfig current =
      planter_with_set_points({{30000, Rows::ASSIGNED_ROWS_HYBRID_B}, {32000, Rows::ASSIGNED_ROWS_LEFT}});
  veltrin::config::HybridRowTable hybrids{};
  hybrids[1][3] = 1;
  hybrids[1][12] = 1;
  hybrids[0][5] = 1;  // hybrid A: no set point follows it
  const EditOutcome outcome =
      run_edit(current, [&](Handle h) { return veltrin::config::set_population_hybrid_rows(std::move(h), hybrids); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& population = outcome.committed[0].population();
  ASSERT_GE(population.row_list_size(), 1);
  std::vector<bool> hybrid_b(54, false);
  hybrid_b[3] = hybrid_b[12] = true;
  EXPECT_EQ(list_entries(population.row_list(0).row_active()), hybrid_b);
}

}  // namespace
