// Which rows seed or take liquid, the swath section of a row's swath output
// under each swath control style, and the kind of each drive.
#include "config/planter/row_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/drive_sections.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using RowRulesSwath = PlanterConfig_SwathControl;
using RowRulesDrive = PlanterConfig_VariableRate_DriveSection;
using RowRulesSerial = PlanterConfig_VariableRate_SerialDrive;

// The ref holds its own copy of config, so later changes to config do not reach it. A test that
// alters the config has to build a new ref before it asks again. The dependency list is empty.
ConfigRef row_rules_ref(const PlanterConfig& config) {
  return ConfigRef(std::make_shared<const PlanterConfig>(config), std::make_shared<const CTDependencyList>());
}

// A 16-row planter whose outputs name distinct sections, so each answer shows
// which output was looked up.
PlanterConfig row_rules_swath_config(RowRulesSwath::ControlStyle style, RowRulesSwath::ClutchType clutch) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  RowRulesSwath* swath = config.mutable_swath_control();
  swath->set_control_style(style);
  swath->set_clutch_type(clutch);
  // The section number tells the output: outputs 0 to 7 get 0 to 7 and outputs 8 to 15 get 20 to
  // 27. Output 9, for instance, gives 9 % 8 + 20 * 1 = 21.
  for (int output = 0; output < 16; ++output) swath->add_row_swath_section(output % 8 + 20 * (output / 8));
  return config;
}

struct RowRulesSectionCase {
  RowRulesSwath::ControlStyle style;
  RowRulesSwath::ClutchType clutch;
  int row;
  int section;
};

// With ELECTRIC_AG_DUAL a pair of rows shares one output, which carries the section of the even
// row: row 9 gets row 8's 20, not 21, and row 15 gets row 14's 26. With DUAL_ENDS the outer pairs
// are shared in this way (row 1 gives 0, row 15 gives 26), while row 9 further in keeps its own
// 21. Row 16 is one past the planter's 16 rows and gets -1.
TEST(RowRulesTest, SwathSectionFollowsThePhysicalOutputOfEachStyle) {
  // Rows 0..7 are in sections 0..7, rows 8..15 in sections 20..27; an
  // output's section is that of its first row (dual: the even row).
  const RowRulesSectionCase cases[] = {
      {RowRulesSwath::CONTROL_KROTOR, RowRulesSwath::CLUTCH_TYPE_DISABLED, 9, 21},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC, 9, 21},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 9, 20},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 15, 26},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 9, 21},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 1, 0},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 0, 0},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS, 15, 26},
      {RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_AIR, 9, 21},
      {RowRulesSwath::CONTROL_DRIVELINE_DISCONNECTS, RowRulesSwath::CLUTCH_TYPE_ELECTRIC, 9, 21},
      {RowRulesSwath::CONTROL_HYDRAULIC_DRIVE, RowRulesSwath::CLUTCH_TYPE_DISABLED, 3, 3},
      // Rows or outputs out of range.
      {RowRulesSwath::CONTROL_KROTOR, RowRulesSwath::CLUTCH_TYPE_DISABLED, 16, -1},
      {RowRulesSwath::CONTROL_KROTOR, RowRulesSwath::CLUTCH_TYPE_DISABLED, 54, -1},
      {RowRulesSwath::CONTROL_KROTOR, RowRulesSwath::CLUTCH_TYPE_DISABLED, -1, -1},
  };
  for (const RowRulesSectionCase& c : cases) {
    const ConfigRef ref = row_rules_ref(row_rules_swath_config(c.style, c.clutch));
    EXPECT_EQ(row_swath_section_index(ref, c.row), c.section)
        << RowRulesSwath::ControlStyle_Name(c.style) << " " << RowRulesSwath::ClutchType_Name(c.clutch) << " row "
        << c.row;
  }
}

