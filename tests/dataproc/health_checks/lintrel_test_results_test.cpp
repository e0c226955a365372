// Empty values and pass limits of the Lintrel health-check result records.
#include "dataproc/health_checks/lintrel/lintrel_test_results.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <utility>

namespace {

// These three clutch types have current limits of their own. A cleared record holds type 1, whose
// limit follows the clutch count of the section.
constexpr uint8_t kElectricMerger = 3;
constexpr uint8_t kThreeOutputHarness = 7;
constexpr uint8_t kRelayModuleHarness = 8;

// Each record is dirtied in a few places, cleared and then checked against a newly built one or
// its known start values. The empty state is not all zeros, so a clear that only zeroed the memory
// would fail here.
TEST(LintrelTestResults, ClearGivesTheEmptyValues) {
  LintrelPowerTestResults power;
  power.test_state = 7;
  power.swath_clutch_type = 5;
  // 53 is the last section, so a clear that stopped short of the end of the array would show.
  power.swath_sections[53].pwm_current = 1.5f;
  power.clear();
  EXPECT_EQ(power, LintrelPowerTestResults{});
  EXPECT_EQ(power.swath_clutch_type, 1);
  EXPECT_EQ(power.swath_sections[53].pwm_current, 0.0f);

  LintrelOrientationTestResults orientation;
  orientation.vertical_min_accel = 0.5f;
  orientation.lnm_orientation = 6;
  orientation.clear();
  // A running minimum has to start high: any finite reading below FLT_MAX can replace it, while a
  // start of 0 would hide every positive reading.
  EXPECT_EQ(orientation.vertical_min_accel, FLT_MAX);
  EXPECT_EQ(orientation.lnm_orientation, 0);

  LintrelWiringTestResults wiring;
  wiring.swath_sections[10].rows_detected[53] = 1;
  wiring.clear();
  EXPECT_EQ(wiring, LintrelWiringTestResults{});

  LintrelStabilityTestResults stability;
  stability.absolute_error[5][3] = 2.0f;
  stability.clear();
  EXPECT_EQ(stability, LintrelStabilityTestResults{});
}

// One reading check at one value of one quantity, module 0.
struct ReadingCase {
  const char* check;
  int quantity;
  float value;
  bool passes;
};

// Any name other than the first two falls through to the sensor output. run_check must map the
// names in the same way, or a value would be written to one reading and checked in another.
LintrelPowerReading& reading_of(LintrelPowerTestResults& r, const std::string& check) {
  if (check == "no_load") return r.no_load[0];
  if (check == "full_load") return r.full_load[0];
  return r.sensor_output[0];
}

bool run_check(const LintrelPowerTestResults& r, const std::string& check, int module, int quantity) {
  if (check == "no_load") return r.no_load_ok(module, quantity);
  if (check == "full_load") return r.full_load_ok(module, quantity);
  return r.sensor_output_ok(module, quantity);
}

TEST(LintrelTestResults, ReadingChecksAtTheirLimits) {
  // The limits themselves pass, except for full-load quantity 0, which must lie above 10.5: 10.5
  // fails and 10.51 passes, while quantity 2 passes at 10.5. Quantity 6 is bounded on both sides,
  // so without load 2.0 and -2.0 pass and 2.01 and -2.01 fail. Full-load quantities 1 and 3 are
  // not in the table because they are judged as a sum.
  const ReadingCase cases[] = {
      {"no_load", 0, 12.0f, true},       {"no_load", 0, 11.99f, false},      {"no_load", 1, 0.25f, true},
      {"no_load", 1, 0.26f, false},      {"no_load", 2, 12.0f, true},        {"no_load", 3, 0.3f, false},
      {"no_load", 4, 0.0f, true},        {"no_load", 4, -0.1f, false},       {"no_load", 5, 11.9f, false},
      {"no_load", 6, 2.0f, true},        {"no_load", 6, -2.0f, true},        {"no_load", 6, 2.01f, false},
      {"no_load", 6, -2.01f, false},     {"full_load", 0, 10.5f, false},     {"full_load", 0, 10.51f, true},
      {"full_load", 2, 10.5f, true},     {"full_load", 2, 10.49f, false},    {"full_load", 4, 9.2f, true},
      {"full_load", 4, 9.1f, false},     {"full_load", 5, 10.5f, true},      {"full_load", 6, -2.5f, false},
      {"sensor_output", 0, 12.0f, true}, {"sensor_output", 1, 0.25f, true},  {"sensor_output", 3, 0.5f, false},
      {"sensor_output", 4, 9.2f, true},  {"sensor_output", 5, 11.0f, false}, {"sensor_output", 6, 1.0f, true},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(std::string(c.check) + " quantity " + std::to_string(c.quantity) + " at " + std::to_string(c.value));
    // A new record for each case keeps the value of one case from affecting the next.
    LintrelPowerTestResults r;
    // The table of member pointers turns the quantity number into its field, so the write and the
    // check go by the same number.
    reading_of(r, c.check).*kLintrelPowerQuantityFields[static_cast<std::size_t>(c.quantity)] = c.value;
    EXPECT_EQ(run_check(r, c.check, 0, c.quantity), c.passes);
  }
}

// Both currents of a module are added and the sum decides quantity 1 and quantity 3 alike: 10.0 +
// 10.0 = 20.0 passes, 10.0 + 10.5 = 20.5 fails both, although battery A did not change.
TEST(LintrelTestResults, FullLoadCurrentsCountTogether) {
  LintrelPowerTestResults r;
  r.full_load[1].battery_a_current = 10.0f;
  r.full_load[1].battery_b_current = 10.0f;
  EXPECT_TRUE(r.full_load_ok(1, 1));
  EXPECT_TRUE(r.full_load_ok(1, 3));
  r.full_load[1].battery_b_current = 10.5f;
  EXPECT_FALSE(r.full_load_ok(1, 1));
  EXPECT_FALSE(r.full_load_ok(1, 3));
  // The sum is taken per module, so the overload on module 1 leaves module 0 passing.
  EXPECT_TRUE(r.full_load_ok(0, 1));
}

TEST(LintrelTestResults, ArgumentsOutOfRangeFail) {
  LintrelPowerTestResults r;
  r.no_load[0].battery_a_current = 0.0f;  // passes in range
  ASSERT_TRUE(r.no_load_ok(0, 1));
  // Modules run from 0 to 1 and quantities from 0 to 6, so 2 and 7 are the first values past the
  // end. The first pair names the element type, which the bare braces after it cannot supply.
  for (const auto& [module, quantity] : {std::pair{-1, 1}, {2, 1}, {0, -1}, {0, 7}}) {
    SCOPED_TRACE(std::to_string(module) + "," + std::to_string(quantity));
    EXPECT_FALSE(r.no_load_ok(module, quantity));
    EXPECT_FALSE(r.full_load_ok(module, quantity));
    EXPECT_FALSE(r.sensor_output_ok(module, quantity));
  }
  for (const int motor : {-1, 6}) {
    EXPECT_FALSE(r.drive_motor_pwm_voltage_ok(motor));
    EXPECT_FALSE(r.drive_motor_pwm_current_ok(motor));
    EXPECT_FALSE(r.drive_motor_sensor_voltage_ok(motor));
  }
  // Zero current passes at the last valid section, which shows that 54 fails for its index and not
  // for its reading.
  EXPECT_TRUE(r.swath_section_pwm_current_ok(53));
  for (const int section : {-1, 54}) {
    EXPECT_FALSE(r.swath_section_pwm_voltage_ok(section));
    EXPECT_FALSE(r.swath_section_pwm_current_ok(section));
  }
  // An index outside the limits gives 0.0 and no error. A reading of 12.0 would meet a minimum of
  // 0.0, so a check cannot rely on this value to reject a bad quantity.
  EXPECT_EQ(LintrelPowerTestResults::limit_value(LintrelPowerTestResults::no_load_limits(), 7), 0.0f);
  EXPECT_EQ(LintrelPowerTestResults::limit_value(LintrelPowerTestResults::no_load_limits(), -1), 0.0f);
  EXPECT_EQ(LintrelPowerTestResults::limit_value(LintrelPowerTestResults::no_load_limits(), 1), 0.25f);
}

TEST(LintrelTestResults, DriveMotorChecks) {
  LintrelPowerTestResults r;
  for (int motor = 0; motor < kLintrelDriveMotors; ++motor) {
    SCOPED_TRACE(motor);
    LintrelDriveMotorPowerResult& m = r.drive_motors[static_cast<std::size_t>(motor)];
    // These values sit exactly on the limits and pass. The second set is just beyond them, with
    // voltages 11.9 and 9.1 too low and current 2.6 too high, so each of the three checks must
    // fail.
    m = {1, 12.0f, 2.5f, 9.2f};
    EXPECT_TRUE(r.drive_motor_pwm_voltage_ok(motor));
    EXPECT_TRUE(r.drive_motor_pwm_current_ok(motor));
    EXPECT_TRUE(r.drive_motor_sensor_voltage_ok(motor));
    m = {1, 11.9f, 2.6f, 9.1f};
    EXPECT_FALSE(r.drive_motor_pwm_voltage_ok(motor));
    EXPECT_FALSE(r.drive_motor_pwm_current_ok(motor));
    EXPECT_FALSE(r.drive_motor_sensor_voltage_ok(motor));
  }
}

// Modules 0 and 1 each go by their own hardware id, and a nonzero id selects set B. Module 2 takes
// set B if either counted id is nonzero: ids 0 and 1 give true with a count of 2, but false with a
// count of 1, because the second id is then ignored. A negative module gives false.
TEST(LintrelTestResults, LimitSetChoice) {
  struct Case {
    uint8_t count;
    uint8_t id0;
    uint8_t id1;
    int module;
    bool set_b;
  } cases[] = {
      {2, 0, 0, 0, false}, {2, 3, 0, 0, true}, {2, 3, 0, 1, false}, {2, 0, 4, 1, true},
      {2, 5, 0, 2, true},  {2, 0, 1, 2, true}, {1, 0, 1, 2, false}, {2, 0, 2, -1, false},
  };
  for (const Case& c : cases) {
    // The int casts make the uint8_t values print as numbers; streamed directly they would come
    // out as characters.
    SCOPED_TRACE(::testing::Message() << int{c.count} << " " << int{c.id0} << " " << int{c.id1} << " " << c.module);
    LintrelPowerTestResults r;
    r.lnm_count = c.count;
    r.lnm_hardware_id = {c.id0, c.id1};
    EXPECT_EQ(r.uses_limit_set_b(c.module), c.set_b);
  }
}

TEST(LintrelTestResults, SwathSectionLimits) {
  struct Case {
    uint8_t clutch_type;
    int32_t clutches;
    int section;
    // With type 1 the limit grows with the clutches: 1 gives 1.0, 2 gives 1.5, 3 gives 2.0 and 5
    // gives 2.5. Zero, a negative count and a section out of range all give the 1.0 of a single
    // clutch. The merger stays at 1.3 with 5 clutches and the relay harness at 2.0 with 9.
    float current_max;
  } cases[] = {
      {1, 5, 0, 2.5f},
      {1, 3, 0, 2.0f},
      {1, 2, 0, 1.5f},
      {1, 1, 0, 1.0f},
      {1, 0, 0, 1.0f},
      {1, -4, 0, 1.0f},
      {1, 5, 54, 1.0f},
      {1, 5, -1, 1.0f},
      {kElectricMerger, 5, 0, 1.3f},
      {kThreeOutputHarness, 1, 0, 2.0f},
      {kRelayModuleHarness, 9, 0, 2.0f},
      {kRelayModuleHarness, 9, 54, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.clutch_type} << " " << c.clutches << " " << c.section);
    LintrelPowerTestResults r;
    r.swath_clutch_type = c.clutch_type;
    r.swath_sections[0].clutch_count = c.clutches;
    const LintrelSectionLimits limits = r.swath_section_limits(c.section);
    EXPECT_EQ(limits.pwm_voltage_min, 12.0f);
    EXPECT_FLOAT_EQ(limits.pwm_current_max, c.current_max);
  }
}

