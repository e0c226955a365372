// A prescription shapefile painted through the tile-map rasterizer into a
// tile file, stored, reopened read-only and read through a read cache: the
// zone of each polygon at its inside, 0 outside and in its hole, every
// pixel equal to the same painting in memory, and the dominant zone of a
// rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../prescription/shapefile_fixture.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

constexpr double kZonesSouth = 41.0;
constexpr double kZonesWest = -93.0;
constexpr double kZonesSide = 0.0005;
constexpr double kZonesStep = 0.0008;
constexpr uint32_t kZonesZoom = 20;

LatLon zones_centre(int column) {
  return LatLon{kZonesSouth + kZonesSide / 2, kZonesWest + kZonesStep * column + kZonesSide / 2};
}

shapefile_fixture::Ring zones_square(int column) {
  return shapefile_fixture::square_ring(kZonesSouth, kZonesWest + kZonesStep * column, kZonesSide, true);
}

// Three squares with rates 32, 34 and 32 (zones 1, 2, 1); the third has a
// square hole around its centre.
std::string zones_write_shapefile(const TempDir& dir) {
  const std::string path = dir.file("zones");
  const double hole_side = kZonesSide / 5;
  const LatLon third = zones_centre(2);
  const auto hole =
      shapefile_fixture::square_ring(third.latitude - hole_side / 2, third.longitude - hole_side / 2, hole_side, false);
  shapefile_fixture::write_shapes(path, {{zones_square(0)}, {zones_square(1)}, {zones_square(2), hole}});
  shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32"}, {"34"}, {"32"}});
  return path;
}

// Paints the shapefile at path into map through a small write cache, then
// stores every tile.
void zones_render(const std::string& path, const std::shared_ptr<TileMap>& map, IndexTable& table) {
  ShapeFile file(path);
  ASSERT_TRUE(file.parse());
  auto cache = std::make_shared<TileWriteCache>(map, 4);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  std::vector<MultipartPolygon<MapPoint>> polygons;
  ASSERT_TRUE(file.render(map->format, table.attributes(), rasterizer.get(), &polygons, nullptr, &table));
  ASSERT_EQ(polygons.size(), 3u);
  rasterizer->end_batch();
  cache->flush();
}

class PrescriptionTileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string shapes = zones_write_shapefile(dir_);
    IndexTable table(PrescriptionAttributeTable("RATE", kProductSeeding));
    {
      std::shared_ptr<FileTileMap> map = open_file_tile_map(tile_path_, kZonesZoom, 8);
      ASSERT_NE(map, nullptr);
      zones_render(shapes, map, table);
    }
    ASSERT_EQ(table.size(), 3u);
    EXPECT_DOUBLE_EQ(table.value(1, 0), 32000.0);
    EXPECT_DOUBLE_EQ(table.value(2, 0), 34000.0);

    memory_ = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, kZonesZoom));
    IndexTable memory_table(table.attributes());
    zones_render(shapes, memory_, memory_table);

    reopened_ = open_read_only_tile_map(tile_path_);
    ASSERT_NE(reopened_, nullptr);
    reader_ = std::make_unique<TileReadCache>(8, reopened_);
  }

  uint32_t pixel_at(LatLon position) { return reader_->tile_map_get_pixel(position.to_pixel(kZonesZoom)); }

  TempDir dir_;
  std::string tile_path_ = dir_.file("prescription.tiles");
  std::shared_ptr<MemoryTileMap> memory_;
  std::shared_ptr<FileTileMap> reopened_;
  std::unique_ptr<TileReadCache> reader_;
};

TEST_F(PrescriptionTileFileTest, ReopenedFileHoldsEachZoneInsideItsPolygonAndNothingElsewhere) {
  struct Case {
    const char* where;
    LatLon position;
    uint32_t zone;
  };
  const LatLon third = zones_centre(2);
  const double quarter = kZonesSide / 4;
  const std::vector<Case> cases{
      {"first square", zones_centre(0), 1},
      {"second square", zones_centre(1), 2},
      {"third square beside its hole", {third.latitude + quarter, third.longitude - quarter}, 1},
      {"hole of the third square", third, 0},
      {"between the squares", {zones_centre(0).latitude, kZonesWest + kZonesSide + (kZonesStep - kZonesSide) / 2}, 0},
      {"north of the squares", {kZonesSouth + 2 * kZonesSide, zones_centre(1).longitude}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(pixel_at(c.position), c.zone);
  }
}

TEST_F(PrescriptionTileFileTest, EveryStoredPixelEqualsThePaintingInMemory) {
  std::vector<TilePoint> points;
  memory_->list_tiles(points);
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(reopened_->tile_count(), points.size());
  uint64_t painted = 0;
  for (const TilePoint point : points) {
    const std::shared_ptr<TileData> expected = memory_->get_tile(point)->get_data();
    for (uint32_t y = 0; y < 256; ++y) {
      for (uint32_t x = 0; x < 256; ++x) {
        const uint32_t want = expected->segment.data[y * 256 + x];
        painted += want != 0;
        const uint32_t got = reader_->tile_map_get_pixel(MapPoint{(point.x << 8) + x, (point.y << 8) + y});
        if (got != want) {
          FAIL() << "tile " << point.x << "," << point.y << " pixel " << x << "," << y << ": " << got << " != " << want;
        }
      }
    }
  }
  EXPECT_GT(painted, 0u);
}

TEST_F(PrescriptionTileFileTest, DominantValueOfARectangleIsTheZoneCoveringMostOfIt) {
  const MapPoint second_low = LatLon{kZonesSouth + kZonesSide, kZonesWest + kZonesStep}.to_pixel(kZonesZoom);
  const MapPoint second_high = LatLon{kZonesSouth, kZonesWest + kZonesStep + kZonesSide}.to_pixel(kZonesZoom);
  const uint32_t margin = (second_high.x - second_low.x) / 8;
  struct Case {
    const char* where;
    MapPoint corner;
    MapPoint far_corner;
    uint32_t dominant;
  };
  const std::vector<Case> cases{
      // The zone square with a margin of an eighth of its side all round:
      // 1 / 1.25^2 of the rectangle is zone 2, the rest 0.
      {"second square with a margin", second_low.moved_by(-margin, -margin), second_high.moved_by(margin, margin), 2},
      // Mostly the gap between the second and third squares.
      {"gap east of the second square", second_high.moved_by(-margin / 2, -8 * margin),
       second_high.moved_by(4 * margin, 0), 0},
      // Two thirds zone 2, one third the gap west of it.
      {"second square's west third and the gap", second_low.moved_by(-3 * margin, 0),
       second_low.moved_by(6 * margin, 8 * margin), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(reader_->dominant_value(c.corner, c.far_corner), c.dominant);
  }
}

}  // namespace
}  // namespace veltrin::mapping
