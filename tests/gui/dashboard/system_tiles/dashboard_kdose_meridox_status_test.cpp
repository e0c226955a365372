// The kDose Meridox status tile: its header texts, status and columns, the
// gradient around the target with its markers (at the left edge when the
// target is 0), and the lowest and highest rows with their frames.
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

// The large cell's tile: 5, 5, 184 x 180; its gradient 5, 85, 184 x 30.
constexpr int kLargeX = 5;
constexpr int kLargeY = 5;

struct Row {
  uint8_t state;
  float rate;
};

// Rows 50 to 53, in no section of their own, hold the figures of sections 0 to 3.
constexpr int kSectionFiguresRow = 50;

// A product in a flow state (0: not enabled) whose sections have the rates
// and targets given, a Meridox product measuring the first rate, and its
// rows from row 0 (state 0: in no section).
KDoseProductStatus product_block(std::initializer_list<float> rates, std::initializer_list<float> targets,
                                 std::initializer_list<Row> rows = {}, uint8_t state = 1, uint8_t applying = 1) {
  KDoseProductStatus p{};
  p.enabled = state != 0 ? 1 : 0;
  p.flow_state_rate = state;
  p.flow_state_monitor = state;
  p.running_modules = applying;
  // The longer list sets the number of sections; a figure missing from the shorter one stays 0,
  // which still counts as a value, unlike a negative one.
  p.section_count = static_cast<int32_t>(std::max(rates.size(), targets.size()));
  // An empty list has no first element to read, hence the test of its size.
  p.average_measured = rates.size() > 0 ? *rates.begin() : 0.0f;
  // A section finds its rate and target through its first row, so both are stored in row 50 + j.
  // The test rows start at 0 and stay clear of these.
  for (int j = 0; j < p.section_count; ++j) p.sections[static_cast<std::size_t>(j)].first_row = kSectionFiguresRow + j;
  int i = 0;
  for (const float rate : rates) p.rows[static_cast<std::size_t>(kSectionFiguresRow + i++)].module_rate = rate;
  i = 0;
  for (const float target : targets) p.rows[static_cast<std::size_t>(kSectionFiguresRow + i++)].vr_target = target;
  i = 0;
  for (const Row& row : rows) {
    // A row of state 0 is not written but still takes up its index: {1, 9}, {0, 11}, {4, 12} fills
    // rows 0 and 2 and leaves row 1 zeroed.
    if (row.state != 0) kdose_test_row(p, i, row.state, row.rate);
    ++i;
  }
  return p;
}

// The other products of the record stay zeroed.
KDoseStatusRecord first_product(const KDoseProductStatus& p) {
  KDoseStatusRecord block{};
  block.products[0] = p;
  return block;
}

// Boxes 0 to 2 are left out, so header texts have to be checked on their own. A box without width
// or height counts as not shown even when it is not hidden. The indices come in ascending order,
// as the expected lists must.
std::vector<int> shown_boxes(DashboardKDoseMeridoxStatus& tile) {
  std::vector<int> shown;
  for (int i = 3; i < DashboardKDoseMeridoxStatus::kBoxCount; ++i) {
    TextBox& box = tile.box(i);
    if (!box.hidden() && box.rect().w > 0 && box.rect().h > 0) shown.push_back(i);
  }
  return shown;
}

// A failed write ends this helper but not the SetUp that calls it.
void write_png(const std::string& path, int width, int height, RgbColor color) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

class KDoseMeridoxStatusTest : public LiquidTileTest {
 protected:
  void SetUp() override {
    LiquidTileTest::SetUp();
    // A failure of this assertion lies in SetUp itself, so the test body does not run without the
    // directory. The magenta of the pictures differs from the body colours and from the black
    // markers, so a pixel tells which of the three is on top.
    ASSERT_TRUE(std::filesystem::create_directory(folder_.file("images")));
    write_png(folder_.file("images/PopulationGradient.png"), 184, 30, {1, 0, 1});
    write_png(folder_.file("images/PopulationGradient152.png"), 152, 25, {1, 0, 1});
  }

