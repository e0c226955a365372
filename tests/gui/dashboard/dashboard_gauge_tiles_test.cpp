// The down-force, replay-status and finger tiles drawn from the GUI data
// the test posts, and the zero scales of the row charts, which draw no bar
// or a full one but never divide by them.
#include "gui/dashboard_base/tiles/dashboard_gauge_tiles.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"
#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/dashboard_base/tiles/kdose_meridox_scale.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_live_records.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui::test {
namespace {

// Blue is the fill under each painted tile, so a pixel that is still blue was not painted over.
constexpr Pixel kBluePixel{0, 0, 255};
constexpr Pixel kRedPixel{255, 0, 0};
// Green at about a quarter strength, 64 of 255: the bar colour expected of a faulted row.
constexpr Pixel kDimGreenPixel{0, 64, 0};

// The painters take only a cairo context and a rect, so their figures come from the GUI data
// posted beforehand. A test therefore posts its records first, then calls paint_with, and judges
// the result by its pixels.
class GaugePictureTest : public StripTileTest {
 protected:
  // Draws a painter into the strip's tile rect over blue.
  void paint_with(void (*painter)(cairo_t*, const Rect&)) {
    // The fill comes before each painting, so a test that paints several cases in a loop never
    // reads pixels left by the case before.
    surface_.fill(kBlue);
    painter(surface_.cr(), kStripRect);
  }
  // The rect spans the whole 640 x 480 surface rather than the tile alone, and 0xff0000ff is the
  // opaque blue of the fill in ARGB32.
  int changed_pixels() const { return surface_.count_changed({0, 0, 640, 480}, 0xff0000ff, true); }

  // All kCxFingerCells fingers get figures whatever `count` says, so the number of columns drawn
  // follows from cells_per_revolution and not from which cells are filled. Finger i has i skips
  // and 2i doubles, finger 0 none.
  void post_fingers(int meter_type, int count) {
    auto run = std::make_unique<CalvexUltraTestRecord>();
    run->meter_type = meter_type;
    run->cells_per_revolution = count;
    for (int i = 0; i < kCxFingerCells; ++i) {
      run->skips_per_finger[i] = i;
      run->doubles_per_finger[i] = 2 * i;
    }
    post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, *run);
  }
};

TEST_F(GaugePictureTest, AFingerMeterOfNoFingersOrAnotherMeterDrawsNothing) {
  struct Case {
    int meter_type;
    int count;
  };
  // Each case has one reason to draw nothing: a count of zero, a negative count, and a meter of
  // type 1 whose count of 12 would otherwise be drawable.
  for (const Case& c : {Case{0, 0}, Case{0, -3}, Case{1, 12}}) {
    post_fingers(c.meter_type, c.count);
    paint_with(&draw_finger_tile);
    EXPECT_EQ(changed_pixels(), 0) << c.meter_type << " " << c.count;
  }
}

TEST_F(GaugePictureTest, ThirtyFingersDrawTwentyFourColumnsOfSeventeenPixels) {
  post_fingers(0, 30);
  paint_with(&draw_finger_tile);
  // 24 x 17 + 54 = 462 wide, centred: from x 5 + 42 = 47.
  const int left = kStripRect.x + 42;
  // The probes run along one row of pixels. White is expected at the left edge, at 54 where the
  // columns start and at 462 where they end; 8 pixels past the end and 4 before the start are
  // still blue. Thirty columns of 17 would need 30 x 17 + 54 = 564 pixels, more than the strip
  // has.
  const int top = kStripRect.y + 1;
  EXPECT_EQ(at(left, top + 40), kWhitePixel);
  EXPECT_EQ(at(left + 462, top + 40), kWhitePixel);
  EXPECT_EQ(at(left + 54, top + 40), kWhitePixel);
  EXPECT_EQ(at(left + 470, top + 40), kBluePixel);
  EXPECT_EQ(at(left - 4, top + 40), kBluePixel);
  // Column 24 ends at the frame: its boxes are dark red.
  EXPECT_EQ(at(left + 55 + 23 * 17 + 1, top + 3), kDarkRed);
}

