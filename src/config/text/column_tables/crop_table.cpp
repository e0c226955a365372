// The crop keys' readers and printers, and the crop table built from them.
#include "config/text/column_tables/crop_table.h"

#include <array>
#include <optional>
#include <vector>

#include "RyzelConfig.pb.h"
#include "config/planter/row_flags.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/key_tables/key_tables.h"
#include "config/text/values/key_values.h"
#include "config/text/key_tables/row_ops.h"
#include "config/text/values/string_parse.h"
#include "config/text/values/value_format.h"

namespace veltrin::config {
namespace {

using Crop = PlanterConfig_Crop;
using Product = PlanterConfig_Crop_Product;

struct CropKeyOps {
  const char* key;
  void (*parse)(Crop& crop, std::string_view text, const PlanterConfig& config);
  std::string (*print)(const Crop& crop);  // null: never written
};

std::string unsigned_text(uint32_t value) { return std::to_string(value); }

void read_crop_name(Crop& crop, std::string_view text) {
  RyzelCrop* ryzel = crop.mutable_ryzel();
  ryzel->set_name(clean_value_text(text));
  int32_t type = RyzelCrop::TYPE_OTHER;
  enum_from_name(kCropTypeNames, ryzel->name(), &type);
  ryzel->set_type(static_cast<RyzelCrop::Type>(type));
}

void read_crop_id(Crop& crop, std::string_view text) {
  int32_t type = 0;
  RyzelCrop* ryzel = crop.mutable_ryzel();
  if (enum_from_name(kCropTypeNames, text, &type)) ryzel->set_type(static_cast<RyzelCrop::Type>(type));
  if (ryzel->type() != RyzelCrop::TYPE_OTHER) ryzel->set_name(enum_text(kCropTypeNames, ryzel->type()));
}

std::string print_crop_name(const Crop& crop) {
  return crop.ryzel().type() == RyzelCrop::TYPE_OTHER ? crop.ryzel().name()
                                                      : enum_text(kCropTypeNames, crop.ryzel().type());
}

uint32_t planter_row_count(const PlanterConfig& config) { return config.planter().num_rows(); }

void read_active_rows(Crop& crop, std::string_view text, const PlanterConfig& config) {
  PlanterConfig_Planter* planter = crop.mutable_planter_config()->mutable_planter();
  int32_t choice = PlanterConfig::ACTIVE_ROWS_CUSTOM;
  enum_from_name(kActiveRowsNames, text, &choice);
  planter->set_active_rows(static_cast<PlanterConfig_ActiveRows>(choice));
  if (choice == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    read_row_numbers(text, planter->mutable_row_active());
  } else {
    fill_row_flags(planter->active_rows(), planter_row_count(config), planter->mutable_row_active());
  }
}

std::string print_active_rows(const Crop& crop) {
  const PlanterConfig_Planter& planter = crop.planter_config().planter();
  if (planter.active_rows() == PlanterConfig::ACTIVE_ROWS_CUSTOM) return row_numbers_text(planter.row_active());
  return enum_text(kActiveRowsNames, planter.active_rows());
}

void read_default_populations(Crop& crop, std::string_view text) {
  const std::vector<std::string_view> parts = split_text(text, '|');
  auto* drive = crop.mutable_vr_drive();
  for (std::size_t i = 0; i < parts.size() && i < 2; ++i) {
    while (drive->tank_size() <= static_cast<int>(i)) drive->add_tank();
    auto* tank = drive->mutable_tank(static_cast<int>(i));
    tank->set_default_population(double_or(parts[i], tank->default_population()));
    if (tank->default_population() != 0) {
      crop.set_default_population(tank->default_population());
      crop.set_default_tank(static_cast<uint32_t>(i));
    }
  }
}

std::string print_default_populations(const Crop& crop) {
  const auto& drive = crop.vr_drive();
  const auto population = [&](int tank) {
    return tank < drive.tank_size() ? drive.tank(tank).default_population() : 0;
  };
  return fixed_text(population(0)) + "|" + fixed_text(population(1));
}

// The two products' values of one field, "first|second"; a product the crop
// lacks reads as the default product.
template <typename Value>
std::string product_pair(const Crop& crop, Value (Product::*get)() const, std::string (*print)(Value)) {
  const auto value = [&](int i) {
    const Product& product = i < crop.product_size() ? crop.product(i) : Product::default_instance();
    return (product.*get)();
  };
  return print(value(0)) + "|" + print(value(1));
}

// Reads each of the first two parts into the product of its position,
// adding the products the crop lacks.
void read_product_parts(Crop& crop, std::string_view text, void (*read)(Product& product, std::string_view part)) {
  const std::vector<std::string_view> parts = split_text(text, '|');
  for (std::size_t i = 0; i < parts.size() && i < 2; ++i) {
    while (crop.product_size() <= static_cast<int>(i)) crop.add_product();
    read(*crop.mutable_product(static_cast<int>(i)), parts[i]);
  }
}

std::string float_value(float value) { return fixed_text(value); }
std::string bool_value(bool value) { return print_yes_no(value); }
std::string uint_value(uint32_t value) { return unsigned_text(value); }

#define CROP_FLOAT(key, field)                                                                             \
  {                                                                                                        \
    key, [](Crop& c, std::string_view t, const PlanterConfig&) { c.set_##field(float_or(t, c.field())); }, \
        [](const Crop& c) { return fixed_text(c.field()); }                                                \
  }
#define CROP_PERCENT(key, field)                                                                           \
  {                                                                                                        \
    key, [](Crop& c, std::string_view t, const PlanterConfig&) { c.set_##field(float_or(t, c.field())); }, \
        [](const Crop& c) { return fixed_text(c.field()) + "%"; }                                          \
  }
#define CROP_UNSIGNED(key, field)                                                                           \
  {                                                                                                         \
    key, [](Crop& c, std::string_view t, const PlanterConfig&) { c.set_##field(uint32_or(t, c.field())); }, \
        [](const Crop& c) { return unsigned_text(c.field()); }                                              \
  }
#define CROP_YES_NO(key, field)                                            \
  {                                                                        \
    key,                                                                   \
        [](Crop& c, std::string_view t, const PlanterConfig&) {            \
          bool flag = c.field();                                           \
          read_yes_no(&flag, t);                                           \
          c.set_##field(flag);                                             \
        },                                                                 \
        [](const Crop& c) { return std::string(print_yes_no(c.field())); } \
  }
#define PRODUCT_UNSIGNED(key, field)                                                                                \
  {                                                                                                                 \
    key,                                                                                                            \
        [](Crop& c, std::string_view t, const PlanterConfig&) {                                                     \
          read_product_parts(c, t,                                                                                  \
                             [](Product& p, std::string_view part) { p.set_##field(uint32_or(part, p.field())); }); \
        },                                                                                                          \
        [](const Crop& c) { return product_pair<uint32_t>(c, &Product::field, uint_value); }                        \
  }
#define PRODUCT_FLOAT(key, field)                                                                                  \
  {                                                                                                                \
    key,                                                                                                           \
        [](Crop& c, std::string_view t, const PlanterConfig&) {                                                    \
          read_product_parts(c, t,                                                                                 \
                             [](Product& p, std::string_view part) { p.set_##field(float_or(part, p.field())); }); \
        },                                                                                                         \
        [](const Crop& c) { return product_pair<float>(c, &Product::field, float_value); }                         \
  }
#define PRODUCT_FLAG(key, field)                                                                             \
  {                                                                                                          \
    key,                                                                                                     \
        [](Crop& c, std::string_view t, const PlanterConfig&) {                                              \
          read_product_parts(c, t, [](Product& p, std::string_view part) { p.set_##field(part == "Yes"); }); \
        },                                                                                                   \
        [](const Crop& c) { return product_pair<bool>(c, &Product::field, bool_value); }                     \
  }

void read_ryzel_id(Crop& c, std::string_view t, const PlanterConfig&) {
  c.mutable_ryzel()->set_id(int32_or(t, c.ryzel().id()));
}

const CropKeyOps kCropOps[] = {
    CROP_YES_NO("crop_selected", active),
    {"crop_id", [](Crop& c, std::string_view t, const PlanterConfig&) { read_crop_id(c, t); }, nullptr},
    {"crop_name", [](Crop& c, std::string_view t, const PlanterConfig&) { read_crop_name(c, t); }, print_crop_name},
    CROP_UNSIGNED("averaging_window_size", averaging_window_size),
    {"population_alert_deviation",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       c.set_population_alert_deviation(float_or(t, c.population_alert_deviation()));
     },
     [](const Crop& c) { return fixed_text(c.population_alert_deviation()); }},
    CROP_PERCENT("population_alarm_low_pct", population_alarm_low_pct),
    {"singulation_alert_limit",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       const float limit = float_or(t, c.singulation_alert_limit());
       c.set_singulation_alert_limit(limit);
       c.set_singulation_alarm_limit(100 - 2 * (100 - limit));
     },
     [](const Crop& c) { return fixed_text(c.singulation_alert_limit()) + "%"; }},
    {"singulation_alarm_limit",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       c.set_singulation_alarm_limit(float_or(t, c.singulation_alarm_limit()));
     },
     nullptr},
    CROP_PERCENT("spacing_alert_limit", spacing_alert_limit),
    CROP_PERCENT("ride_quality_alert_limit", ride_quality_alert_limit),
    CROP_PERCENT("ground_contact_alert_limit", ground_contact_alert_limit),
    CROP_FLOAT("ear_loss_per_skip", ear_loss_per_skip),
    CROP_FLOAT("ear_loss_per_double", ear_loss_per_double),
    CROP_FLOAT("ear_loss_per_severe_misplacement", ear_loss_per_severe_misplacement),
    CROP_FLOAT("ear_loss_per_moderate_misplacement", ear_loss_per_moderate_misplacement),
    CROP_FLOAT("ears_per_bushel", ears_per_bushel),
    CROP_FLOAT("price_per_bushel", price_per_bushel),
    CROP_FLOAT("loss_good_threshold", loss_good_threshold),
    CROP_FLOAT("loss_alert_threshold", loss_alert_threshold),
    CROP_FLOAT("loss_alarm_threshold", loss_alarm_threshold),
    CROP_FLOAT("moderate_misplacement_threshold", moderate_misplacement_threshold),
    CROP_FLOAT("severe_misplacement_threshold", severe_misplacement_threshold),
    CROP_FLOAT("sri_alert_threshold", sri_alert_threshold),
    CROP_YES_NO("population_auto_target_enabled", population_auto_target_enabled),
    {"planter_active_rows", read_active_rows, print_active_rows},
    {"planter_swath_control_coverage_pattern",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       int32_t pattern = 0;
       if (enum_from_name(kSwathCoveragePatternNames, t, &pattern)) {
         c.mutable_planter_config()->mutable_swath_control()->set_coverage_pattern(
             static_cast<PlanterConfig_SwathControl_CoveragePattern>(pattern));
       }
     },
     [](const Crop& c) {
       return enum_text(kSwathCoveragePatternNames, c.planter_config().swath_control().coverage_pattern());
     }},
    {"planter_swath_control_coverage_offset",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       auto* swath = c.mutable_planter_config()->mutable_swath_control();
       swath->set_coverage_offset(uint32_or(t, swath->coverage_offset()));
     },
     [](const Crop& c) { return unsigned_text(c.planter_config().swath_control().coverage_offset()); }},
    {"planter_exit1_offset",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       parse_offset(c.mutable_planter_config()->mutable_planter()->mutable_exit1_offset(), t);
     },
     [](const Crop& c) { return offset_text(c.planter_config().planter().exit1_offset()); }},
    {"planter_exit2_offset",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       parse_offset(c.mutable_planter_config()->mutable_planter()->mutable_exit2_offset(), t);
     },
     [](const Crop& c) { return offset_text(c.planter_config().planter().exit2_offset()); }},
    {"vr_drive_seeds_per_revolution",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       c.mutable_vr_drive()->set_seeds_per_revolution(uint32_or(t, c.vr_drive().seeds_per_revolution()));
     },
     [](const Crop& c) { return unsigned_text(c.vr_drive().seeds_per_revolution()); }},
    {"vr_drive_default_population",
     [](Crop& c, std::string_view t, const PlanterConfig&) { read_default_populations(c, t); },
     print_default_populations},
    {"vr_serial_incremental_change",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       c.mutable_serial_drive()->set_incremental_change(float_or(t, c.serial_drive().incremental_change()));
     },
     [](const Crop& c) { return fixed_text(c.serial_drive().incremental_change()); }},
    {"vr_serial_base_population",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       c.mutable_serial_drive()->set_base_population(double_or(t, c.serial_drive().base_population()));
     },
     [](const Crop& c) { return fixed_text(c.serial_drive().base_population()); }},
    CROP_UNSIGNED("display_population_adjustment", display_population_adjustment),
    {"disable_singulation_spacing",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       c.set_singulation_spacing_display_mode(t == "Yes" ? Crop::SINGULATION_SPACING_DISPLAY_OFF
                                                         : Crop::SINGULATION_SPACING_DISPLAY_ON);
     },
     nullptr},
    {"singulation_spacing_display_mode",
     [](Crop& c, std::string_view t, const PlanterConfig&) {
       int32_t mode = 0;
       if (enum_from_name(kSingulationSpacingDisplayModeNames, t, &mode)) {
         c.set_singulation_spacing_display_mode(static_cast<Crop::SingulationSpacingDisplayMode>(mode));
       }
     },
     [](const Crop& c) {
       return enum_text(kSingulationSpacingDisplayModeNames, c.singulation_spacing_display_mode());
     }},
    CROP_FLOAT("max_liquid_pressure_threshold", liquid_pressure_threshold_max),
    CROP_FLOAT("min_liquid_pressure_threshold", liquid_pressure_threshold_min),
    CROP_FLOAT("liquid_flow_deviation_limit", liquid_flow_deviation_limit),
    {"ryzel_id", read_ryzel_id, nullptr},
    {"crop_ryzel_id", read_ryzel_id, [](const Crop& c) { return std::to_string(c.ryzel().id()); }},
    PRODUCT_UNSIGNED("product_flow_alert", flow_alert),
    PRODUCT_UNSIGNED("product_flow_alarm", flow_alarm),
    PRODUCT_UNSIGNED("product_tank_alert", tank_alert),
    PRODUCT_UNSIGNED("product_tank_alarm", tank_alarm),
    PRODUCT_FLOAT("product_low_pressure_warning", low_pressure_warning),
    PRODUCT_FLOAT("product_meridox_target_or_auto", meridox_target_or_auto),
    PRODUCT_FLAG("product_enable_flow_alert", enable_flow_alert),
    PRODUCT_FLAG("product_enable_flow_alarm", enable_flow_alarm),
    PRODUCT_FLAG("product_enable_tank_alert", enable_tank_alert),
    PRODUCT_FLAG("product_enable_tank_alarm", enable_tank_alarm),
    PRODUCT_FLAG("product_enable_low_pressure_warning", enable_low_pressure_warning),
};

