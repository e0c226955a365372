// What the prescription and plantable maps share while they are built: the
// opening of their tile file, the operator's notice of an empty map, of a
// file taken off the field or of a map larger than a tile file holds, and
// the drawing of an input map into a new tile file checked to hold it all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "geo/map_point.h"
#include "i18n/text_spec.h"
#include "mapping/control/field_map_set_services.h"

namespace veltrin::mapping {

class TileMap;
template <typename P>
class Rasterizer;

// The system mode whose prescription and boundary are the sidedress ones.
inline constexpr uint8_t kSystemModeSidedress = 2;

// Whether the map reset lines are logged (d_mapping or d_detailed_log).
bool map_reset_log_on();

// Makes the new tile file at path, with zoom and depth, that a map is drawn
// into; null when it cannot. The program's opener is
// create_batched_tile_map, whose file is made durable by the drawing's end.
using TileMapOpener = std::function<std::shared_ptr<TileMap>(const std::string& path, uint16_t zoom,
                                                             uint16_t bits_per_pixel)>;
TileMapOpener file_tile_map_opener();

// Logs "WARNING: <name> map has no data" and tells the operator the map is
// empty; returns 0.
int32_t show_empty_map(FieldMapSetServices& services, const char* name);

// A map file that does not load is not kept assigned: the operator is told
// by a popup of the text (none when it is empty), then the reference is
// taken off the field of uuid.
void take_map_off_field(FieldMapSetServices& services, std::string_view popup, const std::string& uuid,
                        FieldMapFile file, const std::string& reference);

// About how much ground a tile file's tiles cover at zoom around latitude,
// in acres.
double tile_file_acres(uint16_t zoom, double latitude);

// The popup of a map refused for needing more tiles than a tile file holds:
// the acres format, or the hectares one when metric, translated and filled
// ("%s") with tile_file_acres in that unit to two significant digits.
std::string too_large_text(const TextSpec& acres_format, const TextSpec& hectares_format, uint16_t zoom,
                           double latitude, bool metric);

inline constexpr int32_t kMapBuildCacheTiles = 64;

// How a drawing into a tile file ended.
enum class MapDrawing {
  kDrawn,
  // It needs more tiles than a tile file holds: refused before any tile
  // was written, the file left empty.
  kTooLarge,
  // The drawing itself failed.
  kDrawFailed,
  // A tile the drawing needed could not be supplied or stored.
  kNotStored,
  // stop answered true.
  kStopped,
};

struct MapDrawResult {
  MapDrawing outcome = MapDrawing::kDrawn;
  // The tiles not supplied or stored (kNotStored).
  uint32_t lost_tiles = 0;
};

// Draws into map through a write cache of 64 tiles and stores every tile,
// all in one batch of the map's (TileMap::begin_batch) made durable at the
// end; the first tile the map cannot supply stops the drawing. A dry run
// first refuses a drawing that needs more tiles than a tile file holds
// (logged). stop, when given, is asked before each tile the drawing
// fetches, with its point: once it answers true the drawing ends at once,
// its batch not ended.
MapDrawResult draw_into_tile_map(const std::shared_ptr<TileMap>& map,
                                 const std::function<bool(Rasterizer<MapPoint>& rasterizer)>& draw,
                                 const std::function<bool(TilePoint)>& stop = {});

}  // namespace veltrin::mapping
