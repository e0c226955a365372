/*
 * Works out which seed tank feeds each row and paints that as a strip of coloured cells.
 * hybrid_strip_tanks builds the whole row table from live data, and draw_hybrid_strip looks up one
 * chart's part of it.
 */
#include "gui/dashboard_base/row_charts/hybrid_strip.h"

#include "config/crops/hybrid_labels.h"
#include "config/drives/two_tank_drive.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

namespace {

constexpr int kWholeOutlineFrom = 18;
constexpr double kOutlineWidth = 2;

}  // namespace

std::optional<RowTanks> hybrid_strip_tanks(GuiData data) {
  // The null test must come first, because the drive check dereferences data.
  if (!data || !veltrin::config::is_kprism_or_wprism_drive(data->config().config.config())) return std::nullopt;
  RowTanks tanks{};
  for (int row = 0; row < kLevel2RowRects; ++row) {
    tanks[static_cast<std::size_t>(row)] =
        static_cast<int8_t>(tank_of_row(data->live().population, data->live().drive_section_block, row));
  }
  return tanks;
}

void draw_hybrid_strip(cairo_t* cr, const RowTanks& tanks, const Level2PanelRows& rows, const Rect& strip) {
  if (rows.count <= 0 || rows.slots <= 0 || strip.empty()) return;
  const double width = static_cast<double>(strip.w) / rows.slots;
  const bool whole_outline = rows.count >= kWholeOutlineFrom;
  cairo_save(cr);
  cairo_set_line_width(cr, kOutlineWidth);
  for (int i = 0; i < rows.slots; ++i) {
    // first_row counts from 1 and the table from 0: with first_row 9, slot 0 reads entry 8.
    const int row = rows.first_row - 1 + i;
    const int tank = i < rows.count && row >= 0 && row < kLevel2RowRects ? tanks[static_cast<std::size_t>(row)] : -1;
    const RgbColor fill = veltrin::config::tank_colors(tank).background;
    const double x = strip.x + i * width;
    cairo_rectangle(cr, x, strip.y, width, strip.h);
    cairo_set_source_rgb(cr, fill.red, fill.green, fill.blue);
    if (whole_outline) {
      cairo_fill(cr);
      continue;
    }
    // Keeps the path so the stroke can outline the same cell; the plain fill above clears it,
    // leaving nothing for the next cell to inherit.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
  }
  if (whole_outline) {
    cairo_rectangle(cr, strip.x, strip.y, strip.w, strip.h);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace Gui
