// Every field of every message of the schema has exactly one table entry,
// and every entry names a field of the schema. Sections whose tables are
// not written yet are listed in one place and printed.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

#include "config/limits/limit_tables.h"
#include "ct_generated/ct_field_tables.h"

namespace {

using veltrin::config::CTField;
using veltrin::config::CTMessageTable;
using veltrin::config::limit_table_entries;

constexpr std::size_t kSchemaFieldCount = 565;

// The sections (wrappers) whose tables are still to be written.
const std::set<std::string>& untabled_sections() {
  static const std::set<std::string> sections = {
      "CTLiquidProduct",
      "LiquidProduct_CTIngredient",
      "PlanterConfig_CTFertility",
      "PlanterConfig_CTHealthCheckTimestamps",
      "PlanterConfig_Fertility_CTProduct",
  };
  return sections;
}

// The root fields (the sections themselves) still to be written.
const std::set<std::string>& untabled_root_fields() {
  static const std::set<std::string> fields = {
      "gps",
      "tractor",
      "planter",
      "swath_control",
      "sensors",
      "pdm",
      "srm",
      "lintrel",
      "krotor",
      "down_force",
      "nimbrel",
      "kalvorn",
      "vellox",
      "weight_management",
      "planter_control",
      "advanced",
      "fertility",
      "fertility_prior_config",
      "deprecated_crop_selected_index",
      "sidedress",
      "insecticide",
      "healthcheck_timestamps",
      "wprism",
  };
  return fields;
}

bool coverage_is_root(const CTMessageTable* table) { return table == &veltrin::config::CTPlanterConfig_table; }

// Every field of the schema, by descriptor, with a readable name.
std::map<const CTField*, std::string> coverage_schema_fields() {
  std::map<const CTField*, std::string> fields;
  for (const CTMessageTable* table : veltrin::config::ct_message_tables())
    for (const auto& field : table->fields)
      fields.emplace(field.descriptor(), std::string(table->wrapper_name) + "." + field.name);
  return fields;
}

bool coverage_is_tabled(const CTMessageTable* table, const std::string& field) {
  if (coverage_is_root(table)) return untabled_root_fields().count(field) == 0;
  return untabled_sections().count(table->wrapper_name) == 0;
}

TEST(LimitTableCoverageTest, TheSchemaHasItsFields) { EXPECT_EQ(coverage_schema_fields().size(), kSchemaFieldCount); }

TEST(LimitTableCoverageTest, SectionsStillToBeTabledAreNamedInTheSchema) {
  std::set<std::string> found;
  for (const CTMessageTable* table : veltrin::config::ct_message_tables()) found.insert(table->wrapper_name);
  for (const std::string& section : untabled_sections()) {
    EXPECT_EQ(found.count(section), 1u) << section;
    std::cout << "not tabled yet: " << section << "\n";
  }
  std::set<std::string> root_fields;
  for (const auto& field : veltrin::config::CTPlanterConfig_table.fields) root_fields.insert(field.name);
  for (const std::string& field : untabled_root_fields()) {
    EXPECT_EQ(root_fields.count(field), 1u) << field;
    std::cout << "not tabled yet: root field " << field << "\n";
  }
}

TEST(LimitTableCoverageTest, EveryTabledFieldHasExactlyOneEntry) {
  std::map<const CTField*, int> entries;
  for (const auto& entry : limit_table_entries()) ++entries[entry.field()];
  for (const CTMessageTable* table : veltrin::config::ct_message_tables())
    for (const auto& field : table->fields)
      if (coverage_is_tabled(table, field.name)) {
        EXPECT_EQ(entries[field.descriptor()], 1) << table->wrapper_name << "." << field.name;
      }
}

TEST(LimitTableCoverageTest, EveryEntryNamesASchemaFieldThatIsTabled) {
  const auto fields = coverage_schema_fields();
  std::map<const CTField*, bool> tabled;
  for (const CTMessageTable* table : veltrin::config::ct_message_tables())
    for (const auto& field : table->fields) tabled[field.descriptor()] = coverage_is_tabled(table, field.name);
  for (const auto& entry : limit_table_entries()) {
    const CTField* field = entry.field();
    ASSERT_EQ(fields.count(field), 1u) << field->message_name << " field " << field->field_number;
    EXPECT_TRUE(tabled[field]) << fields.at(field) << " has an entry but is listed as not tabled";
  }
}

}  // namespace
