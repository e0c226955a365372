// The tile table: built and torn down twice in a row, and a tile standing
// in several slots deleted once.
#include "gui/dashboard/dashboard_button_collection.h"

#include <gtest/gtest.h>

#include <array>

#include "gui/dashboard/dashboard_down_force.h"
#include "gui/dashboard/dashboard_ride_quality.h"

namespace Gui {
namespace {

void expect_empty_table() {
  for (int i = 0; i < kDashboardTileSlots; ++i) EXPECT_EQ(DashboardButtonCollection::button(i), nullptr) << i;
}

TEST(DashboardButtonCollectionTest, BuildsTheTilesIntoTheirSlotsAndTearsThemDown) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    expect_empty_table();
    DashboardButtonCollection::create_buttons();
    for (int i = 0; i < kDashboardTileSlots; ++i) {
      DashboardButton* tile = DashboardButtonCollection::button(i);
      if (i == 4) {
        EXPECT_NE(dynamic_cast<DashboardDownForce*>(tile), nullptr);
      } else if (i == 8) {
        EXPECT_NE(dynamic_cast<DashboardRideQuality*>(tile), nullptr);
      } else if (i == 0 || i == 1 || (i >= 43 && i <= 45)) {
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->tile_id(), i == 1 ? 1u : 0u) << i;
      } else {
        EXPECT_EQ(tile, nullptr) << i;
      }
    }
    EXPECT_EQ(DashboardButtonCollection::button(-1), nullptr);
    EXPECT_EQ(DashboardButtonCollection::button(kDashboardTileSlots), nullptr);
    DashboardButtonCollection::destroy_buttons();
    expect_empty_table();
  }
}

int deleted_tiles = 0;

class CountedTile : public DashboardButton {
 public:
  CountedTile() : DashboardButton(0) {}
  ~CountedTile() override { ++deleted_tiles; }
};

TEST(DashboardButtonCollectionTest, ATileInSeveralSlotsIsDeletedOnce) {
  deleted_tiles = 0;
  std::array<DashboardButton*, 6> slots{};
  DashboardButton* shared = new CountedTile();
  slots[1] = shared;
  slots[2] = new CountedTile();
  slots[4] = shared;
  slots[5] = shared;
  delete_distinct_tiles(slots);
  EXPECT_EQ(deleted_tiles, 2);
  for (DashboardButton* slot : slots) EXPECT_EQ(slot, nullptr);
}

}  // namespace
}  // namespace Gui
