// The boundary map draws the field's polygons into a 1-bit map: positive
// (the polygons, moved by the headlands) or negative (a band outside each
// exterior ring cleared just inside it, and the holes filled).
#include "mapping/view/boundary_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/polygon/polygon_conversion.h"
#include "geo/prescription/input_map.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "mapping/view/map_view_test_support.h"
#include "support/debug_log_lines.h"

namespace veltrin::mapping {
namespace {

// The zoom of 20 has to match the format used in pixels(), since offsets from this corner are
// compared with distances worked out there.
const MapPoint kFieldCorner = LatLon{41.5, -93.5}.to_pixel(20);

// Offsets are pixels to the right of and below the corner; being unsigned, they cannot reach
// points before it.
MapPoint field_at(uint32_t x, uint32_t y) { return MapPoint{kFieldCorner.x + x, kFieldCorner.y + y}; }

// The first point is repeated at the end to close the ring, and reversing keeps it closed. The
// order as listed is clockwise when y grows downwards.
std::vector<MapPoint> ring(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, bool clockwise) {
  std::vector<MapPoint> points{field_at(x0, y0), field_at(x1, y0), field_at(x1, y1), field_at(x0, y1),
                               field_at(x0, y0)};
  if (!clockwise) std::reverse(points.begin(), points.end());
  return points;
}

// What the input map gives in latitude and longitude.
enum class Geographic { kSame, kNone, kNotANumber };

// Hands its polygons to whoever renders it, by default also in latitude and longitude.
class PolygonInput : public InputMap {
 public:
  explicit PolygonInput(std::vector<MultipartPolygon<MapPoint>> polygons, Geographic geographic = Geographic::kSame)
      : polygons_(std::move(polygons)), geographic_(geographic) {}
  bool parse() override { return true; }
  bool create() override { return true; }
  bool save() override { return true; }
  bool is_empty() override { return polygons_.empty(); }
  bool has_db() override { return false; }
  // Stands in for a real input map: it fills whichever output lists the caller passes and ignores
  // the rasterizer and the tables. A failure returns before either list is touched.
  bool render(const TileMapFormat& format, const PrescriptionAttributeTable&, Rasterizer<MapPoint>*,
              std::vector<MultipartPolygon<MapPoint>>* map_polygons,
              std::vector<MultipartPolygon<LatLon>>* lat_lon_polygons, IndexTable*) override {
    if (fail) return false;
    if (map_polygons != nullptr) *map_polygons = polygons_;
    // Without geographic polygons the call still succeeds, so the caller sees map polygons and an
    // empty geographic list.
    if (lat_lon_polygons == nullptr || geographic_ == Geographic::kNone) return true;
    for (const MultipartPolygon<MapPoint>& polygon : polygons_) {
      to_lat_lon_polygon(polygon, format, lat_lon_polygons->emplace_back());
    }
    // Spoils the latitudes of the first polygon and leaves its longitudes alone, giving a
    // reference point that exists but is not finite.
    if (geographic_ == Geographic::kNotANumber && !lat_lon_polygons->empty()) {
      for (PolygonPart<LatLon>& part : lat_lon_polygons->front().parts) {
        for (LatLon& point : part.points) point.latitude = std::nan("");
      }
    }
    return true;
  }
  std::vector<std::string> attributes() override { return {}; }
  bool add_polygon(const MultipartPolygon<LatLon>&) override { return false; }
  void extents(LatLon&, LatLon&) override {}
  std::string path() override { return "boundary.shp"; }
  bool fail = false;

 private:
  std::vector<MultipartPolygon<MapPoint>> polygons_;
  Geographic geographic_;
};

// The exterior is a square of 200 pixels, with a hole of 40 pixels centred on (200, 200) and wound
// the other way. Either ring can be left out, which gives a polygon of holes alone.
MultipartPolygon<MapPoint> field_with_hole(bool with_exterior, bool with_hole) {
  MultipartPolygon<MapPoint> field;
  field.value = 1;
  if (with_exterior) field.parts.push_back({kExteriorRing, 0, ring(100, 100, 300, 300, true)});
  if (with_hole) field.parts.push_back({kInteriorRing, 0, ring(180, 180, 220, 220, false)});
  return field;
}

class BoundaryMapTest : public ::testing::Test {
 protected:
  // Renders the boundary into a fresh plantable map, every pixel starting as start.
  int32_t render(const std::vector<MultipartPolygon<MapPoint>>& polygons, bool negative, float exterior_ft,
                 float interior_ft, bool field_boundary, bool inner_boundary, uint8_t start = 0,
                 Geographic geographic = Geographic::kSame) {
    // A new map for each call, so a second render in the same test does not see the pixels of the
    // first.
    plantable_ = map_view_test::memory_map(1);
    if (start != 0) map_view_test::fill_rect(*plantable_, field_at(0, 0), field_at(400, 400), start);
    PolygonInput input(polygons, geographic);
    // The 10 is the width in feet of the band that the negative test measures with pixels(10.0);
    // change both together.
    BoundaryMap boundary(10.0f);
    EXPECT_TRUE(boundary.load_input_map(plantable_->format, input));
    exterior_ = boundary.has_exterior();
    auto cache = std::make_shared<TileWriteCache>(plantable_, 64);
    const std::shared_ptr<Rasterizer<MapPoint>> rasterizer = make_tile_map_rasterizer(cache, false);
    const int32_t result =
        boundary.render(negative, *rasterizer, exterior_ft, interior_ft, field_boundary, inner_boundary);
    // Drawing goes through the cache, while pixel() reads the map itself, so without this step the
    // drawn pixels could be missed.
    cache->write_back_all();
    return result;
  }
  uint32_t pixel(uint32_t x, uint32_t y) {
    TileReadCache read(4, plantable_);
    return read.tile_map_get_pixel(field_at(x, y));
  }
  // Pixels per foot here.
  static double pixels(double feet) {
    // The scale depends on latitude, so a part with the field corner as its single point supplies
    // the place to measure at. The result holds near that corner.
    return feet / feet_per_pixel(PolygonPart<MapPoint>{kExteriorRing, 0, {kFieldCorner}},
                                 TileMapFormat::from_pixel_type(1, 20));
  }

