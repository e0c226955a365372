// A field's limits for a configuration outside a change, and the check of a
// value against limits whose validator reads the tree they were built over.
#include "config/limits/limits_for_config.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "config/limits/value_limits.h"

namespace {

using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using veltrin::config::ValueLimits;

PlanterConfig planter_with_rows(uint32_t rows) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  return config;
}

// Up to the configuration's row count.
ValueLimits<uint32_t> rows_up_to_count(const CTPlanterConfig& root) {
  ValueLimits<uint32_t> limits;
  limits.set_label("row").add_range(1u, root.base().planter().num_rows());
  return limits;
}

// The validator keeps a pointer into the tree: its empty overlay.
ValueLimits<uint32_t> rows_unchanged_by_the_tree(const CTPlanterConfig& root) {
  ValueLimits<uint32_t> limits = rows_up_to_count(root);
  const PlanterConfig* overlay = root.overlay();
  limits.set_validator([overlay](const uint32_t&) {
    return overlay->planter().has_num_rows() ? ValidationResult::failure("changed") : ValidationResult{};
  });
  return limits;
}

TEST(LimitsForConfigTest, TheBuilderSeesTheConfigurationAsItsBase) {
  const PlanterConfig config = planter_with_rows(24);
  const ValueLimits<uint32_t> limits = veltrin::config::limits_for_config(rows_up_to_count, config);
  uint32_t high = 0;
  ASSERT_TRUE(limits.highest_allowed(&high));
  EXPECT_EQ(high, 24u);
  const ValueLimits<uint32_t> from_default = veltrin::config::limits_for_config(rows_up_to_count, PlanterConfig());
  ASSERT_TRUE(from_default.highest_allowed(&high));
  EXPECT_EQ(high, 16u);
}

TEST(LimitsForConfigTest, AValidatorRunsWhileItsTreeLives) {
  const PlanterConfig config = planter_with_rows(12);
  struct Case {
    uint32_t value;
    bool ok;
    const char* message;
  };
  const Case cases[] = {{12, true, ""},
                        {13, false, "The row must be between 1 and 12."},
                        {0, false, "The row must be between 1 and 12."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ValidationResult result = veltrin::config::validate_for_config(rows_unchanged_by_the_tree, config, c.value);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(LimitsForConfigDeathTest, HandingOutAValidatorAssertsInDebugBuilds) {
  // Other tests of the binary leave threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const PlanterConfig config = planter_with_rows(12);
  EXPECT_DEBUG_DEATH(veltrin::config::limits_for_config(rows_unchanged_by_the_tree, config), "validate_for_config");
}

}  // namespace
