// The list operations of the change tree: erasing and exchanging elements
// keeps every element's values and emptied lists, add keeps the stored
// elements' values, and indices out of range change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace {

using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;
using veltrin::config::PlanterConfig_CTCrop;

// Three stored crops A, B and C, each with its own price and two hybrids
// whose row lists hold one flag.
PlanterConfig three_crops() {
  // Prices 4, 5 and 6 and lot numbers "A0" to "C1" differ for each element, so a value that stays
  // behind when its crop moves is noticed.
  PlanterConfig config;
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    PlanterConfig_Crop& crop = *config.add_crop();
    crop.mutable_ryzel()->set_name(names[i]);
    crop.set_price_per_bushel(4.0f + static_cast<float>(i));
    for (int h = 0; h < 2; ++h) {
      PlanterConfig_Crop_SeedHybrid& hybrid = *crop.add_seed_hybrid();
      hybrid.set_lot_number(std::string(names[i]) + std::to_string(h));
      hybrid.add_row_active(true);
    }
  }
  return config;
}

// Names are read through the tree, which combines the stored crops with the changes, and joined
// into one string such as "ABC" that shows count and order at once.
std::string crop_names(const CTPlanterConfig& tree) {
  std::string names;
  for (const auto& crop : tree.crop()) names += crop->ryzel().name();
  return names;
}

// Each valid index is erased once. The indices 3 and -1 lie just outside the list of three and
// must leave names and prices as they were.
TEST(ListOperationsTest, EraseKeepsTheOrderAndValuesOfTheOthers) {
  const struct {
    int index;
    const char* names;
    std::vector<float> prices;
  } cases[] = {
      {0, "BC", {5.0f, 6.0f}},        {1, "AC", {4.0f, 6.0f}},         {2, "AB", {4.0f, 5.0f}},
      {3, "ABC", {4.0f, 5.0f, 6.0f}}, {-1, "ABC", {4.0f, 5.0f, 6.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const PlanterConfig stored = three_crops();
    PlanterConfig changes;
    // The tree reads from `stored` and writes its edits to `changes`. Both are passed by pointer,
    // so they are declared ahead of the tree, and they are made anew for each case so that no
    // erase carries over into the next.
    CTPlanterConfig tree(&stored, &changes, {}, nullptr);
    tree.mutable_crop()->erase(c.index);
    EXPECT_EQ(crop_names(tree), c.names);
    std::vector<float> prices;
    for (const auto& crop : tree.crop()) prices.push_back(crop->price_per_bushel());
    EXPECT_EQ(prices, c.prices);
    // The first expected name picks the crop that now leads. After erasing index 0 that is B, so
    // its second lot must read "B1", which shows that the nested hybrids moved along with their
    // crop.
    EXPECT_EQ(tree.crop(0).seed_hybrid(1).lot_number(), std::string(1, c.names[0]) + "1");
  }
}

TEST(ListOperationsTest, AnEmptiedListMovesWithItsElement) {
  const PlanterConfig stored = three_crops();
  PlanterConfig changes;
  CTPlanterConfig tree(&stored, &changes, {}, nullptr);
  PlanterConfig_CTCrop& crop = *tree.mutable_crop()->mutable_get(1);
  // The flags of hybrid "B1" are emptied while its stored list still holds one. Erasing hybrid 0
  // then moves "B1" to index 0, and the emptied state has to move with it.
  crop.mutable_seed_hybrid(1)->mutable_cleared_row_active();
  crop.mutable_seed_hybrid()->erase(0);
  ASSERT_EQ(crop.seed_hybrid_size(), 1);
  EXPECT_EQ(crop.seed_hybrid(0).lot_number(), "B1");
  // A protobuf repeated field has no presence of its own, so an empty list in the changes looks
  // the same as an untouched one. If the emptied state were lost in the move, the stored flag
  // would be read again and the size would be 1.
  EXPECT_EQ(crop.seed_hybrid(0).row_active_size(), 0);

  // The crop holding the emptied list keeps it across an exchange of crops.
  tree.mutable_crop()->swap_elements(1, 2);
  EXPECT_EQ(crop_names(tree), "ACB");
  EXPECT_EQ(tree.crop(2).seed_hybrid(0).row_active_size(), 0);
  // Crop C was not edited before the exchange, so at its new place it must still show both hybrids
  // and their stored flags, not the emptied list of the crop that was there.
  EXPECT_EQ(tree.crop(1).seed_hybrid(0).row_active_size(), 1);
  EXPECT_EQ(tree.crop(1).seed_hybrid_size(), 2);
}

TEST(ListOperationsTest, SwapWithEqualOrOutOfRangeIndicesChangesNothing) {
  const PlanterConfig stored = three_crops();
  // One pair has equal indices, one goes past the end and one is negative. The valid index in the
  // last two must not be touched either.
  for (const auto& [i, j] : std::vector<std::pair<int, int>>{{1, 1}, {0, 3}, {-1, 0}}) {
    SCOPED_TRACE(testing::Message() << i << "," << j);
    PlanterConfig changes;
    CTPlanterConfig tree(&stored, &changes, {}, nullptr);
    tree.mutable_crop()->swap_elements(i, j);
    EXPECT_EQ(crop_names(tree), "ABC");
  }
}

TEST(ListOperationsTest, RemoveLastOnAnEmptyListLeavesItEmpty) {
  const PlanterConfig stored;
  PlanterConfig changes;
  CTPlanterConfig tree(&stored, &changes, {}, nullptr);
  tree.mutable_crop()->remove_last();
  // The second list sits under a message that was never set, so the call also has to cope with a
  // parent that is created on the way.
  tree.mutable_lintrel()->mutable_expected()->remove_last();
  EXPECT_EQ(tree.crop_size(), 0);
  EXPECT_EQ(tree.lintrel().expected_size(), 0);
}

TEST(ListOperationsTest, AddOnStoredDrivesMakesOneOverlayElementEach) {
  PlanterConfig stored;
  for (double population : {31000.0, 32000.0})
    stored.mutable_variable_rate()->add_planting_serial_drive()->set_base_population(population);
  PlanterConfig changes;
  CTPlanterConfig tree(&stored, &changes, {}, nullptr);
  tree.mutable_variable_rate()->mutable_planting_serial_drive()->add();
  const auto& overlay = changes.variable_rate().planting_serial_drive();
  // Overlay elements match stored ones by position, so the new drive can stand at index 2 only if
  // two elements without values hold the places of the stored drives before it.
  ASSERT_EQ(overlay.size(), 3);
  EXPECT_FALSE(overlay.Get(0).has_base_population());  // still read from the stored drive
  EXPECT_TRUE(overlay.Get(2).has_base_population());   // written at its default
  // Reading through the tree fills the unset field of the second element from the stored drive, so
  // adding a drive does not hide 32000.
  EXPECT_EQ(tree.variable_rate().planting_serial_drive(1).base_population(), 32000.0);
}

}  // namespace
