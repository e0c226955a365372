// The cairo rasterizer fills closed rings, polygons with holes and lines with
// hard edges, replacing the pixels beneath; on 1-bit surfaces 0 clears.
#include "mapping/view/cairo_rasterizer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace veltrin::mapping {
namespace {

// Five points, the last repeating the first, because the rasterizer fills only rings whose ends
// meet. Coordinates name pixel boundaries: square(2, 2, 7, 7) covers pixels 2 to 6 both ways, and
// pixel 7 stays untouched.
std::vector<OutputPoint> square(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// Flushing comes first, so that drawing cairo still holds back reaches the memory read here. The
// stride is in bytes and may exceed the width times 4. The result is the native 32-bit word, alpha
// in the top byte.
uint32_t argb_at(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  uint32_t pixel;
  std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
  return pixel;
}

// A1 rows are made of 32-bit words. Pixel 40, for example, is bit 8 of the second word, which
// starts at byte 4 of the row.
int a1_at(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  uint32_t word;
  std::memcpy(&word, row + (x / 32) * 4, 4);
  return static_cast<int>((word >> (x % 32)) & 1u);  // little-endian machines keep bit x of each word
}

// An ARGB32 surface painted white, destroyed with the object.
struct WhiteSurface {
  // A new ARGB32 surface is all transparent. Painting it opaque white lets the tests tell a pixel
  // left alone (white) from one overwritten with 0.
  explicit WhiteSurface(int side) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side)) {
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgba(context, 1, 1, 1, 1);
    cairo_paint(context);
    cairo_destroy(context);
  }
  ~WhiteSurface() { cairo_surface_destroy(surface); }
  // A copy would hold the same surface pointer, and the two destructors would then destroy it
  // twice.
  WhiteSurface(const WhiteSurface&) = delete;
  WhiteSurface& operator=(const WhiteSurface&) = delete;
  cairo_surface_t* surface;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF0000FFu;
// Components run from 0 to 1 in the order red, green, blue, alpha, so a stroked pixel reads back
// as 0xFFFF0000.
const OutlineColor kRedOutline{1.0, 0.0, 0.0, 1.0};

struct FormatCase {
  cairo_format_t format;
  int bits;
};

// The depth is the storage size of a pixel: RGB24 uses 24 bits of colour but keeps them in a
// 32-bit word, so it counts as 32.
TEST(CairoRasterizerTest, TakesItsDepthFromTheSurfaceFormat) {
  const FormatCase cases[] = {{CAIRO_FORMAT_ARGB32, 32},
                              {CAIRO_FORMAT_RGB24, 32},
                              {CAIRO_FORMAT_RGB16_565, 16},
                              {CAIRO_FORMAT_A8, 8},
                              {CAIRO_FORMAT_A1, 1}};
  for (const FormatCase& c : cases) {
    cairo_surface_t* surface = cairo_image_surface_create(c.format, 4, 4);
    EXPECT_EQ(CairoRasterizer(surface).bits_per_pixel(), c.bits) << c.format;
    cairo_surface_destroy(surface);
  }
  // A null surface is accepted and reports a depth of 0.
  EXPECT_EQ(CairoRasterizer(nullptr).bits_per_pixel(), 0);
}

// The outline is 2 wide and centred on the ring, so the top side at y = 2 covers rows 1 and 2. It
// reddens (4, 2), but reaches neither (4, 4) inside nor (8, 8) outside.
TEST(CairoRasterizerTest, FillsClosedRingsOfVisibleColoursAndStrokesOutlinesAlways) {
  struct Case {
    std::string name;
    std::vector<OutputPoint> ring;
    uint32_t value;
    bool outlined;
    uint32_t inside;  // at (4, 4)
    uint32_t edge;    // at (4, 2), on the top side
  };
  std::vector<OutputPoint> open = square(2, 2, 7, 7);
  // Dropping the closing point opens the ring. The top side joins the first two points, so its
  // stroke can still be checked.
  open.pop_back();
  const std::vector<Case> cases = {
      {"opaque green fills", square(2, 2, 7, 7), 0xFF00FF00u, false, 0xFF00FF00u, 0xFF00FF00u},
      {"alpha 0 fills nothing", square(2, 2, 7, 7), 0x00FF0000u, false, kWhite, kWhite},
      {"alpha 0 with an outline strokes only", square(2, 2, 7, 7), 0x00FF0000u, true, kWhite, 0xFFFF0000u},
      {"an open ring is never filled", open, 0xFF00FF00u, false, kWhite, kWhite},
      {"an open ring is stroked", open, 0xFF00FF00u, true, kWhite, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhiteSurface white(10);
    CairoRasterizer rasterizer(white.surface);
    // The outline is passed as a pointer, and null means no stroke, whatever width comes with it.
    rasterizer.draw_polygon(c.ring, c.value, c.outlined ? &kRedOutline : nullptr, 2);
    EXPECT_EQ(argb_at(white.surface, 4, 4), c.inside);
    EXPECT_EQ(argb_at(white.surface, 4, 2), c.edge);
    EXPECT_EQ(argb_at(white.surface, 8, 8), kWhite);
  }
}

// Zero has a different effect by format: on ARGB32 a value with alpha 0 leaves the pixels alone,
// while on A1 it has to erase what was set.
TEST(CairoRasterizerTest, MasksClearWithZeroAndTakeLevelsAsAlpha) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, 12, 12);
  CairoRasterizer one_bit(mask);
  one_bit.draw_polygon(square(1, 1, 11, 11), 1, nullptr, 0);
  // Drawn second, inside the first square: (5, 5) goes from 1 back to 0, while (2, 2) and (8, 8)
  // on either side keep their 1.
  one_bit.draw_polygon(square(4, 4, 7, 7), 0, nullptr, 0);
  EXPECT_EQ(a1_at(mask, 2, 2), 1);
  EXPECT_EQ(a1_at(mask, 5, 5), 0);
  EXPECT_EQ(a1_at(mask, 8, 8), 1);
  EXPECT_EQ(a1_at(mask, 11, 11), 0);
  cairo_surface_destroy(mask);

