// The tessellating rasterizer over GLU. Vertex data handed to the
// tessellator are addresses of the caller's points or of points made at
// edge crossings (kept in a deque, whose elements never move); coordinates
// live in a per-call array until the polygon ends, as GLU may keep them.
//
// GLU sweeps along its first coordinate and cuts a ring into triangles
// spanning the sweep's gaps. Given (x, y) it makes slivers a pixel or two
// wide and thousands of rows tall, painted a column at a time, about 40
// times slower than wide, short triangles. So it gets (y, x) with the normal
// (0, 0, -1): the swap mirrors the plane and the reversed normal mirrors it
// back, so every ring keeps its winding; the points handed back are the
// caller's own, and made vertices are swapped back.
#include "geo/raster/tesselating_rasterizer.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrin::mapping {
namespace {

using Callback = void (*)();

template <typename S>
void target_begin_draw(S& target) {
  if constexpr (requires { target.begin_draw(); }) target.begin_draw();
}

template <typename S>
void target_end_draw(S& target) {
  if constexpr (requires { target.end_draw(); }) target.end_draw();
}

template <typename S>
bool target_stopped(const S& target) {
  if constexpr (requires { target.stopped(); }) return target.stopped();
  return false;
}

template <typename S>
void target_end_batch(S& target) {
  if constexpr (requires { target.end_batch(); }) target.end_batch();
}

// The coordinate rounded to the nearest integer of the point's type, kept
// inside the type's range.
template <typename C>
C rounded_coordinate(double coordinate) {
  const double rounded = std::clamp(coordinate + 0.5, static_cast<double>(std::numeric_limits<C>::min()),
                                    static_cast<double>(std::numeric_limits<C>::max()));
  return std::isnan(rounded) ? C{0} : static_cast<C>(rounded);
}

}  // namespace

template <typename T>
TesselatingRasterizer<T>::TesselatingRasterizer(typename T::Target target)
    : triangles_(std::move(target)), tessellator_(gluNewTess()) {
  if (tessellator_ == nullptr) return;
  gluTessNormal(tessellator_, 0.0, 0.0, -1.0);
  gluTessCallback(tessellator_, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&on_begin));
  gluTessCallback(tessellator_, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&on_vertex));
  gluTessCallback(tessellator_, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&on_combine));
}

template <typename T>
TesselatingRasterizer<T>::~TesselatingRasterizer() {
  if (tessellator_ != nullptr) gluDeleteTess(tessellator_);
}

template <typename T>
void TesselatingRasterizer<T>::begin_draw() {
  target_begin_draw(triangles_.target());
}

template <typename T>
void TesselatingRasterizer<T>::end_draw() {
  target_end_draw(triangles_.target());
}

template <typename T>
void TesselatingRasterizer<T>::end_batch() {
  target_end_batch(triangles_.target());
}

template <typename T>
bool TesselatingRasterizer<T>::stopped() const {
  return target_stopped(triangles_.target());
}

template <typename T>
void TesselatingRasterizer<T>::draw_convex_polygon(const std::vector<P>& points, uint32_t value, const OutlineColor*,
                                                   int32_t) {
  if (stopped()) return;
  begin_draw();
  triangles_.draw_fan(points, value);
  end_draw();
}

template <typename T>
void TesselatingRasterizer<T>::draw_polygon(const std::vector<P>& points, uint32_t value, const OutlineColor*,
                                            int32_t) {
  if (stopped()) return;
  begin_draw();
  value_ = value;
  tessellate({&points}, false);
  end_draw();
}

template <typename T>
void TesselatingRasterizer<T>::draw_multipart_polygon_xy(const MultipartPolygon<P>& shape, uint8_t fill,
                                                         uint8_t mask_interiors) {
  if (stopped()) return;
  begin_draw();
  value_ = shape.value;
  std::vector<const std::vector<P>*> contours;
  contours.reserve(shape.parts.size());
  for (const PolygonPart<P>& part : shape.parts) {
    if (part.kind == kExteriorRing && fill == 0) continue;
    if (part.kind == kInteriorRing && mask_interiors == 0) continue;
    contours.push_back(&part.points);
  }
  tessellate(contours, true);
  end_draw();
}

