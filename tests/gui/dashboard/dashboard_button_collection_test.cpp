// The tile table: built and torn down twice in a row, its order and shared
// slots, a tile standing in several slots deleted once; and the collection
// placing a layout's tiles for a window, painting them with their frames
// and routing touches to the tile whose cell holds them.
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/map_tiles/dashboard_streaming_coverage.h"
#include "gui/dashboard/seeding_tiles/action_tiles.h"
#include "gui/dashboard/seeding_tiles/dashboard_economic_loss.h"
#include "gui/dashboard/seeding_tiles/dashboard_hex_shaft.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/seeding_tiles/dashboard_vacuum.h"
#include "gui/dashboard/seeding_tiles/dashboard_sidedress_duv.h"
#include "gui/dashboard/system_tiles/dashboard_down_force.h"
#include "gui/dashboard/system_tiles/dashboard_lintrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel_chart.h"
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_duv.h"
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_status.h"
#include "gui/dashboard/system_tiles/lintrel_liquid_tiles.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"

namespace Gui {
namespace {

// The slot number is streamed into the failure, since the loop would otherwise not tell which slot
// was still filled.
void expect_empty_table() {
  for (int i = 0; i < kDashboardTileSlots; ++i) EXPECT_EQ(DashboardButtonCollection::button(i), nullptr) << i;
}

// The second round shows that a tear-down leaves the table ready to be built again. Within a round
// the first matching branch decides what is expected of a slot, so a slot added to one branch must
// not already be caught by an earlier one.
TEST(DashboardButtonCollectionTest, BuildsTheTilesIntoTheirSlotsAndTearsThemDown) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    expect_empty_table();
    DashboardButtonCollection::create_buttons();
    for (int i = 0; i < kDashboardTileSlots; ++i) {
      DashboardButton* tile = DashboardButtonCollection::button(i);
      if (i == 4) {
        // A dynamic_cast of a null pointer gives null, so the class checks in this chain also fail
        // for an empty slot.
        EXPECT_NE(dynamic_cast<DashboardDownForce*>(tile), nullptr);
      } else if (i == kMapTileId) {
        EXPECT_NE(dynamic_cast<DashboardMap*>(tile), nullptr);
      } else if (i == 2 || i == 3 || (i >= 5 && i <= 9)) {
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->tile_id(), static_cast<uint32_t>(i));
        EXPECT_NE(dynamic_cast<DashboardSeedingFigure*>(tile), nullptr) << i;
      } else if (i == 26) {
        EXPECT_NE(dynamic_cast<DashboardLNLiquid*>(tile), nullptr);
      } else if (i == 27) {
        EXPECT_NE(dynamic_cast<DashboardLNLiquidStatus*>(tile), nullptr);
      } else if (i == 28 || i == 29) {
        auto* status = dynamic_cast<DashboardKDoseMeridoxStatus*>(tile);
        ASSERT_NE(status, nullptr) << i;
        // Slots 28 and 29 show products 0 and 1, in slot order.
        EXPECT_EQ(status->product(), i - 28);
        EXPECT_EQ(status->tile_id(), static_cast<uint32_t>(i));
      } else if (i == 73 || i == 74 || i == 77 || i == 78) {
        auto* chart = dynamic_cast<DashboardKDoseMeridoxDUV*>(tile);
        ASSERT_NE(chart, nullptr) << i;
        // Odd slots show product 0 and even ones product 1, so 73 and 77 agree, as do 74 and 78.
        EXPECT_EQ(chart->product(), i % 2 == 1 ? 0 : 1);
        // Slots 77 and 78 hold the objects of 73 and 74, which keep the id of their first slot: 77
        // - 4 = 73.
        EXPECT_EQ(chart->tile_id(), i < 77 ? static_cast<uint32_t>(i) : static_cast<uint32_t>(i - 4));
        if (i >= 77) {
          // Equal ids would not be enough here; the two slots must point to the same object.
          EXPECT_EQ(tile, DashboardButtonCollection::button(i - 4));
        }
      } else if (i == 10) {
        ASSERT_NE(dynamic_cast<DashboardHexShaft*>(tile), nullptr);
        // This tile reports 9, the same id as the tile in slot 9, so a tile's id cannot be used to
        // find its slot.
        EXPECT_EQ(tile->tile_id(), 9u);
      } else if (i == 11) {
        EXPECT_NE(dynamic_cast<DashboardEconomicLoss*>(tile), nullptr);
      } else if (i == 12) {
        EXPECT_NE(dynamic_cast<DashboardVacuum*>(tile), nullptr);
      } else if (i == 14) {
        EXPECT_NE(dynamic_cast<DashboardNimbrel*>(tile), nullptr);
      } else if (i == 15) {
        EXPECT_NE(dynamic_cast<DashboardLintrel*>(tile), nullptr);
      } else if ((i >= 50 && i <= 60) || i == 83) {
        ASSERT_NE(tile, nullptr) << i;  // the test stand's tiles (their own tests)
        EXPECT_EQ(tile->tile_id(), static_cast<uint32_t>(i));
      } else if (i == 62) {
        EXPECT_NE(dynamic_cast<DashboardNimbrelChart*>(tile), nullptr);
      } else if (i == 25 || (i >= 63 && i <= 72) || (i >= 75 && i <= 76) || (i >= 79 && i <= 82)) {
        EXPECT_NE(tile, nullptr) << i;  // the chart, gauge and summary tiles (their own tests)
      } else if ((i >= 32 && i <= 35) || i == 84 || i == 85) {
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->tile_id(), static_cast<uint32_t>(i));
        // The enclosing condition admits only 32 to 35, 84 and 85, so the last arm of this chain
        // stands for slot 85.
        const bool right_class = i == 32   ? dynamic_cast<DashboardSimulatedHeadlands*>(tile) != nullptr
                                 : i == 33 ? dynamic_cast<DashboardBoundaryRecorder*>(tile) != nullptr
                                 : i == 34 ? dynamic_cast<DashboardPlanterFlip*>(tile) != nullptr
                                 : i == 35 ? dynamic_cast<DashboardDemoControl*>(tile) != nullptr
                                 : i == 84 ? dynamic_cast<DashboardSidedressDUV*>(tile) != nullptr
                                           : dynamic_cast<DashboardBlankDUV*>(tile) != nullptr;
        EXPECT_TRUE(right_class) << i;
      } else if (i == 37) {
        ASSERT_NE(dynamic_cast<DashboardStreamingCoverage*>(tile), nullptr);
        // As with slot 10, the id differs from the slot: the tile in slot 37 reports 27.
        EXPECT_EQ(tile->tile_id(), 27u);
      } else if (i == 13 || (i >= 16 && i <= 24) || i == 30 || i == 31 || i == 36 || (i >= 38 && i <= 42) ||
                 (i >= 46 && i <= 49)) {
        ASSERT_NE(tile, nullptr) << i;  // the field and status tiles (their own tests)
        EXPECT_EQ(tile->tile_id(), static_cast<uint32_t>(i));
      } else if (i == 0 || i == 1 || (i >= 43 && i <= 45)) {
        ASSERT_NE(tile, nullptr) << i;
        // Slots 43 to 45 report id 0, the same as slot 0; only slot 1 in this group reports its
        // own number.
        EXPECT_EQ(tile->tile_id(), i == 1 ? 1u : 0u) << i;
      } else {
        EXPECT_EQ(tile, nullptr) << i;
      }
    }
    // An index just outside either end must give null, so callers may pass an id such as -1
    // without checking it first.
    EXPECT_EQ(DashboardButtonCollection::button(-1), nullptr);
    EXPECT_EQ(DashboardButtonCollection::button(kDashboardTileSlots), nullptr);
    DashboardButtonCollection::destroy_buttons();
    expect_empty_table();
  }
}

