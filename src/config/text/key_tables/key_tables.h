// The key tables of the configuration texts: for each section of the
// configuration text, of the client/farm/field text and of the data-log
// configuration block, every key in writing order and the blocks it goes
// into. The tables are constant data, readable from any thread. They hold
// no values and no conversions: a text reader or writer pairs each row, by
// its position, with a parse and a print operation of its own; has_parse
// and has_print say which of the two a row has.
//
// Usage:
//  - Writing a key=value section: the line section_name(table, mode), then
//    "%s=" key, value and line end for every row of line_keys(table) with
//    writes_into(row, block). The planter table is written twice, under
//    section_name(KeyTable::kPlanter, 0) and (..., 1) ("[Sidedress
//    Configuration]").
//  - Writing a table section: a header row of the keys with
//    writes_into(row, TextBlock::kConfigText), each followed by a tab, then
//    one row per item. Reading one: ColumnMap (config/text/column_tables/column_map.h).
//  - Reading: find_key_section(line) names the table of a section line;
//    find_planter_family_key(key, sidedress) the row that takes a key=value
//    line of the planter-family sections; find_seed_hybrid_tank_key a
//    "_1" to "_4" seed-hybrid line of the data-log block.
//  - The data-log block: the line kDataLogSection, ..., then the sections of
//    data_log_sections() in order, each with its rows that have
//    writes_into(row, TextBlock::kDataLog).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veltrin::config {

enum class KeyTable : uint8_t {
  kCrop,             // crop_config_keys: one crop of the crop list
  kSeedHybrid,       // seed_hybrid_config_keys: one seed hybrid of a crop
  kClient,           // client_config_keys
  kFarm,             // farm_config_keys: a farm with its client's name
  kField,            // field_config_keys: a field with its client's and farm's names
  kFieldSeedHybrid,  // field_seed_hybrid_config_keys: a field uuid, a crop and its first hybrid
  kPlanter,          // planter_config_keys: the whole planter configuration, by mode
  kPcs,              // pcs_config_keys
  kAdvanced,         // advanced_config_keys
  kDownForce,        // down_force_config_keys
  kWm,               // wm_config_keys
  kFertility,        // fertility_config_keys
};
inline constexpr int kKeyTableCount = 12;

// The text a row is written into.
enum class TextBlock : uint8_t {
  kConfigText,  // the configuration text (or the client/farm/field text)
  kDataLog,     // the configuration block at the head of data-log files
};

// A row of a table whose section is tab-separated: one header row of keys,
// then one row per item.
struct ColumnKey {
  const char* key;   // ASCII, lower case with underscores
  bool in_file;      // a column of the section's table
  bool in_data_log;  // written as a key=value line into the data-log block
                     // (always false in the field-seed-hybrid table)
  bool has_parse;
  bool has_print;
};

// A row of a table whose section is a run of key=value lines.
struct LineKey {
  const char* key;
  bool sidedress_readable;  // planter table only: taken from "[Sidedress Configuration]"
  bool in_file;       // written into the configuration text section(s)
  bool in_data_log;   // written into the data-log block
  bool has_parse;     // false: the key is accepted and ignored when read
  bool has_print;     // false: never written
};

// The tables, each in writing order. Keys are unique within a table.
std::span<const ColumnKey> crop_config_keys();
std::span<const ColumnKey> seed_hybrid_config_keys();
std::span<const ColumnKey> client_config_keys();
std::span<const ColumnKey> farm_config_keys();
std::span<const ColumnKey> field_config_keys();
std::span<const ColumnKey> field_seed_hybrid_config_keys();
std::span<const LineKey> planter_config_keys();
std::span<const LineKey> pcs_config_keys();
std::span<const LineKey> advanced_config_keys();
std::span<const LineKey> down_force_config_keys();
std::span<const LineKey> wm_config_keys();
std::span<const LineKey> fertility_config_keys();

// The same by id: the rows of a tab-separated table (empty for a key=value
// table) and of a key=value table (empty for a tab-separated one).
std::span<const ColumnKey> column_keys(KeyTable table);
std::span<const LineKey> line_keys(KeyTable table);
bool is_column_table(KeyTable table);
// "crop_config_keys" and so on.
const char* key_table_name(KeyTable table);

bool writes_into(const ColumnKey& row, TextBlock block);
bool writes_into(const LineKey& row, TextBlock block);

// Sections. mode is the planter table's 0 planting / 1 sidedress; every
// other table has one section, of mode 0.
struct KeySection {
  const char* name;  // the whole section line, brackets included
  KeyTable table;
  int mode;
};

inline constexpr const char* kDataLogSection = "[Configuration]";

// Every section once: crop, seed hybrid, client, farm, field, field seed
// hybrid, planter (mode 0, then 1), PCS, advanced, down force, WM, fertility.
std::span<const KeySection> key_sections();
// The section line of a table; the planter section for a planter mode
// other than 1, and the mode is ignored for the other tables.
const char* section_name(KeyTable table, int mode = 0);
// The first section whose name occurs anywhere in line (text after the
// closing bracket is allowed); null when none does.
const KeySection* find_key_section(std::string_view line);

// The key=value sections of the data-log block, in writing order:
// advanced, down force, WM, PCS, fertility.
std::span<const KeyTable> data_log_sections();
// The tables a key=value line of the planter-family sections is offered
// to, in order: planter, advanced, down force, PCS, WM, fertility.
std::span<const KeyTable> planter_family_tables();

// Position of the first row of the table whose key equals key byte for
// byte (case counts, no trimming).
std::optional<std::size_t> find_key(KeyTable table, std::string_view key);

struct KeyHit {
  KeyTable table;
  std::size_t index;
};

// The row that takes a key=value line of a planter-family section: the
// first planter row with that key (from "[Sidedress Configuration]",
// sidedress_section true, only rows with sidedress_readable), else the first row
// with that key in the other planter_family_tables(). A row without parse
// still takes the line, to no effect. The data-log block is read with
// sidedress_section false.
std::optional<KeyHit> find_planter_family_key(std::string_view key, bool sidedress_section);

struct TankKey {
  std::size_t index;  // into seed_hybrid_config_keys()
  int tank;           // 1 to 4
};

// A seed-hybrid line of the data-log block: a key of the seed-hybrid table
// that has a parse, followed by "_1" to "_4".
std::optional<TankKey> find_seed_hybrid_tank_key(std::string_view key);

}  // namespace veltrin::config
