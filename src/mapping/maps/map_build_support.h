// What the prescription and plantable maps share while they are built: the
// opening of their tile file, the operator's notice of an empty map or of a
// file taken off the field, and the drawing of an input map into a new tile
// file checked to hold it all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "geo/map_point.h"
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

inline constexpr int32_t kMapBuildCacheTiles = 64;

// Draws into map through a write cache of 64 tiles and stores every tile,
// all in one batch of the map's (TileMap::begin_batch) made durable at the
// end; the first tile the map cannot supply stops the drawing. A dry run
// first fails a drawing that needs more tiles than a tile file holds before
// any is written (one tile lost). False when draw fails (draw_failed, when
// given, set unless a missing tile stopped it), or when a tile the drawing
// needed could not be supplied or stored (lost_tiles, when given, counts
// them). stop, when given, is asked before each tile the drawing fetches:
// once it answers true the drawing ends at once, false, its batch not ended.
bool draw_into_tile_map(const std::shared_ptr<TileMap>& map,
                        const std::function<bool(Rasterizer<MapPoint>& rasterizer)>& draw, bool* draw_failed,
                        uint32_t* lost_tiles, const std::function<bool()>& stop = {});

}  // namespace veltrin::mapping
