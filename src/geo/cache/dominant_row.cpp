#include "geo/cache/dominant_row.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "geo/cache/tile_read_cache.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {
namespace {

// A column's flags: not even, and differing from the column before it.
constexpr uint8_t kUneven = 1;
constexpr uint8_t kDiffers = 2;
// Flags read at once: those of every column of a rectangle.
constexpr uint32_t kFlagRun = 16;
static_assert(DominantRow::kMaxSide <= kFlagRun);

// The low count bytes of a word set, all of them from 8 on.
uint64_t byte_mask(uint32_t count) { return count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1; }

// The pixels [from, to) of the tile row at row_base, out of the tile's whole
// bytes at depth Bits, each a Unit wide enough for Bits.
template <typename Unit, uint32_t Bits>
void read_stored(const uint8_t* bytes, uint32_t row_base, uint32_t from, uint32_t to, Unit* out) {
  if constexpr (Bits == 1) {
    for (uint32_t x = from; x < to; ++x) *out++ = static_cast<Unit>(stored_tile_pixel<1>(bytes, row_base + x));
  } else {
    static_assert(sizeof(Unit) * 8 == Bits);
    std::memcpy(out, bytes + std::size_t{row_base + from} * sizeof(Unit), std::size_t{to - from} * sizeof(Unit));
  }
}

// The pixels [from, to) of data's tile row at row_base (0 without data), a
// Unit each; false when one does not fit a Unit.
template <typename Unit>
bool read_tile_row(const TileData* data, uint32_t bits, uint32_t row_base, uint32_t from, uint32_t to, Unit* out) {
  constexpr uint32_t kMax = std::numeric_limits<Unit>::max();
  if (data == nullptr || data->solid) {
    const uint32_t value = data != nullptr ? data->value : 0;
    if (value > kMax) return false;
    std::fill(out, out + (to - from), static_cast<Unit>(value));
    return true;
  }
  if (holds_whole_tile(*data, bits) && (bits == 1 || bits == sizeof(Unit) * 8)) {
    const uint8_t* bytes = data->segment.data;
    if constexpr (sizeof(Unit) == 1) {
      if (bits == 1) {
        read_stored<Unit, 1>(bytes, row_base, from, to, out);
        return true;
      }
    }
    read_stored<Unit, sizeof(Unit) * 8>(bytes, row_base, from, to, out);
    return true;
  }
  for (uint32_t x = from; x < to; ++x) {
    const uint32_t value = read_tile_pixel(*data, row_base + x, bits);
    if (value > kMax) return false;
    *out++ = static_cast<Unit>(value);
  }
  return true;
}

// The first map coordinate past at's tile.
uint64_t tile_end(uint64_t at) { return (at | (kTileSide - 1)) + 1; }

}  // namespace

void DominantRow::read(TileReadCache& cache, const std::vector<uint32_t>& edges, uint32_t top, uint32_t bottom,
                       std::vector<uint32_t>& values) {
  const std::size_t count = edges.empty() ? 0 : edges.size() - 1;
  values.resize(count);
  if (count == 0) return;
  // The strip holds a pixel in the fewest bytes of the depth.
  const uint32_t bits = cache.format.bits_per_pixel;
  const bool from_strip =
      strip_fits(edges, top, bottom) && (bits <= 8    ? read_strip(cache, narrow_, edges, top, bottom, values)
                                         : bits <= 16 ? read_strip(cache, middle_, edges, top, bottom, values)
                                                      : read_strip(cache, wide_, edges, top, bottom, values));
  if (from_strip) return;
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = cache.dominant_value(MapPoint{edges[i], top}, MapPoint{edges[i + 1], bottom});
  }
}

template <typename Unit>
bool DominantRow::read_strip(TileReadCache& cache, std::vector<Unit>& strip, const std::vector<uint32_t>& edges,
                             uint32_t top, uint32_t bottom, std::vector<uint32_t>& values) {
  if (!fill_strip(cache, strip, edges.front(), edges.back(), top, bottom)) return false;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = strip_value(strip, edges[i], edges[i + 1], top, bottom);
  return true;
}

bool DominantRow::strip_fits(const std::vector<uint32_t>& edges, uint32_t top, uint32_t bottom) {
  if (bottom <= top || bottom - top > kMaxSide) return false;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (edges[i + 1] < edges[i] || edges[i + 1] - edges[i] > kMaxSide) return false;
  }
  return true;
}

