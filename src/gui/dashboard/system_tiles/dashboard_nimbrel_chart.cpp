// The down-force summary tile's tables, its refresh and its touch rule.
#include "gui/dashboard/system_tiles/dashboard_nimbrel_chart.h"

#include <gtk/gtk.h>

#include <array>

#include "PlanterConfig.pb.h"
#include "gui/dashboard/system_tiles/down_force_rows.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/button_painting.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Nimbrel;

// Summarises down force along the bottom strip: margin and ground contact at the left, row loads
// or their average in the middle, and pressures or applied forces at the right. More boxes exist
// than fit, so several share the same space and each update hides the set that doesn't apply. Row
// loads give way to the average by display setting or for lack of valid rows, and pressures give
// way to forces on a Kalvorn system. A release is split by its horizontal position between the
// control screen and the detail screen of the fitted system.
constexpr uint32_t kChartMask0 = 0x10 | 0x200 | 0x400 | 0x1000 | 0x40000 | 0x80000 | 0x100000;
constexpr uint32_t kChartMask1 = 0x4 | 0x8;
constexpr int kChartId = 62;
constexpr int kNimbrelAverageDisplayMode = 1;
// How far the tank pressure may fall below its target before the figure turns yellow.
constexpr float kTankAlertMargin = 50.0f;

// Boxes by role.
enum ChartBox : int {
  // The values are indexes into the box array and must match the positions in both tables below.
  // Boxes 5 to 8, 11 to 16 and 17 to 20 are hidden or shown by loops over their ranges, so each
  // group has to stay contiguous.
  kMarginLabel = 0,
  kMargin = 1,
  kContactLabel = 2,
  kContact = 3,
  kSystemName = 4,
  kLowestRow = 5,
  kLowest = 6,
  kHighestRow = 7,
  kHighest = 8,
  kAverageLabel = 9,
  kAverage = 10,
  kFirstPressureBox = 11,
  kTankPressure = 12,
  kDownPressure = 14,
  kLiftPressure = 16,
  kLastPressureBox = 16,
  kFirstForceBox = 17,
  kNetForce = 18,
  kLiftForce = 20,
  kLastForceBox = 20,
};

TileTextBoxFormat label_row(int32_t id, RgbColor bg, RgbColor fg, int style) {
  return {id, style, bg, fg, {}, {}, 0.0f, 1.0f, {}, {}, {}};
}

TileTextBoxFormat row_number_row(int32_t id) {
  TileTextBoxFormat row = label_row(id, kTileGreen, kTileBlack, 1);
  // The trailing line break keeps the row number in the upper part of its box; the load figure
  // lies over the lower part, starting 16 pixels further down.
  row.format = tile_text("Row %d\n");
  return row;
}

// A force in pounds, in kilograms in metric units.
TileTextBoxFormat force_row(int32_t id, int style, TextArg placeholder) {
  // The placeholder is left to the caller: the applied forces pass dashes, the margin and load
  // figures an empty one.
  return {id,         style, kTileBoxGrey,       kTileBlack,        "%.0f",
          {},         0.0f,  kPoundsToKilograms, tile_text(" lbs"), tile_text(" kg"),
          placeholder};
}

// An air pressure in PSI (shown with the tile's " lbs"), in kPa in metric
// units: the pound-to-kilogram factor would show a wrong figure there.
TileTextBoxFormat pressure_row(int32_t id) {
  return {id,  1, kTileBoxGrey, kTileBlack, "%.0f", {}, 0.0f, kPsiToKilopascals, tile_text(" lbs"), tile_text(" kPa"),
          "--"};
}

