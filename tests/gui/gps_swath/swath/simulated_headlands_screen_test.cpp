// The simulated headlands screen (window 82) on the real main window with a
// field of the store: the picture read from the field's boundary file
// (red boundary, green offset, headland band at the width less half a row
// spacing), the toggles and the width through the store and a change set,
// and the reload the mapping thread is told of on leaving.
#include "gui/gps_swath/swath/simulated_headlands_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "geo/prescription/shapefile_fixture.h"
#include "gui/config_screen/field_setup_fixture.h"
#include "gui/gps_swath/swath/headland_picture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/mapping_control_packets.h"

namespace Gui::test {
namespace {

using Headlands = SimulatedHeadlandsScreen;

constexpr int kHeadlandsWindow = 82;
constexpr int kHeadlandsFromWindow = 78;
// The south-west corner and the side of the test square in degrees; the side is about 445 m from
// south to north.
constexpr double kSquareSouth = 41.0;
constexpr double kSquareWest = -93.0;
constexpr double kSquareSide = 0.004;

// Empties the mapping control queue and counts the boundary reloads among its packets. The type is
// the packet's first 32-bit number; packets of other types are released without being counted.
int take_boundary_reloads() {
  int reloads = 0;
  while (void* packet = ThreadComm::mapping_control_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == MAPPING_CONTROL_IN_LOAD_BOUNDARY) ++reloads;
    release_mapping_control_packet(packet);
  }
  return reloads;
}

TEST(HeadlandPixelDistanceTest, TheBandLosesHalfARowSpacing) {
  // Feet per pixel at 41 degrees north: the equator's length over 256 x 2^23 pixels, shortened by
  // the cosine of the latitude and turned from metres into feet, about 0.046.
  const double r = std::cos(41.0 * M_PI / 180.0) * 2 * M_PI * 6378137 / (256.0 * (1 << 23)) / 0.3048;
  struct Case {
    double width;
    double spacing;
    double pixels;
  };
  // Half of a 30 inch spacing is 15 inches, 1.25 ft, and it is taken off the width's size whatever
  // its sign: -40 becomes -38.75. A width of 0 stays 0, and -1 passes through zero to +0.25, as
  // the result is not held at 0.
  for (const Case& c : {Case{-40, 30, (-40 + 1.25) / r}, Case{40, 30, (40 - 1.25) / r}, Case{0, 30, 0},
                        Case{-1, 30, (-1 + 1.25) / r}, Case{-40, 20, (-40 + 20.0 / 24) / r}}) {
    SCOPED_TRACE(c.width);
    EXPECT_NEAR(headland_pixel_distance(c.width, c.spacing, r), c.pixels, 1e-6);
  }
}

class SimulatedHeadlandsTest : public FieldSetupTest {
 protected:
  void SetUp() override {
    FieldSetupTest::SetUp();
    // A skip in the base class returns from the base's SetUp alone, so it has to be looked for
    // here before going on.
    if (IsSkipped()) return;
    // Reloads queued before the test would spoil its count.
    take_boundary_reloads();
  }
  void TearDown() override {
    take_boundary_reloads();
    FieldSetupTest::TearDown();
  }
  // North with the boundary "F/square" (a square, or one side degrees
  // across) and its headland widths, as the screen's field.
  void use_boundary_field(float exterior, float interior, double side = kSquareSide,
                          const std::string& reference = "F/square") {
    // The store is filled first, because the boundary and widths are put into the North record it
    // creates.
    fill_store(false, false);
    give_north_boundary(exterior, interior, side, reference);
  }
  // North of the filled store gets the boundary and its widths.
  void give_north_boundary(float exterior, float interior, double side = kSquareSide,
                           const std::string& reference = "F/square") {
    // The file is on disk before the record naming it reaches the screen, so a drawing that
    // follows can read it at once.
    write_north_square(side);
    {
      // The lock covers the search and the changes and is released at the end of the block, before
      // browse is called.
      std::lock_guard<std::mutex> lock(cff_store().lock);
      for (pb::ClientConfig& client : *cff_store().config.mutable_client()) {
        for (pb::FarmConfig& farm : *client.mutable_farm()) {
          for (pb::FieldConfig& each : *farm.mutable_field()) {
            // North is found by its uuid among all clients and farms; the other fields stay as
            // they were filled.
            if (each.uuid() != kNorthUuid) continue;
            each.set_boundary_name(reference);
            each.set_simulated_headlands_exterior_width(exterior);
            each.set_simulated_headlands_interior_width(interior);
          }
        }
      }
    }
    // Browsing to North again brings the changed record to the screen, also to one that is already
    // open.
    browse(kNorthUuid);
  }
  // North's folder holds "square", a square one side degrees across.
  static void write_north_square(double side = kSquareSide) {
    // The folder is relative to the working directory and named after the field's uuid, which is
    // where the screen looks for the name behind "F/".
    const std::string folder = std::string("data/") + kNorthUuid;
    std::filesystem::create_directories(folder);
    shapefile_fixture::write_shapes(folder + "/square",
                                    {{shapefile_fixture::square_ring(kSquareSouth, kSquareWest, side, true)}});
  }
  // The next drawing shows the square's red edge and posts no popup.
  static void expect_boundary_drawn(Headlands& screen) {
    ImageSurface surface;
    draw_into(screen, surface);
    EXPECT_TRUE(take_outcome().notices.empty());
    ASSERT_NE(screen.picture().image(), nullptr);
    // The picture's corner is at (9, 98) and its margin is 5 pixels, so this point lies two pixels
    // inside the square's top edge, in the middle column.
    EXPECT_EQ(surface.at(9 + kHeadlandPictureWidth / 2, 98 + 5 + 2), kRedPixel);
  }
  static void tap_back() { tap(590, 430); }
  static Headlands& shown_headlands() { return shown_from<Headlands>(kHeadlandsFromWindow, kHeadlandsWindow); }
  // The screen drawn once into a fresh surface.
  static void draw_into(Headlands& screen, ImageSurface& surface) { screen.draw(surface.cr()); }
  // The stored field's widths after the store ran the screen's operations.
  pb::FieldConfig settled_field() {
    // The screen's changes to the field wait as store operations; without running them the record
    // read below would still have the old widths.
    run_store_operations();
    pb::FieldConfig north;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(stored_field(kNorthUuid, &north));
    return north;
  }
};

TEST_F(SimulatedHeadlandsTest, ThePictureShowsTheRedBandInsideTheBoundaryAndGreenWithin) {
  // An exterior width of -40 puts the band inside the field boundary; the interior width of 0
  // means no headland around inner boundaries.
  use_boundary_field(-40.0f, 0.0f);
  Headlands& screen = shown_headlands();
  ImageSurface surface;
  draw_into(screen, surface);
  ASSERT_NE(screen.picture().image(), nullptr);
  EXPECT_EQ(screen.boundary_path(), std::string("./data/") + kNorthUuid + "/square.shp");
  // The square fills the picture's height less its 5-pixel margins.
  const int centre_x = 9 + kHeadlandPictureWidth / 2;
  const int top = 98 + 5;
  // The 40 ft lose half a row spacing, 1.25 ft. Dividing by feet per pixel gives map pixels, and
  // the transform's scale turns those into pixels of the picture.
  const double band = (40.0 - 1.25) / screen.picture().feet_per_pixel() * screen.picture().transform().scale;
  // The band must be wide enough for the sample two pixels inside the edge to lie in it; otherwise
  // the colour checks would prove nothing.
  ASSERT_GT(band, 4.0);
  EXPECT_EQ(surface.at(centre_x, top + 2), kRedPixel);
  // Three pixels past the band's computed width leaves room for rounding and for the edge of the
  // line.
  EXPECT_EQ(surface.at(centre_x, top + static_cast<int>(band) + 3), kGreenPixel);
  EXPECT_EQ(surface.at(centre_x, 98 + kHeadlandPictureHeight / 2), kGreenPixel);
  // The picture is wider than the square, so a point near its left side is outside the field and
  // stays white.
  EXPECT_EQ(surface.at(20, 98 + kHeadlandPictureHeight / 2), kWhitePixel);
  // The exterior headland is on, so its button offers to remove it and has colour 8; the interior
  // one is off and can be created.
  EXPECT_EQ(text_in(screen.button(Headlands::kFieldButton).label_box()), "REMOVE\nField\nBoundary\nHeadland");
  EXPECT_EQ(screen.button(Headlands::kFieldButton).label_colour(), 8);
  EXPECT_EQ(text_in(screen.button(Headlands::kInnerButton).label_box()), "CREATE\nInner\nBoundary\nHeadland");
}

TEST_F(SimulatedHeadlandsTest, ASelfCrossingRingsBandLiesInsideEachOfItsLobes) {
  use_boundary_field(-40.0f, 0.0f);
  // A bow tie over the square's file: (x, y) steps of 0.00001 degree east
  // and south; the lobes meet at (240, 120), the right one (x 240 to 400)
  // wound against the left one.
  const double step = 0.00001;
  // y grows to the south as in the picture, so it is subtracted from the latitude. The two
  // crossing sides are y = x / 2 and y = 300 - 0.75x, which are equal at x 240.
  const auto at = [&](double x, double y) {
    return veltrin::mapping::LatLon{kSquareSouth + 0.003 - y * step, kSquareWest + x * step};
  };
  shapefile_fixture::write_shapes(std::string("data/") + kNorthUuid + "/square",
                                  {{{at(0, 0), at(400, 200), at(400, 0), at(0, 300), at(0, 0)}}});
  // The screen is opened after the square's file has been overwritten, so it reads the bow tie.
  Headlands& screen = shown_headlands();
  ImageSurface surface;
  draw_into(screen, surface);
  ASSERT_NE(screen.picture().image(), nullptr);
  const double band_px = (40.0 - 1.25) / screen.picture().feet_per_pixel() * screen.picture().transform().scale;
  // Half the band is then more than 3 pixels, enough for a step from an edge to land clearly
  // inside or outside it.
  ASSERT_GT(band_px, 6.0);
  // The picture's pixel of (x, y), moved by pixels east and south.
  const auto pixel_at = [&](double x, double y, double east_px, double south_px) {
    // The transform gives a pixel within the picture; adding 9 and 98 makes it a pixel of the
    // screen. The moves are cut to whole pixels.
    const veltrin::mapping::OutputPoint p = screen.picture().transform().map_to_screen(at(x, y).to_map_point());
    return surface.at(9 + p.x + static_cast<int>(east_px), 98 + p.y + static_cast<int>(south_px));
  };
  struct Spot {
    const char* where;
    double x, y, east_px, south_px;
    Pixel colour;
  };
  const double half = band_px / 2;
  // The points that are moved lie on an edge of the ring. (320, 160) is used twice: half a band to
  // the north is headland, and the same step to the south is outside the field. A band laid on the
  // wrong side of the right lobe would swap those two colours.
  const Spot spots[] = {
      {"left lobe, its headland", 0, 150, half, 0, kRedPixel},
      {"left lobe, within", 80, 150, 0, 0, kGreenPixel},
      {"right lobe, its headland on the east", 400, 100, -half, 0, kRedPixel},
      {"right lobe, its headland on the south-west", 320, 160, 0, -half, kRedPixel},
      {"right lobe, within", 350, 100, 0, 0, kGreenPixel},
      {"beyond the right lobe's south-west side", 320, 160, 0, half, kWhitePixel},
  };
  for (const Spot& spot : spots)
    EXPECT_EQ(pixel_at(spot.x, spot.y, spot.east_px, spot.south_px), spot.colour) << spot.where;
}

TEST_F(SimulatedHeadlandsTest, ABowTieDrawsBothLobesRedWhicheverWayItIsDriven) {
  // One way round the ring's net winding reads it as a hole.
  const double step = 0.00001;
  const auto at = [&](double x, double y) {
    return veltrin::mapping::LatLon{kSquareSouth + 0.003 - y * step, kSquareWest + x * step};
  };
  // The last point repeats the first to close the ring, so the ring is still closed when its order
  // is reversed.
  std::vector<veltrin::mapping::LatLon> ring{at(0, 0), at(400, 200), at(400, 0), at(0, 300), at(0, 0)};
  use_boundary_field(0.0f, 0.0f);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "as drawn");
    if (reversed) std::reverse(ring.begin(), ring.end());
    // The file is written again on each pass and the screen opened afterwards, so each direction
    // is read from disk.
    shapefile_fixture::write_shapes(std::string("data/") + kNorthUuid + "/square", {{ring}});
    Headlands& screen = shown_headlands();
    ImageSurface surface;
    draw_into(screen, surface);
    ASSERT_NE(screen.picture().image(), nullptr);
    // The column of the crossing point divides the lobes; a red pixel in that very column counts
    // as east.
    const int middle = 9 + screen.picture().transform().map_to_screen(at(240, 120).to_map_point()).x;
    int west = 0;
    int east = 0;
    for (int y = 98; y < 98 + kHeadlandPictureHeight; ++y) {
      for (int x = 9; x < 9 + kHeadlandPictureWidth; ++x) {
        if (surface.at(x, y) == kRedPixel) ++(x < middle ? west : east);
      }
    }
    // The left lobe is the larger, with an area of 240 x 300 / 2 = 36000 squared steps against 160
    // x 200 / 2 = 16000, so more red is asked of it.
    EXPECT_GT(west, 1000);
    EXPECT_GT(east, 500);
    // Leaves the window so that the next pass opens it anew and does not go on with the picture of
    // this ring.
    tap_back();
  }
}