  TempDir folder_;
  // This member uses the folder's path and therefore has to be declared after it.
  ScopedWorkingDir in_folder_{folder_.path()};
};

TEST_F(KDoseMeridoxStatusTest, ColumnsFollowTheLeadingSectionsWithRatesAndTargets) {
  struct Case {
    const char* name;
    FertilityProduct::ControlStyle style;
    KDoseProductStatus block;
    int size_class;
    int columns;
    std::vector<int> shown;
  };
  // Counting stops at the first section with a negative rate or target: rates 5, 5.2, -1, 4 give
  // two columns and the 4 is ignored. One column uses box 3, two use 4 and 5, three use 6 to 8,
  // four use 9 to 12. With a single column the six-tile cell shows the gradient labels 24 to 26
  // instead of the target boxes. The small cell stops at one column, and so does a Meridox
  // product, even with a second valid section.
  const Case cases[] = {
      {"a negative section ends the list",
       kHd,
       product_block({5.0f, 5.2f, -1, 4}, {5, 5, 5, 5}),
       kSixTileClass,
       2,
       {4, 5, 13, 15, 16}},
      {"one column in the small cell", kHd, product_block({5.0f, 5.2f, -1, 4}, {5, 5, 5, 5}), kSmallTileClass, 1, {3}},
      {"a negative target ends it too", kHd, product_block({5, 5, 5}, {5, -1, 5}), kSixTileClass, 1, {3, 24, 25, 26}},
      {"three sections", kPlain, product_block({1, 2, 3}, {1, 2, 3}), kTallTileClass, 3, {6, 7, 8, 13, 17, 18, 19}},
      {"four sections", kHd, product_block({1, 2, 3, 4}, {1, 2, 3, 4}), kWideTileClass, 4, {9, 10, 11, 12}},
      {"no section", kPlain, product_block({-1, 2}, {5, 5}), kSixTileClass, 0, {}},
      {"Meridox: one column", kMeridox, product_block({6, 2}, {7, 2}), kWideTileClass, 1, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(fertility_config({c.style}));
    post_kdose(first_product(c.block));
    DashboardKDoseMeridoxStatus tile(0);
    paint(tile, c.size_class);
    EXPECT_EQ(tile.column_count(), c.columns);
    EXPECT_EQ(shown_boxes(tile), c.shown);
  }
}

TEST_F(KDoseMeridoxStatusTest, AProductWithoutAValidConfigReadsNoValidConfig) {
  struct Case {
    const char* name;
    PlanterConfig config;
    int size_class;
    int no_valid_box;
    int config_box;
  };
  // The two words need boxes that suit the cell: 3 and 13 in the large and six-tile cells, 2 and 3
  // in the wide and small ones. Box 2 otherwise holds the units and box 13 the target label.
  const Case cases[] = {
      {"no product configured, large cell", PlanterConfig{}, kLargeTileClass, 3, 13},
      {"a disabled product, large cell", fertility_config({kDisabled}), kLargeTileClass, 3, 13},
      {"a disabled product, six-tile cell", fertility_config({kDisabled}), kSixTileClass, 3, 13},
      {"a disabled product, wide cell", fertility_config({kDisabled}), kWideTileClass, 2, 3},
      {"a disabled product, small cell", fertility_config({kDisabled}), kSmallTileClass, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(c.config);
    // The block's figures of a product once configured do not show.
    post_kdose(first_product(product_block({5.0f, 5.25f}, {4.5f, 6}, {{1, 5}, {1, 6}})));
    DashboardKDoseMeridoxStatus tile(0);
    paint(tile, c.size_class);
    EXPECT_FALSE(tile.configured());
    EXPECT_EQ(box_text(tile.box(0)), "Product 1");
    EXPECT_EQ(box_text(tile.box(c.no_valid_box)), "No Valid");
    EXPECT_EQ(box_text(tile.box(c.config_box)), "Config");
    std::vector<int> expected = {c.no_valid_box, c.config_box};
    std::sort(expected.begin(), expected.end());
    // Box 2 is taken out because shown_boxes does not report the header boxes; its text has been
    // checked above.
    expected.erase(std::remove(expected.begin(), expected.end(), 2), expected.end());
    EXPECT_EQ(shown_boxes(tile), expected);
    EXPECT_FALSE(tile.gradient_shown());
    EXPECT_FALSE(tile.rows_shown());
  }
}

TEST_F(KDoseMeridoxStatusTest, AProductEnabledLaterShowsItsFiguresAndTheTargetLabelAgain) {
  post_config(fertility_config({kDisabled}));
  post_kdose(first_product(product_block({5.0f, 5.25f}, {4.5f, 6})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kLargeTileClass);
  // Box 13 has to read "Config" first, otherwise the check for "Target" below would not prove that
  // the label is written back.
  ASSERT_EQ(box_text(tile.box(13)), "Config");

  post_config(fertility_config({kHd}));
  paint(tile, kLargeTileClass);
  EXPECT_TRUE(tile.configured());
  EXPECT_EQ(tile.column_count(), 2);
  EXPECT_EQ(box_text(tile.box(4)), "5.0");
  EXPECT_EQ(box_text(tile.box(5)), "5.2");
  EXPECT_EQ(box_text(tile.box(13)), "Target");
  // Box 3 held "No Valid" before. Two columns use boxes 4 and 5, so a box 3 left visible would
  // keep the old text on the tile.
  EXPECT_TRUE(tile.box(3).hidden());
}

TEST_F(KDoseMeridoxStatusTest, RatesAndTargetsShowWhileTheTileHasAStatus) {
  post_config(fertility_config({kHd}));
  // The rate 5.25 is exactly halfway between two tenths and reads "5.2", ending on the even digit.
  post_kdose(first_product(product_block({5.0f, 5.25f}, {4.5f, 6})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kLargeTileClass);
  EXPECT_EQ(box_text(tile.box(4)), "5.0");
  EXPECT_EQ(box_text(tile.box(5)), "5.2");
  EXPECT_EQ(box_text(tile.box(15)), "4.5");
  EXPECT_EQ(box_text(tile.box(16)), "6.0");
  EXPECT_EQ(tile.box(5).rect(), (Rect{kLargeX + 97, kLargeY + 28, 82, 51}));
  EXPECT_EQ(box_text(tile.box(13)), "Target");

  post_units(1);
  // An update that is not forced is enough to convert the figures: 5 gallons per acre are about
  // 46.77 litres per hectare, shown as 46.8.
  tile.update(gui_data(), false);
  EXPECT_EQ(box_text(tile.box(4)), "46.8");
  EXPECT_EQ(box_text(tile.box(2)), "L / Hectare");

  // State 0 also clears the enabled flag. The two columns stay in place and show dashes instead of
  // the rates and targets still in the record.
  post_kdose(first_product(product_block({5.0f, 5.25f}, {4.5f, 6}, {}, 0)));
  tile.update(gui_data(), false);
  EXPECT_EQ(tile.status(), 0);
  EXPECT_EQ(box_text(tile.box(4)), "--");
  EXPECT_EQ(box_text(tile.box(16)), "--");
}

TEST_F(KDoseMeridoxStatusTest, AMeridoxProductShowsItsRateAgainstItsMeridoxTarget) {
  post_config(fertility_config({kMeridox}, {90}));
  // The section target of -1 would end the columns of a kDose HD product. Here the column remains,
  // because a Meridox product takes its target from the product itself, set on the next line.
  KDoseProductStatus block = product_block({9}, {-1});
  block.target = 10;
  post_kdose(first_product(block));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kSixTileClass);
  EXPECT_EQ(box_text(tile.box(3)), "9.0");
  EXPECT_EQ(box_text(tile.box(14)), "10.0");
  EXPECT_TRUE(tile.gradient_shown());
  // A band of 90 % allows 1 either side of the target 10, and the gradient spans two such steps
  // each way, 8 to 12. The rate 9 then lies at (9 - 8) / 4 of the width, pixel 46.
  EXPECT_NEAR(tile.gradient_low(), 8, 1e-9);
  EXPECT_NEAR(tile.gradient_high(), 12, 1e-9);
  EXPECT_EQ(tile.product_marker_x(), 46);  // a quarter of 184
}

TEST_F(KDoseMeridoxStatusTest, TheHeaderShowsTheBlendTheFieldsProductAndTheUnits) {
  PlanterConfig config = fertility_config({kHd, kHd});
  config.mutable_fertility()->mutable_product(0)->set_blend_name("Starter");
  post_config(config);
  // The field's products are matched to the tiles by their position. They fill box 1, while box 0
  // takes the planter's own blend name or, without one, the product number.
  veltrin::protobuf::FieldConfig field;
  field.add_liquid_product()->set_blend_name("Field mix A");
  field.add_liquid_product()->set_blend_name("Field mix B");
  post_field_config(field);
  DashboardKDoseMeridoxStatus first(0);
  DashboardKDoseMeridoxStatus second(1);
  EXPECT_EQ(second.tile_id(), 29u);
  paint(first, kWideTileClass);
  paint(second, kWideTileClass);
  EXPECT_EQ(box_text(first.box(0)), "Starter");
  EXPECT_EQ(box_text(second.box(0)), "Product 2");
  EXPECT_EQ(box_text(first.box(1)), "Field mix A");
  EXPECT_EQ(box_text(second.box(1)), "Field mix B");
  EXPECT_EQ(box_text(first.box(2)), "Gal / Acre");
  EXPECT_EQ(second.box(1).rect(), (Rect{397, 5 + 23, 154, 17}));

  // A field without products has to empty the box; otherwise the previous field's blend would stay
  // on display.
  post_field_config(veltrin::protobuf::FieldConfig{});
  second.update(gui_data(), false);
  EXPECT_EQ(box_text(second.box(1)), "");
}

TEST_F(KDoseMeridoxStatusTest, AGoodProductNotApplyingIsYellowInItsFrameOnAGreenBody) {
  post_config(fertility_config({kHd}));
  // The flow state is good, but no modules are running. That gives status 3, which colours the
  // frame yellow and leaves the body green.
  post_kdose(first_product(product_block({5}, {5}, {}, 1, 0)));
  DashboardKDoseMeridoxStatus tile(0);
  EXPECT_EQ(paint(tile, kSixTileClass), 3);
  EXPECT_EQ(at(kLargeX + 3, kLargeY + 112), kGreenPixel);  // the body
  // This point lies 2 pixels left of the tile's own rectangle, in the frame around it.
  EXPECT_EQ(at(kLargeX - 2, kLargeY + 60), kYellowPixel);  // the frame band

  // With modules running, the flow state itself becomes the status, and state 5 turns the body
  // red.
  post_kdose(first_product(product_block({5}, {5}, {}, 5, 1)));
  EXPECT_EQ(paint(tile, kSixTileClass), 5);
  EXPECT_EQ(at(kLargeX + 3, kLargeY + 112), (Pixel{255, 0, 0}));
}

TEST_F(KDoseMeridoxStatusTest, TheGradientSpansTwoBandsEitherSideOfTheTargetWithAMarkerPerRow) {
  struct Case {
    const char* name;
    std::initializer_list<int> alerts;
  };
  // Both cases expect the same range, so a product without a band of its own is treated like one
  // with 90 %.
  for (const Case& c : {Case{"band 90", {90}}, Case{"no band for the product", {}}}) {
    SCOPED_TRACE(c.name);
    post_config(fertility_config({kHd}, c.alerts));
    // On the range 8 to 12 over 184 pixels, the rate 9 falls on 46. The rate 12 would fall on 184
    // and 20 far beyond it; both are held at the last pixel, 183.
    post_kdose(first_product(product_block({10}, {10}, {{1, 9}, {0, 11}, {4, 12}, {1, 20}})));
    DashboardKDoseMeridoxStatus tile(0);
    paint(tile, kLargeTileClass);
    ASSERT_TRUE(tile.gradient_shown());
    EXPECT_NEAR(tile.gradient_low(), 8, 1e-9);
    EXPECT_NEAR(tile.gradient_high(), 12, 1e-9);
    EXPECT_EQ(tile.product_marker_x(), 92);
    // Markers are numbered without gaps. Row 1 is in no section and has none, so marker 1 belongs
    // to row 2 and marker 2 to row 3.
    ASSERT_EQ(tile.marker_count(), 3);
    EXPECT_EQ(tile.row_marker_x(0), 46);
    EXPECT_EQ(tile.row_marker_x(1), 183);
    EXPECT_EQ(tile.row_marker_x(2), 183);
    // The labels stand for the quarter, half and three-quarter points of the range, not for its
    // ends.
    EXPECT_EQ(box_text(tile.box(24)), "9.0");
    EXPECT_EQ(box_text(tile.box(25)), "10.0");
    EXPECT_EQ(box_text(tile.box(26)), "11.0");
    // The picture, a product diamond reaching 12 pixels and a row diamond 7.
    EXPECT_EQ(at(kLargeX + 20, kLargeY + 83), kMagentaPixel);
    // Height 95 runs through the middle of the 30-pixel gradient, which begins at 80. Each diamond
    // is sampled once inside its reach and once just outside it.
    EXPECT_EQ(at(kLargeX + 92, kLargeY + 95), kBlackPixel);
    EXPECT_EQ(at(kLargeX + 92 + 10, kLargeY + 95), kBlackPixel);
    EXPECT_EQ(at(kLargeX + 92 + 14, kLargeY + 95), kMagentaPixel);
    EXPECT_EQ(at(kLargeX + 46 + 5, kLargeY + 95), kBlackPixel);
    EXPECT_EQ(at(kLargeX + 46 + 9, kLargeY + 95), kMagentaPixel);
  }
}

TEST_F(KDoseMeridoxStatusTest, AGradientWithATargetOfZeroKeepsEveryMarkerAtItsLeftEdge) {
  post_config(fertility_config({kHd}));
  // A target of 0 makes the range empty, so a position within it cannot be found by division. The
  // gradient is still shown, and even the rate 3, above the range, goes to the left edge and not
  // to the right.
  post_kdose(first_product(product_block({3}, {0}, {{1, 2}, {1, 0}})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kTallTileClass);
  ASSERT_TRUE(tile.gradient_shown());
  EXPECT_EQ(tile.gradient_low(), tile.gradient_high());
  EXPECT_EQ(tile.product_marker_x(), 0);
  EXPECT_EQ(tile.row_marker_x(0), 0);
  EXPECT_EQ(tile.row_marker_x(1), 0);
  // Tile 397, 5 (class 6): the diamond's right half at the gradient's left edge.
  EXPECT_EQ(at(397 + 2, 5 + 92), kBlackPixel);
  EXPECT_EQ(at(397 + 40, 5 + 92), kMagentaPixel);
}

TEST_F(KDoseMeridoxStatusTest, GradientOptionsLeaveOutThePictureOrTheWholeGradient) {
  post_config(fertility_config({kHd}));
  post_kdose(first_product(product_block({10}, {10})));
  {
    // The option holds until the end of its block, so the second half of the test does not inherit
    // it. With value 1 the body shows through where the picture was, and the markers remain.
    ScopedOption no_picture(opt::disable_gradients, 1);
    DashboardKDoseMeridoxStatus tile(0);
    paint(tile, kLargeTileClass);
    EXPECT_TRUE(tile.gradient_shown());
    EXPECT_EQ(at(kLargeX + 20, kLargeY + 83), kGreenPixel);
    EXPECT_EQ(at(kLargeX + 92, kLargeY + 95), kBlackPixel);
  }
  {
    // Value 2 also drops the markers and the labels.
    ScopedOption no_gradient(opt::disable_gradients, 2);
    DashboardKDoseMeridoxStatus tile(0);
    paint(tile, kLargeTileClass);
    EXPECT_FALSE(tile.gradient_shown());
    EXPECT_EQ(at(kLargeX + 92, kLargeY + 95), kGreenPixel);
    EXPECT_TRUE(tile.box(25).hidden());
  }
}

TEST_F(KDoseMeridoxStatusTest, WithLimitedRefreshTheMarkersMoveOnlyOnAForcedUpdate) {
  // The first paint sets the marker to 92 in spite of the limit. The new rate 11 belongs at (11 -
  // 8) / 4 of 184, pixel 138, but an ordinary update leaves the marker where it was.
  ScopedOption limited(opt::limit_gradient_refresh, 1);
  post_config(fertility_config({kHd}));
  post_kdose(first_product(product_block({10}, {10}, {{1, 10}})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kLargeTileClass);
  EXPECT_EQ(tile.product_marker_x(), 92);
  post_kdose(first_product(product_block({11}, {10}, {{1, 10}})));
  tile.update(gui_data(), false);
  EXPECT_EQ(tile.product_marker_x(), 92);
  tile.update(gui_data(), true);
  EXPECT_EQ(tile.product_marker_x(), 138);
}

TEST_F(KDoseMeridoxStatusTest, TheLargeCellShowsTheFirstLowestAndHighestRowsInFrames) {
  post_config(fertility_config({kHd}));
  // Rates 3 and 7 both occur twice, and the earlier row wins each time: row 1 is lowest and row 2
  // highest. The last entry, with rate 1, is in no section and must not become the lowest.
  post_kdose(first_product(product_block({10}, {10}, {{1, 5}, {1, 3}, {6, 7}, {1, 3}, {1, 7}, {0, 1}})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kLargeTileClass);
  EXPECT_TRUE(tile.rows_shown());
  EXPECT_EQ(tile.lowest_row(), 1);
  EXPECT_EQ(tile.highest_row(), 2);
  // Row indices start at 0 but the texts count from 1, so row 1 reads "Low 2".
  EXPECT_EQ(box_text(tile.box(27)), "Low 2");
  EXPECT_EQ(box_text(tile.box(28)), "3.0");
  EXPECT_EQ(box_text(tile.box(31)), "High 3");
  EXPECT_EQ(box_text(tile.box(32)), "7.0");
  EXPECT_EQ(tile.lowest_state(), 1);
  EXPECT_EQ(tile.highest_state(), 6);
  // A good tile: the lowest row's frame green, the failing highest row's
  // frame yellow.
  EXPECT_EQ(at(kLargeX + 3, kLargeY + 176), kGreenPixel);
  EXPECT_EQ(at(kLargeX + 96, kLargeY + 176), kYellowPixel);
  EXPECT_EQ(at(kLargeX + 90, kLargeY + 176), kGreenPixel);  // the body between them

  // Six-tile cell: no large row boxes, the small ones with the row numbers.
  paint(tile, kSixTileClass);
  EXPECT_FALSE(tile.rows_shown());
  EXPECT_EQ(tile.highest_state(), 6);
  EXPECT_EQ(shown_boxes(tile), (std::vector<int>{3, 24, 25, 26, 29, 33}));
  EXPECT_EQ(box_text(tile.box(29)), "Low 2");
  EXPECT_EQ(box_text(tile.box(33)), "High 3");

  // Wide cell: no row states.
  paint(tile, kWideTileClass);
  // The states found for the previous cell have to be reset, not merely left undrawn.
  EXPECT_EQ(tile.lowest_state(), DashboardKDoseMeridoxStatus::kNoRowState);
  EXPECT_EQ(shown_boxes(tile), (std::vector<int>{3}));
}

TEST_F(KDoseMeridoxStatusTest, WithoutARateColumnTheSmallRowBoxesTakeTheirSecondPlaces) {
  post_config(fertility_config({kPlain}));
  // The negative rate leaves no column, and the gradient goes with it: labels 24 to 26 are missing
  // from the shown boxes. The row texts move from boxes 29 and 33 to 30 and 34.
  post_kdose(first_product(product_block({-1}, {5}, {{1, 5}, {1, 3}})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kTallTileClass);
  EXPECT_EQ(tile.column_count(), 0);
  EXPECT_EQ(shown_boxes(tile), (std::vector<int>{30, 34}));
  EXPECT_EQ(box_text(tile.box(30)), "Low 2");
  EXPECT_EQ(box_text(tile.box(34)), "High 1");
  EXPECT_EQ(tile.box(34).rect(), (Rect{397 + 77, 5 + 94, 75, 16}));
}

TEST_F(KDoseMeridoxStatusTest, InSidedressModeTheTileIsVeiledWithoutFigures) {
  post_config(fertility_config({kHd}));
  // The mode is posted before the tile is painted. The product is otherwise good and would show
  // its rate, gradient and rows in this cell.
  post_system_info(2);
  post_kdose(first_product(product_block({10}, {10}, {{1, 5}, {1, 3}})));
  DashboardKDoseMeridoxStatus tile(0);
  paint(tile, kLargeTileClass);
  EXPECT_FALSE(tile.enabled());
  EXPECT_FALSE(tile.gradient_shown());
  EXPECT_FALSE(tile.rows_shown());
  EXPECT_EQ(box_text(tile.box(3)), "--");
  // The veil halves the green of the body. The comparison allows a small difference, since
  // blending rounds.
  EXPECT_TRUE(near(at(kLargeX + 3, kLargeY + 176), {0, 128, 0})) << at(kLargeX + 3, kLargeY + 176);
}

// Damaged section counts and first rows read no figure beyond the record.
TEST_F(KDoseMeridoxStatusTest, ADamagedSectionCountIsCutToTheSections) {
  post_config(fertility_config({kHd}));
  KDoseProductStatus block = product_block({10}, {10});
  // Every row gets a rate, and row 53 has the lowest, so the search for the lowest row has to
  // reach that far whatever the section count says.
  for (int row = 0; row < kKDoseStatusRows; ++row) kdose_test_row(block, row, 1, row == 53 ? 2.0f : 9.0f);
  // Row 1000 lies outside the record, so no section has figures to read. Four columns are still
  // expected, which means that an unreadable first row does not end the list as a negative rate
  // does.
  for (KDoseSection& section : block.sections) section.first_row = 1000;
  // The counts 1000 and 54 are both cut to four sections, and -5 is taken as none.
  for (const int32_t count : {1000, -5, 54}) {
    SCOPED_TRACE(count);
    block.section_count = count;
    post_kdose(first_product(block));
    DashboardKDoseMeridoxStatus tile(0);
    paint(tile, kLargeTileClass);
    EXPECT_EQ(tile.column_count(), count > 0 ? 4 : 0);
    EXPECT_EQ(tile.lowest_row(), 53);
  }
}

TEST_F(KDoseMeridoxStatusTest, ItSubscribesToConfigurationUnitsModePlantingDataAndLiquidData) {
  DashboardKDoseMeridoxStatus tile(1);
  // Placing the tile is what subscribes it, so the model's list is searched afterwards, by the
  // tile's address.
  tile.place(0, nullptr, gui_data(), kLargeTileClass, {5, 5, 184, 180});
  const auto& entries = model().subscribers();
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.subscriber == &tile; });
  // This has to be a fatal check, because the next line reads through the iterator.
  ASSERT_NE(entry, entries.end());
  // The whole array is compared, so a subscription too many fails the test just like a missing
  // one.
  EXPECT_EQ(entry->masks, (std::array<uint32_t, 4>{0x81400, 0x40000, 0, 0x2}));
}

}  // namespace
}  // namespace Gui::test
