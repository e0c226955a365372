// Tests of soil-map field creation: zones per clipped soil piece with their
// map units, components and yields from the survey tables, the attributes'
// values, the statuses of missing or damaged data sets, and boundaries that
// must be hulled.
#include "mapping/terravo/usda/field_factory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/shapefile_fixture.h"
#include "mapping/terravo/posted_results.h"
#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/usda/soil_survey_runnables.h"
#include "ogr_shapefile.h"
#include "support/debug_log_lines.h"
#include "support/survey_table_line.h"
#include "support/temp_dir.h"

namespace {

using ogr_shapefile::Square;
using terravo::model::vtlml::Client;
using terravo::model::vtlml::Farm;
using terravo::model::vtlml::MapUnit;
using terravo::model::vtlml::SoilTypeRxAttributeValue;
using terravo::model::vtlml::VTLMLField;
using terravo::model::vtlml::VTLMLZone;
using terravo::usda::FieldFactory;
using terravo::usda::NewFieldResult;
using Rings = std::vector<shapefile_fixture::Ring>;

// The field: a south and a north square, 41.000-41.004 and 41.006-41.010
// north, -93.000 to -92.996 east.
const std::vector<Square> kFieldSquares = {{41.000, -93.000, 0.004}, {41.006, -93.000, 0.004}};

// Gives one JSON member for a feature's properties: mukey("100") yields "MUKEY":"100", quotes
// included.
std::string mukey(const std::string& key) { return R"("MUKEY":")" + key + R"(")"; }

// Lays out a soil data set in a temporary folder of its own for each test: shapes under spatial,
// survey tables under tabular. A test first writes the shapes and tables it needs, then calls
// create, which reads them back through the field factory; messages logged on the way collect in
// logger.
class FieldFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test here works on shapes that
    // could not be written.
    if (!ogr_shapefile::available()) GTEST_SKIP() << "ogr2ogr is not installed";
    std::filesystem::create_directories(folder() + "/spatial");
    std::filesystem::create_directories(folder() + "/tabular");
  }

  std::string folder() const { return dir_.file("soil_ia001"); }
  std::string soil_base() const { return folder() + "/spatial/soilmu_a_ia001"; }

  void write_soil(const std::vector<std::string>& features) {
    ASSERT_TRUE(ogr_shapefile::write(soil_base() + ".shp", features));
  }

  // Map units 100, 200 and 300; components of 100 and 200; corn and wheat
  // yields of 100's component, a lower-case "corn" row, and soybeans only
  // for 200's.
  void write_tables() {
    write_file_text(folder() + "/tabular/mapunit.txt", map_unit_line("A", "Clay loam", "100") +
                                                           map_unit_line("B", "Sand", "200") +
                                                           map_unit_line("C", "Silt", "300"));
    // Component co9 names key 999, which no row of mapunit.txt has, so it must not turn up under
    // any unit.
    write_file_text(folder() + "/tabular/comp.txt", component_line(80, "Clarion", 90, "100", "co1") +
                                                        component_line(60, "Webster", 70, "200", "co2") +
                                                        component_line(50, "Other", 10, "999", "co9"));
    // Yields hang on components by key: y1 to y3 on co1, y4 on co2. Row y2 differs from y1 in the
    // case of the crop name and has an absurd yield of 999.
    write_file_text(folder() + "/tabular/ccrpyd.txt",
                    yield_line("Corn", 180, "co1", "y1") + yield_line("corn", 999, "co1", "y2") +
                        yield_line("Wheat", 60, "co1", "y3") + yield_line("Soybeans", 50, "co2", "y4"));
  }

  // Builds the boundary with one polygon per ring and runs the field factory on this test's
  // folder. The caller owns the result and reaches the field through it, so the result must be
  // kept as long as the field is looked at.
  std::unique_ptr<NewFieldResult> create(const Rings& boundary_rings, bool liquid = false, double liquid_rate = 0.0) {
    geo::GeoFactoryProvider provider(&logger);
    geo::GeoFactory* factory = provider.get_factory();
    geo::GeoMultipartPoly* boundary = factory->create_multipart_poly();
    for (const auto& ring : boundary_rings) {
      // A new sequence per ring; a shared one would run the points of the second ring on from the
      // first.
      geo::GeoSequence sequence;
      for (const auto& point : ring) sequence.add_point(geo::GeoPoint(point.latitude, point.longitude));
      boundary->add_poly(factory->create_poly(&sequence));
    }
    FieldFactory field_factory(folder(), factory, &logger, nullptr);
    return std::unique_ptr<NewFieldResult>(field_factory.create_field(boundary, new Client(3, "Client"),
                                                                      new Farm(4, "Farm"), liquid, "North 40",
                                                                      liquid_rate));
  }

  static Rings field_rings() {
    Rings rings;
    for (const Square& square : kFieldSquares) {
      rings.push_back(shapefile_fixture::square_ring(square.south, square.west, square.side, true));
    }
    return rings;
  }

  RecordingLogger logger;

 private:
  TempDir dir_;
};

