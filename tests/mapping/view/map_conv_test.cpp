// The composer's RGB 5-6-5 pixels from known coverage, prescription and
// plantable maps: the coverage picks one of the zone's three colours.
#include "mapping/view/map_conv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "mapping/io/mapping_io_thread.h"
#include "mapping/view/color_map.h"
#include "mapping/view/map_view_test_support.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using map_view_test::fill_rect;
using map_view_test::memory_map;
using map_view_test::pixel_565;
using map_view_test::set_pixel;

// Three pixels left of a tile edge, so the image spans two tiles.
const MapPoint kOrigin{256 * 1000 - 3, 256 * 800};

MapPoint at(uint32_t x, uint32_t y) { return MapPoint{kOrigin.x + x, kOrigin.y + y}; }

// Ramp column x: plantable 0x0000xx, planted 0x00xx00, overplanted 0xxx0000.
uint32_t plantable_rgb(uint32_t x) { return 0x000010u + x; }
uint32_t planted_rgb(uint32_t x) { return 0x001000u + (x << 10); }
uint32_t overplanted_rgb(uint32_t x) { return 0x100000u + (x << 19); }

class MapConvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::array<uint32_t, 3>> columns;
    for (uint32_t x = 0; x < 6; ++x) columns.push_back({plantable_rgb(x), planted_rgb(x), overplanted_rgb(x)});
    map_view_test::write_ramp_png(folder_.file("ramp.png"), columns);
    // Entries 1 and 2 sample columns 2 and 4; entry 3 is black.
    auto colors = std::make_shared<ColorMap>(4);
    ASSERT_TRUE(colors->load(folder_.file("ramp.png")));
    colors_ = colors;

    fill_rect(*zones_, at(0, 0), at(8, 5), 1);
    fill_rect(*zones_, at(7, 0), at(8, 5), 2);
    set_pixel(*zones_, at(6, 4), 9);
    set_pixel(*planted_, at(1, 0), 1);
    set_pixel(*planted_, at(2, 0), 1);
    set_pixel(*overplanted_, at(2, 0), 1);
    set_pixel(*cloud_, at(3, 0), 1);
    set_pixel(*planted_, at(2, 2), 1);
    set_pixel(*planted_, at(6, 4), 1);
    fill_rect(*plantable_, at(0, 0), at(8, 2), 1);
    set_pixel(*plantable_, at(0, 1), 0);

    composer_.set_view(MapTransform{20, kOrigin, 1.0f});
    composer_.set_surface_size(8, 5);
  }

  void set_all_layers(bool inverted) {
    composer_.set_prescription_layer(zones_, colors_);
    composer_.set_plantable_layer(plantable_, inverted);
    composer_.set_planted_layer(planted_);
    composer_.set_cloud_layer(cloud_);
    composer_.set_overplanted_layer(overplanted_);
  }

  cairo_surface_t* render(const GenericRectangle<OutputPoint>& rect, const std::function<bool()>& stop = {}) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, rect.max.x - rect.min.x, rect.max.y - rect.min.y);
    rows_ = composer_.render(surface, rect, stop);
    return surface;
  }

  TempDir folder_;
  std::shared_ptr<const ColorMap> colors_;
  std::shared_ptr<MemoryTileMap> zones_ = memory_map(8);
  std::shared_ptr<MemoryTileMap> planted_ = memory_map(1);
  std::shared_ptr<MemoryTileMap> overplanted_ = memory_map(1);
  std::shared_ptr<MemoryTileMap> cloud_ = memory_map(1);
  std::shared_ptr<MemoryTileMap> plantable_ = memory_map(1);
  MapConv composer_;
  int32_t rows_ = 0;
};

struct PixelCase {
  const char* name;
  int x;
  int y;
  uint16_t expected;
};

const GenericRectangle<OutputPoint> kWholeImage{OutputPoint{0, 0}, OutputPoint{8, 5}};