template <typename Unit>
bool DominantRow::fill_strip(TileReadCache& cache, std::vector<Unit>& strip, uint32_t left, uint32_t right,
                             uint32_t top, uint32_t bottom) {
  left_ = left;
  width_ = right - left;
  const std::size_t width = width_;
  const uint32_t rows = bottom - top;
  strip.resize(rows * width);
  even_.assign(width, 1);
  uint8_t* even = even_.data();
  const uint32_t bits = cache.format.bits_per_pixel;
  Unit* first = strip.data();
  for (uint64_t start = left; start < right;) {
    const uint64_t end = std::min<uint64_t>(right, tile_end(start));
    const auto column = static_cast<uint32_t>(start >> 8);
    const std::size_t from = start - left;
    const std::size_t to = end - left;
    // Each tile's part is read and compared while it is at hand.
    const TileData* data = nullptr;
    for (uint32_t r = 0; r < rows; ++r) {
      const uint32_t y = top + r;
      if (r == 0 || (y & (kTileSide - 1)) == 0) data = cache.current_data(TilePoint{column, y >> 8});
      Unit* row = first + r * width;
      if (!read_tile_row(data, bits, (y & (kTileSide - 1)) * kTileSide, static_cast<uint32_t>(start & 255u),
                         static_cast<uint32_t>(start & 255u) + static_cast<uint32_t>(to - from), row + from)) {
        return false;
      }
      if (r != 0) {
        for (std::size_t x = from; x < to; ++x) even[x] &= static_cast<uint8_t>(row[x] == first[x]);
      }
    }
    start = end;
  }
  // Read kFlagRun at a time: the flags past the strip stay clear.
  flags_.assign(width + kFlagRun, 0);
  uint8_t* flags = flags_.data();
  if (width != 0) flags[0] = even[0] != 0 ? 0 : kUneven;
  for (std::size_t x = 1; x < width; ++x) {
    flags[x] = static_cast<uint8_t>((even[x] != 0 ? 0 : kUneven) | (first[x] != first[x - 1] ? kDiffers : 0));
  }
  return true;
}

template <typename Unit>
uint32_t DominantRow::strip_value(const std::vector<Unit>& strip, uint32_t start_x, uint32_t end_x, uint32_t top,
                                  uint32_t bottom) {
  if (end_x == start_x) return 0;
  const uint32_t from = start_x - left_;
  const uint32_t columns = end_x - start_x;
  // One value when the first column is even and every other column is even
  // and holds the value of the one before it: only the first's flag may say
  // it differs from its left.
  const uint8_t* flags = flags_.data() + from;
  uint64_t near;
  std::memcpy(&near, flags, sizeof near);
  uint64_t mixed = near & byte_mask(columns) & ~uint64_t{kDiffers};
  if (columns > 8) {
    uint64_t far;
    std::memcpy(&far, flags + 8, sizeof far);
    mixed |= far & byte_mask(columns - 8);
  }
  return mixed == 0 ? strip[from] : counted_value(strip, start_x, end_x, top, bottom);
}

template <typename Unit>
uint32_t DominantRow::counted_value(const std::vector<Unit>& strip, uint32_t start_x, uint32_t end_x, uint32_t top,
                                    uint32_t bottom) {
  Tally* tally = tally_.data();
  std::size_t kinds = 0;
  uint32_t leading_value = 0;
  uint32_t leading_count = 0;
  for (uint64_t start_y = top; start_y < bottom;) {
    const uint64_t end_y = std::min<uint64_t>(bottom, tile_end(start_y));
    for (uint64_t start = start_x; start < end_x;) {
      const uint64_t end = std::min<uint64_t>(end_x, tile_end(start));
      for (uint64_t y = start_y; y < end_y; ++y) {
        const Unit* row = strip.data() + (y - top) * width_;
        for (uint64_t x = start - left_; x < end - left_; ++x) {
          const uint32_t value = row[x];
          std::size_t kind = 0;
          while (kind < kinds && tally[kind].value != value) ++kind;
          if (kind == kinds) tally[kinds++] = Tally{value, 0};
          if (++tally[kind].count > leading_count) {
            leading_value = value;
            leading_count = tally[kind].count;
          }
        }
      }
      start = end;
    }
    start_y = end_y;
  }
  return leading_value;
}

}  // namespace veltrin::mapping
