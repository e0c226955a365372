// Ties map pixels at one zoom to the pixels of an output surface: the map
// pixel on the surface's top-left corner and the surface pixels per map pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

struct MapTransform {
  int32_t zoom = 20;
  MapPoint origin;  // at zoom
  float scale = 1.0f;

  // Fits the area between two opposite corners (in any order) into a surface
  // of width x height, centred on the axis with room to spare; keeps zoom.
  // An axis with no extent is taken as one pixel wide.
  void fit_rect(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width, int32_t height);
  // The same view at another zoom (up to the bits a coarser origin drops).
  void change_zoom(int32_t new_zoom);

  // Rounded half away from zero about the origin; saturates at the int32 range.
  OutputPoint map_to_screen(MapPoint point) const;
  MapPoint screen_to_map(OutputPoint point) const;
  // Both corners converted as they are; the result is never empty.
  GenericRectangle<MapPoint> screen_to_map_rect(const GenericRectangle<OutputPoint>& rect) const;
  // Replaces out with the points converted in their order.
  void map_ring_to_screen(const std::vector<MapPoint>& ring, std::vector<OutputPoint>& out) const;
};

// The dashboard map's view, {20, (0, 0), 1.0} at start; the mapping control
// thread alone changes and reads it.
MapTransform& map_view_transform();
// Both corners through map_view_transform; never empty.
GenericRectangle<OutputPoint> map_rect_to_view(const GenericRectangle<MapPoint>& rect);
// A map length in surface pixels at the scale of map_view_transform; 0 stays 0.
int32_t map_length_to_view(uint32_t length);

}  // namespace veltrin::mapping