TEST(RowRulesTest, CustomClutchesTakeTheSectionOfTheOutputsFirstRow) {
  PlanterConfig config =
      row_rules_swath_config(RowRulesSwath::CONTROL_ROW_CLUTCHES, RowRulesSwath::CLUTCH_TYPE_ELECTRIC_CUSTOM);
  for (int output : {12, 3, -1, 12, 40}) config.mutable_swath_control()->add_row_physical_output(output);
  const ConfigRef ref = row_rules_ref(config);
  // Rows 0 and 3 share output 12, and row 0 is its first row, so both get section entry 0. Output
  // 40 is larger than the section list, yet row 4 gets entry 4, because the lookup goes by the
  // first row on the output and not by the output number. An output of -1 or a missing entry gives
  // -1.
  const int expected[] = {0, 1, -1, 0, 4, -1};  // row 5 has no output entry
  for (int row = 0; row < 6; ++row) EXPECT_EQ(row_swath_section_index(ref, row), expected[row]) << "row " << row;
}

TEST(RowRulesTest, SectionEntriesBeyondTheRecordNameNone) {
  PlanterConfig config = row_rules_swath_config(RowRulesSwath::CONTROL_KROTOR, RowRulesSwath::CLUTCH_TYPE_DISABLED);
  // Both rows exist, so the -1 comes from the value stored for them: 54 and -7 lie outside the
  // accepted section numbers and are not passed on to the caller.
  config.mutable_swath_control()->set_row_swath_section(2, 54);
  config.mutable_swath_control()->set_row_swath_section(3, -7);
  const ConfigRef ref = row_rules_ref(config);
  EXPECT_EQ(row_swath_section_index(ref, 2), -1);
  EXPECT_EQ(row_swath_section_index(ref, 3), -1);
}

TEST(RowRulesTest, SeedingAndLiquidRowsAreActivePlanterRows) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(6);
  // Seven flags for six rows: row 6 is flagged active but lies past num_rows, so it counts as
  // neither seeding nor liquid.
  for (bool active : {true, true, false, true, true, true, true}) config.mutable_planter()->add_row_active(active);
  // Row 3 plants insecticide only.
  for (bool non_seeding : {false, false, false, true})
    config.mutable_insecticide()->add_non_seeding_row_enabled(non_seeding);
  PlanterConfig_VariableRate* vr = config.mutable_variable_rate();
  vr->add_planting_drive_section()->set_state(RowRulesDrive::VR_DRIVE_STATE_SEEDING);
  vr->add_planting_drive_section()->set_state(RowRulesDrive::VR_DRIVE_STATE_FLUID);
  for (int section : {0, 1, 1, 1, 0}) vr->add_row_section(section);  // row 5 has no entry

  // Row 1 seeds although its section is a fluid one: seeding depends on the active flag and the
  // non-seeding flag, not on the drive. Row 3 does not seed but still takes liquid. Row 2 is
  // inactive and does neither, and row 5 seeds without a section entry but takes no liquid.
  const bool seeding[] = {true, true, false, false, true, true, false, false};
  const bool liquid[] = {false, true, false, true, false, false, false, false};
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(row_is_seeding(config, row), seeding[row]) << "row " << row;
    EXPECT_EQ(row_is_liquid(config, row), liquid[row]) << "row " << row;
  }
  EXPECT_FALSE(row_is_seeding(config, -1));
  EXPECT_FALSE(row_is_liquid(config, -1));
}

// Expected answers for one drive index. There is no column for the combined liquid-or-granular
// question, since its answer is fluid or granular.
struct RowRulesDriveCase {
  int index;
  bool enabled;
  bool seeding;
  bool fluid;
  bool granular;
};

