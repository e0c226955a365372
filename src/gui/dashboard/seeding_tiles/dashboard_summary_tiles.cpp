#include "gui/dashboard/seeding_tiles/dashboard_summary_tiles.h"

#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int kSummaryStatus = 9;
constexpr int kPopulationBox = 6;
// The population box's metric factor: thousands per acre to per hectare.
constexpr float kPerHectare = 2.471054f;
constexpr float kMostThousands = 1000.0f;

TileLayoutEntry strip_entry(TextArg text, Rect rect, int font, int min_font, int units_step) {
  return {kBottomStripClass, text, rect, kTileBoxCentred, font, min_font, units_step};
}

TileTextBoxLayout summary_label(int index, const char* label, int x) {
  return {index, {{strip_entry(tile_text(label), {x, 27, 110, 24}, 14, 13, 3)}}};
}

TileTextBoxLayout summary_value(int index, int x) { return {index, {{strip_entry({}, {x, 57, 100, 24}, 25, 16, 5)}}}; }

std::array<TileTextBoxLayout, DashboardLastPassDUV::kBoxCount> summary_layouts = {{
    {0, {{strip_entry(tile_text("Last Pass Summary"), {0, 3, 546, 18}, 14, 13, 3)}}},
    summary_label(1, "Population", 2),
    summary_label(2, "Singulation", 109),
    summary_label(3, "Spacing", 216),
    summary_label(4, "KV Margin", 323),
    summary_label(5, "Gnd Contact", 430),
    summary_value(6, 7),
    summary_value(7, 114),
    summary_value(8, 221),
    summary_value(9, 328),
    summary_value(10, 435),
}};

TileTextBoxFormat summary_label_row(int index) {
  return {index, 0, kTileBoxGrey, kWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

// Populations in thousands; percentages of 99.95 or more show "100";
// negative margins "0".
std::array<TileTextBoxFormat, DashboardLastPassDUV::kBoxCount> summary_rows = {{
    summary_label_row(0),
    summary_label_row(1),
    summary_label_row(2),
    summary_label_row(3),
    summary_label_row(4),
    summary_label_row(5),
    {6, 1, kTileBoxGrey, kBlack, "%.1f", "%.0f", 100.0f, kPerHectare, {}, {}, "--"},
    {7, 1, kTileBoxGrey, kBlack, "%.1f", "100", 99.95f, 1.0f, "%", "%", "--"},
    {8, 1, kTileBoxGrey, kBlack, "%.1f", "100", 99.95f, 1.0f, "%", "%", "--"},
    {9, 1, kTileBoxGrey, kBlack, "0", "%.0f", 0.0f, 0.4536f, tile_text(" lbs"), tile_text(" kg"), "--"},
    {10, 1, kTileBoxGrey, kBlack, "%.0f", "100", 99.95f, 1.0f, tile_text("%"), tile_text("%"), "--"},
}};

// Entry 0 holds size class 1, entry 1 size class 2 (an empty rect hides the
// box there).
TileTextBoxLayout system_entry(int index, const char* label, Rect wide, Rect small, int font, int min_font,
                               int units_step) {
  const TextArg text = label != nullptr ? TextArg(tile_text(label)) : TextArg();
  return {index,
          {{{kWideTileClass, text, wide, kTileBoxCentred, font, min_font, units_step},
            {kSmallTileClass, text, small, kTileBoxCentred, font, min_font, units_step}}}};
}

TileTextBoxLayout system_label(int index, const char* label, Rect wide, Rect small) {
  return system_entry(index, label, wide, small, 14, 11, 3);
}

TileTextBoxLayout system_figure(int index, Rect wide, Rect small) {
  return system_entry(index, nullptr, wide, small, 21, 12, 6);
}

std::array<TileTextBoxLayout, DashboardSystemInfo::kBoxCount> system_layouts = {{
    system_label(0, "Mem", {0, 0, 77, 17}, {0, 0, 71, 17}),
    system_figure(1, {0, 17, 77, 17}, {0, 17, 71, 17}),
    system_label(2, "CPU", {0, 42, 77, 17}, {0, 42, 71, 17}),
    system_figure(3, {0, 59, 45, 34}, {0, 59, 71, 17}),
    system_figure(4, {38, 59, 35, 17}, {}),
    system_figure(5, {38, 73, 35, 17}, {}),
    system_label(6, "Idle", {78, 42, 77, 17}, {}),
    system_figure(7, {78, 59, 45, 34}, {}),
    system_figure(8, {116, 59, 35, 17}, {}),
    system_figure(9, {116, 73, 35, 17}, {}),
    system_label(10, "Load", {78, 0, 77, 17}, {}),
    system_figure(11, {78, 17, 25, 17}, {}),
    system_figure(12, {103, 17, 25, 17}, {}),
    system_figure(13, {128, 17, 25, 17}, {}),
}};

TileTextBoxFormat system_row(int index, const char* format, const char* units, const char* placeholder) {
  return {index, 0, kTileBoxGrey, kBlack, format, {}, 0.0f, 1.0f, units, units, placeholder};
}

std::array<TileTextBoxFormat, DashboardSystemInfo::kBoxCount> system_rows = {{
    system_row(0, nullptr, nullptr, nullptr),
    system_row(1, "%.0f", "MB", "--"),
    system_row(2, nullptr, nullptr, nullptr),
    system_row(3, "%2.1f", nullptr, "--"),
    system_row(4, " %2.1f ", nullptr, "--"),
    system_row(5, " %2.1f ", nullptr, "--"),
    system_row(6, nullptr, nullptr, nullptr),
    system_row(7, "%2.1f", nullptr, nullptr),
    system_row(8, " %2.1f ", nullptr, nullptr),
    system_row(9, " %2.1f ", nullptr, nullptr),
    system_row(10, nullptr, nullptr, nullptr),
    system_row(11, " %.1f ", nullptr, nullptr),
    system_row(12, " %.1f ", nullptr, nullptr),
    system_row(13, " %.1f ", nullptr, nullptr),
}};

}  // namespace

DashboardLastPassDUV::DashboardLastPassDUV(uint32_t tile_id) : BoxedTile(tile_id) {
  set_text_boxes(summary_rows.data(), summary_layouts.data(), boxes_, kBoxCount);
  set_status(kSummaryStatus);
}

void DashboardLastPassDUV::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x80000, 0x100, 0, 0);
}