  cairo_surface_t* levels = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  CairoRasterizer eight_bit(levels);
  eight_bit.draw_polygon(square(0, 0, 4, 4), 128, nullptr, 0);
  cairo_surface_flush(levels);
  // One stride plus 1 is the byte of pixel (1, 1). The value 128 must arrive unchanged as the
  // alpha level.
  EXPECT_EQ(cairo_image_surface_get_data(levels)[cairo_image_surface_get_stride(levels) + 1], 128);
  cairo_surface_destroy(levels);
}

// The hole runs the opposite way round to the exterior. The third part lies clear of the first
// square, so a pixel in it shows whether that ring kind was drawn.
MultipartPolygon<OutputPoint> square_with_hole(uint32_t value) {
  MultipartPolygon<OutputPoint> shape;
  shape.value = value;
  shape.parts.push_back({kExteriorRing, 0, square(0, 0, 10, 10)});
  std::vector<OutputPoint> hole = square(3, 3, 7, 7);
  std::reverse(hole.begin(), hole.end());
  shape.parts.push_back({kInteriorRing, 0, hole});
  shape.parts.push_back({kExteriorAlwaysRing, 0, square(12, 12, 15, 15)});
  return shape;
}

// The four rows cover both settings of both flags. With holes alone, the interior ring takes value
// 0, which on ARGB32 has alpha 0 and paints nothing, so the hole stays white while the kind 2 ring
// turns blue.
TEST(CairoRasterizerTest, MultipartPolygonsFollowTheFillAndMaskFlags) {
  struct Case {
    std::string name;
    uint8_t fill;
    uint8_t mask_interiors;
    uint32_t exterior;  // at (1, 1)
    uint32_t hole;      // at (5, 5)
    uint32_t always;    // at (13, 13), the ring drawn without fill
  };
  const std::vector<Case> cases = {
      {"neither flag draws nothing", 0, 0, kWhite, kWhite, kWhite},
      {"fill with holes leaves the hole as it was", 1, 1, kBlue, kWhite, kWhite},
      {"fill without holes covers the hole", 1, 0, kBlue, kBlue, kBlue},
      {"holes alone: interiors take 0, kind 2 the value", 0, 1, kWhite, kWhite, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WhiteSurface white(16);
    CairoRasterizer rasterizer(white.surface);
    rasterizer.draw_multipart_polygon_xy(square_with_hole(kBlue), c.fill, c.mask_interiors);
    EXPECT_EQ(argb_at(white.surface, 1, 1), c.exterior);
    EXPECT_EQ(argb_at(white.surface, 5, 5), c.hole);
    EXPECT_EQ(argb_at(white.surface, 13, 13), c.always);
  }
}

TEST(CairoRasterizerTest, HolesAreCutOnMaskSurfacesAndOutlinesStrokeEveryPart) {
  cairo_surface_t* levels = cairo_image_surface_create(CAIRO_FORMAT_A8, 16, 16);
  CairoRasterizer eight_bit(levels);
  // The same shape and flags as the ARGB32 case that leaves the hole as it was. On A8 the hole
  // must read level 0 beside the 200 around it.
  eight_bit.draw_multipart_polygon_xy(square_with_hole(200), 1, 1);
  cairo_surface_flush(levels);
  const auto level = [levels](int x, int y) {
    return cairo_image_surface_get_data(levels)[y * cairo_image_surface_get_stride(levels) + x];
  };
  EXPECT_EQ(level(1, 1), 200);
  EXPECT_EQ(level(5, 5), 0);
  cairo_surface_destroy(levels);

  WhiteSurface white(16);
  MultipartPolygon<OutputPoint> outlined = square_with_hole(kBlue);
  outlined.style.outlined = 1;
  outlined.style.outline_color = kRedOutline;
  // At width 2 the hole's top edge covers rows 2 and 3. The exterior's left edge covers columns -1
  // and 0, so only column 0 is on the surface and (1, 5) keeps the fill.
  outlined.style.outline_width = 2;
  CairoRasterizer rasterizer(white.surface);
  rasterizer.draw_multipart_polygon_xy(outlined, 1, 1);
  EXPECT_EQ(argb_at(white.surface, 5, 5), kWhite);
  EXPECT_EQ(argb_at(white.surface, 5, 3), 0xFFFF0000u);  // the hole's edge
  EXPECT_EQ(argb_at(white.surface, 0, 5), 0xFFFF0000u);  // the exterior's edge
  EXPECT_EQ(argb_at(white.surface, 1, 5), kBlue);
}

// The rectangle grows by the ring and line points themselves, not by the pixels painted: its
// maximum is (6, 7) although the fill ends at pixel (5, 6), and line width adds nothing.
TEST(CairoRasterizerTest, EveryDrawnPointGrowsTheDirtyRectangle) {
  WhiteSurface white(20);
  CairoRasterizer rasterizer(white.surface);
  GenericRectangle<OutputPoint> dirty;
  rasterizer.set_dirty(&dirty);
  rasterizer.draw_polygon(square(2, 3, 6, 7), kBlue, nullptr, 0);
  EXPECT_EQ(dirty.min, (OutputPoint{2, 3}));
  EXPECT_EQ(dirty.max, (OutputPoint{6, 7}));
  rasterizer.draw_line({1, 9}, {15, 9}, kBlue, 1.0f);
  EXPECT_EQ(dirty.min, (OutputPoint{1, 3}));
  EXPECT_EQ(dirty.max, (OutputPoint{15, 9}));
  // With both flags set the ring at 12 to 15 is not drawn, so it must not count: the maximum y
  // becomes 10 from the exterior, not 15.
  rasterizer.draw_multipart_polygon_xy(square_with_hole(kBlue), 1, 1);
  EXPECT_EQ(dirty.min, (OutputPoint{0, 0}));
  EXPECT_EQ(dirty.max, (OutputPoint{15, 10}));
}

TEST(CairoRasterizerTest, EmptyRingsAlwaysWarnAndLinesTakeTheValueAsColour) {
  WhiteSurface white(10);
  CairoRasterizer rasterizer(white.surface);
  // Discards lines left by earlier code, so that the next check sees only the warning.
  take_log_lines();
  rasterizer.draw_polygon({}, kWhite, nullptr, 0);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"warning: rasterizer no points"}));
  rasterizer.draw_line({0, 5}, {10, 5}, 0xFFFFFF00u, 2.0f);
  EXPECT_EQ(argb_at(white.surface, 5, 4), 0xFFFFFF00u);
  EXPECT_EQ(argb_at(white.surface, 5, 5), 0xFFFFFF00u);
  EXPECT_EQ(argb_at(white.surface, 5, 7), kWhite);
  EXPECT_TRUE(take_log_lines().empty());
}

TEST(CairoRasterizerTest, TraceLinesOnlyWithTheOption) {
  WhiteSurface white(10);
  CairoRasterizer rasterizer(white.surface);
  take_log_lines();
  ScopedOption trace(opt::d_rasterizer, 1);
  // The ring goes out and back along one line. It encloses nothing, but its ends meet, so the fill
  // step is still traced. The value is logged as a signed number: 0xFF000000 prints as -16777216.
  rasterizer.draw_polygon({{1, 1}, {5, 1}, {1, 1}}, 0xFF000000u, nullptr, 0);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{
                "CairoRasterizer::draw_polygon(), number points 3, value = -16777216, outline width=0",
                "Color: red = 0.000000, green = 0.000000, blue = 0.000000, alpha = 1.000000",
                "Start: 1, 1",
                "Line to 5, 1",
                "Line to 1, 1",
                "CairoRasterizer::fill polygon",
            }));
}

}  // namespace
}  // namespace veltrin::mapping
