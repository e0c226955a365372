// Tests of the GPS adaptor: field-map polygons into the geometry layer and
// back, in latitude and longitude and in map points, and wrappers posted to
// the GUI inbox.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geo/geometry/point_geometry.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/terravo/gps_adaptor/gps_multipart_poly_wrapper.h"
#include "mapping/terravo/gps_adaptor/multipart_poly_handler.h"
#include "mapping/terravo/gps_adaptor/multipart_poly_wrapper.h"
#include "mapping/terravo/posted_results.h"
#include "mapping/terravo/recording_logger.h"

namespace {

using terravo::gps_adaptor::GpsPolygon;
using veltrin::mapping::kExteriorRing;
using veltrin::mapping::kInteriorRing;
using veltrin::mapping::LatLon;
using veltrin::mapping::PolygonPart;

// A closed square ring from (south, west) with side degrees.
PolygonPart<LatLon> square_part(double south, double west, double side, int32_t kind) {
  // Five points, the last equal to the first. The points run counterclockwise for either kind, so
  // the kind alone marks a ring as exterior or interior.
  PolygonPart<LatLon> part;
  part.kind = kind;
  part.points = {{south, west}, {south, west + side}, {south + side, west + side}, {south + side, west}, {south, west}};
  return part;
}

// Members are built in the order they are declared, so the logger comes first, then the provider
// that uses it, then the factory got from the provider. The split access sections keep that order;
// moving factory up would use the provider before it exists.
class GpsAdaptorTest : public ::testing::Test {
 protected:
  GpsAdaptorTest() : provider_(&logger_), factory(provider_.get_factory()) {}

  // Adds the polygon's parts to a fresh multipart polygon that the caller owns.
  std::unique_ptr<geo::GeoMultipartPoly> convert(const GpsPolygon& polygon) {
    std::unique_ptr<geo::GeoMultipartPoly> target(factory->create_multipart_poly());
    terravo::gps_adaptor::GpsMultiPartPolyWrapper(&polygon, factory.get()).add_parts_to(target.get());
    return target;
  }

 private:
  RecordingLogger logger_;
  geo::GeoFactoryProvider provider_;

