// The keys of "[Fertility Configuration]". Product keys carry one item per
// product, comma separated, for the first two products; an item is taken
// exactly as it stands. Five product keys hold a '|' list inside each item.
#include <algorithm>
#include <vector>

#include "config/planter/row_flags.h"
#include "config/text/key_tables/config_parts.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/section_keys/section_key_ops.h"

namespace veltrin::config {
namespace {

using namespace parts;
using FertilityProduct = PlanterConfig_Fertility_Product;
// planter_rows: the planter's row count; row_count: the rows a list covers.
using ReadItem = void (*)(FertilityProduct& product, std::string_view item, uint32_t planter_rows);
using PrintItem = std::string (*)(const FertilityProduct& product, int row_count);

// Bounds both reading and writing. Products after the second may exist in the config, but the
// product keys neither change nor print them.
constexpr int kTextProducts = 2;
// Upper limit of the row lists, whatever row count the planter has, and of the manual section
// rates.
constexpr int kFertilityRows = 54;
// Liquid rates after the eighth are neither read nor written.
constexpr int kLiquidRates = 8;
// Passed to cleaned_text as the size limit when a blend name is read; writing prints the name as
// stored.
constexpr std::size_t kBlendNameSize = 20;
constexpr std::size_t kHardwareNameSize = 255;

// The rows the per-row lists cover: the planter's, at most 54.
int list_rows(uint32_t planter_rows) { return static_cast<int>(std::min<uint32_t>(planter_rows, kFertilityRows)); }

// The items of a product value: an empty text between two commas is one, a
// final comma adds none, at most two are read. Each item gets its product.
void split_fertility_product_values(PlanterConfig& config, std::string_view value,
                                    std::vector<std::string_view>* items) {
  // The caller's vector may hold old items, and the early return for an empty text has to leave it
  // empty, so that no product is read or added.
  items->clear();
  if (value.empty()) return;
  *items = split_text(value, ',');
  // Dropping the final empty item has to come before the cut to two. "A,," splits into "A" and two
  // empty items; one is dropped and "A" plus an empty item remain. Cutting first would lose the
  // second item.
  if (items->back().empty()) items->pop_back();
  // The items are views into the value's text, so they are usable only while that text lives.
  if (items->size() > static_cast<std::size_t>(kTextProducts)) items->resize(kTextProducts);
  // Products are added but not removed: a value with one item leaves an existing second product as
  // it is.
  auto* products = fertility(config).mutable_product();
  while (products->size() < static_cast<int>(items->size())) products->Add();
}

// The common path of the product keys: split the value, make sure a product exists for each item,
// then hand each item to the key's own reader together with its product.
void read_products(PlanterConfig& config, std::string_view value, ReadItem read) {
  std::vector<std::string_view> items;
  split_fertility_product_values(config, value, &items);
  // The row lists are sized by this count, so the planter's row count has to be in the config
  // before the fertility keys are read. With a count of 0, the per-row section and adjustment
  // lists take nothing.
  const uint32_t planter_rows = config.planter().num_rows();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The index is in range because the split has already added the missing products.
    read(*fertility(config).mutable_product()->Mutable(static_cast<int>(i)), items[i], planter_rows);
  }
}

// Joins one printed item per product, for at most two products. The printers get the row count
// already capped at 54, unlike the readers, which get the planter's own count and cap it
// themselves where they need to.
std::string products_text(const PlanterConfig& config, PrintItem print) {
  std::string text;
  const auto& products = config.fertility().product();
  for (int i = 0; i < kTextProducts && i < products.size(); ++i) {
    // The comma depends on the index and not on the text, so an empty first item still leaves the
    // second in its place, as in ",B".
    if (i > 0) text += ',';
    text += print(products.Get(i), list_rows(config.planter().num_rows()));
  }
  return text;
}

// Wraps an item reader and an item printer into a table row. Both may be function names or lambdas
// without captures. Commas in a lambda passed here must stand inside parentheses, since braces do
// not protect them from splitting the macro's arguments.
#define ORV_PRODUCT(key, read_item, print_item)                                                   \
  {                                                                                               \
    key, [](PlanterConfig& c, std::string_view text, int) { read_products(c, text, read_item); }, \
        [](const PlanterConfig& c, int) { return products_text(c, print_item); }                  \
  }
// Numeric product key. The current value is the parser's fallback, so an unreadable item leaves
// its product's number as it was while the other product is still read.
#define ORV_PRODUCT_NUMBER(key, field, read, print)                                                      \
  ORV_PRODUCT(                                                                                           \
      key, [](FertilityProduct& p, std::string_view t, uint32_t) { p.set_##field(read(t, p.field())); }, \
      [](const FertilityProduct& p, int) { return print(p.field()); })
// fixed_text gets no decimal count here, so its own default applies.
#define ORV_PRODUCT_FLOAT(key, field) ORV_PRODUCT_NUMBER(key, field, float_or, fixed_text)
// For a field whose value should not pass through float when it is read.
#define ORV_PRODUCT_DOUBLE(key, field) ORV_PRODUCT_NUMBER(key, field, double_or, fixed_text)
// The signed form, for values such as the coverage offset and the flow rate adjustment that may go
// below zero.
#define ORV_PRODUCT_INT32(key, field) ORV_PRODUCT_NUMBER(key, field, int32_or, std::to_string)
#define ORV_PRODUCT_UINT32(key, field) ORV_PRODUCT_NUMBER(key, field, uint32_or, std::to_string)
// "Yes" and "No" only; any other item changes nothing.
#define ORV_PRODUCT_YES_STRICT(key, field)                      \
  ORV_PRODUCT(                                                  \
      key,                                                      \
      [](FertilityProduct& p, std::string_view t, uint32_t) {   \
        if (t == "Yes" || t == "No") p.set_##field(t == "Yes"); \
      },                                                        \
      [](const FertilityProduct& p, int) { return std::string(print_yes_no(p.field())); })
// Starts from the stored flag and lets read_yes_no change it, so which spellings count is decided
// there. The strict form above compares with the two exact words instead.
#define ORV_PRODUCT_YES_KEEP(key, field)                      \
  ORV_PRODUCT(                                                \
      key,                                                    \
      [](FertilityProduct& p, std::string_view t, uint32_t) { \
        bool flag = p.field();                                \
        read_yes_no(&flag, t);                                \
        p.set_##field(flag);                                  \
      },                                                      \
      [](const FertilityProduct& p, int) { return std::string(print_yes_no(p.field())); })
// Looks the item up in the name table and casts the number to the field's own enum type, which
// decltype takes from the getter. An unknown name leaves the field alone.
#define ORV_PRODUCT_ENUM(key, field, names)                                                      \
  ORV_PRODUCT(                                                                                   \
      key,                                                                                       \
      [](FertilityProduct& p, std::string_view t, uint32_t) {                                    \
        int32_t value = 0;                                                                       \
        if ((names).value_of(t, &value)) p.set_##field(static_cast<decltype(p.field())>(value)); \
      },                                                                                         \
      [](const FertilityProduct& p, int) { return enum_text(names, p.field()); })

// Section numbers from 1 per row, 0 for none; a number past the product's
// sections or the rows stores none.
void read_row_sections(FertilityProduct& product, std::string_view item, uint32_t planter_rows) {
  // Sized by the planter's rows. Rows new to the list start at -1, no section, and a list that is
  // already longer is not shortened.
  const int row_count = list_rows(planter_rows);
  auto* sections = product.mutable_row_section();
  while (sections->size() < row_count) sections->Add(-1);
  const std::vector<std::string_view> elements = split_text(item, '|');
  // The section count must be read before this list: while it is 0, the limit is 0 and every
  // element read is stored as -1. The minimum is taken in 64 bits because the count is unsigned
  // and the row count is a signed int.
  const int64_t limit = std::min<int64_t>(row_count, product.section_count());
  // Rows beyond the last element keep the section they had.
  for (int j = 0; j < row_count && j < static_cast<int>(elements.size()); ++j) {
    bool ok = false;
    // Widened before the subtraction so that the smallest 32-bit number does not overflow.
    const int64_t section = static_cast<int64_t>(parse_int32(elements[j], &ok)) - 1;
    // With 4 sections and 12 rows, "1|4|5|0" is stored as 0, 3, -1, -1: 5 lies past the sections
    // and 0 means none. An unreadable element also gives -1 and does not keep the old section.
    sections->Set(j, ok && section >= 0 && section < limit ? static_cast<int32_t>(section) : -1);
  }
}

// Undoes the shift of read_row_sections, so a stored -1 is written as 0 and a stored 3 as 4. It
// stops at the shorter of the row count and the stored list.
std::string row_sections_text(const FertilityProduct& product, int row_count) {
  std::string text;
  for (int j = 0; j < row_count && j < product.row_section_size(); ++j) {
    if (j > 0) text += '|';
    text += std::to_string(static_cast<int64_t>(product.row_section(j)) + 1);
  }
  return text;
}

// A choice name rebuilds the flags for the planter's rows; anything else is
// a custom list of row numbers from 1.
void read_row_selection(FertilityProduct& product, std::string_view item, uint32_t planter_rows) {
  PlanterConfig_ActiveRows choice{};
  // The name is tried first, so everything the table does not know, a misspelt name included, goes
  // on to the custom list below.
  if (enum_value(kActiveRowsNames, item, &choice)) {
    product.set_enabled_rows(choice);
    // The flags are rebuilt together with the choice, so the two agree. This call gets the
    // planter's own row count, without the cap of list_rows.
    fill_row_flags(choice, planter_rows, product.mutable_row_enabled());
    return;
  }
  product.set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // The separator is '|' because the comma already divides the products.
  read_row_numbers(item, product.mutable_row_enabled(), '|');
}

// The row count is not used: a custom list is limited by the 54 rows and not by the planter's.
// Other choices are written by name and their flags are left out.
std::string row_selection_text(const FertilityProduct& product, int) {
  if (product.enabled_rows() != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    return enum_text(kActiveRowsNames, product.enabled_rows());
  }
  return row_numbers_text(product.row_enabled(), kFertilityRows, "|");
}

// Reads one adjustment per row by position. Missing rows are first added as 0.0, so Set and Get
// below find every row they ask for.
void read_row_adjustments(FertilityProduct& product, std::string_view item, uint32_t planter_rows) {
  const int row_count = list_rows(planter_rows);
  auto* adjustments = product.mutable_row_adjustment();
  while (adjustments->size() < row_count) adjustments->Add(0.0F);
  const std::vector<std::string_view> elements = split_text(item, '|');
  for (int j = 0; j < row_count && j < static_cast<int>(elements.size()); ++j) {
    // An unreadable element keeps the row's value. With 4 rows and an empty list, "1.5|x" gives
    // 1.5, 0, 0, 0.
    adjustments->Set(j, float_or(elements[j], adjustments->Get(j)));
  }
}

// Writes at most count values and fewer when the list is shorter. The count is 64-bit so that an
// unsigned section count fits without turning negative.
std::string floats_text(const google::protobuf::RepeatedField<float>& values, int64_t count) {
  std::string text;
  for (int j = 0; j < values.size() && j < count; ++j) {
    if (j > 0) text += '|';
    text += fixed_text(values.Get(j));
  }
  return text;
}

// Unlike read_row_adjustments, this grows the list only as far as the text reaches and not up to
// the limit. Elements past the limit are ignored.
void read_rates(google::protobuf::RepeatedField<float>* rates, std::string_view item, int limit) {
  const std::vector<std::string_view> elements = split_text(item, '|');
  for (int j = 0; j < limit && j < static_cast<int>(elements.size()); ++j) {
    // One Add is enough: j rises by one from 0, so the list already holds at least j values at
    // this point.
    if (rates->size() <= j) rates->Add(0.0F);
    rates->Set(j, float_or(elements[j], rates->Get(j)));
  }
}

// Takes the names of the table and two further ones, "Hydraulic" and "PWM D". Writing uses the
// table alone, so those two come back under the table's name for the style. Other text leaves the
// style unchanged.
void read_pump_style(FertilityProduct& product, std::string_view item, uint32_t) {
  FertilityProduct::PumpStyle style{};
  if (enum_value(product_pump_style_names, item, &style)) {
    product.set_pump_style(style);
  } else if (item == "Hydraulic") {
    product.set_pump_style(FertilityProduct::PUMP_STYLE_HYDRAULIC_DIAPHRAGM);
  } else if (item == "PWM D") {
    product.set_pump_style(FertilityProduct::PUMP_STYLE_CONSTANT_PWM);
  }
}

// Keeps the type and the name in step. Text the table does not know is not refused: it becomes the
// name of type Other.
void read_placement_hardware(FertilityProduct& product, std::string_view item, uint32_t) {
  FertilityProduct::PlacementHardware hardware{};
  if (enum_value(product_placement_hardware_names, item, &hardware)) {
    product.set_placement_hardware(hardware);
    // The name is refreshed for a known type as well; otherwise a name from an earlier Other entry
    // would stay beside the new type.
    product.set_placement_hardware_name(lookup_enum_text(product_placement_hardware_names, hardware).translated());
    return;
  }
  // The text itself is kept, limited through kHardwareNameSize, because the type alone could not
  // bring it back on writing.
  product.set_placement_hardware(FertilityProduct::PLACEMENT_HARDWARE_OTHER);
  product.set_placement_hardware_name(cleaned_text(item, kHardwareNameSize));
}

// Type Other is written as its stored name, so free text read earlier appears again; the other
// types are written from the table.
std::string placement_hardware_text(const FertilityProduct& product, int) {
  if (product.placement_hardware() == FertilityProduct::PLACEMENT_HARDWARE_OTHER)
    return product.placement_hardware_name();
  return enum_text(product_placement_hardware_names, product.placement_hardware());
}

// For enums read through a function and written through a table, so the names accepted need not be
// the same set as the names written. An item the function rejects changes nothing.
#define ORV_PRODUCT_TWO_MAPS(key, field, from_name, names)                                \
  ORV_PRODUCT(                                                                            \
      key,                                                                                \
      [](FertilityProduct& p, std::string_view t, uint32_t) {                             \
        int32_t value = 0;                                                                \
        if (from_name(t, &value)) p.set_##field(static_cast<decltype(p.field())>(value)); \
      },                                                                                  \
      [](const FertilityProduct& p, int) { return enum_text(names, p.field()); })

// Most keys hold one item per product; fertility_system and fertility_kdose_no_seed_mode hold one
// value for the whole section. The two keys with nullptr as writer fill the same fields as
// fertility_product_section_count and fertility_product_row_section, so whichever is read last
// wins. In both pairs the count key stands before the row list that depends on it.
const PlanterKeyOps kFertilityOps[] = {
    ORV_KEY_ENUM("fertility_system", fertility, fertility_system, fertility_system_names),
    ORV_PRODUCT_YES_STRICT("fertility_product_enabled", enabled),
    ORV_PRODUCT_ENUM("fertility_product_pump_control_module", pump_control_module, product_pump_control_module_names),
    ORV_PRODUCT_ENUM("fertility_product_row_control_module", row_control_module, product_row_control_module_names),
    ORV_PRODUCT_TWO_MAPS("fertility_product_row_monitor_module", row_monitor_module, row_monitor_module_from_name,
                         product_row_monitor_module_screen_names),
    ORV_PRODUCT(
        "fertility_product_blend_name",
        [](FertilityProduct& p, std::string_view t, uint32_t) { p.set_blend_name(cleaned_text(t, kBlendNameSize)); },
        [](const FertilityProduct& p, int) { return p.blend_name(); }),
    ORV_PRODUCT_UINT32("fertility_product_section_count", section_count),
    ORV_PRODUCT("fertility_product_row_section", read_row_sections, row_sections_text),
    ORV_PRODUCT_ENUM("fertility_product_swath_control_style", swath_control_style, product_swath_control_style_names),
    {"fertility_product_swath_section_count",
     [](PlanterConfig& c, std::string_view t, int) {
       // The lambda captures nothing, which lets it convert to the plain function pointer
       // ReadItem.
       read_products(c, t, [](FertilityProduct& p, std::string_view item, uint32_t) {
         p.set_section_count(uint32_or(item, p.section_count()));
       });
     },
     nullptr},
    {"fertility_product_row_swath_section",
     [](PlanterConfig& c, std::string_view t, int) { read_products(c, t, read_row_sections); }, nullptr},
    ORV_PRODUCT_FLOAT("fertility_product_swath_start_application_offset", swath_start_application_offset),
    ORV_PRODUCT_FLOAT("fertility_product_swath_stop_application_offset", swath_stop_application_offset),
    ORV_PRODUCT_ENUM("fertility_product_coverage_pattern", coverage_pattern, product_coverage_pattern_names),
    ORV_PRODUCT_INT32("fertility_product_coverage_offset", coverage_offset),
    ORV_PRODUCT("fertility_product_enabled_rows", read_row_selection, row_selection_text),
    ORV_PRODUCT_FLOAT("fertility_product_application_position", application_position),
    ORV_PRODUCT_FLOAT("fertility_product_tank_volume", tank_volume),
    ORV_PRODUCT("fertility_product_pump_style", read_pump_style,
                [](const FertilityProduct& p, int) { return enum_text(product_pump_style_names, p.pump_style()); }),
    ORV_PRODUCT_UINT32("fertility_product_manual_pwm_percent", manual_pwm_percent),
    ORV_PRODUCT_FLOAT("fertility_product_pump_pwm_minimum", pump_pwm_minimum),
    ORV_PRODUCT_FLOAT("fertility_product_pump_pwm_maximum", pump_pwm_maximum),
    ORV_PRODUCT_UINT32("fertility_product_encoder_pulses_per_rev", encoder_pulses_per_rev),
    ORV_PRODUCT_YES_KEEP("fertility_product_liquid_swath_control_enabled", liquid_swath_control_enabled),
    ORV_PRODUCT_ENUM("fertility_product_pressure_sensor_type", pressure_sensor_type,
                     product_pressure_sensor_type_names),
    ORV_PRODUCT_FLOAT("fertility_product_pressure_sensor_voltage_zero_psi", pressure_sensor_voltage_zero_psi),
    ORV_PRODUCT_FLOAT("fertility_product_pressure_sensor_voltage_max_psi", pressure_sensor_voltage_max_psi),
    ORV_PRODUCT_YES_KEEP("fertility_product_system_pressure_mode_automatic", system_pressure_mode_automatic),
    ORV_PRODUCT_FLOAT("fertility_product_system_pressure_auto_minimum", system_pressure_auto_minimum),
    ORV_PRODUCT_FLOAT("fertility_product_system_pressure_auto_maximum", system_pressure_auto_maximum),
    ORV_PRODUCT_FLOAT("fertility_product_system_pressure_manual", system_pressure_manual),
    ORV_PRODUCT_FLOAT("fertility_product_system_pressure_hold", system_pressure_hold),
    ORV_PRODUCT("fertility_product_row_adjustment", read_row_adjustments,
                [](const FertilityProduct& p, int rows) { return floats_text(p.row_adjustment(), rows); }),
    ORV_PRODUCT_DOUBLE("fertility_product_cal_mass", cal_mass),
    ORV_PRODUCT_FLOAT("fertility_product_default_rate", default_rate),
    ORV_PRODUCT_FLOAT("fertility_product_target_rate_minimum", target_rate_minimum),
    ORV_PRODUCT_FLOAT("fertility_product_target_rate_maximum", target_rate_maximum),
    ORV_PRODUCT_FLOAT("fertility_product_min_rate_target_allowed_error", min_rate_target_allowed_error),
    ORV_PRODUCT_FLOAT("fertility_product_max_rate_target_allowed_error", max_rate_target_allowed_error),
    ORV_PRODUCT_FLOAT("fertility_product_ball_position_maximum", ball_position_maximum),
    ORV_PRODUCT_FLOAT("fertility_product_target_speed_minimum", target_speed_minimum),
    ORV_PRODUCT_FLOAT("fertility_product_target_speed_maximum", target_speed_maximum),
    ORV_PRODUCT_UINT32("fertility_product_target_pwm_bump", target_pwm_bump),
    ORV_PRODUCT_UINT32("fertility_product_pump_cal_duty_cycle_0", pump_cal_duty_cycle_0),
    ORV_PRODUCT_UINT32("fertility_product_pump_cal_duty_cycle_1", pump_cal_duty_cycle_1),
    ORV_PRODUCT_FLOAT("fertility_product_pump_cal_flow_0", pump_cal_flow_0),
    ORV_PRODUCT_FLOAT("fertility_product_pump_cal_flow_1", pump_cal_flow_1),
    ORV_PRODUCT_ENUM("fertility_product_pump_cal_status", pump_cal_status, kCalibrationStatusNames),
    ORV_PRODUCT_FLOAT("fertility_product_pump_cal_stepped_to_off_time", pump_cal_stepped_to_off_time),
    ORV_PRODUCT_FLOAT("fertility_product_pump_cal_at_rate_settling_time", pump_cal_at_rate_settling_time),
    ORV_PRODUCT_FLOAT("fertility_product_pump_cal_at_rate_recording_time", pump_cal_at_rate_recording_time),
    ORV_PRODUCT_ENUM("fertility_product_saved_vr_mode", saved_vr_mode, kVrModeNames),
    ORV_PRODUCT_ENUM("fertility_product_vr_manual_mode", vr_manual_mode, kVrManualModeNames),
    ORV_PRODUCT(
        "fertility_product_section_manual_rate",
        [](FertilityProduct& p, std::string_view t, uint32_t) {
          // Limited by the 54 rows and not by the section count, so rates can be read before the
          // count is known.
          read_rates(p.mutable_section_manual_rate(), t, kFertilityRows);
        },
        [](const FertilityProduct& p, int) {
          // Only the rates of existing sections are written: with 3 sections and 5 stored rates,
          // three go out and the other two stay in the config. The type is given to std::min
          // because its arguments differ in type.
          return floats_text(p.section_manual_rate(), std::min<int64_t>(p.section_count(), kFertilityRows));
        }),
    ORV_PRODUCT(
        "fertility_product_liquid_rate",
        [](FertilityProduct& p, std::string_view t, uint32_t) { read_rates(p.mutable_liquid_rate(), t, kLiquidRates); },
        [](const FertilityProduct& p, int) { return floats_text(p.liquid_rate(), kLiquidRates); }),
    ORV_PRODUCT_ENUM("fertility_product_control_style", control_style, product_control_style_names),
    ORV_PRODUCT_UINT32("fertility_product_pump_pwm_frequency", pump_pwm_frequency),
    ORV_PRODUCT_FLOAT("fertility_product_flow_meter_pulses_per_gallon", flow_meter_pulses_per_gallon),
    ORV_PRODUCT_ENUM("fertility_product_end_row_rate_adjustment", end_row_rate_adjustment,
                     product_end_row_rate_adjustment_names),
    ORV_PRODUCT_YES_STRICT("fertility_product_use_current_rate", use_current_rate),
    ORV_PRODUCT("fertility_product_placement_hardware", read_placement_hardware, placement_hardware_text),
    ORV_PRODUCT_FLOAT("fertility_product_minimum_section_rate", minimum_section_rate),
    ORV_PRODUCT_FLOAT("fertility_product_maximum_section_rate", maximum_section_rate),
    {"fertility_kdose_no_seed_mode",
     [](PlanterConfig& c, std::string_view t, int) {
       // Compares the whole value, not one item per product, so "Yes,No" matches neither word and
       // changes nothing.
       if (t == "Yes" || t == "No") fertility(c).set_kdose_no_seed_mode(t == "Yes");
     },
     [](const PlanterConfig& c, int) { return std::string(print_yes_no(c.fertility().kdose_no_seed_mode())); }},
    ORV_PRODUCT_TWO_MAPS("fertility_product_flow_measurement_source", flow_measurement_source,
                         flow_measurement_source_from_name, product_flow_measurement_source_names),
    ORV_PRODUCT_ENUM("fertility_product_pressure_sensor_voltage_range", pressure_sensor_voltage_range,
                     product_pressure_sensor_voltage_range_names),
    ORV_PRODUCT_FLOAT("fertility_product_pressure_sensor_max_psi", pressure_sensor_max_psi),
    ORV_PRODUCT_INT32("fertility_product_flow_rate_adjustment_pct", flow_rate_adjustment_pct),
};

#undef ORV_PRODUCT
#undef ORV_PRODUCT_NUMBER
#undef ORV_PRODUCT_FLOAT
#undef ORV_PRODUCT_DOUBLE
#undef ORV_PRODUCT_INT32
#undef ORV_PRODUCT_UINT32
#undef ORV_PRODUCT_YES_STRICT
#undef ORV_PRODUCT_YES_KEEP
#undef ORV_PRODUCT_ENUM
#undef ORV_PRODUCT_TWO_MAPS

}  // namespace

// A view of the static table, valid for the whole run; its order is the order of the rows above.
std::span<const PlanterKeyOps> fertility_key_ops() { return kFertilityOps; }

}  // namespace veltrin::config
