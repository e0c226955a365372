// The system event of a damaged map file that tile storage kept aside: it
// names the field whose folder holds the file, and the kept copy.
#pragma once

#include <string>

#include "geo/storage/tile_file_links.h"

namespace veltrin::mapping {

// "Map file P of field F could not be read: it is kept as K and the map
// starts empty". F is the field's name when a field of the store has the
// folder's uuid, else the folder's name.
std::string damaged_map_file_text(const std::string& path, const std::string& kept_path);

// Links that post that text as a system event; the program installs them.
TileFileLinks& damaged_map_file_report();

}  // namespace veltrin::mapping
