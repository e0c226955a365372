// The status tiles' tables, refreshes and releases: network, planting
// speed, planting hybrids, CCS pressure, acres per hour and gyro.
#include "gui/dashboard/seeding_tiles/status_tiles.h"

#include <array>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "dataproc/replay/replay_state.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;

// Feet per mile and square feet per acre turn a speed in miles per hour and a width in feet into
// acres per hour.
constexpr double kFeetPerMile = 5280.0;
constexpr double kSquareFeetPerAcre = 43560.0;
constexpr int kHybridSlots = 4;
constexpr int kHybridNameLines = 3;
constexpr int kGyroStatusDetecting = 10;
constexpr int32_t kCCSDiagControlWindow = 138;
constexpr int32_t kGyroZeroingWindow = 152;

TileTextBoxFormat label_row(int32_t id) { return {id, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}}; }

// The caller gives the format, the metric factor and the unit texts for both systems. A factor of
// 1 with the same unit twice, as for kb/s and deg/s, makes the figure independent of the display
// units.
TileTextBoxFormat value_row(int32_t id, TextArg format, float factor, TextArg imperial, TextArg metric) {
  return {id, 0, kTileBoxGrey, kTileBlack, format, {}, 0.0f, factor, imperial, metric, "--"};
}

// A place without text leaves the content to update. Where the wording is fixed and differs by
// size, labelled puts it in the layout.
TileBoxPlace place(Rect rect, int font, int min_font, int units_step, int32_t halign = kTileBoxCentred) {
  return {{}, rect, halign, font, min_font, units_step};
}

TileBoxPlace labelled(const char* text, Rect rect, int font, int min_font, int units_step,
                      int32_t halign = kTileBoxCentred) {
  return {tile_text(text), rect, halign, font, min_font, units_step};
}

// In sidedress mode some tiles are disabled and others read a different configuration or width, so
// the refreshes ask again each time and do not store the answer.
bool sidedress(const GuiDataImpl& data) { return data.live().system_info.system_mode == kSidedressMode; }

// Network.

std::array<TileTextBoxFormat, DashboardNetwork::kBoxCount> network_rows = {{
    label_row(0),
    value_row(1, "%.1f", 1.0f, tile_text("kb/s"), tile_text("kb/s")),
    label_row(2),
    value_row(3, "%.1f", 1.0f, tile_text("kb/s"), tile_text("kb/s")),
}};

// The wide tile sets each caption to the left of its figure in two rows of 42. The small tile
// stacks all four boxes, with the receive pair above the transmit pair.
std::array<TileTextBoxLayout, DashboardNetwork::kBoxCount> network_layouts = {{
    wide_and_small_layout(0, labelled("Receive:", {0, 0, 76, 42}, 15, 10, 3, kTileBoxLeft),
                          labelled("Rx", {0, 0, 70, 17}, 14, 11, 3)),
    wide_and_small_layout(1, place({86, 0, 66, 42}, 21, 12, 6, kTileBoxLeft), place({0, 17, 70, 23}, 21, 12, 6)),
    wide_and_small_layout(2, labelled("Transmit:", {0, 42, 76, 42}, 15, 10, 3, kTileBoxLeft),
                          labelled("Tx", {0, 42, 70, 18}, 14, 11, 3)),
    wide_and_small_layout(3, place({86, 42, 66, 42}, 21, 12, 6, kTileBoxLeft), place({0, 59, 70, 23}, 21, 12, 6)),
}};

// Planting speed.

std::array<TileTextBoxFormat, DashboardPlantingSpeed::kBoxCount> planting_speed_rows = {{
    label_row(0),
    label_row(1),
    value_row(2, "%.1f", kMilesToKilometres, {}, {}),
}};

// The ids do not follow the order on the screen: the figure, box 2, lies at 34 to 66 and the
// units, box 1, start below it at 66.
std::array<TileTextBoxLayout, DashboardPlantingSpeed::kBoxCount> planting_speed_layouts = {{
    wide_and_small_layout(0, labelled("Planting Speed", {0, 0, 164, 34}, 21, 13, 6),
                          labelled("Planting\nSpeed", {0, 0, 81, 34}, 15, 10, 3)),
    wide_and_small_layout(1, place({0, 66, 164, 20}, 21, 13, 6), place({0, 66, 81, 20}, 15, 10, 3)),
    wide_and_small_layout(2, place({0, 34, 164, 32}, 28, 16, 6), place({0, 34, 81, 32}, 26, 16, 6)),
}};

