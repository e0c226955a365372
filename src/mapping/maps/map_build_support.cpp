/*
 * Draws an input map into a new tile file in two passes and words the notices for maps that cannot
 * be shown. draw_into_tile_map first runs the drawing against a rasterizer that only counts tiles,
 * then for real through a write cache and a checking wrapper into the tile map, inside one batch.
 * The outcome is worked out from the wrapper, the rasterizer and the end of the batch. The size
 * helpers turn a tile file's capacity into a rounded area for the popup.
 */
#include "mapping/maps/map_build_support.h"

#include <cinttypes>
#include <cmath>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_header.h"
#include "i18n/text_arg.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/maps/build_checked_tile_map.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/string_printf.h"
#include "util/thousands_text.h"

namespace veltrin::mapping {
namespace {

constexpr double kTilePixels = 256.0;
constexpr double kSquareFeetPerAcre = 43560.0;
constexpr double kHectaresPerAcre = 0.404685642;

// Whether the drawing needs no more tiles than a tile file holds, found by
// drawing it with a rasterizer that only counts tiles.
bool fits_tile_file(const std::function<bool(Rasterizer<MapPoint>& rasterizer)>& draw) {
  const std::shared_ptr<TileCountingRasterizer> counter = make_tile_counting_rasterizer(tile_file::kSlotCount);
  // The result is ignored, as a failure of the drawing itself is left for the real pass to report.
  // draw therefore runs twice and must ask for the same tiles both times.
  draw(*counter);
  if (!counter->stopped()) return true;
  debug_printf(DLOG_TS "Mapping: the map needs more than the %u tiles a tile file holds\n", get_current_time_us(),
               tile_file::kSlotCount);
  return false;
}

}  // namespace

bool map_reset_log_on() { return opt::d_mapping != 0 || opt::d_detailed_log != 0; }

TileMapOpener file_tile_map_opener() {
  return [](const std::string& path, uint16_t zoom, uint16_t bits_per_pixel) -> std::shared_ptr<TileMap> {
    return create_batched_tile_map(path, zoom, bits_per_pixel);
  };
}

int32_t show_empty_map(FieldMapSetServices& services, const char* name) {
  debug_printf(DLOG_TS "WARNING: %s map has no data\n", get_current_time_us(), name);
  const std::string text = format_message_with_string(TextSpec{0, "Error, %s map is empty.", nullptr}, name);
  services.post_gui_popup(text, GuiJumpAction{});
  return 0;
}

void take_map_off_field(FieldMapSetServices& services, std::string_view popup, const std::string& uuid,
                        FieldMapFile file, const std::string& reference) {
  if (!popup.empty()) services.post_gui_popup(popup, GuiJumpAction{});
  services.unassign_field_map(uuid, file, reference);
}

double tile_file_acres(uint16_t zoom, double latitude) {
  // ground_resolution is taken as feet per pixel, so a tile's side is 256 times that and its
  // square is in square feet.
  const double tile_side_ft = kTilePixels * ground_resolution(latitude, zoom);
  return tile_file::kSlotCount * tile_side_ft * tile_side_ft / kSquareFeetPerAcre;
}

std::string too_large_text(const TextSpec& acres_format, const TextSpec& hectares_format, uint16_t zoom,
                           double latitude, bool metric) {
  const double area = tile_file_acres(zoom, latitude) * (metric ? kHectaresPerAcre : 1.0);
  // Two significant digits: the ground a tile file holds depends on the
  // shape of the map.
  const double step = area >= 10.0 ? std::pow(10.0, std::floor(std::log10(area)) - 1.0) : 1.0;
  std::string number;
  // An area of 12345 has step 1000 and gives 12 * 1000, "12000"; 9.6 is below 10, has step 1 and
  // gives "10".
  string_printf(&number, "%.0f", std::round(area / step) * step);
  return format_message_with_string(metric ? hectares_format : acres_format,
                                    insert_thousands_separators(number).c_str());
}

MapDrawResult draw_into_tile_map(const std::shared_ptr<TileMap>& map,
                                 const std::function<bool(Rasterizer<MapPoint>& rasterizer)>& draw,
                                 const std::function<bool(TilePoint)>& stop) {
  const int64_t start_us = get_current_time_us();
  if (!fits_tile_file(draw)) return {MapDrawing::kTooLarge, 0};
  auto checked = std::make_shared<BuildCheckedTileMap>(map, stop);
  bool drawn = false;
  bool stopped = false;
  map->begin_batch();
  {
    // The block drops the cache and the rasterizer before the batch is ended below; stopped is
    // copied out because it is still needed then.
    auto cache = std::make_shared<TileWriteCache>(checked, kMapBuildCacheTiles);
    const std::shared_ptr<Rasterizer<MapPoint>> rasterizer = make_tile_map_rasterizer(cache, false, true);
    rasterizer->begin_batch();
    drawn = draw(*rasterizer);
    rasterizer->end_batch();
    stopped = rasterizer->stopped();
    // Tiles may still sit in the cache when the drawing returns. They are passed on only after a
    // drawing that went through; otherwise the result is already a failure or a stop.
    if (drawn && !checked->stopped()) cache->give_up_all();
  }
  // Checked before end_batch, so a stopped drawing does not have its half-drawn batch ended.
  if (checked->stopped()) {
    debug_printf(DLOG_TS "Mapping: drawing stopped\n", get_current_time_us());
    return {MapDrawing::kStopped, 0};
  }
  // A header not written loses every tile of the batch.
  const bool stored = map->end_batch();
  const uint32_t lost = checked->lost_tiles() + (stored ? 0 : map->tile_count());
  // A drawing stopped by a missing tile failed for the map, not the input.
  if (!drawn && !stopped) return {MapDrawing::kDrawFailed, lost};
  if (!drawn || !stored || !checked->complete()) return {MapDrawing::kNotStored, lost};
  // The logged time includes the counting pass, as start_us is taken before it.
  const int64_t now_us = get_current_time_us();
  debug_printf(DLOG_TS "Mapping: map drawn, %" PRIu32 " tiles in %" PRId64 " ms\n", now_us, map->tile_count(),
               (now_us - start_us) / 1000);
  return {MapDrawing::kDrawn, 0};
}

}  // namespace veltrin::mapping