// One index covers both lists: drive sections start at 0 and serial drives at 6. The serial offset
// is fixed, so with four sections in the list indexes 4 and 5 name nothing, and the first serial
// drive is still 6. Indexes 8 to 10 and -1 name nothing either.
TEST(RowRulesTest, DriveKindsFollowTheActiveLists) {
  PlanterConfig config;
  PlanterConfig_VariableRate* vr = config.mutable_variable_rate();
  for (auto state : {RowRulesDrive::VR_DRIVE_STATE_SEEDING, RowRulesDrive::VR_DRIVE_STATE_FLUID,
                     RowRulesDrive::VR_DRIVE_STATE_GRANULAR, RowRulesDrive::VR_DRIVE_STATE_DISABLED}) {
    vr->add_planting_drive_section()->set_state(state);
  }
  vr->add_planting_serial_drive()->set_state(RowRulesSerial::VR_SERIAL_STATE_ENABLED);
  vr->add_planting_serial_drive()->set_state(RowRulesSerial::VR_SERIAL_STATE_DISABLED);
  // The sidedress lists say the opposite; they count only in sidedress set-up.
  vr->add_sidedress_drive_section()->set_state(RowRulesDrive::VR_DRIVE_STATE_FLUID);
  vr->add_sidedress_serial_drive()->set_state(RowRulesSerial::VR_SERIAL_STATE_DISABLED);
  const ConfigRef ref = row_rules_ref(config);

  const RowRulesDriveCase cases[] = {
      {0, true, true, false, false},   {1, true, false, true, false},    {2, true, false, false, true},
      {3, false, false, false, false}, {4, false, false, false, false},  {5, false, false, false, false},
      {6, true, true, false, false},   {7, false, false, false, false},  {8, false, false, false, false},
      {9, false, false, false, false}, {10, false, false, false, false}, {-1, false, false, false, false},
  };
  for (const RowRulesDriveCase& c : cases) {
    EXPECT_EQ(is_drive_enabled(ref, c.index), c.enabled) << "index " << c.index;
    EXPECT_EQ(is_liquid_or_granular_drive(ref, c.index), c.fluid || c.granular) << "index " << c.index;
    EXPECT_EQ(is_seeding_drive(ref, c.index), c.seeding) << "index " << c.index;
    EXPECT_EQ(is_fluid_drive(ref, c.index), c.fluid) << "index " << c.index;
    EXPECT_EQ(is_granular_drive(ref, c.index), c.granular) << "index " << c.index;
  }

  // ref keeps the planting answers, so the new mode needs a ref of its own. Section 0 now comes
  // from the sidedress list and is fluid, and index 6 is that set-up's disabled serial drive.
  vr->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  const ConfigRef sidedress = row_rules_ref(config);
  EXPECT_FALSE(is_seeding_drive(sidedress, 0));
  EXPECT_TRUE(is_fluid_drive(sidedress, 0));
  EXPECT_FALSE(is_seeding_drive(sidedress, 6));
}

TEST(RowRulesTest, ASecondEnabledSerialDriveSeedsButDosesNothing) {
  PlanterConfig config;
  // This first serial drive keeps its default state and puts the enabled one at index 7.
  config.mutable_variable_rate()->add_planting_serial_drive();
  config.mutable_variable_rate()->add_planting_serial_drive()->set_state(RowRulesSerial::VR_SERIAL_STATE_ENABLED);
  const ConfigRef ref = row_rules_ref(config);
  EXPECT_TRUE(is_drive_enabled(ref, 7));
  EXPECT_TRUE(is_seeding_drive(ref, 7));
  EXPECT_FALSE(is_fluid_drive(ref, 7));
  EXPECT_FALSE(is_liquid_or_granular_drive(ref, 7));
}

// A kRotor planter whose drive sections seed, meter granular product and
// dose liquid, and whose serial drive 1 is enabled.
PlanterConfig row_drive_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  PlanterConfig_VariableRate* vr = config.mutable_variable_rate();
  for (auto state : {RowRulesDrive::VR_DRIVE_STATE_SEEDING, RowRulesDrive::VR_DRIVE_STATE_DISABLED,
                     RowRulesDrive::VR_DRIVE_STATE_GRANULAR, RowRulesDrive::VR_DRIVE_STATE_FLUID}) {
    vr->add_planting_drive_section()->set_state(state);
  }
  vr->add_planting_serial_drive();
  vr->add_planting_serial_drive()->set_state(RowRulesSerial::VR_SERIAL_STATE_ENABLED);
  // set_row_section can change just an entry that exists, so the list is first filled for the 54
  // rows with -1, meaning no drive.
  for (int row = 0; row < 54; ++row) vr->add_row_section(-1);
  vr->set_row_section(20, 3);
  vr->set_row_section(21, 2);
  vr->set_row_section(22, 7);
  vr->set_row_section(23, 0);
  return config;
}

