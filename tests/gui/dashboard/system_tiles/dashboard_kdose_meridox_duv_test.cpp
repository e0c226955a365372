// The kDose Meridox row chart in the bottom strip: its scale about the
// target or the rows' mean, the bars' heights and colours, the below-scale
// marker, eight slots at least, the section band of a kDose HD product,
// the header and scale labels, and bars of no height on a scale without
// span.
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_duv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"

namespace Gui::test {
namespace {

// The strip's tile rect in layout 4: 5, 389, 546 x 84. With eight slots a
// slot is 63 pixels wide and its 37-pixel bar starts 55 pixels into it,
// from the tile's left edge.
constexpr int kStripX = 5;
constexpr int kStripY = 389;

int bar_middle(int row) { return kStripX + 63 * row + 55 + 18; }

// A row's flow state (0: the row is in no section) and rate.
struct RowValue {
  uint8_t state;
  float rate;
};

// Rows of section 0, commanded on, after each other from row 0.
KDoseStatusRecord rows_of(int product, std::initializer_list<RowValue> rows, float target = 10) {
  KDoseStatusRecord block{};
  KDoseProductStatus& p = block.products[static_cast<std::size_t>(product)];
  p.target = target;
  int i = 0;
  for (const RowValue& row : rows) {
    if (row.state != 0) {
      kdose_test_row(p, i, row.state, row.rate);
      p.rows[static_cast<std::size_t>(i)].commanded = 1;
    }
    ++i;
  }
  return block;
}

class KDoseMeridoxChartTest : public LiquidTileTest {};

TEST_F(KDoseMeridoxChartTest, BarsOfAMeridoxProductStandOnItsTargetInTheirStateColours) {
  post_config(fertility_config({kMeridox}, {90}));
  // Target 10 with a 90 % band: 8 to 12, so a rate of 10 fills half the chart.
  post_kdose(rows_of(0, {{1, 10}, {4, 10}, {6, 10}, {7, 10}, {2, 12}, {1, 20}, {0, 10}}));
  DashboardKDoseMeridoxDUV chart(0);
  EXPECT_EQ(paint(chart, kBottomStripClass), 9);
  EXPECT_EQ(chart.scale(), (KDoseMeridoxChartScale{8, 12, 10}));
  struct Case {
    int row;
    int height;
    int colour;
    Pixel pixel;
  };
  const Case cases[] = {
      {0, 41, 19, {0, 255, 0}}, {1, 41, 20, {255, 255, 0}}, {2, 41, 21, {255, 0, 0}},  {3, 41, 21, {255, 0, 0}},
      {4, 82, 19, {0, 255, 0}}, {5, 82, 19, {0, 255, 0}},   {6, 0, -1, kDarkRedPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(chart.row_bar(c.row).height, c.height);
    EXPECT_EQ(chart.row_bar(c.row).top, 1 + 82 - c.height);
    EXPECT_EQ(chart.row_bar(c.row).colour, c.colour);
    EXPECT_EQ(chart.row_bar(c.row).marker, -1);
    EXPECT_EQ(at(bar_middle(c.row), kStripY + 78), c.pixel);
  }
  // Above a half-height bar the body shows; beside a bar too.
  EXPECT_EQ(at(bar_middle(0), kStripY + 30), kDarkRedPixel);
  EXPECT_EQ(at(kStripX + 63 + 50, kStripY + 78), kDarkRedPixel);
  EXPECT_FALSE(chart.framed());
  EXPECT_FALSE(chart.section_band_shown());
  EXPECT_EQ(chart.chart_rect(), (Rect{41, 1, 504, 82}));
}

TEST_F(KDoseMeridoxChartTest, ARowBelowTheScaleHasAWhiteMarkerAndNoBar) {
  post_config(fertility_config({kMeridox}, {90}));
  post_kdose(rows_of(0, {{1, 5}, {1, 8}}));
  DashboardKDoseMeridoxDUV chart(0);
  paint(chart, kBottomStripClass);
  EXPECT_EQ(chart.row_bar(0).height, 0);
  EXPECT_EQ(chart.row_bar(0).marker, 1);
  EXPECT_EQ(chart.row_geometry(0).marker, (Rect{54, 63, 37, 18}));
  // The downward triangle: wide at its top, a point at its bottom.
  EXPECT_EQ(at(kStripX + 54 + 18, kStripY + 66), (Pixel{255, 255, 255}));
  EXPECT_EQ(at(kStripX + 56, kStripY + 66), kDarkRedPixel);
  // At the scale's bottom exactly: no bar, no marker.
  EXPECT_EQ(chart.row_bar(1).height, 0);
  EXPECT_EQ(chart.row_bar(1).marker, -1);
}

TEST_F(KDoseMeridoxChartTest, SixRowsTakeTheLeftThreeQuartersOfEightSlots) {
  post_config(fertility_config({kMeridox}));
  post_kdose(rows_of(0, {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}}));
  DashboardKDoseMeridoxDUV chart(1);
  EXPECT_EQ(chart.tile_id(), 74u);
  post_config(fertility_config({kMeridox, kMeridox}));
  post_kdose(rows_of(1, {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}}));
  paint(chart, kBottomStripClass);
  EXPECT_EQ(chart.row_count(), 6);
  EXPECT_EQ(chart.slot_count(), 8);
  EXPECT_EQ(chart.bar_width(), 37);
  const Rect last = chart.row_geometry(5).cell;
  EXPECT_EQ(last.x + last.w, 41 + 504 * 3 / 4);
  EXPECT_EQ(chart.row_geometry(5).bar, (Rect{41 + 315 + 14, 1, 37, 82}));
  EXPECT_EQ(at(bar_middle(5), kStripY + 78), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(bar_middle(6), kStripY + 78), kDarkRedPixel);
}

TEST_F(KDoseMeridoxChartTest, AKDoseHdProductWithSectionsCentresOnItsRowsAndShowsItsBand) {
  PlanterConfig config = fertility_config({kHd});
  FertilityProduct* product = config.mutable_fertility()->mutable_product(0);
  product->set_section_count(3);
  for (const int section : {0, 0, 1, 1, -1, 2, 2, 2}) product->add_row_section(section);
  post_config(config);
  post_system_info(0, {0, 0, 1, 1, -1, 2, 2, 2});
  KDoseStatusRecord block = rows_of(0, {{1, 4}, {1, 6}, {0, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}});
  // Section 1 (rows 2 and 3) is not commanded on.
  block.products[0].rows[3].commanded = 0;
  post_kdose(block);
  DashboardKDoseMeridoxDUV chart(0);
  paint(chart, kBottomStripClass);
  // Mean of the positive rates of the rows (state aside): 5, reaching 4 and 6.
  EXPECT_EQ(chart.scale(), (KDoseMeridoxChartScale{0, 10, 5}));
  EXPECT_TRUE(chart.section_band_shown());
  EXPECT_EQ(chart.chart_rect(), (Rect{41, 1, 504, 64}));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(chart.box(i).hidden()) << i;
  for (int i = 4; i <= 6; ++i) EXPECT_FALSE(chart.box(i).hidden()) << i;

  ASSERT_EQ(chart.band_count(), 3);
  EXPECT_EQ(chart.band(0).rect, (Rect{41, 68, 126, 14}));
  EXPECT_TRUE(chart.band(0).applying);
  EXPECT_EQ(chart.band(1).rect, (Rect{41 + 126, 68, 126, 14}));
  EXPECT_FALSE(chart.band(1).applying);  // its first row is not a row
  EXPECT_EQ(chart.band(2).rect, (Rect{41 + 315, 68, 189, 14}));
  EXPECT_EQ(at(kStripX + 41 + 63, kStripY + 75), (Pixel{255, 0, 255}));
  EXPECT_TRUE(near(at(kStripX + 41 + 189, kStripY + 75), {255, 128, 255})) << at(kStripX + 41 + 189, kStripY + 75);
  EXPECT_EQ(at(kStripX + 41 + 4 * 63 + 31, kStripY + 75), kDarkRedPixel);  // row 4 has no section
  // The band's black outline, a pixel line across its top edge.
  EXPECT_TRUE(near(at(kStripX + 41 + 63, kStripY + 68), {128, 0, 128})) << at(kStripX + 41 + 63, kStripY + 68);

  // Row 3 lies in the flagged section: yellow-green; row 0 green.
  EXPECT_EQ(chart.row_bar(3).colour, 6);
  EXPECT_EQ(chart.row_bar(0).colour, 19);
  EXPECT_EQ(chart.row_bar(2).colour, -1);
  EXPECT_EQ(chart.row_bar(3).height, 32);
  EXPECT_EQ(at(bar_middle(3), kStripY + 60), (Pixel{128, 255, 0}));
}

TEST_F(KDoseMeridoxChartTest, AScaleWithoutSpanDrawsEveryBarWithNoHeight) {
  struct Case {
    const char* name;
    PlanterConfig config;
    float target;
  };
  const Case cases[] = {
      {"Meridox target 0", fertility_config({kMeridox}), 0},
      {"kDose: no scale", fertility_config({kPlain}), 10},
      {"no product", PlanterConfig{}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(c.config);
    post_kdose(rows_of(0, {{1, 10}, {4, 0}, {6, -3}}, c.target));
    DashboardKDoseMeridoxDUV chart(0);
    paint(chart, kBottomStripClass);
    EXPECT_EQ(chart.scale().top, chart.scale().bottom);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(chart.row_bar(row).height, 0) << row;
      EXPECT_EQ(chart.row_bar(row).top, 83) << row;
    }
    EXPECT_EQ(at(bar_middle(0), kStripY + 78), kDarkRedPixel);
    EXPECT_EQ(at(bar_middle(1), kStripY + 78), kDarkRedPixel);
    // The negative rate lies below the scale.
    EXPECT_EQ(chart.row_bar(2).marker, 1);
    EXPECT_EQ(at(bar_middle(2), kStripY + 70), (Pixel{255, 255, 255}));
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(chart.box(i).hidden()) << i;
  }
}

TEST_F(KDoseMeridoxChartTest, TheHeaderNamesTheProductsTypeAndBlend) {
  PlanterConfig config = fertility_config({kHd, kMeridox});
  config.mutable_fertility()->mutable_product(1)->set_blend_name("Starter 10-34");
  post_config(config);
  DashboardKDoseMeridoxDUV first(0);
  DashboardKDoseMeridoxDUV second(1);
  paint(first, kBottomStripClass);
  paint(second, kBottomStripClass);
  EXPECT_EQ(box_text(first.box(0)), "kDose HD Product 1");
  EXPECT_EQ(box_text(second.box(0)), "Meridox Starter 10-34");
  EXPECT_EQ(first.box(0).rect(), (Rect{kStripX + 180, kStripY + 5, 220, 15}));
}

TEST_F(KDoseMeridoxChartTest, TheScaleLabelsShowTheHalfwayMarksInTheDisplayUnits) {
  post_config(fertility_config({kMeridox}, {90}));
  post_kdose(rows_of(0, {{1, 10}}));
  struct Case {
    int units;
    const char* upper;
    const char* middle;
    const char* lower;
  };
  for (const Case& c : {Case{0, "11.0", "10.0", "9.0"}, Case{1, "102.9", "93.5", "84.2"}}) {
    SCOPED_TRACE(c.units);
    post_units(c.units);
    DashboardKDoseMeridoxDUV chart(0);
    paint(chart, kBottomStripClass);
    EXPECT_EQ(box_text(chart.box(1)), c.upper);
    EXPECT_EQ(box_text(chart.box(2)), c.middle);
    EXPECT_EQ(box_text(chart.box(3)), c.lower);
    EXPECT_EQ(chart.box(2).rect(), (Rect{kStripX + 1, kStripY + 32, 40, 20}));
    for (int i = 4; i <= 6; ++i) EXPECT_TRUE(chart.box(i).hidden()) << i;
  }
}

TEST_F(KDoseMeridoxChartTest, InTheNarrowStripTheChartShrinksWithIt) {
  post_config(fertility_config({kMeridox}, {90}));
  post_kdose(rows_of(0, {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 12}}));
  DashboardKDoseMeridoxDUV chart(0);
  // Layout 10: tile 87, 389, 464 x 84; the chart is 423 instead of 505 wide.
  paint_in(chart, 10, kBottomStripSlot);
  const double scale = 423.0 / 505;
  const int last_bar = 87 + 41 + static_cast<int>((63 * 7 + 14 + 18) * scale);
  EXPECT_EQ(at(last_bar, kStripY + 50), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(last_bar - 23, kStripY + 50), kDarkRedPixel);  // left of the last bar, 31 pixels shrunk
}

TEST_F(KDoseMeridoxChartTest, ItSubscribesToTheSecondTickConfigurationUnitsModeDrivesAndLiquidData) {
  DashboardKDoseMeridoxDUV chart(0);
  chart.place(0, nullptr, gui_data(), kBottomStripClass, {5, 389, 546, 84});
  const auto& entries = model().subscribers();
  const auto entry =
      std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.subscriber == &chart; });
  ASSERT_NE(entry, entries.end());
  EXPECT_EQ(entry->masks, (std::array<uint32_t, 4>{0xc1410, 0x4, 0, 0x2}));
  EXPECT_TRUE(chart.enabled());
}

}  // namespace
}  // namespace Gui::test
