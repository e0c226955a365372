// The zoom steps of the dashboard map, in ground feet per image pixel, and
// the area that zoom to all shows.
#pragma once

#include <cstdint>
#include <optional>

#include "geo/map_point.h"

namespace veltrin::mapping {

class TileMap;

// The zoom of the dashboard map's view.
inline constexpr uint32_t kMapViewZoom = 20;

// Zoom in (step above 0) or out (below 0): the steps run 0.25, 0.5, 1.25,
// 2.5, 5, 10 and 20, with both ends kept.
float zoomed_feet_per_pixel(float feet_per_pixel, int32_t zoom_step);
// By the width of the implement planting now (0: unknown): up to 10 ft
// 0.25, up to 20 ft 0.625, else 1.25, times the small map's scale.
float standard_feet_per_pixel(float scale_adjust, float width_ft);
// Image pixels per map pixel at zoom 20 when one image pixel covers
// feet_per_pixel of ground at point.
float view_scale_at(MapPoint point, float feet_per_pixel);
// Ground feet per map pixel at zoom 20 at point's latitude.
double feet_per_map_pixel(MapPoint point);

inline constexpr uint32_t kZoomAllLimitPx = 60'000;
inline constexpr char kZoomAllTooLarge[] = "Map is too large to display all.";

struct ZoomAllArea {
  const char* source = "";           // "Plantable", "VR" or "Planted"
  GenericRectangle<MapPoint> rect;   // map pixels at the planted map's zoom
  GenericRectangle<MapPoint> shown;  // rect, cut to the limit from its min corner
  bool too_large = false;
};

// The plantable map's extents, else the prescription's at the planted
// map's zoom (only with both maps), else the planted map's; none when all
// are empty.
std::optional<ZoomAllArea> zoom_all_area(TileMap* plantable, TileMap* prescription, TileMap* planted);

}  // namespace veltrin::mapping
