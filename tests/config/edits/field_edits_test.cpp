// The one-field editing operations: the frame (what is committed, the kept
// failure), the enum guard, and every operation of the tables once with a
// value its limits take and once with one they refuse (the list operations
// also past their list's bound).
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/crop_planter_edits.h"
#include "config/edits/drive_edits.h"
#include "config/edits/planter_edits.h"
#include "config/edits/population_edits.h"
#include "config/edits/swath_control_edits.h"
#include "support/recording_config_manager.h"
#include "validation_pass_check.h"

namespace {

using google::protobuf::util::MessageDifferencer;
using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population_Mode;
using veltrin::config::PlanterConfig_SwathControl_TimingCalMode;
using veltrin::config::set_planter_effective_planter_width;
using veltrin::config::set_planter_effective_row_spacing;
using veltrin::config::set_planter_model;
using veltrin::config::set_population_mode;
using veltrin::config::set_population_singulation_adjustment_meter_revs;
using veltrin::config::set_sidedress_frame_type;
using veltrin::config::set_sidedress_hitch_type;
using veltrin::config::set_swath_control_clutch_cal_speed;
using veltrin::config::set_swath_control_coverage_offset;
using veltrin::config::set_swath_control_liquid_swath_control_enabled;
using veltrin::config::set_swath_control_simulated_headlands_width;
using veltrin::config::set_swath_control_timing_cal_mode;
using veltrin::config::set_variable_rate_drive_section_encoder_pulses_per_rev;
using veltrin::config::set_variable_rate_drive_section_max_pump_rpm;
using veltrin::config::set_variable_rate_drive_section_pump_liquid_ratio;
using veltrin::config::set_variable_rate_drive_section_pwm_frequency;
using veltrin::config::set_variable_rate_drive_section_seeds_per_revolution;
using veltrin::config::set_variable_rate_drive_section_start_delay;
using veltrin::config::set_variable_rate_drive_section_start_delay_recommendation;
using veltrin::config::set_variable_rate_drive_section_stop_delay;
using veltrin::config::set_variable_rate_drive_section_stop_delay_recommendation;
using veltrin::config::set_variable_rate_drive_section_use_current_population;
using veltrin::config::set_variable_rate_serial_drive_base_population;
using veltrin::config::set_variable_rate_serial_drive_default_population;
using veltrin::config::set_variable_rate_serial_drive_incremental_change;
using veltrin::config::set_variable_rate_serial_drive_use_current_population;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

struct FieldCase {
  const char* operation;
  std::function<ValidationResult(Handle)> valid;
  std::function<void(PlanterConfig&)> expected_change;  // what the valid edit commits
  std::function<ValidationResult(Handle)> refused;      // empty: the limits take every value
  std::string refusal;
};

#define ORV_EDIT_NAME(op, ...) #op,
const std::set<std::string> kTableOperations = {
    ORV_PLANTER_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME) ORV_SWATH_CONTROL_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
        ORV_POPULATION_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME) ORV_DRIVE_SECTION_FIELD_EDITS(ORV_EDIT_NAME)
            ORV_SERIAL_DRIVE_FIELD_EDITS(ORV_EDIT_NAME)
                ORV_SIDEDRESS_PLANTER_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)};
#undef ORV_EDIT_NAME

// An operation on element `index` of a drive list: the valid value, and
// one its limits refuse.
struct ElementCase {
  const char* operation;
  unsigned index;
  std::function<ValidationResult(Handle, unsigned)> valid;
  std::function<void(const PlanterConfig&)> expect_committed;
  std::function<ValidationResult(Handle, unsigned)> refused;  // empty: the limits take every value
  std::string refusal;
  unsigned bound;  // the first index refused with "Invalid drive section"
};

