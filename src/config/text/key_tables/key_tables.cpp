// The list of key tables and their sections, and the key lookups over them.
#include "config/text/key_tables/key_tables.h"

namespace veltrin::config {
namespace {

struct TableEntry {
  KeyTable table;
  const char* name;
  std::span<const ColumnKey> (*columns)();
  std::span<const LineKey> (*lines)();
};

// Indexed by KeyTable.
constexpr TableEntry kKeyTables[kKeyTableCount] = {
    {KeyTable::kCrop, "crop_config_keys", crop_config_keys, nullptr},
    {KeyTable::kSeedHybrid, "seed_hybrid_config_keys", seed_hybrid_config_keys, nullptr},
    {KeyTable::kClient, "client_config_keys", client_config_keys, nullptr},
    {KeyTable::kFarm, "farm_config_keys", farm_config_keys, nullptr},
    {KeyTable::kField, "field_config_keys", field_config_keys, nullptr},
    {KeyTable::kFieldSeedHybrid, "field_seed_hybrid_config_keys", field_seed_hybrid_config_keys, nullptr},
    {KeyTable::kPlanter, "planter_config_keys", nullptr, planter_config_keys},
    {KeyTable::kPcs, "pcs_config_keys", nullptr, pcs_config_keys},
    {KeyTable::kAdvanced, "advanced_config_keys", nullptr, advanced_config_keys},
    {KeyTable::kDownForce, "down_force_config_keys", nullptr, down_force_config_keys},
    {KeyTable::kWm, "wm_config_keys", nullptr, wm_config_keys},
    {KeyTable::kFertility, "fertility_config_keys", nullptr, fertility_config_keys},
};

constexpr KeySection kSections[] = {
    {"[Crop Configurations]", KeyTable::kCrop, 0},
    {"[Seed Hybrid Configurations]", KeyTable::kSeedHybrid, 0},
    {"[Client Configurations]", KeyTable::kClient, 0},
    {"[Farm Configurations]", KeyTable::kFarm, 0},
    {"[Field Configurations]", KeyTable::kField, 0},
    {"[Field Seed Hybrid Configuration]", KeyTable::kFieldSeedHybrid, 0},
    {"[Planter Configuration]", KeyTable::kPlanter, 0},
    {"[Sidedress Configuration]", KeyTable::kPlanter, 1},
    {"[PCS Configuration]", KeyTable::kPcs, 0},
    {"[Advanced Configuration]", KeyTable::kAdvanced, 0},
    {"[Down Force Configuration]", KeyTable::kDownForce, 0},
    {"[WM Configuration]", KeyTable::kWm, 0},
    {"[Fertility Configuration]", KeyTable::kFertility, 0},
};

constexpr KeyTable kDataLogSections[] = {KeyTable::kAdvanced, KeyTable::kDownForce, KeyTable::kWm, KeyTable::kPcs,
                                         KeyTable::kFertility};

constexpr KeyTable kPlanterFamily[] = {KeyTable::kPlanter,   KeyTable::kAdvanced, KeyTable::kDownForce,
                                       KeyTable::kPcs,       KeyTable::kWm,       KeyTable::kFertility};

const TableEntry& entry(KeyTable table) { return kKeyTables[static_cast<std::size_t>(table)]; }

template <typename Row>
std::optional<std::size_t> first_with_key(std::span<const Row> rows, std::string_view key) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (key == rows[i].key) return i;
  }
  return std::nullopt;
}

}  // namespace

std::span<const ColumnKey> column_keys(KeyTable table) {
  const TableEntry& e = entry(table);
  return e.columns != nullptr ? e.columns() : std::span<const ColumnKey>();
}

std::span<const LineKey> line_keys(KeyTable table) {
  const TableEntry& e = entry(table);
  return e.lines != nullptr ? e.lines() : std::span<const LineKey>();
}

bool is_column_table(KeyTable table) { return entry(table).columns != nullptr; }

const char* key_table_name(KeyTable table) { return entry(table).name; }

bool writes_into(const ColumnKey& row, TextBlock block) {
  return block == TextBlock::kConfigText ? row.in_file : row.in_data_log;
}

bool writes_into(const LineKey& row, TextBlock block) {
  return block == TextBlock::kConfigText ? row.in_file : row.in_data_log;
}

std::span<const KeySection> key_sections() { return kSections; }

const char* section_name(KeyTable table, int mode) {
  const int wanted = table == KeyTable::kPlanter && mode == 1 ? 1 : 0;
  for (const KeySection& section : kSections) {
    if (section.table == table && section.mode == wanted) return section.name;
  }
  return nullptr;  // not reached: every table has a section of mode 0
}

const KeySection* find_key_section(std::string_view line) {
  for (const KeySection& section : kSections) {
    if (line.find(section.name) != std::string_view::npos) return &section;
  }
  return nullptr;
}

std::span<const KeyTable> data_log_sections() { return kDataLogSections; }

std::span<const KeyTable> planter_family_tables() { return kPlanterFamily; }

std::optional<std::size_t> find_key(KeyTable table, std::string_view key) {
  return is_column_table(table) ? first_with_key(column_keys(table), key) : first_with_key(line_keys(table), key);
}

std::optional<KeyHit> find_planter_family_key(std::string_view key, bool sidedress_section) {
  const std::span<const LineKey> planter = planter_config_keys();
  for (std::size_t i = 0; i < planter.size(); ++i) {
    if (key == planter[i].key && (!sidedress_section || planter[i].sidedress_readable)) {
      return KeyHit{KeyTable::kPlanter, i};
    }
  }
  for (const KeyTable table : std::span(kPlanterFamily).subspan(1)) {
    if (const auto index = first_with_key(line_keys(table), key)) return KeyHit{table, *index};
  }
  return std::nullopt;
}

std::optional<TankKey> find_seed_hybrid_tank_key(std::string_view key) {
  if (key.size() < 3 || key[key.size() - 2] != '_') return std::nullopt;
  const char digit = key.back();
  if (digit < '1' || digit > '4') return std::nullopt;
  const std::span<const ColumnKey> rows = seed_hybrid_config_keys();
  const auto index = first_with_key(rows, key.substr(0, key.size() - 2));
  if (!index || !rows[*index].has_parse) return std::nullopt;
  return TankKey{*index, digit - '0'};
}

}  // namespace veltrin::config
