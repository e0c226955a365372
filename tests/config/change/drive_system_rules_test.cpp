// The rules that follow the drive system: the electric-drive defaults, the
// populations of tanks that no longer plant and the population mode, over a
// plain configuration and a change-tracking tree alike.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change/config_views.h"
#include "config/planter/planter_config_init.h"
#include "config/upgrade/upgrade_rules.h"

namespace veltrin::config {
namespace {

using google::protobuf::util::MessageDifferencer;
using SystemRulesPlanter = PlanterConfig_Planter;
using SystemRulesSection = PlanterConfig_VariableRate_DriveSection;
using SystemRulesSerial = PlanterConfig_VariableRate_SerialDrive;
using SystemRulesPopulation = PlanterConfig_Population;

// Tests the rules that follow the drive system: electric-drive defaults, populations of extra
// tanks, and the population mode. For the defaults, a fully initialised configuration goes through
// the rule and is compared as a whole with a copy changed by hand in with_electric_defaults, so a
// stray write elsewhere also fails. Most checks run on a plain message and on a tree completed
// from the stored start. Some read the raw overlay as well, because the completed result cannot
// tell an untouched field from one rewritten with the same value.
PlanterConfig initialised_with(SystemRulesPlanter::DriveSystem drive_system) {
  PlanterConfig config;
  initialise_planter_config(&config, false);
  config.mutable_planter()->set_drive_system(drive_system);
  auto* sections = config.mutable_variable_rate()->mutable_planting_drive_section();
  // Sections 1 and 2 must already exist, which relies on the initialisation above. Fluid and
  // granular are the two states the electric defaults switch off.
  sections->Mutable(1)->set_state(SystemRulesSection::VR_DRIVE_STATE_FLUID);
  sections->Mutable(2)->set_state(SystemRulesSection::VR_DRIVE_STATE_GRANULAR);
  // A delay variation of 0.25 and automatic timing differ from what the defaults write, so a rule
  // that skips these fields is noticed.
  config.mutable_swath_control()->set_stop_delay_variation(0.25f);
  config.mutable_swath_control()->set_timing_cal_mode(PlanterConfig_SwathControl::TIMING_CAL_MODE_AUTO);
  return config;
}

// What the defaults make of `start`, written out field by field.
PlanterConfig with_electric_defaults(PlanterConfig expected) {
  // The argument is a copy, so the caller's start remains available for comparison.
  auto* rate = expected.mutable_variable_rate();
  while (rate->planting_serial_drive_size() < 4) rate->add_planting_serial_drive();
  for (int k = 0; k < 4; ++k)
    rate->mutable_planting_serial_drive(k)->set_state(SystemRulesSerial::VR_SERIAL_STATE_DISABLED);
  while (rate->planting_drive_section_size() < 6) rate->add_planting_drive_section();
  for (int i = 0; i < 6; ++i) {
    SystemRulesSection* section = rate->mutable_planting_drive_section(i);
    // Other states are kept, so a seeding section stays a seeding section and merely receives the
    // new drive values.
    if (section->state() == SystemRulesSection::VR_DRIVE_STATE_FLUID ||
        section->state() == SystemRulesSection::VR_DRIVE_STATE_GRANULAR) {
      section->set_state(SystemRulesSection::VR_DRIVE_STATE_DISABLED);
    }
    // The brand does not depend on which electric drive is configured: the short-list test below
    // starts from another drive system and expects this brand too.
    section->set_brand(SystemRulesSection::VR_DRIVE_BRAND_KROTOR);
    section->set_gear_ratio(82.8f);
    section->set_stop_delay(0.5f);
  }
  // Zeros are set explicitly because, for fields that track presence, MessageDifferencer treats a
  // field set to 0 as different from one never set.
  expected.mutable_swath_control()->set_stop_delay_variation(0);
  expected.mutable_swath_control()->set_stop_delay_variation_recommendation(0);
  expected.mutable_swath_control()->set_timing_cal_mode(PlanterConfig_SwathControl::TIMING_CAL_MODE_DISABLED);
  return expected;
}

TEST(DriveSystemRules, ElectricDefaultsChangeTheDrivesAndSwathTimingOnly) {
  const PlanterConfig start = initialised_with(SystemRulesPlanter::DRIVE_SYSTEM_KROTOR);
  const PlanterConfig expected = with_electric_defaults(start);
  // If the start already matched the expected result, a rule that does nothing would pass the
  // comparison below.
  ASSERT_FALSE(MessageDifferencer::Equals(start, expected));
  for (const auto& [form, result] :
       written_in_each_form(start, [](auto& written) { apply_electric_drive_defaults(written); })) {
    std::string differences;
    MessageDifferencer differencer;
    // The report has to be requested before Compare runs, so that the failure message can name the
    // differing fields.
    differencer.ReportDifferencesToString(&differences);
    EXPECT_TRUE(differencer.Compare(expected, result)) << form << ":\n" << differences;
  }
}

TEST(DriveSystemRules, ElectricDefaultsGrowShortListsToSixSectionsAndFourSerialDrives) {
  PlanterConfig start;
  start.mutable_planter()->set_drive_system(SystemRulesPlanter::DRIVE_SYSTEM_KSORT);
  // Three sections and no serial drive are present at the start, so the rule has to add three
  // sections and four serial drives.
  for (auto state : {SystemRulesSection::VR_DRIVE_STATE_SEEDING, SystemRulesSection::VR_DRIVE_STATE_DISABLED,
                     SystemRulesSection::VR_DRIVE_STATE_FLUID}) {
    start.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  }
  for (const auto& [form, result] :
       written_in_each_form(start, [](auto& written) { apply_electric_drive_defaults(written); })) {
    SCOPED_TRACE(form);
    const PlanterConfig_VariableRate& rate = result.variable_rate();
    // The sizes are asserted first because the checks below index up to section 5 and serial drive
    // 3.
    ASSERT_EQ(rate.planting_drive_section_size(), 6);
    ASSERT_EQ(rate.planting_serial_drive_size(), 4);
    EXPECT_EQ(rate.planting_drive_section(0).state(), SystemRulesSection::VR_DRIVE_STATE_SEEDING);
    // Section 1 was disabled from the start, section 2 was fluid, and 3 to 5 are newly added; they
    // must end up alike.
    for (int i = 1; i < 6; ++i)
      EXPECT_EQ(rate.planting_drive_section(i).state(), SystemRulesSection::VR_DRIVE_STATE_DISABLED);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(rate.planting_drive_section(i).brand(), SystemRulesSection::VR_DRIVE_BRAND_KROTOR);
      EXPECT_FLOAT_EQ(rate.planting_drive_section(i).gear_ratio(), 82.8f);
      EXPECT_FLOAT_EQ(rate.planting_drive_section(i).stop_delay(), 0.5f);
    }
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(rate.planting_serial_drive(k).state(), SystemRulesSerial::VR_SERIAL_STATE_DISABLED);
    // The start has no swath control at all, so the timing mode is present only if the rule wrote
    // it.
    EXPECT_TRUE(result.swath_control().has_timing_cal_mode());
  }
}

TEST(DriveSystemRules, NoElectricDriveNoDefaultIsWritten) {
  for (auto drive_system : {SystemRulesPlanter::DRIVE_SYSTEM_HYDRAULIC, SystemRulesPlanter::DRIVE_SYSTEM_GROUND}) {
    SCOPED_TRACE(drive_system);
    const PlanterConfig start = initialised_with(drive_system);
    PlanterConfig plain = start;
    apply_electric_drive_defaults(plain);
    EXPECT_TRUE(MessageDifferencer::Equals(plain, start));
    PlanterConfig overlay;
    CTPlanterConfig tree(&start, &overlay, {}, nullptr);
    apply_electric_drive_defaults(tree);
    // Zero bytes is stricter than an equal result: even rewriting a stored value or creating an
    // empty submessage would give the overlay a size.
    EXPECT_EQ(overlay.ByteSizeLong(), 0u) << overlay.ShortDebugString();
  }
}

TEST(DriveSystemRules, OnlyTwoTankDrivesKeepTheirExtraTankPopulations) {
  const struct {
    SystemRulesPlanter::DriveSystem drive_system;
    bool kept;
  } cases[] = {{SystemRulesPlanter::DRIVE_SYSTEM_KROTOR, false},
               {SystemRulesPlanter::DRIVE_SYSTEM_GROUND, false},
               {SystemRulesPlanter::DRIVE_SYSTEM_KSORT, true},
               {SystemRulesPlanter::DRIVE_SYSTEM_WPRISM, true}};
  for (const auto& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_drive_system(c.drive_system);
    // Tank 0 gets a default population and tank 1 a manual one, so tank 1 has one value to clear
    // and one that already reads 0.
    SystemRulesSection* section = start.mutable_variable_rate()->add_planting_drive_section();
    section->add_tank()->set_default_population(34000);
    section->add_tank()->set_manual_population(30000);
    // Sidedress set-up: the planting list is still the one cleared.
    start.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
    for (const auto& [form, result] :
         written_in_each_form(start, [](auto& written) { clear_extra_tank_populations(written); })) {
      SCOPED_TRACE(testing::Message() << c.drive_system << " " << form);
      const SystemRulesSection& cleared = result.variable_rate().planting_drive_section(0);
      EXPECT_EQ(cleared.tank(0).default_population(), 34000) << "tank 0 is never touched";
      // The two drive systems marked as kept leave the 30000 in place; for the others it becomes
      // 0.
      EXPECT_EQ(cleared.tank(1).manual_population(), c.kept ? 30000 : 0);
      EXPECT_EQ(cleared.tank(1).default_population(), 0);
    }
    // A separate tree is needed here because written_in_each_form returns the overlay already
    // completed from the start.
    PlanterConfig overlay;
    CTPlanterConfig tree(&start, &overlay, {}, nullptr);
    clear_extra_tank_populations(tree);
    // Tank 1 can be looked up in the overlay only when the rule wrote to it, so the kept cases are
    // left out.
    if (!c.kept) {
      const auto& tank = overlay.variable_rate().planting_drive_section(0).tank(1);
      EXPECT_TRUE(tank.has_manual_population());
      EXPECT_FALSE(tank.has_default_population()) << "a population already 0 is not written";
    }
  }
}

TEST(DriveSystemRules, ThePopulationModeOnlyEverMovesToVariableRate) {
  const auto kSingle = SystemRulesPopulation::POPULATION_MODE_SINGLE_SETTING;
  const auto kVariable = SystemRulesPopulation::POPULATION_MODE_VARIABLE_RATE;
  const auto kRows = SystemRulesPopulation::POPULATION_MODE_SPECIFIC_ROWS;
  const struct {
    SystemRulesPopulation::Mode mode;
    bool electric;
    // One true entry is enough, as {false, true} moves a single setting to variable rate, while
    // {false} and an empty list leave it. The specific-rows mode ignores this list and moves only
    // for an electric drive.
    std::vector<bool> expected_lintrel;
    SystemRulesPopulation::Mode result;
  } cases[] = {
      {kSingle, true, {}, kVariable},    {kSingle, false, {false, true}, kVariable},
      {kSingle, false, {}, kSingle},     {kSingle, false, {false}, kSingle},
      {kRows, true, {}, kVariable},      {kRows, false, {true}, kRows},
      {kVariable, false, {}, kVariable}, {kVariable, true, {true}, kVariable},
  };
  for (const auto& c : cases) {
    PlanterConfig start;
    start.mutable_population()->set_mode(c.mode);
    for (const bool expected : c.expected_lintrel) start.mutable_lintrel()->add_expected(expected);
    for (const auto& [form, result] : written_in_each_form(start, [&c](auto& written) {
           // The list is taken from the form being written, so the rule must accept both the plain
           // list and the tree's own.
           update_population_mode_for_drive(written, c.mode, written.lintrel().expected(), c.electric);
         })) {
      EXPECT_EQ(result.population().mode(), c.result)
          << form << ": mode " << c.mode << " electric " << c.electric << " lintrel " << c.expected_lintrel.size();
    }
  }
}

}  // namespace
}  // namespace veltrin::config
