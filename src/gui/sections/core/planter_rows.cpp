/*
 * Draws a planter from above in a fixed band: row boxes first, then braces, hitch and tool bar,
 * and last the tank legends. draw_planter_rows works out the layout and the hitch span once and
 * passes them on, so boxes, bar and braces line up. A box takes its colour from the active crop's
 * hybrid slots, through one of two fill routines that the drive type selects. The helpers change
 * cairo's colour and line width freely because draw_planter_rows saves and restores the state
 * around them.
 */
#include "gui/sections/core/planter_rows.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/two_tank_drive.h"
#include "gui/planter_diagram/diagram_paths.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr int32_t kBandWidth = 526;
constexpr int32_t kWidePitch = 25;
constexpr int32_t kWideBox = 22;
constexpr int32_t kBoxTop = 80;
constexpr int32_t kBoxHeight = 30;
constexpr int32_t kStripHeight = 7;
// 23 pixels below the box top, so a strip 7 high ends flush with the 30-pixel box: 103 + 7 = 80 +
// 30.
constexpr int32_t kBottomStripTop = 103;
constexpr int32_t kToolBarTop = 68;
constexpr int32_t kToolBarHeight = 6;
constexpr int32_t kHitchX = 261;
constexpr int32_t kHitchWidth = 6;
constexpr uint32_t kMostNumberedRows = 20;
// Compared with a strict greater-than, so a planter of 3 rows gets no braces and one of 4 does.
constexpr uint32_t kFewestBracedRows = 3;
constexpr RgbColor kRowGrey{0.5, 0.5, 0.5};

