// The key tables: every table walked for shape, order, sizes and flags, the
// exceptions to each table's usual flags, and the lookups that readers of
// key=value lines and of section lines use.
#include "config/text/key_tables/key_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace veltrin::config {
namespace {

// Totals of one table's flags, so that a whole table is compared at once. Missing parse and print
// are counted rather than present ones, so a table without exceptions shows zeros there.
struct Counts {
  std::size_t size = 0;
  std::size_t in_file = 0;
  std::size_t in_data_log = 0;
  std::size_t no_parse = 0;
  std::size_t no_print = 0;
  // Stays 0 for column tables, whose rows have no such flag.
  std::size_t sidedress_readable = 0;
  bool operator==(const Counts&) const = default;
};

// Lets a failed comparison print the totals by name. Without it GoogleTest would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "{size " << c.size << ", in_file " << c.in_file << ", in_data_log " << c.in_data_log << ", no_parse "
             << c.no_parse << ", no_print " << c.no_print << ", sidedress_readable " << c.sidedress_readable << "}";
}

// Walks both shapes without asking which one the table has. The span of the other shape is empty,
// so its loop adds nothing.
Counts count(KeyTable table) {
  Counts c;
  // Generic because the two row types are unrelated but share these four flags. Each flag adds 1
  // when true and 0 when false.
  auto add = [&c](const auto& row) {
    ++c.size;
    c.in_file += row.in_file;
    c.in_data_log += row.in_data_log;
    c.no_parse += !row.has_parse;
    c.no_print += !row.has_print;
  };
  for (const ColumnKey& row : column_keys(table)) add(row);
  for (const LineKey& row : line_keys(table)) {
    add(row);
    c.sidedress_readable += row.sidedress_readable;
  }
  return c;
}

// The index must be below the table's size, because a span does not check its subscript.
const char* key_at(KeyTable table, std::size_t index) {
  return is_column_table(table) ? column_keys(table)[index].key : line_keys(table)[index].key;
}

