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
#include "config/edits/crops/crop_alert_edits.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/crops/crop_product_edits.h"
#include "config/edits/down_force/down_force_edits.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/edits/planter/gps_tractor_edits.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/edits/rates/population_edits.h"
#include "config/edits/planter/row_sensor_edits.h"
#include "config/edits/modules/sidedress_edits.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/modules/module_expected.h"
#include "config/health_checks/monitor_settings.h"
#include "config/rates/rate_mode_edits.h"
#include "open_change.h"
#include "support/recording_config_manager.h"

namespace {

using google::protobuf::util::MessageDifferencer;
using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population_Mode;
using veltrin::config::PlanterConfig_SwathControl_TimingCalMode;
using veltrin::config::set_insecticide_application_rate;
using veltrin::config::set_insecticide_cal_mass;
using veltrin::config::set_insecticide_cal_volume;
using veltrin::config::set_insecticide_delivery_offset;
using veltrin::config::set_insecticide_drive_ratio;
using veltrin::config::set_insecticide_product_start_delay;
using veltrin::config::set_insecticide_product_stop_delay;
using veltrin::config::set_planter_effective_planter_width;
using veltrin::config::set_planter_effective_row_spacing;
using veltrin::config::set_planter_model;
using veltrin::config::set_population_mode;
using veltrin::config::set_population_singulation_adjustment_meter_revs;
using veltrin::config::set_sidedress_effective_width;
using veltrin::config::set_sidedress_frame_type;
using veltrin::config::set_sidedress_hitch_type;
using veltrin::config::set_swath_control_clutch_cal_speed;
using veltrin::config::set_swath_control_coverage_offset;
using veltrin::config::set_swath_control_delay_cal_meter_rps;
using veltrin::config::set_swath_control_delay_cal_meter_rps_recommendation;
using veltrin::config::set_swath_control_liquid_swath_control_enabled;
using veltrin::config::set_swath_control_simulated_headlands_width;
using veltrin::config::set_swath_control_start_delay;
using veltrin::config::set_swath_control_start_delay_recommendation;
using veltrin::config::set_swath_control_stop_delay;
using veltrin::config::set_swath_control_stop_delay_recommendation;
using veltrin::config::set_swath_control_stop_delay_variation;
using veltrin::config::set_swath_control_stop_delay_variation_recommendation;
using veltrin::config::set_swath_control_timing_cal_mode;
using veltrin::config::set_variable_rate_drive_section_encoder_pulses_per_rev;
using veltrin::config::set_variable_rate_drive_section_gear_ratio;
using veltrin::config::set_variable_rate_drive_section_gear_ratio_recommendation;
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
using veltrin::config::set_wprism_blue_tank_z_value;
using veltrin::config::set_wprism_orange_tank_z_value;
using veltrin::config::set_wprism_target_transition_zone;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

// A row of the table in field_cases(): one editing operation, the change a good value commits and,
// where the limits turn something down, a bad value with its full message. The row holds callables
// instead of values because the operations take floats, integers, enums and strings; wrapping the
// call gives a single row type, so that one test loop can run them all. The callables capture
// nothing, so a row can be run again on another handle with the same outcome.
struct FieldCase {
  // The bare name, without a namespace. It does two jobs: SCOPED_TRACE prints it with a failure,
  // and EveryTableOperationHasACase looks for it among the names in kTableOperations. A misspelled
  // or qualified name therefore fails the coverage test even when the call in the row works. It
  // points to a string literal, which outlives the row.
  const char* operation;
  // The handle comes in by value and is moved on into the operation, so the caller keeps no handle
  // once the call is over. That matters because a change is committed when its handle is released:
  // the test reads the queue straight after this call and has to find the commit there.
  std::function<ValidationResult(Handle)> valid;
  // Applied to an empty PlanterConfig to build the whole message that the commit must equal. The
  // comparison thus covers the fields that were not meant to change as well: for set_planter_model
  // the expected message holds planter.model = "X" and nothing else, so an operation that also
  // wrote a neighbouring field would fail.
  std::function<void(PlanterConfig&)> expected_change;  // what the valid edit commits
  // A row that passes nullptr here gets an empty std::function. Calling one throws
  // std::bad_function_call, so a test has to check it first; each loop does so with the early
  // continue before its last block.
  std::function<ValidationResult(Handle)> refused;      // empty: the limits take every value
  // Compared as a whole string, so the range and the unit in the text are fixed by the test too.
  // Whoever changes a limit in an operation has to change the message in its row as well. It is ""
  // in rows without a refused value, where the tests never read it.
  std::string refusal;
};

// Turns a row of an operation table into a quoted name and a comma, so that the tables, expanded
// one after another, form the initializer list of a set of strings. The variadic part swallows the
// remaining columns, which differ from table to table. Most tables take two row macros and get
// this one for both, so their two kinds of row end up as names alike. A row for set_planter_model
// becomes "set_planter_model", whatever its other columns say.
#define ORV_EDIT_NAME(op, ...) #op,
// One table a line.
// clang-format off
const std::set<std::string> kTableOperations = {
    ORV_PLANTER_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_SWATH_CONTROL_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_POPULATION_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_DRIVE_SECTION_FIELD_EDITS(ORV_EDIT_NAME)
    ORV_SERIAL_DRIVE_FIELD_EDITS(ORV_EDIT_NAME)
    ORV_FERTILITY_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_INSECTICIDE_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_SIDEDRESS_WPRISM_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_HEALTH_CHECK_TIMESTAMP_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_FERTILITY_PRODUCT_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_FERTILITY_PRODUCT_SECTION_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_FERTILITY_SWATH_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_FERTILITY_SWATH_SECTION_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_DOWN_FORCE_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_NIMBREL_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_KALVORN_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_VELLOX_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_WEIGHT_MANAGEMENT_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_PLANTER_CONTROL_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_ADVANCED_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_NIMBREL_CONTROL_FACTOR_EDITS(ORV_EDIT_NAME)
    ORV_VELLOX_ROW_OVERRIDE_EDITS(ORV_EDIT_NAME)
    ORV_FIRMER_ROW_EDITS(ORV_EDIT_NAME)
    ORV_RETROVEL_ROW_EDITS(ORV_EDIT_NAME)
    ORV_GPS_TRACTOR_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_VARIABLE_RATE_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_RATE_MODE_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_MODULE_EXPECTED_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_LINTREL_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_KROTOR_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_CROP_ALERT_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_CROP_PRODUCT_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
    ORV_SIDEDRESS_PLANTER_FIELD_EDITS(ORV_EDIT_NAME, ORV_EDIT_NAME)
};
// clang-format on
#undef ORV_EDIT_NAME

// An operation on element `index` of a drive list: the valid value, and
// one its limits refuse.
struct ElementCase {
  // Serves the failure trace and the coverage test in the same way as the name in FieldCase, so it
  // has to match the operation's name in its table exactly.
  const char* operation;
  // The element that both the good and the bad value are sent to. In rows made by the macros the
  // same number is pasted into expect_committed, so the two agree; a row written by hand has to
  // keep them in step itself. Each case starts from a list without elements, so index 4 means that
  // the committed list holds five, 0 to 4.
  unsigned index;
  // The index is a parameter and not baked into the callable, so that the same good value can be
  // sent twice: to index, where it must be stored, and to bound, where it must be turned down. As
  // the value is known to be accepted, the second refusal can only come from the index.
  std::function<ValidationResult(Handle, unsigned)> valid;
  // Checks the committed configuration with gtest assertions and returns nothing. A failed ASSERT
  // in it leaves this callable and not the test around it; what it prevents is a read of an
  // element from a list that turned out too short.
  std::function<void(const PlanterConfig&)> expect_committed;
  // Called with index and never with bound. The position is then acceptable, and the refusal can
  // only come from the value.
  std::function<ValidationResult(Handle, unsigned)> refused;  // empty: the limits take every value
  std::string refusal;
  // With a bound of 6 the last usable element is 5. Several rows set index to bound - 1 so that
  // both sides of the edge are tested: 5 of 6 for the encoder pulses, 3 of 4 for the serial drive
  // base population, 53 of 54 for a sensor row.
  unsigned bound;  // the first index refused with bound_refusal
  // The default serves the drive lists, whose rows leave out this last initializer. ElementCase is
  // an aggregate, so an omitted trailing member takes its default. The rows of
  // grown_element_cases() give their own text here, such as "Invalid row".
  std::string bound_refusal = "Invalid drive section";
};

// Builds a row for one field of a drive list. The arguments are pasted as text, which is why the
// lambdas need no captures, and why a value has to be a plain constant: valid_value is evaluated
// once for the call and once for the check. The cast brings it to the getter's type before the
// comparison, so int16_t{100} is compared as the field's own type. W is used for nothing but the
// bound: 4 for the serial drive type, 6 for the other one.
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

// Rows for the two lists under variable_rate, the drive sections (six at most) and the serial
// drives (four at most). EveryListOperationGrowsItsListAndIsRefusedOutsideItsLimitsOrBound runs
// them together with grown_element_cases(), and the coverage test reads their names. A new
// operation on one of these lists needs its row here, or the coverage test fails.
std::vector<ElementCase> element_cases() {
  using Section = veltrin::config::PlanterConfig_VariableRate_CTDriveSection;
  using Serial = veltrin::config::PlanterConfig_VariableRate_CTSerialDrive;
  // Where a range has a clear edge, the values sit on it or close to it: 350 seeds per revolution
  // is stored and 351 refused, a stop delay of 10.0 is stored and 10.5 refused. The
  // recommendations take -1.0, below the 0 at which the delays themselves start, so a delay and
  // its recommendation cannot share one limit. The indexes vary from row to row, so lists of
  // different lengths get built: index 2 must give three elements.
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
         // Written out by hand because a bool has no value outside its limits, while
         // ORV_ELEMENT_CASE always fills in a refused call. The value is true, which can be told
         // apart from an element that was merely added and left alone.
         return set_variable_rate_drive_section_use_current_population(std::move(h), i, true);
       },
       [](const PlanterConfig& c) {
         // Element 4 needs 0 to 3 in front of it, so the list has to grow from nothing to five.
         // This is an ASSERT because the next line reads element 4, which would be out of range in
         // a shorter list.
         ASSERT_EQ(c.variable_rate().planting_drive_section_size(), 5);
         EXPECT_TRUE(c.variable_rate().planting_drive_section(4).use_current_population());
       },
       nullptr, "", 6u},
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_pump_liquid_ratio, planting_drive_section, Section,
                       pump_liquid_ratio, 0u, 0.5f, -1.0f, "The liquid ratio must be between 0.01 and 10.00 oz/rev."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_max_pump_rpm, planting_drive_section, Section, max_pump_rpm, 0u,
                       int16_t{10000}, int16_t{0}, "The maximum pump RPM must be between 1 and 10000 RPM."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_gear_ratio, planting_drive_section, Section, gear_ratio, 1u,
                       3.5f, 0.0f, "The meter drive gear ratio must be between 0.001 and 100.000."),
      ORV_ELEMENT_CASE(set_variable_rate_drive_section_gear_ratio_recommendation, planting_drive_section, Section,
                       gear_ratio_recommendation, 2u, -1.0f, 100.5f,
                       "The meter drive gear ratio recommendation must be between -1 and 100."),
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
         // The counterpart of the drive section row above for the serial drives, also by hand for
         // want of a refused value. It uses index 3, the last one these drives allow, so this row
         // tests the upper end of the list together with the flag.
         return set_variable_rate_serial_drive_use_current_population(std::move(h), i, true);
       },
       [](const PlanterConfig& c) {
         // Exactly four elements: writing the last one must fill the list and add nothing behind
         // it. The bound of this row, 4, is the very next index and must be refused.
         ASSERT_EQ(c.variable_rate().planting_serial_drive_size(), 4);
         EXPECT_TRUE(c.variable_rate().planting_serial_drive(3).use_current_population());
       },
       nullptr, "", 4u},
  };
}

