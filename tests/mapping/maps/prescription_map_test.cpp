// The prescription map: its zoom by the prescription's extent, its depth by
// its zone rows, what planter control and the map tile get when it is
// built, and the failures that leave no map: files that cannot be loaded,
// empty prescriptions, prescriptions larger than a tile file holds, taken
// off the field, and tile files that cannot hold the map, whose
// prescription stays for the next start.
#include "mapping/maps/prescription_map.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "SystemLog.pb.h"
#include "accessorysync2.pb.h"
#include "companion/prescription_metadata_file.h"
#include "config/cff/prescriptions/field_event_text.h"
#include "geo/prescription/index_table.h"
#include "geo/tiles/tile_source.h"
#include "i18n/language.h"
#include "map_build_fixture.h"
#include "mapping/maps/vtlml_fixture.h"
#include "mapping/maps/fendrix_map.h"
#include "mapping/view/map_color_palette.h"
#include "options/options.h"
#include "packets/planter_control_map_packets.h"
#include "support/scoped_option.h"

namespace veltrin::mapping {
namespace {

using map_build_fixture::MapBuildTest;

// This English text is also the key given to translate() in the checks below, so it must match the
// map's own wording letter for letter. The two literals join into one string, which is why the
// first ends in a blank.
const char kNotLoaded[] =
    "The prescription file could not be loaded. Please reassign the prescription to the field. MANUAL rate control "
    "will be used.";

// Both limits belong to the finer zoom: 1500.0 ft still gives 20 and 1500.5 gives 19, 2500.0 still
// gives 19 and 2501.0 gives 18. From there on the zoom stays at 18, as the 90000 ft case shows.
TEST(PrescriptionZoomTest, TheZoomFollowsTheLargestExtent) {
  const struct {
    double feet;
    uint16_t zoom;
  } cases[] = {{0.0, 20}, {1500.0, 20}, {1500.5, 19}, {2000.0, 19}, {2500.0, 19}, {2501.0, 18}, {90000.0, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feet);
    EXPECT_EQ(prescription_zoom(c.feet), c.zoom);
  }
  LatLon corner{41.5, -93.5};
  LatLon north_east;
  // The longer side decides: offsets of 900 and 2000 ft give 2000. The tolerance allows for feet
  // that pass through degrees and back.
  north_east.moved_by_ft(900.0, 2000.0, corner);
  EXPECT_NEAR(largest_extent_ft(corner, north_east), 2000.0, 0.01);
  // A negative offset counts by its size, so the second corner may lie on either side of the first
  // and -2600 still gives 2600.
  north_east.moved_by_ft(-2600.0, 100.0, corner);
  EXPECT_NEAR(largest_extent_ft(corner, north_east), 2600.0, 0.01);
}

// With option -1 the rows alone decide: 255 rows take 8 bits and 256 take 16, 65535 take 16 and
// 65536 take 32. An option may deepen the map (2 rows at 16) but not make it too shallow: 300 rows
// with option 8 give 16 bits and one log line. The option 12 is no usable depth and falls back to
// the rows' choice without a log line.
TEST(PrescriptionDepthTest, TheDepthHoldsTheRowsWhateverTheOptionAsks) {
  const struct {
    uint32_t rows;
    int option;
    uint16_t bits;
    bool raised;
  } cases[] = {
      {2, -1, 8, false},       {255, -1, 8, false},    {256, -1, 16, false},  {65535, -1, 16, false},
      {65536, -1, 32, false},  {2, 16, 16, false},     {2, 32, 32, false},    {2, 12, 8, false},
      {300, 8, 16, true},      {70000, 16, 32, true},  {70000, 32, 32, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, option " + std::to_string(c.option));
    // Takes away what was logged earlier, so that the count below covers this case alone.
    take_log_lines();
    EXPECT_EQ(prescription_bits_per_pixel(c.rows, c.option), c.bits);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "cannot hold"), c.raised ? 1 : 0);
  }
}

// The tests write files, call load_prescription and then read what the inherited services_ and
// state_ recorded. The prefix of a reference picks the folder: "F/rx" is field_file("rx"),
// "M/rx.xml" is ./mapping/rx.xml and "S/script" is field_file("fendrix_maps/script").
class PrescriptionMapTest : public MapBuildTest {
 protected:
  // Tests that write field_file("rx") can load at once; those that need another source replace
  // this name before the load.
  PrescriptionMapTest() { field_.set_prescription_name("F/rx"); }

