// The plantable map: drawn positive from a field boundary, negative (and
// read inverted) without exterior rings or with the field boundary out of
// the control plan, its headland widths, what planter control gets, and the
// failures that leave no map, told to the operator except on the test
// stand: the boundary files that do not load, and those larger than a tile
// file holds, taken off the field; a drawing the storage did not take kept
// for the next start; a drawing stopped by the thread's end; the testing
// hold after the first tile row.
#include "mapping/maps/plantable_map.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "geo/raster/counting_tile_map.h"
#include "i18n/language.h"
#include "map_build_fixture.h"
#include "mapping/maps/vtlml_fixture.h"
#include "mapping/drawing/seed_sample.h"
#include "options/options.h"
#include "packets/planter_control_map_packets.h"
#include "support/scoped_option.h"

namespace veltrin::mapping {
namespace {

using map_build_fixture::MapBuildTest;

// The row spacing is in inches and the width in feet: half of 30 inches is 1.25 ft, so 40 becomes
// 38.75 and -20 becomes -18.75. A width of 1 or -1 is less than that and stops at 0 instead of
// changing sign. Without simulated headlands the result is 0 whatever the width.
TEST(HeadlandWidthTest, HalfARowSpacingComesOffTowardZeroWithSimulatedHeadlands) {
  const struct {
    float width;
    bool headlands;
    float expected;
  } cases[] = {
      {40.0f, true, 38.75f},  {-20.0f, true, -18.75f}, {0.0f, true, 0.0f},  {1.0f, true, 0.0f},
      {-1.0f, true, 0.0f},    {40.0f, false, 0.0f},    {-20.0f, false, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.headlands ? " with" : " without"));
    EXPECT_FLOAT_EQ(headland_width_ft(c.width, 30.0f, c.headlands), c.expected);
  }
}

class PlantableMapTest : public MapBuildTest {
 protected:
  // The default reference leads to the shapefile that write_boundary puts into the field's folder;
  // a test that needs another file sets the name again before it loads.
  PlantableMapTest() { field_.set_boundary_name("F/boundary"); }

  // Each inner list is one shape with its rings, so an exterior and its hole belong in the same
  // shape. An empty list gives a file without shapes.
  void write_boundary(const std::vector<shapefile_fixture::Shape>& shapes) {
    shapefile_fixture::write_shapes(field_file("boundary"), shapes);
  }

  // Finds the first plantable map packet sent to planter control. The packets are untyped
  // pointers, so the type must be checked before the cast. Null means that none was sent, which is
  // what the tests of failed drawings expect.
  const PlanterControlPlantableMapPacket* plantable_packet(const FakeFieldMapSetServices& services) const {
    for (void* packet : services.planter_packets) {
      if (packet_type(packet) == PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE) {
        return static_cast<const PlanterControlPlantableMapPacket*>(packet);
      }
    }
    return nullptr;
  }

  // The text that the fake services record when a boundary is taken off the field: the field's
  // uuid, the number of the file's kind and the reference, joined by colons.
  static std::string unassigned_boundary() {
    return std::string(map_build_fixture::kFieldUuid) + ":" +
           std::to_string(static_cast<int>(FieldMapFile::kBoundary)) + ":F/boundary";
  }

  // Built from members of the base class, which exist before it. The tests that loop over cases
  // build their own map and services instead, so that popups and packets of one case do not count
  // in the next.
  PlantableMap map_{state_, services_};
};

TEST_F(PlantableMapTest, AFieldBoundaryIsDrawnPositiveIntoAOneBitMapForPlanterControl) {
  // With simulated headlands off the headland width is 0, whatever the configured width.
  config_.mutable_swath_control()->set_control_plan_sim_headlands(false);
  write_boundary({{square(200.0)}});
  ASSERT_EQ(map_.load_boundary(field_, config_, 0), 1);
  ASSERT_NE(map_.map(), nullptr);
  EXPECT_EQ(map_.map()->format.zoom, 20u);
  EXPECT_EQ(map_.map()->format.bits_per_pixel, 1u);
  EXPECT_FALSE(map_.inverted());
  EXPECT_TRUE(services_.popups.empty());
  const PlanterControlPlantableMapPacket* packet = plantable_packet(services_);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->inverted, 0);
  ASSERT_NE(packet->map, nullptr);
  // The two pointers have different types, so the map is cast to its base before comparing. They
  // must be different objects, while the composer below shares the very map that was drawn.
  EXPECT_NE(packet->map, std::static_pointer_cast<TileSource>(map_.map())) << "planter control reads its own clone";
  // The square reaches 200 ft north: the first position lies inside it, the second 100 ft beyond
  // its northern edge.
  EXPECT_EQ(map_build_fixture::pixel_at(packet->map, at(60.0, 100.0)), 1u);
  EXPECT_EQ(map_build_fixture::pixel_at(packet->map, at(60.0, 300.0)), 0u);
  EXPECT_EQ(state_.composer.plantable_map(), map_.map());
  EXPECT_FALSE(state_.composer.plantable_inverted());
}

