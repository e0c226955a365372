// The start contents of the text tables of the down force, summary,
// down-force control, down-force summary, spacing, insecticide, flow
// reducer and blower, gyro and streaming coverage tiles, compared entry
// by entry: every field of each text-box row, and every item of each
// layout block with its texts plain or translatable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/dashboard/map_tiles/dashboard_streaming_coverage.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/seeding_tiles/dashboard_summary_tiles.h"
#include "gui/dashboard/seeding_tiles/status_product_tiles.h"
#include "gui/dashboard/seeding_tiles/status_tiles.h"
#include "gui/dashboard/system_tiles/dashboard_down_force.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel.h"
#include "gui/dashboard/system_tiles/dashboard_nimbrel_chart.h"
#include "gui/dashboard/tile_table_text.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

namespace Gui::test::tile_tables {
namespace {

// About 0.878 for each component. The colours are compared for equality in expect_rows, not for
// nearness.
constexpr RgbColor kGrey{224.0 / 255, 224.0 / 255, 224.0 / 255};
constexpr RgbColor kBlackText{0, 0, 0};
constexpr RgbColor kWhiteText{1, 1, 1};
constexpr RgbColor kGreen{0, 1, 0};
// Kilograms in a pound. expect_rows compares scales exactly, so the table must hold this same
// float.
constexpr float kPounds = 0.4536f;

// What one format row must hold. The row's id is not listed, because expect_rows derives it from
// the position in the list.
struct ExpectedRow {
  int32_t style;
  RgbColor bg;
  RgbColor fg;
  TableText format;
  TableText format2;
  float threshold;
  float scale;
  TableText units;
  TableText alt_units;
  TableText placeholder;
};

// A box with no format and no text.
constexpr ExpectedRow label(int32_t style, RgbColor bg, RgbColor fg) {
  // The scale stays 1 and not 0, even though there is no value to format.
  return {style, bg, fg, kNoText, kNoText, 0.0f, 1.0f, kNoText, kNoText, kNoText};
}

// A force in pounds, kilograms in metric units.
constexpr ExpectedRow pounds(int32_t style, RgbColor bg, TableText placeholder) {
  // A force of 100 lbs is 45.36 kg, which "%.0f" prints as 45. The style, the background and the
  // no-value text are left to the caller, since the tiles differ in them.
  return {style, bg,      kBlackText,         plain("%.0f"),     kNoText,
          0.0f,  kPounds, translated(" lbs"), translated(" kg"), placeholder};
}

// Compares a tile's whole format table with the list, whose order is the box order. A failed
// ASSERT leaves this function but not the test that called it.
void expect_rows(const DashboardButton& tile, const std::vector<ExpectedRow>& expected) {
  // Also guards the loop below, which reads as many rows as the list has.
  ASSERT_EQ(tile.text_box_count(), static_cast<int>(expected.size()));
  const TileTextBoxFormat* rows = tile.text_box_rows();
  ASSERT_NE(rows, nullptr);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i);
    const TileTextBoxFormat& row = rows[i];
    const ExpectedRow& want = expected[i];
    EXPECT_EQ(row.id, static_cast<int32_t>(i));
    EXPECT_EQ(row.style, want.style);
    EXPECT_EQ(row.bg, want.bg);
    EXPECT_EQ(row.fg, want.fg);
    expect_table_text(row.format, want.format, "format");
    expect_table_text(row.format2, want.format2, "second format");
    // Exact comparison of floats: the threshold and the scale must be the same float values as the
    // literals in the tests.
    EXPECT_EQ(row.threshold, want.threshold);
    EXPECT_EQ(row.scale, want.scale);
    expect_table_text(row.units_text, want.units, "units");
    expect_table_text(row.alt_units_text, want.alt_units, "metric units");
    expect_table_text(row.placeholder, want.placeholder, "text");
  }
}