// Entry order follows ChartBox, with labels and figures interleaved as there.
std::array<TileTextBoxFormat, DashboardNimbrelChart::kBoxCount> nimbrel_chart_rows = {{
    label_row(0, kTileGreen, kTileBlack, 1),
    force_row(1, 0, {}),
    label_row(2, kTileGreen, kTileBlack, 1),
    {3, 0, kTileBoxGrey, kTileBlack, "%.0f", {}, 0.0f, 1.0f, tile_text("%"), tile_text("%"), {}},
    label_row(4, kTileBoxGrey, kTileWhite, 0),
    row_number_row(5),
    force_row(6, 0, {}),
    row_number_row(7),
    force_row(8, 0, {}),
    label_row(9, kTileGreen, kTileBlack, 1),
    force_row(10, 0, {}),
    label_row(11, kTileBoxGrey, kTileWhite, 0),
    pressure_row(12),
    label_row(13, kTileBoxGrey, kTileWhite, 0),
    pressure_row(14),
    label_row(15, kTileBoxGrey, kTileWhite, 0),
    pressure_row(16),
    label_row(17, kTileBoxGrey, kTileWhite, 0),
    force_row(18, 1, "--"),
    label_row(19, kTileBoxGrey, kTileWhite, 0),
    force_row(20, 1, "--"),
}};

// Each box's one entry, for the bottom strip.
TileTextBoxLayout strip_layout(int32_t index, TextArg label, Rect rect, int32_t halign, int32_t font, int32_t min_font,
                               int32_t step) {
  // Fills just one size class entry, so the tile has a layout for the bottom strip alone.
  return {index, {{{kBottomStripClass, label, rect, halign, font, min_font, step}}}};
}

constexpr int32_t kLeft = kTileBoxLeft;
constexpr int32_t kRight = 1;
constexpr int32_t kCentred = kTileBoxCentred;

// Overlaps are intended. The average (9 and 10) covers the area of the lowest and highest rows (5
// to 8), and the two force columns (17 to 20) take the area of the three pressure columns (11 to
// 16), both starting at x 351. The hiding in update_rows and update_system keeps the sets from
// being drawn together.
std::array<TileTextBoxLayout, DashboardNimbrelChart::kBoxCount> nimbrel_chart_layouts = {{
    strip_layout(0, tile_text("Margin"), {5, 2, 180, 38}, kLeft, 14, 13, 3),
    strip_layout(1, {}, {85, 2, 95, 38}, kRight, 25, 16, 5),
    strip_layout(2, tile_text("Ground\nContact"), {5, 42, 180, 38}, kLeft, 14, 13, 3),
    strip_layout(3, {}, {85, 42, 95, 38}, kRight, 25, 16, 5),
    strip_layout(4, tile_text("Nimbrel"), {195, 2, 148, 38}, kCentred, 21, 13, 6),
    strip_layout(5, {}, {195, 42, 66, 38}, kCentred, 14, 11, 3),
    strip_layout(6, {}, {195, 58, 66, 20}, kCentred, 21, 12, 6),
    strip_layout(7, {}, {265, 42, 66, 38}, kCentred, 14, 11, 3),
    strip_layout(8, {}, {265, 58, 66, 20}, kCentred, 21, 12, 6),
    strip_layout(9, tile_text("Average"), {195, 42, 148, 38}, kLeft, 14, 13, 3),
    strip_layout(10, {}, {270, 42, 68, 38}, kRight, 25, 16, 5),
    strip_layout(11, tile_text("Tank\nPres"), {351, 5, 60, 48}, kCentred, 14, 13, 3),
    strip_layout(12, {}, {351, 55, 60, 24}, kCentred, 25, 16, 5),
    strip_layout(13, tile_text("Down\nPres"), {416, 5, 60, 48}, kCentred, 14, 13, 3),
    strip_layout(14, {}, {416, 55, 60, 24}, kCentred, 25, 16, 5),
    strip_layout(15, tile_text("Lift\nPres"), {481, 5, 60, 48}, kCentred, 14, 13, 3),
    strip_layout(16, {}, {481, 55, 60, 24}, kCentred, 25, 16, 5),
    strip_layout(17, tile_text("Appl Net\nForce"), {351, 5, 92, 48}, kCentred, 14, 13, 3),
    strip_layout(18, {}, {351, 55, 92, 24}, kCentred, 25, 16, 5),
    strip_layout(19, tile_text("Appl Lift\nForce"), {448, 5, 92, 48}, kCentred, 14, 13, 3),
    strip_layout(20, {}, {448, 55, 92, 24}, kCentred, 25, 16, 5),
}};

