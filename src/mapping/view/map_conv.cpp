#include "mapping/view/map_conv.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_pixel_cursor.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/tiles/tile.h"
#include "mapping/io/mapping_io_thread.h"
#include "mapping/view/color_map.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/rounding.h"

namespace veltrin::mapping {
namespace {

constexpr int32_t kLayerCacheTiles = 64;
constexpr uint32_t kNoPrescriptionZone = 1;
constexpr int32_t kStatusMarkSide = 3;

enum PixelKind {
  kUnplantable = -1,
  kPlantable = kPlantableColor,
  kPlanted = kPlantedColor,
  kOverplanted = kOverplantedColor
};

// One layer's pixels along one map row; 0 for a layer without a map.
class LayerRow {
 public:
  LayerRow(TileReadCache* cache, uint32_t map_y) : map_y_(map_y) {
    if (cache != nullptr) pixels_.emplace(*cache);
  }

  uint32_t pixel(uint32_t map_x) { return pixels_ ? pixels_->pixel(MapPoint{map_x, map_y_}) : 0; }

 private:
  uint32_t map_y_;
  std::optional<TilePixelCursor> pixels_;
};

uint16_t status_mark(uint32_t status) {
  if ((status & TILE_STATUS_WRITING) != 0) return kTileWritingMark;
  if ((status & TILE_STATUS_QUEUED) != 0) return kTileQueuedMark;
  if ((status & TILE_STATUS_MODIFIED) != 0) return kTileModifiedMark;
  return 0;
}

}  // namespace

MapConv::MapConv() = default;
MapConv::~MapConv() = default;

void MapConv::set_layer(Layer& layer, std::shared_ptr<TileMap> map) {
  layer.cache = map ? std::make_shared<TileReadCache>(kLayerCacheTiles, map) : nullptr;
  layer.map = std::move(map);
}

void MapConv::set_prescription_layer(std::shared_ptr<TileMap> map, std::shared_ptr<const ColorMap> colors) {
  set_layer(prescription_, std::move(map));
  colors_ = std::move(colors);
  index_valid_ = false;
}

void MapConv::set_plantable_layer(std::shared_ptr<TileMap> map, bool inverted) {
  set_layer(plantable_, std::move(map));
  plantable_inverted_ = plantable_.map != nullptr && inverted;
}

void MapConv::set_planted_layer(std::shared_ptr<TileMap> map) { set_layer(planted_, std::move(map)); }
void MapConv::set_cloud_layer(std::shared_ptr<TileMap> map) { set_layer(cloud_, std::move(map)); }
void MapConv::set_overplanted_layer(std::shared_ptr<TileMap> map) { set_layer(overplanted_, std::move(map)); }

void MapConv::set_view(const MapTransform& view) {
  view_ = view;
  index_valid_ = false;
}

void MapConv::set_surface_size(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  index_valid_ = false;
}

MapPoint MapConv::map_point_at(int32_t x, int32_t y) const {
  const auto step = [this](int32_t pixels) {
    return static_cast<uint32_t>(cut_to_i64(std::floor(pixels / static_cast<double>(view_.scale) + 0.5)));
  };
  return MapPoint{view_.origin.x + step(x), view_.origin.y + step(y)};
}

void MapConv::build_index_surface() {
  if (index_valid_) return;
  index_surface_.clear();
  index_valid_ = true;
  if (!prescription_.cache || !colors_ || (view_.origin.x == 0 && view_.origin.y == 0)) return;
  try {
    index_surface_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  } catch (const std::bad_alloc&) {
    debug_printf(DLOG_TS "MapConv: Failed to create index surface of size %dx%d\n", get_current_time_us(), width_,
                 height_);
    index_valid_ = false;
    return;
  }
  std::vector<uint32_t> columns(static_cast<std::size_t>(width_));
  for (int32_t x = 0; x < width_; ++x) columns[static_cast<std::size_t>(x)] = map_point_at(x, 0).x;
  for (int32_t y = 0; y < height_; ++y) {
    LayerRow zones(prescription_.cache.get(), map_point_at(0, y).y);
    uint32_t* row = index_surface_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (int32_t x = 0; x < width_; ++x) row[x] = zones.pixel(columns[static_cast<std::size_t>(x)]);
  }
}

uint16_t MapConv::pixel_color(uint32_t zone, int kind) const {
  if (kind == kUnplantable) return kUnplantableColor;
  if (!colors_) {
    if (kind == kOverplanted) return kDefaultOverplantedColor;
    return kind == kPlanted ? kDefaultPlantedColor : kDefaultPlantableColor;
  }
  return colors_->color(zone, kind);
}

int32_t MapConv::render(cairo_surface_t* surface, const GenericRectangle<OutputPoint>& rect,
                        const std::function<bool()>& stop_after_row) {
  if (surface == nullptr || rect.empty || !(view_.scale > 0.0f)) return 0;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB16_565) {
    return 0;
  }
  // Image pixel (x, y) lands on surface pixel (x - rect.min.x, y - rect.min.y).
  const int32_t x0 = std::max(rect.min.x, 0);
  const int32_t y0 = std::max(rect.min.y, 0);
  const auto x1 = static_cast<int32_t>(
      std::min<int64_t>({rect.max.x, width_, int64_t{rect.min.x} + cairo_image_surface_get_width(surface)}));
  const auto y1 = static_cast<int32_t>(
      std::min<int64_t>({rect.max.y, height_, int64_t{rect.min.y} + cairo_image_surface_get_height(surface)}));
  if (x1 <= x0 || y1 <= y0) return 0;
  build_index_surface();

  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint32_t> columns(static_cast<std::size_t>(x1 - x0));
  for (int32_t x = x0; x < x1; ++x) columns[static_cast<std::size_t>(x - x0)] = map_point_at(x, 0).x;