void set_source(cairo_t* cr, const RgbColor& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

bool plants_row(const SeedHybrid& hybrid, int32_t row) {
  return row < hybrid.row_active_size() && hybrid.row_active(row);
}

bool planter_row_active(const Planter& planter, int32_t row) {
  return row < planter.row_active_size() && planter.row_active(row);
}

RgbColor hybrid_color(const PlanterConfig& config, int32_t slot) {
  return veltrin::config::hybrid_slot_colors(config, slot).background;
}

void fill_rect(cairo_t* cr, double x, double y, double w, double h, const RgbColor& color) {
  set_source(cr, color);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The box of a planter without a two-tank drive: the first hybrid that
// plants the row, halved when the row is off, else grey.
void fill_single_drive_row(cairo_t* cr, const PlanterConfig& config, int32_t row, const Rect& box) {
  RgbColor color = kRowGrey;
  // The lowest slot wins when several hybrids list the row. For a row that is off, a component of
  // 0.8 becomes 0.4; a row with no hybrid stays the same grey whether on or off.
  for (int32_t slot = 0; slot < veltrin::config::kHybridLabelSlots; ++slot) {
    if (!plants_row(veltrin::config::active_seed_hybrid(config, slot), row)) continue;
    color = hybrid_color(config, slot);
    if (!planter_row_active(config.planter(), row)) color = {color.red * 0.5, color.green * 0.5, color.blue * 0.5};
    break;
  }
  fill_rect(cr, box.x, box.y, box.w, box.h, color);
}

// The box of a two-tank drive: grey with a top and a bottom strip in the
// colours of the hybrids that feed each tank.
void fill_two_tank_row(cairo_t* cr, const PlanterConfig& config, int32_t row, const Rect& box) {
  fill_rect(cr, box.x, box.y, box.w, box.h, kRowGrey);
  auto strip = [&](bool top, int32_t slot) {
    fill_rect(cr, box.x, top ? box.y : box.y + (kBottomStripTop - kBoxTop), box.w, kStripHeight,
              hybrid_color(config, slot));
  };
  const auto hybrid = [&](int32_t slot) -> const SeedHybrid& {
    return veltrin::config::active_seed_hybrid(config, slot);
  };
  switch (config.variable_rate().ksort_hybrid_mode()) {
    case VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED:
      // A later slot paints over an earlier one that uses the same tank, so the highest matching
      // slot shows. Tank 1 is the top strip, any other value the bottom.
      for (int32_t slot = 0; slot < veltrin::config::kHybridLabelSlots; ++slot) {
        if (plants_row(hybrid(slot), row)) strip(hybrid(slot).active_tank() == 1, slot);
      }
      break;
    case VariableRate::VR_KSORT_HYBRID_MODE_DUAL:
      if (plants_row(hybrid(1), row)) strip(true, 1);
      if (plants_row(hybrid(0), row)) strip(false, 0);
      break;
    default:  // single
      // Hybrid 0's row list decides for both tanks here. Indexes count from 0, so row 0, numbered
      // 1, gets the top strip in slot 1's colour, and row 1, numbered 2, the bottom strip in slot
      // 0's; a box shows one strip at most.
      if (config.planter().feed_system() != 0 && plants_row(hybrid(0), row)) {
        if (row % 2 == 0) {
          strip(true, 1);
        } else {
          strip(false, 0);
        }
      }
      break;
  }
}

void draw_row_number(cairo_t* cr, int32_t row, const Rect& box) {
  char number[12];
  std::snprintf(number, sizeof number, "%d", row + 1);
  const TextArg text(number);
  draw_label(cr, &box, 0, &text, kAlignCentre, 14, 12, kBoxGrey, kBlack);
}

void draw_cross(cairo_t* cr, const Rect& box) {
  set_source(cr, kBlack);
  cairo_set_line_width(cr, 2);
  diagram::stroke_line(cr, box.x, box.y, box.x + box.w, box.y + box.h);
  diagram::stroke_line(cr, box.x + box.w, box.y, box.x, box.y + box.h);
}

void draw_rows(cairo_t* cr, const PlanterRowsLayout& layout, int32_t y, const PlanterConfig& config) {
  const bool two_tanks = veltrin::config::is_kprism_or_wprism_drive(config);
  const bool numbered = config.planter().num_rows() <= kMostNumberedRows;
  for (int32_t row = 0; row < layout.rows; ++row) {
    const Rect box{layout.box_x(row), y + kBoxTop, layout.box_width, kBoxHeight};
    set_source(cr, kBlack);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    // The outline is stroked before the fill, so the fill covers its inner pixel and leaves one
    // pixel showing around the box. The cross or number comes later and stays on top.
    cairo_stroke(cr);
    if (two_tanks) {
      fill_two_tank_row(cr, config, row, box);
    } else {
      fill_single_drive_row(cr, config, row, box);
    }
    if (!planter_row_active(config.planter(), row)) {
      draw_cross(cr, box);
    } else if (numbered) {
      draw_row_number(cr, row, box);
    }
  }
}

// A filled shape in the make's colour, outlined in black.
void fill_and_outline(cairo_t* cr, int32_t make) {
  set_make_color(cr, make);
  cairo_fill_preserve(cr);
  set_source(cr, kBlack);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void draw_braces(cairo_t* cr, int32_t x, int32_t bottom, int32_t make) {
  // Corner offsets from x and from the hitch's bottom. The sides mirror each other about x + 264,
  // the middle of the hitch: 237 and 291 both lie 27 away.
  const int32_t sides[2][4][2] = {
      {{237, 0}, {243, 0}, {261, -18}, {261, -24}},
      {{291, 0}, {285, 0}, {267, -18}, {267, -24}},
  };
  for (const auto& side : sides) {
    cairo_move_to(cr, x + side[0][0], bottom + side[0][1]);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, x + side[i][0], bottom + side[i][1]);
    cairo_close_path(cr);
    fill_and_outline(cr, make);
  }
}

void draw_tank_legends(cairo_t* cr, int32_t x, int32_t y, const PlanterConfig& config) {
  // Tank 0 stands on the right and tank 1 on the left. At 120 wide they span x + 272 to x + 392
  // and x + 136 to x + 256, which leaves 8 pixels on either side of the hitch's middle.
  const int32_t legend_x[veltrin::config::kSeedTanks] = {x + 272, x + 136};
  GString* name = g_string_new(nullptr);
  for (int32_t tank = 0; tank < veltrin::config::kSeedTanks; ++tank) {
    g_string_truncate(name, 0);
    veltrin::config::hybrid_name_for_row(name, config, -1, tank);
    const veltrin::config::LabelColors colors = veltrin::config::tank_colors(tank);
    const Rect rect{legend_x[tank], y + 36, 120, 24};
    // Built after the name is filled in, because a growing GString may move its characters; the
    // buffer is freed only when both legends are drawn.
    const TextArg text(name->str);
    const TextArg no_suffix;
    draw_text_box(cr, &rect, 1, &text, &no_suffix, kAlignCentre, 14, 12, 0, colors.background, colors.text);
  }
  g_string_free(name, TRUE);
}

}  // namespace

RgbColor make_color(int32_t make) {
  switch (make) {
    case Planter::PLANTER_MAKE_CNH:
      return {189 / 255.0, 39 / 255.0, 22 / 255.0};
    case Planter::PLANTER_MAKE_DEERE:
      return {0, 119 / 255.0, 85 / 255.0};
    case Planter::PLANTER_MAKE_GREAT_PLAINS:
      return {33 / 255.0, 160 / 255.0, 83 / 255.0};
    case Planter::PLANTER_MAKE_KINZE:
      return {0, 107 / 255.0, 182 / 255.0};
    case Planter::PLANTER_MAKE_WHITE:
    case Planter::PLANTER_MAKE_WHITE_9000:
      return {239 / 255.0, 49 / 255.0, 37 / 255.0};
    default:
      return kBlack;
  }
}

void set_make_color(cairo_t* cr, int32_t make) { set_source(cr, make_color(make)); }

PlanterRowsLayout planter_rows_layout(int32_t x, uint32_t num_rows) {
  // Takes the minimum while the count is still unsigned, so a huge one can't turn negative in the
  // cast.
  PlanterRowsLayout layout{static_cast<int32_t>(std::min<uint32_t>(num_rows, kDiagramRows)), kWidePitch, kWideBox,
                           kBandWidth, 0};
  if (layout.rows > 0) {
    // 21 rows still fit at pitch 25 (526 / 21 = 25); 22 rows give pitch 23, box width 20, strip
    // width 506 and strip_x = x + 11. Both cases keep 3 pixels between boxes. With 0 rows the
    // division is skipped and the strip has no width.
    if (kBandWidth / layout.rows < kWidePitch) {
      layout.pitch = kBandWidth / layout.rows;
      layout.box_width = layout.pitch - 3;
    }
    layout.strip_width = layout.pitch * layout.rows;
  }
  layout.strip_x = x + 1 + (kBandWidth - layout.strip_width) / 2;
  return layout;
}

HitchSpan planter_hitch_span(int32_t y, bool compact) {
  // Both forms end at y + 67, one pixel above the tool bar. When the top is clipped the height
  // shrinks by the same amount, so the bottom stays put: y = -5 gives top 1 and height 61, still
  // ending at 62.
  HitchSpan span = compact ? HitchSpan{y + 36, 31} : HitchSpan{y, 67};
  if (span.top < 1) {
    span.height -= 1 - span.top;
    span.top = 1;
  }
  return span;
}

void draw_planter_rows(cairo_t* cr, int32_t x, int32_t y, const PlanterConfig& config, bool compact) {
  const Planter& planter = config.planter();
  const PlanterRowsLayout layout = planter_rows_layout(x, planter.num_rows());
  const HitchSpan hitch = planter_hitch_span(y, compact);
  cairo_save(cr);
  draw_rows(cr, layout, y, config);
  if (planter.num_rows() > kFewestBracedRows) draw_braces(cr, x, hitch.top + hitch.height, planter.make());
  cairo_rectangle(cr, x + kHitchX, hitch.top, kHitchWidth, hitch.height);
  fill_and_outline(cr, planter.make());
  cairo_rectangle(cr, layout.strip_x, y + kToolBarTop, layout.strip_width, kToolBarHeight);
  fill_and_outline(cr, planter.make());
  const bool advanced = config.variable_rate().ksort_hybrid_mode() == VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
  if (veltrin::config::is_kprism_or_wprism_drive(config) && planter.feed_system() != 0 && !advanced) {
    draw_tank_legends(cr, x, y, config);
  }
  cairo_restore(cr);
}

}  // namespace Gui
