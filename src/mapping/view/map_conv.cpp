/*
 * Composes map pixels in two passes that can both be stopped between rows. The setters store
 * layers, view and size and mark the resampled zones stale where a change affects them. The next
 * render then brings the zones up to date, lays the coverage layers row by row, looks up a colour
 * for the pair of coverage kind and zone, and finally strokes the pass lines and tile marks over
 * the result. The zone pass covers the whole image even for a small rect, so later renders of the
 * same view can reuse it.
 */
#include "mapping/view/map_conv.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "debuglog/debug_log.h"
#include "geo/cache/dominant_row.h"
#include "geo/cache/tile_pixel_cursor.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/tiles/tile.h"
#include "geo/view/scaled_rasterizer.h"
#include "mapping/drawing/vector_map_accessor.h"
#include "mapping/io/mapping_io_thread.h"
#include "mapping/view/cairo_rasterizer.h"
#include "mapping/view/coverage_row.h"
#include "mapping/view/map_color_palette.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/rounding.h"

namespace veltrin::mapping {
namespace {

constexpr int32_t kLayerCacheTiles = 64;
constexpr uint32_t kNoPrescriptionZone = 1;
constexpr int32_t kStatusMarkSide = 3;

// From 0 on the values equal the palette's colour states and are passed to it unchanged.
// kUnplantable is -1, so kind + 1 gives the row in zone_colours_.
enum PixelKind {
  kUnplantable = -1,
  kPlantable = kPlantableColor,
  kPlanted = kPlantedColor,
  kOverplanted = kOverplantedColor
};

// The first matching bit decides: a tile both queued and modified gets the queued mark. 0 means
// that no mark is drawn.
uint16_t status_mark(uint32_t status) {
  if ((status & TILE_STATUS_WRITING) != 0) return kTileWritingMark;
  if ((status & TILE_STATUS_QUEUED) != 0) return kTileQueuedMark;
  if ((status & TILE_STATUS_MODIFIED) != 0) return kTileModifiedMark;
  return 0;
}

// Index values kept one after the other from at in bytes bytes (1, 2 or 4) each, cut to them.
void store_indices(uint8_t* at, uint32_t bytes, const std::vector<uint32_t>& values) {
  if (bytes == 1) {
    for (std::size_t i = 0; i < values.size(); ++i) at[i] = static_cast<uint8_t>(values[i]);
  } else if (bytes == 2) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto narrow = static_cast<uint16_t>(values[i]);
      std::memcpy(at + i * sizeof narrow, &narrow, sizeof narrow);
    }
  } else {
    for (std::size_t i = 0; i < values.size(); ++i)
      std::memcpy(at + i * sizeof values[i], &values[i], sizeof values[i]);
  }
}

// Reads back what store_indices wrote, so bytes must be the same width. The copy through memcpy
// avoids reading a byte buffer through a wider pointer type.
uint32_t load_index(const uint8_t* at, uint32_t bytes) {
  if (bytes == 1) return *at;
  if (bytes == 2) {
    uint16_t narrow;
    std::memcpy(&narrow, at, sizeof narrow);
    return narrow;
  }
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// pixels / scale, rounded half away from zero.
uint32_t map_step(int32_t pixels, float scale) {
  // At scale 4, pixels 1 and 2 give 0.25 and 0.5 and so steps 0 and 1: when zoomed in,
  // neighbouring pixels can share a map unit.
  return static_cast<uint32_t>(round_half_away_i32(pixels / static_cast<double>(scale)));
}

}  // namespace

MapConv::MapConv() = default;
MapConv::~MapConv() = default;

void MapConv::set_layer(Layer& layer, std::shared_ptr<TileMap> map) {
  // Must come before the move below, which empties map. The new cache also keeps tiles of the
  // previous map from being served.
  layer.cache = map ? std::make_shared<TileReadCache>(kLayerCacheTiles, map) : nullptr;
  layer.map = std::move(map);
}

// Leaves the surface's memory in place, so a new view refills it from row 0. Where the size or the
// index map changes, the caller also clears it, because its byte count depends on both.
void MapConv::invalidate_index() {
  index_valid_ = false;
  index_next_row_ = 0;
}

void MapConv::set_index_map(std::shared_ptr<TileMap> map, std::shared_ptr<const MapColorPalette> palette) {
  index_surface_.clear();
  invalidate_index();
  set_layer(index_, std::move(map));
  palette_ = std::move(palette);
}

