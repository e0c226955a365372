/*
 * Steps and converts the map's ground scale, and finds the pixel area that shows a whole map. For
 * that area, the extents of the first usable tile map are converted to pixels and compared with a
 * size limit. The functions keep no state, so each result depends on the arguments and the maps
 * passed in.
 */
#include "mapping/view/map_zoom.h"

#include <algorithm>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
namespace {

// The max tile is inclusive, so one is added to reach its far edge: tiles 3 to 5 become pixels 768
// to 1536.
GenericRectangle<MapPoint> tiles_to_pixels(const TileExtents& tiles) {
  return GenericRectangle<MapPoint>{MapPoint{tiles.min.x * 256, tiles.min.y * 256},
                                    MapPoint{(tiles.max.x + 1) * 256, (tiles.max.y + 1) * 256}};
}

// Tile extents from one zoom to another. Going finer, the last tile becomes
// the last of the finer tiles it covers, so the extents still hold it whole.
TileExtents at_zoom(TileExtents tiles, uint32_t from, uint32_t to) {
  // Going coarser drops low bits, so tile 7 at zoom 20 becomes tile 1 at zoom 18. The cap of 31
  // matters because shifting a 32-bit value by 32 or more is undefined.
  if (from > to) {
    const uint32_t shift = std::min(from - to, 31u);
    tiles.min = TilePoint{tiles.min.x >> shift, tiles.min.y >> shift};
    tiles.max = TilePoint{tiles.max.x >> shift, tiles.max.y >> shift};
  } else if (to > from) {
    const uint32_t shift = std::min(to - from, 31u);
    tiles.min = TilePoint{tiles.min.x << shift, tiles.min.y << shift};
    // With a shift of 2, tile 5 covers finer tiles 20 to 23: (5 + 1) * 4 - 1 = 23.
    tiles.max = TilePoint{((tiles.max.x + 1) << shift) - 1, ((tiles.max.y + 1) << shift) - 1};
  }
  return tiles;
}

}  // namespace

float zoomed_feet_per_pixel(float feet_per_pixel, int32_t zoom_step) {
  if (zoom_step < 0) {
    // Doubling 0.5 would give 1.0, which is not a step. Comparing floats exactly works here
    // because 0.5 and 1.25 have exact binary forms.
    if (feet_per_pixel == 0.5f) return 1.25f;
    return feet_per_pixel <= 10.0f ? feet_per_pixel * 2.0f : feet_per_pixel;
  }
  if (zoom_step > 0) {
    if (feet_per_pixel == 1.25f) return 0.5f;
    return feet_per_pixel >= 0.5f ? feet_per_pixel / 2.0f : feet_per_pixel;
  }
  return feet_per_pixel;
}

float standard_feet_per_pixel(float scale_adjust, float width_ft) {
  if (width_ft > 0.0f && width_ft <= 10.0f) return scale_adjust * 0.25f;
  if (width_ft > 10.0f && width_ft <= 20.0f) return scale_adjust * 0.625f;
  return scale_adjust * 1.25f;
}

double feet_per_map_pixel(MapPoint point) {
  return ground_resolution(pixel_to_lat_lon(point, kMapViewZoom).latitude, kMapViewZoom);
}

float view_scale_at(MapPoint point, float feet_per_pixel) {
  // If a map pixel covers 0.5 ft and an image pixel should cover 1.25 ft, the scale is 0.4.
  return static_cast<float>(feet_per_map_pixel(point) / feet_per_pixel);
}

std::optional<ZoomAllArea> zoom_all_area(TileMap* plantable, TileMap* prescription, TileMap* planted) {
  ZoomAllArea area;
  TileExtents tiles;
  if (plantable != nullptr) tiles = plantable->extents();
  area.source = "Plantable";
  // Both maps are needed because the planted map supplies the zoom to convert to.
  if (tiles.empty && prescription != nullptr && planted != nullptr) {
    tiles = at_zoom(prescription->extents(), prescription->format.zoom, planted->format.zoom);
    area.source = "VR";
  }
  if (tiles.empty && planted != nullptr) {
    tiles = planted->extents();
    area.source = "Planted";
  }
  if (tiles.empty) return std::nullopt;
  area.rect = tiles_to_pixels(tiles);
  area.shown = area.rect;
  // The comparison is strict, so a side of exactly 60,000 pixels still fits.
  area.too_large =
      area.rect.max.x - area.rect.min.x > kZoomAllLimitPx || area.rect.max.y - area.rect.min.y > kZoomAllLimitPx;
  if (area.too_large) area.shown.max = area.rect.min.moved_by(kZoomAllLimitPx, kZoomAllLimitPx);
  return area;
}

}  // namespace veltrin::mapping
