// The planter key table paired with its operations, and the line readers
// and section writers over it.
#include "config/text/planter_keys/planter_text.h"

#include <array>
#include <vector>

#include "config/crops/active_crop.h"
#include "config/text/column_tables/crop_table.h"
#include "config/text/planter_keys/planter_key_ops.h"
#include "config/text/key_tables/row_ops.h"
#include "config/text/section_keys/section_key_ops.h"
#include "config/text/column_tables/seed_hybrid_table.h"

namespace veltrin::config {
namespace {

const std::vector<PlanterKeyOps>& all_planter_ops() {
  static const std::vector<PlanterKeyOps> kAll = [] {
    std::vector<PlanterKeyOps> all;
    for (const auto group :
         {planter_layout_key_ops(), population_key_ops(), geometry_key_ops(), drive_key_ops(), swath_key_ops(),
          tuning_key_ops(), module_key_ops(), rate_key_ops(), insecticide_key_ops(), timestamp_key_ops()}) {
      all.insert(all.end(), group.begin(), group.end());
    }
    return all;
  }();
  return kAll;
}

std::span<const PlanterKeyOps> table_ops(KeyTable table) {
  switch (table) {
    case KeyTable::kPlanter:
      return all_planter_ops();
    case KeyTable::kPcs:
      return pcs_key_ops();
    case KeyTable::kAdvanced:
      return advanced_key_ops();
    case KeyTable::kDownForce:
      return down_force_key_ops();
    case KeyTable::kWm:
      return wm_key_ops();
    case KeyTable::kFertility:
      return fertility_key_ops();
    default:
      return {};
  }
}

// The operations of each row of a key=value table, by position.
const std::vector<const PlanterKeyOps*>& ops_by_row(KeyTable table) {
  static const auto kByTable = [] {
    std::array<std::vector<const PlanterKeyOps*>, kKeyTableCount> all;
    for (std::size_t t = 0; t < all.size(); ++t) {
      const auto id = static_cast<KeyTable>(t);
      all[t] = ops_in_row_order(line_keys(id), table_ops(id));
    }
    return all;
  }();
  return kByTable[static_cast<std::size_t>(table)];
}

// The PCS keys of the Vellox belt were once spelled "c_et_".
constexpr std::string_view kOlderVelloxPrefix = "c_et_";
constexpr std::string_view kVelloxPrefix = "c_jc_";

std::optional<KeyHit> family_key_hit(std::string_view key, bool sidedress_section) {
  std::optional<KeyHit> hit = find_planter_family_key(key, sidedress_section);
  if (hit || !key.starts_with(kOlderVelloxPrefix)) return hit;
  const std::string current = std::string(kVelloxPrefix) + std::string(key.substr(kOlderVelloxPrefix.size()));
  hit = find_planter_family_key(current, sidedress_section);
  if (hit && hit->table != KeyTable::kPcs) return std::nullopt;
  return hit;
}

int config_mode(const PlanterConfig& config) {
  return config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ? 1 : 0;
}

void parse_row(PlanterConfig* config, KeyHit hit, std::string_view value, int mode) {
  const PlanterKeyOps* ops = ops_by_row(hit.table)[hit.index];
  if (ops != nullptr && ops->parse != nullptr) ops->parse(*config, value, mode);
}

void write_rows(std::string* out, const PlanterConfig& config, KeyTable table, TextBlock block, int mode) {
  const std::span<const LineKey> rows = line_keys(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PlanterKeyOps* ops = ops_by_row(table)[i];
    if (!writes_into(rows[i], block) || !rows[i].has_print || ops == nullptr || ops->print == nullptr) continue;
    *out += rows[i].key;
    *out += '=';
    *out += ops->print(config, mode);
    *out += '\n';
  }
}

bool uses_tank_names(const PlanterConfig& config) {
  const auto drive = config.planter().drive_system();
  return drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

}  // namespace

void read_planter_config_line(PlanterConfig* config, std::string_view key, std::string_view value, int mode,
                              bool* planter_seen, bool* advanced_argument) {
  const std::optional<KeyHit> hit = family_key_hit(key, mode == 1);
  if (!hit) return;
  if (hit->table == KeyTable::kPlanter) *planter_seen = true;
  if (hit->table == KeyTable::kAdvanced) *advanced_argument = true;
  parse_row(config, *hit, value, mode);
}

void write_planter_config_section(std::string* out, const PlanterConfig& config, int mode) {
  *out += section_name(KeyTable::kPlanter, mode);
  *out += '\n';
  write_rows(out, config, KeyTable::kPlanter, TextBlock::kConfigText, mode);
}

void write_key_table_section(std::string* out, KeyTable table, const PlanterConfig& config, TextBlock block) {
  *out += section_name(table);
  *out += '\n';
  write_rows(out, config, table, block, 0);
}

void read_data_header_line(PlanterConfig* config, std::string_view key, std::string_view value) {
  const std::optional<KeyHit> hit = family_key_hit(key, false);
  if (hit) parse_row(config, *hit, value, config_mode(*config));
  keep_single_crop(config);
  if (hit) return;
  // A data file's header may come from an older catalogue's ids.
  if (read_crop_header_key(config, key, value, true)) return;
  read_seed_hybrid_header_key(config->mutable_crop(0), key, value);
}

void write_config_header(std::string* out, const PlanterConfig& config, std::string_view field_lines,
                         const DisplayUnitIdentity& identity) {
  *out += kDataLogSection;
  *out += "\ndisplay_unit_software_version=";
  *out += identity.software_version;
  *out += "\ndisplay_unit_hardware_version=" + std::to_string(identity.hardware_version);
  *out += "\ndisplay_unit_serial_number=" + std::to_string(identity.serial_number) + "\n";
  *out += field_lines;
  const PlanterConfig_Crop& crop = active_crop(config);
  write_crop_header_keys(out, crop);
  write_seed_hybrid_header_keys(out, crop, uses_tank_names(config));
  write_rows(out, config, KeyTable::kPlanter, TextBlock::kDataLog, config_mode(config));
  for (const KeyTable table : data_log_sections()) write_key_table_section(out, table, config, TextBlock::kDataLog);
}

}  // namespace veltrin::config