TEST_F(SimulatedHeadlandsTest, TheTogglesSetTheFieldsWidthsAndLeavingReloadsOnlyAfterAChange) {
  use_boundary_field(0.0f, 0.0f);
  Headlands& screen = shown_headlands();
  ImageSurface surface;
  draw_into(screen, surface);
  // The boundary was drawn but nothing was changed, so leaving must not make the mapping thread
  // load it again.
  tap_back();
  EXPECT_EQ(take_boundary_reloads(), 0);

  Headlands& again = shown_headlands();
  draw_into(again, surface);
  tap_rect(again.button(Headlands::kFieldButton).rect());
  tap_rect(again.button(Headlands::kInnerButton).rect());
  const pb::FieldConfig north = settled_field();
  // Both headlands take the default 40 ft, with opposite signs: the exterior is negative and the
  // interior positive.
  EXPECT_FLOAT_EQ(north.simulated_headlands_exterior_width(), -40.0f);
  EXPECT_FLOAT_EQ(north.simulated_headlands_interior_width(), 40.0f);
  // The screen takes the stored widths over on its update, and the labels turn to REMOVE from
  // them.
  again.update(gui_data(), 0);
  EXPECT_FLOAT_EQ(again.exterior(), -40.0f);
  EXPECT_EQ(text_in(again.button(Headlands::kInnerButton).label_box()), "REMOVE\nInner\nBoundary\nHeadland");
  tap_back();
  // Two toggles were made, but the reload is told once, on leaving.
  EXPECT_EQ(take_boundary_reloads(), 1);
}

