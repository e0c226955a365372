// The generated validation tables against the schema: every message's steps
// line up with its fields, message-typed fields descend and walk, and the
// visit order and counts are the schema's declaration order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ct_generated/ct_field_tables.h"
#include "ct_generated/ct_validation_tables.h"

namespace veltrin::config {
namespace {

std::vector<std::string> field_names(const CTValidationTable& table) {
  std::vector<std::string> names;
  for (const CTFieldInfo& field : table.message->fields) names.emplace_back(field.name);
  return names;
}

std::size_t position_of(const CTValidationTable& table, const std::string& name) {
  const std::vector<std::string> names = field_names(table);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  ADD_FAILURE() << name << " is not a field of " << table.message->wrapper_name;
  return names.size();
}

TEST(ValidationTables, EveryFieldOfEveryMessageHasTheStepsOfItsKind) {
  const auto messages = ct_message_tables();
  const auto tables = ct_validation_tables();
  ASSERT_EQ(tables.size(), messages.size());
  EXPECT_EQ(tables.size(), 58u) << "one visitor and walker per message type";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const CTValidationTable& table = *tables[t];
    ASSERT_EQ(table.message, messages[t]);
    ASSERT_EQ(table.steps.size(), table.message->fields.size()) << table.message->wrapper_name;
    for (std::size_t i = 0; i < table.steps.size(); ++i) {
      const CTFieldInfo& field = table.message->fields[i];
      const CTFieldStep& step = table.steps[i];
      SCOPED_TRACE(std::string(table.message->wrapper_name) + "." + field.name);
      const bool message = field.type == CTFieldType::kMessage;
      EXPECT_NE(step.check, nullptr);
      EXPECT_EQ(step.descend != nullptr, message);
      EXPECT_EQ(step.collect != nullptr, message || field.repeated);
    }
  }
}

TEST(ValidationTables, TheRootVisitsItsSectionsInDeclarationOrder) {
  const CTValidationTable& root = CTPlanterConfig_validation_table;
  ASSERT_EQ(root.steps.size(), 27u);
  EXPECT_EQ(position_of(root, "fertility"), 18u);
  EXPECT_EQ(field_names(root).back(), "wprism");

  // The sections' own field steps and descents, in three runs of sections.
  const std::vector<std::vector<const char*>> runs = {
      {"gps", "tractor", "planter", "population", "variable_rate", "swath_control", "sensors", "pdm", "srm"},
      {"lintrel", "krotor", "down_force", "nimbrel", "kalvorn", "vellox", "weight_management", "planter_control"},
      {"advanced", "fertility", "crop", "sidedress", "insecticide", "healthcheck_timestamps", "wprism"}};
  const std::vector<std::size_t> run_checks = {111, 142, 84};
  std::size_t checks = 0;
  std::size_t descents = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    std::size_t run = 0;
    for (const char* section : runs[r]) {
      const CTMessageTable* child = root.message->fields[position_of(root, section)].child;
      ASSERT_NE(child, nullptr) << section;
      run += child->fields.size();
      for (const CTFieldInfo& field : child->fields) descents += field.type == CTFieldType::kMessage ? 1 : 0;
    }
    EXPECT_EQ(run, run_checks[r]) << "run " << r;
    checks += run;
  }
  EXPECT_EQ(checks, 337u);
  EXPECT_EQ(descents, 37u);
}

TEST(ValidationTables, NestedMessagesKeepTheirDeclarationOrderOverTheirNumbers) {
  const CTValidationTable& product = PlanterConfig_Fertility_CTProduct_validation_table;
  ASSERT_EQ(product.steps.size(), 67u);
  EXPECT_EQ(position_of(product, "coverage_pattern"), 10u);
  EXPECT_EQ(product.message->fields[10].number, 50);
  EXPECT_LT(position_of(product, "min_rate_target_allowed_error"),
            position_of(product, "max_rate_target_allowed_error"));
  EXPECT_LT(position_of(product, "max_rate_target_allowed_error"), position_of(product, "ball_position_maximum"));
  EXPECT_EQ(field_names(PlanterConfig_CTLintrel_validation_table).back(), "startup_pwm_hold_pct");
  EXPECT_EQ(PlanterConfig_CTLintrel_validation_table.message->fields.back().number, 36);
}

}  // namespace
}  // namespace veltrin::config
