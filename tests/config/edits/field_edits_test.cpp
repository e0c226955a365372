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
#include "config/edits/crop_alert_edits.h"
#include "config/edits/crop_product_edits.h"
#include "config/edits/drive_edits.h"
#include "config/edits/planter_edits.h"
#include "config/edits/population_edits.h"
#include "config/edits/swath_control_edits.h"
#include "open_change.h"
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
            ORV_SERIAL_DRIVE_FIELD_EDITS(ORV_EDIT_NAME) ORV_CROP_ALERT_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
                ORV_CROP_PRODUCT_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)};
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
  };
}

#undef ORV_RANGE_CASE

using veltrin::config::PlanterConfig_Crop;
using veltrin::config::RyzelCrop;

// An operation on a field of the crop named Beans (the second, inactive
// crop), or of its product `index`: the valid value, what it commits, and
// one its limits refuse.
struct CropFieldCase {
  const char* operation;
  std::function<ValidationResult(Handle, const std::string& crop_name)> valid;
  std::function<void(const PlanterConfig_Crop&)> expect_committed;
  std::function<ValidationResult(Handle)> refused;  // empty: the limits take every value
  std::string refusal;
};

#define ORV_CROP_CASE(op, read, valid_value, refused_value, text)                                              \
  CropFieldCase {                                                                                              \
#op, [](Handle h, const std::string& n) { return op(std::move(h), RyzelCrop::TYPE_OTHER, n, valid_value); }, \
        [](const PlanterConfig_Crop& crop) {                                                                    \
          EXPECT_EQ(crop.read(), static_cast<decltype(crop.read())>(valid_value));                              \
        },                                                                                                      \
        [](Handle h) { return op(std::move(h), RyzelCrop::TYPE_OTHER, "Beans", refused_value); }, text \
  }
// Product 1 of a crop without products: products 0 and 1 are made.
#define ORV_PRODUCT_CASE(op, f, valid_value, refused_value, text)                                                      \
  CropFieldCase {                                                                                                      \
#op, [](Handle h, const std::string& n) { return op(std::move(h), RyzelCrop::TYPE_OTHER, n, 1u, valid_value); },     \
        [](const PlanterConfig_Crop& crop) {                                                                            \
          ASSERT_EQ(crop.product_size(), 2);                                                                            \
          EXPECT_EQ(crop.product(1).f(), static_cast<decltype(crop.product(1).f())>(valid_value));                      \
          EXPECT_TRUE(crop.product(0).has_flow_alert() && crop.product(0).has_tank_alert_alarm_action());               \
        },                                                                                                              \
        [](Handle h) { return op(std::move(h), RyzelCrop::TYPE_OTHER, "Beans", 3u, refused_value); }, text \
  }