  std::shared_ptr<MemoryTileMap> plantable_;
  bool exterior_ = false;
};

TEST_F(BoundaryMapTest, PositiveFillsThePolygonsAndKeepsHolesByTheInnerFlag) {
  EXPECT_EQ(render({field_with_hole(true, true)}, false, 0, 0, true, true), kBoundaryDrawn);
  EXPECT_TRUE(exterior_);
  EXPECT_EQ(pixel(150, 150), 1u);
  EXPECT_EQ(pixel(200, 200), 0u);
  EXPECT_EQ(pixel(50, 50), 0u);
  EXPECT_EQ(pixel(310, 200), 0u);

  // With the inner flag off the hole is ignored and its centre is filled like the rest of the
  // polygon.
  EXPECT_EQ(render({field_with_hole(true, true)}, false, 0, 0, true, false), kBoundaryDrawn);
  EXPECT_EQ(pixel(200, 200), 1u);
}

TEST_F(BoundaryMapTest, PositiveHeadlandsMoveTheBoundary) {
  // The exterior grows by 10 ft; a pixel just outside the old ring is now inside.
  const auto grown = static_cast<uint32_t>(pixels(10.0));
  // The spots are taken at half the growth and 5 pixels past it; this keeps both well away from
  // the moved edge. For a growth of 20 they would be x = 310, now inside, and x = 325, still
  // outside.
  ASSERT_GT(grown, 10u);
  EXPECT_EQ(render({field_with_hole(true, false)}, false, 10.0f, 0.0f, true, true), kBoundaryDrawn);
  EXPECT_EQ(pixel(300 + grown / 2, 200), 1u);
  EXPECT_EQ(pixel(300 + grown + 5, 200), 0u);
}

struct ReferenceCase {
  const char* name;
  Geographic geographic;
  bool moved;
};

TEST_F(BoundaryMapTest, TheHeadlandsNeedAFiniteReferencePoint) {
  const auto grown = static_cast<uint32_t>(pixels(10.0));
  const ReferenceCase cases[] = {
      {"geographic polygons", Geographic::kSame, true},
      {"no geographic polygons", Geographic::kNone, false},
      {"a latitude that is no number", Geographic::kNotANumber, false},
  };
  for (const ReferenceCase& c : cases) {
    // A missing or unusable reference point is not an error: the result is still kBoundaryDrawn,
    // and the ring is filled where it was.
    EXPECT_EQ(render({field_with_hole(true, false)}, false, 10.0f, 0.0f, true, true, 0, c.geographic), kBoundaryDrawn)
        << c.name;
    EXPECT_EQ(pixel(300 + grown / 2, 200), c.moved ? 1u : 0u) << c.name;
    // The last column inside the original ring is set in all three cases, which tells an unmoved
    // boundary from one that was not drawn.
    EXPECT_EQ(pixel(299, 200), 1u) << c.name;
  }
}

TEST_F(BoundaryMapTest, NegativeMarksABandOutsideClearsInsideAndFillsHoles) {
  const auto band = static_cast<uint32_t>(pixels(10.0));
  // The map starts filled with ones, so a zero afterwards proves that a pixel was cleared. The
  // third spot lies 50 + band pixels from the left and top edges, beyond the cleared strip.
  EXPECT_EQ(render({field_with_hole(true, true)}, true, 0, -2.0f, true, true, 1), kBoundaryDrawn);
  EXPECT_EQ(pixel(300 + band / 2, 200), 1u);     // band outside
  EXPECT_EQ(pixel(300 - band / 2, 150), 0u);     // cleared just inside
  EXPECT_EQ(pixel(150 + band, 150 + band), 1u);  // further in: left as it was
  EXPECT_EQ(pixel(200, 200), 1u);                // the hole, filled unchanged by a negative offset

  // Without a start fill the hole is drawn and the field's middle stays clear.
  EXPECT_EQ(render({field_with_hole(true, true)}, true, 0, 0, false, true), kBoundaryDrawn);
  EXPECT_EQ(pixel(200, 200), 1u);
  EXPECT_EQ(pixel(150 + band, 150 + band), 0u);
}

struct ResultCase {
  const char* name;
  bool exterior;
  bool hole;
  bool negative;
  bool field_boundary;
  bool inner_boundary;
  int32_t expected;
};

TEST_F(BoundaryMapTest, ResultsTellWhatCouldNotBeDrawn) {
  // An empty input gives a different code for each mode. In negative mode, holes with just the
  // field flag on count as nothing controlled, since there is no exterior ring for that flag to
  // act on.
  const ResultCase cases[] = {
      {"positive, nothing", false, false, false, true, true, kBoundaryNoHeadlands},
      {"negative, nothing", false, false, true, true, true, kBoundaryNoPolygons},
      {"negative, neither plan", true, true, true, false, false, kBoundaryNoneControlled},
      {"negative, holes only, field plan only", false, true, true, true, false, kBoundaryNoneControlled},
      {"negative, holes only, inner plan", false, true, true, false, true, kBoundaryDrawn},
  };
  for (const ResultCase& c : cases) {
    std::vector<MultipartPolygon<MapPoint>> polygons;
    // With neither ring the list stays empty, rather than holding a polygon without parts.
    if (c.exterior || c.hole) polygons.push_back(field_with_hole(c.exterior, c.hole));
    EXPECT_EQ(render(polygons, c.negative, 0, 0, c.field_boundary, c.inner_boundary), c.expected) << c.name;
    // Holes alone do not count as an exterior, so the flag follows the exterior ring and not the
    // number of polygons.
    EXPECT_EQ(exterior_, c.exterior) << c.name;
  }
}

TEST_F(BoundaryMapTest, ASelfCrossingRingShrinksEachOfItsLobesInward) {
  // A bow tie crossing at (240, 120): the left lobe wound one way, the
  // smaller right lobe (x 240 to 400) the other.
  MultipartPolygon<MapPoint> bow_tie;
  bow_tie.value = 1;
  // The edges y = x / 2 and y = 300 - 0.75x meet at x = 240, y = 120, which splits the ring into
  // two triangles of opposite winding.
  bow_tie.parts.push_back(
      {kExteriorRing, 0, {field_at(0, 0), field_at(400, 200), field_at(400, 0), field_at(0, 300), field_at(0, 0)}});
  // The spots depend on these limits. The edge spots lie 3 pixels inside, so a shrink of over 10
  // removes them; the inner spots are at least 50 pixels from the nearest edge, so one below 40
  // keeps them. The spot at x = 410 is 10 pixels outside and would be filled if the right lobe
  // grew instead of shrinking.
  ASSERT_GT(pixels(10.0), 10.0);
  ASSERT_LT(pixels(10.0), 40.0);
  EXPECT_EQ(render({bow_tie}, false, -10.0f, 0.0f, true, true), kBoundaryDrawn);
  struct Spot {
    const char* where;
    uint32_t x, y, value;
  };
  const Spot spots[] = {
      {"left lobe, inside its headland", 3, 150, 0},    {"left lobe, within", 80, 150, 1},
      {"right lobe, inside its headland", 397, 100, 0}, {"right lobe, within", 350, 100, 1},
      {"beyond the right lobe", 410, 100, 0},           {"beyond the right lobe near the crossing", 250, 110, 0},
  };
  for (const Spot& spot : spots) EXPECT_EQ(pixel(spot.x, spot.y), spot.value) << spot.where;
}

TEST_F(BoundaryMapTest, AFailedLoadAndAFailedOffsetAreReported) {
  PolygonInput input({field_with_hole(true, false)});
  input.fail = true;
  BoundaryMap boundary(10.0f);
  EXPECT_FALSE(boundary.load_input_map(TileMapFormat::from_pixel_type(1, 20), input));

  // A ring of too few points cannot be offset: nothing is drawn.
  MultipartPolygon<MapPoint> sliver;
  sliver.value = 1;
  // The ring goes out and straight back, so it has two distinct points and encloses no area.
  sliver.parts.push_back({kExteriorRing, 0, {field_at(0, 0), field_at(50, 0), field_at(0, 0)}});
  // Drains the log, so the count below covers this render alone.
  take_log_lines();
  // A ring that cannot be offset leaves nothing to draw and gives the same code as an empty
  // positive boundary; the log line is what tells the two apart.
  EXPECT_EQ(render({sliver}, false, 10.0f, 0.0f, true, true), kBoundaryNoHeadlands);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "_render_pos: error creating polygon at offset"), 1);
}

}  // namespace
}  // namespace veltrin::mapping
