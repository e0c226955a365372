#include "mapping/maps/map_build_support.h"

#include <cinttypes>

#include "debuglog/debug_log.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "i18n/text_arg.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/maps/build_checked_tile_map.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace veltrin::mapping {

bool map_reset_log_on() { return opt::d_mapping != 0 || opt::d_detailed_log != 0; }

TileMapOpener file_tile_map_opener() {
  return [](const std::string& path, uint16_t zoom, uint16_t bits_per_pixel) -> std::shared_ptr<TileMap> {
    return open_file_tile_map(path, zoom, bits_per_pixel);
  };
}

int32_t show_empty_map(FieldMapSetServices& services, const char* name) {
  debug_printf(DLOG_TS "WARNING: %s map has no data\n", get_current_time_us(), name);
  const std::string text = format_with_text(TextSpec{0, "Error, %s map is empty.", nullptr}, name);
  services.post_gui_popup(text, GuiJumpAction{});
  return 0;
}

bool draw_into_tile_map(const std::shared_ptr<TileMap>& map,
                        const std::function<bool(Rasterizer<MapPoint>& rasterizer)>& draw, bool* draw_failed,
                        uint32_t* lost_tiles) {
  auto checked = std::make_shared<BuildCheckedTileMap>(map);
  bool drawn = false;
  {
    auto cache = std::make_shared<TileWriteCache>(checked, kMapBuildCacheTiles);
    const std::shared_ptr<Rasterizer<MapPoint>> rasterizer = make_tile_map_rasterizer(cache, false);
    rasterizer->begin_batch();
    drawn = draw(*rasterizer);
    rasterizer->end_batch();
    if (drawn) cache->give_up_all();
  }
  if (draw_failed != nullptr) *draw_failed = !drawn;
  if (lost_tiles != nullptr) *lost_tiles = checked->lost_tiles();
  return drawn && checked->complete();
}

}  // namespace veltrin::mapping