std::vector<CropFieldCase> crop_field_cases() {
  using Display = veltrin::config::PlanterConfig_Crop_SingulationSpacingDisplayMode;
  using RowAction = veltrin::config::PlanterConfig_Crop_Product_LiquidRowFailureAction;
  using TankAction = veltrin::config::PlanterConfig_Crop_Product_LiquidTankAction;
  using namespace veltrin::config;
  return {
      ORV_CROP_CASE(set_crop_averaging_window_size, averaging_window_size, 2500u, 49u,
                    "The number of seeds to average must be between 50 and 2500."),
      ORV_CROP_CASE(set_crop_population_alert_deviation, population_alert_deviation, 100.0f, 50001.0f,
                    "The population limit must be between 100 and 50000 seeds/acre."),
      ORV_CROP_CASE(set_crop_population_alarm_low_pct, population_alarm_low_pct, 60.0f, 59.5f,
                    "The population alarm limit must be between 60 and 100 %."),
      ORV_CROP_CASE(set_crop_singulation_alarm_limit, singulation_alarm_limit, 0.0f, -10.0f,
                    "The singulation alarm limit must be between 0 and 100 %."),
      ORV_CROP_CASE(set_crop_spacing_alert_limit, spacing_alert_limit, 100.0f, 100.5f,
                    "The good spacing limit must be between 0 and 100 %."),
      ORV_CROP_CASE(set_crop_ride_quality_alert_limit, ride_quality_alert_limit, 50.0f, -1.0f,
                    "The ride quality limit must be between 0 and 100 %."),
      ORV_CROP_CASE(set_crop_ground_contact_alert_limit, ground_contact_alert_limit, 95.0f, 101.0f,
                    "The ground contact limit must be between 0 and 100 %."),
      ORV_CROP_CASE(set_crop_ear_loss_per_skip, ear_loss_per_skip, 9.9f, 10.0f,
                    "The ear loss per skip must be between 0.0 and 9.9."),
      ORV_CROP_CASE(set_crop_ear_loss_per_double, ear_loss_per_double, 0.0f, -0.1f,
                    "The ear loss per double must be between 0.0 and 9.9."),
      ORV_CROP_CASE(set_crop_ear_loss_per_severe_misplacement, ear_loss_per_severe_misplacement, 0.2f, 11.0f,
                    "The ear loss per severe misplacement must be between 0.0 and 9.9."),
      ORV_CROP_CASE(set_crop_ear_loss_per_moderate_misplacement, ear_loss_per_moderate_misplacement, 0.1f, -1.0f,
                    "The ear loss per moderate misplacement must be between 0.0 and 9.9."),
      ORV_CROP_CASE(set_crop_ears_per_bushel, ears_per_bushel, 9999.0f, 10000.0f,
                    "The ears per bushel must be between 0 and 9999."),
      ORV_CROP_CASE(set_crop_price_per_bushel, price_per_bushel, 2.5f, -0.5f,
                    "The price per bushel must be between 0.00 and 9999.99."),
      ORV_CROP_CASE(set_crop_loss_good_threshold, loss_good_threshold, 0.0f, -1.0f,
                    "The loss good limit must be between 0.00 and 9999.99."),
      ORV_CROP_CASE(set_crop_loss_alert_threshold, loss_alert_threshold, 9999.99f, 10000.5f,
                    "The loss alert limit must be between 0.00 and 9999.99."),
      ORV_CROP_CASE(set_crop_loss_alarm_threshold, loss_alarm_threshold, 20.0f, -2.0f,
                    "The loss alarm limit must be between 0.00 and 9999.99."),
      ORV_CROP_CASE(set_crop_moderate_misplacement_threshold, moderate_misplacement_threshold, 0.5f, 0.4f,
                    "The moderate misplaced seed limit must be between 0 and 20 in."),
      ORV_CROP_CASE(set_crop_severe_misplacement_threshold, severe_misplacement_threshold, 20.0f, 21.0f,
                    "The severe misplaced seed limit must be between 0 and 20 in."),
      ORV_CROP_CASE(set_crop_sri_alert_threshold, sri_alert_threshold, 35.0f, 0.5f,
                    "The SRI threshold must be between 1 and 35."),
      {"set_crop_population_auto_target_enabled",
       [](Handle h, const std::string& n) {
         return set_crop_population_auto_target_enabled(std::move(h), RyzelCrop::TYPE_OTHER, n, false);
       },
       [](const PlanterConfig_Crop& crop) {
         EXPECT_TRUE(crop.has_population_auto_target_enabled());  // stored although false is not the default
         EXPECT_FALSE(crop.population_auto_target_enabled());
       },
       nullptr, ""},
      ORV_CROP_CASE(set_crop_singulation_spacing_display_mode, singulation_spacing_display_mode, Display(2), Display(3),
                    "The singulation/spacing display mode is not one of the allowable options."),
      {"set_crop_default_population",
       [](Handle h, const std::string& n) {
         return set_crop_default_population(std::move(h), RyzelCrop::TYPE_OTHER, n, 28000.0);
       },
       [](const PlanterConfig_Crop& crop) { EXPECT_EQ(crop.default_population(), 28000.0); }, nullptr, ""},
      ORV_CROP_CASE(set_crop_serial_drive_incremental_change, serial_drive().incremental_change, 10.0f, 0.5f,
                    "The variable rate serial drive motor incremental change must be between 1 and 10."),
      ORV_CROP_CASE(set_crop_serial_drive_base_population, serial_drive().base_population, 30000.0, -1.0,
                    "The variable rate serial drive base population must be between 0 and 1000000 seeds/acre."),
      ORV_CROP_CASE(set_crop_display_population_adjustment, display_population_adjustment, 20000u, 0u,
                    "The population adjustment must be between 1 and 20000 seeds/acre."),
      ORV_CROP_CASE(set_crop_liquid_pressure_threshold_max, liquid_pressure_threshold_max, 100.0f, 100.5f,
                    "The upper liquid pressure threshold must be between 0 and 100 psi."),
      ORV_CROP_CASE(set_crop_liquid_pressure_threshold_min, liquid_pressure_threshold_min, 10.0f, -1.0f,
                    "The lower liquid pressure threshold must be between 0 and 100 psi."),
      ORV_CROP_CASE(set_crop_liquid_flow_deviation_limit, liquid_flow_deviation_limit, 50.0f, 50.5f,
                    "The liquid flow deviation limit must be between 0 and 50 Gal / Acre."),
      ORV_PRODUCT_CASE(set_crop_product_flow_alert, flow_alert, 95u, 95u,
                       "Invalid product when setting the flow alert"),
      ORV_PRODUCT_CASE(set_crop_product_flow_alarm, flow_alarm, 60u, 60u,
                       "Invalid product when setting the flow alarm"),
      ORV_PRODUCT_CASE(set_crop_product_tank_alert, tank_alert, 30u, 30u,
                       "Invalid product when setting the tank alert"),
      ORV_PRODUCT_CASE(set_crop_product_tank_alarm, tank_alarm, 5u, 5u, "Invalid product when setting the tank alarm"),
      ORV_PRODUCT_CASE(set_crop_product_low_pressure_warning, low_pressure_warning, 12.5f, 12.5f,
                       "Invalid product when setting the low pressure warning"),
      ORV_PRODUCT_CASE(set_crop_product_meridox_target_or_auto, meridox_target_or_auto, 3.0f, 3.0f,
                       "Invalid product when setting the Meridox target or auto"),
      ORV_PRODUCT_CASE(set_crop_product_enable_flow_alert, enable_flow_alert, false, false,
                       "Invalid product when setting the enable/dsable flow alert"),
      ORV_PRODUCT_CASE(set_crop_product_enable_flow_alarm, enable_flow_alarm, false, false,
                       "Invalid product when setting the enable/dsable flow alarm"),
      ORV_PRODUCT_CASE(set_crop_product_enable_tank_alert, enable_tank_alert, false, false,
                       "Invalid product when setting the enable/dsable tank alert"),
      ORV_PRODUCT_CASE(set_crop_product_enable_tank_alarm, enable_tank_alarm, false, false,
                       "Invalid product when setting the enable/dsable tank alarm"),
      ORV_PRODUCT_CASE(set_crop_product_enable_low_pressure_warning, enable_low_pressure_warning, false, false,
                       "Invalid product when setting the enable/dsable low pressure warning"),
      ORV_PRODUCT_CASE(set_crop_product_row_failure_action, row_failure_action, RowAction(2), RowAction(2),
                       "Invalid product when setting the row failure action"),
      ORV_PRODUCT_CASE(set_crop_product_tank_action, tank_alert_alarm_action, TankAction(1), TankAction(1),
                       "Invalid product when setting the tank alert/alarm action"),
  };
}