// The counter outlives a single test, so a test that reads it sets it to 0 first.
int deleted_tiles = 0;

// Counts destructions, which the collection's own interface does not reveal. The destructor
// overrides a virtual one, so deleting through a DashboardButton pointer is counted too.
class CountedTile : public DashboardButton {
 public:
  CountedTile() : DashboardButton(0) {}
  ~CountedTile() override { ++deleted_tiles; }
};

TEST(DashboardButtonCollectionTest, ATileInSeveralSlotsIsDeletedOnce) {
  deleted_tiles = 0;
  // The braces set every slot to null, so slots 0 and 3 stay empty and the deletion also has to
  // cope with gaps.
  std::array<DashboardButton*, 6> slots{};
  DashboardButton* shared = new CountedTile();
  slots[1] = shared;
  slots[2] = new CountedTile();
  // The shared tile stands in slots 1, 4 and 5 with another tile in between, so comparing only
  // neighbouring slots would not find all of its repeats.
  slots[4] = shared;
  slots[5] = shared;
  delete_distinct_tiles(slots);
  // Four slots are filled but only two objects exist; a count of 4 would mean the shared tile was
  // deleted three times.
  EXPECT_EQ(deleted_tiles, 2);
  // The repeats must be cleared as well, or slots 4 and 5 would still point to a deleted tile.
  for (DashboardButton* slot : slots) EXPECT_EQ(slot, nullptr);
}

}  // namespace
}  // namespace Gui

