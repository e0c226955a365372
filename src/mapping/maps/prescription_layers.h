// The map tile's layer tables of a prescription: each attribute (column)
// with its name, the value of every zone row in each column, and which
// column each of the 28 rate channels follows.
#pragma once

#include "packets/gui_map_packets.h"

namespace veltrin::mapping {

class IndexTable;

GuiMapLayerTable prescription_layer_table(const IndexTable& table);

}  // namespace veltrin::mapping
