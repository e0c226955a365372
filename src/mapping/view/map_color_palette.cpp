/*
 * Samples a ramp image into a table of colour entries and answers colour lookups by zone index and
 * state. A load publishes its table only once it is complete and leaves count_ equal to the
 * table's size, which the clamping in colour relies on. Holders of an earlier table keep it
 * unchanged, since a load replaces the pointer and not the entries.
 */
#include "mapping/view/map_color_palette.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr int kRampRows = 3;
constexpr int kRampPixelBytes = 4;
constexpr std::array<uint32_t, 3> kNoZoneColors = {0xFFFFFF, 0x666666, 0x444444};

MapColorEntry entry_of(uint32_t index, const std::array<uint32_t, 3>& rgb) {
  MapColorEntry entry;
  for (std::size_t state = 0; state < rgb.size(); ++state) {
    // The index replaces the pixel's own top byte; the cap of 255 entries keeps it within 8 bits.
    // Pixel 0xFF102030 in entry 2 becomes 0x02102030.
    entry.argb[state] = (index << 24) | (rgb[state] & 0xFFFFFFu);
    entry.rgb565[state] = rgb565_of(rgb[state]);
  }
  return entry;
}

// A ramp sampled without reading past its pixels: 32-bit pixels, three rows.
bool usable_ramp(cairo_surface_t* image) {
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return false;
  const cairo_format_t format = cairo_image_surface_get_format(image);
  return (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) &&
         cairo_image_surface_get_stride(image) >= kRampPixelBytes &&
         cairo_image_surface_get_height(image) >= kRampRows;
}

// The image's 32-bit pixel at (x, row); the caller keeps both inside it.
uint32_t pixel_at(const unsigned char* data, int stride, uint32_t x, int row) {
  uint32_t pixel;
  std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(row) * stride + static_cast<std::ptrdiff_t>(x) * 4,
              sizeof pixel);
  return pixel;
}

}  // namespace

bool MapColorPalette::load_map_colors(const std::string& path) {
  table_ = std::make_shared<MapColorTable>();
  if (count_ <= 0) {
    count_ = 0;
    return false;
  }
  count_ = std::min(count_, kMaxMapColorEntries);
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (!usable_ramp(image)) {
    debug_printf(DLOG_TS "Error opening MapColors.png\n", get_current_time_us());
    cairo_surface_destroy(image);
    count_ = 0;
    return false;
  }
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const auto width = static_cast<uint64_t>(stride / kRampPixelBytes);
  const auto count = static_cast<uint32_t>(count_);
  auto table = std::make_shared<MapColorTable>(count);
  for (uint32_t i = 0; i + 1 < count; ++i) {
    // Spreads the samples over the ramp: with width 100 and 5 entries, i = 0 to 3 read x = 0, 25,
    // 50 and 75. As i stays below count - 1, x stays below width, and a count of 1 skips the loop
    // and with it a division by zero.
    const auto x = static_cast<uint32_t>(i * width / (count - 1));
    std::array<uint32_t, 3> rgb{};
    for (int row = 0; row < kRampRows; ++row) rgb[static_cast<std::size_t>(row)] = pixel_at(data, stride, x, row);
    (*table)[i] = entry_of(i, rgb);
  }
  cairo_surface_destroy(image);
  table->front() = entry_of(0, kNoZoneColors);
  // With a single entry, front and back are the same one, and black wins.
  table->back() = entry_of(count - 1, {0, 0, 0});
  table_ = std::move(table);
  return true;
}

uint16_t MapColorPalette::colour(int64_t index, int state) const {
  if (index < 0 || table_->empty() || state < kPlantableColor || state > kOverplantedColor) return 0;
  const MapColorEntry& entry = (*table_)[static_cast<std::size_t>(std::min<int64_t>(index, count_ - 1))];
  return entry.rgb565[static_cast<std::size_t>(state)];
}

}  // namespace veltrin::mapping
