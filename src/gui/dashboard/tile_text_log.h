// The dashboard tiles' texts in the debug log: with the option
// d_tile_texts, a line "Tile <id>: <texts>" for every placed tile, once a
// second, so a run can be checked for the figures it showed.
#pragma once

namespace Gui {

void log_tile_texts();

}  // namespace Gui
