// The vacuum tile's tables, its reading columns, its refresh and its
// release.
#include "gui/dashboard/seeding_tiles/dashboard_vacuum.h"

#include <algorithm>
#include <array>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/shared/setup_data/vacuum_row_sensors.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_PlanterControl;

constexpr uint32_t kVacuumMask0 = 0x10081400;
constexpr uint32_t kVacuumMask1 = 0x40080;
constexpr int32_t kVacuumDiagControlWindow = 137;
constexpr float kLowestReading = 1.0f;
constexpr int kMaxReadings = 3;
constexpr RgbColor kControlLineText{63.8 / 255, 63.8 / 255, 63.8 / 255};

TileTextBoxFormat vacuum_title_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

TileTextBoxFormat vacuum_reading_row(int32_t id) {
  return {id, 0, kTileBoxGrey, kTileBlack, "%.1f", {}, 0.0f, 1.0f, {}, {}, "--"};
}

std::array<TileTextBoxFormat, DashboardVacuum::kBoxCount> vacuum_rows = {{
    vacuum_title_row(0),
    vacuum_title_row(1),
    vacuum_title_row(2),
    vacuum_reading_row(3),
    vacuum_title_row(4),
    vacuum_reading_row(5),
    vacuum_title_row(6),
    vacuum_reading_row(7),
    {8, 0, kTileBoxGrey, kControlLineText, "%.1f", {}, 0.0f, 1.0f, {}, {}, "--"},
}};

// A reading label of classes 1 and 2; its rect comes from the columns.
TileTextBoxLayout label_layout(int32_t index, const char* wide, const char* small) {
  return {
      index,
      {{{1, tile_text(wide), {}, kTileBoxCentred, 14, 10, 3}, {2, tile_text(small), {}, kTileBoxCentred, 14, 10, 3}}}};
}

TileTextBoxLayout reading_layout(int32_t index) {
  return {index, {{{1, {}, {}, kTileBoxCentred, 26, 16, 6}, {2, {}, {}, kTileBoxCentred, 26, 16, 6}}}};
}

// Entry 0 holds size class 1, entry 1 size class 2.
std::array<TileTextBoxLayout, DashboardVacuum::kBoxCount> vacuum_layouts = {{
    {0, {{{1, {}, {1, 4, 152, 20}, kTileBoxCentred, 21, 13, 6}, {2, {}, {0, 0, 70, 20}, kTileBoxCentred, 15, 10, 3}}}},
    {1, {{{1, {}, {}, kTileBoxCentred, 15, 10, 3}, {2, {}, {0, 21, 70, 18}, kTileBoxCentred, 15, 10, 3}}}},
    label_layout(2, "Left", "L:"),
    reading_layout(3),
    label_layout(4, "Middle", "M:"),
    reading_layout(5),
    label_layout(6, "Right", "R:"),
    reading_layout(7),
    {8,
     {{{1, {}, {1, 67, 152, 18}, kTileBoxCentred, 14, 11, 3}, {2, {}, {1, 67, 70, 18}, kTileBoxCentred, 14, 11, 3}}}},
}};

// The rects of boxes 2 to 7 by reading count (1 to 3) and size class (1
// or 2); a zero rect is not drawn.
using ReadingColumns = std::array<Rect, 6>;

constexpr std::array<ReadingColumns, kMaxReadings> kWideColumns = {{
    {{{}, {1, 35, 152, 42}, {}, {}, {}, {}}},
    {{{0, 26, 75, 18}, {0, 44, 75, 40}, {}, {}, {77, 26, 75, 18}, {77, 44, 75, 40}}},
    {{{0, 26, 52, 18}, {0, 44, 52, 40}, {54, 26, 52, 18}, {54, 44, 52, 40}, {108, 26, 52, 18}, {108, 44, 52, 40}}},
}};

constexpr std::array<ReadingColumns, kMaxReadings> kSmallColumns = {{
    {{{}, {0, 35, 70, 38}, {}, {}, {}, {}}},
    {{{0, 22, 21, 30}, {21, 22, 49, 30}, {}, {}, {0, 52, 21, 30}, {21, 52, 49, 30}}},
    {{{0, 21, 21, 20}, {21, 21, 49, 20}, {0, 42, 21, 20}, {21, 42, 49, 20}, {0, 63, 21, 20}, {21, 63, 49, 20}}},
}};

bool vacuum_control_present(const system_info_data& info) { return ccs_wm_present_bits(info) != 0; }

float counted_reading(float reading) { return reading < kLowestReading ? 0.0f : reading; }

}  // namespace

DashboardVacuum::DashboardVacuum() : BoxedTile(12) {
  set_text_boxes(vacuum_rows.data(), vacuum_layouts.data(), boxes_, kBoxCount);
}

void DashboardVacuum::layout(int size_class, const Rect& rect) {
  DashboardButton::layout(size_class, rect);
  place_reading_columns();
}

