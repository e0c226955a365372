// The start contents of the seeding, singulation, control-status, map and
// down-force summary tiles' text tables, owner by owner: the box count,
// every row and layout block carrying its own position, and one layout
// entry and one value format of each owner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/system_tiles/dashboard_lintrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel_chart.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra.h"
#include "gui/dashboard/tile_table_text.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

namespace Gui::test::tile_tables {
namespace {

// Kilograms in a pound: 100 lbs are 45.36 kg.
constexpr float kTileRowsPounds = 0.4536f;
// Acres in a hectare, which turns a per-acre figure into a per-hectare one: 10 per acre are
// 24.7105 per hectare.
constexpr float kPerHectare = 2.47105f;

// One sampled layout entry. The position in the block and the size class are separate numbers:
// {14, 2, 6, ...} means the third entry of box 14, which must carry size class 6.
struct ExpectedEntry {
  int box;
  int entry;  // position in the box's layout block
  int32_t size_class;
  TableText text;
  Rect rect;
  int32_t halign;
  int32_t font_size;
  int32_t min_font_size;
  // Compared with the entry's suffix_shrink.
  int32_t units_step;
};

// One sampled row of the format table. factor is compared with the row's scale, and metric_units
// with its alt_units_text. The row's colours are not compared here.
struct ExpectedFormat {
  int box;
  int32_t style;
  TableText format;
  TableText format2;
  float threshold;
  float factor;
  TableText units;
  TableText metric_units;
  TableText placeholder;
};

// One tile type with its exact box count and samples from its two tables. make is a factory, so
// the tile is not built until expect_owner runs, with the owner's name already in the trace.
struct OwnerCase {
  const char* owner;
  std::function<std::unique_ptr<DashboardButton>()> make;
  int boxes;
  std::vector<ExpectedEntry> entries;
  std::vector<ExpectedFormat> formats;
};

// Gives a factory for one tile type. The tile is default-constructed, and its unique_ptr converts
// to one of the base class, so that different tiles fit in one list of cases.
template <typename Tile>
std::function<std::unique_ptr<DashboardButton>()> tile() {
  return [] { return std::make_unique<Tile>(); };
}

// Checks the positions in both tables first, then the sampled entries and formats. A failed ASSERT
// returns from this function alone, so the caller's loop goes on to the next owner.
void expect_owner(const OwnerCase& c) {
  SCOPED_TRACE(c.owner);
  const std::unique_ptr<DashboardButton> owner = c.make();
  // Must hold before the loops below, which index both tables by box number up to this count.
  ASSERT_EQ(owner->text_box_count(), c.boxes);
  const TileTextBoxFormat* rows = owner->text_box_rows();
  const TileTextBoxLayout* layouts = owner->text_box_layouts();
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(layouts, nullptr);
  // The tables are indexed by box number, so a row or block out of its place would belong to the
  // wrong box.
  for (int k = 0; k < c.boxes; ++k) {
    EXPECT_EQ(rows[k].id, k) << "row " << k;
    EXPECT_EQ(layouts[k].index, k) << "layout block " << k;
  }
  for (const ExpectedEntry& want : c.entries) {
    SCOPED_TRACE(testing::Message() << "box " << want.box << " entry " << want.entry);
    // The box and entry numbers of a case are used as they are, so they must lie within the tile's
    // tables.
    const TileLayoutEntry& got = layouts[want.box].entries[static_cast<std::size_t>(want.entry)];
    EXPECT_EQ(got.size_class, want.size_class);
    expect_table_text(got.text, want.text, "text");
    EXPECT_EQ(got.rect, want.rect);
    EXPECT_EQ(got.halign, want.halign);
    EXPECT_EQ(got.font_size, want.font_size);
    EXPECT_EQ(got.min_font_size, want.min_font_size);
    EXPECT_EQ(got.suffix_shrink, want.units_step);
  }
  for (const ExpectedFormat& want : c.formats) {
    SCOPED_TRACE(testing::Message() << "format of box " << want.box);
    const TileTextBoxFormat& got = rows[want.box];
    EXPECT_EQ(got.style, want.style);
    expect_table_text(got.format, want.format, "format");
    expect_table_text(got.format2, want.format2, "second format");
    // Equal to within a few units in the last place, so the last digits of a factor need not match
    // bit for bit.
    EXPECT_FLOAT_EQ(got.threshold, want.threshold);
    EXPECT_FLOAT_EQ(got.scale, want.factor);
    expect_table_text(got.units_text, want.units, "units");
    expect_table_text(got.alt_units_text, want.metric_units, "metric units");
    expect_table_text(got.placeholder, want.placeholder, "no-value text");
  }
}

constexpr int32_t kC = kTileBoxCentred;

// The threshold is where one decimal starts to round up to three digits: 99.94 prints as 99.9,
// while 99.96 would print as 100.0. The second format is the shorter "100".
const ExpectedFormat kPercentValue{
    4, 0, plain("%.1f"), translated("100"), 99.95f, 1.0f, translated("%"), translated("%"), plain("--")};
// The percent sign is part of the format, where "%%" prints a single one, so 50 gives "50%" and
// both units stay empty.
const ExpectedFormat kScaleMark{6, 0, translated("%.0f%%"), kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText};

// An empty rectangle does not mean empty fonts: entry 1 of box 9 in the singulation tile has no
// place in size class 5 but still carries 18, 15 and 3. The skips threshold of 9.95 works like
// 99.95 with one digit less: 9.94 prints as 9.9, and the second format gives 10 for 9.96.
TEST(TileTableRowsTest, SeedingTilesFormatTheirBoxesAndPlaceThemPerSizeClass) {
  const std::vector<OwnerCase> cases = {
      {"singulation",
       tile<DashboardSingulation>(),
       15,
       {{0, 0, 0, translated("Singulation"), {0, 0, 184, 28}, kC, 21, 13, 6},
        {14, 2, 6, kNoText, {77, 62, 75, 16}, kC, 14, 11, 3},
        {9, 1, 5, kNoText, {}, kC, 18, 15, 3}},
       {kPercentValue,
        kScaleMark,
        {12, 0, translated("High %d"), kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText},
        {13, 0, plain("%.1f"), translated("100"), 99.95f, 1.0f, translated("%"), translated("%"), kNoText}}},
      {"spacing",
       tile<DashboardSpacing>(),
       15,
       {{0, 0, 0, translated("Good Spacing"), {0, 0, 184, 28}, kC, 21, 13, 6},
        {0, 1, 5, translated("Spacing"), {0, 2, 184, 24}, kC, 21, 13, 6},
        {3, 2, 6, translated("Good Spacing not available\ndue to high population"), {0, 74, 154, 50}, kC, 14, 11, 3}},
       {kPercentValue, kScaleMark}},
      {"skips and multiples",
       tile<DashboardSkipsMults>(),
       4,
       {{2, 1, 2, translated("Mult's"), {0, 42, 70, 18}, kC, 14, 11, 3},
        {3, 0, 1, kNoText, {77, 38, 76, 42}, kC, 28, 16, 6}},
       {{1, 0, plain("%.1f"), plain("%.0f"), 9.95f, 1.0f, translated("%"), translated("%"), plain("--")}}},
      {"seed release index",
       tile<DashboardSRI>(),
       2,
       {{0, 1, 2, translated("SRI"), {0, 2, 70, 37}, kC, 21, 13, 6}},
       {{1, 0, plain("%.1f"), plain("%.1f"), 0.0f, 1.0f, kNoText, kNoText, plain("--")},
        {0, 0, kNoText, kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText}}},
  };
  for (const OwnerCase& c : cases) expect_owner(c);
}

// The first case samples boxes of the singulation tile that the seeding test leaves out. In the
// second, entry 1 of box 0 is wholly zero, alignment included, so its size class 0 marks an unused
// entry and not a second place in class 0.
TEST(TileTableRowsTest, SingulationTilesOfTheRunScreenAndTheTestStand) {
  const std::vector<OwnerCase> cases = {
      {"planter singulation",
       tile<DashboardSingulation>(),
       15,
       {{4, 0, 0, kNoText, {0, 28, 184, 51}, kC, 45, 30, 10},
        {1, 1, 5, translated("Display\nDisabled"), {0, 28, 184, 96}, kC, 21, 13, 6},
        {8, 2, 6, kNoText, {97, 105, 38, 11}, kC, 10, 8, 3}},
       {kPercentValue, {9, 0, translated("Low %d"), kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText}}},
      // Box 0 has no place in the bottom strip; the boxes 1 to 7 have one
      // there and in the large cell the test-stand dashboard uses.
      {"test-stand singulation",
       tile<DashboardCalvexUltraSingulation>(),
       8,
       {{0, 0, 0, translated("Singulation"), {0, 0, 184, 28}, kC, 21, 13, 6},
        {0, 1, 0, kNoText, {}, 0, 0, 0, 0},
        {4, 1, 11, kNoText, {1, 153, 87, 27}, kC, 21, 12, 6},
        {5, 1, 11, translated("Mult's"), {94, 90, 87, 25}, kC, 21, 13, 6},
        {7, 0, 0, kNoText, {94, 153, 87, 27}, kC, 21, 12, 6}},
       {{1, 0, plain("%.1f"), translated("100"), 99.95f, 1.0f, translated("%"), translated("%"), plain("--")},
        {6, 0, plain("%d"), kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText}}},
  };
  for (const OwnerCase& c : cases) expect_owner(c);
}

// The force units start with a space and the percent sign does not, so the space is part of the
// expected text. With the factor for kilograms and "%.0f", 100 lbs come to 45 kg.
TEST(TileTableRowsTest, ControlStatusAndReleaseIndexTilesOfTheNeighbouringTables) {
  const std::vector<OwnerCase> cases = {
      {"down-force control status",
       tile<DashboardNimbrel>(),
       4,
       {{0, 1, 2, translated("Nimbrel"), {0, 2, 70, 34}, kC, 15, 10, 3},
        {1, 0, 1, kNoText, {19, 36, 114, 48}, kC, 21, 12, 6}},
       {{3, 0, plain("%.0f"), kNoText, 0.0f, kTileRowsPounds, translated(" lbs"), translated(" kg"), plain("--")},
        {1, 1, kNoText, kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText}}},
      {"test-stand release index",
       tile<DashboardCalvexUltraSRI>(),
       5,
       {{0, 0, 4, translated("Seed Release Index"), {0, 0, 184, 25}, kC, 21, 13, 6},
        {4, 0, 4, kNoText, {94, 50, 87, 27}, kC, 26, 16, 6}},
       {{2, 0, plain("%.1f"), translated("100"), 99.95f, 1.0f, translated("%"), translated("%"), plain("--")}}},
  };
  for (const OwnerCase& c : cases) expect_owner(c);
}

// The rate box has a per-hectare factor but no units text. Map box 3 shows again that position and
// class differ: its third entry is for size class 8. The line break that ends "Row %d\n" belongs
// to the message id, so it must match too.
TEST(TileTableRowsTest, RateControlMapAndDownForceSummaryTiles) {
  const std::vector<OwnerCase> cases = {
      {"rate control",
       tile<DashboardLintrel>(),
       4,
       {{0, 0, 1, translated("Lintrel"), {1, 0, 152, 25}, kC, 21, 13, 6},
        {2, 1, 2, kNoText, {0, 58, 73, 25}, kC, 14, 11, 3},
        {3, 0, 1, kNoText, {}, kC, 15, 10, 3}},
       {{1, 1, plain("%.0f"), kNoText, 0.0f, kPerHectare, kNoText, kNoText, plain("--")},
        {3, 0, kNoText, kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText}}},
      {"map",
       tile<DashboardMap>(),
       5,
       {{0, 0, 0, translated("Spacing"), {121, 142, 62, 14}, kC, 14, 11, 3},
        {1, 1, 5, kNoText, {}, kC, 21, 12, 6},
        {4, 0, 0, translated("Mapping Disabled - Poor GPS"), {0, 0, 194, 36}, kC, 21, 9, 6},
        {3, 2, 8, translated("Initializing Map..."), {193, 0, 160, 24}, kC, 21, 12, 6}},
       {{1, 0, plain("%.1f"), translated("100"), 99.95f, 1.0f, translated("%"), translated("%"), plain("--")}}},
      {"down-force summary",
       tile<DashboardNimbrelChart>(),
       21,
       {{10, 0, 11, kNoText, {270, 42, 68, 38}, 1, 25, 16, 5},
        {2, 0, 11, translated("Ground\nContact"), {5, 42, 180, 38}, kTileBoxLeft, 14, 13, 3}},
       {{5, 1, translated("Row %d\n"), kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText},
        {18, 1, plain("%.0f"), kNoText, 0.0f, kTileRowsPounds, translated(" lbs"), translated(" kg"), plain("--")}}},
  };
  for (const OwnerCase& c : cases) expect_owner(c);
}

}  // namespace
}  // namespace Gui::test::tile_tables