// Accepts lower-case ASCII letters, digits and underscores, with no underscore at either end. The
// empty case is tested first, since front() and back() need at least one character. Plain range
// checks are used so that the result does not depend on the locale.
bool is_key_text(std::string_view key) {
  if (key.empty() || key.front() == '_' || key.back() == '_') return false;
  for (const char c : key) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// The expected shape of one table. The rows must stand in the order of the KeyTable values,
// because the test picks them by number.
struct TableCase {
  KeyTable table;
  const char* name;
  const char* section;
  const char* first;
  const char* last;
  Counts counts;
};

// Sizes and flag counts follow from each table's usual flags and its listed
// exceptions; first and last keys pin the order's ends.
const TableCase kTableCases[] = {
    {KeyTable::kCrop, "crop_config_keys", "[Crop Configurations]", "crop_selected",
     "product_enable_low_pressure_warning", {52, 48, 22, 0, 2, 0}},
    {KeyTable::kSeedHybrid, "seed_hybrid_config_keys", "[Seed Hybrid Configurations]", "seed_hybrid_active",
     "seed_hybrid_name_tank", {16, 14, 14, 1, 2, 0}},
    {KeyTable::kClient, "client_config_keys", "[Client Configurations]", "client_name", "client_deleted",
     {2, 2, 2, 0, 0, 0}},
    {KeyTable::kFarm, "farm_config_keys", "[Farm Configurations]", "farm_name", "farm_deleted", {3, 3, 3, 0, 0, 0}},
    {KeyTable::kField, "field_config_keys", "[Field Configurations]", "field_selected",
     "field_seeding_vr_manual_population", {30, 28, 27, 0, 1, 0}},
    {KeyTable::kFieldSeedHybrid, "field_seed_hybrid_config_keys", "[Field Seed Hybrid Configuration]", "field_uuid",
     "company_name", {7, 7, 0, 0, 0, 0}},
    {KeyTable::kPlanter, "planter_config_keys", "[Planter Configuration]", "planter_make",
     "healthcheck_timestamp_kdose", {216, 212, 211, 0, 4, 32}},
    {KeyTable::kPcs, "pcs_config_keys", "[PCS Configuration]", "vc_enabled", "c_jc_overspeed_belt_enable",
     {23, 23, 23, 0, 0, 0}},
    {KeyTable::kAdvanced, "advanced_config_keys", "[Advanced Configuration]", "auto_zero_mode", "gps_primary_packet",
     {10, 10, 10, 0, 0, 0}},
    {KeyTable::kDownForce, "down_force_config_keys", "[Down Force Configuration]", "down_force_compressor_type",
     "down_force_disable_low_supply_pressure_popup", {74, 61, 73, 2, 1, 0}},
    {KeyTable::kWm, "wm_config_keys", "[WM Configuration]", "wm_enabled", "wm_max_force_off_p", {27, 27, 27, 0, 0, 0}},
    {KeyTable::kFertility, "fertility_config_keys", "[Fertility Configuration]", "fertility_system",
     "fertility_product_flow_rate_adjustment_pct", {68, 66, 66, 0, 2, 0}},
};

TEST(KeyTablesTest, EveryTableHasItsShapeSizeOrderAndFlags) {
  // Has to hold before the loop, which uses the table number as an index into the expected rows.
  ASSERT_EQ(std::size(kTableCases), static_cast<std::size_t>(kKeyTableCount));
  for (int t = 0; t < kKeyTableCount; ++t) {
    const TableCase& c = kTableCases[t];
    SCOPED_TRACE(c.name);
    // Stops at the first row out of order, where the later checks would compare one table with the
    // numbers of another.
    ASSERT_EQ(static_cast<int>(c.table), t);
    EXPECT_STREQ(key_table_name(c.table), c.name);
    EXPECT_STREQ(section_name(c.table), c.section);
    // Exactly one of the two shapes.
    EXPECT_NE(column_keys(c.table).empty(), line_keys(c.table).empty());
    EXPECT_EQ(is_column_table(c.table), !column_keys(c.table).empty());
    // The totals fit together. The down force table has 74 keys; one is for reading only, which
    // leaves 73 in the data log, and 12 of those are not in the file, which leaves 61. A change to
    // a row's flags has to be carried into these numbers.
    EXPECT_EQ(count(c.table), c.counts);
    // With a size of 0 the subtraction below would wrap round to a huge index.
    ASSERT_GT(c.counts.size, 0u);
    EXPECT_STREQ(key_at(c.table, 0), c.first);
    EXPECT_STREQ(key_at(c.table, c.counts.size - 1), c.last);
  }
}

TEST(KeyTablesTest, KeysAreWellFormedUniqueAndFoundAtTheirOwnRow) {
  for (int t = 0; t < kKeyTableCount; ++t) {
    const auto table = static_cast<KeyTable>(t);
    SCOPED_TRACE(key_table_name(table));
    const std::size_t size = count(table).size;
    std::set<std::string> keys;
    for (std::size_t i = 0; i < size; ++i) {
      const char* key = key_at(table, i);
      // Checked before the key is turned into a string or a view, neither of which may be made
      // from null.
      ASSERT_NE(key, nullptr);
      SCOPED_TRACE(key);
      EXPECT_TRUE(is_key_text(key));
      EXPECT_TRUE(keys.insert(key).second) << "key twice";
      // Ties the lookup to the table order. A key listed twice could not be found at both of its
      // rows, so one of them would never be used.
      EXPECT_EQ(find_key(table, key), i);
    }
  }
}

// A line of this family goes to the first table that takes its key. A key repeated in a later
// table would never be reached there and its value would end up in the wrong place.
TEST(KeyTablesTest, NoKeyOfThePlanterFamilyIsHiddenByAnEarlierTable) {
  std::map<std::string, const char*> owner;
  for (const KeyTable table : planter_family_tables()) {
    ASSERT_FALSE(is_column_table(table));
    for (const LineKey& row : line_keys(table)) {
      // emplace leaves an existing entry alone, so on a clash the message names the earlier owner
      // as well as the table that repeats the key.
      const auto [it, added] = owner.emplace(row.key, key_table_name(table));
      EXPECT_TRUE(added) << row.key << " is in " << it->second << " and " << key_table_name(table);
    }
  }
  // The six tables add up to 418 keys. The number is right only if no key is shared, since the map
  // keeps a shared key once.
  EXPECT_EQ(owner.size(), 216u + 23u + 10u + 74u + 27u + 68u);
}

TEST(KeyTablesTest, FlagsAgreeWithTheOperationsOfEachRow) {
  for (int t = 0; t < kKeyTableCount; ++t) {
    const auto table = static_cast<KeyTable>(t);
    SCOPED_TRACE(key_table_name(table));
    for (const LineKey& row : line_keys(table)) {
      SCOPED_TRACE(row.key);
      // A row that is written needs its print; a row without print is never written.
      EXPECT_EQ(row.has_print, row.in_file || row.in_data_log);
      // Column tables need no such check, because their rows lack the flag altogether.
      if (table != KeyTable::kPlanter) {
        EXPECT_FALSE(row.sidedress_readable);
      }
      if (row.sidedress_readable) {
        // A key accepted in the sidedress section must also be written to both blocks and be
        // readable, so what is written there can be read back.
        EXPECT_TRUE(row.in_file && row.in_data_log && row.has_parse);
      }
    }
    // Columns follow a looser rule than lines: a column may have a print without being written, as
    // crop_id does, so the two sides are not compared for equality here.
    for (const ColumnKey& row : column_keys(table)) {
      SCOPED_TRACE(row.key);
      // Written columns print, except the one the table writer fills itself.
      if ((row.in_file || row.in_data_log) && !row.has_print) {
        EXPECT_STREQ(row.key, "seed_hybrid_crop_name");
      }
      if (table == KeyTable::kFieldSeedHybrid) {
        EXPECT_FALSE(row.in_data_log);
      }
    }
  }
}

// All flags of one row are spelled out, including those that match the table's usual ones, so a
// case can be read without knowing what is usual. For column tables the last flag is always false
// and is not compared.
struct RowCase {
  KeyTable table;
  const char* key;
  bool in_file;
  bool in_data_log;
  bool has_parse;
  bool has_print;
  bool sidedress_readable;
};

// The rows that differ from their table's usual flags.
const RowCase kRowCases[] = {
    {KeyTable::kCrop, "crop_selected", true, false, true, true, false},
    {KeyTable::kCrop, "crop_id", false, false, true, true, false},
    {KeyTable::kCrop, "singulation_alarm_limit", false, false, true, true, false},
    {KeyTable::kCrop, "disable_singulation_spacing", false, false, true, false, false},
    {KeyTable::kCrop, "ryzel_id", false, false, true, false, false},
    {KeyTable::kCrop, "crop_ryzel_id", true, true, true, true, false},
    {KeyTable::kCrop, "singulation_spacing_display_mode", true, false, true, true, false},
    {KeyTable::kCrop, "product_meridox_target_or_auto", true, false, true, true, false},
    {KeyTable::kCrop, "population_auto_target_enabled", true, true, true, true, false},
    {KeyTable::kSeedHybrid, "seed_hybrid_crop_name", true, true, false, false, false},
    {KeyTable::kSeedHybrid, "seed_hybrid_size", false, false, true, false, false},
    {KeyTable::kSeedHybrid, "seed_hybrid_name_tank", false, false, true, true, false},
    {KeyTable::kSeedHybrid, "seed_hybrid_size_setting", true, true, true, true, false},
    {KeyTable::kField, "field_selected", true, false, true, true, false},
    {KeyTable::kField, "field_check_strip_status", true, false, true, true, false},
    {KeyTable::kField, "field_benchmark_strip_active", false, true, true, true, false},
    {KeyTable::kField, "field_prescription_attribute", false, false, true, false, false},
    {KeyTable::kField, "field_motor_prescription_attributes", true, true, true, true, false},
    {KeyTable::kPlanter, "vr_manual_state", true, false, true, true, false},
    {KeyTable::kPlanter, "planter_drive_system_name", false, false, true, false, false},
    {KeyTable::kPlanter, "autoload_max_rev_count", false, false, true, false, false},
    {KeyTable::kPlanter, "autoload_speed", false, false, true, false, false},
    {KeyTable::kPlanter, "gyro_mounting_location", false, false, true, false, false},
    {KeyTable::kPlanter, "planter_effective_planter_width", true, true, true, true, true},
    {KeyTable::kPlanter, "gps_mounting_location", true, true, true, true, true},
    {KeyTable::kPlanter, "variable_rate_control_state", true, true, true, true, true},
    {KeyTable::kPlanter, "variable_rate_serial_default_population", true, true, true, true, true},
    {KeyTable::kPlanter, "variable_rate_population_target_reduction", true, true, true, true, false},
    {KeyTable::kPlanter, "planter_exit2_offset", true, true, true, true, false},
    {KeyTable::kPlanter, "srm_forward_acceleration_planting_threshold", true, true, true, true, true},
    {KeyTable::kPlanter, "srm_gm_updates_enabled", true, true, true, true, false},
    {KeyTable::kDownForce, "down_force_air_spring_type", true, true, false, true, false},
    {KeyTable::kDownForce, "down_force_down_airbag_count", true, true, false, true, false},
    {KeyTable::kDownForce, "down_force_control_disabled", false, false, true, false, false},
    {KeyTable::kDownForce, "down_force_integral_factor_down_stable", false, true, true, true, false},
    {KeyTable::kDownForce, "down_force_proportional_factor_aggressive", false, true, true, true, false},
    {KeyTable::kDownForce, "down_force_custom_ground_contact_target", true, true, true, true, false},
    {KeyTable::kDownForce, "down_force_disable_nbm_events", true, true, true, true, false},
    {KeyTable::kFertility, "fertility_product_swath_section_count", false, false, true, false, false},
    {KeyTable::kFertility, "fertility_product_row_swath_section", false, false, true, false, false},
    {KeyTable::kFertility, "fertility_product_section_count", true, true, true, true, false},
};

TEST(KeyTablesTest, RowsThatDifferFromTheirTablesUsualFlags) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(testing::Message() << key_table_name(c.table) << " " << c.key);
    const auto index = find_key(c.table, c.key);
    // The index is used without a further check below, so a renamed or removed key must end the
    // test here.
    ASSERT_TRUE(index.has_value());
    if (is_column_table(c.table)) {
      const ColumnKey& row = column_keys(c.table)[*index];
      EXPECT_EQ(row.in_file, c.in_file);
      EXPECT_EQ(row.in_data_log, c.in_data_log);
      EXPECT_EQ(row.has_parse, c.has_parse);
      EXPECT_EQ(row.has_print, c.has_print);
    } else {
      const LineKey& row = line_keys(c.table)[*index];
      EXPECT_EQ(row.in_file, c.in_file);
      EXPECT_EQ(row.in_data_log, c.in_data_log);
      EXPECT_EQ(row.has_parse, c.has_parse);
      EXPECT_EQ(row.has_print, c.has_print);
      EXPECT_EQ(row.sidedress_readable, c.sidedress_readable);
    }
  }
}