void DashboardVacuum::place_reading_columns() {
  const int size = size_class();
  if (size != kWideTileClass && size != kSmallTileClass) return;
  const std::size_t index = static_cast<std::size_t>(std::clamp(reading_count_, 1, kMaxReadings) - 1);
  const ReadingColumns& columns = size == kWideTileClass ? kWideColumns[index] : kSmallColumns[index];
  for (std::size_t i = 0; i < columns.size(); ++i) boxes_[i + 2].set_rect(&rect(), &columns[i]);
}

void DashboardVacuum::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kVacuumMask0, kVacuumMask1, 0, 0);
}

std::vector<float> DashboardVacuum::readings(GuiData data, bool control) {
  const GuiDisplayData& live = data->live();
  if (control) return {live.ccs_vacuum_record.measured_vacuum};
  std::vector<float> list;
  const VacuumBlock& block = live.vacuum;
  const int rows = std::clamp(block.row_count, 0, kQualityRows);
  for (int i = 0; i < rows; ++i) {
    const VacuumRow& row = block.rows[i];
    if (row.first_sensor == 1 || row.second_sensor == 1) list.push_back(counted_reading(row.vacuum));
  }
  if (list.size() < 2) return {counted_reading(block.average)};
  if (list.size() > 2) return {list.front(), list.back(), list[list.size() / 2]};
  return list;
}

void DashboardVacuum::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  control_ = vacuum_control_present(live.system_info);
  set_enabled(!data->system_mode_is_2());
  const bool show = data->planting_data_record().kind != kReplayNothingRecorded;
  bool redraw = force;
  const int status_now = control_ ? live.ccs_vacuum_record.control_status : live.vacuum.status;
  if (status_now != status()) {
    set_status(status_now);
    redraw = true;
  }
  const bool figure = status_shows_figure(status());
  const std::vector<float> list = readings(data, control_);
  update_titles(data, control_);
  update_control_line(data, control_, figure, show);

  const int count = static_cast<int>(list.size());
  if (count != reading_count_ || force) {
    reading_count_ = count;
    layout(size_class(), rect());
    redraw = true;
  }
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  const auto show_reading = [&](int box, float reading) {
    boxes_[box].set_float_value(widget, units, figure && reading > 0.0f && show, reading);
  };
  show_reading(3, list.empty() ? 0.0f : list[0]);
  if (count >= 2) show_reading(7, list[1]);
  if (count >= 3) show_reading(5, list[2]);
  if (redraw) queue_redraw();
}

void DashboardVacuum::update_titles(GuiData data, bool control) {
  static TextArg vac = tile_text("Vac");
  static TextArg pressure = tile_text("Pressure");
  static TextArg vac_pressure = tile_text("Vac Pressure");
  static TextArg vacuum = tile_text("Vacuum");
  const TextArg empty;
  GtkWidget* widget = drawing_area();
  if (control) {
    const bool small = size_class() == kSmallTileClass;
    boxes_[0].set_text(widget, small ? &vac : &vac_pressure, &empty);
    boxes_[1].set_text(widget, small ? &pressure : &empty, &empty);
    return;
  }
  boxes_[0].set_text(widget, vacuum_rows_read_pressure(data->live().vacuum) ? &pressure : &vacuum, &empty);
  boxes_[1].set_text(widget, &empty, &empty);
}

void DashboardVacuum::update_control_line(GuiData data, bool control, bool figure, bool show) {
  TextBox& line = boxes_[8];
  line.set_hidden(!control);
  if (!control) return;
  GtkWidget* widget = drawing_area();
  const PlanterConfig_PlanterControl& settings = data->config().config.config().planter_control();
  if (settings.vacuum_control_mode() == PlanterConfig_PlanterControl::VACUUM_CONTROL_MODE_AUTO) {
    const float target = settings.vacuum_control_auto_target();
    line.set_float_value(widget, data->display_config().display_units, figure && target >= 0.0f && show, target);
    return;
  }
  const GuiCpmVacuumControlBlock& block = data->live().ccs_vacuum_record;
  const double first = settings.vacuum1_control_manual_pct();
  const double second = settings.vacuum2_control_manual_pct();
  std::string text;
  if (block.vacuum_present != 0 && block.pressure_present != 0) {
    string_printf(&text, "%.1f%% %.1f%%", first, second);
  } else if (block.vacuum_present != 0) {
    string_printf(&text, "%.1f%%", first);
  } else if (block.pressure_present != 0) {
    string_printf(&text, "%.1f%%", second);
  }
  const TextArg shown(text.c_str());
  const TextArg empty;
  line.set_text(widget, &shown, &empty);
}

void DashboardVacuum::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (!status_shows_figure(status())) return;
  open_tile_window(control_ ? kVacuumDiagControlWindow : kLevel2VacuumWindow);
}

}  // namespace Gui
