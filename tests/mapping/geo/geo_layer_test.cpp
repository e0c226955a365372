// The geometry layer over the engine: building polygons, overlays, validity,
// extents, areas in acres and clipping to a multipart boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/geo/utm_area.h"
#include "mapping/geo/geo_test_shapes.h"
#include "mapping/terravo/recording_logger.h"

namespace {

using geo::GeoPoly;

// Drives the geometry layer through a factory: points go into sequences, sequences become
// polygons, and polygons are intersected, measured, joined and clipped. Many of its calls return
// raw pointers that the caller must free, so the tests wrap them in unique_ptr, with this helper
// for whole vectors. Parts given to a shape are released to it instead. Refused input must both
// throw and be logged, and the fixture's recording logger lets the tests check the two together.
std::vector<std::unique_ptr<GeoPoly>> owned(const std::vector<GeoPoly*>& polys) { return {polys.begin(), polys.end()}; }

class GeoLayerTest : public ::testing::Test {
 protected:
  // Declared first because the provider takes its address. Members are destroyed in reverse order,
  // so the logger outlives the provider and the factory.
  RecordingLogger logger;
  geo::GeoFactoryProvider provider{&logger};
  std::unique_ptr<geo::GeoFactory> factory{provider.get_factory()};
};

TEST_F(GeoLayerTest, TextFormPrintsLongitudeThenLatitudePerPoint) {
  // Points are built as latitude, longitude but printed the other way round, with ten decimals, a
  // third value of 0 and a space after each point, the last one included. An empty sequence gives
  // an empty text.
  const struct {
    std::vector<geo::GeoPoint> points;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{{-34.5, -61.25}}, "-61.2500000000,-34.5000000000,0 "},
      {{{41.25, -93.5}, {0.0, 120.125}}, "-93.5000000000,41.2500000000,0 120.1250000000,0.0000000000,0 "},
  };
  for (const auto& c : cases) {
    geo::GeoSequence sequence;
    for (const auto& point : c.points) sequence.add_point(point);
    EXPECT_EQ(sequence.to_string(), c.text);
  }
}

TEST_F(GeoLayerTest, AClosedRingBecomesAPolygonWhosePointsComeBackInOrder) {
  const auto ring = closed_ring(*factory, {{41.0, -93.0}, {41.0, -92.99}, {41.01, -92.99}, {41.01, -93.0}});
  const std::unique_ptr<GeoPoly> poly(factory->create_poly(ring.get()));
  geo::GeoSequence back;
  poly->get_sequence(&back);
  EXPECT_EQ(back.to_string(), ring->to_string());
  const geo::GeoExtents* extents = poly->get_extents();
  EXPECT_DOUBLE_EQ(extents->get_min()->get_latitude(), 41.0);
  EXPECT_DOUBLE_EQ(extents->get_min()->get_longitude(), -93.0);
  EXPECT_DOUBLE_EQ(extents->get_max()->get_latitude(), 41.01);
  EXPECT_DOUBLE_EQ(extents->get_max()->get_longitude(), -92.99);
  // Asking again gives the same object, and the polygon keeps it: the test does not free the
  // extents or the boundary.
  EXPECT_EQ(poly->get_extents(), extents);
  EXPECT_EQ(poly->get_boundary(), poly->get_boundary());
}

