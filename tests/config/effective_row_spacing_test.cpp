// The effective row spacing and planter width of the active-rows choices,
// in the plain and the tree form.
#include "config/planter/effective_row_spacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

TEST(EffectiveRowSpacingTest, EveryOtherRowDoublesTheSpacingAndTheWidthCountsTheActiveRows) {
  struct Case {
    uint32_t rows;
    PlanterConfig_ActiveRows active;
    float spacing;
    float width;
  };
  // The width is active rows times effective spacing divided by 12. All 16 rows give 16 * 30 / 12
  // = 40, and every other row 8 * 60 / 12 = 40. With 15 rows, left counts 8 rows for 40 and right
  // counts 7 for 35. In the last case 2147483648 active rows give 10737418240, where a 32-bit rows
  // + 1 would have wrapped to 0.
  const std::vector<Case> cases = {
      {16, PlanterConfig::ACTIVE_ROWS_ALL, 30, 40},
      {16, PlanterConfig::ACTIVE_ROWS_ODD, 60, 40},
      {16, PlanterConfig::ACTIVE_ROWS_EVEN, 60, 40},
      {15, PlanterConfig::ACTIVE_ROWS_LEFT, 60, 40},
      {15, PlanterConfig::ACTIVE_ROWS_RIGHT, 60, 35},
      {16, PlanterConfig::ACTIVE_ROWS_CUSTOM, 30, 7},
      {16, PlanterConfig::ACTIVE_ROWS_NONE, 30, 7},
      {4294967295u, PlanterConfig::ACTIVE_ROWS_ODD, 60, 10737418240.0f},
  };
  for (const Case& c : cases) {
    PlanterConfig start;
    start.mutable_planter()->set_num_rows(c.rows);
    start.mutable_planter()->set_row_spacing(30);
    start.mutable_planter()->set_active_rows(c.active);
    // A width of 7 fits none of the computed results, so finding it afterwards shows that the
    // custom and none choices left the width alone.
    start.mutable_planter()->set_effective_planter_width(7);
    for (const auto& [form, config] : written_in_each_form(start, [](auto& config) {
           update_effective_row_spacing(config);
           update_effective_planter_width(config);
         })) {
      SCOPED_TRACE(testing::Message() << c.rows << " rows, choice " << c.active << ", " << form);
      EXPECT_EQ(config.planter().effective_row_spacing(), c.spacing);
      EXPECT_EQ(config.planter().effective_planter_width(), c.width);
    }
  }
}

TEST(EffectiveRowSpacingTest, AnUnsetPlanterKeepsItsWidth) {
  for (const auto& [form, config] :
       written_in_each_form({}, [](auto& config) { update_effective_planter_width(config); })) {
    SCOPED_TRACE(form);
    // The update must not write a width when no planter is set; the 40 read next is the getter's
    // default.
    EXPECT_FALSE(config.planter().has_effective_planter_width());
    EXPECT_EQ(config.planter().effective_planter_width(), 40.0f);
  }
}

}  // namespace
}  // namespace veltrin::config
