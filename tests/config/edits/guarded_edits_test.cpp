// The operations that guard an index before writing: the refusals and
// their order, the padding of the lists they write, and that a refused
// edit commits nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/drive_edits.h"
#include "config/edits/planter_row_edits.h"
#include "config/edits/population_edits.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

// Runs the edit on a fresh change set over `current`: the result and what
// was committed (nothing when it failed).
struct EditOutcome {
  ValidationResult result;
  std::vector<PlanterConfig> committed;
};
EditOutcome run_edit(const PlanterConfig& current, const std::function<ValidationResult(Handle)>& edit) {
  ScopedConfigManager manager(current);
  EditOutcome outcome{edit(Handle()), {}};
  outcome.committed = manager->take_queued();
  return outcome;
}

TEST(GuardedEditsTest, TessikConnectorGuardsInOrderAndPadsUnassigned) {
  const struct {
    unsigned row, connector, pin;
    const char* refusal;
  } cases[] = {
      {54, 0, 0, "Invalid row"},
      {54, 4, 16, "Invalid row"},
      {3, 4, 0, "Invalid Tessik Connector"},
      {3, 4, 16, "Invalid Tessik Connector"},
      {3, 3, 16, "Invalid Tessik Connector pin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "/" << c.connector << "/" << c.pin);
    const EditOutcome outcome = run_edit(PlanterConfig(), [&](Handle h) {
      return veltrin::config::set_planter_row_tessik_connector(std::move(h), c.row, c.connector, c.pin);
    });
    EXPECT_EQ(outcome.result.message, c.refusal);
    EXPECT_TRUE(outcome.committed.empty());
  }

  PlanterConfig current;
  current.mutable_planter()->add_row_tk_output(7);
  const EditOutcome outcome = run_edit(
      current, [](Handle h) { return veltrin::config::set_planter_row_tessik_connector(std::move(h), 4, 2, 5); });
  EXPECT_TRUE(outcome.result.ok);
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& outputs = outcome.committed[0].planter().row_tk_output();
  EXPECT_EQ(std::vector<int>(outputs.begin(), outputs.end()), (std::vector<int>{7, -1, -1, -1, 37}));

  const EditOutcome last = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_planter_row_tessik_connector(std::move(h), 53, 3, 15);
  });
  ASSERT_EQ(last.committed.size(), 1u);
  ASSERT_EQ(last.committed[0].planter().row_tk_output_size(), 54);
  EXPECT_EQ(last.committed[0].planter().row_tk_output(53), 63);
  EXPECT_EQ(last.committed[0].planter().row_tk_output(0), -1);
}

TEST(GuardedEditsTest, RateSetPointsPadWithZeroUpToSevenAndRefuseEight) {
  using Rates = google::protobuf::RepeatedField<double>;
  const struct {
    const char* name;
    ValidationResult (*edit)(Handle, unsigned, double);
    const Rates& (*rates)(const PlanterConfig&);
    const char* refusal;
  } cases[] = {
      {"seeding", &veltrin::config::set_population_set_point,
       [](const PlanterConfig& c) -> const Rates& { return c.population().set_point(); },
       "Invalid population set point specified."},
      {"liquid", &veltrin::config::set_population_liquid_rate,
       [](const PlanterConfig& c) -> const Rates& { return c.population().liquid_rate(); },
       "Invalid liquid rate set point specified."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome written = run_edit(PlanterConfig(), [&](Handle h) { return c.edit(std::move(h), 7, 31000.0); });
    EXPECT_TRUE(written.result.ok);
    ASSERT_EQ(written.committed.size(), 1u);
    const Rates& rates = c.rates(written.committed[0]);
    EXPECT_EQ(std::vector<double>(rates.begin(), rates.end()), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 31000.0}));

    const EditOutcome refused = run_edit(PlanterConfig(), [&](Handle h) { return c.edit(std::move(h), 8, 31000.0); });
    EXPECT_EQ(refused.result.message, c.refusal);
    EXPECT_TRUE(refused.committed.empty());
  }
}

TEST(GuardedEditsTest, TankDefaultPopulationFollowsTheTankCountOfThePlanter) {
  const auto planter = [](PlanterConfig_Planter::DriveSystem system, PlanterConfig_VariableRate::KsortHybridMode mode) {
    PlanterConfig config;
    config.mutable_planter()->set_drive_system(system);
    config.mutable_variable_rate()->set_ksort_hybrid_mode(mode);
    return config;
  };
  const PlanterConfig single_ksort =
      planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  const PlanterConfig single_wprism =
      planter(PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  const PlanterConfig dual_ksort =
      planter(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  const PlanterConfig ground =
      planter(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  const struct {
    const char* name;
    const PlanterConfig* current;
    unsigned section;
    int tank;
    const char* refusal;  // empty: written
  } cases[] = {
      {"single kSort, tank 0", &single_ksort, 0, 0, ""},
      {"single kSort, tank 1", &single_ksort, 0, 1, "Invalid tank index"},
      {"single wPrism, tank 1", &single_wprism, 0, 1, "Invalid tank index"},
      {"dual kSort, tank 1", &dual_ksort, 2, 1, ""},
      {"ground, tank 1", &ground, 5, 1, ""},
      {"ground, tank 2", &ground, 0, 2, "Invalid tank index"},
      {"ground, tank -1", &ground, 0, -1, "Invalid tank index"},
      {"ground, section 6", &ground, 6, 0, "Invalid drive section"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome outcome = run_edit(*c.current, [&](Handle h) {
      return veltrin::config::set_variable_rate_drive_section_tank_default_population(std::move(h), c.section, c.tank,
                                                                                      34000.0);
    });
    EXPECT_EQ(outcome.result.message, c.refusal);
    if (*c.refusal != '\0') {
      EXPECT_TRUE(outcome.committed.empty());
      continue;
    }
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& sections = outcome.committed[0].variable_rate().planting_drive_section();
    ASSERT_EQ(sections.size(), static_cast<int>(c.section) + 1);
    const auto& tanks = sections.Get(static_cast<int>(c.section)).tank();
    ASSERT_EQ(tanks.size(), c.tank + 1);
    EXPECT_EQ(tanks.Get(c.tank).default_population(), 34000.0);
    for (int t = 0; t < c.tank; ++t) {
      EXPECT_TRUE(tanks.Get(t).has_default_population());  // new tanks hold their defaults
      EXPECT_EQ(tanks.Get(t).default_population(), 0.0);
    }
  }
}

}  // namespace