TEST_F(SimulatedHeadlandsTest, AWidthChangeReachesOnlyTheHeadlandsThatAreOn) {
  struct Case {
    float exterior;
    float interior;
    float new_exterior;
    float new_interior;
  };
  // A width of 0 means the headland is off and must stay 0. One that is on takes the new size and
  // keeps its sign, so -40 becomes -50 and 40 becomes 50.
  for (const Case& c : {Case{-40, 40, -50, 50}, Case{0, 0, 0, 0}, Case{-40, 0, -50, 0}}) {
    SCOPED_TRACE(c.exterior);
    use_boundary_field(c.exterior, c.interior);
    Headlands& screen = shown_headlands();
    tap_rect(screen.button(Headlands::kWidthButton).rect());
    ASSERT_EQ(screen.selection_window().active_item(), Headlands::kWidthItem);
    // The editor shows the width of the configuration and not the field's, so it reads 40.0 also
    // in the case where both headlands are off.
    EXPECT_EQ(screen.selection_window().edit_text(), "40.0");
    screen.selection_window().set_edit_text(-1, "50");
    tap_enter();
    const std::vector<veltrin::config::PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), 1u);
    // The new width is committed in each case, even where no headland is on to take it.
    EXPECT_FLOAT_EQ(sets[0].swath_control().simulated_headlands_width(), 50.0f);
    EXPECT_FALSE(screen.selection_window().is_open());
    const pb::FieldConfig north = settled_field();
    EXPECT_FLOAT_EQ(north.simulated_headlands_exterior_width(), c.new_exterior);
    EXPECT_FLOAT_EQ(north.simulated_headlands_interior_width(), c.new_interior);
    // The next pass opens the window again from its caller, so this one has to be left first.
    tap_back();
  }
}