#undef ORV_ELEMENT_CASE

// An operation on element `index` of a list that grows with default
// elements: the list (read from the committed configuration) holds index + 1
// of them.
#define ORV_GROWN_ELEMENT_CASE(op, list, f, index, valid_value, refused, text, bound, bound_text)    \
  ElementCase {                                                                                      \
#op, index, [](Handle h, unsigned i) { return op(std::move(h), i, valid_value); },                 \
        [](const PlanterConfig& c) {                                                                   \
          ASSERT_EQ(c.list().size(), static_cast<int>(index) + 1);                                     \
          EXPECT_EQ(c.list().Get(index).f(), static_cast<decltype(c.list().Get(index).f())>(valid_value)); \
        },                                                                                             \
        refused, text, bound, bound_text \
  }
// Makes the refused call of a row. It is a macro of its own because ORV_GROWN_ELEMENT_CASE takes
// the callable as an argument: a row with limits passes this, and a row whose field takes every
// value passes nullptr in the same place. ORV_ELEMENT_CASE leaves no such choice. The operation
// named here has to be the one the row is about, since nothing ties the two together except the
// refusal text.
#define ORV_REFUSED_ELEMENT(op, value) [](Handle h, unsigned i) { return op(std::move(h), i, value); }

// Rows for the repeated fields outside variable_rate: the Nimbrel control factors (bound 3), the
// Vellox row overrides (bound 4) and the firmer and Retrovel sensor rows (bound 54). Each row
// names its list by a path such as sensors().firmer().row, to which the macro adds the final
// parentheses, so a list at any depth can be reached by the same check. The bound and its message
// stand in every row because they differ between these lists.
std::vector<ElementCase> grown_element_cases() {
  using namespace veltrin::config;  // the tables' operations
  // The limits differ even within one group, so each field has its own pair: integral factors stop
  // at 200, ground contact takes 70 and refuses 71, proportional takes 140 and refuses 141. The
  // planter row takes 53 and refuses 54. The gain is tried at -32.76f, the edge itself, which must
  // still be accepted as a float. For a sensor row the value 4000000000 lies above 2147483647, so
  // it would not survive a detour through a signed 32-bit integer.
  return {
      ORV_GROWN_ELEMENT_CASE(set_nimbrel_control_factors_integral_down, nimbrel().control_factors, integral_down, 2u,
                             200u, ORV_REFUSED_ELEMENT(set_nimbrel_control_factors_integral_down, 201u),
                             "The Nimbrel integral down control factor must be between 0 and 200.", 3u,
                             "Invalid control gain"),
      ORV_GROWN_ELEMENT_CASE(set_nimbrel_control_factors_integral_lift, nimbrel().control_factors, integral_lift, 0u,
                             0u, ORV_REFUSED_ELEMENT(set_nimbrel_control_factors_integral_lift, 250u),
                             "The Nimbrel integral lift control factor must be between 0 and 200.", 3u,
                             "Invalid control gain"),
      ORV_GROWN_ELEMENT_CASE(set_nimbrel_control_factors_ground_contact, nimbrel().control_factors, ground_contact, 1u,
                             70u, ORV_REFUSED_ELEMENT(set_nimbrel_control_factors_ground_contact, 71u),
                             "The Nimbrel ground contact control factor must be between 0 and 70.", 3u,
                             "Invalid control gain"),
      ORV_GROWN_ELEMENT_CASE(set_nimbrel_control_factors_proportional, nimbrel().control_factors, proportional, 2u,
                             140u, ORV_REFUSED_ELEMENT(set_nimbrel_control_factors_proportional, 141u),
                             "The Nimbrel proportional control factor must be between 0 and 140.", 3u,
                             "Invalid control gain"),
      ORV_GROWN_ELEMENT_CASE(set_vellox_row_override_planter_row, vellox().row_override, planter_row, 3u, 53,
                             ORV_REFUSED_ELEMENT(set_vellox_row_override_planter_row, 54),
                             "The Vellox override row must be between -1 and 53.", 4u,
                             "Invalid Vellox override index."),
      ORV_GROWN_ELEMENT_CASE(set_vellox_row_override_ground_speed_min, vellox().row_override, ground_speed_min, 0u,
                             65.5f, ORV_REFUSED_ELEMENT(set_vellox_row_override_ground_speed_min, -0.5f),
                             "The Vellox minimum ground speed override must be between 0.0 and 65.5 mph.", 4u,
                             "Invalid Vellox override index."),
      ORV_GROWN_ELEMENT_CASE(set_vellox_row_override_ground_speed_offset, vellox().row_override, ground_speed_offset,
                             1u, 32.75f, ORV_REFUSED_ELEMENT(set_vellox_row_override_ground_speed_offset, -33.0f),
                             "The Vellox ground speed offset override must be between -32.8 and 32.8 mph.", 4u,
                             "Invalid Vellox override index."),
      ORV_GROWN_ELEMENT_CASE(set_vellox_row_override_ground_speed_gain, vellox().row_override, ground_speed_gain, 2u,
                             -32.76f, ORV_REFUSED_ELEMENT(set_vellox_row_override_ground_speed_gain, 33.0f),
                             "The Vellox ground speed gain override must be between -32.76 and 32.76.", 4u,
                             "Invalid Vellox override index."),
      // The row sensor fields take every value.
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_firmer_row_aux1_gain, sensors().firmer().row, aux1_gain, 53u,
                             4000000000u, nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_firmer_row_aux1_offset, sensors().firmer().row, aux1_offset, 0u, -1200,
                             nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_firmer_row_aux2_gain, sensors().firmer().row, aux2_gain, 7u, 12u,
                             nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_firmer_row_aux2_offset, sensors().firmer().row, aux2_offset, 7u, 35,
                             nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_firmer_row_aux3_gain, sensors().firmer().row, aux3_gain, 1u, 9u,
                             nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_firmer_row_aux3_offset, sensors().firmer().row, aux3_offset, 2u, -7,
                             nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_retrovel_row_strain_top_gain_lbpv, sensors().retrovel().row,
                             strain_top_gain_lbpv, 4u, 2.5f, nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_retrovel_row_strain_bottom_gain_lbpv, sensors().retrovel().row,
                             strain_bottom_gain_lbpv, 0u, 0.5f, nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_retrovel_row_strain_top_offset_lb, sensors().retrovel().row,
                             strain_top_offset_lb, 53u, -3.0f, nullptr, "", 54u, "Invalid row"),
      ORV_GROWN_ELEMENT_CASE(set_planter_sensors_retrovel_row_strain_bottom_offset_lb, sensors().retrovel().row,
                             strain_bottom_offset_lb, 9u, 4.25f, nullptr, "", 54u, "Invalid row"),
  };
}

#undef ORV_REFUSED_ELEMENT
#undef ORV_GROWN_ELEMENT_CASE
// An operation on fertility product `index` (0 or 1): the valid value, and
// one its limits refuse.
struct ProductCase {
  // The name for the trace and the coverage test. Two rows may share it:
  // set_fertility_product_cal_mass stands in the table twice with different values, which is
  // harmless because the coverage test collects the names in a set.
  const char* operation;
  // The test sends the same good value to product 1, where it must be stored, and to product 2,
  // where it must be refused with "Invalid Fertility product". There is no bound in the row
  // because it is the same for every one of these operations.
  std::function<ValidationResult(Handle, unsigned)> valid;
  // Gets only the product that was written, not the whole configuration. The number of products
  // and the state of product 0 are the same question for every row, so the test checks them itself
  // before it calls this.
  std::function<void(const veltrin::config::PlanterConfig_Fertility_Product&)> expect_written;
  // Called with product 0, an index that is acceptable, so that the message that comes back must
  // be about the value. The accepted value goes to product 1, and the two calls together use both
  // positions.
  std::function<ValidationResult(Handle, unsigned)> refused;  // empty: the limits take every value
  // Must match the operation's message to the letter, including its unit and spelling. Two fields
  // can share a text: the minimum and the maximum allowed error both report the target rate error
  // between 1 and 50 %, so here the text alone does not tell which operation answered; the trace
  // does.
  std::string refusal;
};

// Builds a row with a refused value. The operation is qualified inside the macro while the name is
// taken from the bare argument, so the string still matches the one in kTableOperations. The
// expected value is cast to the getter's type with reference and const removed, which turns an
// enum constant, an int or a float into what the field returns before the two are compared. An
// ORV_PRODUCT_CASE with other parameters is defined later for crops, so this one must be undefined
// before that point.
#define ORV_PRODUCT_CASE(op, f, valid_value, refused_value, text)                                                  \
  ProductCase {                                                                                                    \
#op, [](Handle h, unsigned i) { return veltrin::config::op(std::move(h), i, valid_value); },                     \
        [](const veltrin::config::PlanterConfig_Fertility_Product& p) {                                              \
          EXPECT_EQ(p.f(), static_cast<std::remove_cvref_t<decltype(p.f())>>(valid_value));                         \
        },                                                                                                           \
        [](Handle h, unsigned i) { return veltrin::config::op(std::move(h), i, refused_value); }, text \
  }
// The same row for a field that takes every value; the refused call is nullptr and its text is
// empty. Removing the reference from the getter's type matters for strings, whose getter returns a
// const reference: the cast then makes a std::string to compare. For a double field fed with a
// float, the cast widens the float, so 0.1f is expected as about 0.10000000149 and not as the
// double 0.1, which would not be equal.
#define ORV_PRODUCT_ANY_CASE(op, f, valid_value)                                                                   \
  ProductCase {                                                                                                    \
#op, [](Handle h, unsigned i) { return veltrin::config::op(std::move(h), i, valid_value); },                     \
        [](const veltrin::config::PlanterConfig_Fertility_Product& p) {                                              \
          EXPECT_EQ(p.f(), static_cast<std::remove_cvref_t<decltype(p.f())>>(valid_value));                         \
        },                                                                                                           \
        nullptr, "" \
  }