// Row 20 is on the fluid section, so it is liquid-or-granular but not granular, and row 21 on the
// granular section is both. Rows 22 and 23 seed, one through serial drive 1 (index 6 + 1 = 7) and
// one through section 0. Row 24 has drive -1, and rows 54 and -1 have no entry, so these give
// false throughout.
TEST(RowRulesTest, RowPredicatesAskTheDriveOfTheRow) {
  const struct {
    int row;
    bool seeding;
    bool granular;
    bool liquid_or_granular;
  } cases[] = {
      {20, false, false, true},  {21, false, true, true},   {22, true, false, false},  {23, true, false, false},
      {24, false, false, false}, {54, false, false, false}, {-1, false, false, false},
  };
  const PlanterConfig config = row_drive_planter();
  const ConfigRef ref = row_rules_ref(config);
  PlanterConfig overlay;
  // The overlay is empty, so the tree has to find its answers in config and agree with the ref.
  const CTPlanterConfig tree(&config, &overlay, {}, nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(is_row_drive_seeding(ref, c.row), c.seeding) << "row " << c.row;
    EXPECT_EQ(is_row_drive_granular(ref, c.row), c.granular) << "row " << c.row;
    EXPECT_EQ(is_row_drive_granular(tree, c.row), c.granular) << "tree, row " << c.row;
    EXPECT_EQ(is_row_drive_liquid_or_granular(ref, c.row), c.liquid_or_granular) << "row " << c.row;
  }
}

// The search takes list order, not a preferred kind: section 2 is granular and section 3 fluid, so
// the first answer is GRANULAR.
TEST(RowRulesTest, TheFirstDosingSectionOfTheWholeListGivesTheLiquidState) {
  PlanterConfig config = row_drive_planter();
  EXPECT_EQ(liquid_or_granular_drive_state(row_rules_ref(config)), RowRulesDrive::VR_DRIVE_STATE_GRANULAR);
  PlanterConfig_VariableRate* vr = config.mutable_variable_rate();
  vr->mutable_planting_drive_section(2)->set_state(RowRulesDrive::VR_DRIVE_STATE_SEEDING);
  vr->mutable_planting_drive_section(3)->set_state(RowRulesDrive::VR_DRIVE_STATE_SEEDING);
  // Extends the list to seven sections. As a drive index 6 would mean a serial drive, but this
  // search runs over the section list itself and finds the fluid section there.
  for (int i = 4; i < 7; ++i) vr->add_planting_drive_section();
  vr->mutable_planting_drive_section(6)->set_state(RowRulesDrive::VR_DRIVE_STATE_FLUID);
  EXPECT_EQ(liquid_or_granular_drive_state(config), RowRulesDrive::VR_DRIVE_STATE_FLUID) << "past the sixth section";

  // Sidedress set-up with an empty sidedress list: nothing, whatever the
  // planting lists hold.
  vr->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  const ConfigRef sidedress = row_rules_ref(config);
  // Zero is the answer when no section doses.
  EXPECT_EQ(liquid_or_granular_drive_state(sidedress), 0);
  for (int drive = 0; drive < 6; ++drive) {
    EXPECT_FALSE(is_drive_enabled(sidedress, drive)) << drive;
    EXPECT_FALSE(is_seeding_drive(sidedress, drive)) << drive;
    EXPECT_FALSE(is_liquid_or_granular_drive(sidedress, drive)) << drive;
  }
}

}  // namespace
}  // namespace veltrin::config