TEST(TileTextTablesTest, DownForceRows) {
  const ExpectedRow title = label(0, kGrey, kBlackText);
  const ExpectedRow load = pounds(0, kGrey, plain("--"));
  // Keeps the pounds scale and units of load and changes just the formats. The first is a fixed
  // "0" without a placeholder for the value, and the second prints the number.
  ExpectedRow margin = load;
  margin.format = plain("0");
  margin.format2 = plain("%.0f");
  // The no-value text is the translatable word alone, not the dashes of the load boxes, and it
  // differs from the format, which needs a number.
  const ExpectedRow low{0,    kGrey,   kBlackText, translated("Low %d"), kNoText, 0.0f,
                        1.0f, kNoText, kNoText,    translated("Low")};
  const ExpectedRow high{0,    kGrey,   kBlackText, translated("High %d"), kNoText, 0.0f,
                         1.0f, kNoText, kNoText,    translated("High")};
  // No decimals here, although the threshold is 99.95: "%.0f" already prints 100 for 99.6, the
  // same as the second format. That second format is translatable in this tile.
  const ExpectedRow ground_contact{0,      kGrey, kBlackText,      plain("%.0f"),   translated("100"),
                                   99.95f, 1.0f,  translated("%"), translated("%"), plain("--")};
  const DashboardDownForce tile;
  // The position in this list is the box number: the low mark is box 3, the high mark box 5, the
  // margin box 8 and the ground contact box 11.
  expect_rows(tile, {title, title, load, low, load, high, load, title, margin, title, title, ground_contact});
}

TEST(TileTextTablesTest, SummaryRows) {
  const ExpectedRow title = label(0, kGrey, kWhiteText);
  // Below 100 one decimal, as in 29.0, and a second format without decimals. The scale turns a
  // per-acre figure into a per-hectare one, so 30 becomes about 74.1.
  const ExpectedRow population{1,      kGrey,     kBlackText, plain("%.1f"), plain("%.0f"),
                               100.0f, 2.471054f, kNoText,    kNoText,       plain("--")};
  // The percent sign is plain text here and translatable in ground_contact below.
  // expect_table_text tells the two kinds apart, so they cannot be swapped even though the
  // characters are the same.
  const ExpectedRow percent{1,      kGrey, kBlackText, plain("%.1f"), plain("100"),
                            99.95f, 1.0f,  plain("%"), plain("%"),    plain("--")};
  const ExpectedRow margin{1,    kGrey,   kBlackText,         plain("0"),        plain("%.0f"),
                           0.0f, kPounds, translated(" lbs"), translated(" kg"), plain("--")};
  const ExpectedRow ground_contact{1,      kGrey, kBlackText,      plain("%.0f"),   plain("100"),
                                   99.95f, 1.0f,  translated("%"), translated("%"), plain("--")};
  // One tile class serves both ids, and its format table must be the same for either. The id in
  // the trace tells which of them failed.
  for (const uint32_t id : {kFieldSummaryTileId, kLastPassSummaryTileId}) {
    SCOPED_TRACE(id);
    const DashboardLastPassDUV tile(id);
    expect_rows(tile, {title, title, title, title, title, title, population, percent, percent, margin, ground_contact});
  }
}

TEST(TileTextTablesTest, DownForceControlRows) {
  const DashboardNimbrel tile;
  // Box 1 alone has style 1, and the title in box 0 alone has white text.
  expect_rows(tile, {label(0, kGrey, kWhiteText), label(1, kGrey, kBlackText), label(0, kGrey, kBlackText),
                     pounds(0, kGrey, plain("--"))});
}

TEST(TileTextTablesTest, DownForceSummaryRows) {
  const ExpectedRow green = label(1, kGreen, kBlackText);
  // The line break at the end is part of the message id that is compared.
  const ExpectedRow row_number{1,       kGreen,  kBlackText, translated("Row %d\n"), kNoText, 0.0f, 1.0f,
                               kNoText, kNoText, kNoText};
  // This force has style 0 and no no-value text, while framed_force below has style 1 and dashes.
  // Both share the pounds scale and units.
  const ExpectedRow force = pounds(0, kGrey, kNoText);
  const ExpectedRow contact{0,    kGrey, kBlackText,      plain("%.0f"),   kNoText,
                            0.0f, 1.0f,  translated("%"), translated("%"), kNoText};
  const ExpectedRow name = label(0, kGrey, kWhiteText);
  // Air pressures in PSI convert to kPa in metric units, not to kilograms.
  const ExpectedRow pressure{1,    kGrey,   kBlackText,         plain("%.0f"),      kNoText,
                             0.0f, 6.8948f, translated(" lbs"), translated(" kPa"), plain("--")};
  const ExpectedRow framed_force = pounds(1, kGrey, plain("--"));
  const DashboardNimbrelChart tile;
  // Boxes 11 to 20 alternate between a name and its value: three pressures in boxes 12, 14 and 16,
  // then two framed forces in boxes 18 and 20.
  expect_rows(tile, {green, force,    green, contact,  name, row_number, force, row_number,   force, green,       force,
                     name,  pressure, name,  pressure, name, pressure,   name,  framed_force, name,  framed_force});
}

