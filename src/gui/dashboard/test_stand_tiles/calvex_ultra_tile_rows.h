// How the test-stand tiles write their box tables: each box has one layout
// entry for the tile's size class, black text unless said, and a value
// format where it shows a figure.
#pragma once

#include <cstdint>

#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

namespace Gui::calvex_ultra_rows {

// A box of fixed or run-time text.
inline TileTextBoxFormat cx_text_row(int32_t id, RgbColor text = kTileBlack) {
  return {id, 0, kTileBoxGrey, text, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// A figure: one format, the units of both systems, the metric factor and
// the placeholder ("--" unless given).
inline TileTextBoxFormat cx_value_row(int32_t id, TextArg format, TextArg units = {}, TextArg metric_units = {},
                                      float metric_factor = 1.0f, TextArg placeholder = "--") {
  return {id, 0, kTileBoxGrey, kTileBlack, format, {}, 0.0f, metric_factor, units, metric_units, placeholder};
}

// A percentage with one decimal, "100" from 99.95.
inline TileTextBoxFormat cx_percent_row(int32_t id) {
  TileTextBoxFormat row = cx_value_row(id, "%.1f", tile_text("%"), tile_text("%"));
  row.format2 = tile_text("100");
  row.threshold = 99.95f;
  return row;
}

// A count without placeholder.
inline TileTextBoxFormat cx_count_row(int32_t id) { return cx_value_row(id, "%d", {}, {}, 1.0f, {}); }

// The box's one entry, for `size_class`.
inline TileTextBoxLayout cx_place(int32_t index, int32_t size_class, Rect rect, int32_t font, int32_t min_font,
                                  int32_t units_step, TextArg text = {}, int32_t halign = kTileBoxCentred) {
  TileTextBoxLayout layout{index, {}};
  layout.entries[0] = {size_class, text, rect, halign, font, min_font, units_step};
  return layout;
}

}  // namespace Gui::calvex_ultra_rows
