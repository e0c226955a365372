// The cairo rasterizer fills rings, polygons with holes and lines with hard
// edges, replacing the pixels beneath; on 1-bit surfaces 0 clears.
#include "mapping/view/cairo_rasterizer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/debug_log_lines.h"

namespace veltrin::mapping {
namespace {

std::vector<OutputPoint> square(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

uint32_t argb_at(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  uint32_t pixel;
  std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4, 4);
  return pixel;
}

int a1_at(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  uint32_t word;
  std::memcpy(&word, row + (x / 32) * 4, 4);
  return static_cast<int>((word >> (x % 32)) & 1u);  // little-endian machines keep bit x of each word
}

struct FormatCase {
  cairo_format_t format;
  int bits;
};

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
  EXPECT_EQ(CairoRasterizer(nullptr).bits_per_pixel(), 0);
}

TEST(CairoRasterizerTest, FillsOpaqueColoursExactlyAndInvisibleOnesNotAtAll) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  CairoRasterizer rasterizer(surface);
  rasterizer.draw_polygon(square(2, 2, 6, 6), 0xFF00FF00u, 0, 0.0f);
  rasterizer.draw_polygon(square(0, 0, 10, 1), 0x00FF0000u, 0, 0.0f);
  EXPECT_EQ(argb_at(surface, 2, 2), 0xFF00FF00u);
  EXPECT_EQ(argb_at(surface, 5, 5), 0xFF00FF00u);
  EXPECT_EQ(argb_at(surface, 6, 6), 0u);
  EXPECT_EQ(argb_at(surface, 1, 3), 0u);
  EXPECT_EQ(argb_at(surface, 4, 0), 0u);
  // An outline alone strokes an invisible fill's edge.
  rasterizer.draw_polygon(square(1, 8, 9, 8), 0, 0xFFFF0000u, 2.0f);
  EXPECT_EQ(argb_at(surface, 4, 8), 0xFFFF0000u);
  cairo_surface_destroy(surface);
}

TEST(CairoRasterizerTest, MasksClearWithZeroAndTakeLevelsAsAlpha) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, 12, 12);
  CairoRasterizer one_bit(mask);
  one_bit.draw_polygon(square(1, 1, 11, 11), 1, 0, 0.0f);
  one_bit.draw_polygon(square(4, 4, 7, 7), 0, 0, 0.0f);
  EXPECT_EQ(a1_at(mask, 2, 2), 1);
  EXPECT_EQ(a1_at(mask, 5, 5), 0);
  EXPECT_EQ(a1_at(mask, 8, 8), 1);
  EXPECT_EQ(a1_at(mask, 11, 11), 0);
  cairo_surface_destroy(mask);

  cairo_surface_t* levels = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  CairoRasterizer eight_bit(levels);
  eight_bit.draw_polygon(square(0, 0, 4, 4), 128, 0, 0.0f);
  cairo_surface_flush(levels);
  EXPECT_EQ(cairo_image_surface_get_data(levels)[cairo_image_surface_get_stride(levels) + 1], 128);
  cairo_surface_destroy(levels);
}

TEST(CairoRasterizerTest, PolygonsKeepTheirHolesAndFollowTheRingFlags) {
  MultipartPolygon<OutputPoint> shape;
  shape.value = 0xFF0000FFu;
  shape.parts.push_back({kExteriorRing, 0, square(0, 0, 10, 10)});
  std::vector<OutputPoint> hole = square(3, 3, 7, 7);
  std::reverse(hole.begin(), hole.end());
  shape.parts.push_back({kInteriorRing, 0, hole});

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgba(context, 1, 1, 1, 1);
  cairo_paint(context);
  cairo_destroy(context);
  CairoRasterizer rasterizer(surface);
  rasterizer.draw_multipart_polygon_xy(shape, false, false);
  EXPECT_EQ(argb_at(surface, 1, 1), 0xFFFFFFFFu);
  rasterizer.draw_multipart_polygon_xy(shape, true, true);
  EXPECT_EQ(argb_at(surface, 1, 1), 0xFF0000FFu);
  EXPECT_EQ(argb_at(surface, 5, 5), 0xFFFFFFFFu);  // the hole is left as it was
  rasterizer.draw_multipart_polygon_xy(shape, false, true);
  EXPECT_EQ(argb_at(surface, 5, 5), 0xFF0000FFu);  // the hole alone
  cairo_surface_destroy(surface);
}

TEST(CairoRasterizerTest, EmptyRingsWarnAndLinesAreStroked) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  CairoRasterizer rasterizer(surface);
  take_log_lines();
  rasterizer.draw_polygon({}, 0xFFFFFFFFu, 0, 0.0f);
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{"warning: rasterizer no points"}));
  rasterizer.draw_line({0, 5}, {10, 5}, 0xFFFFFF00u, 2.0f);
  EXPECT_EQ(argb_at(surface, 5, 4), 0xFFFFFF00u);
  EXPECT_EQ(argb_at(surface, 5, 5), 0xFFFFFF00u);
  EXPECT_EQ(argb_at(surface, 5, 7), 0u);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace veltrin::mapping