TEST_F(SimulatedHeadlandsTest, AHeadlandCreatedBeforeTheConfigurationReportsATypedWidthTakesThatWidth) {
  use_boundary_field(0.0f, 0.0f);
  Headlands& screen = shown_headlands();
  tap_rect(screen.button(Headlands::kWidthButton).rect());
  screen.selection_window().set_edit_text(-1, "20");
  tap_enter();
  // The width has been sent, but no configuration with it is posted back yet; the steps up to the
  // first -20 check run in that gap.
  ASSERT_EQ(committed().size(), 1u);
  // An update before the configuration comes holds the factory's 40 ft.
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.button(Headlands::kWidthButton).value_box()), "20.0");
  // The headland created now must use the 20 ft typed, as the button shows, and not the older
  // value still in the model.
  tap_rect(screen.button(Headlands::kFieldButton).rect());
  EXPECT_FLOAT_EQ(settled_field().simulated_headlands_exterior_width(), -20.0f);

  // Once a configuration does come, its width replaces the typed one: 30 is shown although 20 was
  // entered, so the typed value is not held for good.
  veltrin::config::PlanterConfig wider;
  wider.mutable_swath_control()->set_simulated_headlands_width(30.0f);
  post_config_data(wider);
  gui_data()->tick();
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.button(Headlands::kWidthButton).value_box()), "30.0");
  tap_back();
}