// Ids of an attribute's values in their stored order. A missing attribute gives an empty list,
// which is how a field without liquid compares equal to {}. The cast is unchecked, so use this
// only for attributes whose values are soil-type values, as population and liquid are here.
std::vector<int32_t> value_ids(const VTLMLField& field, const std::string& name) {
  std::vector<int32_t> ids;
  const terravo::model::RxAttribute* attribute = field.get_rx()->get_attribute(name);
  if (attribute == nullptr) return ids;
  for (const auto* value : attribute->get_values()) ids.push_back(static_cast<const SoilTypeRxAttributeValue*>(value)->get_id());
  return ids;
}

// Follows five shapes through clipping, zone building and the table lookups, once without and once
// with a liquid rate. The shape of key 200 spans 41.002 to 41.008 north, so the gap between the
// field squares splits it into 41.002-41.004 and 41.006-41.008. The shape of key 404 lies wholly
// inside the south square and so becomes a zone, though it has no map unit.
TEST_F(FieldFactoryTest, EachPieceInsideBecomesAZoneWithItsShapesMapUnitAndOneValuePerUnit) {
  // Shapes: two of key 100, one of 200 crossing both boundary squares, one
  // of 300 outside the field, one of 404 that the map-unit table lacks.
  write_soil({ogr_shapefile::square_feature(41.001, -92.999, 0.001, mukey("100")),
              ogr_shapefile::square_feature(41.007, -92.999, 0.001, mukey("100")),
              ogr_shapefile::square_feature(41.002, -92.9975, 0.006, mukey("200")),
              ogr_shapefile::square_feature(41.5, -93.0, 0.001, mukey("300")),
              ogr_shapefile::square_feature(41.0032, -92.9995, 0.0005, mukey("404"))});
  write_tables();
  struct Case {
    bool liquid;
    std::vector<int32_t> liquid_ids;
  };
  // The same files serve both runs. With liquid, the liquid values are numbered on after the
  // population values 0 and 1, hence 2 and 3.
  for (const Case& c : {Case{false, {}}, Case{true, {2, 3}}}) {
    SCOPED_TRACE(c.liquid);
    const std::unique_ptr<NewFieldResult> result = create(field_rings(), c.liquid, 12.5);
    EXPECT_EQ(result->get_status(), NewFieldResult::kCreated);
    const VTLMLField* field = result->get_field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get_name(), "North 40");
    EXPECT_EQ(field->get_id(), 1);
    EXPECT_EQ(field->get_client()->get_name(), "Client");
    EXPECT_EQ(field->get_boundary()->get_polys().size(), 2u);

    std::vector<int32_t> zone_ids;
    std::vector<std::string> zone_units;
    std::vector<size_t> zone_value_counts;
    for (terravo::model::RxZone* zone : field->get_rx()->get_zones()) {
      const auto* soil_zone = static_cast<const VTLMLZone*>(zone);
      zone_ids.push_back(soil_zone->get_id());
      // A zone may have no map unit, as the one of key 404; the word "none" stands in for the null
      // pointer in the comparison.
      zone_units.push_back(soil_zone->get_map_unit() == nullptr ? "none" : soil_zone->get_map_unit()->get_key());
      zone_value_counts.push_back(zone->get_values().size());
    }
    // Ids count the shapes that survive clipping, not the zones: both pieces of the third shape
    // carry 2, and the shape outside the field uses up no number, so the last one gets 3.
    EXPECT_EQ(zone_ids, (std::vector<int32_t>{0, 1, 2, 2, 3}));
    EXPECT_EQ(zone_units, (std::vector<std::string>{"100", "100", "200", "200", "none"}));
    // A zone with a map unit has one population value, plus one liquid value if liquid is on; the
    // zone without a unit has none in either run.
    const size_t values = c.liquid ? 2 : 1;
    EXPECT_EQ(zone_value_counts, (std::vector<size_t>{values, values, values, values, 0}));

    const std::vector<MapUnit*> units = field->get_map_units();
    // Only units with a zone in the field are listed: 300 is in the table but its shape lies
    // outside, and 404 has a shape but no table row. Two shapes of key 100 still give one unit.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->get_key(), "100");
    EXPECT_EQ(units[0]->get_symbol(), "A");
    EXPECT_EQ(units[0]->get_name(), "Clay loam");
    EXPECT_EQ(units[0]->get_id(), 0);
    EXPECT_EQ(units[1]->get_id(), 1);
    ASSERT_EQ(units[0]->get_components().size(), 1u);
    std::vector<std::string> yields;
    for (const auto* yield : units[0]->get_components()[0]->get_yields()) yields.push_back(yield->get_yield_key());
    // The lower-case corn row y2 is left out, so the crop name is matched with its case.
    EXPECT_EQ(yields, (std::vector<std::string>{"y1", "y3"}));
    ASSERT_EQ(units[1]->get_components().size(), 1u);
    // Component co2 itself is kept although its only yield, soybeans, is not.
    EXPECT_TRUE(units[1]->get_components()[0]->get_yields().empty());

    // The more productive unit 100 comes first.
    EXPECT_EQ(value_ids(*field, "population"), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(value_ids(*field, "liquid"), c.liquid_ids);
    if (c.liquid) {
      for (const auto* value : field->get_rx()->get_attribute("liquid")->get_values()) {
        // Both units get the rate passed to create, whatever their productivity.
        EXPECT_EQ(value->get_value(), 12.5);
      }
      EXPECT_EQ(field->get_rx()->get_attribute("liquid")->get_units(), "Gallons/Acre");
    }
    EXPECT_EQ(field->get_rx()->get_attribute("population")->get_units(), "Seeds/Acre");
  }
  EXPECT_TRUE(logger.has_line(::logging::kLogError, "No map unit for key: 404"));
}

