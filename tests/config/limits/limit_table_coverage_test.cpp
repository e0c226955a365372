// Every field of every message of the schema has exactly one table entry,
// and every entry names a field of the schema.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/limits/limit_tables.h"
#include "ct_generated/ct_field_tables.h"

namespace {

using veltrin::config::CTField;
using veltrin::config::CTMessageTable;
using veltrin::config::limit_table_entries;

constexpr std::size_t kSchemaFieldCount = 565;

// Every field of the schema, by descriptor, with a readable name.
std::map<const CTField*, std::string> coverage_schema_fields() {
  std::map<const CTField*, std::string> fields;
  for (const CTMessageTable* table : veltrin::config::ct_message_tables())
    for (const auto& field : table->fields)
      fields.emplace(field.descriptor(), std::string(table->wrapper_name) + "." + field.name);
  return fields;
}

TEST(LimitTableCoverageTest, TheSchemaHasItsFields) { EXPECT_EQ(coverage_schema_fields().size(), kSchemaFieldCount); }

TEST(LimitTableCoverageTest, EveryFieldHasExactlyOneEntry) {
  std::map<const CTField*, int> entries;
  for (const auto& entry : limit_table_entries()) ++entries[entry.field()];
  for (const auto& [field, name] : coverage_schema_fields()) EXPECT_EQ(entries[field], 1) << name;
}

TEST(LimitTableCoverageTest, EveryEntryNamesASchemaField) {
  const auto fields = coverage_schema_fields();
  for (const auto& entry : limit_table_entries()) {
    const CTField* field = entry.field();
    EXPECT_EQ(fields.count(field), 1u) << field->message_name << " field " << field->field_number;
  }
}

}  // namespace