TEST_F(MapConvTest, EachPixelTakesItsZonesColourOfTheCoverageAboveIt) {
  set_all_layers(false);
  cairo_surface_t* surface = render(kWholeImage);
  const PixelCase cases[] = {
      {"plantable, zone 1", 0, 0, rgb565_of(plantable_rgb(2))},
      {"planted", 1, 0, rgb565_of(planted_rgb(2))},
      {"overplanted over planted", 2, 0, rgb565_of(overplanted_rgb(2))},
      {"cloud coverage", 3, 0, rgb565_of(planted_rgb(2))},
      {"plantable in the next tile", 4, 1, rgb565_of(plantable_rgb(2))},
      {"not plantable", 0, 1, kUnplantableColor},
      {"outside the plantable area", 5, 3, kUnplantableColor},
      {"planted outside the plantable area", 2, 2, rgb565_of(planted_rgb(2))},
      {"plantable, zone 2", 7, 0, rgb565_of(plantable_rgb(4))},
      {"zone past the table takes its black last entry", 6, 4, 0},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(pixel_565(surface, c.x, c.y), c.expected) << c.name;
  EXPECT_EQ(rows_, 5);
  cairo_surface_destroy(surface);
}

TEST_F(MapConvTest, InvertedPlantableMapAndMissingLayersUseTheFixedColours) {
  set_all_layers(true);
  cairo_surface_t* inverted = render(kWholeImage);
  EXPECT_EQ(pixel_565(inverted, 0, 0), kUnplantableColor);
  EXPECT_EQ(pixel_565(inverted, 0, 1), rgb565_of(plantable_rgb(2)));
  cairo_surface_destroy(inverted);

  // Without a prescription nor a plantable map everything is plantable.
  composer_.set_prescription_layer(nullptr, nullptr);
  composer_.set_plantable_layer(nullptr, true);
  EXPECT_FALSE(composer_.plantable_inverted());
  cairo_surface_t* fixed = render(kWholeImage);
  const PixelCase cases[] = {
      {"plantable", 0, 1, kDefaultPlantableColor},         {"planted", 1, 0, kDefaultPlantedColor},
      {"overplanted", 2, 0, kDefaultOverplantedColor},     {"cloud", 3, 0, kDefaultPlantedColor},
      {"plantable far off", 5, 3, kDefaultPlantableColor},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(pixel_565(fixed, c.x, c.y), c.expected) << c.name;
  cairo_surface_destroy(fixed);
}

TEST_F(MapConvTest, RectLandsAtTheSurfaceOriginAndSamplesByTheScale) {
  set_all_layers(false);
  cairo_surface_t* part = render(GenericRectangle<OutputPoint>{OutputPoint{1, 0}, OutputPoint{4, 2}});
  EXPECT_EQ(pixel_565(part, 0, 0), rgb565_of(planted_rgb(2)));
  EXPECT_EQ(pixel_565(part, 1, 0), rgb565_of(overplanted_rgb(2)));
  EXPECT_EQ(pixel_565(part, 2, 0), rgb565_of(planted_rgb(2)));
  cairo_surface_destroy(part);

  // Half scale: image pixel x shows map pixel 2x.
  composer_.set_view(MapTransform{20, kOrigin, 0.5f});
  cairo_surface_t* half = render(GenericRectangle<OutputPoint>{OutputPoint{0, 0}, OutputPoint{4, 1}});
  EXPECT_EQ(pixel_565(half, 1, 0), rgb565_of(overplanted_rgb(2)));
  EXPECT_EQ(pixel_565(half, 0, 0), rgb565_of(plantable_rgb(2)));
  EXPECT_EQ(pixel_565(half, 2, 0), rgb565_of(plantable_rgb(2)));
  cairo_surface_destroy(half);
}

TEST_F(MapConvTest, CoverageDrawnAfterTheTileWasCachedShows) {
  // A memory map's tile holds bytes from the start; a tile file's tile never
  // drawn is solid until its first writer replaces it with bytes.
  const std::shared_ptr<FileTileMap> file = open_file_tile_map(folder_.file("planted.tm"), 20, 1);
  ASSERT_NE(file, nullptr);
  for (const std::shared_ptr<TileMap>& planted : {std::shared_ptr<TileMap>(planted_), std::shared_ptr<TileMap>(file)}) {
    SCOPED_TRACE(planted == file ? "tile file" : "memory");
    set_all_layers(false);
    composer_.set_planted_layer(planted);
    cairo_surface_destroy(render(kWholeImage));
    set_pixel(*planted, at(5, 1), 1);
    cairo_surface_t* surface = render(kWholeImage);
    EXPECT_EQ(pixel_565(surface, 5, 1), rgb565_of(planted_rgb(2)));
    cairo_surface_destroy(surface);
  }
}

TEST_F(MapConvTest, StopsAfterTheRowItIsToldToAndClampsToTheImage) {
  set_all_layers(false);
  int asked = 0;
  cairo_surface_t* surface = render(kWholeImage, [&asked] { return ++asked == 2; });
  EXPECT_EQ(rows_, 2);
  EXPECT_EQ(pixel_565(surface, 0, 1), kUnplantableColor);
  EXPECT_EQ(pixel_565(surface, 5, 2), 0);  // never painted
  cairo_surface_destroy(surface);

  // Outside the image, on a surface of another format, or with no scale: nothing.
  cairo_surface_t* beyond = render(GenericRectangle<OutputPoint>{OutputPoint{8, 0}, OutputPoint{10, 2}});
  EXPECT_EQ(rows_, 0);
  cairo_surface_destroy(beyond);
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 5);
  EXPECT_EQ(composer_.render(argb, kWholeImage, {}), 0);
  cairo_surface_destroy(argb);
  composer_.set_view(MapTransform{20, kOrigin, 0.0f});
  cairo_surface_t* flat = render(kWholeImage);
  EXPECT_EQ(rows_, 0);
  cairo_surface_destroy(flat);
}

TEST_F(MapConvTest, TileStatusMarksShowOnlyWithTheOption) {
  set_all_layers(false);
  // The tile edge lies at image x 3.
  const std::shared_ptr<Tile> tile = planted_->get_tile(TilePoint{1000, 800});
  tile->status() = TILE_STATUS_WRITING | TILE_STATUS_MODIFIED;
  cairo_surface_t* plain = render(kWholeImage);
  EXPECT_EQ(pixel_565(plain, 4, 1), rgb565_of(plantable_rgb(2)));
  cairo_surface_destroy(plain);

  ScopedOption status(opt::d_show_tile_status, 1);
  cairo_surface_t* marked = render(kWholeImage);
  for (int y = 0; y < 3; ++y) {
    for (int x = 3; x < 6; ++x) EXPECT_EQ(pixel_565(marked, x, y), kTileWritingMark) << x << "," << y;
  }
  EXPECT_EQ(pixel_565(marked, 6, 0), rgb565_of(plantable_rgb(2)));
  EXPECT_EQ(pixel_565(marked, 3, 3), kUnplantableColor);
  cairo_surface_destroy(marked);
  tile->status() = TILE_STATUS_QUEUED;
  cairo_surface_t* queued = render(kWholeImage);
  EXPECT_EQ(pixel_565(queued, 3, 0), kTileQueuedMark);
  cairo_surface_destroy(queued);
}

}  // namespace
}  // namespace veltrin::mapping