void MapConv::set_plantable_map(std::shared_ptr<TileMap> map, bool inverted) {
  set_layer(plantable_, std::move(map));
  plantable_inverted_ = plantable_.map != nullptr && inverted;
}

void MapConv::set_planted_map(std::shared_ptr<TileMap> map) { set_layer(planted_, std::move(map)); }
void MapConv::set_planted_map_2(std::shared_ptr<TileMap> map) { set_layer(planted_2_, std::move(map)); }
void MapConv::set_overplanted_map(std::shared_ptr<TileMap> map) { set_layer(overplanted_, std::move(map)); }

bool MapConv::set_lines(VectorMapAccessor* lines) {
  if (lines == lines_) return false;
  lines_ = lines;
  update_line_bounds();
  return true;
}

// Invalidating matters even without an index map, because the rebuild it causes also moves the
// pass lines' bounds to the new view.
void MapConv::set_view(const MapTransform& view) {
  view_ = view;
  invalidate_index();
}

void MapConv::set_size(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  index_surface_.clear();
  invalidate_index();
}

MapPoint MapConv::map_point_at(int32_t x, int32_t y) const {
  // Steps are taken from the origin, not from the previous pixel, so rounding errors do not add up
  // across the image.
  return MapPoint{view_.origin.x + map_step(x, view_.scale), view_.origin.y + map_step(y, view_.scale)};
}

bool MapConv::allocate_index_surface() {
  const uint32_t bits = index_.map->format.bits_per_pixel;
  // Depths up to 8 bits take 1 byte, up to 16 bits 2 bytes, and deeper ones 4. An 800 x 480 image
  // over a 16-bit map needs 768,000 bytes.
  index_bytes_ = bits > 16 ? 4 : (bits > 8 ? 2 : 1);
  try {
    index_surface_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * index_bytes_, 0);
  } catch (const std::bad_alloc&) {
    debug_printf(DLOG_TS "MapConv: Failed to create index surface of size %dx%d\n", get_current_time_us(), width_,
                 height_);
    return false;
  }
  return true;
}

bool MapConv::build_index_surface(const std::function<bool()>& stop) {
  if (index_valid_) return true;
  // Without a map or palette, or with the origin at (0, 0), there are no zones to resample. The
  // empty surface still counts as valid, so this is not repeated until something invalidates it.
  if (!index_.cache || !palette_ || (view_.origin.x == 0 && view_.origin.y == 0)) {
    index_surface_.clear();
    update_line_bounds();
    index_valid_ = true;
    return true;
  }
  // Without room for it every pixel shows zone 1; the next render tries again.
  if (index_surface_.empty() && !allocate_index_surface()) return true;
  // Works on a copy at the index map's own zoom level, which may differ from the view's; view_
  // itself must stay as it is for painting.
  MapTransform zones = view_;
  zones.change_zoom(static_cast<int32_t>(index_.map->format.zoom));
  const auto point_at = [&zones](int32_t x, int32_t y) {
    return MapPoint{zones.origin.x + map_step(x, zones.scale), zones.origin.y + map_step(y, zones.scale)};
  };
  // Scale is image pixels per map unit. At 0.25 a pixel spans about 4 x 4 units, and the whole
  // block goes to dominant_row; from 0.5 up, the single unit at the pixel's top left corner is
  // read.
  const bool dominant = zones.scale < 0.5f;
  // The map x of each image column's left edge, and of the right edge of the last.
  std::vector<uint32_t> edges(static_cast<std::size_t>(width_) + 1);
  for (int32_t x = 0; x <= width_; ++x) edges[static_cast<std::size_t>(x)] = point_at(x, 0).x;
  TileReadCache& cache = *index_.cache;
  DominantRow dominant_row;
  std::vector<uint32_t> values(static_cast<std::size_t>(width_));
  for (int32_t y = index_next_row_; y < height_; ++y) {
    const uint32_t top = point_at(0, y).y;
    if (dominant) {
      dominant_row.read(cache, edges, top, point_at(0, y + 1).y, values);
    } else {
      TilePixelCursor pixels(cache);
      for (std::size_t x = 0; x < values.size(); ++x) values[x] = pixels.pixel(MapPoint{edges[x], top});
    }
    store_indices(index_surface_.data() + static_cast<std::size_t>(y) * values.size() * index_bytes_, index_bytes_,
                  values);
    if (stop && stop()) {
      // The row just stored counts as done, so repeated stops still advance by a row per call. A
      // stop after the last row returns false too; the next call then finds no row left and marks
      // the surface valid.
      index_next_row_ = y + 1;
      update_line_bounds();
      return false;
    }
  }
  index_next_row_ = height_;
  update_line_bounds();
  index_valid_ = true;
  return true;
}

