// The map tile's layer tables made from a prescription's zone table: one
// column per prescription attribute, one layer per drive motor that
// follows an attribute, one row of values per zone.
#pragma once

#include <memory>

#include "packets/gui_map_packets.h"

namespace veltrin::mapping {

class IndexTable;

std::shared_ptr<const GuiMapLayerTable> gui_map_layers_of(const IndexTable& zones);

}  // namespace veltrin::mapping
