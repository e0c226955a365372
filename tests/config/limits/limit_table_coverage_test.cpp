// Every field of the tabled sections has exactly one table entry, and every
// entry names a field of those sections.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "config/limits/limit_tables.h"
#include "ct_generated/ct_field_tables.h"

namespace {

using veltrin::config::CTField;
using veltrin::config::CTMessageTable;
using veltrin::config::limit_table_entries;

const std::set<std::string>& tabled_sections() {
  static const std::set<std::string> sections = {
      "PlanterConfig_CTOffset",
      "PlanterConfig_CTGPS",
      "PlanterConfig_CTTractor",
      "PlanterConfig_CTPlanter",
      "PlanterConfig_CTSwathControl",
      "PlanterConfig_CTPopulation",
      "PlanterConfig_Population_CTRowList",
      "PlanterConfig_CTVariableRate",
      "PlanterConfig_VariableRate_CTDriveSection",
      "PlanterConfig_VariableRate_DriveSection_CTTank",
      "PlanterConfig_VariableRate_CTSerialDrive",
      "PlanterConfig_CTPlanterSensors",
      "PlanterConfig_PlanterSensors_CTSeed",
      "PlanterConfig_PlanterSensors_CTRadar",
      "PlanterConfig_PlanterSensors_CTGyro",
      "PlanterConfig_PlanterSensors_CTLiftSwitch",
      "PlanterConfig_PlanterSensors_CTLoad",
      "PlanterConfig_PlanterSensors_Load_CTRow",
      "PlanterConfig_PlanterSensors_CTLiquid",
      "PlanterConfig_PlanterSensors_CTDepth",
      "PlanterConfig_PlanterSensors_Depth_CTRow",
      "PlanterConfig_PlanterSensors_CTFirmer",
      "PlanterConfig_PlanterSensors_Firmer_CTRow",
      "PlanterConfig_PlanterSensors_CTRetrovel",
      "PlanterConfig_PlanterSensors_Retrovel_CTRow",
      "PlanterConfig_CTPDM",
      "PlanterConfig_CTSRM",
      "PlanterConfig_CTLintrel",
      "PlanterConfig_CTKRotor",
  };
  return sections;
}

// The root's fields whose section limits the tables hold.
const std::set<std::string>& tabled_root_fields() {
  static const std::set<std::string> fields = {"population", "variable_rate"};
  return fields;
}

// The fields of the tabled sections, by descriptor, with a readable name.
std::map<const CTField*, std::string> tabled_fields() {
  std::map<const CTField*, std::string> fields;
  for (const CTMessageTable* table : veltrin::config::ct_message_tables()) {
    const bool root = table == &veltrin::config::CTPlanterConfig_table;
    if (!root && tabled_sections().count(table->wrapper_name) == 0) continue;
    for (const auto& field : table->fields) {
      if (root && tabled_root_fields().count(field.name) == 0) continue;
      fields.emplace(field.descriptor(), std::string(table->wrapper_name) + "." + field.name);
    }
  }
  return fields;
}

TEST(LimitTableCoverageTest, EveryTabledSectionIsInTheSchema) {
  std::set<std::string> found;
  for (const CTMessageTable* table : veltrin::config::ct_message_tables()) found.insert(table->wrapper_name);
  for (const std::string& section : tabled_sections()) EXPECT_EQ(found.count(section), 1u) << section;
  std::set<std::string> root_fields;
  for (const auto& field : veltrin::config::CTPlanterConfig_table.fields) root_fields.insert(field.name);
  for (const std::string& field : tabled_root_fields()) EXPECT_EQ(root_fields.count(field), 1u) << field;
}

TEST(LimitTableCoverageTest, EveryFieldHasExactlyOneEntry) {
  std::map<const CTField*, int> entries;
  for (const auto& entry : limit_table_entries()) ++entries[entry.field()];
  for (const auto& [field, name] : tabled_fields()) EXPECT_EQ(entries[field], 1) << name;
}

TEST(LimitTableCoverageTest, EveryEntryNamesAFieldOfATabledSection) {
  const auto fields = tabled_fields();
  ASSERT_FALSE(fields.empty());
  for (const auto& entry : limit_table_entries()) {
    const CTField* field = entry.field();
    EXPECT_EQ(fields.count(field), 1u) << field->message_name << " field " << field->field_number;
  }
}

}  // namespace