TEST_F(PlantableMapTest, AVtlmlBoundaryDrawsEachZoneAsPlantable) {
  config_.mutable_swath_control()->set_control_plan_sim_headlands(false);
  vtlml_fixture::Field file;
  // One zone with its outer ring alone; a zone needs no more than that to count as plantable
  // ground.
  file.zones = {{{}, map_build_fixture::vtlml_ring(square(200.0)), {}}};
  write_file_text("./mapping/boundary.xml", vtlml_fixture::older_layout(file));
  field_.set_boundary_name("M/boundary.xml");
  ASSERT_EQ(map_.load_boundary(field_, config_, 0), 1);
  EXPECT_TRUE(services_.popups.empty());
  const PlanterControlPlantableMapPacket* packet = plantable_packet(services_);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->inverted, 0);
  EXPECT_EQ(map_build_fixture::pixel_at(packet->map, at(60.0, 100.0)), 1u);
  EXPECT_EQ(map_build_fixture::pixel_at(packet->map, at(60.0, 300.0)), 0u);
}

// Two choices combine here. The map is drawn negative when there is no exterior ring or the field
// boundary is off, and it is read inverted when that differs from the option: negative with option
// 0 is inverted, negative with option 1 is not, and positive with option 1 is inverted.
TEST_F(PlantableMapTest, WithoutExteriorsOrWithTheFieldBoundaryOffTheMapIsNegative) {
  const struct {
    const char* name;
    bool exterior;
    bool field_boundary;
    int neg_option;
    bool negative;
    bool inverted;
    const char* logged;
  } cases[] = {
      {"only a hole", false, true, 0, true, true, "as there are no exterior polygons"},
      {"only a hole, option", false, true, 1, true, false, "as there are no exterior polygons"},
      {"field boundary off", true, false, 0, true, true, "because the field boundary is disabled"},
      {"field boundary on, option", true, true, 1, false, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption negative(opt::map_neg_boundary, c.neg_option);
    FakeFieldMapSetServices services;
    PlantableMap map(state_, services);
    config_.mutable_swath_control()->set_control_plan_field_boundary(c.field_boundary);
    shapefile_fixture::Shape shape;
    if (c.exterior) shape.push_back(square(300.0));
    // The hole runs from 60 to 120 ft north, so the position checked at 80 east and 90 north falls
    // into it, and the one at 150 and 200 falls on the ground between hole and exterior.
    shape.push_back(square(60.0, 60.0, 60.0, true));
    write_boundary({shape});
    take_log_lines();
    ASSERT_EQ(map.load_boundary(field_, config_, 0), 1);
    // A failed drawing leaves its reason in a popup, which is added to the message of the check.
    ASSERT_NE(map.map(), nullptr) << (services.popups.empty() ? "" : services.popups[0]);
    EXPECT_EQ(map.inverted(), c.inverted);
    const PlanterControlPlantableMapPacket* packet = plantable_packet(services);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->inverted, c.inverted ? 1 : 0);
    // Drawn negative, the hole is what is set; drawn positive, the ground
    // around it inside the boundary.
    EXPECT_EQ(map_build_fixture::pixel_at(packet->map, at(80.0, 90.0)), c.negative ? 1u : 0u);
    EXPECT_EQ(map_build_fixture::pixel_at(packet->map, at(150.0, 200.0)), c.negative ? 0u : 1u);
    const auto lines = take_log_lines();
    // A case without a logged reason must not log the switch at all, so the expected count is 0
    // there.
    EXPECT_EQ(count_lines_containing(lines, "switching to negative boundary map"), c.logged != nullptr ? 1 : 0);
    if (c.logged != nullptr) {
      EXPECT_EQ(count_lines_containing(lines, c.logged), 1);
    }
  }
}

