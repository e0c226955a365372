// Small maps, colour ramps and a drain of the GUI map queue for the map
// view's tests.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "packets/gui_map_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace map_view_test {

using veltrin::mapping::MapPoint;

// A map of zoom 20 at the given depth (1, 8, 16 or 32 bits).
inline std::shared_ptr<veltrin::mapping::MemoryTileMap> memory_map(uint32_t bits_per_pixel) {
  using veltrin::mapping::TileMapFormat;
  const int32_t type = bits_per_pixel == 1 ? 1 : bits_per_pixel == 16 ? 5 : bits_per_pixel == 32 ? 3 : 2;
  return std::make_shared<veltrin::mapping::MemoryTileMap>(TileMapFormat::from_pixel_type(type, 20));
}

// Sets one pixel of a map of any depth.
inline void set_pixel(veltrin::mapping::TileMap& map, MapPoint point, uint32_t value) {
  using namespace veltrin::mapping;
  const std::shared_ptr<Tile> tile = map.get_tile(to_tile_point(point));
  map.include_point(to_tile_point(point));
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  const uint32_t index = (point.y & 255u) * kTileSide + (point.x & 255u);
  if (map.format.bits_per_pixel == 1) {
    const auto bit = static_cast<uint8_t>(1u << (index % 8));
    if (value != 0) {
      buffer->segment.data[index / 8] |= bit;
    } else {
      buffer->segment.data[index / 8] &= static_cast<uint8_t>(~bit);
    }
  } else if (map.format.bits_per_pixel == 8) {
    buffer->segment.data[index] = static_cast<uint8_t>(value);
  } else if (map.format.bits_per_pixel == 16) {
    const auto unit = static_cast<uint16_t>(value);
    std::memcpy(buffer->segment.data + index * 2, &unit, sizeof unit);
  } else {
    std::memcpy(buffer->segment.data + index * 4, &value, sizeof value);
  }
  if (tile->end_write(buffer)) tile->merge();
}

// Sets every pixel of [min, max) x [min, max).
inline void fill_rect(veltrin::mapping::TileMap& map, MapPoint min, MapPoint max, uint32_t value) {
  for (uint32_t y = min.y; y < max.y; ++y) {
    for (uint32_t x = min.x; x < max.x; ++x) set_pixel(map, MapPoint{x, y}, value);
  }
}

// A colour ramp image of three rows, one colour per column and row.
inline void write_ramp_png(const std::string& path, const std::vector<std::array<uint32_t, 3>>& columns) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(columns.size()), 3);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (std::size_t x = 0; x < columns.size(); ++x) {
    for (int row = 0; row < 3; ++row) {
      const uint32_t pixel = columns[x][static_cast<std::size_t>(row)];
      std::memcpy(data + row * stride + x * 4, &pixel, sizeof pixel);
    }
  }
  cairo_surface_mark_dirty(image);
  cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
}

// The 16-bit pixel (x, y) of an RGB 5-6-5 image surface.
inline uint16_t pixel_565(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  uint16_t pixel;
  std::memcpy(&pixel, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 2,
              sizeof pixel);
  return pixel;
}

// A map update as the tile would take it, with its pixels read out.
struct TakenUpdate {
  GuiMapUpdateMessage message;
  int pixel_references = 0;  // references the surface had when taken
  int pixels_width = 0;
  int pixels_height = 0;
  std::vector<std::vector<uint16_t>> rows;  // the pixels, row by row
};

// Drains the GUI map queue as the map tile does: copies each map update,
// destroys its pixels and releases every message. Other types are counted.
inline std::vector<TakenUpdate> take_map_updates(int* other_messages = nullptr) {
  std::vector<TakenUpdate> taken;
  while (void* packet = ThreadComm::gui_map_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == GUI_MAP_IN_MAP_UPDATE) {
      auto* message = static_cast<GuiMapUpdateMessage*>(packet);
      TakenUpdate update;
      update.message = *message;
      if (message->pixels != nullptr) {
        update.pixel_references = static_cast<int>(cairo_surface_get_reference_count(message->pixels));
        update.pixels_width = cairo_image_surface_get_width(message->pixels);
        update.pixels_height = cairo_image_surface_get_height(message->pixels);
        for (int y = 0; y < update.pixels_height; ++y) {
          std::vector<uint16_t>& row = update.rows.emplace_back();
          for (int x = 0; x < update.pixels_width; ++x) row.push_back(pixel_565(message->pixels, x, y));
        }
        cairo_surface_destroy(message->pixels);
      }
      taken.push_back(std::move(update));
    } else if (other_messages != nullptr) {
      ++*other_messages;
    }
    release_gui_map_packet(packet);
  }
  return taken;
}

}  // namespace map_view_test
