// The replay-status tile: whether a replay runs, and while one does the
// recorded speed and the replayed crop's hybrids with their rows.
#include <glib.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/dashboard_base/tiles/replay_status_text.h"
#include "gui/dashboard_base/tiles/dashboard_gauge_tiles.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr int kHybridSlots = 4;
constexpr int kColumnX = 72;
// Leaves a gap of 4 pixels between columns for the groove. The fourth column starts at 72 + 3 x
// 119 = 429 and ends at 544, within the title's 546.
constexpr int kColumnStep = 119;
constexpr int kColumnWidth = 115;
constexpr double kKilometresPerMile = 1.609344;

// Takes the box relative to the tile and shifts it into place, so callers can give fixed layout
// figures.
void replay_box(cairo_t* cr, const Rect& tile, const Rect& box, const TextArg& text, int font, int min_font) {
  const Rect placed{tile.x + box.x, tile.y + box.y, box.w, box.h};
  draw_label(cr, &placed, 1, &text, kAlignCentre, font, min_font, kChartDarkRed, kChartWhite);
}

bool replay_mode(int32_t system_mode) { return system_mode == 1 || system_mode == 2; }

// The slot says which hybrid is shown and the column where; they differ once an unnamed slot has
// been skipped.
void draw_hybrid_column(cairo_t* cr, const Rect& tile, const veltrin::config::PlanterConfig& config, int slot,
                        int column, int row_count) {
  const SeedHybrid& hybrid = veltrin::config::active_seed_hybrid(config, slot);
  const int x = kColumnX + column * kColumnStep;
  cairo_set_line_width(cr, 2);
  // The light line lies two pixels left of the column and the dark one a pixel further right, both
  // in the gap beside the boxes and below the title.
  for (int pass = 0; pass < 2; ++pass) {
    const RgbColor& c = pass == 0 ? kChartGroove : kChartDarkRed;
    cairo_set_source_rgb(cr, c.red, c.green, c.blue);
    cairo_move_to(cr, tile.x + x - 2 + pass, tile.y + 16);
    cairo_rel_line_to(cr, 0, tile.h - 16);
    cairo_stroke(cr);
  }
  GString* label = g_string_new(nullptr);
  veltrin::config::hybrid_slot_label(label, config, slot);
  replay_box(cr, tile, {x, 18, kColumnWidth, 16}, TextArg(label->str), 13, 9);
  // Freed only after the box is drawn, because the text argument was made from the string's own
  // buffer.
  g_string_free(label, TRUE);
  replay_box(cr, tile, {x, 34, kColumnWidth, 18}, TextArg(hybrid.ryzel().name().c_str()), 15, 10);
  replay_box(cr, tile, {x, 52, kColumnWidth, 16}, TextArg(hybrid.lot_number().c_str()), 13, 9);
  const std::string rows = replay_hybrid_rows_text(hybrid, row_count);
  if (!rows.empty()) replay_box(cr, tile, {x, 68, kColumnWidth, 16}, TextArg(rows.c_str()), 13, 9);
}

}  // namespace

// An empty result means that no rows are assigned, and draw_hybrid_column then leaves out the
// fourth box. Custom rows are listed as ranges, other assignments by their translated name.
std::string replay_hybrid_rows_text(const SeedHybrid& hybrid, int row_count) {
  if (hybrid.rows() == SeedHybrid::ASSIGNED_ROWS_CUSTOM) {
    // A negative count would become a huge unsigned number and lift the limit on the rows, so it
    // is raised to 0 first.
    return std::string(TextSpec{0, "Rows: ", nullptr}.translated()) +
           row_flags_text(hybrid.row_active(), static_cast<uint32_t>(std::max(row_count, 0)));
  }
  if (hybrid.rows() == 0) return {};
  const std::string name = veltrin::config::lookup_enum_name(hybrid.rows()).translated();
  return format_message_with_string(TextSpec{0, "Rows: %s", nullptr}, name.c_str());
}

// The title shows one of three states, and the speed and hybrids follow only in the last. The
// return without GUI data comes before cairo_save, which keeps save and restore paired.
void draw_replay_status_tile(cairo_t* cr, const Rect& tile) {
  const GuiData data = gui_data();
  if (!data) return;
  constexpr Rect kTitle{0, 1, 546, 15};
  const int32_t system_mode = data->live().system_info.system_mode;
  const ReplayState& replay = data->planting_data_record();
  cairo_save(cr);
  // The mode is tested before the record, so outside a replay the tile says inactive even if the
  // record is still marked as found.
  if (!replay_mode(system_mode)) {
    replay_box(cr, tile, kTitle, TextSpec{0, "Replay Status - Inactive", nullptr}, 16, 14);
  } else if (replay.kind != kReplayRecordFound) {
    replay_box(cr, tile, kTitle, TextSpec{0, "Replay Status - Searching...", nullptr}, 16, 14);
  } else {
    replay_box(cr, tile, kTitle, TextSpec{0, "Replay Status", nullptr}, 16, 14);
    const bool metric = data->display_config().display_units == 1;
    replay_box(cr, tile, {0, 12, 69, 30}, TextSpec{0, "Recorded\nSpeed", nullptr}, 11, 8);
    // The recorded speed is in miles per hour: 10 becomes 16.09 in metric and is shown as 16.1.
    const double speed = metric ? replay.ground_speed * kKilometresPerMile : replay.ground_speed;
    const std::string value = format_with_number(TextSpec{0, "%.1f", nullptr}, speed);
    replay_box(cr, tile, {0, 42, 69, 26}, TextArg(value.c_str()), 24, 16);
    replay_box(cr, tile, {0, 68, 69, 16},
               metric ? TextArg(TextSpec{0, "km/h", nullptr}) : TextArg(TextSpec{0, "mph", nullptr}), 13, 9);
    const veltrin::config::PlanterConfig& config = data->replay_config().config.config();
    // Capped while still unsigned, so a large configured count cannot turn negative in the cast.
    const int row_count = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kGuiRecordRows));
    int column = 0;
    for (int slot = 0; slot < kHybridSlots; ++slot) {
      // The column advances for named hybrids alone, so names in slots 0 and 2 fill columns 0 and
      // 1 without a gap.
      if (veltrin::config::active_seed_hybrid(config, slot).ryzel().name().empty()) continue;
      draw_hybrid_column(cr, tile, config, slot, column++, row_count);
    }
  }
  cairo_restore(cr);
}

}  // namespace Gui