// The drive system decides which control screen the popup names. In the test stand mode the
// failure is still logged, but no popup is raised.
TEST_F(PlantableMapTest, RenderFailuresNameTheirCauseExceptOnTheTestStand) {
  // The field boundary is off and there are no holes: nothing is controlled.
  config_.mutable_swath_control()->set_control_plan_field_boundary(false);
  write_boundary({{square(200.0)}});
  const struct {
    config::PlanterConfig_Planter::DriveSystem drive;
    uint8_t mode;
    const char* screen;
  } cases[] = {
      {config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0, "kRotor Control"},
      {config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0, "Lintrel Control"},
      {config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, kSwathModeTestStand, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    FakeFieldMapSetServices services;
    PlantableMap map(state_, services);
    config_.mutable_planter()->set_drive_system(c.drive);
    take_log_lines();
    // The result tells whether the boundary file could be loaded, not whether a map was drawn: it
    // is 1 here although map() stays null. A file that cannot be loaded gives 0.
    EXPECT_EQ(map.load_boundary(field_, config_, c.mode), 1);
    EXPECT_EQ(map.map(), nullptr);
    EXPECT_EQ(plantable_packet(services), nullptr);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Error rendering boundary map: 3"), 1);
    if (c.screen == nullptr) {
      EXPECT_TRUE(services.popups.empty());
      // Leaves before the checks below, which read the first popup.
      continue;
    }
    ASSERT_EQ(services.popups.size(), 1u);
    EXPECT_NE(services.popups[0].find(std::string("Please update your control plan on the ") + c.screen),
              std::string::npos);
  }
}

TEST_F(PlantableMapTest, AnEmptyBoundaryShowsThatItIsEmpty) {
  write_boundary({});
  // A file without shapes still loads, so the result is 1 and the operator gets a message of its
  // own instead of the general loading error.
  EXPECT_EQ(map_.load_boundary(field_, config_, 0), 1);
  EXPECT_EQ(map_.map(), nullptr);
  EXPECT_EQ(services_.popups, std::vector<std::string>{"Error, boundary map is empty."});
}

// Each opener breaks at another point: the first returns no map, the second opens a file with no
// free slot for a new tile, and the others create the file but fail each write after that. The
// first is logged with the path it could not map, the rest as a storing error.
TEST_F(PlantableMapTest, TileFilesThatCannotHoldTheMapLeaveNoMap) {
  write_boundary({{square(200.0)}});
  const struct {
    const char* name;
    TileMapOpener opener;
    uint8_t mode;
    const char* logged;
  } cases[] = {
      {"no file", [](const std::string&, uint16_t, uint16_t) { return std::shared_ptr<TileMap>(); }, 0,
       "ERROR mapping ./data/"},
      {"full tile table", map_build_fixture::full_table_opener(), 0, "ERROR storing the plantable map"},
      {"failing writes", map_build_fixture::failing_write_opener(), 0, "ERROR storing the plantable map"},
      {"failing writes, test stand", map_build_fixture::failing_write_opener(), kSwathModeTestStand,
       "ERROR storing the plantable map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFieldMapSetServices services;
    PlantableMap map(state_, services, c.opener);
    take_log_lines();
    EXPECT_EQ(map.load_boundary(field_, config_, c.mode), 1);
    EXPECT_EQ(map.map(), nullptr);
    EXPECT_EQ(plantable_packet(services), nullptr);
    // Exactly one line, however many tiles or writes failed during the drawing.
    EXPECT_EQ(count_lines_containing(take_log_lines(), c.logged), 1);
    // The boundary loaded and fits: the next load draws it again.
    EXPECT_TRUE(services.unassigned.empty());
    if (c.mode == kSwathModeTestStand) {
      EXPECT_TRUE(services.popups.empty());
    } else {
      EXPECT_EQ(services.popups, std::vector<std::string>{translate("Error loading boundary map")});
    }
  }
}

TEST_F(PlantableMapTest, AStorageFullWhileDrawingKeepsTheBoundaryAssignedAndTheNextStartDrawsIt) {
  write_boundary({{square(200.0)}});
  // Must be alive during the load, because it counts only the notices raised between its
  // construction and its destruction.
  map_build_fixture::StorageFullRecorder notice;
  {
    // The block ends the first map and its services before the second map is made, as a restart
    // would.
    FakeFieldMapSetServices services;
    // With an error number the opener also reports each failed write, which is what lets the full
    // storage be noticed; without one the writes just fail.
    PlantableMap full(state_, services, map_build_fixture::failing_write_opener(ENOSPC));
    EXPECT_EQ(full.load_boundary(field_, config_, 0), 1);
    EXPECT_EQ(full.map(), nullptr);
    EXPECT_EQ(plantable_packet(services), nullptr);
    EXPECT_TRUE(services.unassigned.empty());
    EXPECT_EQ(services.popups, std::vector<std::string>{translate("Error loading boundary map")});
    EXPECT_EQ(notice.raised, 1) << "the operator hears that the storage is full";
  }
  // Room again, and a restart.
  FakeFieldMapSetServices services;
  // No opener is given, so the default one draws into the field's folder, from the boundary that
  // stayed assigned.
  PlantableMap restarted(state_, services);
  EXPECT_EQ(restarted.load_boundary(field_, config_, 0), 1);
  ASSERT_NE(restarted.map(), nullptr);
  EXPECT_TRUE(services.popups.empty());
  ASSERT_NE(plantable_packet(services), nullptr);
  EXPECT_EQ(map_build_fixture::pixel_at(plantable_packet(services)->map, at(100.0, 100.0)), 1u);
  // Reads the file back from the disk. Equal tile counts show that the tiles held in memory
  // reached the file as well.
  const std::shared_ptr<FileTileMap> on_disk = open_read_only_tile_map(field_file("plantable.tm"));
  ASSERT_NE(on_disk, nullptr);
  EXPECT_EQ(on_disk->tile_count(), restarted.map()->tile_count());
}

TEST_F(PlantableMapTest, ABoundaryOverMoreTilesThanATileFileHoldsIsRefusedAtOnceSayingHowMuchTheMapHolds) {
  config_.mutable_swath_control()->set_control_plan_sim_headlands(false);
  // Two zones, 4.6 km by 2.3 km each: about 25,000 tiles at zoom 20, where a
  // tile file holds 5449 (about 446 ha, 1,102 acres, at 41.52 degrees).
  write_boundary({{square(15000.0, 0.0, 0.0)}, {square(7500.0, 15000.0, 0.0)}});
  // The capacity is rounded for the operator: 1,102 acres become 1,100 and 446 hectares become
  // 450. The units come from the display's configuration.
  const struct {
    int8_t units;
    uint8_t mode;
    const char* popup;  // null: none
  } cases[] = {
      {0, 0, "Error loading boundary map. The boundary is larger than the map can hold (about 1,100 acres)."},
      {1, 0, "Error loading boundary map. The boundary is larger than the map can hold (about 450 hectares)."},
      {0, kSwathModeTestStand, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup != nullptr ? c.popup : "test stand");
    map_build_fixture::ScopedDisplayUnits units(c.units);
    FakeFieldMapSetServices services;
    PlantableMap map(state_, services);
    take_log_lines();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(map.load_boundary(field_, config_, c.mode), 1);
    // A wide limit that still catches a load which draws a large part of the area before it gives
    // up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(map.map(), nullptr);
    EXPECT_EQ(plantable_packet(services), nullptr);
    const auto lines = take_log_lines();
    EXPECT_EQ(count_lines_containing(lines, "needs more than the 5449 tiles a tile file holds"), 1);
    EXPECT_EQ(count_lines_containing(lines, "tiles lost"), 0) << "no tile was lost";
    EXPECT_EQ(services.popups, c.popup != nullptr ? std::vector<std::string>{c.popup} : std::vector<std::string>{});
    // The boundary is taken off on the test stand too; that mode silences the popup and nothing
    // else. A boundary that fits but could not be stored stays assigned, since a later load may
    // succeed, while one that is too large would fail again.
    EXPECT_EQ(services.unassigned, std::vector<std::string>{unassigned_boundary()});
  }
}

TEST_F(PlantableMapTest, AFileThatCannotBeLoadedKeepsTheMapHeldSoFarAndIsTakenOffTheFieldWithAPopup) {
  write_boundary({{square(200.0)}});
  ASSERT_EQ(map_.load_boundary(field_, config_, 0), 1);
  // The pointer is kept to check below that the same object is still held, not just an equal map
  // drawn again.
  const std::shared_ptr<TileMap> held = map_.map();
  ASSERT_NE(held, nullptr);
  for (const uint8_t mode : {uint8_t{0}, kSwathModeTestStand}) {
    // One reference names a file that does not exist, the other two try to leave their folder. All
    // three must be handled alike.
    for (const char* reference : {"F/missing", "F/../../boundary", "M/..\\boundary"}) {
      SCOPED_TRACE(std::string(reference) + " in swath data mode " + std::to_string(mode));
      field_.set_boundary_name(reference);
      // All passes share one set of services, so what the pass before left behind must go first.
      services_.unassigned.clear();
      services_.popups.clear();
      // A result of 0 with the earlier map untouched: a bad file must not replace a map that is
      // already in use.
      EXPECT_EQ(map_.load_boundary(field_, config_, mode), 0);
      EXPECT_EQ(map_.map(), held);
      EXPECT_EQ(services_.unassigned,
                std::vector<std::string>{std::string(map_build_fixture::kFieldUuid) + ":0:" + reference});
      EXPECT_EQ(services_.popups, mode == kSwathModeTestStand
                                      ? std::vector<std::string>{}
                                      : std::vector<std::string>{translate("Error loading boundary map")});
    }
  }
}

TEST_F(PlantableMapTest, InSidedressModeOnlyTheSidedressBoundaryCounts) {
  write_boundary({{square(200.0)}});
  // Mode 2 is the sidedress mode. The ordinary boundary name stays set and its file is good, so a
  // map after the first load would mean that the wrong name was read.
  services_.mode = 2;
  // With no sidedress boundary named there is nothing to load, which counts as success: the result
  // is 1, without a map.
  EXPECT_EQ(map_.load_boundary(field_, config_, 0), 1);
  EXPECT_EQ(map_.map(), nullptr);
  field_.set_sidedress_boundary_name("F/boundary");
  EXPECT_EQ(map_.load_boundary(field_, config_, 0), 1);
  EXPECT_NE(map_.map(), nullptr);
  field_.set_sidedress_boundary_name("F/missing");
  EXPECT_EQ(map_.load_boundary(field_, config_, 0), 0);
  // The recorded kind is the sidedress one, so the ordinary boundary name of the field is not the
  // one taken off.
  EXPECT_EQ(services_.unassigned,
            std::vector<std::string>{std::string(map_build_fixture::kFieldUuid) + ":" +
                                     std::to_string(static_cast<int>(FieldMapFile::kSidedressBoundary)) + ":F/missing"})
      << "the sidedress boundary is taken off";
  EXPECT_EQ(services_.popups, std::vector<std::string>{translate("Error loading boundary map")});
}

TEST_F(PlantableMapTest, AStopAskedWhileDrawingEndsItAtOnceLeavingTheFileEmptyAndTheBoundaryAssigned) {
  config_.mutable_swath_control()->set_control_plan_sim_headlands(false);
  // About 800 tiles.
  write_boundary({{square(3000.0)}});
  struct Case {
    const char* name;
    int stop_at_ask;  // 0: never
  };
  for (const Case& c : {Case{"drawn whole", 0}, Case{"stopped", 10}}) {
    SCOPED_TRACE(c.name);
    FakeFieldMapSetServices services;
    int asks = 0;
    int asks_after_stop = 0;
    // The drawing calls this to learn whether its thread should end. With stop_at_ask 10 the first
    // nine calls answer no and the tenth and later ones yes; calls after the tenth are counted
    // apart. With 0 the condition ends early and nothing is counted.
    services.stop = [&] {
      const bool stop = c.stop_at_ask > 0 && ++asks >= c.stop_at_ask;
      if (stop && asks > c.stop_at_ask) ++asks_after_stop;
      return stop;
    };
    PlantableMap map(state_, services);
    take_log_lines();
    EXPECT_EQ(map.load_boundary(field_, config_, 0), 1);
    EXPECT_TRUE(services.popups.empty());
    EXPECT_TRUE(services.unassigned.empty());
    const std::shared_ptr<FileTileMap> on_disk = open_read_only_tile_map(field_file("plantable.tm"));
    ASSERT_NE(on_disk, nullptr);
    if (c.stop_at_ask == 0) {
      ASSERT_NE(map.map(), nullptr);
      // Well below the 800 or so tiles expected, so the check does not hang on the exact number
      // along the edges.
      EXPECT_GT(on_disk->tile_count(), 700u);
      EXPECT_EQ(on_disk->tile_count(), map.map()->tile_count());
      EXPECT_EQ(map_build_fixture::pixel_at(on_disk, at(1500.0, 1500.0)), 1u);
    } else {
      EXPECT_EQ(map.map(), nullptr);
      EXPECT_EQ(plantable_packet(services), nullptr);
      EXPECT_EQ(count_lines_containing(take_log_lines(), "plantable map not drawn, the thread is stopping"), 1);
      // The file exists and opens, but no part of the stopped drawing is in it.
      EXPECT_EQ(on_disk->tile_count(), 0u);
      // One more ask is allowed after the first yes. A drawing that went on tile by tile would ask
      // many more times.
      EXPECT_LE(asks_after_stop, 1);
    }
  }
}

TEST_F(PlantableMapTest, TheHoldOptionHoldsTheDrawingAfterItsFirstTileRowUntilTheThreadIsAskedToStop) {
  config_.mutable_swath_control()->set_control_plan_sim_headlands(false);
  write_boundary({{square(3000.0)}});
  // The tiles each drawing asks of its map, in order.
  std::shared_ptr<testing::CountingTileMap::Record> asked;
  // Opens a map in memory that notes the tiles asked of it; path and bits are not used. Each call
  // points asked at the new map's record.
  const TileMapOpener recording = [&asked](const std::string&, uint16_t zoom, uint16_t) -> std::shared_ptr<TileMap> {
    auto map = std::make_shared<testing::CountingTileMap>(TileMapFormat::from_pixel_type(1, zoom));
    // This pointer shares ownership of the map but points at its record. The record therefore
    // stays readable after the held drawing has dropped its map.
    asked = std::shared_ptr<testing::CountingTileMap::Record>(map, &map->record());
    return map;
  };

  FakeFieldMapSetServices whole_services;
  PlantableMap whole(state_, whole_services, recording);
  ASSERT_EQ(whole.load_boundary(field_, config_, 0), 1);
  ASSERT_NE(whole.map(), nullptr);
  // A copy, because the second drawing makes asked point to another record.
  const std::vector<TilePoint> drawn = asked->asked;
  // Counts the tiles at the start that share the first tile's y. For tiles with y 5, 5, 5, 6 the
  // result is 3.
  std::size_t first_row = 0;
  while (first_row < drawn.size() && drawn[first_row].y == drawn[0].y) ++first_row;
  // The row must have several tiles and others must follow it. Otherwise stopping after one tile,
  // or not stopping at all, would look the same as stopping after the row.
  ASSERT_GT(first_row, 1u);
  ASSERT_LT(first_row, drawn.size());
  take_log_lines();

  // Set only now, so the drawing above ran through without being held.
  ScopedOption hold(opt::d_hold_plantable_map, 1);
  FakeFieldMapSetServices services;
  std::vector<std::string> lines;
  int asks_while_held = 0;
  // Asked to stop on the third ask once the hold is logged: a drawing that
  // went on instead would ask for more tiles in between.
  services.stop = [&] {
    // Taking the lines empties the log, so each ask saves them in lines for the counts at the end.
    for (std::string& line : take_log_lines()) lines.push_back(std::move(line));
    // The asks are counted only once the hold is in the log, because the right side is not
    // evaluated before that. The third one gets a yes.
    return count_lines_containing(lines, "drawing held") > 0 && ++asks_while_held >= 3;
  };
  PlantableMap held(state_, services, recording);
  EXPECT_EQ(held.load_boundary(field_, config_, 0), 1);
  // Collects what was logged after the last ask, such as the line about the stopping thread.
  for (std::string& line : take_log_lines()) lines.push_back(std::move(line));
  EXPECT_EQ(asked->asked, std::vector<TilePoint>(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(first_row)))
      << "the drawing asks for its first tile row whole and nothing after it";
  EXPECT_EQ(count_lines_containing(lines, "Mapping: drawing held after the " + std::to_string(first_row) +
                                              " tiles of its first tile row until the thread stops"),
            1);
  EXPECT_EQ(count_lines_containing(lines, "plantable map not drawn, the thread is stopping"), 1);
  // A held drawing ends as a stopped one: nothing may report it as finished, and neither a map nor
  // a packet comes of it.
  EXPECT_EQ(count_lines_containing(lines, "map drawn"), 0);
  EXPECT_EQ(held.map(), nullptr);
  EXPECT_EQ(plantable_packet(services), nullptr);
}

}  // namespace
}  // namespace veltrin::mapping
