// The operations that guard an index before writing: the refusals and
// their order, the padding of the lists they write, and that a refused
// edit commits nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/edits/planter/planter_row_edits.h"
#include "config/edits/rates/population_edits.h"
#include "config/edits/swath/swath_control_edits.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

// Checks the outcome against the expected refusal (empty: the edit stands
// and commits once); true when it committed.
bool written_once(const EditOutcome& outcome, const char* refusal) {
  EXPECT_EQ(outcome.result.message, refusal);
  if (*refusal != '\0') {
    EXPECT_TRUE(outcome.committed.empty());
    return false;
  }
  EXPECT_EQ(outcome.committed.size(), 1u);
  return outcome.committed.size() == 1u;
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
    double rate;  // within the field's limits
    const char* refusal;
  } cases[] = {
      {"seeding", &veltrin::config::set_population_set_point,
       [](const PlanterConfig& c) -> const Rates& { return c.population().set_point(); }, 31000.0,
       "Invalid population set point specified."},
      {"liquid", &veltrin::config::set_population_liquid_rate,
       [](const PlanterConfig& c) -> const Rates& { return c.population().liquid_rate(); }, 310.0,
       "Invalid liquid rate set point specified."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome written = run_edit(PlanterConfig(), [&](Handle h) { return c.edit(std::move(h), 7, c.rate); });
    EXPECT_TRUE(written.result.ok) << written.result.message;
    ASSERT_EQ(written.committed.size(), 1u);
    const Rates& rates = c.rates(written.committed[0]);
    EXPECT_EQ(std::vector<double>(rates.begin(), rates.end()), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, c.rate}));

    const EditOutcome refused = run_edit(PlanterConfig(), [&](Handle h) { return c.edit(std::move(h), 8, c.rate); });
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
    if (!written_once(outcome, c.refusal)) continue;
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

TEST(GuardedEditsTest, ABrandChangeBringsItsMotorConstants) {
  using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  PlanterConfig current;
  DriveSection& stored = *current.mutable_variable_rate()->add_planting_drive_section();
  stored.set_encoder_pulses_per_rev(500);
  stored.set_pwm_frequency(250);
  const struct {
    const char* name;
    DriveSection::Brand brand, previous;
    uint32_t pulses, frequency;
  } cases[] = {
      {"Deere after Veltrin", DriveSection::VR_DRIVE_BRAND_DEERE, DriveSection::VR_DRIVE_BRAND_VELTRIN, 360, 175},
      {"Kinze after Veltrin", DriveSection::VR_DRIVE_BRAND_KINZE, DriveSection::VR_DRIVE_BRAND_VELTRIN, 360, 150},
      {"Veltrin after Deere", DriveSection::VR_DRIVE_BRAND_VELTRIN, DriveSection::VR_DRIVE_BRAND_DEERE, 100, 150},
      {"Deere shown already", DriveSection::VR_DRIVE_BRAND_DEERE, DriveSection::VR_DRIVE_BRAND_DEERE, 500, 250},
      {"kRotor keeps the values", DriveSection::VR_DRIVE_BRAND_KROTOR, DriveSection::VR_DRIVE_BRAND_VELTRIN, 500, 250},
      {"custom takes the defaults", DriveSection::VR_DRIVE_BRAND_CUSTOM, DriveSection::VR_DRIVE_BRAND_VELTRIN, 100,
       150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_variable_rate_drive_section_brand(std::move(h), 0, c.brand, c.previous);
    });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    // The change holds the brand; the constants it leaves come from the stored section.
    const DriveSection& changed = outcome.committed[0].variable_rate().planting_drive_section(0);
    EXPECT_EQ(changed.brand(), c.brand);
    EXPECT_EQ(changed.has_encoder_pulses_per_rev() ? changed.encoder_pulses_per_rev() : 500u, c.pulses);
    EXPECT_EQ(changed.has_pwm_frequency() ? changed.pwm_frequency() : 250u, c.frequency);
  }
  const EditOutcome refused = run_edit(current, [](Handle h) {
    return veltrin::config::set_variable_rate_drive_section_brand(std::move(h), 6, DriveSection::VR_DRIVE_BRAND_DEERE,
                                                                  DriveSection::VR_DRIVE_BRAND_VELTRIN);
  });
  EXPECT_EQ(refused.result.message, "Invalid drive section");
}