// Rows for the operations on one fertility product, run by the test that writes product 1 of a
// configuration without products. Every step there starts from a new configuration, so a row says
// something about its own field alone: a minimum is never set together with its maximum, and no
// row shows how the two depend on each other. PlanterConfig_VariableRate is brought in because two
// of the fields use its enums.
std::vector<ProductCase> product_cases() {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  using veltrin::config::PlanterConfig_VariableRate;
  // A pair tests one end of a range, and its neighbour often tests the other: the default rate
  // takes 100 and refuses 100.5, the target rate minimum takes 0 and refuses -0.5. Some ranges do
  // not start at 0, and their lower edge is tried there: the PWM frequency takes 133 and refuses
  // 132, the PWM bump takes 1 and refuses 0. For enums the refused value is a number cast to the
  // type, such as PumpStyle(6), which must be caught by the operation.
  return {
      ORV_PRODUCT_ANY_CASE(set_fertility_product_enabled, enabled, true),
      ORV_PRODUCT_CASE(set_fertility_product_pump_control_module, pump_control_module,
                       Product::PUMP_CONTROL_MODULE_LN_LIQUID, Product::PumpControlModule(8),
                       "The fertility product pump control module is not one of the allowable options."),
      ORV_PRODUCT_ANY_CASE(set_fertility_product_blend_name, blend_name, std::string("10-34-0")),
      ORV_PRODUCT_CASE(set_fertility_product_tank_volume, tank_volume, 10000.0f, -1.0f,
                       "The product tank volume must be between 0 and 10000 gallons."),
      ORV_PRODUCT_CASE(set_fertility_product_default_rate, default_rate, 100.0f, 100.5f,
                       "The fertility product default rate must be between 0 and 100 gallons/acre."),
      ORV_PRODUCT_CASE(set_fertility_product_target_rate_minimum, target_rate_minimum, 0.0f, -0.5f,
                       "The fertility product target rate minimum must be between 0 and 100 gallons/acre."),
      ORV_PRODUCT_CASE(set_fertility_product_target_rate_maximum, target_rate_maximum, 50.0f, 101.0f,
                       "The fertility product target rate maximum must be between 0 and 100 gallons/acre."),
      ORV_PRODUCT_CASE(set_fertility_product_min_rate_target_allowed_error, min_rate_target_allowed_error, 1.0f, 0.5f,
                       "The fertility product target rate error must be between 1 and 50 %."),
      ORV_PRODUCT_CASE(set_fertility_product_max_rate_target_allowed_error, max_rate_target_allowed_error, 50.0f, 51.0f,
                       "The fertility product target rate error must be between 1 and 50 %."),
      ORV_PRODUCT_CASE(set_fertility_product_minimum_section_rate, minimum_section_rate, 3.0f, 3.5f,
                       "The fertility product minimum section flow rate must be between 0 and 3 gallons/acre."),
      ORV_PRODUCT_CASE(set_fertility_product_maximum_section_rate, maximum_section_rate, 0.5f, -0.5f,
                       "The fertility product maximum section flow rate must be between 0 and 3 gallons/acre."),
      ORV_PRODUCT_CASE(set_fertility_product_target_speed_minimum, target_speed_minimum, 0.0f, -1.0f,
                       "The fertility product target speed minimum must be between 0 and 20 mph."),
      ORV_PRODUCT_CASE(set_fertility_product_target_speed_maximum, target_speed_maximum, 20.0f, 21.0f,
                       "The fertility product target speed maximum must be between 0 and 20 mph."),
      ORV_PRODUCT_CASE(set_fertility_product_flow_rate_adjustment_pct, flow_rate_adjustment_pct, -30, 31,
                       "The fertility product flow rate adjustment must be between -30 and 30."),
      ORV_PRODUCT_CASE(set_fertility_product_end_row_rate_adjustment, end_row_rate_adjustment,
                       Product::END_ROW_RATE_ADJUSTMENT_1_5X, Product::EndRowRateAdjustment(3),
                       "The fertility product end row rate adjustment is not one of the allowable options."),
      ORV_PRODUCT_ANY_CASE(set_fertility_product_use_current_rate, use_current_rate, true),
      ORV_PRODUCT_CASE(set_fertility_product_vr_manual_mode, vr_manual_mode,
                       PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE,
                       veltrin::config::PlanterConfig_VariableRate_VRManualMode(2),
                       "The fertility product variable rate manual mode is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_saved_vr_mode, saved_vr_mode,
                       PlanterConfig_VariableRate::VR_MODE_AUTOMATIC_HOLD,
                       veltrin::config::PlanterConfig_VariableRate_VRMode(9),
                       "The fertility product saved variable rate mode is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_style, pump_style, Product::PUMP_STYLE_GROUND_DRIVE,
                       Product::PumpStyle(6), "The fertility product pump style is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_manual_pwm_percent, manual_pwm_percent, 100u, 101u,
                       "The manual pwm percent must be between 0 and 100 %."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_pwm_minimum, pump_pwm_minimum, 5.0f, -1.0f,
                       "The fertility product pump pwm minimum must be between 0 and 100 %."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_pwm_maximum, pump_pwm_maximum, 100.0f, 100.5f,
                       "The fertility product pump pwm maximum must be between 0 and 100 %."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_pwm_frequency, pump_pwm_frequency, 133u, 132u,
                       "The fertility product pump PWM frequency must be between 133 and 1000."),
      ORV_PRODUCT_CASE(set_fertility_product_target_pwm_bump, target_pwm_bump, 1u, 0u,
                       "The fertility product target pwm bump must be between 1 and 10 %."),
      ORV_PRODUCT_CASE(set_fertility_product_encoder_pulses_per_rev, encoder_pulses_per_rev, 1000u, 1001u,
                       "The fertility product encoder pulses per revolution must be between 0 and 1000."),
      ORV_PRODUCT_ANY_CASE(set_fertility_product_flow_meter_pulses_per_gallon, flow_meter_pulses_per_gallon, 120.5f),
      ORV_PRODUCT_CASE(set_fertility_product_ball_position_maximum, ball_position_maximum, 65.0f, 100.5f,
                       "The fertility product ball_position_maximum must be between 0 and 100 %."),
      ORV_PRODUCT_CASE(set_fertility_product_pressure_sensor_voltage_zero_psi, pressure_sensor_voltage_zero_psi, 0.5f,
                       15.5f, "The fertility product pressure sensor voltage zero PSI must be between 0 and 15 V."),
      ORV_PRODUCT_CASE(set_fertility_product_pressure_sensor_voltage_max_psi, pressure_sensor_voltage_max_psi, 4.5f,
                       -0.5f, "The fertility product pressure sensor voltage max PSI must be between 0 and 15 V."),
      ORV_PRODUCT_CASE(set_fertility_product_pressure_sensor_voltage_range, pressure_sensor_voltage_range,
                       Product::PRESSURE_SENSOR_VOLTAGE_RANGE_0_TO_5, Product::PressureSensorVoltageRange(3),
                       "The fertility product pressure sensor voltage range is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_pressure_sensor_max_psi, pressure_sensor_max_psi, 1200.0f, 1201.0f,
                       "The fertility product pressure sensor max PSI must be between 0 and 1200 psi."),
      ORV_PRODUCT_ANY_CASE(set_fertility_product_system_pressure_mode_automatic, system_pressure_mode_automatic, true),
      ORV_PRODUCT_CASE(set_fertility_product_system_pressure_auto_minimum, system_pressure_auto_minimum, 0.0f, -1.0f,
                       "The fertility product system pressure auto minimum must be between 0 and 100 psi."),
      ORV_PRODUCT_CASE(set_fertility_product_system_pressure_auto_maximum, system_pressure_auto_maximum, 100.0f, 101.0f,
                       "The fertility product system pressure auto maximum must be between 0 and 100 psi."),
      ORV_PRODUCT_CASE(set_fertility_product_system_pressure_manual, system_pressure_manual, 40.0f, 100.5f,
                       "The fertility product system pressure manual must be between 0 and 100 psi."),
      ORV_PRODUCT_CASE(set_fertility_product_system_pressure_hold, system_pressure_hold, 20.0f, -0.5f,
                       "The fertility product system pressure hold must be between 0 and 100 psi."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_duty_cycle_0, pump_cal_duty_cycle_0, 0u, 101u,
                       "The fertility product pump cal duty cycle 0 must be between 0 and 100 %."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_duty_cycle_1, pump_cal_duty_cycle_1, 100u, 200u,
                       "The fertility product pump cal duty cycle 1 must be between 0 and 100 %."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_flow_0, pump_cal_flow_0, 162.0f, 163.0f,
                       "The fertility product pump cal flow 0 must be between 0 and 162 gallons/minute."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_flow_1, pump_cal_flow_1, 0.0f, -1.0f,
                       "The fertility product pump cal flow 1 must be between 0 and 162 gallons/minute."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_stepped_to_off_time, pump_cal_stepped_to_off_time, 2.0f, 1.5f,
                       "The fertility product pump cal stepped to off time must be between 2 and 20 seconds."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_at_rate_settling_time, pump_cal_at_rate_settling_time, 20.0f,
                       20.5f, "The fertility product pump cal at rate settling time must be between 2 and 20 seconds."),
      ORV_PRODUCT_CASE(set_fertility_product_pump_cal_at_rate_recording_time, pump_cal_at_rate_recording_time, 5.0f,
                       0.0f, "The fertility product pump cal at rate recording time must be between 2 and 20 seconds."),
      // Stored as a double: 12.5 exactly, 0.1 as the nearest float.
      ORV_PRODUCT_ANY_CASE(set_fertility_product_cal_mass, cal_mass, 12.5f),
      ORV_PRODUCT_ANY_CASE(set_fertility_product_cal_mass, cal_mass, 0.1f),
      ORV_PRODUCT_CASE(set_fertility_product_row_control_module, row_control_module, Product::ROW_CONTROL_MODULE_HD_2,
                       Product::RowControlModule(3),
                       "The fertility product row control module is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_row_monitor_module, row_monitor_module,
                       Product::ROW_MONITOR_MODULE_MERIDOX_1, Product::RowMonitorModule(7),
                       "The fertility product row monitor module is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_control_style, control_style, Product::CONTROL_STYLE_KDOSE,
                       Product::ControlStyle(4),
                       "The fertility product control style is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_flow_measurement_source, flow_measurement_source,
                       Product::FLOW_MEASUREMENT_SOURCE_MERIDOX_2, Product::FlowMeasurementSource(3),
                       "The fertility product flow measurement source is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_swath_start_application_offset, swath_start_application_offset, -120.0f,
                       -121.0f,
                       "The fertility product swath start application offset must be between -120 and 180 in."),
      ORV_PRODUCT_CASE(set_fertility_product_swath_stop_application_offset, swath_stop_application_offset, 180.0f,
                       181.0f, "The fertility product swath stop application offset must be between -120 and 180 in."),
      ORV_PRODUCT_CASE(set_fertility_product_coverage_pattern, coverage_pattern, Product::COVERAGE_PATTERN_OVER_APPLY,
                       Product::CoveragePattern(3),
                       "The fertility product coverage pattern is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_coverage_offset, coverage_offset, -1000, 1001,
                       "The fertility product coverage offset must be between -1000 and 1000 %."),
      ORV_PRODUCT_ANY_CASE(set_fertility_product_liquid_swath_control_enabled, liquid_swath_control_enabled, true),
      ORV_PRODUCT_CASE(set_fertility_product_application_position, application_position, 12.0f, 200.0f,
                       "The fertility product application position must be between -120 and 180 in."),
      ORV_PRODUCT_CASE(set_fertility_product_swath_control_style, swath_control_style,
                       Product::SWATH_CONTROL_STYLE_CUSTOM, Product::SwathControlStyle(5),
                       "The fertility product swath control style is not one of the allowable options."),
      ORV_PRODUCT_CASE(set_fertility_product_section_count, section_count, 54u, 55u,
                       "The fertility product section count must be between 0 and 54."),
  };
}

#undef ORV_PRODUCT_CASE
#undef ORV_PRODUCT_ANY_CASE

// A case whose refused value the field's limits turn down.
#define ORV_RANGE_CASE(op, section, f, valid_value, refused_value, text)                                            \
  FieldCase {                                                                                                       \
#op, [](Handle h) { return op(std::move(h), valid_value); },                                                      \
        [](PlanterConfig& c) { c.mutable_##section()->set_##f(static_cast<decltype(c.section().f())>(valid_value)); }, \
        [](Handle h) { return op(std::move(h), refused_value); }, text \
  }

// A case on a field of a message inside the section.
#define ORV_SUB_RANGE_CASE(op, section, sub, f, valid_value, refused_value, text)                         \
  FieldCase {                                                                                             \
#op, [](Handle h) { return op(std::move(h), valid_value); },                                            \
        [](PlanterConfig& c) {                                                                               \
          c.mutable_##section()->mutable_##sub()->set_##f(                                                   \
              static_cast<decltype(c.section().sub().f())>(valid_value));                                    \
        },                                                                                                   \
        [](Handle h) { return op(std::move(h), refused_value); }, text \
  }

// A case whose limits take every value.
#define ORV_ANY_VALUE_CASE(op, section, f, value)                                                                     \
  FieldCase {                                                                                                         \
#op, [](Handle h) { return op(std::move(h), value); }, [](PlanterConfig &                                         \
                                                              c) { c.mutable_##section()->set_##f(value); }, nullptr, \
                                                                                                          ""          \
  }