template <typename T>
void TesselatingRasterizer<T>::draw_line(P from, P to, uint32_t value, float width) {
  if (stopped()) return;
  begin_draw();
  if (width < 2.0f) triangles_.draw_segment(from, to, value);
  end_draw();
}

template <typename T>
void TesselatingRasterizer<T>::tessellate(const std::vector<const std::vector<P>*>& contours, bool positive_winding) {
  if (tessellator_ == nullptr) return;
  std::size_t count = 0;
  for (const std::vector<P>* points : contours) count += points->size();
  std::vector<std::array<double, 3>> coordinates;
  coordinates.reserve(count);

  gluTessProperty(tessellator_, GLU_TESS_WINDING_RULE,
                  positive_winding ? GLU_TESS_WINDING_POSITIVE : GLU_TESS_WINDING_NONZERO);
  gluTessBeginPolygon(tessellator_, this);
  for (const std::vector<P>* points : contours) {
    gluTessBeginContour(tessellator_);
    for (const P& point : *points) {
      coordinates.push_back({static_cast<double>(point.y), static_cast<double>(point.x), 0.0});  // swapped
      gluTessVertex(tessellator_, coordinates.back().data(), const_cast<P*>(&point));
    }
    gluTessEndContour(tessellator_);
  }
  gluTessEndPolygon(tessellator_);
  combined_vertices_.clear();
}

template <typename T>
void TesselatingRasterizer<T>::on_begin(unsigned kind, void* self) {
  auto* rasterizer = static_cast<TesselatingRasterizer*>(self);
  rasterizer->primitive_ = kind;
  rasterizer->vertex_count_ = 0;
}

template <typename T>
void TesselatingRasterizer<T>::on_vertex(void* vertex, void* self) {
  auto* rasterizer = static_cast<TesselatingRasterizer*>(self);
  const P& point = *static_cast<const P*>(vertex);
  const uint32_t n = rasterizer->vertex_count_;
  std::array<P, 3>& triangle = rasterizer->triangle_;
  switch (rasterizer->primitive_) {
    case GL_TRIANGLES:
      triangle[n % 3] = point;
      if (n % 3 == 2) rasterizer->triangles_.draw_triangle(triangle, rasterizer->value_);
      break;
    case GL_TRIANGLE_STRIP:
      triangle[n % 3] = point;
      if (n > 1) rasterizer->triangles_.draw_triangle(triangle, rasterizer->value_);
      break;
    case GL_TRIANGLE_FAN:
      triangle[n == 0 ? 2 : n % 2] = point;
      if (n > 1) rasterizer->triangles_.draw_triangle(triangle, rasterizer->value_);
      break;
    default:
      break;
  }
  rasterizer->vertex_count_ = n + 1;
}

template <typename T>
void TesselatingRasterizer<T>::on_combine(double coordinates[3], void* [4], float[4], void** made, void* self) {
  auto* rasterizer = static_cast<TesselatingRasterizer*>(self);
  using C = decltype(P::x);
  rasterizer->combined_vertices_.push_back(
      P{rounded_coordinate<C>(coordinates[1]), rounded_coordinate<C>(coordinates[0])});
  *made = &rasterizer->combined_vertices_.back();
}

template class TesselatingRasterizer<TileMapTriangleRasterizer>;
template class TesselatingRasterizer<TileCountingTriangleRasterizer>;
template class TesselatingRasterizer<ImageTriangleRasterizer>;

std::shared_ptr<TileCountingRasterizer> make_tile_counting_rasterizer(uint32_t limit) {
  TileCountingScanLines target;
  target.limit = limit;
  return std::make_shared<TileCountingRasterizer>(std::move(target));
}

std::shared_ptr<Rasterizer<MapPoint>> make_tile_map_rasterizer(std::shared_ptr<TileWriteCache> cache,
                                                               bool trim_cache_after_draw,
                                                               bool stop_at_missing_tile) {
  return std::make_shared<TileMapRasterizer>(
      TileMapScanLines{std::move(cache), trim_cache_after_draw, stop_at_missing_tile});
}

}  // namespace veltrin::mapping