bool kalvorn_system(const PlanterConfig& config) {
  return config.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

// The label of a figure in its status colours; green with black without a status.
void show_label_status(TextBox& label, int status) {
  // Status 0 means there is nothing to report, and the label then returns to its neutral look
  // instead of keeping the colours of an earlier status.
  if (status != 0) {
    set_text_box_status(label, status);
    return;
  }
  label.show();
  label.set_colors(kTileGreen, kTileBlack);
}

}  // namespace

DashboardNimbrelChart::DashboardNimbrelChart() : BoxedTile(kChartId) {
  set_text_boxes(nimbrel_chart_rows.data(), nimbrel_chart_layouts.data(), boxes_, kBoxCount);
  set_status(kTileStatusDarkRed);
  // These labels take their colours from a status later on; green is their start value until the
  // first update.
  for (const int i : {kMarginLabel, kContactLabel, kLowestRow, kHighestRow, kAverageLabel}) {
    boxes_[i].set_appearance(1, 0, 0, kTileGreen, kTileBlack);
  }
  for (const int i : {kTankPressure, kDownPressure, kLiftPressure})
    boxes_[i].set_alternate_colors(kTileMidGrey, kTileBlack);
}

// Clears the framed state on every call, even when there is no data to register with.
void DashboardNimbrelChart::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kChartMask0, kChartMask1, 0, 0);
  clear_framed();
}

void DashboardNimbrelChart::update(GuiData data, bool force) {
  if (!data) return;
  set_enabled(!data->system_mode_is_2());
  // The three refreshes handle separate groups of boxes and don't rely on each other's results.
  update_rows(data);
  update_margin_and_contact(data);
  update_system(data);
  if (force) queue_redraw();
}

void DashboardNimbrelChart::update_rows(GuiData data) {
  const DownForceStatus& block = data->live().down_force;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  const DownForceRowScan rows = scan_down_force_rows(block);
  // Lowest and highest mean little with fewer than two valid rows, so a single valid row shows the
  // average even if the setting asks for rows. The same test keeps the row indexes below from
  // being used when the scan found too few rows.
  const bool average = data->display_config().down_force_display_mode == kNimbrelAverageDisplayMode || rows.valid < 2;
  // Both sets are switched on every update, since the setting and the number of valid rows can
  // change between two of them.
  for (int i = kLowestRow; i <= kHighest; ++i) boxes_[i].set_hidden(average);
  boxes_[kAverageLabel].set_hidden(!average);
  boxes_[kAverage].set_hidden(!average);
  if (average) {
    // With no valid row the average is passed as not valid, so a leftover load isn't presented as
    // a reading.
    boxes_[kAverage].set_float_value(widget, units, rows.valid > 0, block.average_load);
    set_text_box_status(boxes_[kAverage], block.overall_status);
    return;
  }
  const DownForceRowStatus& lowest = block.rows[static_cast<std::size_t>(rows.lowest)];
  const DownForceRowStatus& highest = block.rows[static_cast<std::size_t>(rows.highest)];
  // Rows are counted from 0 in the block and from 1 on the screen: index 0 reads Row 1.
  boxes_[kLowestRow].set_int_value(widget, units, 1, rows.lowest + 1);
  boxes_[kLowest].set_float_value(widget, units, 1, lowest.average_load);
  boxes_[kHighestRow].set_int_value(widget, units, 1, rows.highest + 1);
  boxes_[kHighest].set_float_value(widget, units, 1, highest.average_load);
  // The status goes to the row label, whose box also spans the area behind the load figure.
  set_text_box_status(boxes_[kLowestRow], lowest.row_status);
  set_text_box_status(boxes_[kHighestRow], highest.row_status);
}