namespace Gui::test {
namespace {

// Tiles built through the builders record their slot in building order.
std::vector<int> built_slots;

// The slot is a template argument, so each builder is a function of its own that takes no
// arguments and still knows which slot it builds.
template <int kSlot>
DashboardButton* build_recording() {
  built_slots.push_back(kSlot);
  return new RecordingTile(static_cast<uint32_t>(kSlot));
}

// A builder for every slot of its own (all but 76, 77 and 78).
template <std::size_t... kSlots>
constexpr std::array<DashboardTileBuilder, sizeof...(kSlots)> builders_of(std::index_sequence<kSlots...>) {
  // The pack expands to one entry for each index, pairing slot n with build_recording<n>. The
  // outer braces belong to std::array and its inner array, the innermost pair to the entry.
  return {{{static_cast<int32_t>(kSlots), &build_recording<static_cast<int>(kSlots)>}...}};
}
const auto kAllBuilders = builders_of(std::make_index_sequence<kDashboardTileSlots>());

std::vector<DashboardTileBuilder> builders_without_shared_slots() {
  std::vector<DashboardTileBuilder> builders;
  for (const DashboardTileBuilder& builder : kAllBuilders) {
    // Slots 76 to 78 get no builder because create_buttons fills them with the objects of 63, 73
    // and 74.
    if (builder.slot < 76 || builder.slot > 78) builders.push_back(builder);
  }
  return builders;
}

// The cast is unchecked and the pointer is dereferenced, so this may be used only while the table
// holds RecordingTiles and the given slot is filled. Tests with a partly built table use button()
// instead.
RecordingTile& tile(int id) { return *static_cast<RecordingTile*>(DashboardButtonCollection::button(id)); }

// Tiles 0..16 in the slots of every layout, the strip excepted.
DisplayConfig numbered_layouts(int layout) {
  DisplayConfig display;
  display.dashboard_layout = static_cast<int8_t>(layout);
  for (DashboardLayout& row : display.dashboard_layouts) {
    // Slot n names tile 20 + n, so slot 3 shows tile 23 and a test can read the expected tile off
    // the slot number. The strip's entry is filled as well, but placement takes the strip tile
    // from its argument.
    for (int slot = 0; slot < kDashboardSlots; ++slot) row[slot] = static_cast<uint8_t>(20 + slot);
  }
  return display;
}

class CollectionTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    built_slots.clear();
    const std::vector<DashboardTileBuilder> builders = builders_without_shared_slots();
    DashboardButtonCollection::create_buttons(builders);
    // The record is emptied again after the build, so a test sees only the tiles it builds itself.
    built_slots.clear();
  }

