// Every field of a crop, its seed hybrids and liquid products, and of the
// fertility products: a value written and then cleared leaves the overlay
// without the field, and the wrapper and the overlay read exactly the
// field's default; a list reads the stored list again, a sub-message is no
// longer held.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ct_clear_cases.h"

namespace veltrin::config {
namespace {

// One crop and one fertility product, each with one element in every list.
PlanterConfig one_crop_and_product() {
  PlanterConfig config = one_element_per_list();
  PlanterConfig_Crop& crop = *config.add_crop();
  crop.add_seed_hybrid()->add_row_active(true);
  crop.add_seed_active_index(0);
  crop.add_product();
  PlanterConfig_Fertility_Product& product = *config.mutable_fertility()->add_product();
  product.add_row_section(1);
  product.add_row_enabled(true);
  product.add_row_adjustment(1.0f);
  product.add_liquid_rate(5.0f);
  product.add_section_manual_rate(5.0f);
  config.mutable_fertility()->add_liquid_blend_list();
  return config;
}

PlanterConfig_CTCrop& crop(SectionsTree& t) { return *t.root.mutable_crop(0); }

std::vector<ClearCase> crop_clear_cases() {
  return {
      CT_CLEAR_CHILD_CASE(crop(t), PlanterConfig_CTCrop, ryzel),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, active, true, false),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, averaging_window_size, 301u, 300u),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, moderate_misplacement_threshold, 5.25f, 4.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, severe_misplacement_threshold, 3.75f, 2.5f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, population_alert_deviation, 1001.25f, 1000.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, population_alarm_low_pct, 81.25f, 80.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, singulation_alert_limit, 99.75f, 98.5f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, singulation_alarm_limit, 98.25f, 97.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, sri_alert_threshold, 21.25f, 20.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, spacing_alert_limit, 91.25f, 90.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ride_quality_alert_limit, 91.25f, 90.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ground_contact_alert_limit, 96.25f, 95.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ear_loss_per_skip, 2.05f, 0.8f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ear_loss_per_double, 1.65f, 0.4f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ear_loss_per_severe_misplacement, 1.45f, 0.2f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ear_loss_per_moderate_misplacement, 1.35f, 0.1f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, ears_per_bushel, 141.25f, 140.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, price_per_bushel, 3.75f, 2.5f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, loss_good_threshold, 5.25f, 4.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, loss_alert_threshold, 8.75f, 7.5f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, loss_alarm_threshold, 21.25f, 20.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, liquid_pressure_threshold_max, 81.25f, 80.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, liquid_pressure_threshold_min, 1.25f, 0.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, liquid_flow_deviation_limit, 6.25f, 5.0f),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, population_auto_target_enabled, false, true),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, singulation_spacing_display_mode,
                    PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF,
                    PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ON),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, display_population_adjustment, 501u, 500u),
      CT_CLEAR_CHILD_CASE(crop(t), PlanterConfig_CTCrop, planter_config),
      CT_CLEAR_CHILD_CASE(crop(t), PlanterConfig_CTCrop, vr_drive),
      CT_CLEAR_CHILD_CASE(crop(t), PlanterConfig_CTCrop, serial_drive),
      CT_CLEAR_LIST_CASE(crop(t), PlanterConfig_CTCrop, seed_hybrid),
      CT_CLEAR_LIST_CASE(crop(t), PlanterConfig_CTCrop, seed_active_index),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, seed_selected_index, 1u, 0u),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, default_population, 32001.25, 32000.0),
      CT_CLEAR_CASE(crop(t), PlanterConfig_CTCrop, default_tank, 1u, 0u),
      CT_CLEAR_LIST_CASE(crop(t), PlanterConfig_CTCrop, product),
      CT_CLEAR_CHILD_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, ryzel),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, active, 0, -1),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, active_tank, 1u, 0u),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, rows,
                    PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL,
                    PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE),
      CT_CLEAR_LIST_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, row_active),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, lot_number, std::string("x"),
                    std::string()),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, shape, std::string("x"),
                    std::string()),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, seeds_per_unit, 80001u, 80000u),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, seeds_per_pound, 1.25, 0.0),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, pounds_per_unit, 1.25, 0.0),
      CT_CLEAR_CASE(*crop(t).mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, size_setting,
                    PlanterConfig_Crop_SeedHybrid::SEED_SIZE_POUNDS_PER_UNIT,
                    PlanterConfig_Crop_SeedHybrid::SEED_SIZE_SEEDS_PER_POUND),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, flow_alert, 91u, 90u),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, flow_alarm, 71u, 70u),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, tank_alert, 26u, 25u),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, tank_alarm, 11u, 10u),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, low_pressure_warning, 11.25f, 10.0f),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, meridox_target_or_auto, 1.25f, 0.0f),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, enable_flow_alert, false, true),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, enable_flow_alarm, false, true),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, enable_tank_alert, false, true),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, enable_tank_alarm, false, true),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, enable_low_pressure_warning, false,
                    true),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, row_failure_action,
                    PlanterConfig_Crop_Product::LIQUID_ROW_FAILURE_ACTION_JUMP_DASHBOARD,
                    PlanterConfig_Crop_Product::LIQUID_ROW_FAILURE_ACTION_JUMP_BAR_CHART),
      CT_CLEAR_CASE(*crop(t).mutable_product(0), PlanterConfig_Crop_CTProduct, tank_alert_alarm_action,
                    PlanterConfig_Crop_Product::LIQUID_TANK_ACTION_JUMP_DASHBOARD,
                    PlanterConfig_Crop_Product::LIQUID_TANK_ACTION_JUMP_TANK),
      CT_CLEAR_CASE(*t.root.mutable_fertility(), PlanterConfig_CTFertility, fertility_system,
                    PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD, PlanterConfig_Fertility::FERTILITY_SYSTEM_NONE),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility(), PlanterConfig_CTFertility, product),
      CT_CLEAR_CASE(*t.root.mutable_fertility(), PlanterConfig_CTFertility, kdose_no_seed_mode, true, false),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility(), PlanterConfig_CTFertility, liquid_blend_list),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, enabled, true,
                    false),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_control_module, PlanterConfig_Fertility_Product::PUMP_CONTROL_MODULE_KDOSE_1,
                    PlanterConfig_Fertility_Product::PUMP_CONTROL_MODULE_NONE),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    row_control_module, PlanterConfig_Fertility_Product::ROW_CONTROL_MODULE_HD_1,
                    PlanterConfig_Fertility_Product::ROW_CONTROL_MODULE_NONE),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    row_monitor_module, PlanterConfig_Fertility_Product::ROW_MONITOR_MODULE_MERIDOX_1,
                    PlanterConfig_Fertility_Product::ROW_MONITOR_MODULE_NONE),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, blend_name,
                    std::string("x"), std::string()),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    swath_control_style, PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_SINGLE_ROW,
                    PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_TIED_TO_SEEDING),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, section_count,
                    1u, 0u),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                         row_section),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    swath_start_application_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    swath_stop_application_offset, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    coverage_pattern, PlanterConfig_Fertility_Product::COVERAGE_PATTERN_UNDER_APPLY,
                    PlanterConfig_Fertility_Product::COVERAGE_PATTERN_SPLIT_50_50),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, coverage_offset,
                    1, 0),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, enabled_rows,
                    PlanterConfig::ACTIVE_ROWS_ODD, PlanterConfig::ACTIVE_ROWS_ALL),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                         row_enabled),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    application_position, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, tank_volume,
                    301.25f, 300.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    deprecated_pump_style, PlanterConfig_Fertility_Product::DEPRECATED_PUMP_STYLE_ELECTRIC_PUMP,
                    PlanterConfig_Fertility_Product::DEPRECATED_PUMP_STYLE_DISABLED),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, pump_style,
                    PlanterConfig_Fertility_Product::PUMP_STYLE_ELECTRIC_DIAPHRAGM,
                    PlanterConfig_Fertility_Product::PUMP_STYLE_UNCONTROLLED),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    manual_pwm_percent, 26u, 25u),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_pwm_minimum, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_pwm_maximum, 96.25f, 95.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    encoder_pulses_per_rev, 101u, 100u),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    liquid_swath_control_enabled, true, false),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pressure_sensor_type, PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_CUSTOM,
                    PlanterConfig_Fertility_Product::PRESSURE_SENSOR_TYPE_VELTRIN),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pressure_sensor_voltage_zero_psi, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pressure_sensor_voltage_max_psi, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    system_pressure_mode_automatic, true, false),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    system_pressure_auto_minimum, 6.25f, 5.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    system_pressure_auto_maximum, 81.25f, 80.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    system_pressure_manual, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    system_pressure_hold, 1.25f, 0.0f),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                         row_adjustment),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, cal_mass, 1.25,
                    0.0),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, default_rate,
                    6.25f, 5.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    target_rate_minimum, 4.25f, 3.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    target_rate_maximum, 11.25f, 10.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    min_rate_target_allowed_error, 11.25f, 10.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    max_rate_target_allowed_error, 11.25f, 10.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    ball_position_maximum, 66.25f, 65.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    target_speed_minimum, 4.25f, 3.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    target_speed_maximum, 6.25f, 5.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, target_pwm_bump,
                    11u, 10u),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_cal_duty_cycle_0, 16u, 15u),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_cal_duty_cycle_1, 16u, 15u),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, pump_cal_flow_0,
                    1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, pump_cal_flow_1,
                    11.25f, 10.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, pump_cal_status,
                    PlanterConfig::CAL_STATUS_CALIBRATED, PlanterConfig::CAL_STATUS_UNCALIBRATED),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_cal_stepped_to_off_time, 6.25f, 5.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_cal_at_rate_settling_time, 21.25f, 20.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_cal_at_rate_recording_time, 6.25f, 5.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, saved_vr_mode,
                    PlanterConfig_VariableRate::VR_MODE_NOT_PRESENT, PlanterConfig_VariableRate::VR_MODE_MANUAL),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, vr_manual_mode,
                    PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE,
                    PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                         liquid_rate),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct, control_style,
                    PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD,
                    PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pump_pwm_frequency, 151u, 150u),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    flow_meter_pulses_per_gallon, 71.25f, 70.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    end_row_rate_adjustment, PlanterConfig_Fertility_Product::END_ROW_RATE_ADJUSTMENT_HALF,
                    PlanterConfig_Fertility_Product::END_ROW_RATE_ADJUSTMENT_NORMAL),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    use_current_rate, true, false),
      CT_CLEAR_LIST_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                         section_manual_rate),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    placement_hardware, PlanterConfig_Fertility_Product::PLACEMENT_HARDWARE_CRESSLY_TRI_BAND,
                    PlanterConfig_Fertility_Product::PLACEMENT_HARDWARE_OTHER),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    placement_hardware_name, std::string("x"), std::string("unspecified")),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    minimum_section_rate, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    maximum_section_rate, 1.25f, 0.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pressure_sensor_voltage_range,
                    PlanterConfig_Fertility_Product::PRESSURE_SENSOR_VOLTAGE_RANGE_NO_SENSOR,
                    PlanterConfig_Fertility_Product::PRESSURE_SENSOR_VOLTAGE_RANGE_0P5_TO_4P5),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    pressure_sensor_max_psi, 201.25f, 200.0f),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    flow_rate_adjustment_pct, 1, 0),
      CT_CLEAR_CASE(*t.root.mutable_fertility()->mutable_product(0), PlanterConfig_Fertility_CTProduct,
                    flow_measurement_source, PlanterConfig_Fertility_Product::FLOW_MEASUREMENT_SOURCE_MERIDOX_1,
                    PlanterConfig_Fertility_Product::FLOW_MEASUREMENT_SOURCE_KDOSE_HD),
  };
}

TEST(CTCropDefaults, ClearedFieldReadsExactlyItsDefault) {
  expect_no_fault(crop_clear_cases(), one_crop_and_product());
}

// The fields the crop, hybrid, crop product, fertility and fertility product
// declare themselves (not those of their nested configurations).
TEST(CTCropDefaults, CasesCoverEveryFieldOfTheCropAndFertility) {
  std::set<const CTField*> expected;
  for (const CTMessageTable* table :
       {&PlanterConfig_CTCrop_table, &PlanterConfig_Crop_CTSeedHybrid_table, &PlanterConfig_Crop_CTProduct_table,
        &PlanterConfig_CTFertility_table, &PlanterConfig_Fertility_CTProduct_table}) {
    for (const CTFieldInfo& field : table->fields) expected.insert(field.descriptor());
  }
  std::set<const CTField*> covered;
  for (const ClearCase& c : crop_clear_cases()) covered.insert(c.field);
  EXPECT_EQ(covered, expected);
}

}  // namespace
}  // namespace veltrin::config