TEST(KeyTablesTest, TheTwelveControlFactorKeysGoOnlyIntoTheDataLogBlock) {
  std::size_t data_log_only = 0;
  for (const LineKey& row : down_force_config_keys()) {
    // Asks through writes_into, the question a writer puts to a row, instead of reading the flags
    // directly. The expected 12 is also the gap between the table's 73 data-log keys and its 61
    // file keys.
    if (writes_into(row, TextBlock::kDataLog) && !writes_into(row, TextBlock::kConfigText)) {
      ++data_log_only;
      EXPECT_TRUE(std::string_view(row.key).find("_factor_") != std::string_view::npos) << row.key;
    }
  }
  EXPECT_EQ(data_log_only, 12u);
}

// The number is part of the key and is not split off when looking up, so each numbered key needs a
// row of its own. That is why 0, 9 and the bare name are not found.
TEST(KeyTablesTest, NumberedPlanterKeysAreEntriesOfTheirOwn) {
  const struct {
    const char* key;
    bool found;
  } cases[] = {
      {"population_set_point_1", true},      {"population_set_point_8", true},
      {"population_set_point_0", false},     {"population_set_point_9", false},
      {"liquid_rate_set_point_1", true},     {"liquid_rate_set_point_8", true},
      {"population_assigned_rows_4", true},  {"population_assigned_rows_5", false},
      {"population_set_point", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(find_key(KeyTable::kPlanter, c.key).has_value(), c.found);
  }
  // Pins the order of the numbered groups: all eight population set points come first, then the
  // liquid rates, rather than the two taking turns number by number.
  EXPECT_EQ(*find_key(KeyTable::kPlanter, "population_set_point_8") + 1,
            *find_key(KeyTable::kPlanter, "liquid_rate_set_point_1"));
}

// The sidedress flag narrows only the planter table. planter_num_rows is refused there, while keys
// of the other tables, such as gps_correction_mode, are taken in either section. Keys must match
// exactly, so a capital letter or a trailing space is a miss, and crop_name is missed because the
// crop table is not in this family.
TEST(KeyTablesTest, PlanterFamilyLinesGoToTheFirstTableThatTakesThem) {
  const struct {
    const char* key;
    bool sidedress;
    std::optional<KeyTable> table;
  } cases[] = {
      {"planter_num_rows", false, KeyTable::kPlanter},
      {"planter_num_rows", true, std::nullopt},  // planting-only key in the sidedress section
      {"planter_hitch_type", true, KeyTable::kPlanter},
      {"variable_rate_rows", true, KeyTable::kPlanter},
      {"variable_rate_population_target_reduction", true, std::nullopt},
      {"autoload_speed", false, KeyTable::kPlanter},
      {"autoload_speed", true, std::nullopt},
      {"gps_correction_mode", false, KeyTable::kAdvanced},
      {"gps_correction_mode", true, KeyTable::kAdvanced},
      {"down_force_air_spring_type", false, KeyTable::kDownForce},
      {"down_force_control_disabled", true, KeyTable::kDownForce},
      {"vc_enabled", false, KeyTable::kPcs},
      {"wm_h_mode", false, KeyTable::kWm},
      {"fertility_product_row_swath_section", false, KeyTable::kFertility},
      {"crop_name", false, std::nullopt},
      {"display_unit_software_version", false, std::nullopt},
      {"Planter_num_rows", false, std::nullopt},
      {"planter_num_rows ", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << (c.sidedress ? " (sidedress)" : ""));
    const auto hit = find_planter_family_key(c.key, c.sidedress);
    // Compares presence first and ends the test on a mismatch, so a hit is read below only where a
    // table was expected.
    ASSERT_EQ(hit.has_value(), c.table.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->table, *c.table);
    // The index counts within the table that was hit and not through the whole family, so the two
    // must be used together.
    EXPECT_STREQ(line_keys(hit->table)[hit->index].key, c.key);
  }
  // Written but consumed without effect when read.
  const auto hit = find_planter_family_key("down_force_down_airbag_count", false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_FALSE(line_keys(hit->table)[hit->index].has_parse);
}

// The ending is one underscore and one digit from 1 to 4; what stands before it must be a key of
// the hybrid table that has a parse. "seed_hybrid_name_12" fails for its two digits and
// "seed_hybrid_name1" for the lack of an underscore.
TEST(KeyTablesTest, SeedHybridLinesOfTheDataLogBlockEndInATankFromOneToFour) {
  const struct {
    const char* key;
    const char* row;  // null: not taken
    int tank;
  } cases[] = {
      {"seed_hybrid_name_1", "seed_hybrid_name", 1},
      {"seed_hybrid_name_4", "seed_hybrid_name", 4},
      {"seed_hybrid_name_0", nullptr, 0},
      {"seed_hybrid_name_5", nullptr, 0},
      {"seed_hybrid_name_9", nullptr, 0},
      {"seed_hybrid_name_12", nullptr, 0},
      {"seed_hybrid_name", nullptr, 0},
      {"seed_hybrid_name1", nullptr, 0},
      {"seed_hybrid_name_tank_2", "seed_hybrid_name_tank", 2},
      {"seed_hybrid_size_3", "seed_hybrid_size", 3},
      {"seed_hybrid_crop_name_1", nullptr, 0},  // no parse: the reader finds the crop by it
      {"seed_hybrid_Name_1", nullptr, 0},
      {"crop_name_1", nullptr, 0},
      {"_1", nullptr, 0},
      {"", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto hit = find_seed_hybrid_tank_key(c.key);
    // A null row pointer stands for a key that must be refused, and its tank number is then never
    // compared.
    ASSERT_EQ(hit.has_value(), c.row != nullptr);
    if (!hit) continue;
    EXPECT_STREQ(seed_hybrid_config_keys()[hit->index].key, c.row);
    EXPECT_EQ(hit->tank, c.tank);
  }
}

TEST(KeyTablesTest, SectionLinesNameTheirTableAndMode) {
  const auto sections = key_sections();
  // There are 12 tables but 13 sections, since the planter table is used by two: mode 0 for
  // planting and mode 1 for sidedress.
  EXPECT_EQ(sections.size(), 13u);
  std::set<std::string> names;
  for (const KeySection& section : sections) {
    SCOPED_TRACE(section.name);
    EXPECT_TRUE(names.insert(section.name).second);
    EXPECT_STREQ(section_name(section.table, section.mode), section.name);
    // Compares addresses, so the lookup must return the entry in the shared list itself and not a
    // copy of it.
    EXPECT_EQ(find_key_section(section.name), &section);
    EXPECT_EQ(section.mode != 0, section.table == KeyTable::kPlanter && section.mode == 1);
  }
  const struct {
    const char* line;
    const char* section;  // null: no key-table section
  } cases[] = {
      {"[Planter Configuration]", "[Planter Configuration]"},
      {"[Planter Configuration] # comment", "[Planter Configuration]"},
      {"[Sidedress Configuration]", "[Sidedress Configuration]"},
      {"[Field Seed Hybrid Configuration]", "[Field Seed Hybrid Configuration]"},
      {"[Configuration]", nullptr},
      {"[Display Configuration]", nullptr},
      {"[planter configuration]", nullptr},
      {"[Planter Configuration", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const KeySection* found = find_key_section(c.line);
    ASSERT_EQ(found != nullptr, c.section != nullptr);
    if (found != nullptr) {
      EXPECT_STREQ(found->name, c.section);
    }
  }
  EXPECT_STREQ(section_name(KeyTable::kPlanter, 1), "[Sidedress Configuration]");
  // A table with no section of its own for mode 1 falls back to its usual name, so a caller can
  // pass the mode along with any table.
  EXPECT_STREQ(section_name(KeyTable::kPcs, 1), "[PCS Configuration]");
  EXPECT_STREQ(kDataLogSection, "[Configuration]");
}

TEST(KeyTablesTest, DataLogSectionsAreKeyValueTablesOfThePlanterFamily) {
  std::set<KeyTable> seen;
  const auto family = planter_family_tables();
  // The planter table has to come first, as the order of the family is the order in which lines
  // are offered to the tables.
  EXPECT_EQ(family.front(), KeyTable::kPlanter);
  for (const KeyTable table : data_log_sections()) {
    EXPECT_TRUE(seen.insert(table).second);
    EXPECT_FALSE(is_column_table(table));
    EXPECT_NE(table, KeyTable::kPlanter);
    EXPECT_NE(std::find(family.begin(), family.end(), table), family.end());
  }
  // The loop has shown that the sections are distinct, belong to the family and leave out the
  // planter table. With the count one short of the family's, they must be exactly the other five
  // tables, so none can be forgotten when the family grows.
  EXPECT_EQ(seen.size() + 1, family.size());
}

}  // namespace
}  // namespace veltrin::config