const uint8_t* MapConv::index_row(int32_t x, int32_t y) const {
  if (index_surface_.empty()) return nullptr;
  // For width 800 and 2-byte values, pixel (10, 2) is value 1610, at byte 3220.
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  return index_surface_.data() + at * index_bytes_;
}

void MapConv::update_line_bounds() {
  lines_ready_ = false;
  if (lines_ == nullptr || !(view_.scale > 0.0f)) return;
  const double feet_per_unit = ground_resolution(
      pixel_to_lat_lon(view_.origin, static_cast<uint32_t>(view_.zoom)).latitude, static_cast<uint32_t>(view_.zoom));
  const double units = kPassLinesShownFeet / feet_per_unit;
  // Compares the map units in 2.5 feet with those of one pixel. At 0.5 feet per unit that is 5
  // units: scale 0.25 needs 4 and shows the lines, scale 0.125 needs 8 and hides them.
  if (units < round_half_away_i32(1.0 / static_cast<double>(view_.scale))) return;
  const GenericRectangle<MapPoint> area =
      view_.screen_to_map_rect(GenericRectangle<OutputPoint>{OutputPoint{0, 0}, OutputPoint{width_, height_}});
  lines_->set_bounds(area.min.x, area.min.y, area.max.x, area.max.y, area.empty ? 1 : 0);
  lines_ready_ = true;
}

uint16_t MapConv::pixel_color(uint32_t zone, int kind) const {
  // Settled before the palette is asked, which would return 0 for a state of -1.
  if (kind == kUnplantable) return kUnplantableColor;
  if (!palette_) {
    if (kind == kOverplanted) return kDefaultOverplantedColor;
    return kind == kPlanted ? kDefaultPlantedColor : kDefaultPlantableColor;
  }
  return palette_->colour(zone, kind);
}

void MapConv::update_zone_colours() {
  std::shared_ptr<const MapColorTable> table = palette_ ? palette_->table() : nullptr;
  // Comparing pointers suffices because a palette load makes a new table, and holding the old one
  // here keeps its address from being reused. The ready flag covers the first call without a
  // palette, when both pointers are null.
  if (zone_colours_ready_ && table == zone_colours_table_) return;
  for (int kind = kUnplantable; kind <= kOverplanted; ++kind) {
    for (uint32_t zone = 0; zone < kCachedZoneColours; ++zone) {
      zone_colours_[static_cast<std::size_t>(kind + 1)][zone] = pixel_color(zone, kind);
    }
  }
  zone_colours_table_ = std::move(table);
  zone_colours_ready_ = true;
}

void MapConv::paint_row(const CoverageRow& coverage, const uint8_t* zones, uint16_t* out, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) {
    const int kind = coverage.kind(i);
    const uint32_t zone = zones != nullptr ? load_index(zones + i * index_bytes_, index_bytes_) : kNoPrescriptionZone;
    // Zones of 256 and above bypass the cache, and with a palette they take its last entry.
    out[i] = zone < kCachedZoneColours ? zone_colours_[static_cast<std::size_t>(kind + 1)][zone]
                                       : pixel_color(kind == kUnplantable ? 0 : zone, kind);
  }
}