TEST(GuardedEditsTest, ManualPopulationsFollowTheDriveAndTankChosen) {
  PlanterConfig current;
  auto& rates = *current.mutable_variable_rate();
  for (int m = 0; m < 2; ++m) {
    auto& section = *rates.add_planting_drive_section();
    section.add_tank()->set_manual_population(1000.0);
    section.add_tank()->set_manual_population(m == 1 ? 2000.0 : 0.0);
  }
  // Read back through the tree (stored values where the change leaves
  // them): sections 0 and 1, tank 0 then tank 1, then serial drives 0 to 3.
  const struct {
    const char* name;
    int drive, tank;
    std::vector<double> expected;
  } cases[] = {
      {"every drive, every tank", -1, -1, {30000, 0, 30000, 30000, 30000, 30000, 30000, 30000}},
      {"section 1, tank 0 clears tank 1", 1, 0, {1000, 0, 30000, 0, 0, 0, 0, 0}},
      {"section 0, tank 1", 0, 1, {1000, 30000, 1000, 2000, 0, 0, 0, 0}},
      {"serial drive 2", 8, 0, {1000, 0, 1000, 2000, 0, 0, 30000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager(current);
    const Handle handle;
    EXPECT_TRUE(veltrin::config::set_variable_rate_manual_population(handle, c.drive, c.tank, 30000.0).ok);
    EXPECT_EQ(handle->variable_rate().planting_drive_section_size(), 6);
    EXPECT_EQ(handle->variable_rate().planting_serial_drive_size(), 4);
    std::vector<double> found;
    for (int m = 0; m < 2; ++m)
      for (int k = 0; k < 2; ++k)
        found.push_back(handle->variable_rate().planting_drive_section(m).tank(k).manual_population());
    for (int j = 0; j < 4; ++j) found.push_back(handle->variable_rate().planting_serial_drive(j).manual_population());
    EXPECT_EQ(found, c.expected);
  }
  const struct {
    int drive, tank;
    const char* refusal;
  } refusals[] = {{10, 0, "Invalid drive section"},
                  {-2, 0, "Invalid drive section"},
                  {0, 2, "Invalid tank index"},
                  {0, -2, "Invalid tank index"}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(testing::Message() << r.drive << "/" << r.tank);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_variable_rate_manual_population(std::move(h), r.drive, r.tank, 30000.0);
    });
    EXPECT_EQ(outcome.result.message, r.refusal);
    EXPECT_TRUE(outcome.committed.empty());
  }
}

TEST(GuardedEditsTest, TheManualPopulationTableFillsEveryTankTheDrivesHave) {
  for (const bool single_tank : {false, true}) {
    SCOPED_TRACE(single_tank ? "single hybrid kSort" : "ground");
    PlanterConfig current;
    if (single_tank) {
      current.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
      current.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
    }
    veltrin::config::DriveManualPopulations table{};
    for (int row = 0; row < 10; ++row) table[row][0] = 1000.0 * row, table[row][1] = 1000.0 * row + 1;
    const EditOutcome outcome = run_edit(
        current, [&](Handle h) { return veltrin::config::set_variable_rate_manual_populations(std::move(h), table); });
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig_VariableRate& rates = outcome.committed[0].variable_rate();
    ASSERT_EQ(rates.planting_drive_section_size(), 6);
    ASSERT_EQ(rates.planting_serial_drive_size(), 4);
    for (int m = 0; m < 6; ++m) {
      const auto& tanks = rates.planting_drive_section(m).tank();
      ASSERT_EQ(tanks.size(), single_tank ? 1 : 2);
      EXPECT_EQ(tanks.Get(0).manual_population(), 1000.0 * m);
      if (!single_tank) {
        EXPECT_EQ(tanks.Get(1).manual_population(), 1000.0 * m + 1);
      }
    }
    for (int j = 0; j < 4; ++j) EXPECT_EQ(rates.planting_serial_drive(j).manual_population(), 1000.0 * (6 + j));
  }
}