TEST_F(GaugePictureTest, TheFingerTileIsTheDrawingTilesPicture) {
  // Four columns of 17 pixels would be 122 wide and, centred, start at 212. The left edge is
  // expected at 42, as with thirty fingers, so the frame does not shrink with the count.
  post_fingers(0, 4);
  DashboardDrawing tile(kFingerViewTile);
  place_and_paint(tile);
  EXPECT_EQ(at(kStripRect.x + 42, kStripRect.y + 41), kWhitePixel);
}

class DownForcePictureTest : public GaugePictureTest {
 protected:
  // `rows` active rows of margin 50 lb and ground contact 90 %.
  void post_rows(int rows, uint8_t flags = kLoadSensorPresent, int32_t average_status = 0) {
    DownForceStatus block{};
    // The stored count is one more than the number of active rows: five rows are posted as 6, and
    // the chart must still fill only five columns.
    block.row_count = static_cast<uint8_t>(rows + 1);
    // Both averages share one status: with 0 the rows start at column 0, with 1 the average takes
    // column 0 and the rows move one to the right.
    block.margin_status = average_status;
    block.ground_contact_status = average_status;
    // The averages differ from the rows' 50 and 90, so an average column cannot be mistaken for a
    // row.
    block.average_margin = 100;
    block.average_ground_contact = 100;
    for (int i = 0; i < rows; ++i) {
      DownForceRowStatus& row = block.rows[static_cast<std::size_t>(i)];
      row.sensor_flags = flags;
      row.average_margin = 50;
      row.average_ground_contact = 90;
    }
    post_record(GUI_DATA_IN_DOWN_FORCE, block);
  }
  // Column i's bar centre, and the line between the halves.
  static int column_x(int i, int columns) { return kStripRect.x + 41 + i * 504 / columns + 504 / columns / 2; }
  // Margin bars rise from this line and lost-contact bars hang from it. A full margin is 40 pixels
  // high, which is why 50 lb gives 20 pixels on a 100 lb scale and 10 on a 200 lb one.
  static constexpr int kCentre = kStripRect.y + 42;
};

TEST_F(DownForcePictureTest, FiveRowsFillFiveOfEightColumnsWithMarginAboveAndContactBelow) {
  post_rows(5);
  paint_with(&draw_down_force_tile);
  // 50 lb of 100 rises 20 px; 10 % lost contact hangs 10 px.
  for (int i = 0; i < 5; ++i) {
    // Each bar is probed a little inside its end and a little past it, 18 and 24 around 20 and
    // then 8 and 13 around 10, so a wrong scale fails while a pixel of rounding does not.
    EXPECT_EQ(at(column_x(i, 8), kCentre - 18), kGreenPixel) << i;
    EXPECT_NE(at(column_x(i, 8), kCentre - 24), kGreenPixel) << i;
    EXPECT_EQ(at(column_x(i, 8), kCentre + 8), kGreenPixel) << i;
    EXPECT_NE(at(column_x(i, 8), kCentre + 13), kGreenPixel) << i;
  }
  // Column 5 is the first one without a row. Fewer rows leave empty columns on the right instead
  // of widening the bars.
  EXPECT_NE(at(column_x(5, 8), kCentre - 10), kGreenPixel);
}

TEST_F(DownForcePictureTest, TheAverageLeadsWhenPresentAndSevenRowsMakeNineColumns) {
  post_rows(7, kLoadSensorPresent, 1);
  paint_with(&draw_down_force_tile);
  // The average of 100 lb and full contact: a full upper half, no lower bar.
  EXPECT_EQ(at(column_x(0, 9), kStripRect.y + 3), kGreenPixel);
  // Contact is drawn as what is missing from 100 %, so full contact has nothing to hang below the
  // line.
  EXPECT_NE(at(column_x(0, 9), kCentre + 4), kGreenPixel);
  // With the average in column 0 the seven rows take columns 1 to 7, each 504 / 9 = 56 pixels
  // wide, and column 8 stays empty.
  EXPECT_EQ(at(column_x(7, 9), kCentre - 18), kGreenPixel);
  EXPECT_NE(at(column_x(8, 9), kCentre - 18), kGreenPixel);
}

