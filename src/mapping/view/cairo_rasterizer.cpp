// Paths are moved along the given points without any offset (pixel
// corners). With operator SOURCE painting replaces the destination, alpha
// included; on a 1-bit surface value 0 erases through DEST_OUT.
#include "mapping/view/cairo_rasterizer.h"

#include <cairo.h>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

// Bits each pixel occupies, so RGB24 counts as 32. The result 0 marks a surface that cannot be
// drawn on: null, in an error state or of a format not listed. The drawing methods test for it
// before they create a context.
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

int32_t width_of(cairo_surface_t* surface) {
  return bits_of(surface) == 0 ? 0 : cairo_image_surface_get_width(surface);
}

int32_t height_of(cairo_surface_t* surface) {
  return bits_of(surface) == 0 ? 0 : cairo_image_surface_get_height(surface);
}

double channel(uint32_t value, int shift) { return static_cast<double>((value >> shift) & 0xFFu) / 255.0; }

bool tracing() { return opt::d_rasterizer != 0; }

}  // namespace

CairoRasterizer::CairoRasterizer(cairo_surface_t* surface)
    : surface_(surface), bits_(bits_of(surface)), width_(width_of(surface)), height_(height_of(surface)) {}

// The caller destroys the context. Antialiasing is off so that edge pixels get the exact value or
// stay untouched; a blended edge would produce values nobody asked for.
cairo_t* CairoRasterizer::create_context() const {
  cairo_t* context = cairo_create(surface_);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
  return context;
}

// Above 8 bits the value is a packed colour with alpha in the top byte. Up to 8 bits the surface
// stores alpha alone, so the value is scaled by the largest one that fits: 51 on an 8-bit surface
// becomes 51 / 255 = 0.2, which is stored as 51 again. bits_ must not be 0 here, as the divisor
// would then be 0.
void CairoRasterizer::set_color(cairo_t* context, uint32_t value) const {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 0.0;
  if (bits_ > 8) {
    red = channel(value, 16);
    green = channel(value, 8);
    blue = channel(value, 0);
    alpha = channel(value, 24);
  } else {
    alpha = static_cast<double>(value) / static_cast<double>((1u << bits_) - 1u);
  }
  if (tracing()) {
    debug_printf(DLOG_TS "Color: red = %lf, green = %lf, blue = %lf, alpha = %lf\n", get_current_time_us(), red, green,
                 blue, alpha);
  }
  cairo_set_source_rgba(context, red, green, blue, alpha);
}

void CairoRasterizer::extend_dirty(OutputPoint point) {
  if (dirty_ != nullptr) dirty_->include(point);
}

// Needs at least one point, because front() is read at once; callers check this. The fill uses the
// colour already set on the context, and fill_value only decides whether and how to fill. Each
// point given also widens the dirty area, even if nothing is painted in the end.
void CairoRasterizer::paint_path(cairo_t* context, const std::vector<OutputPoint>& points, const uint32_t* fill_value,
                                 const OutlineColor* outline, int32_t outline_width) {
  cairo_move_to(context, points.front().x, points.front().y);
  extend_dirty(points.front());
  if (tracing()) debug_printf(DLOG_TS "Start: %i, %i\n", get_current_time_us(), points.front().x, points.front().y);
  for (std::size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(context, points[i].x, points[i].y);
    extend_dirty(points[i]);
    if (tracing()) debug_printf(DLOG_TS "Line to %i, %i\n", get_current_time_us(), points[i].x, points[i].y);
  }
  const bool closed = points.front() == points.back();
  // Only a ring whose last point repeats the first is filled; an open one can still be outlined.
  // On colour surfaces a value with alpha 0, such as 0x00FF0000, is skipped, since SOURCE would
  // overwrite the pixels with transparency. Up to 8 bits, 0 is an ordinary value and is painted.
  if (fill_value != nullptr && closed && (bits_ <= 8 || (*fill_value >> 24) != 0)) {
    if (tracing()) debug_printf(DLOG_TS "CairoRasterizer::fill polygon\n", get_current_time_us());
    if (bits_ == 1 && *fill_value == 0) {
      // DEST_OUT removes as much as the source covers, so the source has to be opaque: alpha 0
      // would leave the bits standing.
      set_color(context, 1);
      cairo_set_operator(context, CAIRO_OPERATOR_DEST_OUT);
    }
    // Keeps the path for the outline below. The operator is then set back, or the outline would
    // erase as well.
    cairo_fill_preserve(context);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  }
  if (outline != nullptr) {
    if (tracing()) {
      debug_printf(DLOG_TS "outlining polygon, red = %lf, green = %lf, blue = %lf, alpha = %lf\n",
                   get_current_time_us(), outline->red, outline->green, outline->blue, outline->alpha);
    }
    cairo_set_source_rgba(context, outline->red, outline->green, outline->blue, outline->alpha);
    cairo_set_line_width(context, outline_width);
    cairo_stroke(context);
  }
  // Without a stroke the path is still there; it is dropped so that another ring on the same
  // context starts empty.
  cairo_new_path(context);
}

