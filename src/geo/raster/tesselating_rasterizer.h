// Paints polygons of any shape, polygons of several rings with holes, convex
// polygons and thin lines: the GLU tessellator cuts them into triangles,
// which a triangle rasterizer fills. Three forms exist, all built in the
// source file (which alone sees GLU): map points into the tiles of a tile
// map through its write cache, map points counted by the tiles they touch,
// and output points into a pixel buffer.
// One thread at a time; each drawing call opens and closes one tessellator
// polygon.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "geo/raster/image_scan_lines.h"
#include "geo/raster/rasterizer.h"
#include "geo/raster/tile_counting_scan_lines.h"
#include "geo/raster/tile_map_scan_lines.h"
#include "geo/raster/triangle_rasterizer.h"

class GLUtesselator;

namespace veltrin::mapping {

class TileWriteCache;

template <typename T>
class TesselatingRasterizer : public Rasterizer<typename T::Point> {
 public:
  using P = typename T::Point;

  explicit TesselatingRasterizer(typename T::Target target);
  ~TesselatingRasterizer() override;
  TesselatingRasterizer(const TesselatingRasterizer&) = delete;
  TesselatingRasterizer& operator=(const TesselatingRasterizer&) = delete;

  // The tile form writes every cached tile back, keeping them cached.
  void end_batch() override;
  // Outlines are not drawn here. A fan of triangles from the first point,
  // without the tessellator.
  void draw_convex_polygon(const std::vector<P>& points, uint32_t value, const OutlineColor* outline,
                           int32_t outline_width) override;
  // Filled by the non-zero winding rule.
  void draw_polygon(const std::vector<P>& points, uint32_t value, const OutlineColor* outline,
                    int32_t outline_width) override;
  // The exterior parts (fill) and the interior parts (mask_interiors), each
  // one contour, filled by the positive winding rule: holes wound against
  // their exterior stay empty.
  void draw_multipart_polygon_xy(const MultipartPolygon<P>& shape, uint8_t fill, uint8_t mask_interiors) override;
  // Only widths below 2 paint (not a number paints nothing).
  void draw_line(P from, P to, uint32_t value, float width) override;
  // Whether the target stopped; every drawing call then returns at once.
  bool stopped() const override;

  T& triangles() { return triangles_; }

 private:
  static void on_begin(unsigned kind, void* self);
  static void on_vertex(void* vertex, void* self);
  static void on_combine(double coordinates[3], void* neighbours[4], float weights[4], void** made, void* self);

  void begin_draw();
  void end_draw();
  // Hands the contours to the tessellator as one polygon.
  void tessellate(const std::vector<const std::vector<P>*>& contours, bool positive_winding);

  T triangles_;
  GLUtesselator* tessellator_;
  std::deque<P> combined_vertices_;
  std::array<P, 3> triangle_{};
  unsigned primitive_ = 0;
  uint32_t vertex_count_ = 0;
  uint32_t value_ = 0;
};

using TileMapTriangleRasterizer = TriangleRasterizer<TileMapScanLines, MapPoint>;
using TileCountingTriangleRasterizer = TriangleRasterizer<TileCountingScanLines, MapPoint>;
using ImageTriangleRasterizer = TriangleRasterizer<ImageScanLines, OutputPoint>;
using TileMapRasterizer = TesselatingRasterizer<TileMapTriangleRasterizer>;
using TileCountingRasterizer = TesselatingRasterizer<TileCountingTriangleRasterizer>;
using ImageRasterizer = TesselatingRasterizer<ImageTriangleRasterizer>;

extern template class TesselatingRasterizer<TileMapTriangleRasterizer>;
extern template class TesselatingRasterizer<TileCountingTriangleRasterizer>;
extern template class TesselatingRasterizer<ImageTriangleRasterizer>;

// A map-point rasterizer that counts the tiles its drawing touches and
// stops past limit of them.
std::shared_ptr<TileCountingRasterizer> make_tile_counting_rasterizer(uint32_t limit);

// A map-point rasterizer painting through cache; with trim_cache_after_draw
// the cache keeps only the tiles each drawing call touched; with
// stop_at_missing_tile it stops at the first tile the cache cannot supply.
std::shared_ptr<Rasterizer<MapPoint>> make_tile_map_rasterizer(std::shared_ptr<TileWriteCache> cache,
                                                               bool trim_cache_after_draw,
                                                               bool stop_at_missing_tile = false);

}  // namespace veltrin::mapping