  void take_all_calls() {
    // Taking the calls also empties each tile's record, so later checks see only what happens
    // after this point. A shared tile is simply visited twice.
    for (int id = 0; id < kDashboardTileSlots; ++id) tile(id).take_calls();
  }

  // Each test gets a fresh collection, while the tiles it places come from the table shared by the
  // whole class.
  DashboardButtonCollection collection_;
};

TEST_F(CollectionTest, TilesAreBuiltOnceInTheTableOrderAndSharedSlotsHoldTheirObjects) {
  // The tiles built by SetUp have to go first, since create_buttons builds nothing while the table
  // is filled.
  DashboardButtonCollection::destroy_buttons();
  const std::vector<DashboardTileBuilder> builders = builders_without_shared_slots();
  DashboardButtonCollection::create_buttons(builders);
  // That is one tile for each of the 86 slots less the three shared ones.
  ASSERT_EQ(built_slots.size(), 83u);
  // Building does not simply follow the slot numbers: 13 is passed over here and comes only after
  // 42.
  EXPECT_EQ(std::vector<int>(built_slots.begin(), built_slots.begin() + 14),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
  // Gives a slot's place in the building order, so that two slots can be compared without fixing
  // the whole sequence.
  const auto position = [](int slot) { return std::find(built_slots.begin(), built_slots.end(), slot); };
  EXPECT_LT(position(42), position(13));
  EXPECT_LT(position(74), position(65));
  EXPECT_EQ(built_slots.back(), 45);
  EXPECT_EQ(DashboardButtonCollection::button(76), DashboardButtonCollection::button(63));
  EXPECT_EQ(DashboardButtonCollection::button(77), DashboardButtonCollection::button(73));
  EXPECT_EQ(DashboardButtonCollection::button(78), DashboardButtonCollection::button(74));
  built_slots.clear();
  // Nothing was torn down in between, so this call must leave the existing tiles alone and build
  // no second set.
  DashboardButtonCollection::create_buttons(builders);
  EXPECT_TRUE(built_slots.empty());
}

TEST_F(CollectionTest, PlacingPutsEachLayoutTileInItsCellAndTheStripTileInTheStrip) {
  const DisplayConfig display = numbered_layouts(4);
  take_all_calls();
  collection_.place_for_window(0, nullptr, 63, gui_data(), &display, false, 0, 0);
  EXPECT_EQ(collection_.layout(), 4);
  EXPECT_EQ(model().window(), 0);
  // The model's view is the strip tile that was asked for, not a tile from the layout row.
  EXPECT_EQ(model().view(), 63);
  for (int slot = 0; slot < kDashboardSlots; ++slot) {
    SCOPED_TRACE(slot);
    const int id = slot == kBottomStripSlot ? 63 : 20 + slot;
    ASSERT_EQ(collection_.placed_tile(slot), &tile(id));
    const DashboardCell cell = dashboard_cell(4, slot);
    EXPECT_EQ(tile(id).size_class(), cell.size_class);
    // The tile is inset by 5 at the left and top and by 7 at the right and bottom. A cell of 196
    // by 128 at the origin therefore gives a tile at 5, 5 of 184 by 116.
    EXPECT_EQ(tile(id).rect(), (Rect{cell.rect.x + 5, cell.rect.y + 5, cell.rect.w - 12, cell.rect.h - 12}));
    // The whole list is compared, so the order counts and a second subscription or update would
    // fail.
    EXPECT_EQ(tile(id).take_calls(), (std::vector<std::string>{"subscribe 0", "update", "update force"}));
  }
  // Tile 36 is what the layout row names for the strip slot; since 63 was passed for the strip, 36
  // must not be touched.
  EXPECT_TRUE(tile(20 + 16).calls.empty());
}

TEST_F(CollectionTest, AStripOnlyPlacementReplacesTheStripAlone) {
  const DisplayConfig display = numbered_layouts(4);
  collection_.place_for_window(0, nullptr, 63, gui_data(), &display, false, 0, 0);
  take_all_calls();
  // Window -1 leaves the window's other tiles as they are. Slot 76 holds the same object as 63, so
  // the placed tile stays while the view changes to 76, and the tile is still subscribed and
  // updated again.
  collection_.place_for_window(-1, nullptr, 76, gui_data(), &display, true, 0, 0);
  EXPECT_EQ(collection_.placed_tile(kBottomStripSlot), &tile(63));
  EXPECT_EQ(model().view(), 76);
  EXPECT_EQ(tile(63).take_calls(), (std::vector<std::string>{"subscribe 0", "update", "update force"}));
  collection_.place_for_window(-1, nullptr, 64, gui_data(), &display, true, 0, 0);
  // Tile 64 is a different object, so the old strip tile has to be released from its place.
  EXPECT_FALSE(tile(63).placed());
  EXPECT_EQ(collection_.placed_tile(kBottomStripSlot), &tile(64));
  for (int slot = 0; slot < kBottomStripSlot; ++slot) {
    EXPECT_EQ(collection_.placed_tile(slot), &tile(20 + slot)) << slot;
    EXPECT_TRUE(tile(20 + slot).calls.empty()) << slot;
  }
}

TEST_F(CollectionTest, EachWindowPlacesItsSlotsOnly) {
  struct Case {
    int32_t window;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {72, {6, 7, 8, 9, 10, 11, 12, 13}},
      {73, {0, 1, 2, 3, 4, 5}},
      {74, {6, 8, 10}},
  };
  const DisplayConfig display = numbered_layouts(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // The collection is not cleared between cases, so each placement must also drop what the
    // window before it showed. After window 0 has filled slots 0 to 15, window 72 may leave only 6
    // to 13.
    collection_.place_for_window(c.window, nullptr, 70, gui_data(), &display, false, 0, 0);
    for (int slot = 0; slot < kBottomStripSlot; ++slot) {
      const bool wanted = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
      EXPECT_EQ(collection_.placed_tile(slot), wanted ? &tile(20 + slot) : nullptr) << slot;
    }
    // The strip tile is placed for each of these windows, whichever slots they show.
    EXPECT_EQ(collection_.placed_tile(kBottomStripSlot), &tile(70));
  }
}

TEST_F(CollectionTest, UnknownIdsAndEmptySlotsAreSkipped) {
  DashboardButtonCollection::destroy_buttons();
  // Only slots 0 to 9 are built, so the layout's tiles from 20 upwards name empty slots of the
  // table.
  DashboardButtonCollection::create_buttons(std::span(kAllBuilders).subspan(0, 10));
  DisplayConfig display = numbered_layouts(4);
  // Tile 9 is the last one built, while 200 lies beyond the table. The two entries tell a valid id
  // from one that must not be looked up.
  display.dashboard_layouts[4][0] = 9;
  display.dashboard_layouts[4][1] = 200;
  // A strip id of -1 leaves the strip empty as well, so the loop below can run over all slots, the
  // strip included.
  collection_.place_for_window(0, nullptr, -1, gui_data(), &display, false, 0, 0);
  EXPECT_EQ(collection_.placed_tile(0), DashboardButtonCollection::button(9));
  for (int slot = 1; slot < kDashboardSlots; ++slot) EXPECT_EQ(collection_.placed_tile(slot), nullptr) << slot;
}

TEST_F(CollectionTest, TheTestStandWindowInModeFourShowsTheTestStandLayout) {
  // Mode 4 and window 1 are both needed for layout 10, which then replaces the configured layout
  // 2. Window 0 in the same mode goes back to layout 2.
  post_system_mode(4);
  const DisplayConfig display = numbered_layouts(2);
  collection_.place_for_window(1, nullptr, 81, gui_data(), &display, false, 0, 0);
  EXPECT_EQ(collection_.layout(), 10);
  EXPECT_EQ(tile(20 + 15).size_class(), kStripCornerClass);
  collection_.place_for_window(0, nullptr, 81, gui_data(), &display, false, 0, 0);
  EXPECT_EQ(collection_.layout(), 2);
}

TEST_F(CollectionTest, TouchesGoToTheFirstTileWhoseCellHoldsThePoint) {
  const DisplayConfig display = numbered_layouts(4);
  collection_.place_for_window(0, nullptr, 63, gui_data(), &display, false, 0, 0);
  take_all_calls();
  struct Case {
    double x;
    double y;
    int id;
  };
  // Six-tile cells are 196 x 128; the edges belong to both, the first slot wins.
  const Case cases[] = {{10, 10, 20},   {196, 10, 20}, {197, 10, 21},  {100, 128, 20},
                        {100, 129, 22}, {600, 50, 34}, {300, 470, 63}, {392, 100, 21}};
  // Slot 0 ends at x = 196 and slot 1 at 196 + 196 = 392, and both edges still belong to the cell
  // on their left. That is why 196 goes to tile 20, 197 to tile 21 and 392 to tile 21.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    GdkEventButton event = button_event_at(c.x, c.y);
    EXPECT_EQ(collection_.press(nullptr, &event), 1);
    // The record is taken after each event, so press, release and motion are checked one at a
    // time.
    EXPECT_EQ(tile(c.id).take_calls(), (std::vector<std::string>{"press 0 " + std::to_string(int(c.x))}));
    int slot = -1;
    // On the dashboard itself hit_test does two things: it reports the slot and passes the release
    // on to the tile.
    EXPECT_EQ(collection_.hit_test(nullptr, &event, &slot), 1);
    EXPECT_EQ(collection_.placed_tile(slot), &tile(c.id));
    EXPECT_EQ(tile(c.id).take_calls(), (std::vector<std::string>{"release 0 " + std::to_string(int(c.x))}));
    GdkEventMotion motion = motion_event_at(c.x, c.y);
    EXPECT_EQ(collection_.motion(nullptr, &motion), 1);
    EXPECT_EQ(tile(c.id).take_calls(), (std::vector<std::string>{"motion " + std::to_string(int(c.x))}));
  }
}

