// The limits of the fertility section and its products: setup, pump,
// pressure and flow, and rate fields, in both unit systems.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/limits/display_units_test_base.h"
#include "config/limits/limit_case_table.h"
#include "config/limits/limit_tables.h"

namespace veltrin::config {
namespace {

using FertilityLimitTablesTest = EnglishUnitsTest;

// Both ends of a range belong to it: 54 sections pass and 55 fail. The section count starts at 0,
// but the row section starts at -1, so it needs a signed field and -2 is its first bad value. The
// application offsets reach from -120 to 180 in, not the same distance both ways, and swapping the
// sign of a value can therefore turn a pass into a failure: 180 passes, -180 does not.
TEST_F(FertilityLimitTablesTest, SectionAndProductSetup) {
  // A case holds its name, the check to run, the unit flag (0 English, 1 metric) and the sentence
  // expected. limit_check_number takes a bare option number, which is how values outside an enum
  // such as 5 can be tried. Sentences are compared word for word, so the capital S in the
  // fertility system text counts. Bounds in them are converted and rounded: -120 and 180 in times
  // 2.54 are -304.8 and 457.2, shown as -305 and 457 cm, and 10000 gallons times 3.785412 is shown
  // as 37854 liters.
  const FixedLimitCase cases[] = {
      {"system 4", limit_check_number(&PlanterConfig_CTFertility_fertility_system_limits, 4), 0, ""},
      {"system 5 names the capital S", limit_check_number(&PlanterConfig_CTFertility_fertility_system_limits, 5), 0,
       "The fertility System is not one of the allowable options."},
      {"section count 54", limit_check(&PlanterConfig_Fertility_CTProduct_section_count_limits, 54u), 0, ""},
      {"section count 55", limit_check(&PlanterConfig_Fertility_CTProduct_section_count_limits, 55u), 1,
       "The fertility product section count must be between 0 and 54."},
      {"row section -1", limit_check(&PlanterConfig_Fertility_CTProduct_row_section_limits, -1), 0, ""},
      {"row section -2", limit_check(&PlanterConfig_Fertility_CTProduct_row_section_limits, -2), 0,
       "The fertility product row section must be between -1 and 54."},
      {"row section 55", limit_check(&PlanterConfig_Fertility_CTProduct_row_section_limits, 55), 0,
       "The fertility product row section must be between -1 and 54."},
      {"swath style 3", limit_check_number(&PlanterConfig_Fertility_CTProduct_swath_control_style_limits, 3), 0, ""},
      {"swath style 4", limit_check_number(&PlanterConfig_Fertility_CTProduct_swath_control_style_limits, 4), 0, ""},
      {"swath style 5", limit_check_number(&PlanterConfig_Fertility_CTProduct_swath_control_style_limits, 5), 0,
       "The fertility product swath control style is not one of the allowable options."},
      {"pump module 7", limit_check_number(&PlanterConfig_Fertility_CTProduct_pump_control_module_limits, 7), 0, ""},
      {"pump module 8", limit_check_number(&PlanterConfig_Fertility_CTProduct_pump_control_module_limits, 8), 0,
       "The fertility product pump control module is not one of the allowable options."},
      {"coverage offset -1000", limit_check(&PlanterConfig_Fertility_CTProduct_coverage_offset_limits, -1000), 0, ""},
      {"coverage offset 1001", limit_check(&PlanterConfig_Fertility_CTProduct_coverage_offset_limits, 1001), 0,
       "The fertility product coverage offset must be between -1000 and 1000 %."},
      {"position 180", limit_check(&PlanterConfig_Fertility_CTProduct_application_position_limits, 180.0f), 0, ""},
      {"position 180.01", limit_check(&PlanterConfig_Fertility_CTProduct_application_position_limits, 180.01f), 0,
       "The fertility product application position must be between -120 and 180 in."},
      {"position metric", limit_check(&PlanterConfig_Fertility_CTProduct_application_position_limits, -121.0f), 1,
       "The fertility product application position must be between -305 and 457 cm."},
      {"swath start -120",
       limit_check(&PlanterConfig_Fertility_CTProduct_swath_start_application_offset_limits, -120.0f), 0, ""},
      {"swath stop 180.01",
       limit_check(&PlanterConfig_Fertility_CTProduct_swath_stop_application_offset_limits, 180.01f), 0,
       "The fertility product swath stop application offset must be between -120 and 180 in."},
      {"tank 10000", limit_check(&PlanterConfig_Fertility_CTProduct_tank_volume_limits, 10000.0f), 0, ""},
      {"tank below", limit_check(&PlanterConfig_Fertility_CTProduct_tank_volume_limits, -0.5f), 0,
       "The product tank volume must be between 0 and 10000 gallons."},
      {"tank metric", limit_check(&PlanterConfig_Fertility_CTProduct_tank_volume_limits, -0.5f), 1,
       "The product tank volume must be between 0 and 37854 liters."},
      {"placement 9", limit_check_number(&PlanterConfig_Fertility_CTProduct_placement_hardware_limits, 9), 0,
       "The placement hardware is not one of the allowable options."},
      {"control style 4", limit_check_number(&PlanterConfig_Fertility_CTProduct_control_style_limits, 4), 0,
       "The fertility product control style is not one of the allowable options."},
      {"flow source 3", limit_check_number(&PlanterConfig_Fertility_CTProduct_flow_measurement_source_limits, 3), 0,
       "The fertility product flow measurement source is not one of the allowable options."},
      {"empty blend name", limit_check(&PlanterConfig_Fertility_CTProduct_blend_name_limits, std::string()), 0, ""},
      {"no seed mode", limit_check(&PlanterConfig_CTFertility_kdose_no_seed_mode_limits, true), 0, ""},
  };
  // Switching a case to metric changes its sentence and not its verdict: the tank cases try the
  // same -0.5 gallons under both flags.
  run_limit_cases(cases);
}

// The order of options is part of the result, as the lists are compared element by element. Swath
// style 4 stands before 3, so the list must not be sorted by number, and the pressure sensor types
// jump from 0 to 4, so a range check between the two ends would let 2 through.
TEST_F(FertilityLimitTablesTest, SwathControlStylesKeepTheirDeclarationOrder) {
  std::vector<int> options;
  // The loop reads a member of the temporary limits directly, which keeps the whole temporary
  // alive until the loop ends. An accessor function returning a reference would not do so before
  // C++23.
  for (const auto option : PlanterConfig_Fertility_CTProduct_swath_control_style_limits().options)
    options.push_back(option);
  EXPECT_EQ(options, (std::vector<int>{0, 1, 2, 4, 3}));
  // The same vector serves both builders and is emptied between them; without that the second
  // comparison would see the five swath styles first.
  options.clear();
  for (const auto option : PlanterConfig_Fertility_CTProduct_pressure_sensor_type_limits().options)
    options.push_back(option);
  EXPECT_EQ(options, (std::vector<int>{0, 4}));
}

// Lower bounds differ from field to field and are not always zero: the PWM frequency starts at
// 133, the PWM bump at 1 and the calibration times at 2 seconds, so a zero bump fails while a zero
// duty cycle passes. The percentages stop at 100 whether the field is a whole number (101 fails)
// or a float (100.5 fails). Pulses per gallon take anything, even -5, although the field has
// units.
TEST_F(FertilityLimitTablesTest, PumpPressureAndFlow) {
  // Metric bounds come from the English ones and are rounded only for the sentence: 1200 psi times
  // 6.8947625 is 8273.7, shown as 8274 kPa, 100 psi is 689.48, shown as 689, and 162 gallons per
  // minute times 3.785412 is 613.2, shown as 613. The value 1200.5 psi is compared before that
  // rounding. Fields without units, or with units common to both systems such as seconds, give the
  // same sentence for flag 0 and 1.
  const FixedLimitCase cases[] = {
      {"pwm frequency 133", limit_check(&PlanterConfig_Fertility_CTProduct_pump_pwm_frequency_limits, 133u), 0, ""},
      {"pwm frequency 1000", limit_check(&PlanterConfig_Fertility_CTProduct_pump_pwm_frequency_limits, 1000u), 0, ""},
      {"pwm frequency 132", limit_check(&PlanterConfig_Fertility_CTProduct_pump_pwm_frequency_limits, 132u), 1,
       "The fertility product pump PWM frequency must be between 133 and 1000."},
      {"pwm frequency 1001", limit_check(&PlanterConfig_Fertility_CTProduct_pump_pwm_frequency_limits, 1001u), 0,
       "The fertility product pump PWM frequency must be between 133 and 1000."},
      {"bump 0", limit_check(&PlanterConfig_Fertility_CTProduct_target_pwm_bump_limits, 0u), 0,
       "The fertility product target pwm bump must be between 1 and 10 %."},
      {"bump 1", limit_check(&PlanterConfig_Fertility_CTProduct_target_pwm_bump_limits, 1u), 0, ""},
      {"bump 10", limit_check(&PlanterConfig_Fertility_CTProduct_target_pwm_bump_limits, 10u), 0, ""},
      {"bump 11", limit_check(&PlanterConfig_Fertility_CTProduct_target_pwm_bump_limits, 11u), 0,
       "The fertility product target pwm bump must be between 1 and 10 %."},
      {"duty cycle 0", limit_check(&PlanterConfig_Fertility_CTProduct_pump_cal_duty_cycle_0_limits, 0u), 0, ""},
      {"manual pwm 101", limit_check(&PlanterConfig_Fertility_CTProduct_manual_pwm_percent_limits, 101u), 0,
       "The manual pwm percent must be between 0 and 100 %."},
      {"ball position 100.5", limit_check(&PlanterConfig_Fertility_CTProduct_ball_position_maximum_limits, 100.5f), 0,
       "The fertility product ball_position_maximum must be between 0 and 100 %."},
      {"pwm maximum 100.5", limit_check(&PlanterConfig_Fertility_CTProduct_pump_pwm_maximum_limits, 100.5f), 0,
       "The fertility product pump pwm maximum must be between 0 and 100 %."},
      {"encoder 1001", limit_check(&PlanterConfig_Fertility_CTProduct_encoder_pulses_per_rev_limits, 1001u), 1,
       "The fertility product encoder pulses per revolution must be between 0 and 1000."},
      {"sensor type 4", limit_check_number(&PlanterConfig_Fertility_CTProduct_pressure_sensor_type_limits, 4), 0, ""},
      {"sensor type 2", limit_check_number(&PlanterConfig_Fertility_CTProduct_pressure_sensor_type_limits, 2), 0,
       "The fertility product pressure sensor type is not one of the allowable options."},
      {"voltage 15", limit_check(&PlanterConfig_Fertility_CTProduct_pressure_sensor_voltage_zero_psi_limits, 15.0f), 0,
       ""},
      {"voltage 15.5", limit_check(&PlanterConfig_Fertility_CTProduct_pressure_sensor_voltage_max_psi_limits, 15.5f), 0,
       "The fertility product pressure sensor voltage max PSI must be between 0 and 15 V."},
      {"voltage range 3",
       limit_check_number(&PlanterConfig_Fertility_CTProduct_pressure_sensor_voltage_range_limits, 3), 0,
       "The fertility product pressure sensor voltage range is not one of the allowable options."},
      {"sensor max 1200", limit_check(&PlanterConfig_Fertility_CTProduct_pressure_sensor_max_psi_limits, 1200.0f), 0,
       ""},
      {"sensor max 1200.5", limit_check(&PlanterConfig_Fertility_CTProduct_pressure_sensor_max_psi_limits, 1200.5f), 0,
       "The fertility product pressure sensor max PSI must be between 0 and 1200 psi."},
      {"sensor max metric", limit_check(&PlanterConfig_Fertility_CTProduct_pressure_sensor_max_psi_limits, 1200.5f), 1,
       "The fertility product pressure sensor max PSI must be between 0 and 8274 kPa."},
      {"auto minimum 100", limit_check(&PlanterConfig_Fertility_CTProduct_system_pressure_auto_minimum_limits, 100.0f),
       0, ""},
      {"hold metric", limit_check(&PlanterConfig_Fertility_CTProduct_system_pressure_hold_limits, 100.5f), 1,
       "The fertility product system pressure hold must be between 0 and 689 kPa."},
      {"flow 162", limit_check(&PlanterConfig_Fertility_CTProduct_pump_cal_flow_0_limits, 162.0f), 0, ""},
      {"flow metric", limit_check(&PlanterConfig_Fertility_CTProduct_pump_cal_flow_1_limits, 162.5f), 1,
       "The fertility product pump cal flow 1 must be between 0 and 613 liters/minute."},
      {"cal status 3", limit_check_number(&PlanterConfig_Fertility_CTProduct_pump_cal_status_limits, 3), 0,
       "The fertility product pump calibration status is not one of the allowable options."},
      {"stepped off 1.9", limit_check(&PlanterConfig_Fertility_CTProduct_pump_cal_stepped_to_off_time_limits, 1.9f), 0,
       "The fertility product pump cal stepped to off time must be between 2 and 20 seconds."},
      {"settling 20", limit_check(&PlanterConfig_Fertility_CTProduct_pump_cal_at_rate_settling_time_limits, 20.0f), 0,
       ""},
      {"recording 20.1", limit_check(&PlanterConfig_Fertility_CTProduct_pump_cal_at_rate_recording_time_limits, 20.1f),
       1, "The fertility product pump cal at rate recording time must be between 2 and 20 seconds."},
      {"pulses negative", limit_check(&PlanterConfig_Fertility_CTProduct_flow_meter_pulses_per_gallon_limits, -5.0f), 0,
       ""},
      {"pulses 0", limit_check(&PlanterConfig_Fertility_CTProduct_flow_meter_pulses_per_gallon_limits, 0.0f), 1, ""},
      {"adjustment -30", limit_check(&PlanterConfig_Fertility_CTProduct_flow_rate_adjustment_pct_limits, -30), 0, ""},
      {"adjustment 30", limit_check(&PlanterConfig_Fertility_CTProduct_flow_rate_adjustment_pct_limits, 30), 0, ""},
      {"adjustment -31", limit_check(&PlanterConfig_Fertility_CTProduct_flow_rate_adjustment_pct_limits, -31), 1,
       "The fertility product flow rate adjustment must be between -30 and 30."},
      {"adjustment 31", limit_check(&PlanterConfig_Fertility_CTProduct_flow_rate_adjustment_pct_limits, 31), 0,
       "The fertility product flow rate adjustment must be between -30 and 30."},
      {"pump style 6", limit_check_number(&PlanterConfig_Fertility_CTProduct_pump_style_limits, 6), 0,
       "The fertility product pump style is not one of the allowable options."},
  };
  run_limit_cases(cases);
}

// The rates do not share one ceiling. A default rate or saved manual rate stops at 100 gallons per
// acre, a section rate at 3, and the set-point goes on to 500, so 101 passes as a set-point and
// fails as a manual rate. The allowed errors start at 1 %, and their minimum and maximum fields
// share one sentence, so the message alone does not tell them apart.
TEST_F(FertilityLimitTablesTest, Rates) {
  // With about 9.354 liters per hectare to a gallon per acre, 100 is shown as 935, 3 as 28 and 500
  // as 4677; 20 mph times 1.609344 is 32.2, shown as 32 km/h. The set-point text says gal/acre
  // where the other rates say gallons/acre, and the expected sentences keep that difference. The
  // calibration mass accepts even -1e9.
  const FixedLimitCase cases[] = {
      {"default 100", limit_check(&PlanterConfig_Fertility_CTProduct_default_rate_limits, 100.0f), 0, ""},
      {"default 100.5", limit_check(&PlanterConfig_Fertility_CTProduct_default_rate_limits, 100.5f), 0,
       "The fertility product default rate must be between 0 and 100 gallons/acre."},
      {"target minimum metric", limit_check(&PlanterConfig_Fertility_CTProduct_target_rate_minimum_limits, 100.5f), 1,
       "The fertility product target rate minimum must be between 0 and 935 liters/hectare."},
      {"target maximum 0", limit_check(&PlanterConfig_Fertility_CTProduct_target_rate_maximum_limits, 0.0f), 0, ""},
      {"set-point 101", limit_check(&PlanterConfig_Fertility_CTProduct_liquid_rate_limits, 101.0f), 0, ""},
      {"set-point 500.5", limit_check(&PlanterConfig_Fertility_CTProduct_liquid_rate_limits, 500.5f), 0,
       "The fertility product rate set-point must be between 0 and 500 gal/acre."},
      {"set-point metric", limit_check(&PlanterConfig_Fertility_CTProduct_liquid_rate_limits, 500.5f), 1,
       "The fertility product rate set-point must be between 0 and 4677 liters/hectare."},
      {"manual rate 101", limit_check(&PlanterConfig_Fertility_CTProduct_section_manual_rate_limits, 101.0f), 0,
       "The fertility product saved manual rate must be between 0 and 100 gallons/acre."},
      {"section minimum 3", limit_check(&PlanterConfig_Fertility_CTProduct_minimum_section_rate_limits, 3.0f), 0, ""},
      {"section maximum 3.5", limit_check(&PlanterConfig_Fertility_CTProduct_maximum_section_rate_limits, 3.5f), 1,
       "The fertility product maximum section flow rate must be between 0 and 28 liters/hectare."},
      {"error 0", limit_check(&PlanterConfig_Fertility_CTProduct_min_rate_target_allowed_error_limits, 0.0f), 0,
       "The fertility product target rate error must be between 1 and 50 %."},
      {"error 50", limit_check(&PlanterConfig_Fertility_CTProduct_min_rate_target_allowed_error_limits, 50.0f), 0, ""},
      {"error 50.5", limit_check(&PlanterConfig_Fertility_CTProduct_max_rate_target_allowed_error_limits, 50.5f), 0,
       "The fertility product target rate error must be between 1 and 50 %."},
      {"speed 20", limit_check(&PlanterConfig_Fertility_CTProduct_target_speed_minimum_limits, 20.0f), 0, ""},
      {"speed 20.5", limit_check(&PlanterConfig_Fertility_CTProduct_target_speed_maximum_limits, 20.5f), 0,
       "The fertility product target speed maximum must be between 0 and 20 mph."},
      {"speed metric", limit_check(&PlanterConfig_Fertility_CTProduct_target_speed_minimum_limits, 20.5f), 1,
       "The fertility product target speed minimum must be between 0 and 32 km/h."},
      {"vr mode 4", limit_check_number(&PlanterConfig_Fertility_CTProduct_saved_vr_mode_limits, 4), 0, ""},
      {"vr mode 5", limit_check_number(&PlanterConfig_Fertility_CTProduct_saved_vr_mode_limits, 5), 0,
       "The fertility product saved variable rate mode is not one of the allowable options."},
      {"manual mode 2", limit_check_number(&PlanterConfig_Fertility_CTProduct_vr_manual_mode_limits, 2), 0,
       "The fertility product variable rate manual mode is not one of the allowable options."},
      {"end row 2", limit_check_number(&PlanterConfig_Fertility_CTProduct_end_row_rate_adjustment_limits, 2), 0, ""},
      {"end row 3", limit_check_number(&PlanterConfig_Fertility_CTProduct_end_row_rate_adjustment_limits, 3), 0,
       "The fertility product end row rate adjustment is not one of the allowable options."},
      {"cal mass negative", limit_check(&PlanterConfig_Fertility_CTProduct_cal_mass_limits, -1e9), 0, ""},
      {"use current rate", limit_check(&PlanterConfig_Fertility_CTProduct_use_current_rate_limits, true), 0, ""},
  };
  run_limit_cases(cases);
}

// The metric factors are exactly the tables' constants: the rates' full
// double, the set-points' float, and the floats of the other units.
TEST_F(FertilityLimitTablesTest, MetricFactorsAndUnitTexts) {
  struct FactorCase {
    const char* what;
    // The builders return limits typed by their value, float for the rates and unsigned for the
    // PWM frequency. Converting the result to ValueLimitsBase leaves the part that does not depend
    // on that type, so one table can hold them all. Each call builds the limits anew when the case
    // runs, not when the table is made.
    std::function<ValueLimitsBase()> limits;
    // Multiplies an English number into a metric one, so the pulses use 0.26417202, the inverse of
    // the tank's 3.785412: a liter is smaller than a gallon and gets fewer pulses. Limits without
    // units carry 1.
    double factor;
    const char* english_units;
    const char* metric_units;
  };
  // Float factors are written as a float literal widened to double. Widening keeps the float's own
  // rounding, whereas the bare double literal 3.785412 is a slightly different number and would
  // not compare equal. The two rate factors, 9.353956948972694 and 9.353957f, agree to about six
  // decimals and show the same whole liters for these ranges, yet they are distinct values and
  // must not be merged.
  const FactorCase cases[] = {
      {"default rate", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_default_rate_limits()); },
       9.353956948972694, "gallons/acre", "liters/hectare"},
      {"section rate", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_minimum_section_rate_limits()); },
       9.353956948972694, "gallons/acre", "liters/hectare"},
      {"set-point", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_liquid_rate_limits()); },
       static_cast<double>(9.353957f), "gal/acre", "liters/hectare"},
      {"tank", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_tank_volume_limits()); },
       static_cast<double>(3.785412f), "gallons", "liters"},
      {"pressure", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_system_pressure_manual_limits()); },
       static_cast<double>(6.8947625f), "psi", "kPa"},
      {"speed", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_target_speed_minimum_limits()); },
       static_cast<double>(1.609344f), "mph", "km/h"},
      {"offset", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_application_position_limits()); },
       static_cast<double>(2.54f), "in", "cm"},
      {"pulses",
       [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_flow_meter_pulses_per_gallon_limits()); },
       static_cast<double>(0.26417202f), "pulses/gallon", "pulses/liter"},
      {"no units", [] { return ValueLimitsBase(PlanterConfig_Fertility_CTProduct_pump_pwm_frequency_limits()); }, 1.0,
       "", ""},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ValueLimitsBase limits = c.limits();
    // EXPECT_EQ on doubles asks for exact equality, so a factor rounded to fewer digits, or taken
    // from a float where a double belongs, fails here even when the shown bounds would come out
    // the same.
    EXPECT_EQ(limits.factor, c.factor);
    EXPECT_EQ(limits.english_text.units, c.english_units);
    EXPECT_EQ(limits.metric_text.units, c.metric_units);
  }
  // These limits refuse nothing, yet they still carry the factor and both unit names checked
  // above, so the absence of a range must not be read as an absence of units.
  EXPECT_TRUE(PlanterConfig_Fertility_CTProduct_flow_meter_pulses_per_gallon_limits().accepts_all);
}

}  // namespace
}  // namespace veltrin::config
