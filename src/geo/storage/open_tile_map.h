// Opening tile files by path for writing and for reading only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace veltrin::mapping {

class FileTileMap;

// The map of the file at path. A missing or empty file is created with zoom
// and depth; a file that cannot be opened is moved to path + ".damaged"
// (replacing an older one) and created anew. Null when the file cannot be
// created or moved aside: a file is never emptied in place.
std::shared_ptr<FileTileMap> open_file_tile_map(const std::string& path, uint16_t zoom, uint16_t bits_per_pixel);
// The map of an existing file whose writes change nothing on disk, or null.
std::shared_ptr<FileTileMap> open_read_only_tile_map(const std::string& path);

}  // namespace veltrin::mapping
