// The test stand's figure tiles: population, singulation, the spacing
// figure, vacuum, meter speed and the drive under test; their tables,
// refresh and releases.
#include <array>
#include <cstddef>

#include "gui/dashboard/test_stand_tiles/calvex_ultra_tile_rows.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using namespace calvex_ultra_rows;

constexpr int kCxGoodStatus = 1;
// The vacuum and speed tiles switch between these two statuses according to their alarm flags.
constexpr int kCxAlertStatus = 4;
// The air mode is the meter type: White meters run on pressure.
constexpr int32_t kCxPressureAirMode = 2;
constexpr float kCxThousand = 1000.0f;
// Compared with the torque in inch-pounds, before any conversion for display.
constexpr float kCxSmallestShownTorque = 5.0f;
constexpr float kCxRoundToHundredth = 0.005f;
constexpr float kCxRoundToWhole = 0.5f;
constexpr float kCxPercent = 100.0f;

// The screens' parameters of the settings the tiles open.
constexpr int32_t kCxPopulationSetting = 10;
constexpr int32_t kCxVacuumSetting = 20;
constexpr int32_t kCxBlowerOutputSetting = 21;
constexpr int32_t kCxMeterSpeedSetting = 19;

void open_cx_setting(int32_t setting) { show_window(kConfigCalvexUltraWindow, 1, setting, 1, -1); }

// The release methods call this and return, so a refused press opens no setting window.
void refuse_cx_edit(const char* message) {
  Popup popup;
  popup.set_text(tile_text(message));
  popup.post();
}

// Builds a value row with two formats and a threshold of 100 between them, so that smaller figures
// can carry a decimal and larger ones none. The figures are in thousands: 34,500 is passed as
// 34.5.
TileTextBoxFormat cx_thousands_row(int32_t id, TextArg below_100, TextArg from_100, TextArg placeholder) {
  TileTextBoxFormat row = cx_value_row(id, below_100, {}, {}, kPerAcreToPerHectare, placeholder);
  row.format2 = from_100;
  row.threshold = 100.0f;
  return row;
}

// The position of a row here, its id, the index of its layout and the index into boxes_ in update
// are the same number. Inserting a row means renumbering all of them. The row spacing is held in
// inches, so 30 in reads 76 cm with the factor 2.54.
std::array<TileTextBoxFormat, 7> cx_population_rows = {{
    cx_text_row(0),
    cx_thousands_row(1, "%.1f", "%.0f", "--"),
    cx_thousands_row(2, tile_text("Target:  %.1f"), tile_text("Target:  %.0f"), {}),
    cx_value_row(3, tile_text("Row Spacing:  %.0f"), tile_text(" in"), tile_text(" cm"), 2.54f, {}),
    cx_count_row(4),
    cx_text_row(5),
    cx_count_row(6),
}};

// The last line reads as one phrase, the seeds counted, the word of, and the seeds per test, in
// boxes 80, 24 and 80 wide that fill the 184 of the tile.
std::array<TileTextBoxLayout, 7> cx_population_layouts = {{
    cx_place(0, kLargeTileClass, {0, 0, 184, 28}, 21, 13, 6, tile_text("Population")),
    cx_place(1, kLargeTileClass, {0, 28, 184, 51}, 45, 30, 10),
    cx_place(2, kLargeTileClass, {0, 80, 184, 25}, 15, 10, 3),
    cx_place(3, kLargeTileClass, {0, 105, 184, 25}, 15, 10, 3),
    cx_place(4, kLargeTileClass, {0, 130, 80, 50}, 26, 16, 6),
    cx_place(5, kLargeTileClass, {80, 130, 24, 50}, 15, 10, 3, tile_text("of")),
    cx_place(6, kLargeTileClass, {104, 130, 80, 50}, 26, 16, 6),
}};

// Boxes 2 to 4 are the skips caption, count and percentage, and boxes 5 to 7 the same for
// multiples. Boxes 0, 2 and 5 hold fixed captions that update leaves alone.
std::array<TileTextBoxFormat, 8> cx_singulation_rows = {{
    cx_text_row(0),
    cx_percent_row(1),
    cx_text_row(2),
    cx_count_row(3),
    cx_percent_row(4),
    cx_text_row(5),
    cx_count_row(6),
    cx_percent_row(7),
}};