#define ORV_ELEMENT_CASE(op, list, W, f, index, valid_value, refused_value, text)                                \
  ElementCase {                                                                                                  \
#op, index, [](Handle h, unsigned i) { return op(std::move(h), i, valid_value); },                             \
        [](const PlanterConfig& c) {                                                                               \
          ASSERT_EQ(c.variable_rate().list##_size(), index + 1);                                                   \
          EXPECT_EQ(c.variable_rate().list(index).f(),                                                             \
                    static_cast<decltype(c.variable_rate().list(index).f())>(valid_value));                        \
        },                                                                                                         \
        [](Handle h, unsigned i) { return op(std::move(h), i, refused_value); }, text,                             \
        std::is_same_v<W, veltrin::config::PlanterConfig_VariableRate_CTSerialDrive> ? 4u : 6u \
  }

std::vector<ElementCase> element_cases() {
  using Section = veltrin::config::PlanterConfig_VariableRate_CTDriveSection;
  using Serial = veltrin::config::PlanterConfig_VariableRate_CTSerialDrive;
  return {
      // -1 sign-extends to 4294967295.
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_encoder_pulses_per_rev, planting_drive_section, Section,
                       encoder_pulses_per_rev, 5u, int16_t{100}, int16_t{-1},
                       "The variable rate drive encoder pulses per revolution is not one of the allowable options."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_pwm_frequency, planting_drive_section, Section, pwm_frequency,
                       0u, int16_t{150}, int16_t{-1},
                       "The variable rate drive PWM frequency is not one of the allowable options."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_seeds_per_revolution, planting_drive_section, Section,
                       seeds_per_revolution, 2u, 350u, 351u,
                       "The seeds per revolution must be between 3 and 350 seeds."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_start_delay, planting_drive_section, Section, start_delay, 1u,
                       1.25f, -0.5f, "The variable rate drive start delay must be between 0.000 and 1.275 seconds."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_start_delay_recommendation, planting_drive_section, Section,
                       start_delay_recommendation, 1u, -1.0f, 2.0f,
                       "The variable rate drive start delay recommendation must be between -1.000 and 1.275 seconds."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_stop_delay, planting_drive_section, Section, stop_delay, 3u,
                       10.0f, 10.5f, "The variable rate drive stop delay must be between 0 and 10 seconds."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_stop_delay_recommendation, planting_drive_section, Section,
                       stop_delay_recommendation, 3u, -1.0f, -2.0f,
                       "The variable rate drive stop delay recommendation must be between -1 and 10 seconds."),
      {"set_variable_rate_drive_section_use_current_population", 4u,
       [](Handle h, unsigned i) {
         return set_variable_rate_drive_section_use_current_population(std::move(h), i, true);
       },
       [](const PlanterConfig& c) {
         ASSERT_EQ(c.variable_rate().planting_drive_section_size(), 5);
         EXPECT_TRUE(c.variable_rate().planting_drive_section(4).use_current_population());
       },
       nullptr, "", 6u},
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_pump_liquid_ratio, planting_drive_section, Section,
                       pump_liquid_ratio, 0u, 0.5f, -1.0f, "The liquid ratio must be between 0.01 and 10.00 oz/rev."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_max_pump_rpm, planting_drive_section, Section, max_pump_rpm, 0u,
                       int16_t{10000}, int16_t{0}, "The maximum pump RPM must be between 1 and 10000 RPM."),
      ORV_ELEMENT_CASE(set_variable_rate_serial_drive_base_population, planting_serial_drive, Serial, base_population,
                       3u, 30000.0, -1.0,
                       "The variable rate serial drive base population must be between 0 and 1000000 seeds/acre."),
      ORV_ELEMENT_CASE(set_variable_rate_serial_drive_incremental_change, planting_serial_drive, Serial,
                       incremental_change, 0u, 10.0f, 0.5f,
                       "The variable rate serial drive motor incremental change must be between 1 and 10."),
      ORV_ELEMENT_CASE(set_variable_rate_serial_drive_default_population, planting_serial_drive, Serial,
                       default_population, 1u, 0.0, 1e9,
                       "The variable rate serial drive default population must be between 0 and 1000000 seeds/acre."),
      {"set_variable_rate_serial_drive_use_current_population", 3u,
       [](Handle h, unsigned i) {
         return set_variable_rate_serial_drive_use_current_population(std::move(h), i, true);
       },
       [](const PlanterConfig& c) {
         ASSERT_EQ(c.variable_rate().planting_serial_drive_size(), 4);
         EXPECT_TRUE(c.variable_rate().planting_serial_drive(3).use_current_population());
       },
       nullptr, "", 4u},
  };
}

