// The composer's RGB 5-6-5 pixels from known coverage, prescription and
// plantable maps: the coverage picks one of the zone's three colours; the
// index surface it resamples first, the pass lines and the tile marks.
#include "mapping/view/map_conv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "mapping/drawing/vector_map.h"
#include "mapping/drawing/vector_map_accessor.h"
#include "mapping/io/mapping_io_thread.h"
#include "mapping/view/map_color_palette.h"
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

// Image pixel (x, y) at scale 1 as a map pixel; columns 0 to 2 lie in tile column 999 and 3 to 7
// in 1000.
MapPoint at(uint32_t x, uint32_t y) { return MapPoint{kOrigin.x + x, kOrigin.y + y}; }

// Ramp column x: plantable 0x0000xx, planted 0x00xx00, overplanted 0xxx0000.
uint32_t plantable_rgb(uint32_t x) { return 0x000010u + x; }
// Each column moves green by 4, one step of its six bits in 5-6-5, so neighbouring columns stay
// apart after the conversion.
uint32_t planted_rgb(uint32_t x) { return 0x001000u + (x << 10); }
uint32_t overplanted_rgb(uint32_t x) { return 0x100000u + (x << 19); }

// Paints hand-made maps through one MapConv. SetUp fills the maps and sets the view and size but
// hands no layer to the composer; a test does that with set_all_layers or its own calls, and
// whatever it leaves unset falls back to the composer's defaults.
class MapConvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::array<uint32_t, 3>> columns;
    for (uint32_t x = 0; x < 6; ++x) columns.push_back({plantable_rgb(x), planted_rgb(x), overplanted_rgb(x)});
    map_view_test::write_ramp_png(folder_.file("ramp.png"), columns);
    // Entries 1 and 2 sample columns 2 and 4; entry 3 is black.
    auto palette = std::make_shared<MapColorPalette>(4);
    ASSERT_TRUE(palette->load_map_colors(folder_.file("ramp.png")));
    palette_ = palette;

    // The max corner of fill_rect is exclusive. Zone 1 fills the 8 by 5 image first, then column 7
    // is overwritten with zone 2, so the order matters.
    fill_rect(*zones_, at(0, 0), at(8, 5), 1);
    fill_rect(*zones_, at(7, 0), at(8, 5), 2);
    set_pixel(*zones_, at(6, 4), 9);
    set_pixel(*planted_, at(1, 0), 1);
    set_pixel(*planted_, at(2, 0), 1);
    // The same pixel is planted too, which lets a test see that overplanted wins.
    set_pixel(*overplanted_, at(2, 0), 1);
    set_pixel(*cloud_, at(3, 0), 1);
    // Row 2 is below the plantable rows 0 and 1, so this is coverage on unplantable ground.
    set_pixel(*planted_, at(2, 2), 1);
    set_pixel(*planted_, at(6, 4), 1);
    fill_rect(*plantable_, at(0, 0), at(8, 2), 1);
    // A hole inside the plantable rows; inverting the map turns it plantable.
    set_pixel(*plantable_, at(0, 1), 0);

    composer_.set_view(MapTransform{20, kOrigin, 1.0f});
    composer_.set_size(8, 5);
  }

  // Sets the zones with their palette, the ground map and the three coverage maps. A later call to
  // one of these setters replaces the layer, so tests call this first and then change what they
  // need.
  void set_all_layers(bool inverted) {
    composer_.set_index_map(zones_, palette_);
    composer_.set_plantable_map(plantable_, inverted);
    composer_.set_planted_map(planted_);
    composer_.set_planted_map_2(cloud_);
    composer_.set_overplanted_map(overplanted_);
  }

  // Paints rect into a new surface of rect's size, so image pixel rect.min lands at (0, 0), and
  // keeps the returned row in painted_to_. The caller destroys the surface. A new cairo image
  // surface is all zero, so a pixel never painted reads 0, the same as black.
  cairo_surface_t* render(const GenericRectangle<OutputPoint>& rect, const std::function<bool()>& stop = {}) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, rect.max.x - rect.min.x, rect.max.y - rect.min.y);
    painted_to_ = composer_.render(surface, rect, stop);
    return surface;
  }

  // Built before the members of a derived fixture, so MapConvLinesTest can take a path from it in
  // its constructor.
  TempDir folder_;
  std::shared_ptr<const MapColorPalette> palette_;
  std::shared_ptr<MemoryTileMap> zones_ = memory_map(8);
  std::shared_ptr<MemoryTileMap> planted_ = memory_map(1);
  std::shared_ptr<MemoryTileMap> overplanted_ = memory_map(1);
  std::shared_ptr<MemoryTileMap> cloud_ = memory_map(1);
  std::shared_ptr<MemoryTileMap> plantable_ = memory_map(1);
  MapConv composer_;
  // The row below the last painted.
  int32_t painted_to_ = 0;
};