// The speed's row has no unit texts, so update writes the units into a box of their own. The
// returned reference points to a function-local static and stays valid after the call.
const TextArg& speed_units(bool metric) {
  static TextArg kilometres = tile_text("km/h");
  static TextArg miles = tile_text("mph");
  return metric ? kilometres : miles;
}

// Planting hybrids.

std::array<TileTextBoxFormat, DashboardPlantingHybrids::kBoxCount> hybrid_rows = {{
    label_row(0),
    {1, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, "--"},
}};

std::array<TileTextBoxLayout, DashboardPlantingHybrids::kBoxCount> hybrid_layouts = {{
    wide_and_small_layout(0, labelled("Hybrids", {1, 0, 152, 21}, 21, 13, 6),
                          labelled("Hybrids", {0, 2, 70, 20}, 15, 10, 3)),
    wide_and_small_layout(1, place({1, 21, 152, 59}, 28, 16, 6), place({0, 21, 70, 66}, 26, 16, 6)),
}};

// CCS pressure. Its value arrives in inches of water and is shown in kPa
// in metric units.

TileTextBoxFormat bar_row(int32_t id) { return {id, 1, kTileGreen, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}}; }

std::array<TileTextBoxFormat, DashboardCCSPressure::kBoxCount> ccs_rows = {{
    label_row(0),
    label_row(1),
    value_row(2, "%.1f", kInchesOfWaterToKilopascals, tile_text(" inH2O"), tile_text("kPa")),
    bar_row(3),
    bar_row(4),
}};

// In the wide tile box 1 gets an empty rectangle, since the whole title fits in box 0. The two
// bars sit side by side without a gap: 1 plus 75 gives 76 in the wide tile, and 1 plus 34 gives 35
// in the small one.
std::array<TileTextBoxLayout, DashboardCCSPressure::kBoxCount> ccs_layouts = {{
    wide_and_small_layout(0, place({1, 0, 152, 38}, 21, 13, 6), place({0, 2, 70, 18}, 15, 10, 3)),
    wide_and_small_layout(1, place({}, 0, 0, 0), place({0, 21, 70, 18}, 15, 10, 3)),
    wide_and_small_layout(2, place({1, 38, 152, 28}, 28, 16, 6), place({0, 40, 70, 28}, 26, 16, 6)),
    wide_and_small_layout(3, place({1, 71, 75, 8}, 0, 0, 0), place({1, 69, 34, 8}, 0, 0, 0)),
    wide_and_small_layout(4, place({76, 71, 75, 8}, 0, 0, 0), place({35, 69, 35, 8}, 0, 0, 0)),
}};

// Any non-zero status byte counts as good, so the bar does not tell different non-zero values
// apart.
RgbColor status_bar_colour(uint8_t status_byte) { return status_byte != 0 ? kTileGreen : kTileRed; }

// Acres per hour.

std::array<TileTextBoxFormat, DashboardAcresPerHour::kBoxCount> acres_per_hour_rows = {{
    label_row(0),
    value_row(1, "%.2f", kAcresToHectares, {}, {}),
}};

// Both sizes leave the title room for two lines, which the metric wording needs in the wide tile
// too.
std::array<TileTextBoxLayout, DashboardAcresPerHour::kBoxCount> acres_per_hour_layouts = {{
    wide_and_small_layout(0, place({1, 0, 152, 38}, 21, 13, 6), place({0, 2, 70, 37}, 15, 10, 3)),
    wide_and_small_layout(1, place({1, 38, 152, 42}, 26, 16, 6), place({0, 40, 70, 38}, 26, 16, 6)),
}};

// Gyro.

std::array<TileTextBoxFormat, DashboardGyro::kBoxCount> gyro_rows = {{
    label_row(0),
    value_row(1, tile_text("%.2f"), 1.0f, tile_text(" deg/s"), tile_text(" deg/s")),
}};