#undef CROP_FLOAT
#undef CROP_PERCENT
#undef CROP_UNSIGNED
#undef CROP_YES_NO
#undef PRODUCT_UNSIGNED
#undef PRODUCT_FLOAT
#undef PRODUCT_FLAG

// The operations of each row of crop_config_keys(), by row position.
const std::vector<const CropKeyOps*>& crop_ops_by_row() {
  static const std::vector<const CropKeyOps*> kByRow =
      ops_in_row_order(crop_config_keys(), std::span<const CropKeyOps>(kCropOps));
  return kByRow;
}

// The same crop as an earlier one of the list: the same type other than
// "Other", or the same name.
bool repeats_earlier_crop(const PlanterConfig& config, const Crop& crop) {
  for (int i = 0; i + 1 < config.crop_size(); ++i) {
    const RyzelCrop& earlier = config.crop(i).ryzel();
    if (crop.ryzel().type() != RyzelCrop::TYPE_OTHER && crop.ryzel().type() == earlier.type()) return true;
    if (crop.ryzel().name() == earlier.name()) return true;
  }
  return false;
}

// An id of an older catalogue becomes the id and name of the catalogue crop
// it now is.
void translate_legacy_crop(Crop* crop) {
  if (crop->ryzel().id() <= 0) return;
  const std::optional<HydbCrop> current = find_catalogue_crop_by_alias(crop->ryzel().id());
  if (!current) return;
  crop->mutable_ryzel()->set_id(current->id);
  crop->mutable_ryzel()->set_name(std::string(current->name));
}