  int32_t rows = 0;
  for (int32_t y = y0; y < y1; ++y) {
    const uint32_t map_y = map_point_at(0, y).y;
    LayerRow overplanted(overplanted_.cache.get(), map_y);
    LayerRow planted(planted_.cache.get(), map_y);
    LayerRow cloud(cloud_.cache.get(), map_y);
    LayerRow plantable(plantable_.cache.get(), map_y);
    const uint32_t* zones =
        index_surface_.empty() ? nullptr : index_surface_.data() + static_cast<std::size_t>(y) * width_;
    auto* out = reinterpret_cast<uint16_t*>(data + static_cast<std::ptrdiff_t>(y - rect.min.y) * stride);
    for (int32_t x = x0; x < x1; ++x) {
      const uint32_t map_x = columns[static_cast<std::size_t>(x - x0)];
      int kind = kUnplantable;
      if (overplanted.pixel(map_x) != 0) {
        kind = kOverplanted;
      } else if (planted.pixel(map_x) != 0 || cloud.pixel(map_x) != 0) {
        kind = kPlanted;
      } else if (!plantable_.cache || ((plantable.pixel(map_x) != 0) != plantable_inverted_)) {
        kind = kPlantable;
      }
      out[x - rect.min.x] = pixel_color(zones != nullptr ? zones[x] : kNoPrescriptionZone, kind);
    }
    ++rows;
    if (stop_after_row && stop_after_row()) break;
  }
  if (opt::d_show_tile_status != 0 && planted_.cache) {
    mark_tile_status(data, stride, rect,
                     GenericRectangle<OutputPoint>{OutputPoint{x0, y0}, OutputPoint{x1, y0 + rows}});
  }
  cairo_surface_mark_dirty(surface);
  return rows;
}

void MapConv::mark_tile_status(unsigned char* data, int32_t stride, const GenericRectangle<OutputPoint>& rect,
                               const GenericRectangle<OutputPoint>& painted) {
  const MapPoint lower = map_point_at(painted.min.x, painted.min.y);
  const MapPoint upper = map_point_at(painted.max.x, painted.max.y);
  if (upper.x < lower.x || upper.y < lower.y) return;
  for (uint64_t ty = (uint64_t{lower.y} + 255) >> 8; ty <= (upper.y >> 8); ++ty) {
    for (uint64_t tx = (uint64_t{lower.x} + 255) >> 8; tx <= (upper.x >> 8); ++tx) {
      const TilePoint point{static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)};
      const std::shared_ptr<Tile> tile = planted_.cache->get_tile(point);
      const uint16_t mark = tile ? status_mark(tile->status().load()) : 0;
      if (mark == 0) continue;
      const OutputPoint corner = view_.map_to_screen(MapPoint{point.x << 8, point.y << 8});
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