TEST_F(SimulatedHeadlandsTest, AWidthOutOfRangeKeepsTheEditorOpen) {
  use_boundary_field(0.0f, 0.0f);
  Headlands& screen = shown_headlands();
  tap_rect(screen.button(Headlands::kWidthButton).rect());
  // 501 is beyond the allowed range: one notice is posted, nothing is committed and the entry
  // stays active so that it can be corrected.
  screen.selection_window().set_edit_text(-1, "501");
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), Headlands::kWidthItem);
  EXPECT_EQ(take_outcome().notices.size(), 1u);
}

TEST_F(SimulatedHeadlandsTest, ABoundaryOverFiveMilesWarnsAndStillDraws) {
  // A side of 0.1 degree is about 11.1 km from south to north, nearly seven miles, and so over the
  // limit.
  use_boundary_field(-40.0f, 0.0f, 0.1);
  Headlands& screen = shown_headlands();
  ImageSurface surface;
  draw_into(screen, surface);
  // The size brings a warning and not a refusal, so the picture must exist beside the single
  // notice.
  EXPECT_NE(screen.picture().image(), nullptr);
  const StoreOutcome outcome = take_outcome();
  ASSERT_EQ(outcome.notices.size(), 1u);
  EXPECT_EQ(outcome.notices[0], "The boundary exceeds the allowable map size.");
}