std::array<TileTextBoxLayout, DashboardGyro::kBoxCount> gyro_layouts = {{
    wide_and_small_layout(0, labelled("Gyro", {1, 0, 152, 38}, 21, 13, 6), labelled("Gyro", {0, 2, 70, 37}, 15, 10, 3)),
    wide_and_small_layout(1, place({1, 38, 152, 42}, 28, 16, 6), place({0, 40, 70, 38}, 26, 12, 6)),
}};

}  // namespace

DashboardNetwork::DashboardNetwork() : BoxedTile(kNetworkTileId) {
  set_text_boxes(network_rows.data(), network_layouts.data(), boxes_, kBoxCount);
}

void DashboardNetwork::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x10, 0, 0, 0);
}

void DashboardNetwork::update(GuiData data, bool force) {
  if (!data) return;
  const int units = data->display_config().display_units;
  boxes_[1].set_float_value(drawing_area(), units, 0, 0.0f);
  boxes_[3].set_float_value(drawing_area(), units, 0, 0.0f);
  if (force) queue_redraw();
}

DashboardPlantingSpeed::DashboardPlantingSpeed() : BoxedTile(kPlantingSpeedTileId) {
  set_text_boxes(planting_speed_rows.data(), planting_speed_layouts.data(), boxes_, kBoxCount);
}

void DashboardPlantingSpeed::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x1000, 0x50000, 0, 0);
}

void DashboardPlantingSpeed::update(GuiData data, bool force) {
  if (!data) return;
  // The tile is switched off in sidedress mode, but the boxes are still refreshed, so they hold
  // current content when the mode changes back.
  set_enabled(!sidedress(*data));
  const int units = data->display_config().display_units;
  boxes_[1].set_text(drawing_area(), speed_units(units == 1));
  const ReplayState& planting = data->planting_data_record();
  // The speed comes from the planting data record, not from the live speed. Its validity therefore
  // depends on a record having been found, and speed_valid plays no part here.
  boxes_[2].set_float_value(drawing_area(), units, planting.kind == kReplayRecordFound ? 1 : 0, planting.ground_speed);
  if (force) queue_redraw();
}

DashboardPlantingHybrids::DashboardPlantingHybrids() : BoxedTile(kPlantingHybridsTileId) {
  set_text_boxes(hybrid_rows.data(), hybrid_layouts.data(), boxes_, kBoxCount);
  // Hybrid names can be long, so the box may wrap them over up to three lines.
  boxes_[1].set_wrap_lines(kHybridNameLines);
}

void DashboardPlantingHybrids::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x80400, 0x60000, 0, 0);
}

// The name box has three outcomes: the name of the one assigned hybrid, "Mixed" for more than one,
// or "--" when nothing is assigned or the speed is not valid.
void DashboardPlantingHybrids::update(GuiData data, bool force) {
  if (!data) return;
  // In sidedress mode the hybrids are those of the replay configuration, and otherwise those of
  // the current one. The title, the crop and the names are all read from the configuration chosen
  // here.
  const PlanterConfig& config =
      sidedress(*data) ? data->replay_config().config.config() : data->config().config.config();
  static TextArg hybrid = tile_text("Hybrid");
  static TextArg variety = tile_text("Variety");
  GtkWidget* area = drawing_area();
  boxes_[0].set_text(area, veltrin::config::crop_seed_is_hybrid(config) ? hybrid : variety);

  const bool speed = speed_valid(*data);
  const auto& crop = veltrin::config::active_crop(config);
  const std::string* name = nullptr;
  bool mixed = false;
  // The loop stops at four slots or at the crop's last entry, whichever comes first.
  for (int slot = 0; slot < kHybridSlots && slot < crop.seed_hybrid_size(); ++slot) {
    const PlanterConfig_Crop_SeedHybrid& entry = crop.seed_hybrid(slot);
    if (entry.rows() == PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE) continue;
    if (name == nullptr) {
      // The pointer refers to the string inside the config and is used within this refresh only.
      name = &entry.ryzel().name();
      continue;
    }
    // Reaching this line means a second slot has rows, which settles the matter. The names are not
    // compared, so two slots with the same name still count as mixed. Slots of none, A and B take
    // A as the name and stop at B. Without a valid speed mixed stays false, and the box falls
    // through to "--".
    mixed = speed;
    break;
  }
  static TextArg mixed_text = tile_text("Mixed");
  if (mixed) {
    boxes_[1].set_text(area, mixed_text);
  } else if (name != nullptr && speed) {
    boxes_[1].set_text(area, TextArg(name->c_str()));
  } else {
    boxes_[1].set_text(area, TextArg("--"));
  }
  if (force) queue_redraw();
}