#undef ORV_CROP_CASE
#undef ORV_PRODUCT_CASE

TEST(FieldEditsTest, EveryTableOperationHasACase) {
  std::set<std::string> covered;
  for (const FieldCase& c : field_cases()) covered.insert(c.operation);
  for (const ElementCase& c : element_cases()) covered.insert(c.operation);
  for (const CropFieldCase& c : crop_field_cases()) covered.insert(c.operation);
  EXPECT_EQ(covered, kTableOperations);
}

TEST(FieldEditsTest, EveryCropOperationWritesTheNamedCropAndIsRefusedOutsideItsLimits) {
  const PlanterConfig current =
      config_with_crops({{RyzelCrop::TYPE_CORN, "Corn"}, {RyzelCrop::TYPE_OTHER, "Beans"}}, 0);
  for (const CropFieldCase& c : crop_field_cases()) {
    SCOPED_TRACE(c.operation);
    {
      OpenChange change(current);
      const ValidationResult result = c.valid(change.handle(), "Beans");
      EXPECT_TRUE(result.ok) << result.message;
      const std::vector<PlanterConfig> committed = change.release();
      ASSERT_EQ(committed.size(), 1u);
      ASSERT_EQ(committed[0].crop_size(), 2);
      c.expect_committed(committed[0].crop(1));
      EXPECT_EQ(committed[0].crop(0).ByteSizeLong(), 0u) << "the other crop is written";
    }
    {
      OpenChange change(current);
      EXPECT_EQ(c.valid(change.handle(), "Wheat").message, "Invalid crop");
      EXPECT_TRUE(change.release().empty());
    }
    if (!c.refused) continue;
    OpenChange change(current);
    const ValidationResult result = c.refused(change.handle());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(change.release().empty());
  }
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
