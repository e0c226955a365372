// The ground speed tile: the texts of the GPS states, the radar, the
// satellite and radar icons with the satellite bars, the refresh pace of
// the speed, the preview value and its releases.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/dashboard/seeding_tiles/dashboard_velocity.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kCornerSlotOfSix = 14;
constexpr int kIconSize = 20;

// The icons of the test, one colour each, in the tile's order.
struct IconImage {
  const char* name;
  RgbColor colour;
};
// The seven colours all differ and none is black, so one sampled pixel tells which icon was
// painted and an icon cannot be taken for a satellite bar. A new entry has to keep to this.
constexpr IconImage kIcons[] = {
    {"SatelliteGood", {0, 0.5, 0}},   {"SatelliteAlert", {0.5, 0.5, 0}}, {"SatelliteAlarm", {0.5, 0, 0}},
    {"RadarGood", {0, 0.5, 0.5}},     {"RadarAlert", {0.5, 0.5, 1}},     {"RadarAlarm", {1, 0, 1}},
    {"RadarUnstable", {0.5, 0, 0.5}},
};

// An unknown name gives a value-initialised pixel rather than a failure, so a misspelt name shows
// up as a colour mismatch in the calling test.
Pixel icon_pixel(const char* name) {
  for (const IconImage& icon : kIcons) {
    if (std::string(icon.name) == name) return pixel_of(icon.colour);
  }
  return {};
}

// The function returns void because ASSERT_EQ needs that. A failed write leaves this helper only;
// the caller's loop goes on with the next icon.
void write_icon(const std::string& path, const RgbColor& colour) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(image, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(image);
}

// The two speeds differ, 5.5 in use and 6.25 from GPS, so the shown text reveals which field a
// tile read. Fields not set here are zero, among them the simulated speed flag.
gps_status gps_record(uint8_t status, uint8_t gps_state, int8_t source = kSpeedSourceGps) {
  gps_status record{};
  record.indicator = static_cast<int8_t>(status);
  record.state = static_cast<int8_t>(gps_state);
  record.speed_source = source;
  record.current_speed = 5.5f;
  record.gps_speed = 6.25f;
  record.radar_stable = 1;
  record.satellites = 8;
  record.fix_quality = 9;
  record.tractor_speed = -1.0f;
  return record;
}

class VelocityTileTest : public FigureTileTest {
 protected:
  void SetUp() override {
    // The pictures are written after the fixture's members exist, so tile_ is constructed while
    // the images directory is still absent. The painting tests therefore rely on the tile reading
    // its pictures later than in its constructor.
    FigureTileTest::SetUp();
    std::filesystem::create_directory(folder_.file("images"));
    for (const IconImage& icon : kIcons) {
      write_icon(folder_.file(std::string("images/") + icon.name + ".png"), icon.colour);
    }
  }

  // The record is posted before the tile is placed, and the tests read the boxes straight
  // afterwards without calling update. Showing the same tile again keeps what it remembers, such
  // as its last explicit speed source.
  void show(DashboardVelocity& tile, const gps_status& record) {
    post_record(GUI_DATA_IN_GPS_STATE, record);
    place_in_cell(tile, kSixTilesLayout, kCornerSlotOfSix);
  }

  // The shown boxes.
  static std::vector<int> shown_boxes(DashboardVelocity& tile) {
    std::vector<int> boxes;
    for (int i = 0; i < DashboardVelocity::kBoxCount; ++i) {
      if (!tile.box(i).hidden()) boxes.push_back(i);
    }
    return boxes;
  }

  // The order of these members matters: the working directory is built from the folder's path, and
  // it is destroyed before the folder is.
  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
  DashboardVelocity tile_{kSpeedInUseTileId, clock_};
};

TEST_F(VelocityTileTest, GpsStatesShowTheSpeedOrTheirMessage) {
  struct Case {
    uint8_t gps_state;
    std::vector<int> boxes;
    int text_box;
    const char* text;
    DashboardVelocity::Icon icon;
  };
  using Icon = DashboardVelocity::Icon;
  // The status is 1 throughout, so the GPS state alone makes the difference. States 3 and 4 keep
  // the speed and its unit in boxes 1 and 2, state 4 with a message above them; the other eight
  // states replace both with one message box.
  const Case cases[] = {
      {3, {1, 2}, 1, "5.5", Icon::kGps},
      {4, {0, 1, 2}, 0, "Unstable", Icon::kNone},
      {0, {3}, 3, "No\nGPS", Icon::kNone},
      {8, {3}, 3, "No\nGPS", Icon::kNone},
      {1, {4}, 4, "No GPS\nReadings", Icon::kNone},
      {7, {4}, 4, "No GPS\nReadings", Icon::kNone},
      {2, {5}, 5, "Too Few\nSatellites", Icon::kGps},
      {6, {5}, 5, "Too Few\nSatellites", Icon::kGps},
      {5, {5}, 5, "Unstable\nGPS", Icon::kGps},
      {9, {4}, 4, "GPS\nError", Icon::kGps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.gps_state));
    // A new tile for each case keeps a remembered source or a speed still waiting for its refresh
    // from reaching the next case.
    DashboardVelocity tile(kSpeedInUseTileId, clock_);
    show(tile, gps_record(1, c.gps_state));
    EXPECT_EQ(shown_boxes(tile), c.boxes);
    EXPECT_EQ(text_of(tile.box(c.text_box)), c.text);
    EXPECT_EQ(tile.icon(), c.icon);
    // The unit is written into box 2 even in the states that hide that box.
    EXPECT_EQ(text_of(tile.box(2)), "mph");
  }
}