void CairoRasterizer::draw_polygon(const std::vector<OutputPoint>& points, uint32_t value, const OutlineColor* outline,
                                   int32_t outline_width) {
  if (points.empty()) {
    debug_printf(DLOG_TS "warning: rasterizer no points\n", get_current_time_us());
    return;
  }
  if (tracing()) {
    debug_printf(DLOG_TS "CairoRasterizer::draw_polygon(), number points %ld, value = %i, outline width=%d\n",
                 get_current_time_us(), static_cast<long>(points.size()), static_cast<int>(value), outline_width);
  }
  if (bits_ == 0) return;
  cairo_t* context = create_context();
  set_color(context, value);
  paint_path(context, points, &value, outline, outline_width);
  cairo_destroy(context);
}

// Chooses between painting rings directly and painting through a mask. Direct painting turns holes
// into value 0, which on an 8-bit surface wipes what was there before. The mask leaves the pixels
// under a hole alone, and is used when filling a shape with holes on anything but a 1-bit surface.
// The mask is itself 1-bit and is painted with draw_polygon, so this choice is not made again for
// it.
void CairoRasterizer::draw_multipart_polygon_xy(const MultipartPolygon<OutputPoint>& shape, uint8_t fill,
                                                uint8_t mask_interiors) {
  if (fill == 0 && mask_interiors == 0) return;
  if (tracing()) debug_printf(DLOG_TS "draw_multipart_polygon_xy\n", get_current_time_us());
  const OutlineColor* outline = shape.style.outlined != 0 ? &shape.style.outline_color : nullptr;
  bool has_holes = false;
  for (const PolygonPart<OutputPoint>& part : shape.parts) has_holes = has_holes || part.kind == kInteriorRing;
  if (fill == 0 || !(mask_interiors != 0 && has_holes) || bits_ == 1) {
    draw_direct(shape, fill, mask_interiors, outline);
    return;
  }
  if (bits_ == 0) return;
  // A fully transparent colour has no fill to paint, but its outlines are still drawn below.
  if (bits_ <= 8 || (shape.value >> 24) != 0) paint_through_mask(shape);
  if (outline == nullptr) return;
  // The outlines alone: a fill of value 0 would clear a mask surface.
  cairo_t* context = create_context();
  for (const PolygonPart<OutputPoint>& part : shape.parts) {
    if (tracing()) debug_printf(DLOG_TS "render interior polygon\n", get_current_time_us());
    if (!part.points.empty()) paint_path(context, part.points, nullptr, outline, shape.style.outline_width);
  }
  cairo_destroy(context);
}