// A box of the singulation tile: the same place in the large cell, where
// the test-stand dashboard puts the tile, and in the bottom strip.
TileTextBoxLayout cx_singulation_place(int32_t index, Rect rect, int32_t font, int32_t min_font, int32_t units_step,
                                       TextArg text = {}) {
  TileTextBoxLayout layout = cx_place(index, kLargeTileClass, rect, font, min_font, units_step, text);
  // The finished first entry is copied and then given the strip's size class, so both sizes share
  // rectangle, fonts and text. A later change to the first entry would not reach the second.
  layout.entries[1] = layout.entries[0];
  layout.entries[1].size_class = kBottomStripClass;
  return layout;
}

// The title has no place in the bottom strip.
std::array<TileTextBoxLayout, 8> cx_singulation_layouts = {{
    cx_place(0, kLargeTileClass, {0, 0, 184, 28}, 21, 13, 6, tile_text("Singulation")),
    cx_singulation_place(1, {0, 28, 184, 51}, 45, 30, 10),
    cx_singulation_place(2, {1, 90, 87, 25}, 21, 13, 6, tile_text("Skips")),
    cx_singulation_place(3, {1, 115, 87, 38}, 28, 16, 6),
    cx_singulation_place(4, {1, 153, 87, 27}, 21, 12, 6),
    cx_singulation_place(5, {94, 90, 87, 25}, 21, 13, 6, tile_text("Mult's")),
    cx_singulation_place(6, {94, 115, 87, 38}, 28, 16, 6),
    cx_singulation_place(7, {94, 153, 87, 27}, 21, 12, 6),
}};

std::array<TileTextBoxFormat, 5> cx_spacing_rows = {
    {cx_text_row(0), cx_text_row(1), cx_percent_row(2), cx_text_row(3), cx_percent_row(4)}};

// The title given here is a starting text; update replaces it with the name of the spacing kind
// chosen in the settings.
std::array<TileTextBoxLayout, 5> cx_spacing_layouts = {{
    cx_place(0, kHalfLargeTileClass, {0, 0, 184, 25}, 21, 13, 6, tile_text("Seed Release Index")),
    cx_place(1, kHalfLargeTileClass, {1, 25, 87, 25}, 15, 10, 3, tile_text("Middle")),
    cx_place(2, kHalfLargeTileClass, {1, 50, 87, 27}, 26, 16, 6),
    cx_place(3, kHalfLargeTileClass, {94, 25, 87, 25}, 15, 10, 3, tile_text("Bottom")),
    cx_place(4, kHalfLargeTileClass, {94, 50, 87, 27}, 26, 16, 6),
}};

// The level and the target carry the suffix in under both unit systems, and the last row is a
// percentage with factor 1.
std::array<TileTextBoxFormat, 5> cx_vacuum_rows = {{
    cx_text_row(0),
    cx_value_row(1, "%.1f", tile_text(" in"), tile_text(" in")),
    cx_text_row(2),
    cx_value_row(3, "%.1f", tile_text(" in"), tile_text(" in")),
    cx_value_row(4, "%.0f", tile_text("% full motor speed"), tile_text("% full motor speed"), 1.0f, {}),
}};

constexpr float kCxInchPoundsToNewtonMetres = 0.113f;

// Rows 2 and 3 are the same torque at different precision. Since a newton metre is a larger unit,
// whole numbers would lose too much: 40 in-lb is 4.52 N-m, which reads 4.5 in row 3 but 5 in row
// 2.
std::array<TileTextBoxFormat, 5> cx_speed_rows = {{
    cx_value_row(0, "%.1f", tile_text(" mph"), tile_text(" km/h"), kMilesToKilometres, {}),
    cx_value_row(1, "%.1f", tile_text(" target"), tile_text(" target"), kMilesToKilometres),
    cx_value_row(2, "%.0f", tile_text(" in-lb"), tile_text(" N-m"), kCxInchPoundsToNewtonMetres),
    cx_value_row(3, "%.1f", tile_text(" in-lb"), tile_text(" N-m"), kCxInchPoundsToNewtonMetres),
    cx_value_row(4, "%.0f", tile_text(" RPM"), tile_text(" RPM")),
}};