// One item of a layout block.
struct ExpectedItem {
  // The class is stated in each item, because the position in the block does not give it.
  // Alignment has no field: expect_layout_items expects centred for every item.
  int32_t size_class;
  TableText text;
  Rect rect;
  int32_t font_size;
  int32_t min_font_size;
  int32_t units_reduction;
};

// A box's items for size classes 0, 5 and 6.
struct ExpectedBlock {
  // The order of the members matters: expect_layouts turns them into the first, second and third
  // item of the block.
  ExpectedItem large;
  ExpectedItem six;
  ExpectedItem tall;
};

// Each block's first items as listed, the rest unused.
void expect_layout_items(const DashboardButton& tile, const std::vector<std::vector<ExpectedItem>>& expected) {
  // Compares every entry of every block, not just the listed ones, so a stray entry after the
  // listed items fails as well.
  ASSERT_EQ(tile.text_box_count(), static_cast<int>(expected.size()));
  const TileTextBoxLayout* layouts = tile.text_box_layouts();
  ASSERT_NE(layouts, nullptr);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const TileTextBoxLayout& block = layouts[k];
    EXPECT_EQ(block.index, static_cast<int32_t>(k));
    const std::vector<ExpectedItem>& items = expected[k];
    // Runs over the block's own entries, so a test should list no more items for a box than the
    // block has room for.
    for (std::size_t i = 0; i < block.entries.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "block " << k << " item " << i);
      const TileLayoutEntry& entry = block.entries[i];
      // An unused entry is expected to have size class 0, no text, an empty rectangle and zero
      // fonts. Class 0 is also a real class, so it is the rectangle and the fonts that set the two
      // apart.
      const ExpectedItem item = i < items.size() ? items[i] : ExpectedItem{0, kNoText, {}, 0, 0, 0};
      EXPECT_EQ(entry.size_class, item.size_class);
      expect_table_text(entry.text, item.text, "text");
      EXPECT_EQ(entry.rect, item.rect);
      // Holds for unused entries too, so this helper suits tables whose unused entries are also
      // marked as centred.
      EXPECT_EQ(entry.halign, kTileBoxCentred);
      EXPECT_EQ(entry.font_size, item.font_size);
      EXPECT_EQ(entry.min_font_size, item.min_font_size);
      EXPECT_EQ(entry.suffix_shrink, item.units_reduction);
    }
  }
}

void expect_layouts(const DashboardButton& tile, const std::vector<ExpectedBlock>& expected) {
  std::vector<std::vector<ExpectedItem>> items;
  // Keeps the order large, six, tall, which is the order the entries must have in the table.
  for (const ExpectedBlock& block : expected) items.push_back({block.large, block.six, block.tall});
  expect_layout_items(tile, items);
}

// The same text and fonts in all three classes.
ExpectedBlock bar_block(TableText text, Rect large, Rect six, Rect tall, int32_t font, int32_t min_font,
                        int32_t reduction) {
  // An empty rectangle may be passed for a class in which the box has no place. The text and fonts
  // are still expected there.
  return {{0, text, large, font, min_font, reduction},
          {5, text, six, font, min_font, reduction},
          {6, text, tall, font, min_font, reduction}};
}

// Fonts of their own for class 0.
ExpectedBlock split_block(Rect large, int32_t large_font, int32_t large_min, int32_t large_reduction, Rect six,
                          Rect tall, int32_t font, int32_t min_font, int32_t reduction) {
  // For value boxes without a text of their own. Classes 5 and 6 share one set of fonts.
  return {{0, kNoText, large, large_font, large_min, large_reduction},
          {5, kNoText, six, font, min_font, reduction},
          {6, kNoText, tall, font, min_font, reduction}};
}