// An enum case: option 1 is stored, the undeclared 77 refused.
#define ORV_CHOICE_CASE(op, section, f, E, text)                                      \
  FieldCase {                                                                         \
#op, [](Handle h) { return op(std::move(h), E(1)); },                               \
        [](PlanterConfig& c) { c.mutable_##section()->set_##f(E(1)); },               \
        [](Handle h) { return op(std::move(h), E(77)); }, text \
  }

// The timestamp operations differ only in the end of their name, so f is used three times: joined
// to the literal for the row's name, pasted into the function's name and pasted into the setter.
// For kdose this gives "set_health_check_timestamps_kdose" and a call of the function of that
// name. There is no refused value, because an unsigned value from 0 up to 4294967295 is accepted;
// both ends are in the table.
#define ORV_TIMESTAMP_CASE(f, seconds)                                                                    \
  FieldCase {                                                                                             \
    "set_health_check_timestamps_" #f,                                                                    \
        [](Handle h) { return veltrin::config::set_health_check_timestamps_##f(std::move(h), seconds); }, \
        [](PlanterConfig& c) { c.mutable_healthcheck_timestamps()->set_##f(seconds); }, nullptr, ""       \
  }
// A case for an enum field: a declared number, and one it does not declare.
#define ORV_OPTION_CASE(op, section, f, E, valid_number, refused_number, text)                         \
  FieldCase {                                                                                          \
#op, [](Handle h) { return op(std::move(h), E(valid_number)); },                                     \
        [](PlanterConfig& c) { c.mutable_##section()->set_##f(E(valid_number)); },                       \
        [](Handle h) { return op(std::move(h), E(refused_number)); }, text \
  }
// A case for a field whose limits take every value.
#define ORV_FREE_CASE(op, section, f, value)                                                                          \
  FieldCase {                                                                                                         \
#op, [](Handle h) { return op(std::move(h), value); }, [](PlanterConfig &                                         \
                                                              c) { c.mutable_##section()->set_##f(value); }, nullptr, \
                                                                                                          ""          \
  }

// Rows for operations that set a single field that is not in a list, run by
// EveryOperationCommitsItsValueAndIsRefusedOutsideItsLimits. The namespace is opened inside the
// function so that the row macros can use the bare operation name both as the call and as the
// string for the coverage test. The row macros are undefined after this function, so further rows
// belong in here.
std::vector<FieldCase> field_cases() {
  namespace vc = veltrin::config;
  using namespace veltrin::config;  // the tables' operations and enums
  using TimingCalMode = PlanterConfig_SwathControl_TimingCalMode;
  using Mode = PlanterConfig_Population_Mode;
  // Most rows pick the accepted value at or near a limit and the refused one just beyond it: the
  // swath stop delay takes -1.0 and refuses -1.01, the hold time takes 60 and refuses 61. A field
  // with a fixed set of options is different: the averaging window takes 25 and refuses 3 because
  // 3 is not an option, not because it is too small. Booleans are often set to false, which shows
  // that a false value is committed like any other and not dropped as if nothing had been set.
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
         // Does by hand what ORV_CHOICE_CASE does for other enums: option 1 is stored and 77
         // refused. The cast from a plain number is well defined, since the enums generated by
         // protobuf have int as their underlying type, so an undeclared number arrives at the
         // operation unchanged and it is up to the operation to turn it down.
         return set_swath_control_timing_cal_mode(std::move(h), PlanterConfig_SwathControl_TimingCalMode(1));
       },
       [](PlanterConfig& c) { c.mutable_swath_control()->set_timing_cal_mode(TimingCalMode(1)); },
       [](Handle h) { return set_swath_control_timing_cal_mode(std::move(h), TimingCalMode(77)); },
       "The swath timing calibration mode is not one of the allowable options."},
      ORV_RANGE_CASE(set_swath_control_clutch_cal_speed, swath_control, clutch_cal_speed, 15.0f, -0.5f,
                     "The swath clutch calibration speed must be between 0 and 15 mph."),
      ORV_RANGE_CASE(set_swath_control_start_delay, swath_control, start_delay, 0.66f, -0.1f,
                     "The swath control start delay must be between 0 and 5 seconds."),
      ORV_RANGE_CASE(set_swath_control_start_delay_recommendation, swath_control, start_delay_recommendation, -1.0f,
                     -1.5f, "The swath control start delay recommendation must be between -1 and 5 seconds."),
      ORV_RANGE_CASE(set_swath_control_stop_delay, swath_control, stop_delay, -1.0f, -1.01f,
                     "The swath control stop delay must be between -1 and 5 seconds."),
      ORV_RANGE_CASE(set_swath_control_stop_delay_recommendation, swath_control, stop_delay_recommendation, 5.0f, 5.5f,
                     "The swath control stop delay recommendation must be between -1 and 5 seconds."),
      ORV_RANGE_CASE(set_swath_control_stop_delay_variation, swath_control, stop_delay_variation, 0.4f, -0.5f,
                     "The swath control stop delay variation must be between 0 and 100 seeds."),
      ORV_RANGE_CASE(set_swath_control_stop_delay_variation_recommendation, swath_control,
                     stop_delay_variation_recommendation, -1.0f, 100.5f,
                     "The swath control stop delay variation recommendation must be between -1 and 100 seeds."),
      ORV_RANGE_CASE(set_swath_control_delay_cal_meter_rps, swath_control, delay_cal_meter_rps, 1.5f, 10.5f,
                     "The swath control delay meter speed must be between 0 and 10 rev/s."),
      ORV_RANGE_CASE(set_swath_control_delay_cal_meter_rps_recommendation, swath_control,
                     delay_cal_meter_rps_recommendation, 10.0f, 10.5f,
                     "The swath control delay meter speed recommendation must be between -1 and 10 rev/s."),
      {"set_population_mode", [](Handle h) { return set_population_mode(std::move(h), Mode(1)); },
       [](PlanterConfig& c) { c.mutable_population()->set_mode(Mode(1)); },
       [](Handle h) { return set_population_mode(std::move(h), Mode(40)); },
       "The population mode is not one of the allowable options."},
      ORV_RANGE_CASE(set_population_singulation_adjustment_meter_revs, population, singulation_adjustment_meter_revs,
                     uint8_t{25}, uint8_t{3}, "The population averaging window is not one of the allowable options."),
      ORV_CHOICE_CASE(set_down_force_applied_force_units, down_force, applied_force_units,
                      PlanterConfig_DownForce_AppliedForceUnits,
                      "The applied force units is not one of the allowable options."),
      ORV_CHOICE_CASE(set_down_force_control_auto_hold, down_force, control_auto_hold,
                      PlanterConfig_DownForce_ControlAutoHold,
                      "The down force control auto hold mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_down_force_control_hold_time, down_force, control_hold_time, 60u, 61u,
                     "The down force control hold time must be between 1 and 60 sec."),
      ORV_ANY_VALUE_CASE(set_down_force_system_enabled, down_force, system_enabled, true),
      ORV_CHOICE_CASE(set_nimbrel_compressor_type, nimbrel, compressor_type, PlanterConfig_Nimbrel_CompressorType,
                      "The Nimbrel compressor type is not one of the allowable options."),
      ORV_RANGE_CASE(set_nimbrel_compressor_max_duty_cycle, nimbrel, compressor_max_duty_cycle, 30.0f, 29.5f,
                     "The Nimbrel compressor maximum duty cycle must be between 30 and 100 %."),
      ORV_CHOICE_CASE(set_nimbrel_air_spring_type, nimbrel, air_spring_type, PlanterConfig_Nimbrel_AirSpringType,
                      "The Nimbrel air spring type is not one of the allowable options."),
      ORV_RANGE_CASE(set_nimbrel_down_airbag_count, nimbrel, down_airbag_count, 2u, 3u,
                     "The Nimbrel down airbag count must be between 1 and 2."),
      ORV_RANGE_CASE(set_nimbrel_tank_pressure_target, nimbrel, tank_pressure_target, 125.0f, 151.0f,
                     "The Nimbrel tank pressure target must be between 125 and 150 psi."),
      ORV_RANGE_CASE(set_nimbrel_tank_pressure_sensor_gain, nimbrel, tank_pressure_sensor_gain, 0.5f, 0.6f,
                     "The Nimbrel tank pressure sensor gain must be between 10 and 500."),
      ORV_RANGE_CASE(set_nimbrel_tank_pressure_zero_offset, nimbrel, tank_pressure_zero_offset, 1024, -1,
                     "The Nimbrel tank pressure sensor zero offset must be between 0 and 1024."),
      ORV_RANGE_CASE(set_nimbrel_down_pressure_sensor_gain, nimbrel, down_pressure_sensor_gain, 0.5f, 0.6f,
                     "The Nimbrel down pressure sensor gain must be between 10 and 500."),
      ORV_RANGE_CASE(set_nimbrel_down_pressure_zero_offset, nimbrel, down_pressure_zero_offset, 1024, -1,
                     "The Nimbrel down pressure zero offset must be between 0 and 1024."),
      ORV_RANGE_CASE(set_nimbrel_lift_pressure_sensor_gain, nimbrel, lift_pressure_sensor_gain, 0.5f, 0.6f,
                     "The Nimbrel lift pressure sensor gain must be between 10 and 500."),
      ORV_RANGE_CASE(set_nimbrel_lift_pressure_zero_offset, nimbrel, lift_pressure_zero_offset, 1024, -1,
                     "The Nimbrel lift pressure zero offset must be between 0 and 1024."),
      ORV_RANGE_CASE(set_nimbrel_control_min_force, nimbrel, control_min_force, -240.0f, 1.0f,
                     "The Nimbrel control minimum force must be between -240 and 0 lb."),
      ORV_RANGE_CASE(set_nimbrel_control_max_force, nimbrel, control_max_force, 400.0f, 401.0f,
                     "The Nimbrel control maximum force must be between 0 and 400 lb."),
      ORV_ANY_VALUE_CASE(set_nimbrel_disable_events, nimbrel, disable_events, true),
      ORV_CHOICE_CASE(set_kalvorn_response_mode, kalvorn, response_mode, PlanterConfig_Kalvorn_ResponseMode,
                      "The Kalvorn response mode is not one of the allowable options."),
      ORV_CHOICE_CASE(set_kalvorn_lift_override_mode, kalvorn, lift_override_mode,
                      PlanterConfig_Kalvorn_LiftOverrideMode,
                      "The Kalvorn lift override mode is not one of the allowable options."),
      ORV_CHOICE_CASE(set_kalvorn_row_control_mode, kalvorn, row_control_mode, PlanterConfig_Kalvorn_RowControlMode,
                      "The Kalvorn row control mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_kalvorn_cylinder_mech_advantage, kalvorn, cylinder_mech_advantage, 0.405f, 0.1f,
                     "The Kalvorn cylinder mechanical advantage must be between 0.150 and 0.405."),
      ORV_RANGE_CASE(set_kalvorn_cylinder_rod_diameter, kalvorn, cylinder_rod_diameter, 2.5f, 2.6f,
                     "The Kalvorn cylinder rod diameter must be between 0.00 and 2.55 in."),
      ORV_RANGE_CASE(set_kalvorn_cylinder_head_diameter, kalvorn, cylinder_head_diameter, 0.0f, -0.5f,
                     "The Kalvorn cylinder head diameter must be between 0.00 and 2.55 in."),
      ORV_RANGE_CASE(set_kalvorn_enable_time, kalvorn, enable_time, 3.0f, 3.5f,
                     "The Kalvorn enable time must be between 0 and 3 sec."),
      ORV_RANGE_CASE(set_kalvorn_disable_time, kalvorn, disable_time, 0.0f, -1.0f,
                     "The Kalvorn disable time must be between 0 and 3 sec."),
      ORV_RANGE_CASE(set_kalvorn_snapshot_delay_time, kalvorn, snapshot_delay_time, 6.0f, 6.5f,
                     "The Kalvorn snapshot delay time must be between 0 and 6 sec."),
      ORV_RANGE_CASE(set_kalvorn_integrator_fast_limit, kalvorn, integrator_fast_limit, 637.5f, 640.0f,
                     "The Kalvorn integrator fast limit must be between 0.0 and 637.5 lb."),
      ORV_RANGE_CASE(set_kalvorn_integrator_slow_gain, kalvorn, integrator_slow_gain, 25.5f, 26.0f,
                     "The Kalvorn integrator slow gain must be between 0.0 and 25.5."),
      ORV_RANGE_CASE(set_kalvorn_integrator_fast_gain, kalvorn, integrator_fast_gain, 0.5f, -0.5f,
                     "The Kalvorn integrator fast gain must be between 0.0 and 25.5."),
      ORV_ANY_VALUE_CASE(set_kalvorn_disable_applied_force_diagnostics, kalvorn, disable_applied_force_diagnostics,
                         true),
      ORV_ANY_VALUE_CASE(set_kalvorn_disable_low_supply_pressure_popup, kalvorn, disable_low_supply_pressure_popup,
                         true),
      ORV_SUB_RANGE_CASE(set_kalvorn_applied_force_test_hold_pressure, kalvorn, applied_force_test, hold_pressure,
                         3500.0f, 3600.0f,
                         "The Kalvorn applied force test hold pressure must be between 0 and 3500 psi."),
      ORV_SUB_RANGE_CASE(set_kalvorn_applied_force_test_lift_delay_time, kalvorn, applied_force_test, lift_delay_time,
                         1.0f, 0.5f, "The Kalvorn applied force test lift delay time must be between 1 and 250 sec."),
      ORV_SUB_RANGE_CASE(set_kalvorn_applied_force_test_ramp_time, kalvorn, applied_force_test, ramp_time, 250.0f,
                         251.0f, "The Kalvorn applied force test ramp time must be between 1 and 250 sec."),
      ORV_SUB_RANGE_CASE(set_kalvorn_applied_force_test_row_delay_time, kalvorn, applied_force_test, row_delay_time,
                         2.0f, 0.0f, "The Kalvorn applied force test row delay time must be between 1 and 250 sec."),
      ORV_SUB_RANGE_CASE(set_kalvorn_applied_force_test_advanced_test_ramp_time, kalvorn, applied_force_test,
                         advanced_test_ramp_time, 100.0f, 300.0f,
                         "The Kalvorn applied force test advanced ramp time must be between 1 and 250 sec."),
      ORV_SUB_RANGE_CASE(set_kalvorn_air_purge_test_hold_pressure, kalvorn, air_purge_test, hold_pressure, 500.0f,
                         -1.0f, "The Kalvorn air purge test hold pressure must be between 0 and 2500 psi."),
      ORV_SUB_RANGE_CASE(set_kalvorn_air_purge_test_hold_time, kalvorn, air_purge_test, hold_time, 4.0f, 3.5f,
                         "The Kalvorn air purge test hold time must be between 4 and 240 sec."),
      ORV_SUB_RANGE_CASE(set_kalvorn_air_purge_test_ramp_time, kalvorn, air_purge_test, ramp_time, 240.0f, 241.0f,
                         "The Kalvorn air purge test ramp time must be between 4 and 240 sec."),
      ORV_RANGE_CASE(set_vellox_ground_speed_offset, vellox, ground_speed_offset, -32.75f, 33.0f,
                     "The Vellox ground speed offset must be between -32.8 and 32.8 mph."),
      ORV_RANGE_CASE(set_vellox_ground_speed_gain, vellox, ground_speed_gain, 32.76f, -33.0f,
                     "The Vellox ground speed gain must be between -32.76 and 32.76."),
      ORV_ANY_VALUE_CASE(set_vellox_stop_when_lifted, vellox, stop_when_lifted, true),
      ORV_ANY_VALUE_CASE(set_vellox_auto_unjam_enabled, vellox, auto_unjam_enabled, false),
      ORV_CHOICE_CASE(set_vellox_seed_detection_algorithm, vellox, seed_detection_algorithm,
                      PlanterConfig_Vellox_SeedDetectionAlgorithm,
                      "The Vellox seed detection algorithm is not one of the allowable options."),
      ORV_RANGE_CASE(set_vellox_soy_seeds_per_pound, vellox, soy_seeds_per_pound, 5000u, 999u,
                     "The Vellox soybean seeds per pound must be between 1000 and 5000."),
      ORV_RANGE_CASE(set_vellox_overspeed_flights_per_seed_min, vellox, overspeed_flights_per_seed_min, 2.55f, 2.6f,
                     "The Vellox overspeed flights per seed must be between 0.00 and 2.55."),
      ORV_ANY_VALUE_CASE(set_vellox_overspeed_belt_enable, vellox, overspeed_belt_enable, true),
      ORV_ANY_VALUE_CASE(set_weight_management_control_enabled, weight_management, control_enabled, false),
      ORV_ANY_VALUE_CASE(set_weight_management_auto_mode_enabled, weight_management, auto_mode_enabled, false),
      ORV_CHOICE_CASE(set_weight_management_hitch_mode, weight_management, hitch_mode,
                      PlanterConfig_WeightManagement_HitchMode,
                      "The hitch weight management mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_weight_management_left_wing_force_cal_offset, weight_management, left_wing_force_cal_offset,
                     -30000.0f, 30001.0f,
                     "The left wing force calibration offset must be between -30000 and 30000 lb."),
      ORV_RANGE_CASE(set_weight_management_left_center_force_cal_offset, weight_management,
                     left_center_force_cal_offset, -30000.0f, 30001.0f,
                     "The left center force calibration offset must be between -30000 and 30000 lb."),
      ORV_RANGE_CASE(set_weight_management_right_center_force_cal_offset, weight_management,
                     right_center_force_cal_offset, -30000.0f, 30001.0f,
                     "The right center force calibration offset must be between -30000 and 30000 lb."),
      ORV_RANGE_CASE(set_weight_management_right_wing_force_cal_offset, weight_management, right_wing_force_cal_offset,
                     -30000.0f, 30001.0f,
                     "The right wing force calibration offset must be between -30000 and 30000 lb."),
      ORV_RANGE_CASE(set_weight_management_left_wing_force_cal_gain, weight_management, left_wing_force_cal_gain, 30.0f,
                     -0.5f, "The left wing force calibration gain must be between 0 and 30."),
      ORV_RANGE_CASE(set_weight_management_left_center_force_cal_gain, weight_management, left_center_force_cal_gain,
                     30.0f, -0.5f, "The left center force calibration gain must be between 0 and 30."),
      ORV_RANGE_CASE(set_weight_management_right_center_force_cal_gain, weight_management, right_center_force_cal_gain,
                     30.0f, -0.5f, "The right center force calibration gain must be between 0 and 30."),
      ORV_RANGE_CASE(set_weight_management_right_wing_force_cal_gain, weight_management, right_wing_force_cal_gain,
                     30.0f, -0.5f, "The right wing force calibration gain must be between 0 and 30."),
      ORV_RANGE_CASE(set_weight_management_hitch_cyl_rod_diameter, weight_management, hitch_cyl_rod_diameter, 10.0f,
                     10.5f, "The hitch cylinder rod diameter must be between 0 and 10 in."),
      ORV_RANGE_CASE(set_weight_management_hitch_cyl_head_diameter, weight_management, hitch_cyl_head_diameter, 10.0f,
                     10.5f, "The hitch cylinder head diameter must be between 0 and 10 in."),
      ORV_RANGE_CASE(set_weight_management_wing_cyl_rod_diameter, weight_management, wing_cyl_rod_diameter, 10.0f,
                     10.5f, "The wing cylinder rod diameter must be between 0 and 10 in."),
      ORV_RANGE_CASE(set_weight_management_wing_cyl_head_diameter, weight_management, wing_cyl_head_diameter, 10.0f,
                     10.5f, "The wing cylinder head diameter must be between 0 and 10 in."),
      ORV_RANGE_CASE(set_weight_management_hitch_mech_adv, weight_management, hitch_mech_adv, 65.0f, -1.0f,
                     "The hitch cylinder mechanical advantage must be between 0 and 65."),
      ORV_RANGE_CASE(set_weight_management_wing_mech_adv, weight_management, wing_mech_adv, 65.0f, -1.0f,
                     "The wing cylinder mechanical advantage must be between 0 and 65."),
      ORV_RANGE_CASE(set_weight_management_hitch_max_down_pressure, weight_management, hitch_max_down_pressure, 5000.0f,
                     5001.0f, "The hitch maximum down pressure must be between 0 and 5000 psi."),
      ORV_RANGE_CASE(set_weight_management_hitch_max_lift_pressure, weight_management, hitch_max_lift_pressure, 5000.0f,
                     5001.0f, "The hitch maximum lift pressure must be between 0 and 5000 psi."),
      ORV_RANGE_CASE(set_weight_management_wing_max_down_pressure, weight_management, wing_max_down_pressure, 5000.0f,
                     5001.0f, "The wing maximum down pressure must be between 0 and 5000 psi."),
      ORV_RANGE_CASE(set_weight_management_wing_max_lift_pressure, weight_management, wing_max_lift_pressure, 5000.0f,
                     5001.0f, "The wing maximum lift pressure must be between 0 and 5000 psi."),
      ORV_RANGE_CASE(set_weight_management_wing_percent_target, weight_management, wing_percent_target, 100u, 101u,
                     "The wing percent target must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_weight_management_left_wing_cyl_manual_command, weight_management,
                     left_wing_cyl_manual_command, -50000.0f, 50001.0f,
                     "The left wing cylinder manual force command must be between -50000 and 50000 lb."),
      ORV_RANGE_CASE(set_weight_management_right_wing_cyl_manual_command, weight_management,
                     right_wing_cyl_manual_command, -50000.0f, 50001.0f,
                     "The right wing cylinder manual force command must be between -50000 and 50000 lb."),
      ORV_RANGE_CASE(set_weight_management_hitch_cyl_manual_command, weight_management, hitch_cyl_manual_command,
                     -50000.0f, 50001.0f,
                     "The hitch cylinder manual force command must be between -50000 and 50000 lb."),
      ORV_RANGE_CASE(set_weight_management_center_free_weight, weight_management, center_free_weight, 6000.0f, -6001.0f,
                     "The center force automatic target must be between -6000 and 6000 lb."),
      ORV_RANGE_CASE(set_weight_management_max_force_off_planter, weight_management, max_force_off_planter, 25000.0f,
                     -1.0f, "The center force upper limit must be between 0 and 25000 lb."),
      ORV_ANY_VALUE_CASE(set_planter_control_vacuum_control_enabled, planter_control, vacuum_control_enabled, false),
      ORV_CHOICE_CASE(set_planter_control_vacuum_control_mode, planter_control, vacuum_control_mode,
                      PlanterConfig_PlanterControl_VacuumControlMode,
                      "The vacuum control mode is not one of the allowable options."),
      ORV_CHOICE_CASE(set_planter_control_vacuum_control_target, planter_control, vacuum_control_target,
                      PlanterConfig_PlanterControl_VacuumControlTarget,
                      "The vacuum control target is not one of the allowable options."),
      ORV_RANGE_CASE(set_planter_control_vacuum1_control_manual_pct, planter_control, vacuum1_control_manual_pct,
                     100.0f, 100.5f, "The vacuum 1 control manual target must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_planter_control_vacuum2_control_manual_pct, planter_control, vacuum2_control_manual_pct, 50.0f,
                     -0.5f, "The vacuum 2 control manual target must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_planter_control_vacuum_control_auto_target, planter_control, vacuum_control_auto_target, 50.0f,
                     51.0f, "The vacuum control automatic target must be between 0 and 50 in."),
      ORV_ANY_VALUE_CASE(set_planter_control_pressure_control_enabled, planter_control, pressure_control_enabled,
                         false),
      ORV_CHOICE_CASE(set_planter_control_pressure_control_mode, planter_control, pressure_control_mode,
                      PlanterConfig_PlanterControl_PressureControlMode,
                      "The CCS pressure control mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_planter_control_pressure_control_manual_pct, planter_control, pressure_control_manual_pct,
                     0.5f, 101.0f, "The CCS pressure control manual target must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_planter_control_pressure_control_auto_target, planter_control, pressure_control_auto_target,
                     20.0f, -1.0f, "The CCS automatic pressure control target must be between 0 and 50 in."),
      ORV_RANGE_CASE(set_advanced_planting_season_start_month, advanced, planting_season_start_month, 12u, 13u,
                     "The planting season start month must be between 1 and 12."),
      ORV_CHOICE_CASE(set_advanced_pass_closure_mode, advanced, pass_closure_mode,
                      PlanterConfig_Advanced_PassClosureMode,
                      "The pass closure mode is not one of the allowable options."),
      {"set_fertility_kdose_no_seed_mode",
       [](Handle h) { return veltrin::config::set_fertility_kdose_no_seed_mode(std::move(h), true); },
       [](PlanterConfig& c) { c.mutable_fertility()->set_kdose_no_seed_mode(true); }, nullptr, ""},
      ORV_RANGE_CASE(set_insecticide_product_start_delay, insecticide, product_start_delay, 5.0, 5.5,
                     "The kRotor Insecticide Start Delay must be between 0.000 and 5.000 seconds."),
      ORV_RANGE_CASE(set_insecticide_product_stop_delay, insecticide, product_stop_delay, 0.0, -0.1,
                     "The kRotor Insecticide Stop Delay must be between 0.000 and 5.000 seconds."),
      ORV_RANGE_CASE(set_insecticide_delivery_offset, insecticide, delivery_offset, 63.5, 64.0,
                     "The kRotor Insecticide Delivery Offset must be between 0.00 and 63.50 in."),
      ORV_RANGE_CASE(set_insecticide_drive_ratio, insecticide, drive_ratio, 33.5, 700.0,
                     "The kRotor Insecticide Drive Ratio must be between 0.00 and 655.34."),
      ORV_RANGE_CASE(set_insecticide_cal_volume, insecticide, cal_volume, 3000.0, 3001.0,
                     "The kRotor Insecticide Calibration Volume must be between 0.00 and 3000.00 mL."),
      ORV_RANGE_CASE(set_insecticide_cal_mass, insecticide, cal_mass, 6.5, 7.0,
                     "The kRotor Insecticide Calibration Mass must be between 0.000 and 6.553 lbs."),
      ORV_RANGE_CASE(set_insecticide_application_rate, insecticide, application_rate, 10.0, 7000.0,
                     "The kRotor Insecticide Application Rate must be between 0.00 and 6553.40 lbs/acre."),
      {"set_insecticide_enabled", [](Handle h) { return veltrin::config::set_insecticide_enabled(std::move(h), true); },
       [](PlanterConfig& c) { c.mutable_insecticide()->set_enabled(true); }, nullptr, ""},
      ORV_RANGE_CASE(set_sidedress_effective_width, sidedress, effective_width, 40.0f, 0.5f,
                     "The effective sidedress width must be between 1 and 540 ft."),
      ORV_CHOICE_CASE(set_sidedress_hitch_type, sidedress, hitch_type, veltrin::config::PlanterConfig_Tractor_HitchType,
                      "The hitch type is not one of the allowable options."),
      ORV_CHOICE_CASE(set_sidedress_frame_type, sidedress, frame_type, veltrin::config::PlanterConfig_Planter_FrameType,
                      "The sidedress frame type is not one of the allowable options."),
      ORV_RANGE_CASE(set_wprism_orange_tank_z_value, wprism, orange_tank_z_value, 0.05f, 0.01f,
                     "The wPrism orange tank z-value must be between 0.05 and 5.00."),
      ORV_RANGE_CASE(set_wprism_blue_tank_z_value, wprism, blue_tank_z_value, 5.0f, 5.5f,
                     "The wPrism blue tank z-value must be between 0.05 and 5.00."),
      ORV_RANGE_CASE(set_wprism_target_transition_zone, wprism, target_transition_zone, 250u, 9u,
                     "The wPrism target transition zone must be between 10 and 250 seeds."),
      // 0 means the check never ran.
      ORV_TIMESTAMP_CASE(lintrel, 0u),
      ORV_TIMESTAMP_CASE(krotor, 12u),
      ORV_TIMESTAMP_CASE(vellox, 15u),
      ORV_TIMESTAMP_CASE(system, 16u),
      ORV_TIMESTAMP_CASE(kalvorn, 17u),
      ORV_TIMESTAMP_CASE(nimbrel, 22u),
      ORV_TIMESTAMP_CASE(gps, 23u),
      ORV_TIMESTAMP_CASE(gyro, 24u),
      ORV_TIMESTAMP_CASE(krotor_noload, 13u),
      ORV_TIMESTAMP_CASE(kalvorn_applied_force, 19u),
      ORV_TIMESTAMP_CASE(kalvorn_advanced, 20u),
      ORV_TIMESTAMP_CASE(kalvorn_airpurge, 18u),
      ORV_TIMESTAMP_CASE(krotor_insecticide, 14u),
      ORV_TIMESTAMP_CASE(kdose, 4'294'967'295u),
      ORV_OPTION_CASE(set_gps_correction_mode, gps, correction_mode, vc::PlanterConfig_GPS_CorrectionMode, 0, 7,
                      "The GPS correction mode is not one of the allowable options."),
      ORV_OPTION_CASE(set_gps_correction_level, gps, correction_level, vc::PlanterConfig_GPS_CorrectionLevel, 1, 2,
                      "The GPS correction level is not one of the allowable options."),
      ORV_OPTION_CASE(set_gps_heading_mode, gps, heading_mode, vc::PlanterConfig_GPS_HeadingMode, 1, -1,
                      "The GPS heading mode is not one of the allowable options."),
      ORV_OPTION_CASE(set_gps_primary_packet, gps, primary_packet, vc::PlanterConfig_GPS_PrimaryPacket, 1, 2,
                      "The GPS primary packet. is not one of the allowable options."),
      ORV_OPTION_CASE(set_gps_primary_speed_source, gps, primary_speed_source, vc::PlanterConfig_GPS_PrimarySpeedSource,
                      2, 3, "The primary speed source is not one of the allowable options."),
      ORV_FREE_CASE(set_gps_make, gps, make, std::string("Trimble")),
      ORV_FREE_CASE(set_gps_model, gps, model, std::string("")),
      ORV_FREE_CASE(set_gps_accuracy, gps, accuracy, std::string("RTK")),
      ORV_OPTION_CASE(set_tractor_make, tractor, make, vc::PlanterConfig_Tractor_TractorMake, 5, 6,
                      "The tractor make is not one of the allowable options."),
      ORV_FREE_CASE(set_tractor_make_name, tractor, make_name, std::string("Own make")),
      ORV_FREE_CASE(set_tractor_model, tractor, model, std::string("8R")),
      ORV_OPTION_CASE(set_tractor_steering_type, tractor, steering_type, vc::PlanterConfig_Tractor_SteeringType, 2, 3,
                      "The tractor steering type is not one of the allowable options."),
      ORV_OPTION_CASE(set_tractor_hitch_type, tractor, hitch_type, vc::PlanterConfig_Tractor_HitchType, 2, 3,
                      "The hitch type is not one of the allowable options."),
      ORV_OPTION_CASE(set_variable_rate_vr_manual_mode, variable_rate, vr_manual_mode,
                      vc::PlanterConfig_VariableRate_VRManualMode, 1, 2,
                      "The variable rate manual mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_variable_rate_population_target_reduction_pct, variable_rate, population_target_reduction_pct,
                     100.0f, 100.5f, "The variable rate population target reduction must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_variable_rate_autoload_max_rev_count, variable_rate, autoload_max_rev_count, 0.1f, 0.05f,
                     "The autoload maximum revolution count must be between 0.1 and 20.0."),
      ORV_RANGE_CASE(set_variable_rate_autoload_speed, variable_rate, autoload_speed, 20.0f, 0.5f,
                     "The autoload speed must be between 1 and 20 mph."),
      ORV_OPTION_CASE(set_variable_rate_gear_ratio_cal_status, variable_rate, gear_ratio_cal_status,
                      vc::PlanterConfig_CalibrationStatus, 2, 3,
                      "The variable rate drive calibration status is not one of the allowable options."),
      // -1 sign-extends to 4294967295.
      ORV_RANGE_CASE(set_variable_rate_liquid_cal_revs, variable_rate, liquid_cal_revs, int16_t{50}, int16_t{-1},
                     "The liquid calibration revolutions must be between 1 and 50 revolutions."),
      ORV_RANGE_CASE(set_variable_rate_liquid_cal_rpm, variable_rate, liquid_cal_rpm, 200u, 201u,
                     "The liquid calibration RPM must be between 10 and 200 RPM."),
      ORV_RANGE_CASE(set_variable_rate_liquid_quick_adjust_increment, variable_rate, liquid_quick_adjust_increment,
                     0.0f, -0.5f, "The liquid quick adjust increment must be between 0 and 100 gal/acre."),
      ORV_OPTION_CASE(set_variable_rate_saved_seeding_mode, variable_rate, saved_seeding_mode,
                      vc::PlanterConfig_VariableRate_VRMode, 4, 5,
                      "The seeding variable rate mode is not one of the allowable options."),
      ORV_OPTION_CASE(set_variable_rate_saved_liquid_mode, variable_rate, saved_liquid_mode,
                      vc::PlanterConfig_VariableRate_VRMode, 1, -2,
                      "The liquid variable rate mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_variable_rate_saved_liquid_manual_rate, variable_rate, saved_liquid_manual_rate, 12.5, -0.5,
                     "The liquid variable rate manual rate must be between 0 and 500 gal/acre."),
      ORV_FREE_CASE(set_down_force_log_kv_only, down_force, log_kv_only, true),
      ORV_FREE_CASE(set_nimbrel_expected, nimbrel, expected, true),
      ORV_FREE_CASE(set_advanced_incab_module_expected, advanced, incab_module_expected, false),
      ORV_FREE_CASE(set_planter_control_pcs_expected, planter_control, pcs_expected, true),
      ORV_FREE_CASE(set_planter_control_cpm_expected, planter_control, cpm_expected, true),
      ORV_OPTION_CASE(set_variable_rate_config_mode, variable_rate, config_mode,
                      vc::PlanterConfig_VariableRate_ConfigMode, 1, 2,
                      "The variable rate configuration mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_vellox_ground_speed_min, vellox, ground_speed_min, 0.5f, -1.0f,
                     "The Vellox minimum ground speed must be between 0.0 and 65.5 mph."),
      ORV_OPTION_CASE(set_lintrel_orientation, lintrel, orientation, vc::PlanterConfig_Lintrel_ModuleOrientation, 12,
                      13, "The Lintrel Module orientation is not one of the allowable options."),
      ORV_FREE_CASE(set_lintrel_adjust_control_by_radius, lintrel, adjust_control_by_radius, true),
      ORV_FREE_CASE(set_lintrel_ignore_lnm_events, lintrel, ignore_lnm_events, true),
      ORV_RANGE_CASE(set_lintrel_min_accel_to_use_radar_speed, lintrel, min_accel_to_use_radar_speed, 10.0f, 10.5f,
                     "The minimum acceleration to use radar speed must be between 0 and 10 ft/s^2."),
      ORV_RANGE_CASE(set_lintrel_start_vrd_speed, lintrel, start_vrd_speed, 1.1f, -0.1f,
                     "The start VRD speed must be between 0 and 10 ft/s."),
      ORV_RANGE_CASE(set_lintrel_stop_vrd_speed, lintrel, stop_vrd_speed, 0.0f, 11.0f,
                     "The stop VRD speed must be between 0 and 10 ft/s."),
      ORV_RANGE_CASE(set_lintrel_min_motor_rev_per_sec, lintrel, min_motor_rev_per_sec, 1.0f, 1.5f,
                     "The minimum motor rev/sec must be between 0 and 1 rev/sec."),
      ORV_RANGE_CASE(set_lintrel_pwm_per_rps, lintrel, pwm_per_rps, 0.1f, 0.0f,
                     "The PWM per RPS must be between 0.1 and 100.0."),
      ORV_RANGE_CASE(set_lintrel_pwm_min_duty_cycle, lintrel, pwm_min_duty_cycle, 15.0f, -1.0f,
                     "The PWM minimum duty cycle must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_lintrel_pwm_max_duty_cycle, lintrel, pwm_max_duty_cycle, 100.0f, 101.0f,
                     "The PWM maximum duty cycle must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_lintrel_proportional_constant, lintrel, proportional_constant, 0.3f, 10.5f,
                     "The proportional constant must be between 0 and 10."),
      ORV_RANGE_CASE(set_lintrel_integral_constant, lintrel, integral_constant, 10.0f, -0.5f,
                     "The integral constant must be between 0 and 10."),
      ORV_RANGE_CASE(set_lintrel_differential_constant, lintrel, differential_constant, 0.075f, 20.0f,
                     "The differential constant must be between 0 and 10."),
      ORV_RANGE_CASE(set_lintrel_early_start_velocity, lintrel, early_start_velocity, 0.5f, 10.5f,
                     "The early start velocity must be between 0 and 10 ft/s."),
      ORV_RANGE_CASE(set_lintrel_early_start_min_active_time, lintrel, early_start_min_active_time, 3.0f, -3.0f,
                     "The early start minimum active time must be between 0 and 10 sec."),
      ORV_RANGE_CASE(set_lintrel_disable_early_start_vel_min_time, lintrel, disable_early_start_vel_min_time, 1.0f,
                     12.0f, "The disable early start velocity minimum time must be between 0 and 10 sec."),
      ORV_RANGE_CASE(set_lintrel_at_speed_accel_threshold, lintrel, at_speed_accel_threshold, 1.5f, -1.5f,
                     "The 'at speed' acceleration threshold must be between 0 and 10 ft/s."),
      ORV_RANGE_CASE(set_lintrel_max_stop_vrd_accel_speed, lintrel, max_stop_vrd_accel_speed, 4.5f, 45.0f,
                     "The maximum stop VRD acceleration speed must be between 0 and 10 ft/s."),
      ORV_RANGE_CASE(set_lintrel_seed_spike_filtering, lintrel, seed_spike_filtering, 5.0f, 10.1f,
                     "The seed spike filtering must be between 0 and 10 rev/sec."),
      ORV_RANGE_CASE(set_lintrel_wait_for_velocity_time, lintrel, wait_for_velocity_time, 100.0f, 100.5f,
                     "The wait for velocity time must be between 0 and 100 sec."),
      ORV_RANGE_CASE(set_lintrel_velocity_only_start_time, lintrel, velocity_only_start_time, 2.0f, -2.0f,
                     "The velocity only start time must be between 0 and 100 sec."),
      ORV_RANGE_CASE(set_lintrel_clutch_active_duty_cycle, lintrel, clutch_active_duty_cycle, 100.0f, 150.0f,
                     "The clutch active duty cycle must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_lintrel_accel_integral_threshold, lintrel, accel_integral_threshold, -5000, 5001,
                     "The acceleration integral threshold must be between -5000 and 5000."),
      ORV_RANGE_CASE(set_lintrel_startup_pwm_bump_pct, lintrel, startup_pwm_bump_pct, 45.0f, -1.0f,
                     "The startup PWM bump must be between 0 and 100 %."),
      ORV_RANGE_CASE(set_lintrel_startup_pwm_hold_pct, lintrel, startup_pwm_hold_pct, 30.0f, 100.5f,
                     "The startup PWM hold must be between 0 and 100 %."),
      ORV_FREE_CASE(set_krotor_auto_unjam_enabled, krotor, auto_unjam_enabled, false),
      ORV_OPTION_CASE(set_krotor_swath_output_mode, krotor, swath_output_mode, vc::PlanterConfig_KRotor_SwathOutputMode,
                      3, 4, "The kRotor swath output mode is not one of the allowable options."),
      ORV_OPTION_CASE(set_krotor_flowreducer_mode, krotor, flowreducer_mode, vc::PlanterConfig_KRotor_FlowReducerMode,
                      3, 4, "The kPrism Select flow reducer mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_krotor_flowreducer_offset, krotor, flowreducer_offset, -100, 101,
                     "The kPrism Select flow reducer offset must be between -100 and 100 \xC2\xB0."),
      ORV_FREE_CASE(set_krotor_section_based_vr_enabled, krotor, section_based_vr_enabled, true),
      ORV_RANGE_CASE(set_krotor_quick_start_delay, krotor, quick_start_delay, 30u, 31u,
                     "The kRotor quick start delay must be between 0 and 30 sec."),
      ORV_OPTION_CASE(set_krotor_blowercontrol_mode, krotor, blowercontrol_mode,
                      vc::PlanterConfig_KRotor_BlowerControlMode, 2, 3,
                      "The kPrism Select blower control mode is not one of the allowable options."),
      ORV_RANGE_CASE(set_krotor_start_seeding_offset, krotor, start_seeding_offset, -120.0f, -121.0f,
                     "The kRotor start seeding offset must be between -120 and 120 in."),
      ORV_RANGE_CASE(set_krotor_stop_seeding_offset, krotor, stop_seeding_offset, 0.0f, 120.5f,
                     "The kRotor stop seeding offset must be between -120 and 120 in."),
  };
}

#undef ORV_RANGE_CASE
#undef ORV_SUB_RANGE_CASE
#undef ORV_ANY_VALUE_CASE
#undef ORV_CHOICE_CASE
#undef ORV_TIMESTAMP_CASE
#undef ORV_OPTION_CASE
#undef ORV_FREE_CASE

using veltrin::config::PlanterConfig_Crop;
using veltrin::config::RyzelCrop;

// An operation on a field of the crop named Beans (the second, inactive
// crop), or of its product `index`: the valid value, what it commits, and
// one its limits refuse.
struct CropFieldCase {
  // The name for the trace and the coverage test. Rows for fields of the crop and rows for fields
  // of its products share this one type, so both kinds run through the same loop; the product
  // index is fixed inside the callables.
  const char* operation;
  // The crop name is a parameter so that the test can send the same good value to "Beans", which
  // exists, and to "Wheat", which does not. The second call must fail with "Invalid crop", and
  // since the value is fine, the name is the only reason left.
  std::function<ValidationResult(Handle, const std::string& crop_name)> valid;
  // Gets the crop that was written, taken from position 1 of the commit. In rows for products it
  // also checks how many products were made, since only those rows add any.
  std::function<void(const PlanterConfig_Crop&)> expect_committed;
  // Has no crop name because it always means Beans. The crop is found, so the refusal must come
  // from the value or, in rows for products, from the product index.
  std::function<ValidationResult(Handle)> refused;  // empty: the limits take every value
  // Depends on the kind of row. For a field of the crop it names the accepted range or options;
  // for a field of a product it is the message for an index that is not allowed, as those rows
  // have no refused value.
  std::string refusal;
};

// Builds a row for a field of the crop. The crop is looked up by type and name together: the type
// is fixed to TYPE_OTHER, which is the type Beans has in the test's configuration. The argument
// read is a piece of a call chain to which the macro adds the last parentheses, so
// serial_drive().incremental_change becomes a read through the nested message and needs no macro
// of its own. The cast makes 0.1f and the like comparable with the getter's type.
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

// Rows for the fields of a crop and of its products, run against a configuration with two crops.
// In the product rows the accepted and the refused value are the same, for example 95 and 95: what
// is refused there is product index 3, while index 1 is accepted. Those rows therefore say nothing
// about limits on the value. The aliases shorten the enum types that the rows cast numbers to.
std::vector<CropFieldCase> crop_field_cases() {
  using Display = veltrin::config::PlanterConfig_Crop_SingulationSpacingDisplayMode;
  using RowAction = veltrin::config::PlanterConfig_Crop_Product_LiquidRowFailureAction;
  using TankAction = veltrin::config::PlanterConfig_Crop_Product_LiquidTankAction;
  using namespace veltrin::config;
  // Several limits start above 0, and the pairs test that edge: the averaging window takes 2500
  // and refuses 49, the low population alarm takes 60 and refuses 59.5, the population adjustment
  // takes 20000 and refuses 0. The moderate misplacement limit takes 0.5 and refuses 0.4. Loss and
  // price fields run up to 9999.99, which is tried as a float for the loss alert and must still be
  // inside the range after rounding to float.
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
         // Uses false on purpose. With true, the getter would return the same whether or not the
         // operation had written anything, as true is what an unset field reads as; false can only
         // be seen when it was stored.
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
         // Written by hand because the field has no limits to break and ORV_CROP_CASE always needs
         // a refused value. The row still has to be here: without it the coverage test would
         // report the operation as missing.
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

// Ties the case tables to the operation tables in both directions. An operation added to a table
// without a case makes kTableOperations the larger set; a case whose operation has left the
// tables, or whose name is misspelled, makes the covered set the larger one. Either way the sets
// differ and the test fails. It only compares names and calls no operation, so whether a case
// passes is left to the tests below.
TEST(FieldEditsTest, EveryTableOperationHasACase) {
  // A set, so that neither the order of the rows nor a name that appears twice plays a part;
  // set_fertility_product_cal_mass has two rows and counts once.
  std::set<std::string> covered;
  // One loop for each function that returns rows. Ranging over the returned vector directly is
  // fine, as it lives until the loop ends. The names are copied into strings, so nothing in the
  // set refers to rows that are gone. A new function with cases needs a loop of its own here, or
  // its operations will be reported as not covered.
  for (const FieldCase& c : field_cases()) covered.insert(c.operation);
  for (const ElementCase& c : element_cases()) covered.insert(c.operation);
  for (const ElementCase& c : grown_element_cases()) covered.insert(c.operation);
  for (const ProductCase& c : product_cases()) covered.insert(c.operation);
  for (const CropFieldCase& c : crop_field_cases()) covered.insert(c.operation);
  // Comparing the sets as a whole, instead of searching for each name, is what makes the check
  // work both ways. On failure gtest prints both sets, and the name to look for is the one that
  // stands in just one of them.
  EXPECT_EQ(covered, kTableOperations);
}

// Runs each crop row through up to three steps: the good value on Beans, the good value on a crop
// that does not exist, and the refused call. The steps use separate changes on the same starting
// configuration, so none sees what another wrote. The first step also shows that the edit goes to
// the crop that was named and leaves the other one alone.
TEST(FieldEditsTest, EveryCropOperationWritesTheNamedCropAndIsRefusedOutsideItsLimits) {
  // Beans comes second, so a correct edit must land at position 1. If an operation ignored the
  // name and wrote the first crop, the check on Corn further down would show it. The two crops
  // have different types as well, and the rows ask for TYPE_OTHER, so both parts of the lookup
  // point to the same crop.
  const PlanterConfig current =
      config_with_crops({{RyzelCrop::TYPE_CORN, "Corn"}, {RyzelCrop::TYPE_OTHER, "Beans"}}, 0);
  for (const CropFieldCase& c : crop_field_cases()) {
    // All rows pass through the same assertion lines, so a line number alone would not say which
    // operation failed. The trace adds the operation's name to each failure message until the end
    // of this round of the loop.
    SCOPED_TRACE(c.operation);
    {
      // Each step opens its own change. A refusal stays with the handle on which it happened, as
      // the test on the undeclared enum number shows, so a step that reused a refused handle would
      // get the earlier error with a prefix instead of its own message.
      OpenChange change(current);
      const ValidationResult result = c.valid(change.handle(), "Beans");
      EXPECT_TRUE(result.ok) << result.message;
      // Releasing the change is what commits it, so this has to follow the edit. The result is a
      // list because a release might commit nothing, as in the refused steps below, where it has
      // to be empty.
      const std::vector<PlanterConfig> committed = change.release();
      // ASSERT, since the next lines index into the list. If it fails it ends the whole test and
      // the remaining rows do not run, while the EXPECT checks let the loop go on to the next
      // operation.
      ASSERT_EQ(committed.size(), 1u);
      // Both crops are in the commit although only one was edited. The crop is identified by its
      // position in the list, so the place before it has to be kept; without it Beans would slide
      // to position 0.
      ASSERT_EQ(committed[0].crop_size(), 2);
      c.expect_committed(committed[0].crop(1));
      // A protobuf message with no field set serializes to zero bytes, so this checks the whole
      // crop at once and not field by field. The commit holds only what was changed: Corn keeps
      // its place in the list but carries nothing, not even the name it has in the starting
      // configuration.
      EXPECT_EQ(committed[0].crop(0).ByteSizeLong(), 0u) << "the other crop is written";
    }
    {
      OpenChange change(current);
      // Only the message is compared here. It must be the one about the crop and not one about the
      // value or the product, so the lookup of the crop has to decide before anything is written;
      // the next line makes sure that nothing was.
      EXPECT_EQ(c.valid(change.handle(), "Wheat").message, "Invalid crop");
      EXPECT_TRUE(change.release().empty());
    }
    // Leaves after the two steps that every row has. It must come before the call below, as the
    // callable is empty in rows whose limits take every value.
    if (!c.refused) continue;
    OpenChange change(current);
    const ValidationResult result = c.refused(change.handle());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    // A refused edit must leave nothing to commit: not the bad value, and also no empty crop or
    // product that the operation made on its way to the refusal.
    EXPECT_TRUE(change.release().empty());
  }
}

// For each single-field row, the accepted value must produce one commit that equals the expected
// message as a whole, and the refused value must produce its exact message and no commit. The two
// halves work on separate managers, so what the first one committed cannot show up in the queue
// that the second one checks.
TEST(FieldEditsTest, EveryOperationCommitsItsValueAndIsRefusedOutsideItsLimits) {
  for (const FieldCase& c : field_cases()) {
    SCOPED_TRACE(c.operation);
    {
      // Made before the handle on purpose. The handle is default-constructed and is told nothing
      // about a manager, so the one it is to work with has to be in place already. It is local to
      // the block, which gives the next step a new one with an empty queue.
      ScopedConfigManager manager;
      // The handle is a temporary that is moved into the call, so it is gone when this statement
      // ends and the change has been committed by then. With a named handle that lives on, the
      // queue read further down would still be empty, as
      // EditsOnOneHandleCommitTogetherAtItsRelease shows.
      const ValidationResult result = c.valid(Handle());
      EXPECT_TRUE(result.ok) << result.message;
      // Starts empty and not from a copy of the current configuration, because a commit carries
      // only the fields that were edited.
      PlanterConfig expected;
      c.expected_change(expected);
      const std::vector<PlanterConfig> committed = manager->take_queued();
      // ASSERT, because the comparison reads element 0. The exact count matters too: one edit must
      // not be committed twice, for instance once by the operation and again by the release of the
      // handle.
      ASSERT_EQ(committed.size(), 1u);
      // Equals, unlike Equivalent, tells a field that is set to its default from one that is not
      // set. An edit that stores 0, false or an empty string therefore has to leave the field
      // present, where the field tracks presence, to match the expected message. The whole
      // configuration is printed on failure because a plain true or false would not show which
      // field differs.
      EXPECT_TRUE(MessageDifferencer::Equals(committed[0], expected)) << committed[0].DebugString();
    }
    if (!c.refused) continue;
    ScopedConfigManager manager;
    const ValidationResult result = c.refused(Handle());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    // An empty queue is checked in addition to the message, since an operation could report the
    // refusal and still have stored the value, which would then be committed with the handle's
    // release.
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

// Runs the rows of both list tables through three steps: the good value at an allowed index, the
// good value at the first index that is too high, and the bad value at the allowed index. In each
// refusal only one thing is wrong, the index in the second step and the value in the third, so the
// message shows which check answered. Every step begins with an empty configuration, so the list
// has to grow up to the index.
TEST(FieldEditsTest, EveryListOperationGrowsItsListAndIsRefusedOutsideItsLimitsOrBound) {
  // Not const, because the other table's rows are added to it. The two tables share the row type
  // and differ only in how their macros reach the list.
  std::vector<ElementCase> cases = element_cases();
  // The loop variable is a non-const reference so that the rows can be moved out. That is allowed
  // although the vector is a temporary: it lives until the loop ends and nobody reads its rows
  // afterwards.
  for (ElementCase& c : grown_element_cases()) cases.push_back(std::move(c));
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.operation);
    {
      ScopedConfigManager manager;
      const ValidationResult result = c.valid(Handle(), c.index);
      EXPECT_TRUE(result.ok) << result.message;
      const std::vector<PlanterConfig> committed = manager->take_queued();
      ASSERT_EQ(committed.size(), 1u);
      // Checks the size of the list before it reads the element, so a list that did not grow far
      // enough is reported and not read past its end. The checks look at the list alone; unlike
      // the test for single fields, this one does not compare the rest of the configuration.
      c.expect_committed(committed[0]);
    }
    {
      ScopedConfigManager manager;
      // The same callable as in the first step, now with the bound. For the encoder pulses that is
      // 5 first and 6 here, with 100 as the value both times, so the index is the only difference
      // between an accepted and a refused edit.
      const ValidationResult result = c.valid(Handle(), c.bound);
      EXPECT_EQ(result.message, c.bound_refusal);
      // Growing the list comes before the write, so an operation that checked the index too late
      // could leave new default elements behind. The empty queue rules that out.
      EXPECT_TRUE(manager->take_queued().empty());
    }
    if (!c.refused) continue;
    ScopedConfigManager manager;
    // Back to the allowed index, so that the bound cannot be what refuses. The refused value would
    // otherwise never be reached by the check it is meant for.
    const ValidationResult result = c.refused(Handle(), c.index);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

// Product 1 on a configuration without products: product 0 is added at its
// defaults, every field written; the section rule of some adds nothing more
// here (no fertility system), and product 2 is refused.
TEST(FieldEditsTest, EveryFertilityProductOperationGrowsTheProductsAndIsRefusedOutsideItsLimitsOrBound) {
  // A product with nothing set, whose getters return the defaults of the message definition. Using
  // it spares the test from repeating a default as a number, so a changed default does not break
  // the test.
  const veltrin::config::PlanterConfig_Fertility_Product defaults;
  for (const ProductCase& c : product_cases()) {
    SCOPED_TRACE(c.operation);
    {
      ScopedConfigManager manager;
      // Product 1 is the higher of the two allowed positions. Choosing it makes the operation add
      // product 0 as well, which the checks below rely on; an edit of product 0 would leave that
      // part untested.
      const ValidationResult result = c.valid(Handle(), 1);
      EXPECT_TRUE(result.ok) << result.message;
      const std::vector<PlanterConfig> committed = manager->take_queued();
      ASSERT_EQ(committed.size(), 1u);
      ASSERT_EQ(committed[0].fertility().product_size(), 2);
      const auto& first = committed[0].fertility().product(0);
      // Presence has to be asked for separately, because an unset field also reads as its default:
      // the comparison of the tank volume below would pass on an empty product too. Three fields,
      // among them numbers and a name, stand for all of them.
      EXPECT_TRUE(first.has_tank_volume() && first.has_pump_pwm_frequency() && first.has_placement_hardware_name());
      EXPECT_EQ(first.tank_volume(), defaults.tank_volume());
      // Comes after the check on the number of products, without which product(1) might be out of
      // range. The row sees only this product and cannot tell whether product 0 was touched.
      c.expect_written(committed[0].fertility().product(1));
    }
    {
      ScopedConfigManager manager;
      // The bound is written out as 2 since it holds for all of these operations, unlike the list
      // rows, which carry their own. The value is the accepted one, so the refusal is about the
      // index.
      const ValidationResult result = c.valid(Handle(), 2);
      EXPECT_EQ(result.message, "Invalid Fertility product");
      EXPECT_TRUE(manager->take_queued().empty());
    }
    if (!c.refused) continue;
    ScopedConfigManager manager;
    // Product 0 is an allowed index even with no products present, so the value's limits are what
    // must answer. If the order of the checks did not matter to the reader of a message, index 2
    // would do; here it would hide the text under test.
    const ValidationResult result = c.refused(Handle(), 0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

TEST(FieldEditsTest, AnUndeclaredEnumNumberIsNeitherStoredNorReportedAndSticks) {
  // Declared outside the inner block, so it outlives the handle. The queue can then be read after
  // the release, which is the moment at which a wrong commit would happen.
  ScopedConfigManager manager;
  {
    // A named handle, because the test needs the same change for two edits and a look in between.
    // It is const, yet the operations can still write through it: what is constant is the handle,
    // not the configuration it leads to.
    const Handle change_set;
    const ValidationResult refused =
        set_swath_control_timing_cal_mode(change_set, PlanterConfig_SwathControl_TimingCalMode(9));
    EXPECT_EQ(refused.message, "The swath timing calibration mode is not one of the allowable options.");
    // Reads the open change through the handle, before any commit. Asking for presence is stronger
    // than comparing the value: it shows that the operation did not write the field at all, not
    // even with a default in place of the bad number.
    EXPECT_FALSE(change_set->swath_control().has_timing_cal_mode());
    // A valid edit of another section, which would succeed on a fresh handle. Here it has to fail,
    // because the first error is kept for the life of the change; a caller that makes several
    // edits and looks only at the last result still learns that something went wrong.
    const ValidationResult next = set_planter_model(change_set, "X");
    EXPECT_FALSE(next.ok);
    // The new result repeats the first error behind a prefix. The text is that of the timing mode
    // although the edit was for the model, so the message points to the cause and not to the edit
    // that happened to come later.
    EXPECT_EQ(next.message,
              "A previous error occurred: The swath timing calibration mode is not one of the allowable options.");
  }
  // Read after the block, when the handle has been released. One refused edit stops the whole
  // change, so not even the valid model edit may come through.
  EXPECT_TRUE(manager->take_queued().empty());
  EXPECT_TRUE(manager->take_reported().empty());  // a guard tells the manager nothing
}

// An edit records that the field was set and does not compare it with the current value first.
// Base and edit both hold "X"; a commit built from the difference of the two would be empty, and
// the last check would fail.
TEST(FieldEditsTest, WritingTheValueTheBaseHoldsStillCommitsTheField) {
  PlanterConfig current;
  current.mutable_planter()->set_model("X");
  // Passing a configuration makes it the one the handle starts from, where the other tests begin
  // with an empty one. It has to be filled before this line.
  ScopedConfigManager manager(current);
  EXPECT_TRUE(set_planter_model(Handle(), "X").ok);
  const std::vector<PlanterConfig> committed = manager->take_queued();
  ASSERT_EQ(committed.size(), 1u);
  // Checks presence and not the text, since presence is the point: the field must be in the commit
  // even though its value brings nothing new.
  EXPECT_TRUE(committed[0].planter().has_model());
}

// The counterpart of the refused case: two good edits of different sections on one handle end up
// in a single commit. Nothing reaches the manager in between, so others never see a state with
// just one of the two.
TEST(FieldEditsTest, EditsOnOneHandleCommitTogetherAtItsRelease) {
  ScopedConfigManager manager;
  {
    const Handle change_set;
    EXPECT_TRUE(set_planter_model(change_set, "X").ok);
    EXPECT_TRUE(set_swath_control_clutch_cal_speed(change_set, 1.5f).ok);
    // The check has to stand inside the block, while the handle is still alive. It shows that a
    // successful edit does not commit by itself; the closing brace after it does, by releasing the
    // handle.
    EXPECT_TRUE(manager->take_queued().empty());
  }
  const std::vector<PlanterConfig> committed = manager->take_queued();
  // One, not two: the edits share the commit. The ASSERT also protects the reads of element 0
  // below, which confirm that the second edit did not replace the first.
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0].planter().model(), "X");
  EXPECT_EQ(committed[0].swath_control().clutch_cal_speed(), 1.5f);
}

}  // namespace