int32_t MapConv::render(cairo_surface_t* surface, const GenericRectangle<OutputPoint>& rect,
                        const std::function<bool()>& stop) {
  const int32_t x0 = std::max(rect.min.x, 0);
  const int32_t y0 = std::max(rect.min.y, 0);
  if (surface == nullptr || rect.empty || !(view_.scale > 0.0f)) return y0;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB16_565) {
    return y0;
  }
  // The sum is made in 64 bits so that a large rect.min.x cannot overflow. It starts from
  // rect.min.x, not x0, because surface column 0 belongs to rect.min.x even when that is negative.
  const auto x1 = static_cast<int32_t>(
      std::min<int64_t>({rect.max.x, width_, int64_t{rect.min.x} + cairo_image_surface_get_width(surface)}));
  const auto y1 = static_cast<int32_t>(
      std::min<int64_t>({rect.max.y, height_, int64_t{rect.min.y} + cairo_image_surface_get_height(surface)}));
  if (x1 <= x0 || y1 <= y0) return y0;
  if (!build_index_surface(stop)) return y0;

  // Cairo must finish pending drawing before its pixels are written directly, and must be told
  // with cairo_surface_mark_dirty afterwards, before it draws again.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint32_t> columns(static_cast<std::size_t>(x1 - x0));
  for (int32_t x = x0; x < x1; ++x) columns[static_cast<std::size_t>(x - x0)] = map_point_at(x, 0).x;

  update_zone_colours();
  int32_t painted_to = y0;
  CoverageRow coverage(std::move(columns));
  while (painted_to < y1) {
    const int32_t y = painted_to;
    // With a plantable map the row starts as unplantable and the map has to allow planting;
    // without one it starts as plantable. The layers then follow in rising precedence, overplanted
    // last.
    coverage.start(map_point_at(0, y).y, map_point_at(0, y + 1).y, plantable_.cache ? kUnplantable : kPlantable);
    if (plantable_.cache) coverage.lay(*plantable_.cache, !plantable_inverted_, kPlantable);
    if (planted_2_.cache) coverage.lay(*planted_2_.cache, true, kPlanted);
    if (planted_.cache) coverage.lay(*planted_.cache, true, kPlanted);
    if (overplanted_.cache) coverage.lay(*overplanted_.cache, true, kOverplanted);
    auto* out = reinterpret_cast<uint16_t*>(data + static_cast<std::ptrdiff_t>(y - rect.min.y) * stride);
    paint_row(coverage, index_row(x0, y), out + (x0 - rect.min.x), static_cast<std::size_t>(x1 - x0));
    ++painted_to;
    // Asked after the row is counted, so a render that reaches this loop paints at least one row
    // and a caller can continue from the returned one.
    if (stop && stop()) break;
  }
  cairo_surface_mark_dirty(surface);
  draw_lines(surface, rect.min);
  if (opt::d_show_tile_status != 0 && planted_.cache) {
    cairo_surface_flush(surface);
    mark_tile_status(data, stride, rect,
                     GenericRectangle<OutputPoint>{OutputPoint{x0, y0}, OutputPoint{x1, painted_to}});
    cairo_surface_mark_dirty(surface);
  }
  return painted_to;
}

void MapConv::draw_lines(cairo_surface_t* surface, OutputPoint surface_origin) const {
  if (lines_ == nullptr || !lines_ready_) return;
  CairoRasterizer target(surface);
  ScaledRasterizer scaled(&target);
  // Shifts the origin to the surface's corner: a rect starting at pixel 100 at scale 0.5 begins
  // 200 map units further on.
  scaled.transform = MapTransform{view_.zoom,
                                  MapPoint{view_.origin.x + map_step(surface_origin.x, view_.scale),
                                           view_.origin.y + map_step(surface_origin.y, view_.scale)},
                                  view_.scale};
  lines_->render(scaled);
}

void MapConv::mark_tile_status(unsigned char* data, int32_t stride, const GenericRectangle<OutputPoint>& rect,
                               const GenericRectangle<OutputPoint>& painted) {
  const MapPoint lower = map_point_at(painted.min.x, painted.min.y);
  const MapPoint upper = map_point_at(painted.max.x, painted.max.y);
  if (upper.x < lower.x || upper.y < lower.y) return;
  // Tiles are 256 units wide, and adding 255 finds the first corner at or after lower: 1000 gives
  // tile 4, whose corner is 1024, and 1024 gives tile 4 as well. The 64-bit sum cannot wrap near
  // the top of the range.
  for (uint64_t ty = (uint64_t{lower.y} + 255) >> 8; ty <= (upper.y >> 8); ++ty) {
    for (uint64_t tx = (uint64_t{lower.x} + 255) >> 8; tx <= (upper.x >> 8); ++tx) {
      const TilePoint point{static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)};
      const std::shared_ptr<Tile> tile = planted_.cache->get_tile(point);
      const uint16_t mark = tile ? status_mark(tile->status().load()) : 0;
      if (mark == 0) continue;
      const OutputPoint corner = view_.map_to_screen(MapPoint{point.x << 8, point.y << 8});
      // Cuts the mark to the painted part, so it stays inside the surface and off rows not painted
      // yet.
      for (int32_t y = std::max(corner.y, painted.min.y); y < std::min(corner.y + kStatusMarkSide, painted.max.y);
           ++y) {
        auto* out = reinterpret_cast<uint16_t*>(data + static_cast<std::ptrdiff_t>(y - rect.min.y) * stride);
        for (int32_t x = std::max(corner.x, painted.min.x); x < std::min(corner.x + kStatusMarkSide, painted.max.x);
             ++x) {
          out[x - rect.min.x] = mark;
        }
      }
    }
  }
}

}  // namespace veltrin::mapping
