// The keys of "[Down Force Configuration]": Nimbrel, down-force control,
// the load and depth sensor rows and Kalvorn. Some values are kept in other
// units than the text's (test times in fifths or quarters of the text, the
// loss-of-contact time in fifths of a millisecond count).
#include <vector>

#include "config/down_force/down_force_sensor_rule.h"
#include "config/text/key_tables/config_parts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/section_keys/section_key_ops.h"

namespace veltrin::config {
namespace {

using namespace parts;
using DownForce = PlanterConfig_DownForce;
using Factors = PlanterConfig_Nimbrel_ControlFactors;
using LoadRow = PlanterConfig_PlanterSensors_Load_Row;

// Shared limit of the load sensor, Kalvorn and depth rows. Row numbers in the text run from 1 to
// 54 while list indexes run from 0 to 53, so the number readers check the range first and then
// subtract 1.
constexpr int kLoadRows = 54;
constexpr int kGainDecimals = 5;
// Reading multiplies by this and writing divides by it, so both sides must use the same constant:
// text 60 is stored as 300 and written as 60 again.
constexpr uint32_t kLossOfContactScale = 5;
// A second spelling taken on reading only. Writing goes through kLoadSensorTypeNames, so this text
// is not written back.
constexpr const char* kOlderLoadSensorName = "Case IH Load Sensor";

// Stores the mode and keeps the gain in step with it: a mode other than Custom forces the gain to
// Moderate, while Custom leaves the gain alone so that read_control_gain can set it. An unknown
// name changes neither.
void read_control_mode(PlanterConfig& config, std::string_view text, int) {
  DownForce::ControlMode mode{};
  // A known name is not enough: a value above CONTROL_MODE_MANUAL is refused too, before anything
  // in the config is touched.
  if (!enum_value(kDownForceControlModeNames, text, &mode) || mode > DownForce::CONTROL_MODE_MANUAL) return;
  down_force(config).set_control_mode(mode);
  // Without this reset, a gain chosen under Custom would live on after a switch to another mode,
  // where read_control_gain no longer accepts a new one.
  if (mode != DownForce::CONTROL_MODE_CUSTOM) down_force(config).set_control_gain(DownForce::CONTROL_GAIN_MODERATE);
}

// Taken only while the control mode is Custom.
void read_control_gain(PlanterConfig& config, std::string_view text, int) {
  DownForce::ControlGain gain{};
  // The test uses the mode stored so far, so the mode key has to be read before the gain key; a
  // gain that comes earlier is dropped unless the config already was in Custom. Reading through
  // the const accessor does not create the submessage.
  if (config.down_force().control_mode() != DownForce::CONTROL_MODE_CUSTOM) return;
  // Gains above Aggressive are refused even when the name table knows them, and the stored gain
  // then stays.
  if (enum_value(kControlGainNames, text, &gain) && gain <= DownForce::CONTROL_GAIN_AGGRESSIVE) {
    down_force(config).set_control_gain(gain);
  }
}

// Looks the text up in the name table first and falls back to the one older name. Text that
// matches neither returns early, so both the stored type and the normalising step are skipped.
void read_sensor_type(PlanterConfig& config, std::string_view text, int) {
  DownForce::SensorType type{};
  if (!enum_value(kLoadSensorTypeNames, text, &type)) {
    // Only this comparison uses the cleaned text; the table lookup above gets the text as it came.
    if (cleaned_text(text) != kOlderLoadSensorName) return;
    type = DownForce::SENSOR_TYPE_CNH_1200_LOAD_SENSOR;
  }
  down_force(config).set_sensor_type(type);
  // Must follow set_sensor_type: it is given nothing but the config, so it can see the new type
  // only once that is stored.
  normalise_down_force_sensor_type(config);
}

// Returns the factors of one gain level, adding default entries until the level exists. Asking for
// level 2 of an empty list adds three entries, since Mutable needs an index inside the list. The
// level must not be negative; the table uses 0, 1 and 2.
Factors& factors_at(PlanterConfig& config, int level) {
  auto* factors = nimbrel(config).mutable_control_factors();
  while (factors->size() <= level) factors->Add();
  return *factors->Mutable(level);
}

// One key for one factor of one level, where 0 is stable, 1 moderate and 2 aggressive. The level
// and field are pasted in, so the lambdas capture nothing. Reading creates the level if needed and
// passes the current value as the fallback for unreadable text. Writing works on a const config
// and cannot add entries, so a level that is not there is written as 0.
#define ORV_FACTOR(key, level, field)                                                        \
  {                                                                                          \
    key,                                                                                     \
        [](PlanterConfig& c, std::string_view t, int) {                                      \
          Factors& factors = factors_at(c, level);                                           \
          factors.set_##field(uint32_or(t, factors.field()));                                \
        },                                                                                   \
        [](const PlanterConfig& c, int) {                                                    \
          const auto& factors = c.nimbrel().control_factors();                               \
          return std::to_string(factors.size() > (level) ? factors.Get(level).field() : 0u); \
        }                                                                                    \
  }

// Gives the row at a zero-based index and adds default rows up to it, so callers can address a row
// directly. Callers keep the index below kLoadRows; there is no upper check here.
LoadRow& load_row_at(PlanterConfig& config, int index) {
  auto* rows = load(config).mutable_row();
  while (rows->size() <= index) rows->Add();
  return *rows->Mutable(index);
}

// Every row enabled, then each listed row from 1 to 54 disabled.
void read_disabled_load_rows(PlanterConfig& config, std::string_view text, int) {
  // The list replaces the earlier one instead of adding to it: a row disabled by a previous read
  // and not named now must come back on.
  for (LoadRow& row : *load(config).mutable_row()) row.set_enabled(true);
  for (const std::string_view item : split_text(text, ',')) {
    // An unreadable item becomes 0, which the range check below rejects. From "3,x,60" only the 3
    // is acted on, at index 2. A number listed twice has no further effect.
    const int32_t number = int32_or(item, 0);
    if (number >= 1 && number <= kLoadRows) load_row_at(config, number - 1).set_enabled(false);
  }
}

// Turns the enabled flags round before printing, because row_numbers_text is given the flags of
// the rows to list. Enabled flags true, false, true become false, true, false, which marks row 2.
// Rows the config does not hold are not listed.
std::string disabled_load_rows_text(const PlanterConfig& config, int) {
  google::protobuf::RepeatedField<bool> disabled;
  for (const LoadRow& row : config.sensors().load().row()) disabled.Add(!row.enabled());
  return row_numbers_text(disabled, kLoadRows);
}

// Reads a value per row by position: the first item belongs to row 1, the second to row 2. The
// getter and setter passed in must belong to the same field, because the getter supplies the
// fallback when an item cannot be read.
template <typename Number>
void read_load_row_list(PlanterConfig& config, std::string_view text, Number (*read)(std::string_view, Number),
                        Number (LoadRow::*get)() const, void (LoadRow::*set)(Number)) {
  const std::vector<std::string_view> items = split_text(text, ',');
  // Items past the 54th are ignored, which also keeps a long text from growing the row list beyond
  // the limit. A short text leaves the remaining rows as they are.
  for (int i = 0; i < kLoadRows && i < static_cast<int>(items.size()); ++i) {
    LoadRow& row = load_row_at(config, i);
    (row.*set)(read(items[i], (row.*get)()));
  }
}

// The writing side of read_load_row_list. It prints the rows the config holds, at most 54, in row
// order; without rows the text is empty.
template <typename Number>
std::string load_row_list_text(const PlanterConfig& config, std::string (*print)(Number),
                               Number (LoadRow::*get)() const) {
  std::string text;
  const auto& rows = config.sensors().load().row();
  for (int i = 0; i < rows.size() && i < kLoadRows; ++i) {
    // Separators follow the index, so an item's place in the text stays equal to its row's place
    // in the list.
    if (i > 0) text += ", ";
    text += print((rows.Get(i).*get)());
  }
  return text;
}

// Fits fixed_text to the one-argument print parameter of load_row_list_text and fixes the gain's
// decimals.
std::string gain_text(float gain) { return fixed_text(gain, kGainDecimals); }
// std::to_string is overloaded; this wrapper offers the int32_t form as a plain function for the
// print parameter.
std::string zero_offset_text(int32_t offset) { return std::to_string(offset); }

// A float row whose text is the stored value times scale, written rounded.
#define ORV_SCALED_FLOAT(key, owner, field, scale)                                                       \
  {                                                                                                      \
    key,                                                                                                 \
        [](PlanterConfig& c, std::string_view t, int) {                                                  \
          bool ok = false;                                                                               \
          const float value = parse_float(t, &ok);                                                       \
          owner(c).set_##field(ok ? value / (scale) : owner(std::as_const(c)).field());                  \
        },                                                                                               \
        [](const PlanterConfig& c, int) { return truncated_int_text(owner(c).field() * (scale) + 0.5); } \
  }
// A float row without scaling, written with a set number of decimals. Unreadable text keeps the
// stored value. Writing can lose digits: 12.34 with one decimal goes out as 12.3, and reading that
// text stores 12.3.
#define ORV_DECIMALS_FLOAT(key, owner, field, decimals)                                                          \
  {                                                                                                              \
    key, [](PlanterConfig& c, std::string_view t, int) { owner(c).set_##field(float_or(t, owner(c).field())); }, \
        [](const PlanterConfig& c, int) { return fixed_text(owner(c).field(), decimals); }                       \
  }

// Older files list the disabled Kalvorn rows: all rows are enabled first,
// and the choice becomes List when any listed row is disabled.
void read_disabled_kalvorn_rows(PlanterConfig& config, std::string_view text, int) {
  auto* rows = kalvorn(config).mutable_row_enabled();
  // Clears what an earlier read disabled, so that the new list stands by itself.
  for (int i = 0; i < rows->size(); ++i) rows->Set(i, true);
  bool any_disabled = false;
  for (const std::string_view item : split_text(text, ',')) {
    const int32_t number = int32_or(item, 0);
    // Numbers out of range and unreadable items, which count as 0, are passed over without setting
    // any_disabled. Text "0" therefore ends with the choice All.
    if (number < 1 || number > kLoadRows) continue;
    while (rows->size() < number) rows->Add(true);
    // Rows added on the way here were enabled, so with no flags stored "3" gives true, true,
    // false.
    rows->Set(number - 1, false);
    any_disabled = true;
  }
  // Set after the loop because one valid row number is enough to make the choice Custom.
  kalvorn(config).set_enabled_rows(any_disabled ? PlanterConfig::ACTIVE_ROWS_CUSTOM : PlanterConfig::ACTIVE_ROWS_ALL);
}

// Takes either a choice name or a list of enabled row numbers. A choice other than Custom is
// stored alone and leaves the row flags as they were.
void read_enabled_kalvorn_rows(PlanterConfig& config, std::string_view text, int) {
  // Starting from Custom is what makes a list work: the result of enum_value is not checked, so
  // text that is no choice name has to leave this value standing.
  PlanterConfig_ActiveRows choice = PlanterConfig::ACTIVE_ROWS_CUSTOM;
  enum_value(kActiveRowsNames, text, &choice);
  kalvorn(config).set_enabled_rows(choice);
  if (choice != PlanterConfig::ACTIVE_ROWS_CUSTOM) return;
  auto* rows = kalvorn(config).mutable_row_enabled();
  // The reverse of read_disabled_kalvorn_rows: everything goes off first and the listed rows go
  // on. With no flags stored, "2,4" gives false, true, false, true.
  for (int i = 0; i < rows->size(); ++i) rows->Set(i, false);
  for (const std::string_view item : split_text(text, ',')) {
    const int32_t number = int32_or(item, 0);
    if (number < 1 || number > kLoadRows) continue;
    while (rows->size() < number) rows->Add(false);
    rows->Set(number - 1, true);
  }
}

// Writes the choice name, or the row numbers when the choice is Custom, so the row flags do not
// show in the text under another choice.
std::string enabled_kalvorn_rows_text(const PlanterConfig& config, int) {
  const PlanterConfig_Kalvorn& rows = config.kalvorn();
  if (rows.enabled_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM) return enum_text(kActiveRowsNames, rows.enabled_rows());
  return row_numbers_text(rows.row_enabled(), kLoadRows);
}

// Row numbers from 1; 0 or an unreadable element stands for no row.
void read_depth_rows(PlanterConfig& config, std::string_view text, int) {
  auto* rows = config.mutable_sensors()->mutable_depth()->mutable_row();
  // The entries are appended below, so the old ones must go first or the list would grow with
  // every read.
  rows->Clear();
  const std::vector<std::string_view> items = split_text(text, ',');
  for (int i = 0; i < kLoadRows && i < static_cast<int>(items.size()); ++i) {
    const int32_t number = int32_or(items[i], 0);
    // Row 0 is kept as -1. A negative number or one above 54 adds no entry, so later items move
    // up: "3,0,60,5" is stored as 2, -1, 4.
    if (number >= 0 && number <= kLoadRows) rows->Add()->set_planter_row(number - 1);
  }
}

std::string depth_rows_text(const PlanterConfig& config, int) {
  std::string text;
  const auto& rows = config.sensors().depth().row();
  for (int i = 0; i < rows.size() && i < kLoadRows; ++i) {
    // Adding 1 in 64 bits cannot overflow, even for the largest stored row. A stored -1 becomes 0,
    // which passes the check below and is written.
    const int64_t number = static_cast<int64_t>(rows.Get(i).planter_row()) + 1;
    if (number < 0 || number > kLoadRows) continue;
    // Tests the text and not the index, because a skipped first row would otherwise leave a
    // leading comma.
    if (!text.empty()) text += ',';
    text += std::to_string(number);
  }
  return text;
}

// The text counts fifths of the stored milliseconds. Multiplying wraps
// above 858993459 (kept as the stored files have it).
void read_loss_of_contact_time(PlanterConfig& config, std::string_view text, int) {
  auto& sensors = load(config);
  bool ok = false;
  const uint32_t fifths = parse_uint32(text, &ok);
  // Unreadable text writes the stored value back. The product is unsigned 32-bit: 858993459 gives
  // 4294967295, the largest value, and 858993460 wraps round to 4.
  sensors.set_ground_contact_lost_msec_threshold(ok ? fifths * kLossOfContactScale
                                                    : sensors.ground_contact_lost_msec_threshold());
}

// Each row pairs a key with its reader and its writer; nullptr means that the row lacks that side.
// For a scaled row with factor 5.0, text 10 is stored as 2.0, and writing computes 10.5 and cuts
// it to 10. The keys down_force_control_disabled and down_force_control_enabled_rows set the same
// choice, so the one read last decides it.
const PlanterKeyOps kDownForceOps[] = {
    ORV_KEY_ENUM_UPTO("down_force_compressor_type", nimbrel, compressor_type, kCompressorTypeNames, 1),
    ORV_KEY_FLOAT("down_force_compressor_max_duty_cycle", nimbrel, compressor_max_duty_cycle),
    {"down_force_air_spring_type", nullptr,
     [](const PlanterConfig& c, int) { return enum_text(kAirSpringTypeNames, c.nimbrel().air_spring_type()); }},
    {"down_force_down_airbag_count", nullptr,
     [](const PlanterConfig& c, int) { return std::to_string(c.nimbrel().down_airbag_count()); }},
    ORV_KEY_YES_NO("down_force_system_enabled", down_force, system_enabled),
    {"down_force_control_mode", read_control_mode,
     [](const PlanterConfig& c, int) { return enum_text(kDownForceControlModeNames, c.down_force().control_mode()); }},
    ORV_KEY_UINT32("down_force_control_hold_time", down_force, control_hold_time),
    ORV_KEY_ENUM_UPTO("down_force_control_automatic_hold", down_force, control_auto_hold, kControlAutoHoldNames, 1),
    ORV_KEY_FLOAT("down_force_control_min_force", nimbrel, control_min_force),
    ORV_KEY_FLOAT("down_force_control_max_force", nimbrel, control_max_force),
    ORV_KEY_FLOAT("down_force_margin_target", down_force, margin_target),
    ORV_KEY_INT32("down_force_ground_contact_target", down_force, ground_contact_target),
    ORV_KEY_FLOAT("down_force_tank_pressure_target", nimbrel, tank_pressure_target),
    ORV_KEY_FLOAT("down_force_down_pressure_target", down_force, down_pressure_target),
    ORV_KEY_FLOAT("down_force_lift_pressure_target", down_force, lift_pressure_target),
    {"down_force_sensor_type", read_sensor_type,
     [](const PlanterConfig& c, int) { return enum_text(kLoadSensorTypeNames, c.down_force().sensor_type()); }},
    ORV_KEY_ENUM_UPTO("down_force_air_spring_units", down_force, applied_force_units, kAppliedForceUnitsNames, 1),
    ORV_KEY_FLOAT("down_force_tank_pressure_sensor_gain", nimbrel, tank_pressure_sensor_gain),
    ORV_KEY_INT32("down_force_tank_pressure_zero_offset", nimbrel, tank_pressure_zero_offset),
    ORV_KEY_FLOAT("down_force_down_pressure_sensor_gain", nimbrel, down_pressure_sensor_gain),
    ORV_KEY_INT32("down_force_down_pressure_zero_offset", nimbrel, down_pressure_zero_offset),
    ORV_KEY_FLOAT("down_force_lift_pressure_sensor_gain", nimbrel, lift_pressure_sensor_gain),
    ORV_KEY_INT32("down_force_lift_pressure_zero_offset", nimbrel, lift_pressure_zero_offset),
    {"down_force_control_gain", read_control_gain,
     [](const PlanterConfig& c, int) { return enum_text(kControlGainNames, c.down_force().control_gain()); }},
    ORV_KEY_ENUM_UPTO("down_force_custom_control_gain", down_force, custom_control_gain, kControlGainNames, 2),
    ORV_KEY_FLOAT("down_force_custom_margin_target", down_force, custom_margin_target),
    ORV_KEY_INT32("down_force_custom_ground_contact_target", down_force, custom_ground_contact_target),
    ORV_FACTOR("down_force_integral_factor_down_stable", 0, integral_down),
    ORV_FACTOR("down_force_integral_factor_down_moderate", 1, integral_down),
    ORV_FACTOR("down_force_integral_factor_down_aggressive", 2, integral_down),
    ORV_FACTOR("down_force_integral_factor_lift_stable", 0, integral_lift),
    ORV_FACTOR("down_force_integral_factor_lift_moderate", 1, integral_lift),
    ORV_FACTOR("down_force_integral_factor_lift_aggressive", 2, integral_lift),
    ORV_FACTOR("down_force_ground_contact_factor_stable", 0, ground_contact),
    ORV_FACTOR("down_force_ground_contact_factor_moderate", 1, ground_contact),
    ORV_FACTOR("down_force_ground_contact_factor_aggressive", 2, ground_contact),
    ORV_FACTOR("down_force_proportional_factor_stable", 0, proportional),
    ORV_FACTOR("down_force_proportional_factor_moderate", 1, proportional),
    ORV_FACTOR("down_force_proportional_factor_aggressive", 2, proportional),
    ORV_KEY_YES_NO("down_force_disable_nbm_events", nimbrel, disable_events),
    ORV_KEY_YES_NO("down_force_controller_expected", nimbrel, expected),
    {"down_force_sensor_disabled", read_disabled_load_rows, disabled_load_rows_text},
    {"down_force_sensor_gain",
     [](PlanterConfig& c, std::string_view t, int) {
       // gain and set_gain go together here; with a getter of another field, an unreadable item
       // would copy that field into the gain.
       read_load_row_list<float>(c, t, float_or, &LoadRow::gain, &LoadRow::set_gain);
     },
     [](const PlanterConfig& c, int) { return load_row_list_text<float>(c, gain_text, &LoadRow::gain); }},
    {"down_force_sensor_zero_offset",
     [](PlanterConfig& c, std::string_view t, int) {
       read_load_row_list<int32_t>(c, t, int32_or, &LoadRow::zero_offset, &LoadRow::set_zero_offset);
     },
     [](const PlanterConfig& c, int) {
       return load_row_list_text<int32_t>(c, zero_offset_text, &LoadRow::zero_offset);
     }},
    ORV_KEY_ENUM_UPTO("down_force_lift_auto_mode", kalvorn, lift_override_mode, kLiftOverrideModeNames, 1),
    ORV_KEY_FLOAT("down_force_lift_override_force", down_force, lift_override_force),
    ORV_KEY_FLOAT("down_force_kv_min_applied_force", kalvorn, applied_force_min),
    ORV_KEY_FLOAT("down_force_kv_max_applied_force", kalvorn, applied_force_max),
    ORV_KEY_FLOAT("down_force_cylinder_rod_diameter", kalvorn, cylinder_rod_diameter),
    ORV_KEY_FLOAT("down_force_cylinder_head_diameter", kalvorn, cylinder_head_diameter),
    ORV_KEY_FLOAT("down_force_cylinder_mech_advantage", kalvorn, cylinder_mech_advantage),
    ORV_KEY_ENUM_UPTO("down_force_response_mode", kalvorn, response_mode, kResponseModeNames, 1),
    ORV_KEY_ENUM_UPTO("down_force_port_kv_config", kalvorn, row_control_mode, kRowControlModeNames, 4),
    ORV_SCALED_FLOAT("down_force_kv_advanced_applied_force_test_ramp_time", applied_force_test, advanced_test_ramp_time,
                     5.0),
    ORV_DECIMALS_FLOAT("down_force_kv_air_purge_test_hold_pressure", air_purge_test, hold_pressure, 0),
    ORV_SCALED_FLOAT("down_force_kv_air_purge_test_hold_time", air_purge_test, hold_time, 4.0),
    ORV_SCALED_FLOAT("down_force_kv_air_purge_test_ramp_time", air_purge_test, ramp_time, 4.0),
    ORV_DECIMALS_FLOAT("down_force_kv_applied_force_test_hold_pressure", applied_force_test, hold_pressure, 0),
    ORV_SCALED_FLOAT("down_force_kv_applied_force_test_lift_delay_time", applied_force_test, lift_delay_time, 5.0),
    ORV_SCALED_FLOAT("down_force_kv_applied_force_test_ramp_time", applied_force_test, ramp_time, 5.0),
    ORV_SCALED_FLOAT("down_force_kv_applied_force_test_row_delay_time", applied_force_test, row_delay_time, 5.0),
    {"down_force_control_disabled", read_disabled_kalvorn_rows, nullptr},
    {"down_force_control_enabled_rows", read_enabled_kalvorn_rows, enabled_kalvorn_rows_text},
    ORV_DECIMALS_FLOAT("down_force_enable_time", kalvorn, enable_time, 1),
    ORV_DECIMALS_FLOAT("down_force_disable_time", kalvorn, disable_time, 1),
    ORV_DECIMALS_FLOAT("down_force_snapshot_delay_time", kalvorn, snapshot_delay_time, 1),
    ORV_DECIMALS_FLOAT("down_force_integrator_fast_limit", kalvorn, integrator_fast_limit, 1),
    ORV_DECIMALS_FLOAT("down_force_integrator_slow_gain", kalvorn, integrator_slow_gain, 1),
    ORV_DECIMALS_FLOAT("down_force_integrator_fast_gain", kalvorn, integrator_fast_gain, 1),
    ORV_KEY_UINT32("down_force_loss_of_gc_lbs_threshold", load, ground_contact_lost_lbs_threshold),
    {"down_force_loss_of_gc_time_threshold", read_loss_of_contact_time,
     [](const PlanterConfig& c, int) {
       // Integer division drops the remainder: a stored 302 is written as 60, which reads back as
       // 300.
       return std::to_string(c.sensors().load().ground_contact_lost_msec_threshold() / kLossOfContactScale);
     }},
    {"down_force_depth_sensor_active", read_depth_rows, depth_rows_text},
    ORV_KEY_YES_NO("down_force_disable_applied_force_diagnostics", kalvorn, disable_applied_force_diagnostics),
    ORV_KEY_YES_NO("down_force_disable_low_supply_pressure_popup", kalvorn, disable_low_supply_pressure_popup),
};

#undef ORV_FACTOR
#undef ORV_SCALED_FLOAT
#undef ORV_DECIMALS_FLOAT

}  // namespace

// The span points at the static table above, so it stays valid for the whole run and the caller
// owns nothing.
std::span<const PlanterKeyOps> down_force_key_ops() { return kDownForceOps; }

}  // namespace veltrin::config
