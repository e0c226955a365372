// The arrow-key chains that open the hidden service screens.
#pragma once

namespace Gui {

// Down presses in a row, with no editor open, that open a hidden screen or
// cell.
inline constexpr int kHiddenChainDownPresses = 5;

}  // namespace Gui