// Boxes 1, 2 and 3 lie on the same rectangle. They hold the target speed and the two forms of
// torque, so update must clear the others whenever it fills one, or their texts would be drawn
// over each other.
std::array<TileTextBoxLayout, 5> cx_speed_layouts = {{
    cx_place(0, kCornerTileClass, {0, 0, 70, 34}, 18, 12, 6),
    cx_place(1, kCornerTileClass, {0, 34, 70, 25}, 18, 12, 6),
    cx_place(2, kCornerTileClass, {0, 34, 70, 25}, 18, 12, 6),
    cx_place(3, kCornerTileClass, {0, 34, 70, 25}, 18, 12, 6),
    cx_place(4, kCornerTileClass, {0, 59, 70, 25}, 18, 12, 6),
}};

std::array<TileTextBoxFormat, 3> cx_drive_rows = {{
    cx_value_row(0, "%.0f", tile_text("% Stability"), tile_text("% Stability")),
    cx_value_row(1, "%.2f", tile_text(" Amps"), tile_text(" Amps")),
    cx_value_row(2, "%.0f", tile_text("% Duty Cycle"), tile_text("% Duty Cycle")),
}};

std::array<TileTextBoxLayout, 3> cx_drive_layouts = {{
    cx_place(0, kSmallTileClass, {0, 1, 75, 29}, 18, 12, 6),
    cx_place(1, kSmallTileClass, {0, 30, 75, 29}, 18, 12, 6),
    cx_place(2, kSmallTileClass, {0, 60, 75, 29}, 18, 12, 6),
}};

// The number of kinds bounds cx_spacing_kind, and the order of the names must match the cases in
// cx_spacing_figure and in the log tile's own figure choice. A new kind has to be added in all of
// these places.
constexpr int kCxSpacingKinds = 3;
constexpr std::array<TextSpec, kCxSpacingKinds> kCxSpacingKindNames = {
    tile_text("Seed Release Index"), tile_text("Coeff. of Precision"), tile_text("Good Spacing")};

}  // namespace

// Null data and settings outside 0 to 2 fall back to kind 0, so a stored 3 or -1 selects the seed
// release index. The result can therefore index kCxSpacingKindNames directly.
int cx_spacing_kind(GuiData data) {
  const int kind = data ? data->config().test_stand.spacing_metric : 0;
  return kind >= 0 && kind < kCxSpacingKinds ? kind : 0;
}

// Picks the pair of values for one kind from the run's record. The spacing tile treats a negative
// value as no figure.
GuiCxSpacingFigure cx_spacing_figure(const CalvexUltraTestRecord& record, int kind) {
  switch (kind) {
    case 1:
      return {record.coefficient_of_precision_0, record.coefficient_of_precision_1};
    case 2:
      return {record.good_spacing_0, record.good_spacing_1};
    default:
      return {record.seed_release_index_0, record.seed_release_index_1};
  }
}

// Registers with the two masks the derived tile gave its constructor, so a tile that needs other
// data changes its constructor arguments and not this method.
template <int kBoxes>
void CalvexUltraBoxTile<kBoxes>::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, mask0_, 0, mask2_, 0);
}

// The template's subscribe is defined in this source file, so other sources can link only to the
// box counts instantiated here. A tile with a new number of boxes needs its own line in this list.
template class CalvexUltraBoxTile<1>;
template class CalvexUltraBoxTile<3>;
template class CalvexUltraBoxTile<4>;
template class CalvexUltraBoxTile<5>;
template class CalvexUltraBoxTile<7>;
template class CalvexUltraBoxTile<8>;