// The second shape fills the hole of the first exactly, so a zone that lost its hole would overlap
// its neighbour.
TEST_F(FieldFactoryTest, ASoilPolygonsZoneKeepsItsHole) {
  write_soil({ogr_shapefile::polygon_feature({{41.0005, -92.9995, 0.003}, {41.0015, -92.9985, 0.001}}, mukey("100")),
              ogr_shapefile::square_feature(41.0015, -92.9985, 0.001, mukey("200"))});
  write_tables();
  const std::unique_ptr<NewFieldResult> result = create(field_rings());
  ASSERT_NE(result->get_field(), nullptr);
  const auto zones = result->get_field()->get_rx()->get_zones();
  ASSERT_EQ(zones.size(), 2u);
  const auto holed = zones[0]->get_geometry()->get_polys();
  ASSERT_EQ(holed.size(), 1u);
  const auto holes = holed[0]->get_interiors();
  ASSERT_EQ(holes.size(), 1u);
  // The hole starts at 41.0015 north and -92.9985 east with a side of 0.001, so its east edge is
  // at -92.9985 + 0.001 = -92.9975.
  EXPECT_NEAR(holes[0]->get_extents()->get_min()->get_latitude(), 41.0015, 1e-9);
  EXPECT_NEAR(holes[0]->get_extents()->get_max()->get_longitude(), -92.9975, 1e-9);
  EXPECT_TRUE(zones[1]->get_geometry()->get_polys()[0]->get_interiors().empty());
}

