#include "mapping/view/cairo_rasterizer.h"

#include <cairo.h>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

int bits_of(cairo_surface_t* surface) {
  if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return 0;
  switch (cairo_image_surface_get_format(surface)) {
    case CAIRO_FORMAT_ARGB32:
    case CAIRO_FORMAT_RGB24:
      return 32;
    case CAIRO_FORMAT_RGB16_565:
      return 16;
    case CAIRO_FORMAT_A8:
      return 8;
    case CAIRO_FORMAT_A1:
      return 1;
    default:
      return 0;
  }
}

double channel(uint32_t value, int shift) { return static_cast<double>((value >> shift) & 0xFFu) / 255.0; }

}  // namespace

CairoRasterizer::CairoRasterizer(cairo_surface_t* surface) : surface_(surface), bits_(bits_of(surface)) {}

cairo_t* CairoRasterizer::create_context() const {
  cairo_t* context = cairo_create(surface_);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
  return context;
}

bool CairoRasterizer::set_color(cairo_t* context, uint32_t value) const {
  if (bits_ > 8) {
    cairo_set_source_rgba(context, channel(value, 16), channel(value, 8), channel(value, 0), channel(value, 24));
    return (value >> 24) != 0;
  }
  if (bits_ == 1 && value == 0) {
    // A cleared 1-bit pixel: the shape is cut out of the mask.
    cairo_set_source_rgba(context, 0.0, 0.0, 0.0, 1.0);
    cairo_set_operator(context, CAIRO_OPERATOR_DEST_OUT);
    return true;
  }
  const double full = bits_ == 8 ? 255.0 : 1.0;
  cairo_set_source_rgba(context, 0.0, 0.0, 0.0, value >= full ? 1.0 : value / full);
  return true;
}

void CairoRasterizer::add_ring(cairo_t* context, const std::vector<OutputPoint>& points) {
  cairo_move_to(context, points.front().x, points.front().y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(context, points[i].x, points[i].y);
  cairo_close_path(context);
}

void CairoRasterizer::draw_polygon(const std::vector<OutputPoint>& points, uint32_t value, uint32_t outline,
                                   float outline_width) {
  if (points.empty()) {
    debug_printf(DLOG_TS "warning: rasterizer no points\n", get_current_time_us());
    return;
  }
  if (bits_ == 0) return;
  cairo_t* context = create_context();
  add_ring(context, points);
  if (set_color(context, value)) cairo_fill_preserve(context);
  if (outline_width > 0.0f) {
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    if (set_color(context, outline)) {
      cairo_set_line_width(context, outline_width);
      cairo_stroke(context);
    }
  }
  cairo_destroy(context);
}

void CairoRasterizer::draw_multipart_polygon_xy(const MultipartPolygon<OutputPoint>& shape, bool draw_exterior,
                                                bool draw_interior) {
  if (bits_ == 0) return;
  cairo_t* context = create_context();
  bool any = false;
  for (const PolygonPart<OutputPoint>& part : shape.parts) {
    if (part.points.empty()) continue;
    if (part.kind == kExteriorRing && !draw_exterior) continue;
    if (part.kind == kInteriorRing && !draw_interior) continue;
    add_ring(context, part.points);
    any = true;
  }
  if (any && set_color(context, shape.value)) {
    cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
    cairo_fill(context);
  }
  cairo_destroy(context);
}

void CairoRasterizer::draw_line(OutputPoint from, OutputPoint to, uint32_t value, float width) {
  if (bits_ == 0) return;
  cairo_t* context = create_context();
  if (set_color(context, value)) {
    cairo_set_line_width(context, width);
    cairo_move_to(context, from.x, from.y);
    cairo_line_to(context, to.x, to.y);
    cairo_stroke(context);
  }
  cairo_destroy(context);
}

}  // namespace veltrin::mapping