TEST_F(CollectionTest, APointOutsideEveryPlacedCellIsNotTaken) {
  DisplayConfig display = numbered_layouts(4);
  // Tile 200 does not exist, so the corner's cell holds nothing; with a strip id of -1 the strip
  // is empty too. The first two points fall in these cells, and the third lies in the right
  // column, where this layout places no tile.
  display.dashboard_layouts[4][kCornerSlot] = 200;
  collection_.place_for_window(0, nullptr, -1, gui_data(), &display, false, 0, 0);
  for (const auto& [x, y] : {std::pair{600.0, 50.0}, {300.0, 470.0}, {600.0, 300.0}}) {
    GdkEventButton event = button_event_at(x, y);
    int slot = -1;
    EXPECT_EQ(collection_.press(nullptr, &event), 0);
    EXPECT_EQ(collection_.hit_test(nullptr, &event, &slot), 0);
    // A miss leaves the caller's slot as it was.
    EXPECT_EQ(slot, -1);
  }
}

TEST_F(CollectionTest, ThePreviewOfALayoutScreenReportsTheSlotWithoutReleasingTheTile) {
  const DisplayConfig display = numbered_layouts(4);
  // The last two arguments are the origin the preview is drawn from, so event positions must have
  // it taken off before they are compared with the cells.
  collection_.place_for_window(73, nullptr, 63, gui_data(), &display, false, 30, 60);
  take_all_calls();
  // Slot 3 (196, 128 in dashboard coordinates) drawn from the origin 30, 60.
  GdkEventButton event = button_event_at(30 + 250, 60 + 150);
  int slot = -1;
  EXPECT_EQ(collection_.hit_test(nullptr, &event, &slot), 1);
  EXPECT_EQ(slot, 3);
  // The slot was found, but the tile must see no release, as a touch on a preview selects a place
  // and does not work the tile.
  EXPECT_TRUE(tile(23).calls.empty());
  collection_.place_for_window(72, nullptr, 63, gui_data(), &display, false, 10, 20);
  // Window 72 draws only the right part of the grid, whose left edge at x = 392 is moved to the
  // origin. An event at x = 30 is thus 30 - 10 + 392 = 412 on the dashboard.
  GdkEventButton right = button_event_at(10 + 20, 20 + 100);  // 412, 100: slot 8
  EXPECT_EQ(collection_.hit_test(nullptr, &right, &slot), 1);
  EXPECT_EQ(slot, 8);
}

