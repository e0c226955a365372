// A tile's text boxes configured and placed from its tables: rows whose id
// is wrong, entries of other size classes, empty fixed texts, repeated
// layouts and missing tables.
#include "gui/dashboard_base/tiles/dashboard_button.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/widgets/text_box.h"

namespace Gui {
namespace {

constexpr RgbColor kRowBg{0.25, 0.5, 0.75};
constexpr RgbColor kRowFg{1, 0, 0};
constexpr Rect kTile{100, 200, 180, 120};

// A box without text returns null, from which a std::string must not be built; it counts as empty
// here.
std::string bound_box_text(TextBox& box) {
  const char* text = box.text();
  return text == nullptr ? std::string() : std::string(text);
}

// Style and colours differ from those of a fresh box, so a test can tell whether the row was
// applied.
TileTextBoxFormat styled_row(int32_t id) { return {id, 3, kRowBg, kRowFg, {}, {}, 0.0f, 1.0f, {}, {}, {}}; }

// Three boxes; each layout has an entry for size class 4 and the first box
// a second, later one for class 4 that wins.
struct SmallTables {
  // Each id equals the row's index, which a row needs for its box to be configured. Tests break a
  // single row on purpose.
  std::array<TileTextBoxFormat, 3> rows = {{styled_row(0), styled_row(1), styled_row(2)}};
  std::array<TileTextBoxLayout, 3> layouts = {{
      {0,
       {{{4, "First", {1, 2, 30, 10}, kTileBoxLeft, 14, 10, 2},
         {4, "Second", {5, 6, 40, 12}, kTileBoxCentred, 16, 12, 3}}}},
      {1, {{{4, "Middle", {10, 20, 30, 10}, kTileBoxCentred, 14, 10, 2}}}},
      // Plain "" and the empty text both keep the box's text.
      {2,
       {{{4, "", {0, 30, 50, 10}, kTileBoxCentred, 14, 10, 2}, {7, {}, {0, 40, 50, 10}, kTileBoxCentred, 14, 10, 2}}}},
  }};
  // Fresh boxes have style 0 and an empty rectangle, which is how the tests recognise a box that
  // was left alone.
  TextBox boxes[3];
};

// Style and colours come from the row, while position, alignment, font sizes and text come from
// the layout entry. The entry's position is added to the tile's: 100 + 5 and 200 + 6 give 105,
// 206.
TEST(DashboardButtonTest, ConfiguresAndPlacesTheBoxesOfRowsWithTheirOwnId) {
  SmallTables tables;
  // Row 1 now carries id 5, so box 1 gets neither its format nor its layout, while the boxes on
  // both sides still do.
  tables.rows[1].id = 5;
  DashboardButton tile(0);
  tile.set_text_boxes(tables.rows.data(), tables.layouts.data(), tables.boxes, 3);
  const TextArg kept("Kept");
  // Set before the layout, so that the entry's empty text has something to overwrite if it were
  // applied.
  tables.boxes[2].set_text(nullptr, &kept, nullptr);
  tile.layout(4, kTile);

  TextBox& first = tables.boxes[0];
  EXPECT_EQ(first.style(), 3);
  EXPECT_EQ(first.border(), 3);
  EXPECT_EQ(first.bg(), kRowBg);
  EXPECT_EQ(first.fg(), kRowFg);
  // The later entry of the class wins.
  EXPECT_EQ(first.rect(), (Rect{105, 206, 40, 12}));
  EXPECT_EQ(first.halign(), kAlignCentre);
  EXPECT_EQ(first.font_size(), 16);
  EXPECT_EQ(first.min_font_size(), 12);
  EXPECT_EQ(bound_box_text(first), "Second");

  TextBox& skipped = tables.boxes[1];
  EXPECT_EQ(skipped.style(), 0);
  EXPECT_EQ(skipped.bg(), RgbColor{});
  EXPECT_EQ(skipped.rect(), Rect{});
  EXPECT_EQ(bound_box_text(skipped), "");

  TextBox& last = tables.boxes[2];
  // Placed at y = 200 + 30 by the class 4 entry; the class 7 entry after it would have given 240.
  EXPECT_EQ(last.rect(), (Rect{100, 230, 50, 10}));
  EXPECT_EQ(bound_box_text(last), "Kept");
}

TEST(DashboardButtonTest, ATranslatableFixedTextIsTranslatedOnFirstUseAndKeptInItsEntry) {
  SmallTables tables;
  // A reference into the table itself, because the translation is stored in the entry and not in a
  // copy.
  TextArg& middle = tables.layouts[1].entries[0].text;
  middle = TextArg(TextSpec{0, "Middle", nullptr});
  DashboardButton tile(0);
  tile.set_text_boxes(tables.rows.data(), tables.layouts.data(), tables.boxes, 3);
  // Binding the tables does not translate; the first layout that uses the entry does.
  EXPECT_EQ(middle.translation(), nullptr);
  tile.layout(4, kTile);
  const char* kept = middle.translation();
  ASSERT_NE(kept, nullptr);
  // Compares the pointers and not the characters: the box shows the very string that the entry
  // keeps.
  EXPECT_EQ(tables.boxes[1].text(), kept);  // the box shows the entry's translation
  // A later layout uses the kept translation.
  tile.layout(2, kTile);
  // The layout for class 2 in between is needed, since a repeated class 4 with the same rectangle
  // would be skipped and prove nothing.
  tile.layout(4, kTile);
  EXPECT_EQ(middle.translation(), kept);
  EXPECT_EQ(tables.boxes[1].text(), kept);
  EXPECT_TRUE(middle.translatable());
  EXPECT_EQ(middle.plain_text(), nullptr);
}

// For class 4 the last matching entry wins, but for class 0 the first one does. Entries left
// unused in a table also hold class 0, so letting later ones apply would overwrite the box with
// empty values.
TEST(DashboardButtonTest, SizeClassZeroAppliesOnlyTheFirstEntry) {
  SmallTables tables;
  tables.layouts[0].entries[0].size_class = 0;
  tables.layouts[0].entries[1].size_class = 0;
  DashboardButton tile(0);
  tile.set_text_boxes(tables.rows.data(), tables.layouts.data(), tables.boxes, 3);
  tile.layout(0, kTile);
  EXPECT_EQ(tables.boxes[0].rect(), (Rect{101, 202, 30, 10}));
  EXPECT_EQ(tables.boxes[0].halign(), kAlignLeft);
  EXPECT_EQ(bound_box_text(tables.boxes[0]), "First");
  // Box 1's unused entries hold class 0 but are not its first entry.
  EXPECT_EQ(tables.boxes[1].rect(), Rect{});
}

TEST(DashboardButtonTest, ALayoutOfTheSameClassAndRectDoesNothing) {
  SmallTables tables;
  DashboardButton tile(0);
  tile.set_text_boxes(tables.rows.data(), tables.layouts.data(), tables.boxes, 3);
  tile.layout(4, kTile);
  const TextArg changed("Changed");
  // The text serves as a marker: a layout that ran again would put "Middle" back.
  tables.boxes[1].set_text(nullptr, &changed, nullptr);
  tile.layout(4, kTile);
  EXPECT_EQ(bound_box_text(tables.boxes[1]), "Changed");

  Rect moved = kTile;
  // A move by one pixel is enough for a full layout, which restores the table's text and gives x =
  // 101 + 10 = 111.
  moved.x += 1;
  tile.layout(4, moved);
  EXPECT_EQ(bound_box_text(tables.boxes[1]), "Middle");
  EXPECT_EQ(tables.boxes[1].rect(), (Rect{111, 220, 30, 10}));
}

// The tile is first laid out for class 4 with no tables. Binding then sets the class to -1, so
// that the same class and rectangle no longer count as already done and the boxes get their
// layout.
TEST(DashboardButtonTest, BindingTablesMakesTheNextLayoutRun) {
  SmallTables tables;
  DashboardButton tile(0);
  EXPECT_EQ(tile.size_class(), 2);
  tile.layout(4, kTile);
  tile.set_text_boxes(tables.rows.data(), tables.layouts.data(), tables.boxes, 3);
  EXPECT_EQ(tile.size_class(), -1);
  tile.layout(4, kTile);
  EXPECT_EQ(bound_box_text(tables.boxes[1]), "Middle");
}

// Each call lacks one of the three tables and is ignored as a whole. The class stays at 2 instead
// of going to -1, which shows that not even the layout state was reset. The tile itself can still
// be laid out afterwards.
TEST(DashboardButtonTest, AMissingTableBindsNothing) {
  SmallTables tables;
  DashboardButton tile(3);
  tile.set_text_boxes(tables.rows.data(), nullptr, tables.boxes, 3);
  tile.set_text_boxes(nullptr, tables.layouts.data(), tables.boxes, 3);
  tile.set_text_boxes(tables.rows.data(), tables.layouts.data(), nullptr, 3);
  EXPECT_EQ(tile.size_class(), 2);
  EXPECT_EQ(tables.boxes[0].style(), 0);
  tile.layout(4, kTile);
  EXPECT_EQ(tile.size_class(), 4);
  EXPECT_EQ(tile.rect(), kTile);
  EXPECT_EQ(tables.boxes[0].rect(), Rect{});
  EXPECT_EQ(tile.tile_id(), 3u);
}

}  // namespace
}  // namespace Gui
