// The colour palette of the screens: 31 colours indexed 0 to 30, each
// component from 0 to 1. Screens name text colours by index.
#pragma once

#include "util/rgb_color.h"

namespace Gui {

inline constexpr int kPaletteSize = 31;

// The palette colour of index 0..30; black outside.
RgbColor palette_color(int index);

// Colours the frame and most boxes use.
inline constexpr RgbColor kBoxGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
inline constexpr RgbColor kBlack{0, 0, 0};
inline constexpr RgbColor kWhite{1, 1, 1};
// The dark green of panels, tabs and button labels.
inline constexpr RgbColor kPanelGreen{9 / 255.0, 100 / 255.0, 33 / 255.0};

}  // namespace Gui