TEST_F(CollectionTest, APreviewPlacesItsTilesWhereItDrawsThem) {
  const DisplayConfig display = numbered_layouts(4);
  // Slot 3's tile rect (201, 133) from the origin 30, 60.
  collection_.place_for_window(73, nullptr, -1, gui_data(), &display, false, 30, 60);
  // The origin is added to the position alone: 201 + 30 = 231 and 133 + 60 = 193, with the size
  // unchanged.
  EXPECT_EQ(tile(23).rect(), (Rect{231, 193, 184, 116}));
  ImageSurface surface;
  tile(23).take_calls();
  collection_.draw(surface.cr());
  // Drawing must not add the origin a second time, so the rectangle is the same as before.
  EXPECT_EQ(tile(23).rect(), (Rect{231, 193, 184, 116}));
  // Slot 8's (397, 101) from the grid's left edge at 10, 20.
  collection_.place_for_window(72, nullptr, -1, gui_data(), &display, false, 10, 20);
  // The grid's left edge is taken off first: 397 - 392 + 10 = 15, while the height only gains the
  // origin, 101 + 20 = 121.
  EXPECT_EQ(tile(28).rect(), (Rect{15, 121, 154, 84}));
}

TEST_F(CollectionTest, DrawingPaintsEachPlacedTileInItsFrame) {
  DisplayConfig display = numbered_layouts(4);
  // An unknown id empties slot 2, so the background must show through there.
  display.dashboard_layouts[4][2] = 200;
  tile(21).show_status(5);
  tile(23).set_enabled(false);
  collection_.place_for_window(0, nullptr, 63, gui_data(), &display, false, 0, 0);
  ImageSurface surface;
  // Blue is used by none of the tiles, so any pixel that is still blue was not painted.
  surface.fill(kBlue);
  collection_.draw(surface.cr());
  EXPECT_EQ(surface.at(100, 60), (Pixel{0, 255, 0}));    // slot 0, status 1
  // The point at x = 3 is left of the tile, which starts at 5, but inside its cell, so only the
  // frame can have coloured it. At x = 0 the frame has not begun yet.
  EXPECT_EQ(surface.at(3, 60), (Pixel{0, 255, 0}));      // its frame band
  EXPECT_EQ(surface.at(300, 60), (Pixel{255, 0, 0}));    // slot 1, status 5
  EXPECT_EQ(surface.at(100, 190), pixel_of(kBlue));      // slot 2 holds nothing
  // The green falls to about half and no blue shows, so a disabled tile is darkened and not made
  // transparent. The comparison allows for rounding in the blend.
  EXPECT_TRUE(near(surface.at(300, 190), {0, 128, 0}));  // slot 3 disabled
  EXPECT_EQ(surface.at(300, 430), (Pixel{0, 255, 0}));   // the strip
  EXPECT_EQ(surface.at(0, 60), pixel_of(kBlue));         // left of slot 0's frame
  EXPECT_EQ(surface.at(600, 200), pixel_of(kBlue));      // the right column
}

