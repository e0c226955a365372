// Pixel reads and the dominant value of a rectangle through a read cache.
// Areas and counts are 64-bit: a rectangle may hold more than 2^32 pixels.
#include "geo/cache/tile_read_cache.h"

#include <cstring>

#include "geo/tiles/tile.h"

namespace veltrin::mapping {
namespace {

uint32_t pixel_index(uint32_t x, uint32_t y) { return (y & 255u) * kTileSide + (x & 255u); }

}  // namespace

TileReadCache::TileReadCache(int32_t capacity, std::shared_ptr<TileSource> source)
    : TileCache(std::move(source), capacity, [](const std::shared_ptr<Tile>& tile) { return tile->get_data(); }) {}

TileReadCache::Entry* TileReadCache::current_entry(TilePoint point) {
  Entry* entry = lookup(point);
  if (entry != nullptr && entry->value && entry->value->solid &&
      entry->value->replaced.load(std::memory_order_acquire)) {
    entry->value = entry->tile->get_data();
  }
  return entry;
}

std::shared_ptr<TileData> TileReadCache::get_data(TilePoint point) {
  Entry* entry = current_entry(point);
  return entry != nullptr ? entry->value : nullptr;
}

const TileData* TileReadCache::current_data(TilePoint point) {
  const Entry* entry = current_entry(point);
  return entry != nullptr ? entry->value.get() : nullptr;
}

uint32_t TileReadCache::tile_map_get_pixel(MapPoint point) {
  // No reference to the data is taken per pixel.
  const TileData* found = current_data(to_tile_point(point));
  if (found == nullptr) return 0;
  const TileData& data = *found;
  if (data.solid) return data.value;
  return read_tile_pixel(data, pixel_index(point.x, point.y), format.bits_per_pixel);
}

bool TileReadCache::count_value(uint32_t value, uint64_t count, uint64_t half) {
  Tally* found = nullptr;
  for (Tally& tally : tally_) {
    if (tally.value == value) {
      found = &tally;
      break;
    }
  }
  if (found == nullptr) {
    tally_.push_back(Tally{value, 0});
    found = &tally_.back();
  }
  found->count += count;
  if (found->count > leading_count_) {
    leading_value_ = value;
    leading_count_ = found->count;
  }
  return leading_count_ > half;
}

template <uint32_t Bits>
bool TileReadCache::count_stored_at(const uint8_t* bytes, uint64_t start_x, uint64_t end_x, uint64_t start_y,
                                    uint64_t end_y, uint64_t half) {
  // A run of equal pixels counts at once: only its value gains meanwhile,
  // so the outcome is that of counting them one by one.
  uint32_t run_value = 0;
  uint64_t run = 0;
  for (uint64_t y = start_y; y < end_y; ++y) {
    for (uint64_t x = start_x; x < end_x; ++x) {
      const uint32_t value =
          stored_tile_pixel<Bits>(bytes, pixel_index(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
      if (run != 0 && value != run_value) {
        if (count_value(run_value, run, half)) return true;
        run = 0;
      }
      run_value = value;
      ++run;
    }
  }
  return run != 0 && count_value(run_value, run, half);
}

bool TileReadCache::count_stored(const TileData& data, uint32_t bits, uint64_t start_x, uint64_t end_x,
                                 uint64_t start_y, uint64_t end_y, uint64_t half) {
  const uint8_t* bytes = data.segment.data;
  switch (bits) {
    case 1:
      return count_stored_at<1>(bytes, start_x, end_x, start_y, end_y, half);
    case 8:
      return count_stored_at<8>(bytes, start_x, end_x, start_y, end_y, half);
    case 16:
      return count_stored_at<16>(bytes, start_x, end_x, start_y, end_y, half);
    default:
      return count_stored_at<32>(bytes, start_x, end_x, start_y, end_y, half);
  }
}

uint32_t TileReadCache::dominant_value(MapPoint corner, MapPoint far_corner) {
  tally_.clear();
  leading_value_ = 0;
  leading_count_ = 0;
  if (far_corner.x < corner.x || far_corner.y < corner.y) return 0;
  const uint64_t half = (uint64_t{far_corner.x - corner.x} * uint64_t{far_corner.y - corner.y}) >> 1;
  const uint32_t bits = format.bits_per_pixel;
  const uint32_t first_row = corner.y >> 8;
  const uint32_t last_row = far_corner.y >> 8;
  const uint32_t first_column = corner.x >> 8;
  const uint32_t last_column = far_corner.x >> 8;
  for (uint32_t row = first_row; row <= last_row; ++row) {
    const uint64_t start_y = row == first_row ? corner.y : uint64_t{row} * kTileSide;
    const uint64_t end_y = row == last_row ? far_corner.y : uint64_t{row + 1} * kTileSide;
    for (uint32_t column = first_column; column <= last_column; ++column) {
      const uint64_t start_x = column == first_column ? corner.x : uint64_t{column} * kTileSide;
      const uint64_t end_x = column == last_column ? far_corner.x : uint64_t{column + 1} * kTileSide;
      const uint64_t area = (end_x - start_x) * (end_y - start_y);
      // count_value leaves the cache alone.
      const TileData* data = current_data(TilePoint{column, row});
      if (data == nullptr) {
        if (count_value(0, area, half)) return leading_value_;
      } else if (data->solid) {
        if (count_value(data->value, area, half)) return leading_value_;
      } else if (holds_whole_tile(*data, bits)) {
        if (count_stored(*data, bits, start_x, end_x, start_y, end_y, half)) return leading_value_;
      } else {
        for (uint64_t y = start_y; y < end_y; ++y) {
          for (uint64_t x = start_x; x < end_x; ++x) {
            const uint32_t value =
                read_tile_pixel(*data, pixel_index(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), bits);
            if (count_value(value, 1, half)) return leading_value_;
          }
        }
      }
    }
  }
  return leading_value_;
}

std::shared_ptr<TileSource> TileReadCache::clone() {
  std::shared_ptr<TileSource> source_clone = source()->clone();
  if (!source_clone) return nullptr;
  auto copy = std::make_shared<TileReadCache>(static_cast<int32_t>(capacity()), std::move(source_clone));
  copy->set_on_evict(on_evict());
  return copy;
}

}  // namespace veltrin::mapping