TEST_F(GeoLayerTest, RefusedRingsAreLoggedAndThrownByBothForms) {
  // The first ring does not return to its start. The others are too short: even 0,0 to 1,1 and
  // back is closed but encloses nothing.
  const struct {
    const char* name;
    std::vector<geo::GeoPoint> points;
  } cases[] = {
      {"unclosed", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
      {"one point", {{0, 0}}},
      {"two points", {{0, 0}, {0, 0}}},
      {"three points", {{0, 0}, {1, 1}, {0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    geo::GeoSequence sequence;
    for (const auto& point : c.points) sequence.add_point(point);
    // Without this, a line logged for an earlier case could satisfy the check below.
    logger.lines.clear();
    std::string message;
    try {
      // Frees the polygon should one be made, so that a missing exception fails the test without a
      // leak.
      delete factory->create_poly(&sequence);
      ADD_FAILURE() << "no exception";
    } catch (const geo::GeoTopologyException& error) {
      // Copied out because the text is needed after the handler, for the log check and for
      // comparison with the other form.
      message = error.what();
    }
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(logger.has_line(1, "Exception creating polygon, exception: " + message));
    auto* extents = factory->create_extents(new geo::GeoPoint(0, 0), new geo::GeoPoint(1, 1));
    try {
      delete factory->create_poly(&sequence, extents);
      ADD_FAILURE() << "no exception";
    } catch (const geo::GeoTopologyException&) {
      // This handler stands before the general one, so a topology exception counts as a failure
      // here and is not taken for the plain kind.
      ADD_FAILURE() << "the form with extents throws a plain exception";
    } catch (const std::exception& error) {
      // Both forms must give the same text and differ only in the exception's type.
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST_F(GeoLayerTest, AnUnclosedRingNamesTheReason) {
  geo::GeoSequence sequence;
  for (const geo::GeoPoint& point : {geo::GeoPoint(0, 0), geo::GeoPoint(0, 1), geo::GeoPoint(1, 1), geo::GeoPoint(1, 0)}) {
    sequence.add_point(point);
  }
  try {
    delete factory->create_poly(&sequence);
    ADD_FAILURE() << "no exception";
  } catch (const geo::GeoTopologyException& error) {
    // Only part of the text is matched, so whatever the engine puts around it does not matter.
    EXPECT_NE(std::string(error.what()).find("Points of LinearRing do not form a closed linestring"), std::string::npos);
  }
}

TEST_F(GeoLayerTest, IntersectionKeepsOnlyAreas) {
  const auto square = rectangle(*factory, {0, 0}, {1, 1});
  // Squares that share an edge or a corner meet in a line or a point, which has no area and gives
  // no piece. The overlapping one shares the square from 0.5 to 1 on both axes, which is one
  // piece.
  const struct {
    const char* name;
    LatLon south_west;
    LatLon north_east;
    std::size_t pieces;
  } cases[] = {
      {"disjoint", {5, 5}, {6, 6}, 0},
      {"shared edge", {0, 1}, {1, 2}, 0},
      {"shared corner", {1, 1}, {2, 2}, 0},
      {"overlap", {0.5, 0.5}, {2, 2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto other = rectangle(*factory, c.south_west, c.north_east);
    EXPECT_EQ(owned(square->intersection(other.get())).size(), c.pieces);
  }
}

TEST_F(GeoLayerTest, IntersectionOfAnInvalidPolygonThrowsTheTopologyText) {
  // The edge from 0,0 to 1,1 crosses the one from 0,1 to 1,0 at 0.5,0.5, which makes the ring
  // invalid although it can be built.
  const auto bow_tie = polygon_of(*factory, {{0, 0}, {1, 1}, {0, 1}, {1, 0}});
  const auto square = rectangle(*factory, {0, 0}, {1, 1});
  try {
    owned(bow_tie->intersection(square.get()));
    ADD_FAILURE() << "no exception";
  } catch (const geo::GeoTopologyException& error) {
    // The exception carries a fixed text; the engine's own message goes to the log.
    EXPECT_STREQ(error.what(), "Topology exception computing intersection.");
  }
  ASSERT_FALSE(logger.lines.empty());
  EXPECT_EQ(logger.lines.back().first, 1);
  // rfind with position 0 tests for a prefix, since the text after it comes from the engine.
  EXPECT_EQ(logger.lines.back().second.rfind("Exception computing intersection, exception: ", 0), 0u);
}

TEST_F(GeoLayerTest, ValidityIsJudgedWhereverThePolygonLies) {
  const struct {
    const char* name;
    std::unique_ptr<GeoPoly> poly;
    bool valid;
  } cases[] = {
      {"square near 41 N", rectangle(*factory, {41.0, -93.0}, {41.01, -92.99}), true},
      {"bow tie near 41 N", polygon_of(*factory, {{41.0, -93.0}, {41.01, -92.99}, {41.0, -92.99}, {41.01, -93.0}}), false},
      {"bow tie south", polygon_of(*factory, {{-34.0, -61.0}, {-33.9, -60.9}, {-34.0, -60.9}, {-33.9, -61.0}}), false},
  };
  // Taken by reference because the cases hold unique_ptrs and cannot be copied.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.poly->is_valid(), c.valid);
    EXPECT_TRUE(logger.has_line(5, c.valid ? "Polygon is valid." : "Polygon is invalid."));
  }
  // A shape without parts counts as valid, and one invalid part is enough to make the whole
  // invalid.
  std::unique_ptr<geo::GeoMultipartPoly> both(factory->create_multipart_poly());
  EXPECT_TRUE(both->is_valid());
  // release() hands the polygon over to the shape, so it must not stay in a unique_ptr here as
  // well.
  both->add_poly(rectangle(*factory, {0, 0}, {1, 1}).release());
  EXPECT_TRUE(both->is_valid());
  both->add_poly(polygon_of(*factory, {{0, 0}, {1, 1}, {0, 1}, {1, 0}}).release());
  EXPECT_FALSE(both->is_valid());
}

TEST_F(GeoLayerTest, AreaInAcresDoesNotDependOnTheRingsDirection) {
  // Both list the corners of one square, in opposite directions. A signed area that was not made
  // positive would differ between them.
  const auto forward = polygon_of(*factory, {{-34.0, -61.0}, {-34.0, -60.999}, {-33.999, -60.999}, {-33.999, -61.0}});
  const auto backward = polygon_of(*factory, {{-34.0, -61.0}, {-33.999, -61.0}, {-33.999, -60.999}, {-34.0, -60.999}});
  // (-61 + 180) / 6 is 19.8; the whole part plus one gives zone 20.
  EXPECT_EQ(geo::utm_zone_of(-61.0), 20);
  // The square is about 110.9 m by 92.4 m, some 10,248 square metres, which is 2.532 acres.
  EXPECT_NEAR(forward->get_area(), 2.5323, 0.0005);
  EXPECT_NEAR(backward->get_area(), 2.5323, 0.0005);
  EXPECT_DOUBLE_EQ(forward->get_area(), backward->get_area());
  const auto north = rectangle(*factory, {41.0, -93.0}, {41.001, -92.999});
  // The sides in metres, north-south by east-west, times the acres in a square metre: about 2.304.
  EXPECT_NEAR(north->get_area(), 111.04 * 83.96 * 0.00024710538149, 0.01);
}

TEST_F(GeoLayerTest, ZonesFollowTheFirstLongitudeWithinOneToSixty) {
  // A zone is 6 degrees wide and owns its western edge: -174 is 6 degrees from -180 and already in
  // zone 2, while -177 is still in zone 1. 180 would come out as 61 and is held to 60, -200 is
  // held to 1, and a value that is not a number also gives 1.
  const struct {
    double longitude;
    int zone;
  } cases[] = {{-180.0, 1}, {-200.0, 1}, {-177.0, 1}, {-174.0, 2}, {-93.5, 15}, {0.0, 31}, {179.5, 60}, {180.0, 60},
               {std::numeric_limits<double>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_EQ(geo::utm_zone_of(c.longitude), c.zone);
  }
}

TEST_F(GeoLayerTest, ConvexHullFillsTheNotch) {
  // The fourth point, at 41.001, dips below the top edge at 41.002. The hull leaves it out, and
  // what remains is the plain square.
  const auto notched = polygon_of(*factory, {{41, -93}, {41, -92.998}, {41.002, -92.998}, {41.001, -92.999}, {41.002, -93}});
  const std::unique_ptr<GeoPoly> hull(notched->get_convex_hull());
  const auto square = rectangle(*factory, {41, -93}, {41.002, -92.998});
  EXPECT_NEAR(hull->get_area(), square->get_area(), 1e-9);
  EXPECT_LT(notched->get_area(), hull->get_area());
}

TEST_F(GeoLayerTest, MultipartExtentsSpanEveryPart) {
  std::unique_ptr<geo::GeoMultipartPoly> shape(factory->create_multipart_poly());
  // A shape without parts still returns extents, with zeros for its corners, and not null.
  const geo::GeoExtents* none = shape->get_extents();
  EXPECT_EQ(none->get_min()->get_latitude(), 0.0);
  EXPECT_EQ(none->get_max()->get_longitude(), 0.0);
  // Starting over with a new shape keeps the extents already asked of the empty one out of the
  // checks below.
  shape.reset(factory->create_multipart_poly());
  shape->add_poly(rectangle(*factory, {41.0, -93.0}, {41.01, -92.99}).release());
  shape->add_poly(rectangle(*factory, {40.9, -92.995}, {41.005, -92.98}).release());
  const geo::GeoExtents* extents = shape->get_extents();
  // Each corner mixes the two parts: the south and east limits come from the second, the west and
  // north limits from the first.
  EXPECT_DOUBLE_EQ(extents->get_min()->get_latitude(), 40.9);
  EXPECT_DOUBLE_EQ(extents->get_min()->get_longitude(), -93.0);
  EXPECT_DOUBLE_EQ(extents->get_max()->get_latitude(), 41.01);
  EXPECT_DOUBLE_EQ(extents->get_max()->get_longitude(), -92.98);
  const auto far = rectangle(*factory, {10, 10}, {11, 11});
  // This lies south of the first part, so only the second can make the shape intersect it.
  const auto near = rectangle(*factory, {40.95, -92.99}, {40.96, -92.985});
  EXPECT_FALSE(shape->intersects(far.get()));
  EXPECT_TRUE(shape->intersects(near.get()));
}

TEST_F(GeoLayerTest, ClippingGivesThePiecesOfEachBoundaryPartInTurn) {
  const auto soil = rectangle(*factory, {0, 0}, {0.01, 0.01});
  std::unique_ptr<geo::GeoMultipartPoly> boundary(factory->create_multipart_poly());
  // The first part covers the soil's north-east corner from 0.005 on, the second its south-west
  // corner up to 0.002. The pieces must come in the order of the parts and not by position.
  boundary->add_poly(rectangle(*factory, {0.005, 0.005}, {0.02, 0.02}).release());
  boundary->add_poly(rectangle(*factory, {-0.01, -0.01}, {0.002, 0.002}).release());
  const std::unique_ptr<geo::GeoPolyClipper> clipper(factory->create_clipper());
  const auto pieces = owned(clipper->get_polygons(soil.get(), boundary.get()));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0]->get_extents()->get_min()->get_latitude(), 0.005);
  EXPECT_DOUBLE_EQ(pieces[1]->get_extents()->get_max()->get_latitude(), 0.002);
}

// A point the given degrees north and east of 41 N, 93 W.
LatLon near_ames(double north, double east) { return {41.0 + north, -93.0 + east}; }

TEST_F(GeoLayerTest, ClippingPlacesAContainedHoleAndCutsOutACrossingOne) {
  auto soil = rectangle(*factory, near_ames(0, 0), near_ames(0.01, 0.01));
  // This hole lies wholly inside the clipped area, so it must return as an interior of the piece.
  soil->add_interior(rectangle(*factory, near_ames(0.001, 0.001), near_ames(0.002, 0.002)).release());
  // This hole spans 0.004 to 0.006 and so crosses the boundary's corner at 0.005. It becomes a
  // notch in the outline and is not kept as an interior.
  soil->add_interior(rectangle(*factory, near_ames(0.004, 0.004), near_ames(0.006, 0.006)).release());
  std::unique_ptr<geo::GeoMultipartPoly> boundary(factory->create_multipart_poly());
  boundary->add_poly(rectangle(*factory, near_ames(-1, -1), near_ames(0.005, 0.005)).release());
  const std::unique_ptr<geo::GeoPolyClipper> clipper(factory->create_clipper());
  const auto pieces = owned(clipper->get_polygons(soil.get(), boundary.get()));
  ASSERT_EQ(pieces.size(), 1u);
  const auto interiors = pieces[0]->get_interiors();
  ASSERT_EQ(interiors.size(), 1u);
  // The piece has its own copy of the hole, so the piece and the soil can be freed independently.
  EXPECT_NE(interiors[0], soil->get_interiors()[0]);
  EXPECT_DOUBLE_EQ(interiors[0]->get_extents()->get_min()->get_latitude(), 41.001);
  // The expected area is the square up to 0.005 less the notch. The contained hole, over 2 acres,
  // is not subtracted: get_area must match the outline's area within 0.001.
  const auto whole = rectangle(*factory, near_ames(0, 0), near_ames(0.005, 0.005));
  const auto notch = rectangle(*factory, near_ames(0.004, 0.004), near_ames(0.005, 0.005));
  EXPECT_NEAR(pieces[0]->get_area(), whole->get_area() - notch->get_area(), 1e-3);
}

TEST_F(GeoLayerTest, GeneralGeometriesCombine) {
  const auto a = rectangle(*factory, {0, 0}, {1, 1});
  const auto b = rectangle(*factory, {0, 1}, {1, 2});
  // The union is a new geometry to be freed, whereas the boundaries passed in stay with their
  // polygons.
  const std::unique_ptr<geo::GeoGeometry> joined(a->get_boundary()->get_union(b->get_boundary()));
  // The two squares share an edge, so the hull is the rectangle covering both and adds no area of
  // its own.
  const std::unique_ptr<geo::GeoGeometry> hull(joined->get_convex_hull());
  const std::unique_ptr<GeoPoly> outline(factory->create_poly(hull.get()));
  // The tolerance is a thousandth of the area, because squares a degree wide are far too large for
  // a fixed one in acres.
  EXPECT_NEAR(outline->get_area(), a->get_area() + b->get_area(), 1e-3 * outline->get_area());
  // Taking the first square out of the hull leaves the second square's ground, so the rest must
  // meet its boundary.
  const std::unique_ptr<geo::GeoGeometry> rest(hull->difference(a->get_boundary()));
  EXPECT_TRUE(rest->intersects(b->get_boundary()));
}

}  // namespace