TEST(LintrelTestResults, SwathSectionChecksUseTheSectionLimit) {
  LintrelPowerTestResults r;
  // Three clutches allow 2.0, so 2.0 passes and 2.01 fails. With the single-clutch limit of 1.0
  // the first set would already fail, which proves that the section's own count is used.
  r.swath_sections[4] = {1, 3, 12.0f, 2.0f};
  EXPECT_TRUE(r.swath_section_pwm_voltage_ok(4));
  EXPECT_TRUE(r.swath_section_pwm_current_ok(4));
  r.swath_sections[4] = {1, 3, 11.9f, 2.01f};
  EXPECT_FALSE(r.swath_section_pwm_voltage_ok(4));
  EXPECT_FALSE(r.swath_section_pwm_current_ok(4));
}

TEST(LintrelTestResults, ClutchCurrentLimitOfTheWholeRecord) {
  LintrelPowerTestResults r;
  // With no section tested the limit is that of a single clutch.
  EXPECT_FLOAT_EQ(r.swath_clutch_current_limit(), 1.0f);
  r.swath_sections[2] = {1, 3, 0, 0};
  r.swath_sections[7] = {0, 9, 0, 0};  // not tested: not counted
  EXPECT_FLOAT_EQ(r.swath_clutch_current_limit(), 2.0f);
  r.swath_clutch_type = kThreeOutputHarness;
  EXPECT_FLOAT_EQ(r.swath_clutch_current_limit(), 2.0f);
  // Once section 7 is marked as tested its 9 clutches count, and the limit for this harness rises
  // from 2.0 to 2.5.
  r.swath_sections[7].tested = 1;
  EXPECT_FLOAT_EQ(r.swath_clutch_current_limit(), 2.5f);
  // The section counts stay as they were; for this type and the next they no longer matter.
  r.swath_clutch_type = kElectricMerger;
  EXPECT_FLOAT_EQ(r.swath_clutch_current_limit(), 1.3f);
  r.swath_clutch_type = kRelayModuleHarness;
  EXPECT_FLOAT_EQ(r.swath_clutch_current_limit(), 2.0f);
}

}  // namespace
