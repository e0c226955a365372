// The text-box tables of the average seed spacing tile and of the two
// Lintrel liquid tiles, row by row and layout entry by layout entry.
#include <gtest/gtest.h>

#include <span>

#include "gui/dashboard/seeding_tiles/dashboard_seeding_tables.h"
#include "gui/dashboard/system_tiles/lintrel_liquid_tile_tables.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/widgets/rect.h"

namespace Gui::test {
namespace {

struct TileBoxRowCase {
  int style;
  RgbColor fg;
  const char* format;  // null: none
  const char* format2;
  float threshold;
  float metric_factor;
  const char* units;  // null: none
  const char* metric_units;
  const char* invalid_text;
};

struct TilePlaceCase {
  const char* text;  // null: none
  Rect rect;
  int font;
  int min_font;
  int fit;
};

// Each box: its wide (size class 1) and small (size class 2) places.
struct TileLayoutCase {
  TilePlaceCase wide;
  TilePlaceCase small;
};

void expect_tile_rows(std::span<const TileTextBoxFormat> table, std::span<const TileBoxRowCase> rows) {
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TileTextBoxFormat& row = table[i];
    const TileBoxRowCase& want = rows[i];
    EXPECT_EQ(row.id, static_cast<int>(i));
    EXPECT_EQ(row.style, want.style) << i;
    EXPECT_EQ(row.bg, kTileBoxGrey) << i;
    EXPECT_EQ(row.fg, want.fg) << i;
    EXPECT_STREQ(row.format.plain_text(), want.format) << i;
    EXPECT_STREQ(row.format2.plain_text(), want.format2) << i;
    EXPECT_FLOAT_EQ(row.threshold, want.threshold) << i;
    EXPECT_FLOAT_EQ(row.scale, want.metric_factor) << i;
    EXPECT_STREQ(row.units_text.text_spec().message_id, want.units) << i;
    EXPECT_STREQ(row.alt_units_text.text_spec().message_id, want.metric_units) << i;
    EXPECT_STREQ(row.placeholder.plain_text(), want.invalid_text) << i;
  }
}

void expect_tile_place(const TileLayoutEntry& entry, int size_class, const TilePlaceCase& want) {
  EXPECT_EQ(entry.size_class, size_class);
  EXPECT_STREQ(entry.text.text_spec().message_id, want.text);
  EXPECT_EQ(entry.rect, want.rect);
  EXPECT_EQ(entry.halign, kTileBoxCentred);
  EXPECT_EQ(entry.font_size, want.font);
  EXPECT_EQ(entry.min_font_size, want.min_font);
  EXPECT_EQ(entry.suffix_shrink, want.fit);
}

void expect_tile_layouts(std::span<const TileTextBoxLayout> table, std::span<const TileLayoutCase> layouts) {
  ASSERT_EQ(table.size(), layouts.size());
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].index, static_cast<int>(i));
    expect_tile_place(table[i].entries[0], kWideTileClass, layouts[i].wide);
    expect_tile_place(table[i].entries[1], kSmallTileClass, layouts[i].small);
  }
}

const RgbColor kCaseBlack{0, 0, 0};
const RgbColor kCaseWhite{1, 1, 1};
const TileBoxRowCase kCaseTextRow{0, kCaseBlack, nullptr, nullptr, 0.0f, 1.0f, nullptr, nullptr, nullptr};

TEST(LiquidAndSpacingTileTablesTest, AverageSeedSpacingWholeFrom99Point9InCentimetresWhenMetric) {
  const TileBoxRowCase rows[] = {
      kCaseTextRow,
      {0, kCaseBlack, "%.1f", "%.0f", 99.9f, 2.54f, " in", " cm", "--"},
  };
  expect_tile_rows(average_spacing_rows, rows);
  const TileLayoutCase layouts[] = {
      {{"Seed Spacing", {1, 0, 152, 38}, 21, 13, 6}, {"Seed\nSpacing", {0, 2, 70, 37}, 15, 10, 3}},
      {{nullptr, {1, 38, 152, 42}, 28, 16, 6}, {nullptr, {0, 40, 70, 38}, 26, 16, 6}},
  };
  expect_tile_layouts(average_spacing_layouts, layouts);
}

TEST(LiquidAndSpacingTileTablesTest, LNLiquidTitleAndBoxedValue) {
  const TileBoxRowCase rows[] = {
      {0, kCaseWhite, nullptr, nullptr, 0.0f, 1.0f, nullptr, nullptr, nullptr},
      {1, kCaseBlack, "%.1f", nullptr, 0.0f, 1.0f, nullptr, nullptr, "--"},
  };
  expect_tile_rows(ln_liquid_rows, rows);
  const TileLayoutCase layouts[] = {
      {{nullptr, {1, 2, 152, 34}, 21, 13, 6}, {nullptr, {0, 2, 70, 34}, 15, 10, 3}},
      {{nullptr, {19, 36, 114, 48}, 21, 12, 6}, {nullptr, {0, 36, 71, 48}, 21, 12, 6}},
  };
  expect_tile_layouts(ln_liquid_layouts, layouts);
}

TEST(LiquidAndSpacingTileTablesTest, LNLiquidStatusPressureAndRateWithTheirMetricFactors) {
  const TileBoxRowCase rows[] = {
      kCaseTextRow,
      {0, kCaseBlack, "%.0f", nullptr, 0.0f, 6.894763f, nullptr, nullptr, "--"},
      kCaseTextRow,
      {0, kCaseBlack, "%.1f", nullptr, 0.0f, 9.353957f, nullptr, nullptr, "--"},
      kCaseTextRow,
  };
  expect_tile_rows(ln_liquid_status_rows, rows);
  const TileLayoutCase layouts[] = {
      {{nullptr, {77, 0, 76, 42}, 21, 13, 6}, {nullptr, {0, 42, 70, 18}, 14, 11, 3}},
      {{nullptr, {77, 38, 76, 42}, 28, 16, 6}, {nullptr, {0, 59, 70, 23}, 21, 12, 6}},
      {{nullptr, {0, 0, 76, 42}, 21, 13, 6}, {nullptr, {0, 0, 70, 17}, 14, 11, 3}},
      {{nullptr, {0, 38, 76, 42}, 28, 16, 6}, {nullptr, {0, 17, 70, 23}, 21, 12, 6}},
      {{"No Sensors\nSupported", {0, 0, 164, 94}, 28, 16, 6}, {"No\nSensors\nSupported", {0, 0, 81, 94}, 21, 12, 6}},
  };
  expect_tile_layouts(ln_liquid_status_layouts, layouts);
}

}  // namespace
}  // namespace Gui::test