  // Zones of 32000 and 36000 seeds, side by side, motor 0 tank 0 on RATE.
  void write_two_zones(const std::string& base) {
    // Shapes and records pair up by position: the first square gets 32000, and the second, which
    // starts 100 ft further along, gets 36000. The rates are stored as text ('C'), so the load has
    // to turn them into numbers.
    shapefile_fixture::write_shapes(base, {{square(100.0)}, {square(100.0, 100.0)}});
    shapefile_fixture::write_records(base, {{"RATE", 'C'}}, {{"32000"}, {"36000"}});
    follow_on_motor_0("RATE");
  }

  // What a failed load of "F/rx" asks the services to take off the field.
  static std::string unassigned_rx() {
    return std::string(map_build_fixture::kFieldUuid) + ":" +
           std::to_string(static_cast<int>(FieldMapFile::kPrescription)) + ":F/rx";
  }

  // Each call appends an attribute and replaces none. A test that calls it again on the same field
  // must clear the attributes first. Mask 1 is bit 0, which selects motor 0.
  void follow_on_motor_0(const std::string& attribute) {
    auto* tank = field_.add_prescription_attribute()->add_tank();
    tank->set_motor_mask(1);
    tank->set_attribute(attribute);
  }

  // The two zones' rates in the table, their indexes in the map planter
  // control reads, and nothing beyond them.
  void expect_two_zones(const PlanterControlPrescriptionMapPacket& packet) const {
    // Reads the table of map_, so map_ must hold a map. Tests that build a PrescriptionMap of
    // their own pass its table to the overload below.
    expect_two_zones(packet, *map_.table());
  }
  static void expect_two_zones(const PlanterControlPrescriptionMapPacket& packet, const IndexTable& table) {
    // Two zones make three rows, because row 0 stands for ground outside the zones. The assertion
    // leaves this helper before rows 1 and 2 are read from a shorter table.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.value(1, 0), 32000.0);
    EXPECT_EQ(table.value(2, 0), 36000.0);
    // The zones cover 0 to 100 ft and 100 to 200 ft in the first coordinate and 0 to 100 ft in the
    // second. So 30 falls in the first zone, 105 just inside the second, and (30, 150) beyond
    // both, where the index is 0.
    EXPECT_EQ(map_build_fixture::pixel_at(packet.map, at(30.0, 50.0)), 1u);
    EXPECT_EQ(map_build_fixture::pixel_at(packet.map, at(105.0, 50.0)), 2u);
    EXPECT_EQ(map_build_fixture::pixel_at(packet.map, at(30.0, 150.0)), 0u);
  }

  // Loads 300 zones of 2 ft squares, 20 to a row 3 ft apart, each with a
  // rate of its own.
  void expect_three_hundred_zones_in_sixteen_bits() {
    ASSERT_EQ(map_.load_prescription(field_, config_), 1);
    ASSERT_NE(map_.map(), nullptr);
    // 300 zones and row 0. Every zone has a different rate, so the count holds whether or not
    // equal rates would share a row.
    EXPECT_EQ(map_.table()->size(), 301u);
    EXPECT_EQ(map_.map()->format.bits_per_pixel, 16u);
    // The last zone keeps its own index, not one cut to 8 bits.
    EXPECT_EQ(map_build_fixture::pixel_at(map_.map(), at(3.0 * 19 + 0.7, 3.0 * 14 + 1.0)), 300u);
  }

  // Returns the first matching packet, so after several loads it is the oldest one, and null when
  // no map was sent. The cast is valid only once packet_type has named the packet's kind. It looks
  // in services_ alone, not in the services a test makes for itself.
  const PlanterControlPrescriptionMapPacket* vr_packet() const {
    for (void* packet : services_.planter_packets) {
      if (packet_type(packet) == PLANTER_CONTROL_IN_INITIALIZE_MAP_VR) {
        return static_cast<const PlanterControlPrescriptionMapPacket*>(packet);
      }
    }
    return nullptr;
  }