void DashboardPlantingHybrids::release(int32_t, GtkWidget*, GdkEventButton*) { open_tile_window(kSetupTabWindow); }

DashboardCCSPressure::DashboardCCSPressure() : BoxedTile(kCCSPressureTileId) {
  set_text_boxes(ccs_rows.data(), ccs_layouts.data(), boxes_, kBoxCount);
}

void DashboardCCSPressure::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x81400, 0x40080, 0, 0);
}

void DashboardCCSPressure::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const GuiCpmVacuumControlBlock& ccs = live.ccs_vacuum_record;
  // Presence is kept in a member because release needs it later and receives no data of its own.
  present_ = ccs_wm_present_bits(live.system_info) != 0;
  set_enabled(!sidedress(*data));
  GtkWidget* area = drawing_area();
  static TextArg short_title = tile_text("CCS");
  static TextArg pressure = tile_text("Pressure");
  static TextArg title = tile_text("CCS Pressure");
  // The title is chosen anew on each refresh to match the tile's current size. The small tile
  // splits it over boxes 0 and 1, and the wide one clears box 1 so that no second half is left
  // over.
  if (size_class() == kSmallTileClass) {
    boxes_[0].set_text(area, short_title);
    boxes_[1].set_text(area, pressure);
  } else {
    boxes_[0].set_text(area, title);
    boxes_[1].set_text(area, TextArg());
  }
  bool redraw = force;
  // Without the module the status is forced to 0, whatever the pressure record still holds.
  const int status_now = present_ ? ccs.present : 0;
  if (status_now != status()) {
    set_status(status_now);
    redraw = true;
  }
  // This has to follow set_status, since status() must already be the new one. A negative pressure
  // gives no valid figure, and neither does NaN, for which the comparison is false.
  const bool valid = status_shows_figure(status()) && ccs.ccs_pressure >= 0.0f && speed_valid(*data);
  boxes_[2].set_float_value(area, data->display_config().display_units, valid ? 1 : 0, ccs.ccs_pressure);
  // The bars are coloured from their status bytes even when the pressure has no valid figure, so
  // they can be red or green beside "--".
  boxes_[3].set_appearance(1, 1, 0, status_bar_colour(ccs.pcs_status[0]), kTileBlack);
  boxes_[4].set_appearance(1, 1, 0, status_bar_colour(ccs.pcs_status[1]), kTileBlack);
  if (redraw) queue_redraw();
}

void DashboardCCSPressure::release(int32_t, GtkWidget*, GdkEventButton*) {
  // Both conditions date from the latest refresh. A press does nothing while the module is absent
  // or the status is one that shows no figure.
  if (status_shows_figure(status()) && present_) show_window(kCCSDiagControlWindow, -1, -1, 1, -1);
}

DashboardAcresPerHour::DashboardAcresPerHour() : BoxedTile(kAcresPerHourTileId) {
  set_text_boxes(acres_per_hour_rows.data(), acres_per_hour_layouts.data(), boxes_, kBoxCount);
}

void DashboardAcresPerHour::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x40001400, 0, 0, 0);
}