TEST_F(CollectionTest, TilesArePlacedAtTheRectanglesOfTheLayoutTable) {
  // The rectangles are written out as numbers and not computed from dashboard_cell, so a change in
  // the layout table shows up here.
  struct Case {
    int layout;
    int slot;
    int size_class;
    Rect rect;
  };
  const Case cases[] = {
      {0, 0, kLargeTileClass, {5, 5, 184, 180}},
      {0, 3, kLargeTileClass, {201, 197, 184, 180}},
      {4, 5, kSixTileClass, {201, 261, 184, 116}},
      {3, 13, kSmallTileClass, {480, 293, 71, 84}},
      {8, 0, kMapTileClass, {5, 5, 380, 372}},
      {9, 0, kFullMapClass, {5, 5, 546, 370}},
      {7, kCornerSlot, kCornerTileClass, {563, 5, 70, 84}},
      {10, kBottomStripSlot, kBottomStripClass, {87, 389, 464, 84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " slot " << c.slot);
    const DisplayConfig display = numbered_layouts(c.layout);
    // Layout 10 is reached only through mode 4 and window 1, so naming it in the display
    // configuration is not enough.
    if (c.layout == 10) post_system_mode(4);
    collection_.place_for_window(c.layout == 10 ? 1 : 0, nullptr, 70, gui_data(), &display, false, 0, 0);
    const int id = c.slot == kBottomStripSlot ? 70 : 20 + c.slot;
    EXPECT_EQ(collection_.placed_tile(c.slot), &tile(id));
    EXPECT_EQ(tile(id).rect(), c.rect);
    EXPECT_EQ(tile(id).size_class(), c.size_class);
    // The mode is set back so that it cannot carry over into another case.
    post_system_mode(0);
  }
}

TEST_F(CollectionTest, AStripChangeOnTheTestStandStaysInItsLayoutsStrip) {
  post_system_mode(4);
  const DisplayConfig display = numbered_layouts(2);
  collection_.place_for_window(1, nullptr, 81, gui_data(), &display, false, 0, 0);
  // The display configuration still says layout 2, but a strip-only change must keep the layout in
  // use. The strip therefore stays at x = 87, as layout 10 has it.
  collection_.place_for_window(-1, nullptr, 83, gui_data(), &display, true, 0, 0);
  EXPECT_EQ(collection_.layout(), 10);
  EXPECT_EQ(tile(83).rect(), (Rect{87, 389, 464, 84}));
  EXPECT_EQ(collection_.placed_tile(15), &tile(20 + 15));
}

// The program's own tiles.
class FactoryCollectionTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    // Without an argument this builds the program's real tiles, so tile() and its cast to
    // RecordingTile must not be used in these tests.
    DashboardButtonCollection::create_buttons();
  }
};