TEST(TileTextTablesTest, SpacingLayouts) {
  const TableText disabled = translated("Display\nDisabled");
  const TableText erratic = translated("Disabled due to\nErratic Spacing");
  const TableText high_population = translated("Good Spacing not available\ndue to high population");
  ExpectedBlock title = bar_block(translated("Spacing"), {0, 0, 184, 28}, {0, 2, 184, 24}, {0, 2, 154, 24}, 21, 13, 6);
  // Class 0 alone has the longer title; classes 5 and 6 keep "Spacing". The change must come
  // before the list below, which copies the block.
  title.large.text = translated("Good Spacing");
  // Rectangles are x, y, width and height: boxes 6 to 8 adjoin in class 0, as 23 + 46 = 69 and 69
  // + 46 = 115. Boxes 9, 10, 12 and 13 have a place in class 0 alone, boxes 11 and 14 in classes 5
  // and 6 alone, so each side has two stacked boxes in the large cell and a single one in the
  // others.
  const std::vector<ExpectedBlock> expected = {
      title,
      bar_block(disabled, {0, 30, 184, 158}, {0, 28, 184, 96}, {0, 28, 154, 96}, 21, 13, 6),
      bar_block(erratic, {0, 138, 184, 50}, {0, 74, 184, 50}, {0, 74, 154, 50}, 14, 11, 3),
      bar_block(high_population, {0, 138, 184, 50}, {0, 74, 184, 50}, {0, 74, 154, 50}, 14, 11, 3),
      split_block({0, 28, 184, 51}, 45, 30, 10, {0, 24, 184, 40}, {0, 24, 154, 40}, 28, 16, 6),
      bar_block(kNoText, {0, 80, 184, 30}, {0, 65, 184, 30}, {0, 65, 154, 30}, 21, 13, 6),
      split_block({23, 110, 46, 12}, 11, 8, 3, {23, 105, 46, 11}, {19, 105, 38, 11}, 10, 8, 3),
      split_block({69, 110, 46, 12}, 11, 8, 3, {69, 105, 46, 11}, {58, 105, 38, 11}, 10, 8, 3),
      split_block({115, 110, 46, 12}, 11, 8, 3, {115, 105, 46, 11}, {97, 105, 38, 11}, 10, 8, 3),
      bar_block(kNoText, {1, 125, 87, 25}, {}, {}, 18, 15, 3),
      bar_block(kNoText, {1, 150, 87, 28}, {}, {}, 23, 15, 5),
      split_block({}, 18, 15, 3, {1, 62, 90, 16}, {1, 62, 75, 16}, 14, 11, 3),
      bar_block(kNoText, {94, 125, 87, 25}, {}, {}, 18, 15, 3),
      bar_block(kNoText, {94, 150, 87, 28}, {}, {}, 23, 15, 5),
      split_block({}, 18, 15, 3, {92, 62, 90, 16}, {77, 62, 75, 16}, 14, 11, 3),
  };
  const DashboardSpacing tile;
  expect_layouts(tile, expected);
}

// The insecticide and the flow reducer and blower tiles place their boxes
// in size class 1 (first item) and 2 (second item).
std::vector<ExpectedItem> wide_and_small(TableText text, Rect wide, int32_t wide_font, int32_t wide_min,
                                         int32_t wide_reduction, Rect small, int32_t font, int32_t min_font,
                                         int32_t reduction) {
  // Both items carry the same text, but each class has its own fonts. Further entries of the block
  // are expected to be unused.
  return {{1, text, wide, wide_font, wide_min, wide_reduction}, {2, text, small, font, min_font, reduction}};
}

