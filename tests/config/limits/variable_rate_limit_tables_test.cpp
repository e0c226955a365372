// The variable-rate limits: values fixed by a drive's brand, a tank's
// default by its drive's state, the granular or liquid units and the
// calibration speed of the active drive list, the one-liquid-motor rule,
// and the fixed rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/limits/limit_tables.h"
#include "config/limits/display_units_test_base.h"
#include "config/limits/dependent/variable_rate_limits.h"

namespace veltrin::config {
namespace {

using VrState = PlanterConfig_VariableRate_DriveSection_State;
// Fluid and granular drives count as liquid motors in the tests below; a seeding drive does not,
// which is why it serves as the neutral filler.
constexpr VrState kSeeding = PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_SEEDING;
constexpr VrState kFluid = PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_FLUID;
constexpr VrState kGranular = PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_GRANULAR;

// A pump speed of 0 means that the field is left unset, so `{kFluid}` gives a drive that sets no
// speed of its own.
struct DriveSetup {
  VrState state;
  uint32_t max_pump_rpm = 0;
};

// A variable-rate section with the given planting and sidedress drives; the
// root is made over the filled configuration, as its list wrappers are made
// once.
struct VariableRateSection {
  // The stored message is filled in the initialiser list, before root is built over it. The case
  // tables below construct this struct in place from a temporary, so the addresses that root was
  // given stay those of the case's own members; moving a finished section elsewhere would not keep
  // that true.
  VariableRateSection(const std::vector<DriveSetup>& planting, const std::vector<DriveSetup>& sidedress,
                      bool sidedress_mode = false)
      : stored(filled(planting, sidedress, sidedress_mode)) {}
  // Static because it runs as the initialiser of the first member, when the object's other members
  // do not exist yet. The mode is written only for sidedress; otherwise it stays unset and the
  // planting list is the active one.
  static PlanterConfig filled(const std::vector<DriveSetup>& planting, const std::vector<DriveSetup>& sidedress,
                              bool sidedress_mode) {
    PlanterConfig config;
    PlanterConfig_VariableRate& section = *config.mutable_variable_rate();
    for (const DriveSetup& drive : planting) add(section.add_planting_drive_section(), drive);
    for (const DriveSetup& drive : sidedress) add(section.add_sidedress_drive_section(), drive);
    if (sidedress_mode) section.set_config_mode(PlanterConfig_VariableRate_ConfigMode_VR_CONFIG_SIDEDRESS);
    return config;
  }
  static void add(PlanterConfig_VariableRate_DriveSection* section, const DriveSetup& drive) {
    section->set_state(drive.state);
    // Zero is skipped so that "no speed given" stays an absent field instead of becoming a stored
    // speed of 0.
    if (drive.max_pump_rpm != 0) section->set_max_pump_rpm(drive.max_pump_rpm);
  }
  PlanterConfig stored;
  PlanterConfig changes;
  // Must stay the last member: members are initialised in declaration order, and root takes
  // pointers to both messages above it.
  CTPlanterConfig root{&stored, &changes, {}, nullptr};
};

// One drive section of the given brand and state.
struct DriveSectionOf {
  // The wrapper is already built when this body runs, so brand and state reach the stored message
  // afterwards. The tests rely on the wrapper reading these two through its pointer when asked,
  // not at construction.
  explicit DriveSectionOf(PlanterConfig_VariableRate_DriveSection_Brand brand, VrState state = kSeeding) {
    stored.set_brand(brand);
    stored.set_state(state);
  }
  PlanterConfig_VariableRate_DriveSection stored;
  PlanterConfig_VariableRate_DriveSection changes;
  PlanterConfig_VariableRate_CTDriveSection wrapper{&stored, &changes, {}, nullptr};
};

using VariableRateLimitTablesTest = EnglishUnitsTest;

// Four brands each allow a single encoder count and a single PWM frequency, with a message about
// allowable options. The two other brands and a null section fall back to open ranges, with a
// message that names the bounds.
TEST_F(VariableRateLimitTablesTest, EncoderAndPwmFollowTheBrand) {
  struct BrandCase {
    PlanterConfig_VariableRate_DriveSection_Brand brand;
    uint32_t encoder;
    uint32_t pwm;
  };
  const BrandCase fixed[] = {
      {PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_VELTRIN, 100, 150},
      {PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_DEERE, 360, 175},
      {PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_KINZE, 360, 150},
      {PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_WHITE, 360, 150},
  };
  for (const BrandCase& c : fixed) {
    SCOPED_TRACE(c.brand);
    const DriveSectionOf section(c.brand);
    const auto encoder = PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(&section.wrapper);
    const auto pwm = PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(&section.wrapper);
    EXPECT_TRUE(encoder.validate(c.encoder).ok);
    // One above the fixed value, such as 101 for a brand fixed at 100, would fit the open range of
    // 10 to 1500. Its refusal shows that the brand's value replaces the range.
    EXPECT_EQ(encoder.validate(c.encoder + 1).message,
              "The variable rate drive encoder pulses per revolution is not one of the allowable options.");
    EXPECT_TRUE(pwm.validate(c.pwm).ok);
    // 200 lies inside the open range of 100 to 300 Hz but belongs to none of the four brands, so
    // one probe serves every row of the table.
    EXPECT_EQ(pwm.validate(200u).message, "The variable rate drive PWM frequency is not one of the allowable options.");
  }
  const DriveSectionOf krotor(PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_KROTOR);
  const DriveSectionOf custom(PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM);
  // The cast gives the null entry the same pointer type as the other two; a bare nullptr would
  // stop the compiler from deducing the element type of the list. Null stands for limits asked for
  // without a drive section.
  for (const PlanterConfig_VariableRate_CTDriveSection* section :
       {&krotor.wrapper, &custom.wrapper, static_cast<decltype(&custom.wrapper)>(nullptr)}) {
    const auto encoder = PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(section);
    const auto pwm = PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(section);
    EXPECT_TRUE(encoder.validate(10u).ok);
    // The probes sit at the edges: 10 and 300 are accepted, so those ends are inclusive, while
    // 1501 and 99 are each one step outside.
    EXPECT_EQ(encoder.validate(1501u).message,
              "The variable rate drive encoder pulses per revolution must be between 10 and 1500.");
    EXPECT_TRUE(pwm.validate(300u).ok);
    EXPECT_EQ(pwm.validate(99u).message, "The variable rate drive PWM frequency must be between 100 and 300 Hz.");
  }
}

// The same value, 600, goes through each state. Fluid and granular drives cap the default at 500
// in their own unit, while a seeding drive treats it as a population, where 600 is small.
TEST_F(VariableRateLimitTablesTest, ATanksDefaultFollowsItsDrivesState) {
  const DriveSectionOf fluid(PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM, kFluid);
  const DriveSectionOf granular(PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM, kGranular);
  const DriveSectionOf seeding(PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM, kSeeding);
  EXPECT_EQ(
      PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(&fluid.wrapper).validate(600.0).message,
      "The variable rate drive default rate must be between 0.0 and 500.0 gal/acre.");
  EXPECT_EQ(PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(&granular.wrapper)
                .validate(600.0)
                .message,
            "The variable rate drive default rate must be between 0.0 and 500.0 lbs/acre.");
  EXPECT_TRUE(
      PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(&seeding.wrapper).validate(600.0).ok);
  // Without a drive section the limits are those of a population, with an inclusive maximum of
  // 1000000; the probe is one seed above it.
  EXPECT_EQ(PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(nullptr).validate(1e6 + 1).message,
            "The variable rate drive default population must be between 0 and 1000000 seeds/acre.");
  // Only the shown text changes to metric: 500 gal/acre times about 9.354 gives 4677.0
  // liters/hectare. The checked value stays in gal/acre, since 600 is still refused although it is
  // far below 4677.
  metric_units_shown.store(1);
  EXPECT_EQ(
      PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(&fluid.wrapper).validate(600.0).message,
      "The variable rate drive default rate must be between 0.0 and 4677.0 liters/hectare.");
}

// Units are chosen for a whole list and not per drive. The three sections hold no granular drive,
// one in the active list, and one in the list that is not active.
TEST_F(VariableRateLimitTablesTest, GranularUnitsComeFromTheActiveList) {
  const VariableRateSection liquid({{kFluid}}, {});
  // One granular drive beside a fluid one is enough to switch the list to granular units.
  const VariableRateSection granular({{kFluid}, {kGranular}}, {});
  // Sidedress mode makes the second list the active one. It holds only a fluid drive, so the
  // granular drive in the planting list must not count.
  const VariableRateSection inactive_granular({{kGranular}}, {{kFluid}}, true);
  EXPECT_FALSE(has_granular_drive_section(liquid.root));
  EXPECT_TRUE(has_granular_drive_section(granular.root));
  EXPECT_FALSE(has_granular_drive_section(inactive_granular.root));
  EXPECT_EQ(PlanterConfig_VariableRate_CTDriveSection_pump_liquid_ratio_limits(liquid.root).validate(0.005f).message,
            "The liquid ratio must be between 0.01 and 10.00 oz/rev.");
  EXPECT_EQ(PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits(granular.root).validate(501.0).message,
            "The granular variable rate manual rate must be between 0 and 500 lbs/acre.");
  EXPECT_EQ(PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits(liquid.root).validate(501.0).message,
            "The liquid variable rate manual rate must be between 0 and 500 gal/acre.");
  // The factor turns the stored English rate into the metric one and is present even while English
  // units are shown. The comparison is exact, so the table has to carry these very digits.
  EXPECT_EQ(PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits(liquid.root).factor, 9.353956948972694);
  EXPECT_EQ(PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits(granular.root).factor, 1.120869984841753);
  metric_units_shown.store(1);
  // The bounds are converted at about 28.35 g/oz: 0.01 becomes 0.28 and 10 becomes 283.50. The
  // value 11 is refused although it lies between the shown numbers, because it is still compared
  // in oz/rev.
  EXPECT_EQ(
      PlanterConfig_VariableRate_CTDriveSection_pump_liquid_ratio_limits(granular.root).validate(11.0f).message,
      "The granular ratio must be between 0.28 and 283.50 g/rev.");
}

// The upper bound is 200 RPM unless a fluid or granular drive of the active list sets a pump
// speed, which then takes its place. The lower bound stays at 10.
TEST_F(VariableRateLimitTablesTest, CalibrationSpeedIsBoundedByTheActivePumps) {
  struct PumpCase {
    const char* what;
    VariableRateSection section;
    uint32_t rpm;
    std::string message;
  };
  // An empty message means that the speed is accepted. A seeding drive's 100 is ignored, so 200
  // still passes, and a sidedress pump of 150 does not bound 151 while planting is active. A pump
  // of 5 gives the range 10 to 5, which no speed can satisfy, so even 10 is refused.
  const PumpCase cases[] = {
      {"no pump: 200", VariableRateSection({{kSeeding, 100}}, {}), 200, ""},
      {"no pump: 201", VariableRateSection({{kSeeding, 100}}, {}), 201,
       "The liquid calibration RPM must be between 10 and 200 RPM."},
      {"pump 150", VariableRateSection({{kFluid, 150}}, {}), 151,
       "The liquid calibration RPM must be between 10 and 150 RPM."},
      {"pump of the inactive list", VariableRateSection({{kSeeding}}, {{kFluid, 150}}), 151, ""},
      {"9 always fails", VariableRateSection({}, {}), 9, "The liquid calibration RPM must be between 10 and 200 RPM."},
      {"pump below 10", VariableRateSection({{kGranular, 5}}, {}), 10,
       "The liquid calibration RPM must be between 10 and 5 RPM."},
  };
  for (const PumpCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ValidationResult result =
        PlanterConfig_CTVariableRate_liquid_cal_rpm_limits(c.section.root).validate(c.rpm);
    // The expected message doubles as the expected verdict, so a case cannot ask for a refusal
    // without saying which text goes with it.
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

// Fluid and granular drives are counted together, separately for each list, and more than one in a
// list is refused. Unlike the units and the calibration speed, the rule does not depend on which
// list is active.
TEST_F(VariableRateLimitTablesTest, OneLiquidMotorPerList) {
  const std::string planting =
      "Lintrel only supports one Liquid Motor. Please ensure that no other motors are setup as Liquid Motors.";
  const std::string sidedress =
      "Lintrel only supports one sidedress Liquid Motor. Please ensure that no other motors are setup as Liquid "
      "Motors.";
  struct MotorCase {
    const char* what;
    VariableRateSection section;
    std::string message;
  };
  // Two sidedress motors are refused even while planting is the active mode. In the last case both
  // lists break the rule and sidedress is active, yet the planting message is the one returned, so
  // the planting list is judged first.
  const MotorCase cases[] = {
      {"two fluid", VariableRateSection({{kFluid}, {kFluid}}, {}), planting},
      {"fluid and granular", VariableRateSection({{kFluid}, {kGranular}}, {}), planting},
      {"one fluid and seeding", VariableRateSection({{kFluid}, {kSeeding}, {kSeeding}}, {}), ""},
      {"two granular sidedress while planting", VariableRateSection({}, {{kGranular}, {kGranular}}), sidedress},
      {"both lists", VariableRateSection({{kFluid}, {kFluid}}, {{kGranular}, {kGranular}}, true), planting},
  };
  for (const MotorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // These limits are asked for without a root, as the rule needs nothing beyond the
    // variable-rate section that is passed to validate.
    const ValidationResult result = CTPlanterConfig_variable_rate_limits().validate(c.section.root.variable_rate());
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

// These limits take no section or root, so their bounds do not depend on the drives. What can
// still change is the unit in the text, checked at the end.
TEST_F(VariableRateLimitTablesTest, FixedRows) {
  EXPECT_EQ(PlanterConfig_CTVariableRate_autoload_speed_limits().validate(0.5f).message,
            "The autoload speed must be between 1 and 20 mph.");
  EXPECT_EQ(PlanterConfig_CTVariableRate_autoload_max_rev_count_limits().validate(0.05f).message,
            "The autoload maximum revolution count must be between 0.1 and 20.0.");
  // Both ends are inclusive. -1 has to be allowed because it marks a row that belongs to no drive.
  EXPECT_TRUE(PlanterConfig_CTVariableRate_row_section_limits().validate(-1).ok);
  EXPECT_TRUE(PlanterConfig_CTVariableRate_row_section_limits().validate(9).ok);
  EXPECT_EQ(PlanterConfig_CTVariableRate_row_section_limits().validate(10).message,
            "The row variable rate section must be between -1 and 9.");
  EXPECT_FALSE(PlanterConfig_CTVariableRate_row_section_limits().validate(-2).ok);
  EXPECT_FALSE(PlanterConfig_VariableRate_CTDriveSection_seeds_per_revolution_limits().validate(2u).ok);
  EXPECT_TRUE(PlanterConfig_VariableRate_CTDriveSection_seeds_per_revolution_limits().validate(350u).ok);
  EXPECT_EQ(PlanterConfig_VariableRate_CTSerialDrive_incremental_change_limits().validate(0.5f).message,
            "The variable rate serial drive motor incremental change must be between 1 and 10.");
  // 1.275 sits exactly on the upper bound and must pass; 1.3 is the nearby value that must not.
  // The message needs three decimals to show the bound unrounded.
  EXPECT_TRUE(PlanterConfig_VariableRate_CTDriveSection_start_delay_limits().validate(1.275f).ok);
  EXPECT_EQ(PlanterConfig_VariableRate_CTDriveSection_start_delay_limits().validate(1.3f).message,
            "The variable rate drive start delay must be between 0.000 and 1.275 seconds.");
  // The bounds are rounded to whole numbers for display: 1 and 20 mph are about 1.6 and 32.2 km/h,
  // shown as 2 and 32.
  metric_units_shown.store(1);
  EXPECT_EQ(PlanterConfig_CTVariableRate_autoload_speed_limits().validate(0.5f).message,
            "The autoload speed must be between 2 and 32 km/h.");
  // 100 gal/acre is about 935.4 L/hectare, shown as 935. The probe of 101 is refused although it
  // is below 935, because the value itself is still in gal/acre.
  EXPECT_EQ(PlanterConfig_CTVariableRate_liquid_quick_adjust_increment_limits().validate(101.0f).message,
            "The liquid quick adjust increment must be between 0 and 935 L/hectare.");
}

}  // namespace
}  // namespace veltrin::config