TEST_F(FactoryCollectionTest, TileTenPlacesTheHexShaftTileWhoseIdIsNine) {
  DisplayConfig display;
  display.dashboard_layout = 0;
  // The layout stores the table slot, not the tile's own id. Looking for a tile with id 10 would
  // miss this one, which reports 9.
  display.dashboard_layouts[0][0] = 10;
  dashboard_collection().place_for_window(0, nullptr, 64, gui_data(), &display, false, 0, 0);
  DashboardButton* placed = dashboard_collection().placed_tile(0);
  ASSERT_NE(dynamic_cast<DashboardHexShaft*>(placed), nullptr);
  EXPECT_EQ(placed->tile_id(), 9u);
  EXPECT_EQ(placed->rect(), (Rect{5, 5, 184, 180}));
}

TEST_F(FactoryCollectionTest, TheForcedStripsPlaceTheObjectsTheyShare) {
  const DisplayConfig display;
  for (const auto& [strip, object] : {std::pair{76, 63}, {77, 73}, {78, 74}}) {
    SCOPED_TRACE(strip);
    dashboard_collection().place_for_window(0, nullptr, strip, gui_data(), &display, true, 0, 0);
    EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), DashboardButtonCollection::button(object));
    // The view keeps the strip number that was asked for, such as 76, although the object placed
    // is the one from slot 63.
    EXPECT_EQ(model().view(), strip);
  }
  // The tear-down deletes each shared object once (the sanitizer checks).
}

}  // namespace
}  // namespace Gui::test