// The units bit goes into the first mask and the data blocks into the second; together they decide
// which changes refresh the tile.
DashboardCalvexUltraPopulation::DashboardCalvexUltraPopulation()
    : CalvexUltraBoxTile(50, cx_population_rows.data(), cx_population_layouts.data(), kCxUnitsBit,
                         kCxMeterBlockBit | kCxStatisticsBit) {}

// Fills the number boxes from the current run record and keeps the log view flag for release.
// Boxes 0 and 5 hold fixed captions and are not touched.
void DashboardCalvexUltraPopulation::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const CalvexUltraTestRecord& run = live.cx_test_data;
  log_view_ = live.cx_test_state.loaded_from_log == 1;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  // Only the measured population depends on the tile's status; when the status shows no figure the
  // value is passed as not valid, and the row has -- as its placeholder. The target, spacing and
  // counts are passed as valid regardless.
  boxes_[1].set_float_value(widget, units, status_shows_figure(status()) ? 1 : 0,
                            static_cast<float>(run.population / kCxThousand));
  boxes_[2].set_float_value(widget, units, 1, static_cast<float>(run.population_set_point / kCxThousand));
  boxes_[3].set_float_value(widget, units, 1, run.row_spacing);
  boxes_[4].set_int_value(widget, units, 1, run.seed_count);
  boxes_[6].set_int_value(widget, units, 1, run.seeds_per_test);
  if (force) queue_redraw();
}

// Opens the population setting, unless the last refresh found a run loaded from the log.
void DashboardCalvexUltraPopulation::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (log_view_) {
    refuse_cx_edit("The population setpoint cannot be edited while a previous test run is selected.");
    return;
  }
  open_cx_setting(kCxPopulationSetting);
}

DashboardCalvexUltraSingulation::DashboardCalvexUltraSingulation()
    : CalvexUltraBoxTile(51, cx_singulation_rows.data(), cx_singulation_layouts.data(), kCxUnitsBit, kCxStatisticsBit) {
}

// The overall percentage depends on the tile's status as the population does, while the skip and
// multiple counts and percentages are passed as valid in any status.
void DashboardCalvexUltraSingulation::update(GuiData data, bool force) {
  if (!data) return;
  const CalvexUltraTestRecord& run = data->live().cx_test_data;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  boxes_[1].set_float_value(widget, units, status_shows_figure(status()) ? 1 : 0, run.singulation);
  boxes_[3].set_int_value(widget, units, 1, run.skips_count);
  boxes_[4].set_float_value(widget, units, 1, run.skips_pct);
  boxes_[6].set_int_value(widget, units, 1, run.doubles_count);
  boxes_[7].set_float_value(widget, units, 1, run.doubles_pct);
  if (force) queue_redraw();
}

DashboardCalvexUltraSRI::DashboardCalvexUltraSRI()
    : CalvexUltraBoxTile(53, cx_spacing_rows.data(), cx_spacing_layouts.data(), kCxUnitsBit,
                         kCxMeterBlockBit | kCxStatisticsBit) {}

// Shows the chosen spacing kind for the middle and the bottom. Title and figures are taken from
// the same kind value, so they cannot disagree within a refresh.
void DashboardCalvexUltraSRI::update(GuiData data, bool force) {
  if (!data) return;
  const int kind = cx_spacing_kind(data);
  const GuiCxSpacingFigure figure = cx_spacing_figure(data->live().cx_test_data, kind);
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  const TextArg title(kCxSpacingKindNames[static_cast<std::size_t>(kind)]);
  const TextArg no_units;
  boxes_[0].set_text(widget, &title, &no_units);
  // Zero is a real figure here and is shown; a value below zero marks a missing one. The two
  // positions are judged separately, so one can show a figure while the other does not.
  boxes_[2].set_float_value(widget, units, figure.middle >= 0.0f ? 1 : 0, figure.middle);
  boxes_[4].set_float_value(widget, units, figure.bottom >= 0.0f ? 1 : 0, figure.bottom);
  if (force) queue_redraw();
}

