// The strip of tank colours that the level-2 population, singulation and
// SRI charts draw beside their bars on a planter that switches its rows
// between two seed tanks (kSort or wPrism): one cell a bar slot, in the
// colour of the tank its row draws from. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <optional>

#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/gui_data/gui_data.h"
#include "gui/widgets/rect.h"

namespace Gui {

// The tank (0 or 1) of each 0-based row, -1 where it is not known.
using RowTanks = std::array<int8_t, kLevel2RowRects>;

// The tanks of the rows of a kSort or wPrism planter; nothing for any other
// planter (its charts have no strip) or without GUI data.
std::optional<RowTanks> hybrid_strip_tanks(GuiData data);

// Slot i of rows' slots gets a cell of strip's height, strip.w / slots
// wide, filled with the colour of the tank of row first_row + i (grey for
// an unknown tank and for the slots past the rows) and outlined in white;
// from 18 rows on the outline goes round the whole strip instead. Nothing
// for an empty strip or no rows.
void draw_hybrid_strip(cairo_t* cr, const RowTanks& tanks, const Level2PanelRows& rows, const Rect& strip);

}  // namespace Gui