 protected:
  std::unique_ptr<geo::GeoFactory> factory;
};

TEST_F(GpsAdaptorTest, ExteriorPartsBecomePolygonsInPartOrderWithoutHoles) {
  GpsPolygon polygon;
  // The interior part lies inside the first square, so it would be a proper hole, yet it is
  // skipped and not attached.
  polygon.parts = {square_part(41.0, -93.0, 0.01, kExteriorRing), square_part(41.002, -92.998, 0.002, kInteriorRing),
                   square_part(41.0, -92.9, 0.01, kExteriorRing)};
  const auto target = convert(polygon);
  const auto polys = target->get_polys();
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_TRUE(polys[0]->get_interiors().empty());
  EXPECT_DOUBLE_EQ(polys[1]->get_extents()->get_min()->get_longitude(), -92.9);

  GpsPolygon unclosed = polygon;
  // Takes the closing point from the last part, leaving a ring of four points that does not end
  // where it began.
  unclosed.parts[2].points.pop_back();
  std::unique_ptr<geo::GeoMultipartPoly> partial(factory->create_multipart_poly());
  EXPECT_THROW(terravo::gps_adaptor::GpsMultiPartPolyWrapper(&unclosed, factory.get()).add_parts_to(partial.get()),
               geo::GeoTopologyException);
  // Parts are added one at a time: the first exterior is already in the target when the third part
  // throws, and it stays there.
  EXPECT_EQ(partial->get_polys().size(), 1u);
}

// Only the first part counts. In the second case an exterior ring follows an interior one and
// still gives no points; with no parts the sequence is empty but not null.
TEST_F(GpsAdaptorTest, TheExteriorSequenceIsTheFirstPartWhenItIsExterior) {
  struct Case {
    std::vector<PolygonPart<LatLon>> parts;
    size_t points;
  };
  const std::vector<Case> cases = {
      {{square_part(41.0, -93.0, 0.01, kExteriorRing)}, 5},
      {{square_part(41.0, -93.0, 0.01, kInteriorRing), square_part(41.0, -93.0, 0.02, kExteriorRing)}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    GpsPolygon polygon;
    polygon.parts = c.parts;
    const std::unique_ptr<geo::GeoSequence> sequence(terravo::gps_adaptor::exterior_sequence(polygon));
    EXPECT_EQ(sequence->get_points().size(), c.points);
  }
}

TEST_F(GpsAdaptorTest, PolygonsComeBackAsExteriorPartsFollowedByTheirInteriors) {
  GpsPolygon two_holes;
  two_holes.parts = {square_part(41.0, -93.0, 0.01, kExteriorRing)};
  auto poly = convert(two_holes);
  geo::GeoPoly* outer = poly->get_polys().at(0);
  // Conversion drops interior parts, so each hole is made as an exterior square of its own and
  // then added to the outer polygon. A clone is added because hole_poly lasts only for this
  // iteration.
  for (const double west : {-92.999, -92.995}) {
    GpsPolygon hole;
    hole.parts = {square_part(41.001, west, 0.002, kExteriorRing)};
    auto hole_poly = convert(hole);
    outer->add_interior(hole_poly->get_polys().at(0)->clone());
  }
  const std::unique_ptr<geo::GeoMultipartPoly> empty(factory->create_multipart_poly());
  struct Case {
    terravo::gps_adaptor::MultiPartPolyWrapper wrapper;
    std::vector<int32_t> kinds;
  };
  // One polygon and a multipart polygon holding just that polygon must give the same parts: the
  // exterior, kind 0, then its two holes, kind 1. The casts to const pointers pick the wrapper's
  // constructor.
  const std::vector<Case> cases = {
      {terravo::gps_adaptor::MultiPartPolyWrapper(static_cast<const geo::GeoPoly*>(outer)), {0, 1, 1}},
      {terravo::gps_adaptor::MultiPartPolyWrapper(static_cast<const geo::GeoMultipartPoly*>(poly.get())), {0, 1, 1}},
      {terravo::gps_adaptor::MultiPartPolyWrapper(static_cast<const geo::GeoMultipartPoly*>(empty.get())), {}},
  };
  veltrin::mapping::TileMapFormat format;
  // The same format goes into to_xy and into the expected map points, so both sides use one zoom.
  format.zoom = 20;
  for (const Case& c : cases) {
    const std::unique_ptr<GpsPolygon> gps(c.wrapper.to_gps());
    const std::unique_ptr<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>> xy(c.wrapper.to_xy(format));
    std::vector<int32_t> kinds;
    for (const auto& part : gps->parts) kinds.push_back(part.kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(gps->value, 0u);
    // Fatal on a mismatch, since the loop below indexes both lists by the same number; the same
    // holds for the point counts.
    ASSERT_EQ(xy->parts.size(), gps->parts.size());
    for (size_t i = 0; i < gps->parts.size(); ++i) {
      EXPECT_EQ(xy->parts[i].kind, gps->parts[i].kind);
      ASSERT_EQ(xy->parts[i].points.size(), gps->parts[i].points.size());
      // Converting the latitude and longitude of the first point must give the very map point that
      // to_xy produced.
      EXPECT_EQ(xy->parts[i].points[0], veltrin::mapping::geo_to_map_point(format, gps->parts[i].points[0]));
    }
  }
}

// Calls both entry points of the handler with the same polygon, and the two calls together must
// leave exactly one result in the inbox.
TEST_F(GpsAdaptorTest, TheThreadedHandlerPostsEachPolygonToTheGuiAsAResult) {
  take_posted_results();
  GpsPolygon polygon;
  polygon.parts = {square_part(41.0, -93.0, 0.01, kExteriorRing)};
  auto poly = convert(polygon);
  terravo::gps_adaptor::ThreadedMultiPartHandler handler;
  handler.handle_poly(poly->get_polys().at(0));
  handler.handle_multipart_poly(poly.get());
  const std::vector<PostedResult> results = take_posted_results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, GUI_DATA_IN_MULTI_PART_RESULT);
  const auto* wrapper = dynamic_cast<const terravo::gps_adaptor::MultiPartPolyWrapper*>(results[0].result.get());
  ASSERT_NE(wrapper, nullptr);
  // The posted wrapper must still convert: the square comes back as one part with its four corners
  // and the closing point.
  const std::unique_ptr<GpsPolygon> gps(wrapper->to_gps());
  ASSERT_EQ(gps->parts.size(), 1u);
  EXPECT_EQ(gps->parts[0].points.size(), 5u);
}

}  // namespace