// The caption and the reading share the top 36 pixels, the target takes the next 24, and the motor
// speed line runs across the full width from y 64.
std::array<TileTextBoxLayout, 5> DashboardCalvexUltraVacuum::text_box_layouts = {{
    cx_place(0, kHalfLargeTileClass, {7, 0, 85, 36}, 18, 12, 6, tile_text("Vacuum")),
    cx_place(1, kHalfLargeTileClass, {92, 0, 92, 36}, 26, 16, 10),
    cx_place(2, kHalfLargeTileClass, {7, 36, 50, 24}, 18, 12, 6, tile_text("Target")),
    cx_place(3, kHalfLargeTileClass, {92, 36, 92, 24}, 18, 12, 6),
    cx_place(4, kHalfLargeTileClass, {0, 64, 184, 20}, 18, 12, 6),
}};

DashboardCalvexUltraVacuum::DashboardCalvexUltraVacuum()
    : CalvexUltraBoxTile(54, cx_vacuum_rows.data(), text_box_layouts.data(), kCxUnitsBit,
                         kCxMeterBlockBit | kCxStatisticsBit) {}

// Sets the alert status and the figures, and keeps what release needs: whether a completed run is
// selected and how the blower is controlled.
void DashboardCalvexUltraVacuum::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const CalvexUltraTestRecord& run = live.cx_test_data;
  const veltrin::config::CalvexUltraSettings& settings = data->config().test_stand;
  // This flag differs from the one the population tile uses: it is completed_test_selected here
  // and loaded_from_log there.
  previous_run_ = live.cx_test_state.completed_test_selected == 1;
  pressure_selector_ = settings.blower_control_mode;
  bool redraw = force;
  const int wanted = live.cx_test_state.vacuum_alarm == 1 ? kCxAlertStatus : kCxGoodStatus;
  // The status is written only when it changes, and the change forces a redraw of the whole tile
  // even if no figure differs.
  if (wanted != status()) {
    set_status(wanted);
    redraw = true;
  }
  static TextArg pressure = tile_text("Pressure");
  static TextArg vacuum = tile_text("Vacuum");
  const int32_t air_mode = static_cast<int32_t>(settings.meter_type);
  const TextArg no_units;
  GtkWidget* widget = drawing_area();
  // The caption follows the meter type on each refresh, so the text in the layout table lasts only
  // until the first one with data.
  boxes_[0].set_text(widget, air_mode == kCxPressureAirMode ? &pressure : &vacuum, &no_units);
  const int units = data->display_config().display_units;
  // Unlike the spacing figures, a level or target of exactly 0 counts as no figure. The output
  // percentage below is shown at 0 too.
  boxes_[1].set_float_value(widget, units, run.vacuum_level > 0.0f ? 1 : 0, run.vacuum_level);
  boxes_[3].set_float_value(widget, units, run.vacuum_target > 0.0f ? 1 : 0, run.vacuum_target);
  boxes_[4].set_float_value(widget, units, 1, run.vacuum_output_pct);
  if (redraw) queue_redraw();
}

// With control mode 1 the tile leads to the blower output setting, and in any other mode to the
// vacuum level setting.
void DashboardCalvexUltraVacuum::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (previous_run_) {
    refuse_cx_edit("The vacuum level cannot be edited while a previous test run is selected.");
    return;
  }
  open_cx_setting(pressure_selector_ == 1 ? kCxBlowerOutputSetting : kCxVacuumSetting);
}

DashboardCalvexUltraSpeed::DashboardCalvexUltraSpeed(ClockSource& clock)
    : CalvexUltraBoxTile(58, cx_speed_rows.data(), cx_speed_layouts.data(), kCxUnitsBit,
                         kCxMeterBlockBit | kCxStatisticsBit),
      clock_(clock) {}

