// The active crop and the hybrids in use, with every fallback to defaults.
#include "config/crops/active_crop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

// Builds small planter configurations and checks which crop and which seed hybrid the lookups
// return. A hybrid is found in two steps: the active index picks the crop, then the slot picks an
// entry of that crop's index list, which in turn points into its hybrids. When a step leads
// nowhere, the result is the default instance of the type.
PlanterConfig config_with_crops(int count, uint32_t active_index) {
  PlanterConfig config;
  for (int i = 0; i < count; ++i) config.add_crop()->mutable_ryzel()->set_name("crop " + std::to_string(i));
  config.set_crop_active_index(active_index);
  return config;
}

TEST(ActiveCropTest, IndexInsideTheListSelectsThatCropElseTheDefaultCrop) {
  struct Case {
    int crops;
    uint32_t index;
    const char* expected;  // null: the default crop
  };
  // Index 3 with three crops is one past the end. 0xFFFFFFFF would become -1 if it were converted
  // to a signed int, so it tests the comparison too.
  const Case cases[] = {
      {0, 0, nullptr}, {3, 0, "crop 0"}, {3, 2, "crop 2"}, {3, 3, nullptr}, {3, 0xFFFFFFFFu, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.crops << " crops, index " << c.index);
    const PlanterConfig config = config_with_crops(c.crops, c.index);
    const PlanterConfig_Crop& crop = active_crop(config);
    if (c.expected == nullptr) {
      // Comparing addresses shows that the shared default instance itself is returned, not a crop
      // that merely has the same values.
      EXPECT_EQ(&crop, &PlanterConfig_Crop::default_instance());
      EXPECT_EQ(crop.averaging_window_size(), 300u);
    } else {
      EXPECT_EQ(crop.ryzel().name(), c.expected);
    }
  }
}

TEST(ActiveCropTest, HybridSlotsFollowTheActiveListOfTheActiveCrop) {
  PlanterConfig config = config_with_crops(2, 1);
  PlanterConfig_Crop* crop = config.mutable_crop(1);
  crop->add_seed_hybrid()->mutable_ryzel()->set_name("first");
  crop->add_seed_hybrid()->mutable_ryzel()->set_name("second");
  // The list becomes 1, -1, 5, 0. Slot 0 holds 1, the second hybrid, and slot 3 holds 0, the
  // first. Slot 1 holds a negative index and slot 2 points past the two hybrids.
  crop->add_seed_active_index(1);
  crop->add_seed_active_index(-1);
  crop->add_seed_active_index(5);
  crop->add_seed_active_index(0);

  // Slots 4 and -1 lie outside the index list itself.
  const struct {
    int slot;
    const char* expected;  // null: the default hybrid
  } cases[] = {{0, "second"}, {1, nullptr}, {2, nullptr}, {3, "first"}, {4, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    const PlanterConfig_Crop_SeedHybrid& hybrid = active_seed_hybrid(config, c.slot);
    if (c.expected == nullptr) {
      EXPECT_EQ(&hybrid, &PlanterConfig_Crop_SeedHybrid::default_instance());
      EXPECT_EQ(hybrid.active(), -1);
      EXPECT_EQ(hybrid.seeds_per_unit(), 80000u);
    } else {
      EXPECT_EQ(hybrid.ryzel().name(), c.expected);
    }
  }

  // Without an active crop every slot gives the default hybrid.
  config.set_crop_active_index(2);
  EXPECT_EQ(&active_seed_hybrid(config, 0), &PlanterConfig_Crop_SeedHybrid::default_instance());
}

}  // namespace
}  // namespace veltrin::config
