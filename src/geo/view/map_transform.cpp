/*
 * Converts between map and surface pixels, each axis on its own, as the distance from origin times
 * scale. fit_rect and change_zoom set the origin and scale that the conversions then read, so a
 * view is set up before points go through it. Results are rounded and pass through one saturating
 * truncation. The free functions at the end do the same through a single shared view.
 */
#include "geo/view/map_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrin::mapping {
namespace {

// Toward zero, saturating at the int32 range; not-a-number gives 0.
int32_t trunc_to_i32(float value) {
  // Not-a-number fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // The bound is 2^31 because float cannot hold the int32 maximum exactly; anything below it fits
  // the cast.
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// An extent read as a signed count of pixels; none counts as one.
float axis_extent(uint32_t extent) { return extent == 0 ? 1.0f : static_cast<float>(static_cast<int32_t>(extent)); }

// Shifting a 32-bit value by 32 or more is undefined, hence the explicit 0; bits must not be
// negative.
uint32_t shifted_right(uint32_t value, int32_t bits) { return bits >= 32 ? 0 : value >> bits; }
uint32_t shifted_left(uint32_t value, int32_t bits) { return bits >= 32 ? 0 : value << bits; }

int32_t to_screen_axis(uint32_t point, uint32_t origin, float scale) {
  // The smaller value is taken from the larger so the unsigned difference cannot wrap. With origin
  // 100 and scale 0.5, point 103 gives 2 and point 97 gives -2.
  if (point >= origin) return trunc_to_i32(static_cast<float>(static_cast<double>(point - origin)) * scale + 0.5f);
  return trunc_to_i32(-(static_cast<float>(static_cast<double>(origin - point)) * scale + 0.5f));
}

uint32_t to_map_axis(int32_t point, uint32_t origin, float scale) {
  const float half = point > 0 ? 0.5f : -0.5f;
  // A negative offset wraps as unsigned and the addition wraps it back: point -10 at scale 4 and
  // origin 100 gives -3, so 97.
  return static_cast<uint32_t>(trunc_to_i32(static_cast<float>(point) / scale + half)) + origin;
}

}  // namespace

void MapTransform::fit_rect(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width, int32_t height) {
  const uint32_t min_x = std::min(x0, x1);
  const uint32_t min_y = std::min(y0, y1);
  const float dx = axis_extent(std::max(x0, x1) - min_x);
  const float dy = axis_extent(std::max(y0, y1) - min_y);
  const float surface_width = static_cast<float>(width);
  const float surface_height = static_cast<float>(height);
  const float sx = surface_width / dx;
  const float sy = surface_height / dy;
  // The smaller ratio wins so that both axes fit. An area of 100 x 50 on 800 x 600 gives 8 and 12:
  // scale becomes 8, the surface shows 75 map rows, and origin.y moves up by 13 to centre the 50.
  if (sx >= sy) {
    scale = sy;
    origin.y = min_y;
    origin.x = min_x - static_cast<uint32_t>(trunc_to_i32((surface_width / scale - dx) * 0.5f + 0.5f));
  } else {
    scale = sx;
    origin.x = min_x;
    origin.y = min_y - static_cast<uint32_t>(trunc_to_i32((surface_height / scale - dy) * 0.5f + 0.5f));
  }
}

void MapTransform::change_zoom(int32_t new_zoom) {
  const int32_t coarser_by = zoom - new_zoom;
  if (coarser_by > 0) {
    origin.x = shifted_right(origin.x, coarser_by);
    origin.y = shifted_right(origin.y, coarser_by);
  } else if (coarser_by < 0) {
    origin.x = shifted_left(origin.x, -coarser_by);
    origin.y = shifted_left(origin.y, -coarser_by);
  }
  // Scale moves against the zoom so the picture keeps its size: from zoom 20 to 18, origin 1003
  // becomes 250 and scale 1 becomes 4.
  scale = std::ldexp(scale, coarser_by);
  zoom = new_zoom;
}

OutputPoint MapTransform::map_to_screen(MapPoint point) const {
  return OutputPoint{to_screen_axis(point.x, origin.x, scale), to_screen_axis(point.y, origin.y, scale)};
}

MapPoint MapTransform::screen_to_map(OutputPoint point) const {
  return MapPoint{to_map_axis(point.x, origin.x, scale), to_map_axis(point.y, origin.y, scale)};
}

GenericRectangle<MapPoint> MapTransform::screen_to_map_rect(const GenericRectangle<OutputPoint>& rect) const {
  return GenericRectangle<MapPoint>{screen_to_map(rect.min), screen_to_map(rect.max)};
}

void MapTransform::map_ring_to_screen(const std::vector<MapPoint>& ring, std::vector<OutputPoint>& out) const {
  out.clear();
  out.reserve(ring.size());
  for (const MapPoint& point : ring) out.push_back(map_to_screen(point));
}

MapTransform& map_view_transform() {
  // Made on the first call; later access has no lock.
  static MapTransform view;
  return view;
}

GenericRectangle<OutputPoint> map_rect_to_view(const GenericRectangle<MapPoint>& rect) {
  const MapTransform& view = map_view_transform();
  return GenericRectangle<OutputPoint>{view.map_to_screen(rect.min), view.map_to_screen(rect.max)};
}

int32_t map_length_to_view(uint32_t length) {
  const float half = length != 0 ? 0.5f : -0.5f;
  // Short lengths can round to 0: length 1 at scale 0.25 does.
  return trunc_to_i32(static_cast<float>(length) * map_view_transform().scale + half);
}

}  // namespace veltrin::mapping