// A bow tie whose convex hull is the south square.
shapefile_fixture::Ring bow_tie() {
  // The first and third edges are the square's diagonals and cross at (41.002, -92.998), which
  // makes the ring invalid. All four corners of the square are still visited, so the hull gets the
  // whole square back.
  return {{41.000, -93.000}, {41.004, -92.996}, {41.000, -92.996}, {41.004, -93.000}, {41.000, -93.000}};
}

// Runs the factory over one data set per case and checks the exact status, and that a field exists
// just when the status says so. Several causes share a status, so a case that fails is told apart
// by its traced name.
TEST_F(FieldFactoryTest, StatusesOfDataSetsAndBoundaries) {
  enum class Soil { kFine, kNoSpatialFolder, kNoMatchingFile, kAllOutside, kNoAttributeTable, kZeroAreaRing, kDamaged };
  struct Case {
    const char* name;
    Soil soil;
    bool bow_tie;
    int32_t status;
  };
  const std::vector<Case> cases = {
      {"fine", Soil::kFine, false, NewFieldResult::kCreated},
      {"fine, hulled boundary", Soil::kFine, true, 5},
      {"no spatial folder", Soil::kNoSpatialFolder, false, 6},
      {"no matching file", Soil::kNoMatchingFile, false, 6},
      {"no matching file, hulled boundary", Soil::kNoMatchingFile, true, 6},
      {"every shape outside", Soil::kAllOutside, false, 6},
      {"no attribute table", Soil::kNoAttributeTable, false, 6},
      {"zero-area ring after a fine shape", Soil::kZeroAreaRing, false, 2},
      {"zero-area ring, hulled boundary", Soil::kZeroAreaRing, true, 6},
      {"unreadable shape record", Soil::kDamaged, false, 2},
  };
  // Written once for all cases, since the loop clears only the spatial folder and leaves tabular
  // alone.
  write_tables();
  const std::string fine = ogr_shapefile::square_feature(41.001, -92.999, 0.001, mukey("100"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shape files consist of several parts; starting from an empty folder keeps a part written by
    // one case from being picked up in the next.
    std::filesystem::remove_all(folder() + "/spatial");
    std::filesystem::create_directories(folder() + "/spatial");
    switch (c.soil) {
      case Soil::kFine:
        write_soil({fine});
        break;
      case Soil::kNoSpatialFolder:
        std::filesystem::remove_all(folder() + "/spatial");
        break;
      case Soil::kNoMatchingFile:
        // The shape itself is fine and inside the field; only the name differs, soilmu_b where the
        // other cases write soilmu_a.
        ASSERT_TRUE(ogr_shapefile::write(folder() + "/spatial/soilmu_b_ia001.shp", {fine}));
        break;
      case Soil::kAllOutside:
        // One degree north of the field, so the file reads well but clipping leaves nothing of it.
        write_soil({ogr_shapefile::square_feature(42.0, -93.0, 0.001, mukey("100"))});
        break;
      case Soil::kNoAttributeTable:
        write_soil({fine});
        // Removed after writing, because write_soil makes the table together with the shapes. The
        // shapes stay readable but have lost their keys.
        std::filesystem::remove(soil_base() + ".dbf");
        break;
      case Soil::kZeroAreaRing: {
        // On the boundary's west edge, which its flat rectangle touches; the
        // latitudes are binary fractions, so that its area is exactly 0.
        const shapefile_fixture::Ring flat{
            {41 + 1 / 1024.0, -93.0}, {41 + 2 / 1024.0, -93.0}, {41 + 3 / 1024.0, -93.0}, {41 + 1 / 1024.0, -93.0}};
        // Good shapes stand before and after the flat one, so the status shows that a single shape
        // in error denies the field even when others could be used.
        shapefile_fixture::write_shapes(soil_base(), {{shapefile_fixture::square_ring(41.001, -92.999, 0.001, true)},
                                                      {flat},
                                                      {shapefile_fixture::square_ring(41.002, -92.999, 0.001, true)}});
        // One record per shape in the same order, since shapes and records are matched by
        // position.
        shapefile_fixture::write_records(soil_base(), {{"MUKEY", 'C'}}, {{"100"}, {"200"}, {"100"}});
        break;
      }
      case Soil::kDamaged:
        write_soil({fine});
        // Only the shape data is overwritten; the attribute table beside it stays intact, which
        // separates this case from the missing table.
        write_file_text(soil_base() + ".shp", std::string(100, '\x7f'));
        break;
    }
    const std::unique_ptr<NewFieldResult> result = create(c.bow_tie ? Rings{bow_tie()} : field_rings());
    EXPECT_EQ(result->get_status(), c.status);
    // The low two bits tell whether there is a field: 5 & 3 is 1, which equals kCreated, while 6 &
    // 3 and 2 & 3 are both 2. Comparing the whole status with kCreated would miss the field of a
    // hulled boundary.
    EXPECT_EQ(result->get_field() != nullptr, (c.status & 3) == NewFieldResult::kCreated);
  }
}

TEST_F(FieldFactoryTest, ADataSetWithoutAWorkingFolderGivesNoFieldWithoutLookingAnywhere) {
  // Drops earlier lines, so that the check at the end sees only what this call logs.
  take_log_lines();
  geo::GeoFactoryProvider provider(&logger);
  geo::GeoFactory* factory = provider.get_factory();
  geo::GeoMultipartPoly* boundary = factory->create_multipart_poly();
  FieldFactory field_factory("", factory, &logger, nullptr);
  const std::unique_ptr<NewFieldResult> result(
      field_factory.create_field(boundary, new Client(3, "Client"), new Farm(4, "Farm"), false, "North 40", 0.0));
  EXPECT_EQ(result->get_status(), NewFieldResult::kNoField);
  EXPECT_EQ(result->get_field(), nullptr);
  // The status alone could also come from a search that found nothing; the absent message shows
  // that none was begun.
  for (const std::string& line : take_log_lines()) EXPECT_EQ(line.find("Looking for shape files"), std::string::npos);
}

// Mixes one invalid and one valid polygon: a single hulled polygon is enough for status 5, and the
// order of the polygons is kept.
TEST_F(FieldFactoryTest, AnInvalidBoundaryPolygonIsReplacedByItsHullAndAValidOneKept) {
  write_soil({ogr_shapefile::square_feature(41.001, -92.999, 0.001, mukey("100"))});
  write_tables();
  const auto north = shapefile_fixture::square_ring(41.006, -93.000, 0.004, true);
  const std::unique_ptr<NewFieldResult> result = create({bow_tie(), north});
  EXPECT_EQ(result->get_status(), 5);
  ASSERT_NE(result->get_field(), nullptr);
  const auto polys = result->get_field()->get_boundary()->get_polys();
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_TRUE(polys[0]->is_valid());
  geo::GeoExtents* hull = polys[0]->get_extents();
  EXPECT_NEAR(hull->get_min()->get_latitude(), 41.000, 1e-9);
  EXPECT_NEAR(hull->get_max()->get_longitude(), -92.996, 1e-9);
  // The two squares have equal sides in degrees but lie at different latitudes, hence a relative
  // tolerance instead of equality. The bow tie encloses only half of its square, so an area taken
  // from the unhulled ring would fail clearly.
  EXPECT_NEAR(polys[0]->get_area(), polys[1]->get_area(), polys[1]->get_area() * 1e-3);
  bool hulled = false;
  bool copied = false;
  for (const auto& line : logger.lines) {
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. The flags gather over all lines, as the two messages come from different
    // polygons.
    hulled |= line.second.rfind("Hulled polygon: ", 0) == 0;
    copied |= line.second.rfind("Copied poly: ", 0) == 0;
  }
  EXPECT_TRUE(hulled);
  EXPECT_TRUE(copied);
}

TEST_F(FieldFactoryTest, TheNewFieldJobCopiesTheBoundaryWithoutRepeatedPointsAndPostsItsResult) {
  // Clears results posted by earlier tests, so that the count of one below belongs to this job.
  take_posted_results();
  write_soil({ogr_shapefile::square_feature(41.001, -92.999, 0.001, mukey("100"))});
  write_tables();
  geo::GeoFactoryProvider provider(&logger);
  const std::unique_ptr<geo::GeoFactory> factory(provider.get_factory());
  // The south square with its north-east corner repeated in the middle.
  const shapefile_fixture::Ring spiked{{41.004, -93.000}, {41.004, -92.996}, {41.000, -92.996}, {41.004, -92.996},
                                       {41.000, -93.000}, {41.004, -93.000}};
  geo::GeoSequence ring;
  for (const auto& point : spiked) ring.add_point(geo::GeoPoint(point.latitude, point.longitude));
  const std::unique_ptr<geo::GeoMultipartPoly> boundary(factory->create_multipart_poly());
  boundary->add_poly(factory->create_poly(&ring));
  // A sliver that its copy would leave with three points: it is skipped.
  geo::GeoSequence sliver;
  // Without its repeated points this is out to 41.001 and back again: two distinct points and the
  // closing one, too few for a ring that encloses an area.
  for (const auto& point : shapefile_fixture::Ring{{41.0, -93.0}, {41.001, -93.0}, {41.0, -93.0}, {41.0, -93.0}}) {
    sliver.add_point(geo::GeoPoint(point.latitude, point.longitude));
  }
  boundary->add_poly(factory->create_poly(&sliver));

  auto job = std::make_unique<terravo::usda::NewFieldRunnable>(*boundary, folder(), "North 40", new Client(3, "Client"),
                                                                new Farm(4, "Farm"), true, 8.0, &logger);
  // Checked before the run: the copying is done by the constructor, and the sliver is already
  // gone.
  ASSERT_EQ(job->get_boundary().get_polys().size(), 1u);
  geo::GeoSequence copied;
  job->get_boundary().get_polys().at(0)->get_sequence(&copied);
  std::vector<std::pair<double, double>> points;
  for (const geo::GeoPoint& point : copied.get_points()) points.emplace_back(point.get_latitude(), point.get_longitude());
  // The second visit to the north-east corner is dropped although the two visits are not adjacent.
  // The last point also repeats the first but is kept, as it closes the ring.
  EXPECT_EQ(points, (std::vector<std::pair<double, double>>{
                        {41.004, -93.000}, {41.004, -92.996}, {41.000, -92.996}, {41.000, -93.000}, {41.004, -93.000}}));
  job->run();
  // Run directly on this thread, then destroyed before the result is looked at, so the posted
  // result must not lean on anything the job owned.
  job.reset();

  const std::vector<PostedResult> results = take_posted_results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, GUI_DATA_IN_NEW_FIELD_RESULT);
  // The inbox holds results by a base type; a null here would mean that a different kind of result
  // was posted.
  const auto* result = dynamic_cast<const NewFieldResult*>(results[0].result.get());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->get_status(), NewFieldResult::kCreated);
  ASSERT_NE(result->get_field(), nullptr);
  EXPECT_EQ(result->get_field()->get_farm()->get_name(), "Farm");
  // One map unit gives one value per attribute: population takes id 0 and liquid the next, 1.
  EXPECT_EQ(value_ids(*result->get_field(), "liquid"), std::vector<int32_t>{1});
}

}  // namespace