#undef ORV_ELEMENT_CASE

// A case whose refused value the field's limits turn down.
#define ORV_RANGE_CASE(op, section, f, valid_value, refused_value, text)                                            \
  FieldCase {                                                                                                       \
#op, [](Handle h) { return op(std::move(h), valid_value); },                                                      \
        [](PlanterConfig& c) { c.mutable_##section()->set_##f(static_cast<decltype(c.section().f())>(valid_value)); }, \
        [](Handle h) { return op(std::move(h), refused_value); }, text \
  }

std::vector<FieldCase> field_cases() {
  using TimingCalMode = PlanterConfig_SwathControl_TimingCalMode;
  using Mode = PlanterConfig_Population_Mode;
  return {
      {"set_planter_model", [](Handle h) { return set_planter_model(std::move(h), "X"); },
       [](PlanterConfig& c) { c.mutable_planter()->set_model("X"); }, nullptr, ""},
      ORV_RANGE_CASE(set_planter_effective_row_spacing, planter, effective_row_spacing, 20.0f, 5.0f,
                     "The effective row spacing must be between 6 and 240 in."),
      ORV_RANGE_CASE(set_planter_effective_planter_width, planter, effective_planter_width, 540.0f, 0.5f,
                     "The effective planter width must be between 1 and 540 ft."),
      // -1 sign-extends to 4294967295, past the offset's range.
      ORV_RANGE_CASE(set_swath_control_coverage_offset, swath_control, coverage_offset, int16_t{1000}, int16_t{-1},
                     "The swath coverage offset must be between 0.00 and 10.00."),
      ORV_RANGE_CASE(set_swath_control_simulated_headlands_width, swath_control, simulated_headlands_width, 0.0f,
                     500.5f, "The simulated headlands width must be between 0 and 500 ft."),
      {"set_swath_control_liquid_swath_control_enabled",
       [](Handle h) { return set_swath_control_liquid_swath_control_enabled(std::move(h), true); },
       [](PlanterConfig& c) { c.mutable_swath_control()->set_liquid_swath_control_enabled(true); }, nullptr, ""},
      {"set_swath_control_timing_cal_mode",
       [](Handle h) {
         return set_swath_control_timing_cal_mode(std::move(h), PlanterConfig_SwathControl_TimingCalMode(1));
       },
       [](PlanterConfig& c) { c.mutable_swath_control()->set_timing_cal_mode(TimingCalMode(1)); },
       [](Handle h) { return set_swath_control_timing_cal_mode(std::move(h), TimingCalMode(77)); },
       "The swath timing calibration mode is not one of the allowable options."},
      ORV_RANGE_CASE(set_swath_control_clutch_cal_speed, swath_control, clutch_cal_speed, 15.0f, -0.5f,
                     "The swath clutch calibration speed must be between 0 and 15 mph."),
      {"set_population_mode", [](Handle h) { return set_population_mode(std::move(h), Mode(1)); },
       [](PlanterConfig& c) { c.mutable_population()->set_mode(Mode(1)); },
       [](Handle h) { return set_population_mode(std::move(h), Mode(40)); },
       "The population mode is not one of the allowable options."},
      ORV_RANGE_CASE(set_population_singulation_adjustment_meter_revs, population, singulation_adjustment_meter_revs,
                     uint8_t{25}, uint8_t{3}, "The population averaging window is not one of the allowable options."),
      ORV_RANGE_CASE(
          set_sidedress_hitch_type, sidedress, hitch_type, veltrin::config::PlanterConfig_Tractor::HITCH_TYPE_3POINT,
          veltrin::config::PlanterConfig_Tractor_HitchType(3), "The hitch type is not one of the allowable options."),
      ORV_RANGE_CASE(set_sidedress_frame_type, sidedress, frame_type,
                     veltrin::config::PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR,
                     veltrin::config::PlanterConfig_Planter_FrameType(4),
                     "The sidedress frame type is not one of the allowable options."),
  };
}

#undef ORV_RANGE_CASE

TEST(FieldEditsTest, EveryTableOperationHasACase) {
  std::set<std::string> covered;
  for (const FieldCase& c : field_cases()) covered.insert(c.operation);
  for (const ElementCase& c : element_cases()) covered.insert(c.operation);
  EXPECT_EQ(covered, kTableOperations);
}

TEST(FieldEditsTest, EveryOperationCommitsItsValueAndIsRefusedOutsideItsLimits) {
  for (const FieldCase& c : field_cases()) {
    SCOPED_TRACE(c.operation);
    const ScopedValidationPass validation;
    {
      ScopedConfigManager manager;
      const ValidationResult result = c.valid(Handle());
      EXPECT_TRUE(result.ok) << result.message;
      PlanterConfig expected;
      c.expected_change(expected);
      const std::vector<PlanterConfig> committed = manager->take_queued();
      ASSERT_EQ(committed.size(), 1u);
      EXPECT_TRUE(MessageDifferencer::Equals(committed[0], expected)) << committed[0].DebugString();
    }
    if (!c.refused) continue;
    ScopedConfigManager manager;
    const ValidationResult result = c.refused(Handle());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

TEST(FieldEditsTest, EveryDriveOperationGrowsItsListAndIsRefusedOutsideItsLimitsOrBound) {
  for (const ElementCase& c : element_cases()) {
    SCOPED_TRACE(c.operation);
    const ScopedValidationPass validation;
    {
      ScopedConfigManager manager;
      const ValidationResult result = c.valid(Handle(), c.index);
      EXPECT_TRUE(result.ok) << result.message;
      const std::vector<PlanterConfig> committed = manager->take_queued();
      ASSERT_EQ(committed.size(), 1u);
      c.expect_committed(committed[0]);
    }
    {
      ScopedConfigManager manager;
      const ValidationResult result = c.valid(Handle(), c.bound);
      EXPECT_EQ(result.message, "Invalid drive section");
      EXPECT_TRUE(manager->take_queued().empty());
    }
    if (!c.refused) continue;
    ScopedConfigManager manager;
    const ValidationResult result = c.refused(Handle(), c.index);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

TEST(FieldEditsTest, AnUndeclaredEnumNumberIsNeitherStoredNorReportedAndSticks) {
  ScopedConfigManager manager;
  {
    const Handle change_set;
    const ValidationResult refused =
        set_swath_control_timing_cal_mode(change_set, PlanterConfig_SwathControl_TimingCalMode(9));
    EXPECT_EQ(refused.message, "The swath timing calibration mode is not one of the allowable options.");
    EXPECT_FALSE(change_set->swath_control().has_timing_cal_mode());
    const ValidationResult next = set_planter_model(change_set, "X");
    EXPECT_FALSE(next.ok);
    EXPECT_EQ(next.message,
              "A previous error occurred: The swath timing calibration mode is not one of the allowable options.");
  }
  EXPECT_TRUE(manager->take_queued().empty());
  EXPECT_TRUE(manager->take_reported().empty());  // a guard tells the manager nothing
}

TEST(FieldEditsTest, WritingTheValueTheBaseHoldsStillCommitsTheField) {
  PlanterConfig current;
  current.mutable_planter()->set_model("X");
  ScopedConfigManager manager(current);
  EXPECT_TRUE(set_planter_model(Handle(), "X").ok);
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_TRUE(committed[0].planter().has_model());
}

TEST(FieldEditsTest, EditsOnOneHandleCommitTogetherAtItsRelease) {
  ScopedConfigManager manager;
  {
    const Handle change_set;
    EXPECT_TRUE(set_planter_model(change_set, "X").ok);
    EXPECT_TRUE(set_swath_control_clutch_cal_speed(change_set, 1.5f).ok);
    EXPECT_TRUE(manager->take_queued().empty());
  }
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0].planter().model(), "X");
  EXPECT_EQ(committed[0].swath_control().clutch_cal_speed(), 1.5f);
}

}  // namespace