void CairoRasterizer::draw_direct(const MultipartPolygon<OutputPoint>& shape, uint8_t fill, uint8_t mask_interiors,
                                  const OutlineColor* outline) {
  for (const PolygonPart<OutputPoint>& part : shape.parts) {
    // kExteriorAlwaysRing parts are painted even when fill is 0.
    if (!((part.kind == kExteriorRing && fill != 0) || part.kind == kExteriorAlwaysRing)) continue;
    if (tracing()) {
      debug_printf(DLOG_TS "render exterior polygon, value = %i\n", get_current_time_us(),
                   static_cast<int>(shape.value));
    }
    draw_polygon(part.points, shape.value, outline, shape.style.outline_width);
  }
  if (mask_interiors == 0) return;
  // Holes come after all exteriors, otherwise a later exterior could cover them again. On colour
  // surfaces value 0 has alpha 0, so a hole gets at most its outline here.
  for (const PolygonPart<OutputPoint>& part : shape.parts) {
    if (part.kind != kInteriorRing) continue;
    if (tracing()) debug_printf(DLOG_TS "render interior polygon\n", get_current_time_us());
    draw_polygon(part.points, 0, outline, shape.style.outline_width);
  }
}

// Builds the shape as bits, exteriors set to 1 and holes back to 0, then paints the colour once
// through the set bits. A new image surface starts out cleared, and the mask has the size of the
// target, so both share the same coordinates.
void CairoRasterizer::paint_through_mask(const MultipartPolygon<OutputPoint>& shape) {
  if (tracing()) debug_printf(DLOG_TS "creating mask\n", get_current_time_us());
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, width_, height_);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface rather than null, so it is destroyed like any other; nothing
    // is painted in that case.
    cairo_surface_destroy(mask);
    return;
  }
  CairoRasterizer mask_painter(mask);
  for (const PolygonPart<OutputPoint>& part : shape.parts) {
    if (part.kind != kExteriorRing) continue;
    if (tracing()) debug_printf(DLOG_TS "render exterior polygon\n", get_current_time_us());
    mask_painter.draw_polygon(part.points, 1, nullptr, 0);
    // The mask painter is a separate object, so the points are recorded in this one's dirty area
    // here. Holes only take away from the shape and add nothing to it.
    for (OutputPoint point : part.points) extend_dirty(point);
  }
  for (const PolygonPart<OutputPoint>& part : shape.parts) {
    if (part.kind != kInteriorRing) continue;
    if (tracing()) debug_printf(DLOG_TS "render interior polygon\n", get_current_time_us());
    mask_painter.draw_polygon(part.points, 0, nullptr, 0);
  }
  // Finishes pending drawing on the mask before it is used as a source.
  cairo_surface_flush(mask);
  if (tracing()) {
    debug_printf(DLOG_TS "render mapping color %i through mask\n", get_current_time_us(),
                 static_cast<int>(shape.value));
  }
  cairo_t* context = create_context();
  set_color(context, shape.value);
  // SOURCE is limited by the mask: pixels under a 0 bit keep their old contents, the others are
  // replaced, alpha included.
  cairo_mask_surface(context, mask, 0, 0);
  cairo_destroy(context);
  cairo_surface_destroy(mask);
}

// Unlike a polygon fill, a line is not skipped for alpha 0: on an ARGB32 surface such a value
// makes the pixels under the stroke transparent.
void CairoRasterizer::draw_line(OutputPoint from, OutputPoint to, uint32_t value, float width) {
  if (bits_ == 0) return;
  cairo_t* context = create_context();
  set_color(context, value);
  if (tracing()) {
    debug_printf(DLOG_TS "Line [%d %d] -> [%d %d] x %f\n", get_current_time_us(), from.x, from.y, to.x, to.y,
                 static_cast<double>(width));
  }
  cairo_set_line_width(context, width);
  cairo_move_to(context, from.x, from.y);
  cairo_line_to(context, to.x, to.y);
  cairo_stroke(context);
  extend_dirty(from);
  extend_dirty(to);
  cairo_destroy(context);
}

}  // namespace veltrin::mapping
