// The down force tile's boxes: titles, loads in pounds (kilograms in
// metric units), the margin and the ground contact in percent.
#include "gui/dashboard/dashboard_down_force.h"

#include <array>

#include "gui/dashboard/tile_text_box_tables.h"

namespace Gui {

namespace {

constexpr float kPoundsToKilograms = 0.4536f;
constexpr RgbColor kDownForceText{0, 0, 0};

// A box that shows a fixed text only.
TileTextBoxRow down_force_title_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kDownForceText, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// A load in pounds, in kilograms in metric units.
TileTextBoxRow down_force_load_row(int32_t id) {
  TileTextBoxRow row = down_force_title_row(id);
  row.format = "%.0f";
  row.scale = kPoundsToKilograms;
  row.units_text = tile_text(" lbs");
  row.alt_units_text = tile_text(" kg");
  row.placeholder = "--";
  return row;
}

// A load that shows 0 below zero.
TileTextBoxRow down_force_margin_row(int32_t id) {
  TileTextBoxRow row = down_force_load_row(id);
  row.format = "0";
  row.format2 = "%.0f";
  return row;
}

// "Low %d" or "High %d" of a row number.
TileTextBoxRow down_force_row_number_row(int32_t id, const char* format, const char* placeholder) {
  TileTextBoxRow row = down_force_title_row(id);
  row.format = tile_text(format);
  row.placeholder = tile_text(placeholder);
  return row;
}

std::array<TileTextBoxRow, DashboardDownForce::kBoxCount> down_force_rows = {{
    down_force_title_row(0),
    down_force_title_row(1),
    down_force_load_row(2),
    down_force_row_number_row(3, "Low %d", "Low"),
    down_force_load_row(4),
    down_force_row_number_row(5, "High %d", "High"),
    down_force_load_row(6),
    down_force_title_row(7),
    down_force_margin_row(8),
    down_force_title_row(9),
    down_force_title_row(10),
    // Ground contact in percent, "100" from 99.95.
    {11, 0, kTileBoxGrey, kDownForceText, "%.0f", tile_text("100"), 99.95f, 1.0f, tile_text("%"), tile_text("%"), "--"},
}};

}  // namespace

DashboardDownForce::DashboardDownForce() : DashboardButton(4) {
  set_text_boxes(down_force_rows.data(), down_force_layouts.data(), boxes_, kBoxCount);
}

}  // namespace Gui
