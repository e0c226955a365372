// Each crop's own planter row list and the mirrored custom row-offset flag.
#include "config/crops/crop_planter_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "change/config_views.h"
#include "config/planter/row_flags.h"
#include "ct_generated/ct_wrappers.h"
#include "set_rows.h"

namespace veltrin::config {
namespace {

TEST(CropPlanterRulesTest, CropRowListsFollowTheirOwnChoiceAndTheRootRowCount) {
  PlanterConfig config;
  // No crop sets a row count of its own, so the lists below can stop at row index 11 only by using
  // the root's 12.
  config.mutable_planter()->set_num_rows(12);
  config.mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_NONE);  // the root's own choice plays no part
  config.add_crop()->mutable_planter_config()->mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_ODD);
  config.add_crop();  // no planter configuration yet: made, and ALL applies
  // Shorter than the row count; the rows without an entry are expected to be off, leaving index 1
  // alone.
  const bool custom[] = {false, true};
  set_custom_rows(config.add_crop()->mutable_planter_config()->mutable_planter(), custom);

  refresh_crop_planter_rows(config);

  const PlanterConfig_Planter& odd = config.crop(0).planter_config().planter();
  // The list has its full fixed length whatever the row count; rows past the twelfth are present
  // but off.
  EXPECT_EQ(odd.row_active_size(), kRowListSize);
  // Odd refers to rows numbered from 1, so the indices that are on are even: index 0 is row 1.
  EXPECT_EQ(set_rows(odd.row_active()), (std::vector<int>{0, 2, 4, 6, 8, 10}));
  ASSERT_TRUE(config.crop(1).has_planter_config());
  ASSERT_TRUE(config.crop(1).planter_config().has_planter());
  // ALL is applied as the fallback without being written into the crop.
  EXPECT_FALSE(config.crop(1).planter_config().planter().has_active_rows());
  EXPECT_EQ(set_rows(config.crop(1).planter_config().planter().row_active()),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(set_rows(config.crop(2).planter_config().planter().row_active()), std::vector<int>{1});
  EXPECT_EQ(config.planter().row_active_size(), 0);
}

TEST(CropPlanterRulesTest, CustomRowOffsetFlagReachesOnlyTheActiveCrop) {
  struct Case {
    int crops;
    uint32_t active_index;
    bool crop0;
    bool crop1;
  };
  // Index 2 is one past the last of two crops. 4000000000 would turn negative as a 32-bit int, so
  // it checks that the bound is tested before any narrowing can mislead it.
  for (const Case& c : {Case{2, 1, false, true}, Case{2, 0, true, false}, Case{2, 2, false, false},
                        Case{2, 4000000000u, false, false}, Case{0, 0, false, false}}) {
    PlanterConfig start;
    for (int k = 0; k < c.crops; ++k) start.add_crop();
    start.set_crop_active_index(c.active_index);
    for (const auto& [form, config] :
         written_in_each_form(start, [](auto& config) { set_row_offsets_custom(config, true); })) {
      SCOPED_TRACE(std::to_string(c.crops) + " crops, active " + std::to_string(c.active_index) + ", " + form);
      EXPECT_TRUE(config.planter().row_y_offset_custom_table());
      ASSERT_EQ(config.crop_size(), c.crops);
      // Without crops, crop(0) below would be out of range.
      if (c.crops == 0) continue;
      EXPECT_EQ(config.crop(0).planter_config().planter().row_y_offset_custom_table(), c.crop0);
      EXPECT_EQ(config.crop(1).planter_config().planter().row_y_offset_custom_table(), c.crop1);
      // The inactive crop must not even gain an empty planter configuration, which reading the
      // flag alone would not reveal.
      EXPECT_EQ(config.crop(0).has_planter_config(), c.crop0);
    }
  }
  // Switching back writes false into both.
  PlanterConfig config;
  config.add_crop();
  set_row_offsets_custom(config, true);
  set_row_offsets_custom(config, false);
  EXPECT_FALSE(config.planter().row_y_offset_custom_table());
  // An unset flag would read false too, so presence is checked to show that false was written.
  EXPECT_TRUE(config.crop(0).planter_config().planter().has_row_y_offset_custom_table());
  EXPECT_FALSE(config.crop(0).planter_config().planter().row_y_offset_custom_table());
}

}  // namespace
}  // namespace veltrin::config