void DashboardNimbrelChart::update_margin_and_contact(GuiData data) {
  const DownForceStatus& block = data->live().down_force;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  // A status of 0 marks the margin as not valid, and the label falls back to its neutral colours
  // in the next step.
  boxes_[kMargin].set_float_value(widget, units, block.margin_status != 0, block.average_margin);
  show_label_status(boxes_[kMarginLabel], block.margin_status);
  // Contact needs a status and a value of at least zero: 0.0 is a valid reading, while -1.0 is not
  // shown as a percentage even with a status set.
  boxes_[kContact].set_float_value(widget, units,
                                   block.ground_contact_status != 0 && block.average_ground_contact >= 0.0f,
                                   block.average_ground_contact);
  show_label_status(boxes_[kContactLabel], block.ground_contact_status);
}

void DashboardNimbrelChart::update_system(GuiData data) {
  const PlanterConfig& config = data->config().config.config();
  const DownForceControlState& control = data->live().down_force_control_block;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  // With a target of 120 the floor is 70: a pressure of 69 turns the figure yellow, while exactly
  // 70 keeps the grey.
  const float tank_floor = config.nimbrel().tank_pressure_target() - kTankAlertMargin;
  boxes_[kTankPressure].set_float_value(widget, units, 1, control.tank_pressure);
  boxes_[kTankPressure].set_colors(control.tank_pressure < tank_floor ? kTileYellow : kTileBoxGrey, kTileBlack);
  const int32_t springs = config.nimbrel().air_spring_type();
  const bool no_springs = springs == PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE;
  // Each pressure is valid just where its springs are fitted. Down-only springs give a down figure
  // and no lift figure, lift-only the reverse, combined springs both, and no springs neither.
  boxes_[kDownPressure].set_float_value(
      widget, units, !no_springs && springs != PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, control.down_pressure);
  boxes_[kLiftPressure].set_float_value(widget, units,
                                        !no_springs && springs != PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY,
                                        control.lift_pressure);

  static TextArg kalvorn_name = tile_text("Kalvorn");
  static TextArg nimbrel_name = tile_text("Nimbrel");
  const TextArg empty;
  const bool kalvorn = kalvorn_system(config);
  boxes_[kSystemName].set_text(widget, kalvorn ? &kalvorn_name : &nimbrel_name, &empty);
  // The two loops use opposite conditions, so exactly one of the groups is visible. The pressures
  // above are refreshed in either case and are simply hidden for a Kalvorn system.
  for (int i = kFirstPressureBox; i <= kLastPressureBox; ++i) boxes_[i].set_hidden(kalvorn);
  for (int i = kFirstForceBox; i <= kLastForceBox; ++i) boxes_[i].set_hidden(!kalvorn);
  // The force boxes are filled just while they are visible; the update that first sees a Kalvorn
  // system unhides and fills them together.
  if (kalvorn) {
    boxes_[kNetForce].set_float_value(widget, units, 1, control.net_applied_force);
    boxes_[kLiftForce].set_float_value(widget, units, 1, control.lift_force);
  }
}

void DashboardNimbrelChart::release(int32_t, GtkWidget*, GdkEventButton* event) {
  // The event position includes the tile's left edge, so it is subtracted before the comparison. A
  // touch exactly on the split belongs to the right part, which opens the same control screen for
  // both systems.
  if (event->x - rect().x >= kControlSplitX) {
    open_tile_window(kDownForceControlWindow);
    return;
  }
  // Falls back to the shared model when the tile holds no data of its own. If that is missing too,
  // the test is false and the Nimbrel screen opens.
  const GuiData model = data() ? data() : gui_data();
  const bool kalvorn = model && kalvorn_system(model->config().config.config());
  open_tile_window(kalvorn ? kLevel2KalvornWindow : kLevel2NimbrelWindow);
}

}  // namespace Gui