TEST(TileTextTablesTest, InsecticideTables) {
  // The scale joins two conversions, pounds to kilograms and acres to hectares: 0.4536 * 2.47105
  // is about 1.12087, so 10 lbs/acre are about 11.2 kg/ha.
  const ExpectedRow rate{1,    kGrey,     kBlackText,              plain("%.1f"),        kNoText,
                         0.0f, 1.12087f, translated(" lbs/acre"), translated(" kg/ha"), kNoText};
  const DashboardInsecticide tile;
  expect_rows(tile, {label(0, kGrey, kWhiteText), label(1, kGrey, kBlackText), rate});
  const TableText title = translated("Insecticide");
  expect_layout_items(tile, {
                                wide_and_small(title, {1, 0, 152, 25}, 21, 13, 6, {0, 2, 70, 25}, 15, 10, 3),
                                wide_and_small(kNoText, {17, 30, 120, 25}, 26, 16, 6, {0, 30, 73, 25}, 21, 12, 6),
                                wide_and_small(kNoText, {17, 58, 120, 25}, 26, 16, 6, {0, 58, 73, 25}, 21, 12, 6),
                            });
}

TEST(TileTextTablesTest, FlowReducerBlowerTables) {
  ExpectedRow title = label(0, kGrey, kWhiteText);
  // label() leaves the no-value text empty, but in this tile the title and the state box carry
  // dashes.
  title.placeholder = plain("--");
  // Inches of water to kilopascals: 10 inH2O are about 2.5 kPa. The first units text starts with a
  // space and the metric one does not, and both are compared as they stand.
  const ExpectedRow pressure{1,    kGrey,     kBlackText,           plain("%.1f"),     kNoText,
                             0.0f, 0.249089f, translated(" inH2O"), translated("kPa"), plain("--")};
  ExpectedRow state = label(1, kGrey, kBlackText);
  state.placeholder = plain("--");
  const DashboardFlowReducerBlowerControl tile;
  expect_rows(tile, {title, pressure, state, pressure, pressure});
  // Used for boxes 1 and 3, which therefore share one rectangle in each class, just as boxes 2 and
  // 4 share the lower one. Both boxes of the upper pair are pressures; the lower pair is the state
  // and a pressure.
  const std::vector<ExpectedItem> upper =
      wide_and_small(kNoText, {18, 26, 116, 25}, 21, 13, 6, {0, 26, 70, 25}, 15, 10, 3);
  const std::vector<ExpectedItem> lower =
      wide_and_small(kNoText, {18, 53, 116, 25}, 21, 13, 6, {0, 53, 70, 25}, 15, 10, 3);
  expect_layout_items(
      tile, {wide_and_small(translated("CCS"), {0, 0, 152, 20}, 21, 13, 6, {0, 2, 70, 20}, 21, 13, 6), upper, lower,
             upper, lower});
}

TEST(TileTextTablesTest, GyroRows) {
  // The format is translatable here, unlike the plain number formats of the other tiles. The units
  // are the same in both systems, which fits the scale of 1.
  const ExpectedRow turn_rate{0,    kGrey, kBlackText,            translated("%.2f"),    kNoText,
                              0.0f, 1.0f,  translated(" deg/s"), translated(" deg/s"), plain("--")};
  const DashboardGyro tile;
  expect_rows(tile, {label(0, kGrey, kBlackText), turn_rate});
}

// The long title (wide cells) and the short one (small cells) of each box.
TEST(TileTextTablesTest, StreamingCoverageTitles) {
  // One element per box, in box order. Box 2 must have no text in either class.
  const struct {
    TableText long_title;
    TableText short_title;
  } expected[] = {
      {translated("Streaming Coverage"), translated("Streaming\nCoverage")},
      {translated("Pending"), translated("Pending")},
      {kNoText, kNoText},
      {translated("Streaming Coverage\nDisabled"), translated("Streaming\nCoverage\nDisabled")},
  };
  const DashboardStreamingCoverage tile;
  // The loop below reads four elements of both the expected titles and the layouts, so the count
  // has to be settled first.
  ASSERT_EQ(tile.text_box_count(), 4);
  const TileTextBoxLayout* layouts = tile.text_box_layouts();
  ASSERT_NE(layouts, nullptr);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "box " << k);
    const auto& entries = layouts[k].entries;
    // The wide cell must be the first entry and the small cell the second. Rectangles and fonts
    // are not compared in this test.
    EXPECT_EQ(entries[0].size_class, kWideTileClass);
    expect_table_text(entries[0].text, expected[k].long_title, "long title");
    EXPECT_EQ(entries[1].size_class, kSmallTileClass);
    expect_table_text(entries[1].text, expected[k].short_title, "short title");
  }
}

}  // namespace
}  // namespace Gui::test::tile_tables