// Ground speed and rotation stay on show, while the middle line changes: it gives the target for a
// while after the target changes, then the motor torque, or nothing when cx_torque_hidden says so.
void DashboardCalvexUltraSpeed::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const CalvexUltraTestRecord& run = live.cx_test_data;
  previous_run_ = live.cx_test_state.completed_test_selected == 1;
  bool redraw = force;
  const int wanted = live.cx_test_state.speed_alarm == 1 ? kCxAlertStatus : kCxGoodStatus;
  if (wanted != status()) {
    set_status(wanted);
    redraw = true;
  }
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  boxes_[0].set_float_value(widget, units, 1, run.ground_speed);
  boxes_[4].set_float_value(widget, units, 1, run.rotational_speed);
  // A monotonic clock keeps the display time right when the wall clock is set.
  const int64_t now = clock_.monotonic_us();
  // Any difference in the target restarts the display time, so a target that is being stepped up
  // stays visible until it has settled.
  if (run.ground_speed_target != target_speed_) {
    target_speed_ = run.ground_speed_target;
    target_changed_us_ = now;
  }
  const TextArg empty;
  // Empties a box by giving it blank text and units. Each branch below fills at most one of boxes
  // 1 to 3 and clears the other two.
  const auto clear = [&](int box) { boxes_[box].set_text(widget, &empty, &empty); };
  // No timer is started here, so the line changes over at the first refresh after the time has
  // passed. At exactly kTargetShownUs the target is already gone.
  if (now - target_changed_us_ < kTargetShownUs) {
    boxes_[1].set_float_value(widget, units, 1, run.ground_speed_target);
    clear(2);
    clear(3);
  } else if (cx_torque_hidden(run)) {
    clear(1);
    clear(2);
    clear(3);
  } else {
    clear(1);
    // Small torques read as zero in either unit: 4.9 in-lb shows 0. The limit itself is shown, so
    // 5 in-lb reads 5, or 0.6 in N-m.
    if (run.meter_motor_torque < kCxSmallestShownTorque) {
      boxes_[2].set_float_value(widget, units, 1, 0.0f);
      clear(3);
    } else if (units == 1) {
      // Display unit 1 is metric and uses the row with one decimal. The value is passed in
      // inch-pounds in both branches, and the row's factor does the conversion.
      boxes_[3].set_float_value(widget, units, 1, run.meter_motor_torque);
      clear(2);
    } else {
      boxes_[2].set_float_value(widget, units, 1, run.meter_motor_torque);
      clear(3);
    }
  }
  if (redraw) queue_redraw();
}

void DashboardCalvexUltraSpeed::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (previous_run_) {
    refuse_cx_edit("The meter speed cannot be edited while a previous test run is selected.");
    return;
  }
  open_cx_setting(kCxMeterSpeedSetting);
}

// This tile subscribes to the statistics block without the meter block that the speed and vacuum
// tiles also follow.
DashboardCalvexUltraKRotorStatus::DashboardCalvexUltraKRotorStatus()
    : CalvexUltraBoxTile(60, cx_drive_rows.data(), cx_drive_layouts.data(), kCxUnitsBit, kCxStatisticsBit) {}

// Shows stability, current and duty cycle of the drive under test, which the test state names by
// its index.
void DashboardCalvexUltraKRotorStatus::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const int32_t drive = live.cx_test_state.motor_type;
  // The index is used in two arrays, so it must lie within both limits. A negative or too large
  // value means no known drive, and neither array is read.
  const bool known = drive >= 0 && drive < kGuiRecordRows && drive < kDiagDriveGroups;
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  float stability = 0.0f;
  float current = 0.0f;
  float duty_cycle = 0.0f;
  if (known) {
    // Only the first tank of the drive is read, and likewise the first entry of its diagnostics
    // group below.
    const vr_drive_tank_t& tank = live.drive_section_block.drive[static_cast<std::size_t>(drive)].tank[0];
    // The stability is turned from a fraction into a percentage, so 0.97 becomes 97.
    stability = drive_stability(tank) * kCxPercent;
    duty_cycle = drive_duty_cycle(tank) + kCxRoundToWhole;
    current = live.diagnostics.drive_groups[drive][0].c + kCxRoundToHundredth;
  }
  // For an unknown drive the zeros set above are passed as not valid, so they do not count as
  // measured values.
  const int valid = known ? 1 : 0;
  boxes_[0].set_float_value(widget, units, valid, stability);
  boxes_[1].set_float_value(widget, units, valid, current);
  boxes_[2].set_float_value(widget, units, valid, duty_cycle);
  if (force) queue_redraw();
}

}  // namespace Gui