TEST_F(DownForcePictureTest, AKalvornBandOf150PoundsLeadsWithTheTargetOnThe200PoundScale) {
  system_info_data info{};
  // The feature status and the planter's down-force system both name Kalvorn here, and both are
  // posted before the tile is painted.
  info.feature_status[kFeatureKalvornDownForce] = kFeatureConfigured;
  post_system_info(info);
  veltrin::config::PlanterConfig config;
  auto* down_force = config.mutable_down_force();
  down_force->set_down_force_system(veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  down_force->set_control_mode(veltrin::config::PlanterConfig_DownForce::CONTROL_MODE_HEAVY);
  post_planter(config);
  post_rows(2);
  paint_with(&draw_down_force_tile);
  // 50 lb of 200 rises 10 px, below the band's 150 lb: yellow; the target
  // column of a single margin has no height.
  constexpr Pixel kYellowPixel{255, 255, 0};
  // Column 0 belongs to the target and the two rows follow in columns 1 and 2. The lower half
  // keeps its own scale: 10 % lost contact still reaches 8 pixels below the line.
  EXPECT_NE(at(column_x(0, 8), kCentre - 5), kGreenPixel);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(at(column_x(i, 8), kCentre - 8), kYellowPixel) << i;
    EXPECT_NE(at(column_x(i, 8), kCentre - 13), kYellowPixel) << i;
    EXPECT_EQ(at(column_x(i, 8), kCentre + 8), kYellowPixel) << i;
  }
  EXPECT_NE(at(column_x(3, 8), kCentre - 8), kYellowPixel);
}

TEST_F(DownForcePictureTest, DisabledOrFaultedRowsAreDimmed) {
  // Present and faulted are set together. The row keeps its 20 pixel margin bar, probed at half
  // height, and only the colour is dimmed.
  post_rows(2, kLoadSensorPresent | kLoadSensorFaulted);
  paint_with(&draw_down_force_tile);
  EXPECT_EQ(at(column_x(0, 8), kCentre - 10), kDimGreenPixel);
}

TEST_F(DownForcePictureTest, TheLabelColumnHoldsItsRotatedTitles) {
  post_rows(1);
  paint_with(&draw_down_force_tile);
  const Rect margin_title{kStripRect.x + 1, kStripRect.y + 2, 13, 39};
  const Rect contact_title{kStripRect.x + 1, kCentre + 1, 13, 39};
  // Counts pixels with a red part above 150, which the blue fill never has. Glyph shapes vary with
  // the font, so the test asks for more than 20 such pixels and not for an exact picture.
  const auto lit = [&](const Rect& r) {
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) count += at(x, y).red > 150 ? 1 : 0;
    return count;
  };
  EXPECT_GT(lit(margin_title), 20);
  EXPECT_GT(lit(contact_title), 20);
}

TEST_F(GaugePictureTest, TheReplayTileWritesItsStateInTheTitleBox) {
  paint_with(&draw_replay_status_tile);
  // The title box {0, 1, 546, 15} over the tile; nothing below it.
  EXPECT_EQ(at(kStripRect.x + 3, kStripRect.y + 4), kDarkRed);
  EXPECT_EQ(at(kStripRect.x + 3, kStripRect.y + 30), kBluePixel);
}

TEST(ReplayHybridRowsTest, CustomRowsFoldIntoRangesNamedAssignmentsByName) {
  using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;
  SeedHybrid hybrid;
  hybrid.set_rows(SeedHybrid::ASSIGNED_ROWS_CUSTOM);
  // Rows are stored from 0 and written from 1: active rows 0 to 7 and 11 become "1-8, 12".
  for (int row = 0; row < 16; ++row) hybrid.add_row_active(row < 8 || row == 11);
  EXPECT_EQ(replay_hybrid_rows_text(hybrid, 16), "Rows: 1-8, 12");
  // With only 10 rows, index 11 lies outside the planter and drops out of the text although its
  // flag is still set.
  EXPECT_EQ(replay_hybrid_rows_text(hybrid, 10), "Rows: 1-8");
  // The row flags stay as they were, so the next two results show that a named assignment takes
  // precedence over them.
  hybrid.set_rows(SeedHybrid::ASSIGNED_ROWS_ALL);
  EXPECT_EQ(replay_hybrid_rows_text(hybrid, 16), "Rows: All");
  hybrid.set_rows(SeedHybrid::ASSIGNED_ROWS_NONE);
  EXPECT_EQ(replay_hybrid_rows_text(hybrid, 16), "");
}

