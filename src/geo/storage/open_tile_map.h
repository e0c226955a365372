// Opening tile files by path for writing and for reading only, and new ones
// to draw into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock_source.h"

namespace veltrin::mapping {

class FileTileMap;

// The map of the file at path. A missing or empty file is created with zoom
// and depth. A regular file that cannot be opened is moved to
// path + ".damaged-YYYYMMDD_HHMMSS" (the clock's wall time in UTC; "-2",
// "-3", ... follow for more in the same second, so no kept copy is ever
// replaced), the installed tile-file links are told, and the file is
// created anew. Null when the file cannot be created or moved aside (one
// that is not a regular file never is): a file is never emptied in place.
std::shared_ptr<FileTileMap> open_file_tile_map(const std::string& path, uint16_t zoom, uint16_t bits_per_pixel,
                                                ClockSource& clock = system_clock_source());
// A new empty map at path, any file there removed first (its holders keep
// it), whose stores are one batch from the start (TileMap::begin_batch):
// the file reads whole at once but is made durable by the batch's end.
// Null when it cannot be created.
std::shared_ptr<FileTileMap> create_batched_tile_map(const std::string& path, uint16_t zoom, uint16_t bits_per_pixel);
// The map of an existing file whose writes change nothing on disk, or null.
std::shared_ptr<FileTileMap> open_read_only_tile_map(const std::string& path);

}  // namespace veltrin::mapping