TEST_F(VelocityTileTest, NoSpeedSimulatedAndRadarSources) {
  using Icon = DashboardVelocity::Icon;
  // Status 0 outranks GPS state 3, which would otherwise show the speed.
  show(tile_, gps_record(0, 3));
  EXPECT_EQ(shown_boxes(tile_), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(text_of(tile_.box(4)), "Speed\n--");
  EXPECT_EQ(tile_.icon(), Icon::kNone);

  gps_status simulated = gps_record(1, 0);
  // The simulated flag outranks GPS state 0, which alone would read "No GPS".
  simulated.simulated_speed = 1;
  show(tile_, simulated);
  EXPECT_EQ(shown_boxes(tile_), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(text_of(tile_.box(0)), "Simulated");
  EXPECT_EQ(tile_.icon(), Icon::kNone);

  // With the radar as source, GPS state 0 no longer hides the speed.
  show(tile_, gps_record(1, 0, kSpeedSourceRadar));
  EXPECT_EQ(shown_boxes(tile_), (std::vector<int>{1, 2}));
  EXPECT_EQ(tile_.icon(), Icon::kRadar);
  // Automatic keeps the last explicit source.
  show(tile_, gps_record(1, 0, kSpeedSourceAutomatic));
  EXPECT_EQ(tile_.icon(), Icon::kRadar);
  // An explicit GPS record has to come first here, because the tile still remembers the radar from
  // the steps above.
  show(tile_, gps_record(1, 3, kSpeedSourceGps));
  show(tile_, gps_record(1, 3, kSpeedSourceAutomatic));
  EXPECT_EQ(tile_.icon(), Icon::kGps);

  // The GPS speed tile always shows GPS, and the GPS speed.
  DashboardVelocity gps_tile(kGpsSpeedTileId, clock_);
  show(gps_tile, gps_record(1, 3, kSpeedSourceRadar));
  EXPECT_EQ(gps_tile.icon(), Icon::kGps);
  // The text comes from the GPS speed of 6.25, not the 5.5 in use. It lies halfway between two
  // tenths and ends on the even digit, 6.2.
  EXPECT_EQ(shown(gps_tile.box(1)), "6.2");
}

TEST_F(VelocityTileTest, MetricSpeedAndItsRefreshPace) {
  post_units(1);
  gps_status record = gps_record(1, 3);
  show(tile_, record);
  EXPECT_EQ(shown(tile_.box(1)), "8.9");  // 5.5 mph
  EXPECT_EQ(text_of(tile_.box(2)), "km/h");
  record.current_speed = 10.0f;
  post_record(GUI_DATA_IN_GPS_STATE, record);
  // After 400 ms the new speed is still held back; at 500 ms in all it appears, 10 mph being 16.09
  // km/h. The second update needs no new record, as the posted one is still there.
  clock_.advance_us(400'000);
  tile_.update(gui_data(), false);
  EXPECT_EQ(shown(tile_.box(1)), "8.9");
  clock_.advance_us(100'000);
  tile_.update(gui_data(), false);
  EXPECT_EQ(shown(tile_.box(1)), "16.1");
}

TEST_F(VelocityTileTest, APreviewShowsASmallSpeed) {
  DashboardVelocity tile(kSpeedInUseTileId, clock_);
  tile.subscribe(gui_data(), -1);
  EXPECT_EQ(shown(tile.box(1)), "0.0");
  EXPECT_FALSE(text_of(tile.box(1)).empty());
}

TEST_F(VelocityTileTest, PaintsTheSatelliteIconAndOneBarPerSatellite) {
  struct Case {
    int32_t satellites;
    int32_t fix_quality;
    uint8_t status;
    const char* icon;
    int bars;
  };
  // The fix quality picks the icon: 5 alarm, 6 alert, 7 and 9 good, even with no satellites at
  // all. The count sets the bars alone, cut to the range 0 to 12, so 14 gives 12 and -4 gives
  // none.
  const Case cases[] = {
      {14, 9, 1, "SatelliteGood", 12}, {3, 5, 1, "SatelliteAlarm", 3}, {6, 6, 1, "SatelliteAlert", 6},
      {6, 7, 4, "SatelliteGood", 6},   {0, 9, 1, "SatelliteGood", 0},  {-4, 9, 1, "SatelliteGood", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.satellites);
    gps_status record = gps_record(c.status, 3);
    record.satellites = c.satellites;
    record.fix_quality = c.fix_quality;
    show(tile_, record);
    EXPECT_EQ(paint_in_cell(tile_, kSixTilesLayout, kCornerSlotOfSix), c.status);
    EXPECT_EQ(at_in(tile_, 5, 15), icon_pixel(c.icon));
    // The loop looks one place past the last possible bar, so a thirteenth bar for 14 satellites
    // would be noticed.
    for (int i = 0; i < DashboardVelocity::kMaxSatelliteBars + 1; ++i) {
      // Bars repeat every 4 pixels from x 23: bar 0 is sampled at 24 and bar 11 at 68.
      const int x = 23 + 4 * i;
      const bool bar = i < c.bars;
      EXPECT_EQ(at_in(tile_, x + 1, 9) == kBlackPixel, bar) << i;
      if (i >= 5) {
        EXPECT_EQ(at_in(tile_, x + 1, 14) == kBlackPixel, bar) << i;  // the taller bars
      }
      if (i < DashboardVelocity::kMaxSatelliteBars) {
        EXPECT_NE(at_in(tile_, x + 3, 5), kBlackPixel) << i;  // the gap
      }
    }
    EXPECT_EQ(at_in(tile_, 5, 60), status_pixel(c.status));  // the body
  }
}

TEST_F(VelocityTileTest, PaintsTheRadarIconOfItsState) {
  struct Case {
    uint8_t status;
    uint8_t stable;
    const char* icon;
  };
  // An unstable radar has its own icon at status 1; with a stable radar the status decides.
  const Case cases[] = {
      {1, 1, "RadarGood"},
      {1, 0, "RadarUnstable"},
      {4, 1, "RadarAlert"},
      {6, 1, "RadarAlarm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // The record still holds 8 satellites, so it is the radar source that keeps the bars away.
    gps_status record = gps_record(c.status, 3, kSpeedSourceRadar);
    record.radar_stable = c.stable;
    show(tile_, record);
    EXPECT_EQ(paint_in_cell(tile_, kSixTilesLayout, kCornerSlotOfSix), c.status);
    EXPECT_EQ(at_in(tile_, 5, 15), icon_pixel(c.icon));
    EXPECT_NE(at_in(tile_, 24, 5), kBlackPixel);  // no satellite bars
  }
}

TEST_F(VelocityTileTest, MissingImagesLeaveTheIconStripEmpty) {
  // The pictures have to go before the tile is first placed. The body colour then shows where the
  // icon would be.
  std::filesystem::remove_all(folder_.file("images"));
  show(tile_, gps_record(1, 3));
  paint_in_cell(tile_, kSixTilesLayout, kCornerSlotOfSix);
  EXPECT_EQ(at_in(tile_, 5, 15), status_pixel(1));
  EXPECT_EQ(at_in(tile_, 24, 5), kBlackPixel);  // the bars are still drawn
}

TEST_F(VelocityTileTest, ReleaseOpensTheGpsSetupOrTheAdvancedSettings) {
  struct Case {
    uint8_t status;
    uint8_t gps_state;
    uint8_t simulated;
    std::vector<std::array<int, 3>> requests;
  };
  // States 4 and 5 and a simulated speed lead to the same request, the last even with GPS state 3.
  // Statuses 0 and 13 request nothing, although their GPS state is 3.
  const Case cases[] = {
      {1, 3, 0, {{23, 1, -1}}}, {1, 4, 0, {{70, 1, 5}}}, {1, 5, 0, {{70, 1, 5}}},
      {1, 3, 1, {{70, 1, 5}}},  {0, 3, 0, {}},           {13, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.status) << " " << static_cast<int>(c.gps_state));
    gps_status record = gps_record(c.status, c.gps_state);
    record.simulated_speed = static_cast<int8_t>(c.simulated);
    show(tile_, record);
    release_at(tile_, 600, 20);
    EXPECT_EQ(windows_.requests, c.requests);
    // The fixture's list gathers requests across the loop, so without clearing it the second case
    // would also find the first one's request.
    windows_.requests.clear();
  }
}

}  // namespace
}  // namespace Gui::test