TEST_F(SimulatedHeadlandsTest, AnotherFieldPaintsWhiteUntilTheNextDrawRebuilds) {
  use_boundary_field(-40.0f, 0.0f);
  Headlands& screen = shown_headlands();
  ImageSurface surface;
  draw_into(screen, surface);
  ASSERT_NE(screen.picture().image(), nullptr);
  {
    // The store is changed under its lock, which is released before browse. South names a boundary
    // whose file is not written, so opening it must fail.
    std::lock_guard<std::mutex> lock(cff_store().lock);
    cff_test::put(cff_store(), "Ann", "Home", "South", kSouthUuid, "", 1)->set_boundary_name("F/missing");
  }
  browse(kSouthUuid);
  screen.update(gui_data(), 0);
  // The update alone drops North's picture, so that it is not shown under South's name while the
  // next one is still to be built.
  EXPECT_EQ(screen.picture().image(), nullptr);
  ImageSurface next;
  // This drawing tries South's file, fails and posts the notice; the picture's area is left white.
  draw_into(screen, next);
  EXPECT_EQ(next.at(9 + kHeadlandPictureWidth / 2, 98 + kHeadlandPictureHeight / 2), kWhitePixel);
  EXPECT_EQ(take_outcome().notices, (std::vector<std::string>{"Error opening boundary file."}));
}

TEST_F(SimulatedHeadlandsTest, TheBoundaryIsJudgedOnlyOnceTheFieldsRecordHasCome) {
  // The window is opened before any field record has come. A missing boundary cannot be told from
  // a late record yet, so the drawing must stay white and post nothing.
  Headlands& screen = shown_headlands();
  ASSERT_FALSE(gui_data()->field_record_received());
  ImageSurface before;
  draw_into(screen, before);
  EXPECT_TRUE(take_outcome().notices.empty());
  EXPECT_EQ(before.at(9 + kHeadlandPictureWidth / 2, 98 + kHeadlandPictureHeight / 2), kWhitePixel);

  fill_store(false, false);  // North, without a boundary
  ASSERT_TRUE(gui_data()->field_record_received());
  ImageSurface without;
  draw_into(screen, without);
  // With the record here and no boundary in it, the same drawing now has grounds for the notice.
  EXPECT_EQ(take_outcome().notices,
            (std::vector<std::string>{"A boundary file must be specified for this field to use Simulated Headlands."}));

  // The boundary arrives while the screen stays open, and the next drawing must pick it up without
  // the window being shown again.
  give_north_boundary(-40.0f, 0.0f);
  expect_boundary_drawn(screen);
}

TEST_F(SimulatedHeadlandsTest, ARecordTheScreenHasNotHeardOfYetIsTakenByItsDrawing) {
  Headlands& screen = shown_headlands();
  ImageSurface before;
  draw_into(screen, before);
  // The file is written first, then the record that names it is posted, so the drawing below finds
  // both.
  write_north_square();
  pb::ClientFarmFieldSingleConfig selection;
  selection.mutable_field()->set_uuid(kNorthUuid);
  selection.mutable_field()->set_boundary_name("F/square");
  post_struct<GuiClientFarmFieldPacket>(GUI_DATA_IN_CLIENT_FARM_FIELD, selection);
  // Applied without telling the subscribers, as during a window switch.
  gui_data()->process_messages(false, false);
  // No update of the screen comes before this drawing, so the drawing itself has to notice the new
  // record in the model.
  expect_boundary_drawn(screen);
}

TEST_F(SimulatedHeadlandsTest, ABoundaryNameLeavingTheFieldFolderIsNotRead) {
  // The names climb out of the folder with a slash, with a backslash, and through several levels
  // under another prefix.
  for (const char* reference : {"F/../square", "F/..\\square", "X/../../etc/square"}) {
    SCOPED_TRACE(reference);
    use_boundary_field(0.0f, 0.0f, kSquareSide, reference);
    Headlands& screen = shown_headlands();
    // The file "square" does exist in North's folder, so the empty path comes from the name itself
    // and not from a missing file. The screen then treats the field like one without a boundary
    // and posts the same notice.
    EXPECT_TRUE(screen.boundary_path().empty());
    ImageSurface surface;
    draw_into(screen, surface);
    EXPECT_EQ(screen.picture().image(), nullptr);
    EXPECT_EQ(
        take_outcome().notices,
        (std::vector<std::string>{"A boundary file must be specified for this field to use Simulated Headlands."}));
    tap_back();
  }
}

}  // namespace
}  // namespace Gui::test
