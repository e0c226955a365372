/*
 * Samples three pixel rows of a PNG at evenly spaced columns into a table of colours and answers
 * lookups in RGB 5-6-5. The constructor makes the one table, and load empties and refills it in
 * place, so holders of the pointer from table() see the change.
 */
#include "mapping/view/color_map.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kRampRows = 3;
constexpr std::array<uint32_t, 3> kNoZoneColors = {0xFFFFFF, 0x666666, 0x444444};

MapColorEntry entry_of(const std::array<uint32_t, 3>& rgb) {
  MapColorEntry entry;
  for (std::size_t state = 0; state < rgb.size(); ++state) {
    // The alpha byte is dropped from the 24-bit form.
    entry.rgb[state] = rgb[state] & 0xFFFFFFu;
    entry.rgb565[state] = rgb565_of(rgb[state]);
  }
  return entry;
}

// The image's 32-bit pixel at (x, row); the caller keeps both inside it.
uint32_t pixel_at(cairo_surface_t* image, int x, int row) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  uint32_t pixel;
  // Stride counts bytes, and a copy avoids reading through a misaligned or wrongly typed pointer.
  std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(row) * stride + static_cast<std::ptrdiff_t>(x) * 4,
              sizeof pixel);
  return pixel;
}

bool usable_ramp(cairo_surface_t* image) {
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return false;
  const cairo_format_t format = cairo_image_surface_get_format(image);
  // pixel_at relies on these checks: both formats take four bytes per pixel.
  return (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) && cairo_image_surface_get_width(image) > 0 &&
         cairo_image_surface_get_height(image) >= static_cast<int>(kRampRows);
}

}  // namespace

ColorMap::ColorMap(int32_t entry_count)
    : entry_count_(static_cast<uint32_t>(std::clamp<int32_t>(entry_count, 0, kMaxMapColorEntries))),
      table_(std::make_shared<MapColorTable>()) {}

bool ColorMap::load(const std::string& path) {
  table_->clear();
  if (entry_count_ == 0) return false;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    debug_printf(DLOG_TS "Error opening MapColors.png\n", get_current_time_us());
  }
  // A failed open also ends here, since cairo returns an error surface, not null, and that is
  // destroyed too.
  if (!usable_ramp(image)) {
    cairo_surface_destroy(image);
    return false;
  }
  cairo_surface_flush(image);
  const auto width = static_cast<uint32_t>(cairo_image_surface_get_width(image));
  table_->resize(entry_count_);
  for (uint32_t i = 0; i + 1 < entry_count_; ++i) {
    // With 255 entries and width 508, entry 1 reads column 2 and entry 253 column 506. A single
    // entry skips the loop, and so a division by zero.
    const auto x = static_cast<int>(uint64_t{i} * width / (entry_count_ - 1));
    std::array<uint32_t, 3> rgb{};
    for (uint32_t row = 0; row < kRampRows; ++row) rgb[row] = pixel_at(image, x, static_cast<int>(row));
    (*table_)[i] = entry_of(rgb);
  }
  cairo_surface_destroy(image);
  (*table_)[0] = entry_of(kNoZoneColors);
  // Written last, so a table of one entry is black.
  table_->back() = entry_of({0, 0, 0});
  return true;
}

uint16_t ColorMap::color(uint32_t index, int state) const {
  if (table_->empty() || state < kPlantableColor || state > kOverplantedColor) return 0;
  const MapColorEntry& entry = (*table_)[std::min<std::size_t>(index, table_->size() - 1)];
  return entry.rgb565[static_cast<std::size_t>(state)];
}

}  // namespace veltrin::mapping