TEST(GuardedEditsTest, PhysicalOutputsGuardRowAndOutputAndPadWithNone) {
  const struct {
    uint8_t row;
    int output;
    const char* refusal;  // empty: written
  } cases[] = {
      {10, -1, ""},
      {53, 53, ""},
      {10, 54, "An invalid physical clutch output was specified"},
      {10, -2, "An invalid physical clutch output was specified"},
      {54, 0, "An invalid row was specified"},
      {255, 99, "An invalid row was specified"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.row} << " -> " << c.output);
    const EditOutcome outcome = run_edit(PlanterConfig(), [&](Handle h) {
      return veltrin::config::set_swath_control_row_physical_output(std::move(h), c.row, c.output);
    });
    if (!written_once(outcome, c.refusal)) continue;
    const auto& outputs = outcome.committed[0].swath_control().row_physical_output();
    std::vector<int> expected(c.row, -1);
    expected.push_back(c.output);
    EXPECT_EQ(std::vector<int>(outputs.begin(), outputs.end()), expected);
  }
}

TEST(GuardedEditsTest, GroupedPlanterAndSwathSettingsCommitTogether) {
  const EditOutcome plan = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_swath_control_plan(std::move(h), false, true, false, true);
  });
  ASSERT_EQ(plan.committed.size(), 1u);
  const auto& swath = plan.committed[0].swath_control();
  EXPECT_TRUE(swath.has_control_plan_field_boundary() && swath.has_control_plan_map_coverage());
  EXPECT_EQ((std::vector<bool>{swath.control_plan_field_boundary(), swath.control_plan_inner_boundary(),
                               swath.control_plan_map_coverage(), swath.control_plan_sim_headlands()}),
            (std::vector<bool>{false, true, false, true}));

  const EditOutcome offset = run_edit(
      PlanterConfig(), [](Handle h) { return veltrin::config::set_planter_offset(std::move(h), -17.0f, 1.5f, 0.0f); });
  ASSERT_EQ(offset.committed.size(), 1u);
  const auto& written = offset.committed[0].planter().planter_offset();
  EXPECT_EQ(written.x(), -17.0f);
  EXPECT_EQ(written.y(), 1.5f);
  EXPECT_TRUE(written.has_z());

  const EditOutcome meter = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_planter_meter_type(std::move(h), PlanterConfig_Planter::METER_TYPE_OTHER, "Vac");
  });
  ASSERT_EQ(meter.committed.size(), 1u);
  EXPECT_EQ(meter.committed[0].planter().meter_type_name(), "Vac");

  const EditOutcome feed = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_planter_feed_system(std::move(h), PlanterConfig_Planter::FEED_TYPE_MINI_HOPPER);
  });
  ASSERT_EQ(feed.committed.size(), 1u);
  EXPECT_EQ(feed.committed[0].planter().feed_system(), PlanterConfig_Planter::FEED_TYPE_MINI_HOPPER);
  EXPECT_EQ(feed.committed[0].variable_rate().ksort_hybrid_mode(),
            PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
}

TEST(GuardedEditsTest, UndeclaredEnumsInGroupedSettingsWriteNothing) {
  const EditOutcome meter = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_planter_meter_type(std::move(h), PlanterConfig_Planter::MeterType(40), "X");
  });
  EXPECT_EQ(meter.result.message, "The meter type is not one of the allowable options.");
  EXPECT_TRUE(meter.committed.empty());

  const EditOutcome feed = run_edit(PlanterConfig(), [](Handle h) {
    return veltrin::config::set_planter_feed_system(std::move(h), PlanterConfig_Planter::FeedSystem(9));
  });
  EXPECT_EQ(feed.result.message, "The value is not one of the allowable options.");
  EXPECT_TRUE(feed.committed.empty());
}

}  // namespace
