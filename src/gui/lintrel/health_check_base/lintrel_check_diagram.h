// The Lintrel module diagram's pictures as the Lintrel check screens place
// them: the swath grids of both modules side by side, the row strips of the
// two Tessik connector harnesses joined by a white line, and the legend
// squares beside the texts that name the row frames. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "util/rgb_color.h"

namespace Gui {

// The frames of a row's strip cell (the diagram's row highlight states).
enum class CheckRowMark : int {
  kNone = 0,
  kExpectedOnly = 1,  // red
  kDetectedOnly = 2,  // white
  kSeen = 4,          // green
  kPlain = 5,
};

// The change bits of the blocks the diagram draws from: the system status
// in word 0; the Lintrel module records, the variable-rate status and the
// swath status in word 1.
inline constexpr uint32_t kCheckSystemStatusMask0 = 0x40000;
inline constexpr uint32_t kCheckModuleRecordsMask1 = 0x2;
inline constexpr uint32_t kCheckRateStatusMask1 = 0x4;
inline constexpr uint32_t kCheckSwathStatusMask1 = 0x8;

inline constexpr RgbColor kCheckFrameGreen{14 / 255.0, 142 / 255.0, 49 / 255.0};
inline constexpr RgbColor kCheckFrameWhite{1, 1, 1};
inline constexpr RgbColor kCheckFrameRed{1, 0, 0};
inline constexpr RgbColor kCheckFrameBlack{0, 0, 0};

// A diagram whose row strips leave out the harness's sensor cells, which
// would reach into the neighbouring strip.
void prepare_check_diagram(LintrelModuleDiagram& diagram);
// Sections 1-24 and, beside them, 25-48.
void draw_check_swath_grids(cairo_t* cr, LintrelModuleDiagram& diagram);
// The strips of harness 1 above harness 2, their connector boxes joined.
void draw_check_row_strips(cairo_t* cr, LintrelModuleDiagram& diagram);
// Outlined squares at x 345 from y 71, 52 pixels apart, beside the texts.
void draw_check_legend_squares(cairo_t* cr, std::span<const RgbColor> outlines);
void set_check_row_mark(LintrelModuleDiagram& diagram, int row, CheckRowMark mark);

}  // namespace Gui