// One row on a zero scale: a positive figure fills the chart, a zero one
// draws no bar.
class ZeroScaleTest : public GaugePictureTest {
 protected:
  // One row still gets a column of 504 / 8 = 63 pixels, so its centre is 41 + 31 = 72 from the
  // strip's left edge.
  static constexpr int kBarX = kStripRect.x + 41 + 63 / 2;
  // The two probes lie near the upper and lower ends of the chart; only a bar of full height
  // covers both.
  Pixel top() const { return at(kBarX, kStripRect.y + 4); }
  Pixel bottom() const { return at(kBarX, kStripRect.y + 80); }
  RowChart chart() const { return compact_row_chart(kStripRect, 1); }
};

TEST_F(ZeroScaleTest, ZeroScalesGiveFullBarsForPositiveFiguresAndNoneForZero) {
  struct Case {
    const char* name;
    double figure;
    bool full;
  };
  const Case cases[] = {{"positive", 5, true}, {"zero", 0, false}};
  for (const Case& c : cases) {
    // A limit of 100 leaves no room between the limit and 100 %, so the scale is zero. The bar
    // shows the shortfall: a figure of 5 is stored as 95, a figure of 0 as 100.
    RideQualityBlock ride{};
    ride.alert_limit = 100;
    ride.row_count = 1;
    ride.rows[0] = {kQualityAlert, static_cast<float>(100 - c.figure)};
    SpacingBlock spacing{};
    spacing.alert_limit = 100;
    spacing.row_count = 1;
    spacing.rows[0] = {kQualityAlert, 0, {}, static_cast<float>(100 - c.figure), 0, 0};
    // The status is normal here and in the loss block, yet a full bar must be red: the colour
    // comes from the figure against a threshold of zero, not from the status.
    SingulationBlock seeds{};
    seeds.row_count = 1;
    seeds.rows[0] = {kQualityNormal, 0, 0, 0, 90, 0, 0, static_cast<float>(c.figure)};
    YieldLossBlock loss{};
    loss.good_threshold = 0;
    loss.row_count = 1;
    loss.rows[0].status = kQualityNormal;
    loss.rows[0].skip_and_double = static_cast<float>(c.figure);
    const auto check = [&](const char* painter) {
      SCOPED_TRACE(std::string(painter) + " " + c.name);
      if (c.full) {
        EXPECT_EQ(top(), kRedPixel);
        EXPECT_EQ(bottom(), kRedPixel);
      } else {
        // The lower probe is enough for an absent bar, because a bar of any height starts at the
        // bottom.
        EXPECT_NE(bottom(), kRedPixel);
        EXPECT_NE(bottom(), kGreenPixel);
      }
    };
    // The surface is filled again before each painter; otherwise the red bar of the one before
    // could satisfy the next check.
    surface_.fill(kBlue);
    draw_ride_quality_rows(surface_.cr(), chart(), ride, nullptr);
    check("ride quality, limit 100");
    surface_.fill(kBlue);
    draw_placement_rows(surface_.cr(), chart(), spacing, nullptr);
    check("placement, limit 100");
    surface_.fill(kBlue);
    draw_sri_rows(surface_.cr(), chart(), seeds, 0.0f, nullptr, nullptr);
    check("SRI, threshold 0");
    surface_.fill(kBlue);
    draw_economic_loss_rows(surface_.cr(), chart(), loss, false, nullptr);
    check("economic loss, reference 0");
  }
  // kDose low = high: bars of zero height.
  EXPECT_EQ(scale_position(5, 0, 0, 115, 115), 0);
  // With both ends at 3 the value lies 2 above the low end, so the result of 0 comes from the
  // empty range and not from a low end of zero.
  EXPECT_EQ(scale_position(5, 3, 3, 115, 115), 0);
}

}  // namespace
}  // namespace Gui::test