void clear_crops(PlanterConfig* config) {
  config->clear_crop();
  config->set_crop_active_index(0);
}

}  // namespace

void write_crop_config_table(std::string* out, const PlanterConfig& config) {
  if (config.crop_size() == 0) return;
  const std::span<const ColumnKey> rows = crop_config_keys();
  *out += section_name(KeyTable::kCrop);
  *out += '\n';
  for (const ColumnKey& row : rows) {
    if (!writes_into(row, TextBlock::kConfigText)) continue;
    *out += row.key;
    *out += '\t';
  }
  *out += '\n';
  for (const Crop& crop : config.crop()) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const CropKeyOps* ops = crop_ops_by_row()[i];
      if (!writes_into(rows[i], TextBlock::kConfigText) || ops == nullptr || ops->print == nullptr) continue;
      *out += ops->print(crop);
      *out += '\t';
    }
    *out += '\n';
  }
}

void write_crop_header_keys(std::string* out, const PlanterConfig_Crop& crop) {
  const std::span<const ColumnKey> rows = crop_config_keys();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CropKeyOps* ops = crop_ops_by_row()[i];
    if (!writes_into(rows[i], TextBlock::kDataLog) || ops == nullptr || ops->print == nullptr) continue;
    *out += rows[i].key;
    *out += '=';
    *out += ops->print(crop);
    *out += '\n';
  }
}

