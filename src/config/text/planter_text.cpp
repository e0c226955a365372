// The planter key table paired with its operations, and the line readers
// and section writers over it.
#include "config/text/planter_text.h"

#include <vector>

#include "config/active_crop.h"
#include "config/text/crop_table.h"
#include "config/text/planter_key_ops.h"
#include "config/text/row_ops.h"
#include "config/text/seed_hybrid_table.h"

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

// The operations of each row of planter_config_keys(), by position.
const std::vector<const PlanterKeyOps*>& planter_ops_by_row() {
  static const std::vector<const PlanterKeyOps*> kByRow =
      ops_in_row_order(planter_config_keys(), std::span<const PlanterKeyOps>(all_planter_ops()));
  return kByRow;
}

int config_mode(const PlanterConfig& config) {
  return config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ? 1 : 0;
}

void parse_planter_row(PlanterConfig* config, std::size_t row, std::string_view value, int mode) {
  const PlanterKeyOps* ops = planter_ops_by_row()[row];
  if (ops != nullptr && ops->parse != nullptr) ops->parse(*config, value, mode);
}

void write_planter_rows(std::string* out, const PlanterConfig& config, TextBlock block, int mode) {
  const std::span<const LineKey> rows = planter_config_keys();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PlanterKeyOps* ops = planter_ops_by_row()[i];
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
                              bool* planter_seen, bool* advanced_seen) {
  const std::optional<KeyHit> hit = find_planter_family_key(key, mode == 1);
  if (!hit) return;
  if (hit->table == KeyTable::kPlanter) {
    *planter_seen = true;
    parse_planter_row(config, hit->index, value, mode);
  } else if (hit->table == KeyTable::kAdvanced) {
    *advanced_seen = true;
  }
}

void write_planter_config_section(std::string* out, const PlanterConfig& config, int mode) {
  *out += section_name(KeyTable::kPlanter, mode);
  *out += '\n';
  write_planter_rows(out, config, TextBlock::kConfigText, mode);
}

void write_key_table_section(std::string* out, KeyTable table) {
  *out += section_name(table);
  *out += '\n';
}

void read_data_header_line(PlanterConfig* config, std::string_view key, std::string_view value) {
  const std::optional<std::size_t> row = find_key(KeyTable::kPlanter, key);
  if (row) parse_planter_row(config, *row, value, config_mode(*config));
  keep_single_crop(config);
  if (row) return;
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
  write_planter_rows(out, config, TextBlock::kDataLog, config_mode(config));
  for (const KeyTable table : data_log_sections()) write_key_table_section(out, table);
}

}  // namespace veltrin::config
