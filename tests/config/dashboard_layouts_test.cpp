// The layout rules: tiles standing once, home slots and their chains, the
// map mode, the detail pages and the demo-data switch.
#include "config/display/dashboard_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "config/display/display_config.h"

namespace {

// Checks the ends of each group: quad layouts 0 and 3 pair with six-tile layouts 4 and 7, four
// apart in both directions. Layouts outside the two groups, and numbers outside the table such as
// -1 and 11, belong to neither and give partner -1.
TEST(DashboardLayouts, GroupsAndPartners) {
  struct Case {
    int layout;
    bool quad;
    bool six_tile;
    int partner;
  };
  const Case cases[] = {{0, true, false, 4},   {3, true, false, 7},    {4, false, true, 0},    {7, false, true, 3},
                        {8, false, false, -1}, {10, false, false, -1}, {-1, false, false, -1}, {11, false, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(is_quad_layout(c.layout), c.quad);
    EXPECT_EQ(is_six_tile_layout(c.layout), c.six_tile);
    EXPECT_EQ(partner_layout(c.layout), c.partner);
  }
  // The paired tiles are one closed range, 6 to 13, and the loop tries every tile id so that both
  // borders are covered.
  for (int tile = 0; tile < kTileIdCount; ++tile) EXPECT_EQ(is_paired_tile(tile), tile >= 6 && tile <= 13) << tile;
}

// Placing a tile that already stands elsewhere in the layout blanks its old slot, so tile 12 moves
// from slot 8 to slot 0 and is not doubled.
TEST(DashboardLayouts, APlacedTileStandsOnceButBlanksMayRepeat) {
  DisplayConfig record;
  place_tile(&record, 2, 0, 12);  // Vacuum, also in slot 8 of "4x4x2"
  DashboardLayout expected = default_dashboard_layouts()[2];
  expected[0] = 12;
  expected[8] = kTileBlank;
  EXPECT_EQ(record.dashboard_layouts[2], expected);

  // Slot 8 is already blank at this point. It must stay blank when slot 1 becomes so too, since
  // the once-only rule does not apply to blanks.
  place_tile(&record, 2, 1, kTileBlank);
  expected[1] = kTileBlank;
  EXPECT_EQ(record.dashboard_layouts[2], expected);
  for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
    // The rule works within one layout: the other layouts keep their tile 12, if they have one.
    if (layout != 2) {
      EXPECT_EQ(record.dashboard_layouts[layout], default_dashboard_layouts()[layout]) << layout;
    }
  }
}

// A value of -1 means that the tile has no home there. Layouts 4 to 7 share one set of slots,
// while the first four differ, for example Insecticide at 6 in layouts 0 and 1 but at 9 in 2 and
// 3. The last three layouts give no homes, and neither does any layout for Velocity.
TEST(DashboardLayouts, HomeSlotsByColumn) {
  struct Case {
    uint8_t tile;
    std::array<int, kDashboardLayoutCount> slots;  // per layout 0..10
  };
  const Case cases[] = {
      {kTileLintrel, {12, 13, 12, 13, 13, 13, 13, 13, -1, -1, -1}},
      {kTileLnLiquid, {8, 8, 8, 8, 8, 8, 8, 8, -1, -1, -1}},
      {kTileDownForceControl, {10, 11, 10, 11, 11, 11, 11, 11, -1, -1, -1}},
      {kTileInsecticide, {6, 6, 9, 9, 6, 6, 6, 6, -1, -1, -1}},
      {kTileLiquidProduct1, {-1, 10, 6, 10, 10, 10, 10, 10, -1, -1, -1}},
      {kTileLiquidProduct2, {-1, 12, 7, 12, 12, 12, 12, 12, -1, -1, -1}},
      {kTileVelocity, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
      EXPECT_EQ(tile_home_slot(layout, c.tile), c.slots[layout]) << "tile " << int{c.tile} << " layout " << layout;
    }
    // Layout numbers just outside the range must give -1 and not index past the table.
    EXPECT_EQ(tile_home_slot(-1, c.tile), -1);
    EXPECT_EQ(tile_home_slot(11, c.tile), -1);
  }
}

TEST(DashboardLayouts, InsertingAtHomeMovesDisplacedTilesOn) {
  // Lintrel into "4x2x2" takes slot 12; the Insecticide standing there moves
  // to its own home slot 6, whose SkipsMults has no home slot and drops out.
  DisplayConfig record;
  // The slot is written directly so that nothing else in the layout shifts before the insertion
  // under test.
  record.dashboard_layouts[0][12] = kTileInsecticide;
  insert_tile_at_home(&record, 0, kTileLintrel);
  DashboardLayout expected = default_dashboard_layouts()[0];
  expected[12] = kTileLintrel;
  expected[6] = kTileInsecticide;
  EXPECT_EQ(record.dashboard_layouts[0], expected);

  // A tile already in the layout stays where it is.
  insert_tile_at_home(&record, 0, kTileInsecticide);
  EXPECT_EQ(record.dashboard_layouts[0], expected);

  // LiquidProduct1 has no home slot in column 0.
  record = DisplayConfig();
  // The insertion runs over the tile layouts and uses each one's own home slot, so the same tile
  // lands in slot 10 of layout 1 but in slot 6 of layout 2. Where there is no home, as in layout
  // 0, the layout is left alone.
  insert_tile_in_tile_layouts(&record, kTileLiquidProduct1);
  EXPECT_EQ(record.dashboard_layouts[0], default_dashboard_layouts()[0]);
  for (int layout = 4; layout < 8; ++layout) EXPECT_EQ(record.dashboard_layouts[layout][10], kTileLiquidProduct1);
  EXPECT_EQ(record.dashboard_layouts[1][10], kTileLiquidProduct1);
  EXPECT_EQ(record.dashboard_layouts[2][6], kTileLiquidProduct1);
  for (int layout = 8; layout < kDashboardLayoutCount; ++layout) {
    EXPECT_EQ(record.dashboard_layouts[layout], default_dashboard_layouts()[layout]) << layout;
  }
}

// Tries every insertion order of the six tiles that have homes, because each insertion can
// displace earlier ones and the outcome may depend on the order. Whatever the order, no tile may
// be doubled.
TEST(DashboardLayouts, HomeChainsEndWithEveryTileOnceInAnyOrder) {
  std::array<uint8_t, 6> tiles = {kTileDownForceControl, kTileLintrel,        kTileLnLiquid,
                                  kTileLiquidProduct1,   kTileLiquidProduct2, kTileInsecticide};
  // next_permutation stops after the last order in sorted sequence, so starting from anything but
  // the sorted array would skip some orders.
  std::sort(tiles.begin(), tiles.end());
  int orders = 0;
  do {
    ++orders;
    // Each order starts from the default layouts; leftovers from the previous one would hide order
    // effects.
    DisplayConfig record;
    for (uint8_t tile : tiles) insert_tile_in_tile_layouts(&record, tile);
    for (int layout = 0; layout < kTileLayoutCount; ++layout) {
      std::multiset<uint8_t> seen;
      for (uint8_t tile : record.dashboard_layouts[layout]) {
        // Blanks may repeat, so they are kept out of the once-only check.
        if (tile != kTileBlank) seen.insert(tile);
      }
      for (uint8_t tile : seen) ASSERT_EQ(seen.count(tile), 1u) << "layout " << layout << " tile " << int{tile};
      // The tile inserted last stands at its home slot.
      const int home = tile_home_slot(layout, tiles.back());
      // Some tiles have no home in a layout, such as the liquid products in layout 0, and the -1
      // must not be used as an index.
      if (home >= 0) {
        EXPECT_EQ(record.dashboard_layouts[layout][home], tiles.back());
      }
    }
  } while (std::next_permutation(tiles.begin(), tiles.end()));
  // Six distinct tiles have 6! = 720 orders. A smaller number would mean that the loop ended early
  // or that two of the tile constants are equal.
  EXPECT_EQ(orders, 720);
}

TEST(DashboardLayouts, AChainOfTilesWhoseHomesHoldEachOtherEnds) {
  // Every home slot of column 1 holds another home tile: the chain walks
  // them without repeating forever.
  DisplayConfig record;
  // This is a reference into the record, so the final comparison sees what the insertion changed.
  DashboardLayout& tiles = record.dashboard_layouts[4];
  tiles.fill(kTileBlank);
  tiles[13] = kTileLnLiquid;         // Lintrel's home
  tiles[8] = kTileDownForceControl;  // LNLiquid's home
  tiles[11] = kTileInsecticide;      // DownForceControl's home
  tiles[6] = kTileLiquidProduct1;    // Insecticide's home
  tiles[10] = kTileLiquidProduct2;   // LiquidProduct1's home
  tiles[12] = 16;                    // LiquidProduct2's home, Memo
  // Lintrel takes slot 13 and pushes LnLiquid to 8, which pushes DownForceControl to 11,
  // Insecticide to 6, LiquidProduct1 to 10 and LiquidProduct2 to 12. Tile 16 standing there is
  // dropped, which ends the chain after six placements.
  insert_tile_at_home(&record, 4, kTileLintrel);
  // The entries written as 1 are the blanks from the fill; slots off the chain must still hold
  // them.
  const DashboardLayout expected = {1,
                                    1,
                                    1,
                                    1,
                                    1,
                                    1,
                                    kTileInsecticide,
                                    1,
                                    kTileLnLiquid,
                                    1,
                                    kTileLiquidProduct1,
                                    kTileDownForceControl,
                                    kTileLiquidProduct2,
                                    kTileLintrel,
                                    1,
                                    1,
                                    1};
  EXPECT_EQ(tiles, expected);
}

// The two map layouts have fixed modes, 3 and 2, whatever tiles are stored. In a tile layout the
// Map's slot matters: slot 3 of layout 0 gives 1, but slot 5 of layout 3 gives 0.
TEST(DashboardLayouts, MapModeOfTheLayoutInUse) {
  struct Case {
    const char* name;
    int layout;
    int map_slot;  // slot to put the Map in, -1 none
    int mode;
  };
  const Case cases[] = {
      {"LargeMap", kLayoutLargeMap, -1, 3},       {"MediumMap", kLayoutMediumMap, -1, 2},
      {"4x2x2 with Map in slot 3", 0, 3, 1},      {"4x2x2 as default", 0, -1, 0},
      {"4x4x4 with Map in slot 5", 3, 5, 0},      {"6x2x2 as default", 4, -1, 1},
      {"CalvexUltra", kLayoutCalvexUltra, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayConfig record;
    record.dashboard_layout = static_cast<int8_t>(c.layout);
    if (c.map_slot >= 0) place_tile(&record, c.layout, c.map_slot, kTileMap);
    EXPECT_EQ(dashboard_map_mode(record), c.mode);
  }
  DisplayConfig six_without_map;
  six_without_map.dashboard_layout = 6;
  // With tile 16 in slot 5, six-tile layout 6 has no Map that counts and the mode is 0, whereas
  // layout 4 gives 1 with its default tiles.
  place_tile(&six_without_map, 6, 5, 16);
  EXPECT_EQ(dashboard_map_mode(six_without_map), 0);
}

// The two lookups must be inverse to each other. The pages do not follow tile order, page 0 being
// tile 63 and page 8 tile 62, so neither can be computed from the other by an offset.
TEST(DashboardLayouts, DetailPagesAndTheirTiles) {
  const int tiles[kAutoscrollPageCount] = {63, 64, 66, 68, 71, 65, 67, 70, 62, 72, 73, 74};
  for (int page = 0; page < kAutoscrollPageCount; ++page) {
    EXPECT_EQ(detail_page_tile(page), tiles[page]);
    EXPECT_EQ(tile_detail_page(tiles[page]), page);
  }
  for (int other : {-1, 12, 100}) EXPECT_EQ(detail_page_tile(other), -1);
  // Tile 69 lies between the page tiles but has no page, so a plain range test would be wrong
  // here.
  for (int other : {-1, 0, 61, 69, 75, 255}) EXPECT_EQ(tile_detail_page(other), -1);
}

// The steps form one sequence and cannot be reordered: the object carries the base value and the
// last tile layout from call to call. Step three makes layout 3 the last tile layout, so under
// MediumMap a tile on layout 2 gives 0 and one on layout 3 gives 1.
TEST(DashboardLayouts, DemoControlOnTheLayoutInUseSwitchesDemoDataOn) {
  struct Step {
    const char* name;
    int layout;
    int demo_layout;  // layout holding DemoControl, -1 none
    int current;      // the switch's value before the call
    int result;
  };
  // The first call remembers the value 0 as the base.
  const Step steps[] = {
      {"first call, no tile", 2, -1, 0, 0},
      {"tile on the layout in use", 2, 2, 0, 1},
      {"tile on another layout", 3, 2, 1, 0},
      {"MediumMap, tile not on the last tile layout", kLayoutMediumMap, 2, 0, 0},
      {"MediumMap, tile on the last tile layout", kLayoutMediumMap, 3, 0, 1},
      {"LargeMap, tile on the last tile layout", kLayoutLargeMap, 3, 1, 1},
      {"tile removed", kLayoutLargeMap, -1, 1, 0},
      {"test stand layout", kLayoutCalvexUltra, kLayoutCalvexUltra, 0, 0},
      {"base kept though the value changed elsewhere", 5, -1, 1, 0},
  };
  DemoDataLogging logging;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // The record is new in each step, so the DemoControl tile of an earlier step is gone and only
    // the logging object remembers anything.
    DisplayConfig record;
    record.dashboard_layout = static_cast<int8_t>(step.layout);
    if (step.demo_layout >= 0) place_tile(&record, step.demo_layout, 16, kTileDemoControl);
    // The result is the base unless the tile switches it on. In the last step current is 1, yet 0
    // comes back, since the base was fixed by the first call.
    EXPECT_EQ(logging.switch_value(record, step.current), step.result);
  }

  // A base of 1 from the command line stays on without the tile.
  DemoDataLogging from_command_line;
  DisplayConfig record;
  EXPECT_EQ(from_command_line.switch_value(record, 1), 1);
  // Passing 0 here shows that the remembered base wins over the value handed in.
  EXPECT_EQ(from_command_line.switch_value(record, 0), 1);

  // A map layout before any tile layout has no last tile layout.
  DemoDataLogging map_first;
  record.dashboard_layout = kLayoutMediumMap;
  // Layout 2 holds the tile but was never in use for this object, so the tile must not count.
  place_tile(&record, 2, 16, kTileDemoControl);
  EXPECT_EQ(map_first.switch_value(record, 0), 0);
}

}  // namespace
