// The dashboard tiles' texts in the debug log: with the option
// d_tile_texts, a line "Tile <id>: <texts>" for every placed tile, once a
// second, so a run can be checked for the figures it showed. A text of two
// lines ("Acres\nPer Hour") stays on the tile's line: its line break is
// written as the two characters \n, and a backslash as \\.
#pragma once

#include <string>
#include <string_view>

namespace Gui {

void log_tile_texts();

// The texts with their line breaks and backslashes escaped as above.
std::string escaped_tile_texts(std::string_view texts);

}  // namespace Gui