void DashboardAcresPerHour::update(GuiData data, bool force) {
  if (!data) return;
  const int units = data->display_config().display_units;
  static TextArg metric = tile_text("Hectares\nPer Hour");
  static TextArg wide = tile_text("Acres Per Hour");
  static TextArg small = tile_text("Acres\nPer Hour");
  GtkWidget* area = drawing_area();
  // The metric title is the same in both sizes, while the acres title has a one-line form for the
  // wide tile.
  boxes_[0].set_text(area, units == 1 ? metric : size_class() == kWideTileClass ? wide : small);
  const PlanterConfig& config = data->config().config.config();
  // The working width depends on the mode, but both widths come from the current configuration;
  // the replay configuration is not used here, unlike in the hybrids tile.
  const double width =
      sidedress(*data) ? config.sidedress().effective_width() : config.planter().effective_planter_width();
  // Speed times width gives the area covered in an hour. At 5 mph and 60 ft that is 5 * 60 * 5280
  // = 1,584,000 square feet, and divided by 43,560 about 36.4 acres per hour. The box's factor
  // turns this into hectares for metric units.
  const double acres_per_hour = data->live().gps_state.current_speed * width * kFeetPerMile / kSquareFeetPerAcre;
  boxes_[1].set_float_value(area, units, speed_valid(*data) ? 1 : 0, static_cast<float>(acres_per_hour));
  if (force) queue_redraw();
}

DashboardGyro::DashboardGyro() : BoxedTile(kGyroTileId) {
  set_text_boxes(gyro_rows.data(), gyro_layouts.data(), boxes_, kBoxCount);
}

void DashboardGyro::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x41000, 0x4, 0, 0);
}

// The chain below picks a title for box 0, a message or figure for box 1, and a status. The checks
// run from the outside in: speed, module, system status, then the gyro's own state. The first one
// that applies hides the later ones.
void DashboardGyro::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const vr_drive_state_t& drives = live.drive_section_block;
  const uint8_t present = gyro_present(drives);
  const uint8_t state = gyro_state(drives);
  const float turn_rate = gyro_turn_rate(drives);
  GtkWidget* area = drawing_area();
  static TextArg title = tile_text("Gyro");
  static TextArg right = tile_text("right turn");
  static TextArg left = tile_text("left turn");
  static TextArg no_pdm = tile_text("No PDM");
  static TextArg detect = tile_text("detect");
  static TextArg missing = tile_text("Missing");
  static TextArg not_zeroed = tile_text("Not Zeroed");
  static TextArg invalid = tile_text("Invalid");
  const TextArg* label = &title;
  // A null text means that box 1 needs no message, either because it was already given its figure
  // or was marked invalid, or because no branch applied.
  const TextArg* text = nullptr;
  // Starting from the current status lets the branches that set none leave it alone. An invalid
  // speed therefore blanks the figure without changing the tile's status, and so does a state
  // above 3, which also leaves box 1 as it was.
  int status_now = status();
  if (!speed_valid(*data)) {
    boxes_[1].set_invalid();
  } else if (pdm_present_bits(live.system_info) == 0) {
    text = &no_pdm;
    status_now = 1;
  } else if (live.system_info.system_status == 0) {
    text = &detect;
    status_now = kGyroStatusDetecting;
  } else if (present == 0) {
    text = &no_pdm;
    status_now = 6;
  } else if (state == 0) {
    text = &missing;
    status_now = 6;
  } else if (state == 1) {
    text = &not_zeroed;
    status_now = 4;
  } else if (state == 2) {
    // The direction moves into the title, so the figure is shown without its sign: -2.5 reads
    // "left turn" with 2.50 deg/s. A rate of exactly 0 keeps the title "Gyro".
    if (turn_rate > 0) label = &right;
    if (turn_rate < 0) label = &left;
    boxes_[1].set_float_value(area, data->display_config().display_units, 1, std::fabs(turn_rate));
    status_now = 1;
  } else if (state == 3) {
    text = &invalid;
    status_now = 4;
  }
  boxes_[0].set_text(area, *label);
  // The null test is needed because the measuring branch has already filled box 1 and leaves no
  // text to dereference.
  if (text != nullptr) boxes_[1].set_text(area, *text);
  bool redraw = force;
  // The status is applied once, after the chain, so a refresh that ends in the same status queues
  // no redraw unless forced.
  if (status_now != status()) {
    set_status(status_now);
    redraw = true;
  }
  if (redraw) queue_redraw();
}

void DashboardGyro::release(int32_t, GtkWidget*, GdkEventButton*) {
  // The zeroing screen opens according to the status stored by the last refresh, so a press is
  // ignored in a status that shows no figure.
  if (status_shows_figure(status())) open_tile_window(kGyroZeroingWindow);
}

}  // namespace Gui