struct PixelCase {
  const char* name;
  int x;
  int y;
  uint16_t expected;
};

const GenericRectangle<OutputPoint> kWholeImage{OutputPoint{0, 0}, OutputPoint{8, 5}};

// The table walks the precedence: overplanted beats planted, planted or cloud coverage beats the
// ground, and bare ground depends on the plantable map. The zone then picks the palette entry,
// while unplantable ground takes a fixed colour.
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
  EXPECT_EQ(painted_to_, 5);
  cairo_surface_destroy(surface);
}

// Inverting swaps the two kinds of ground: the set pixel (0, 0) turns unplantable and the hole at
// (0, 1) plantable.
TEST_F(MapConvTest, InvertedPlantableMapAndMissingLayersUseTheFixedColours) {
  set_all_layers(true);
  cairo_surface_t* inverted = render(kWholeImage);
  EXPECT_EQ(pixel_565(inverted, 0, 0), kUnplantableColor);
  EXPECT_EQ(pixel_565(inverted, 0, 1), rgb565_of(plantable_rgb(2)));
  cairo_surface_destroy(inverted);

  // Without a prescription nor a plantable map everything is plantable.
  composer_.set_index_map(nullptr, nullptr);
  composer_.set_plantable_map(nullptr, true);
  // Without a map the inverted flag is dropped as well, though true was passed.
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
  // Image pixel 0 spans map pixels 0 and 1, and 1 is planted; the plantable result shows that
  // coverage is sampled at map pixel 0 and not merged over both.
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
    // Takes the place of planted_ in the composer, so the pixel drawn in the first round can't
    // carry the second.
    composer_.set_planted_map(planted);
    cairo_surface_destroy(render(kWholeImage));
    set_pixel(*planted, at(5, 1), 1);
    cairo_surface_t* surface = render(kWholeImage);
    EXPECT_EQ(pixel_565(surface, 5, 1), rgb565_of(planted_rgb(2)));
    cairo_surface_destroy(surface);
  }
}

TEST_F(MapConvTest, StopsAfterTheRowItIsToldToAndClampsToTheImage) {
  set_all_layers(false);
  // Resampling asks the callback too, so without this render the second call would come during
  // resampling and nothing would be painted.
  cairo_surface_destroy(render(kWholeImage));  // the index surface, made once for the view
  int asked = 0;
  // The callback is asked after each row, so true on the second call leaves rows 0 and 1 painted.
  cairo_surface_t* surface = render(kWholeImage, [&asked] { return ++asked == 2; });
  EXPECT_EQ(painted_to_, 2);
  EXPECT_EQ(pixel_565(surface, 0, 1), kUnplantableColor);
  EXPECT_EQ(pixel_565(surface, 5, 2), 0);  // never painted
  cairo_surface_destroy(surface);

  // Outside the image, on a surface of another format, or with no scale: nothing.
  cairo_surface_t* beyond = render(GenericRectangle<OutputPoint>{OutputPoint{8, 0}, OutputPoint{10, 2}});
  EXPECT_EQ(painted_to_, 0);
  cairo_surface_destroy(beyond);
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 5);
  EXPECT_EQ(composer_.render(argb, kWholeImage, {}), 0);
  cairo_surface_destroy(argb);
  // At scale 0.5 column x shows map column 2x; a scale of 0 has no such column, and render returns
  // 0.
  composer_.set_view(MapTransform{20, kOrigin, 0.0f});
  cairo_surface_t* flat = render(kWholeImage);
  EXPECT_EQ(painted_to_, 0);
  cairo_surface_destroy(flat);
}