CropTableReader::CropTableReader() : columns_(crop_config_keys()) {}

void CropTableReader::read_crop_config_table_line(PlanterConfig* config, std::string_view line, bool metric,
                                                  bool legacy) {
  if (!header_read_) {
    header_read_ = true;
    if (columns_.read_header(line) > 0) clear_crops(config);
    return;
  }
  if (columns_.matched() == 0 || config->crop_size() >= kMaxTextCrops) return;
  Crop* crop = config->add_crop();
  if (metric) {
    crop->set_loss_good_threshold(0);
    crop->set_loss_alert_threshold(0);
    crop->set_loss_alarm_threshold(0);
  }
  for (const KeyCell& cell : columns_.cells_of(line)) {
    const CropKeyOps* ops = crop_ops_by_row()[cell.key_index];
    if (ops != nullptr) ops->parse(*crop, cell.text, *config);
  }
  const bool named = crop->has_ryzel() && crop->ryzel().has_type() && !crop->ryzel().name().empty();
  if (!named || repeats_earlier_crop(*config, *crop)) {
    config->mutable_crop()->RemoveLast();
  } else if (legacy) {
    translate_legacy_crop(crop);
  }
}

void keep_single_crop(PlanterConfig* config) {
  if (config->crop_size() == 1) return;
  clear_crops(config);
  config->add_crop()->set_active(true);
  config->set_crop_active_index(0);
}

bool read_crop_header_key(PlanterConfig* config, std::string_view key, std::string_view value, bool legacy) {
  keep_single_crop(config);
  const std::span<const ColumnKey> rows = crop_config_keys();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].in_data_log || key != rows[i].key) continue;
    const CropKeyOps* ops = crop_ops_by_row()[i];
    if (ops == nullptr) return false;
    ops->parse(*config->mutable_crop(0), value, *config);
    if (legacy && (key == "crop_name" || key == "crop_ryzel_id")) translate_legacy_crop(config->mutable_crop(0));
    return true;
  }
  return false;
}

}  // namespace veltrin::config