void DashboardLastPassDUV::update(GuiData data, bool force) {
  if (!data) return;
  GtkWidget* area = drawing_area();
  const TextArg title(tile_text(tile_id() == kFieldSummaryTileId ? "Field Data Summary" : "Last Pass Summary"));
  boxes_[0].set_text(area, &title, nullptr);
  set_enabled(data->live().system_info.system_mode != kSidedressMode);

  const GuiDisplayData& summary = data->summary();
  const int units = data->display_config().display_units;
  const int shown = status() != 0 && status() != 13 ? 1 : 0;
  const auto thousands = static_cast<float>(summary.population.average_population / 1000.0);
  if ((units == 1 ? thousands * kPerHectare : thousands) > kMostThousands) {
    const TextArg most("1000");
    boxes_[kPopulationBox].set_text(area, &most, nullptr);
  } else {
    boxes_[kPopulationBox].set_float_value(area, units, shown, thousands);
  }
  boxes_[7].set_float_value(area, units, shown, summary.singulation.average_singulation);
  boxes_[8].set_float_value(area, units, shown, summary.spacing.average_good_spacing);
  boxes_[9].set_float_value(area, units, shown, summary.down_force.average_margin);
  boxes_[10].set_float_value(area, units, shown, summary.down_force.average_ground_contact);
  if (force) queue_redraw();
}

int DashboardLastPassDUV::draw(int32_t, int, const Rect&, cairo_t* cr) {
  const Rect& tile = rect();
  cairo_save(cr);
  set_status_source_color(cr, kSummaryStatus);
  cairo_rectangle(cr, tile.x, tile.y, tile.w, tile.h);
  cairo_fill(cr);
  cairo_restore(cr);
  draw_text_boxes(cr);
  return status();
}

void DashboardLastPassDUV::release(int32_t, GtkWidget*, GdkEventButton*) {}

DashboardSystemInfo::DashboardSystemInfo() : BoxedTile(kSystemInfoTileId) {
  set_text_boxes(system_rows.data(), system_layouts.data(), boxes_, kBoxCount);
}

void DashboardSystemInfo::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0, 0x100000, 0, 0);
}

void DashboardSystemInfo::update(GuiData data, bool force) {
  if (!data) return;
  const GuiSystemStatsRecord& stats = data->system_stats();
  const int units = data->display_config().display_units;
  GtkWidget* area = drawing_area();
  const float figures[] = {stats.memory_mb, stats.cpu[0],  stats.cpu[1],  stats.cpu[2],  stats.idle[0],
                           stats.idle[1],   stats.idle[2], stats.load[0], stats.load[1], stats.load[2]};
  const int boxes[] = {1, 3, 4, 5, 7, 8, 9, 11, 12, 13};
  for (std::size_t i = 0; i < std::size(boxes); ++i) boxes_[boxes[i]].set_float_value(area, units, 1, figures[i]);
  if (force) queue_redraw();
}

void DashboardSystemInfo::release(int32_t, GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