TEST_F(MapConvTest, TileStatusMarksShowOnlyWithTheOption) {
  set_all_layers(false);
  // The tile edge lies at image x 3.
  const std::shared_ptr<Tile> tile = planted_->get_tile(TilePoint{1000, 800});
  // With both flags up the writing mark is the one shown.
  tile->status() = TILE_STATUS_WRITING | TILE_STATUS_MODIFIED;
  cairo_surface_t* plain = render(kWholeImage);
  EXPECT_EQ(pixel_565(plain, 4, 1), rgb565_of(plantable_rgb(2)));
  cairo_surface_destroy(plain);

  // Set after the plain render, which checks that the same flags leave no mark without the option.
  ScopedOption status(opt::d_show_tile_status, 1);
  cairo_surface_t* marked = render(kWholeImage);
  // The mark is 3 by 3 pixels at the tile's top left corner and hides what was painted there, such
  // as the cloud coverage at (3, 0).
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

TEST_F(MapConvTest, ARequestReachingPastBothSidesPaintsTheWholeWidth) {
  set_all_layers(false);
  // A surface 18 pixels wide for an image of 8: columns 5 to 12 are painted, the five on either
  // side are not.
  cairo_surface_t* wide = render(GenericRectangle<OutputPoint>{OutputPoint{-5, 0}, OutputPoint{13, 1}});
  EXPECT_EQ(painted_to_, 1);
  // Image column x lands on surface column x + 5.
  EXPECT_EQ(pixel_565(wide, 5, 0), rgb565_of(plantable_rgb(2)));
  EXPECT_EQ(pixel_565(wide, 6, 0), rgb565_of(planted_rgb(2)));
  EXPECT_EQ(pixel_565(wide, 12, 0), rgb565_of(plantable_rgb(4)));
  EXPECT_EQ(pixel_565(wide, 4, 0), 0) << "left of the image";
  EXPECT_EQ(pixel_565(wide, 13, 0), 0) << "right of the image";
  cairo_surface_destroy(wide);
}

// A palette with no entries differs from a null index map and palette: it gives 0 for the three
// states, where null brings in the fixed colours. Unplantable ground keeps its colour, since that
// doesn't come from the palette.
TEST_F(MapConvTest, AFailedPaletteBlacksOutCoveredAndPlantableGround) {
  auto failed = std::make_shared<MapColorPalette>(4);
  ASSERT_FALSE(failed->load_map_colors(folder_.file("missing.png")));
  set_all_layers(false);
  composer_.set_index_map(zones_, failed);
  cairo_surface_t* surface = render(kWholeImage);
  const PixelCase cases[] = {
      {"plantable", 0, 0, 0},
      {"planted", 1, 0, 0},
      {"overplanted", 2, 0, 0},
      {"cloud", 3, 0, 0},
      {"not plantable", 0, 1, kUnplantableColor},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(pixel_565(surface, c.x, c.y), c.expected) << c.name;
  cairo_surface_destroy(surface);
}

TEST_F(MapConvTest, TheIndexSurfaceKeepsTheIndexMapsDepth) {
  // A 16-bit index map: zone 257 is no zone 1 cut to a byte, it takes the last, black entry.
  auto wide_zones = memory_map(16);
  fill_rect(*wide_zones, at(0, 0), at(8, 5), 1);
  // 257 is 0x101, whose low byte is 1.
  set_pixel(*wide_zones, at(0, 0), 257);
  composer_.set_index_map(wide_zones, palette_);
  cairo_surface_t* surface = render(kWholeImage);
  EXPECT_EQ(pixel_565(surface, 0, 0), 0);
  EXPECT_EQ(pixel_565(surface, 1, 0), rgb565_of(plantable_rgb(2)));
  cairo_surface_destroy(surface);
}

TEST_F(MapConvTest, ZoomedOutTheZoneIsTheMostFrequentUnderThePixel) {
  // At a quarter scale image pixel 0 covers map pixels 0 to 3 of each row.
  auto zones = memory_map(8);
  fill_rect(*zones, at(0, 0), at(4, 4), 2);
  // Image pixel 0 now covers one map pixel of zone 1, at its corner, and fifteen of zone 2, so the
  // corner and the majority differ.
  set_pixel(*zones, at(0, 0), 1);
  set_pixel(*zones, at(4, 0), 1);
  // Together with (4, 0), image pixel 1 covers thirteen map pixels of zone 1 and three left at 0.
  fill_rect(*zones, at(5, 0), at(8, 4), 1);
  composer_.set_index_map(zones, palette_);
  composer_.set_view(MapTransform{20, kOrigin, 0.25f});
  cairo_surface_t* surface = render(GenericRectangle<OutputPoint>{OutputPoint{0, 0}, OutputPoint{2, 1}});
  EXPECT_EQ(pixel_565(surface, 0, 0), rgb565_of(plantable_rgb(4))) << "zone 2 under most of it";
  EXPECT_EQ(pixel_565(surface, 1, 0), rgb565_of(plantable_rgb(2))) << "zone 1 under most of it";
  cairo_surface_destroy(surface);
}

TEST_F(MapConvTest, AStoppedResamplingPaintsNothingAndTheNextRenderCompletesIt) {
  set_all_layers(false);
  // Stopped after row 2 (the third row asked).
  int asked = 0;
  cairo_surface_t* stopped = render(kWholeImage, [&asked] { return ++asked == 3; });
  // Painting never began, or its rows would have asked again.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(painted_to_, 0);
  EXPECT_FALSE(composer_.index_valid());
  EXPECT_EQ(pixel_565(stopped, 0, 0), 0) << "nothing painted";
  cairo_surface_destroy(stopped);

  // The next render takes the resampling up at row 3: 2 rows, then the 5 painted.
  asked = 0;
  cairo_surface_t* resumed = render(kWholeImage, [&asked] {
    ++asked;
    return false;
  });
  EXPECT_EQ(asked, 2 + 5);
  EXPECT_TRUE(composer_.index_valid());
  EXPECT_EQ(painted_to_, 5);
  EXPECT_EQ(pixel_565(resumed, 7, 0), rgb565_of(plantable_rgb(4)));
  EXPECT_EQ(pixel_565(resumed, 2, 2), rgb565_of(planted_rgb(2))) << "the row it stopped after";
  EXPECT_EQ(pixel_565(resumed, 6, 4), 0) << "zone 9 past the table, in a row resampled after the stop";
  cairo_surface_destroy(resumed);

  // A new view starts it afresh.
  composer_.set_view(MapTransform{20, kOrigin, 1.0f});
  // The view equals the one from SetUp, yet setting it drops the index.
  EXPECT_FALSE(composer_.index_valid());
}

// Adds a stored pass line to the fixture. No other layer is handed over, so the background is the
// fixed plantable colour.
class MapConvLinesTest : public MapConvTest {
 protected:
  MapConvLinesTest() : lines_(std::make_shared<VectorMap>(folder_.file("passlines.vec"))), accessor_(lines_) {}
  void SetUp() override {
    MapConvTest::SetUp();
    // A stored line down image column 4.
    ActiveLine* line = lines_->start_line();
    line->saved = {at(4, 0), at(4, 5)};
    lines_->finish_line(line);
  }

  // accessor_ is built from lines_, so lines_ has to stay the earlier of the two members.
  std::shared_ptr<VectorMap> lines_;
  VectorMapAccessor accessor_;
};

TEST_F(MapConvLinesTest, PassLinesAreStrokedBlackWhileTwoAndAHalfFeetSpanAPixel) {
  composer_.set_view(MapTransform{20, kOrigin, 1.0f});
  // set_lines tells whether the accessor changed, so the second call returns false.
  EXPECT_TRUE(composer_.set_lines(&accessor_));
  EXPECT_FALSE(composer_.set_lines(&accessor_)) << "held already";
  EXPECT_TRUE(composer_.lines_ready());
  cairo_surface_t* surface = render(kWholeImage);
  EXPECT_EQ(pixel_565(surface, 4, 2), 0x0000);
  // Black is also the value of an unpainted pixel; this colour in the same row shows that the row
  // was painted.
  EXPECT_EQ(pixel_565(surface, 1, 2), kDefaultPlantableColor);
  EXPECT_EQ(pixel_565(surface, 6, 2), kDefaultPlantableColor);
  cairo_surface_destroy(surface);

  // A part of the image: the line stays on its map column.
  cairo_surface_t* part = render(GenericRectangle<OutputPoint>{OutputPoint{2, 1}, OutputPoint{7, 4}});
  EXPECT_EQ(pixel_565(part, 2, 1), 0x0000);
  EXPECT_EQ(pixel_565(part, 0, 1), kDefaultPlantableColor);
  cairo_surface_destroy(part);

  // Zoomed out until one pixel spans more map units than 2.5 ft: no lines.
  const double units = kPassLinesShownFeet / ground_resolution(pixel_to_lat_lon(kOrigin, 20).latitude, 20);
  composer_.set_view(MapTransform{20, kOrigin, 1.0f / static_cast<float>(std::floor(units) + 1.0)});
  cairo_surface_t* far = render(kWholeImage);
  EXPECT_FALSE(composer_.lines_ready());
  EXPECT_EQ(pixel_565(far, 0, 0), kDefaultPlantableColor);
  cairo_surface_destroy(far);
  composer_.set_view(MapTransform{20, kOrigin, 1.0f / static_cast<float>(std::floor(units))});
  cairo_surface_destroy(render(kWholeImage));
  EXPECT_TRUE(composer_.lines_ready()) << "as many whole units a pixel as 2.5 ft span";

  // Lets go of accessor_, which is destroyed before the base fixture's composer_.
  EXPECT_TRUE(composer_.set_lines(nullptr));
  EXPECT_FALSE(composer_.lines_ready());
}

}  // namespace
}  // namespace veltrin::mapping