  // Holds on to the inherited state_ and services_, which as base class members are built before
  // it and destroyed after it.
  PrescriptionMap map_{state_, services_};
};

TEST_F(PrescriptionMapTest, ABuiltMapGoesToPlanterControlAndItsLegendToTheMapTile) {
  // The colour file has to be in place before the load, since the colours of the two zones are
  // compared further down.
  g_mkdir_with_parents("./images", 0777);
  write_file_text("./images/MapColors.png", read_file_text(ORV_MAP_COLORS_PNG));
  write_two_zones(field_file("rx"));
  // A result of 1 means that the reference was dealt with, not that a map exists: empty, oversized
  // and undrawable prescriptions return 1 as well. Hence the separate check of map().
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  ASSERT_NE(map_.map(), nullptr);
  // The zones span 200 ft by 100 ft, below the 1500 ft limit, and three table rows fit in 8 bits.
  EXPECT_EQ(map_.map()->format.zoom, 20u);
  EXPECT_EQ(map_.map()->format.bits_per_pixel, 8u);
  EXPECT_TRUE(services_.popups.empty());

  const PlanterControlPrescriptionMapPacket* packet = vr_packet();
  ASSERT_NE(packet, nullptr);
  ASSERT_NE(packet->map, nullptr);
  EXPECT_NE(packet->map, std::static_pointer_cast<TileSource>(map_.map())) << "planter control reads its own clone";
  // Unlike the tiles, the table is shared: an index read from the clone means the same row on both
  // sides.
  EXPECT_EQ(packet->table, map_.table());
  expect_two_zones(*packet);

  ASSERT_EQ(services_.layer_tables.size(), 1u);
  const GuiMapLayerTable& layers = *services_.layer_tables[0];
  ASSERT_EQ(layers.columns.size(), 1u);
  EXPECT_EQ(layers.columns[0].name, "RATE");
  EXPECT_EQ(layers.layer_map, (std::map<int32_t, int32_t>{{0, 0}}));
  // The rows are in index order, so pixel value 2 leads to 36000. Row 0 carries -1.0, as no zone
  // sets a rate there.
  EXPECT_EQ(layers.values, (std::vector<std::vector<double>>{{-1.0}, {32000.0}, {36000.0}}));
  // A colour entry for each zone row and the black one after them.
  ASSERT_NE(services_.layer_colors[0], nullptr);
  EXPECT_EQ(services_.layer_colors[0], map_.colors()->table());
  ASSERT_EQ(services_.layer_colors[0]->size(), 4u);
  // Only the top byte, the alpha of an ARGB word, is set; the three colour bytes are zero. Three
  // table rows put this entry at position 3.
  EXPECT_EQ(services_.layer_colors[0]->back().argb, (std::array<uint32_t, 3>{3u << 24, 3u << 24, 3u << 24}));
  EXPECT_NE((*services_.layer_colors[0])[1].argb, (*services_.layer_colors[0])[2].argb);
  // The composer draws the very map held here, not the clone made for planter control.
  EXPECT_EQ(state_.composer.index_map(), map_.map());
  EXPECT_GE(view_.all_dirty, 1);
  EXPECT_FALSE(state_.overlay.has_position());
}

TEST_F(PrescriptionMapTest, AVtlmlPrescriptionOfTheImportFolderDrawsItsZonesAndRates) {
  vtlml_fixture::Field file;
  // Corner texts give longitude first, the reverse of LatLon. The 0.001 degrees of latitude are
  // about 365 ft, room enough for zones 100 ft high.
  file.lower_corner = "-93.5 41.5";
  file.upper_corner = "-93.49 41.501";
  file.zones = {{{{"population", "32000.000000"}}, map_build_fixture::vtlml_ring(square(100.0)), {}},
                {{{"population", "36000.000000"}}, map_build_fixture::vtlml_ring(square(100.0, 100.0)), {}}};
  write_file_text("./mapping/rx.xml", vtlml_fixture::current_layout(file));
  // A VTLML reference keeps its file extension, while a shapefile is named by its base name alone.
  field_.set_prescription_name("M/rx.xml");
  // The followed name has to equal the attribute name inside the zones, here "population" and not
  // "RATE".
  follow_on_motor_0("population");
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  EXPECT_TRUE(services_.popups.empty());
  const PlanterControlPrescriptionMapPacket* packet = vr_packet();
  ASSERT_NE(packet, nullptr);
  expect_two_zones(*packet);
}

TEST_F(PrescriptionMapTest, AVtlmlPrescriptionOfOverTwoHundredFiftyFiveRatesIsSixteenBitsDeep) {
  vtlml_fixture::Field file;
  file.lower_corner = "-93.5 41.5";
  file.upper_corner = "-93.4998 41.5002";
  // The remainder gives the column and the whole division the row: zone 45 goes to column 5 of row
  // 2, its corner at 15 ft and 6 ft. The 1 ft gap keeps neighbours apart.
  for (int zone = 0; zone < 300; ++zone) {
    file.zones.push_back({{{"population", std::to_string(20000 + zone)}},
                          map_build_fixture::vtlml_ring(square(2.0, 3.0 * (zone % 20), 3.0 * (zone / 20))),
                          {}});
  }
  write_file_text("./mapping/rx.xml", vtlml_fixture::current_layout(file));
  field_.set_prescription_name("M/rx.xml");
  follow_on_motor_0("population");
  expect_three_hundred_zones_in_sixteen_bits();
}

TEST_F(PrescriptionMapTest, ResettingLetsPlanterControlGoAndClearsTheLayers) {
  write_two_zones(field_file("rx"));
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  // One reset has to undo all three uses of the map: planter control's copy, the layers of the map
  // tile and the index map of the composer.
  map_.reset_vr_map();
  EXPECT_EQ(map_.map(), nullptr);
  EXPECT_EQ(services_.released_kinds, (std::vector<int32_t>{kPlanterControlMapVr}));
  EXPECT_EQ(services_.layers_cleared, 1);
  EXPECT_EQ(state_.composer.index_map(), nullptr);
  // Nothing held: nothing to let go.
  map_.reset_vr_map();
  // The list still has the one entry of the first reset, so a repeated reset sends no second
  // release.
  EXPECT_EQ(services_.released_kinds.size(), 1u);
}

TEST_F(PrescriptionMapTest, TheZoomFollowsThePrescriptionsExtent) {
  const struct {
    double side_ft;
    uint16_t zoom;
  } cases[] = {{1400.0, 20}, {1700.0, 19}, {2600.0, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side_ft);
    // Each pass overwrites the same file and reloads it into the same map_. The sides keep well
    // clear of 1500 and 2500 ft, so rounding in the coordinates cannot tip the zoom. No attribute
    // is followed here, and the map is drawn all the same.
    shapefile_fixture::write_shapes(field_file("rx"), {{square(c.side_ft)}});
    ASSERT_EQ(map_.load_prescription(field_, config_), 1);
    ASSERT_NE(map_.map(), nullptr);
    EXPECT_EQ(map_.map()->format.zoom, c.zoom);
  }
}

TEST_F(PrescriptionMapTest, OverTwoHundredFiftyFiveRowsTheMapIsSixteenBitsDeep) {
  // Option -1 leaves the depth to the rows, and 8 asks for less than 301 rows need. Both must end
  // at 16 bits.
  for (const int option : {-1, 8}) {
    SCOPED_TRACE(option);
    ScopedOption depth(opt::vr_map_depth, option);
    std::vector<shapefile_fixture::Shape> shapes;
    std::vector<std::vector<std::string>> rows;
    for (int zone = 0; zone < 300; ++zone) {
      shapes.push_back({square(2.0, 3.0 * (zone % 20), 3.0 * (zone / 20))});
      rows.push_back({std::to_string(20000 + zone)});
    }
    shapefile_fixture::write_shapes(field_file("rx"), shapes);
    shapefile_fixture::write_records(field_file("rx"), {{"RATE", 'C'}}, rows);
    // follow_on_motor_0 appends, so without this the second pass would follow RATE twice.
    field_.clear_prescription_attribute();
    follow_on_motor_0("RATE");
    expect_three_hundred_zones_in_sixteen_bits();
  }
}

TEST_F(PrescriptionMapTest, TheReferenceFollowsTheModeAndTheFirstSetPrescription) {
  write_two_zones(field_file("rx"));
  // Has no main prescription name, so the load must move on to the kdose one, which points to the
  // same file.
  protobuf::FieldConfig kdose_only;
  kdose_only.set_uuid(map_build_fixture::kFieldUuid);
  kdose_only.set_kdose_prescription_name("F/rx");
  ASSERT_EQ(map_.load_prescription(kdose_only, config_), 1);
  EXPECT_NE(map_.map(), nullptr);
  // In sidedress mode only the sidedress prescription counts.
  services_.mode = 2;
  // field_ names just the main prescription, which does not count in this mode. The load therefore
  // finds no reference, and the map drawn above is dropped with result 1.
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  EXPECT_EQ(map_.map(), nullptr);
}

TEST_F(PrescriptionMapTest, AFileThatCannotBeLoadedKeepsTheMapAndTellsTheOperator) {
  write_two_zones(field_file("rx"));
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  // Kept to compare identity later: a failed load must leave this very object in place, not an
  // equal redrawn one.
  const std::shared_ptr<TileMap> held = map_.map();
  // Two zones in UTM metres, as a projected export writes them.
  shapefile_fixture::write_shapes(field_file("utm"), {{shapefile_fixture::square_ring(4540000.0, 448000.0, 30.0, true)},
                                                      {shapefile_fixture::square_ring(4540000.0, 448030.0, 30.0, true)}});
  shapefile_fixture::write_records(field_file("utm"), {{"RATE", 'C'}}, {{"32000"}, {"36000"}});
  // Four kinds of failure: a file that does not exist, a step to the parent folder, a backslash in
  // the name, and coordinates in metres, where 4540000 cannot be a latitude.
  for (const char* reference : {"F/missing", "F/../rx", "F/rx\\x", "F/utm"}) {
    SCOPED_TRACE(reference);
    // The popups are compared as a whole list and so start empty for each reference. The
    // unassigned entries pile up, which is why only the last one is read.
    services_.popups.clear();
    field_.set_prescription_name(reference);
    EXPECT_EQ(map_.load_prescription(field_, config_), 0);
    EXPECT_EQ(services_.popups, std::vector<std::string>{translate(kNotLoaded)});
    EXPECT_EQ(map_.map(), held);
    EXPECT_EQ(services_.unassigned.back(), std::string(map_build_fixture::kFieldUuid) + ":" +
                                               std::to_string(static_cast<int>(FieldMapFile::kPrescription)) + ":" +
                                               reference);
  }
  EXPECT_TRUE(services_.events.empty());
}

// No script file is written, so the load fails. In contrast to other prescriptions, the failure is
// reported as an event with the position instead of a popup, and the reference stays on the field.
TEST_F(PrescriptionMapTest, AFendrixScriptThatCannotBeLoadedRaisesEvent105) {
  state_.current_position = LatLon{41.25, -93.75};
  field_.set_prescription_name("S/script");
  field_.set_fendrix_rx_id("rx-1");
  EXPECT_EQ(map_.load_prescription(field_, config_), 0);
  EXPECT_TRUE(services_.popups.empty());
  EXPECT_TRUE(services_.unassigned.empty()) << "a Fendrix script stays";
  EXPECT_EQ(services_.events, std::vector<std::string>{std::to_string(protobuf::SystemLog::EVENT_CODE_FENDRIX_PARSE_FAILED) +
                                                       ":" + field_event_text(field_, 41.25, -93.75)});
}

TEST_F(PrescriptionMapTest, AnAppliedFendrixScriptRaisesEvent111) {
  const std::string base = field_file("fendrix_maps/script");
  write_two_zones(base);
  FendrixMap::Metadata metadata;
  metadata.set_rx_id("rx-7");
  metadata.set_rx_name("script");
  // The metadata lies beside the shapefile under the same base name. The id "rx-7" in the event
  // can come only from here, as field_ has no Fendrix id in this test.
  ASSERT_TRUE(companion::write_prescription_metadata(base + ".mpb", metadata));
  state_.current_position = LatLon{41.25, -93.75};
  field_.set_prescription_name("S/script");
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  ASSERT_EQ(services_.events.size(), 1u);
  // Spells out the layout that other code may read: code, colon, then id, name, field and position
  // parted by semicolons.
  EXPECT_EQ(services_.events[0], std::to_string(protobuf::SystemLog::EVENT_CODE_FENDRIX_ACTIVATED) + ":rx-7;script;" +
                                     map_build_fixture::kFieldUuid + ";41.25;-93.75");
  EXPECT_EQ(services_.planter_count(PLANTER_CONTROL_IN_SET_FENDRIX_INFO), 1);
}

TEST_F(PrescriptionMapTest, AnEmptyPrescriptionShowsThatItIsEmpty) {
  // The file exists and can be read but holds no shapes, so this is not a failed load: the result
  // is 1 and the popup differs from kNotLoaded.
  shapefile_fixture::write_shapes(field_file("rx"), {});
  EXPECT_EQ(map_.load_prescription(field_, config_), 1);
  EXPECT_EQ(map_.map(), nullptr);
  EXPECT_EQ(services_.popups, std::vector<std::string>{"Error, prescription map is empty."});
  EXPECT_EQ(count_lines_containing(take_log_lines(), "WARNING: prescription map has no data"), 1);
  EXPECT_EQ(vr_packet(), nullptr);
}

TEST_F(PrescriptionMapTest, TileFilesThatCannotHoldTheMapLeaveNoMap) {
  write_two_zones(field_file("rx"));
  // The first opener gives no tile map at all, which fails at creation. The other two give one
  // that fails later, while tiles are stored, and the log text tells the two stages apart.
  const struct {
    const char* name;
    TileMapOpener opener;
    const char* logged;
  } cases[] = {
      {"no file", [](const std::string&, uint16_t, uint16_t) { return std::shared_ptr<TileMap>(); },
       "ERROR creating the tilemap"},
      {"full tile table", map_build_fixture::full_table_opener(), "ERROR storing the tilemap"},
      {"failing writes", map_build_fixture::failing_write_opener(), "ERROR storing the tilemap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New services for each case, so that the popups and packets of one case cannot count in the
    // next.
    FakeFieldMapSetServices services;
    PrescriptionMap map(state_, services, c.opener);
    take_log_lines();
    EXPECT_EQ(map.load_prescription(field_, config_), 1);
    EXPECT_EQ(map.map(), nullptr);
    EXPECT_EQ(services.popups, std::vector<std::string>{translate("Error loading prescription map")});
    EXPECT_EQ(count_lines_containing(take_log_lines(), c.logged), 1);
    EXPECT_EQ(services.planter_count(PLANTER_CONTROL_IN_INITIALIZE_MAP_VR), 0);
    EXPECT_TRUE(services.layer_tables.empty());
    // The prescription loaded and fits: the next load draws it again.
    EXPECT_TRUE(services.unassigned.empty());
  }
}

TEST_F(PrescriptionMapTest, AStorageFullWhileDrawingKeepsThePrescriptionAssignedAndTheNextStartDrawsIt) {
  write_two_zones(field_file("rx"));
  // Has to exist before the load, since the notice is raised while the tiles are being written.
  map_build_fixture::StorageFullRecorder notice;
  {
    // The scope ends the failed map before the restarted one opens the same tile file, as a real
    // restart would.
    FakeFieldMapSetServices services;
    PrescriptionMap full(state_, services, map_build_fixture::failing_write_opener(ENOSPC));
    EXPECT_EQ(full.load_prescription(field_, config_), 1);
    EXPECT_EQ(full.map(), nullptr);
    EXPECT_EQ(services.planter_count(PLANTER_CONTROL_IN_INITIALIZE_MAP_VR), 0);
    EXPECT_TRUE(services.unassigned.empty());
    EXPECT_EQ(services.popups, std::vector<std::string>{translate("Error loading prescription map")});
    EXPECT_EQ(notice.raised, 1) << "the operator hears that the storage is full";
  }
  // Room again, and a restart.
  PrescriptionMap restarted(state_, services_);
  EXPECT_EQ(restarted.load_prescription(field_, config_), 1);
  ASSERT_NE(restarted.map(), nullptr);
  EXPECT_TRUE(services_.popups.empty());
  ASSERT_NE(vr_packet(), nullptr);
  // Passes the table of the restarted map, because map_ itself loads nothing in this test.
  expect_two_zones(*vr_packet(), *restarted.table());
  // Reads the file back from disk: an equal tile count shows that the failed attempt left no extra
  // tiles and that the new one stored all of its own.
  const std::shared_ptr<FileTileMap> on_disk = open_read_only_tile_map(field_file("prescription.tm"));
  ASSERT_NE(on_disk, nullptr);
  EXPECT_EQ(on_disk->tile_count(), restarted.map()->tile_count());
}

TEST_F(PrescriptionMapTest, APrescriptionOverMoreTilesThanATileFileHoldsIsRefusedSayingHowMuchTheMapHolds) {
  // Two zones, 10 km by 5 km each, drawn at zoom 18: about 7,600 tiles, where
  // a tile file holds 5449 (about 7,140 ha, 17,640 acres, at 41.55 degrees).
  for (const char* base : {"big", "fendrix_maps/big"}) {
    shapefile_fixture::write_shapes(field_file(base), {{square(32808.0)}, {square(32808.0, 32808.0)}});
    shapefile_fixture::write_records(field_file(base), {{"RATE", 'C'}}, {{"32000"}, {"36000"}});
  }
  // Metadata without any values is enough for the Fendrix copy to load.
  ASSERT_TRUE(companion::write_prescription_metadata(field_file("fendrix_maps/big.mpb"), FendrixMap::Metadata()));
  follow_on_motor_0("RATE");
  // The popup rounds the capacity to two figures: 17,640 acres become 18,000 and 7,140 hectares
  // become 7,100. Units 0 show acres and 1 hectares.
  const struct {
    const char* reference;
    int8_t units;
    const char* popup;
    bool taken_off;  // a Fendrix script stays
  } cases[] = {
      {"F/big", 0,
       "Error loading prescription map. The prescription is larger than the map can hold (about 18,000 acres).", true},
      {"F/big", 1,
       "Error loading prescription map. The prescription is larger than the map can hold (about 7,100 hectares).",
       true},
      {"S/big", 0,
       "Error loading prescription map. The prescription is larger than the map can hold (about 18,000 acres).", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    map_build_fixture::ScopedDisplayUnits units(c.units);
    field_.set_prescription_name(c.reference);
    FakeFieldMapSetServices services;
    PrescriptionMap map(state_, services);
    take_log_lines();
    EXPECT_EQ(map.load_prescription(field_, config_), 1);
    EXPECT_EQ(map.map(), nullptr);
    EXPECT_EQ(services.planter_count(PLANTER_CONTROL_IN_INITIALIZE_MAP_VR), 0);
    const auto lines = take_log_lines();
    // The refusal names the zoom and the limit. It comes instead of a partly drawn map, so no lost
    // tiles are logged.
    EXPECT_EQ(count_lines_containing(lines, "at lod 18"), 1);
    EXPECT_EQ(count_lines_containing(lines, "needs more than the 5449 tiles a tile file holds"), 1);
    EXPECT_EQ(count_lines_containing(lines, "tiles lost"), 0) << "no tile was lost";
    EXPECT_EQ(services.popups, std::vector<std::string>{c.popup});
    EXPECT_EQ(services.unassigned.size(), c.taken_off ? 1u : 0u);
  }
}

TEST_F(PrescriptionMapTest, WithoutAReferenceTheMapIsReset) {
  write_two_zones(field_file("rx"));
  ASSERT_EQ(map_.load_prescription(field_, config_), 1);
  field_.clear_prescription_name();
  // Having no reference is a valid state and returns 1. The single release belongs to the map of
  // the first load, which itself released none.
  EXPECT_EQ(map_.load_prescription(field_, config_), 1);
  EXPECT_EQ(map_.map(), nullptr);
  EXPECT_EQ(services_.released_kinds, (std::vector<int32_t>{kPlanterControlMapVr}));
}

}  // namespace
}  // namespace veltrin::mapping
