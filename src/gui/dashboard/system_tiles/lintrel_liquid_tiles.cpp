/*
 * Turns the liquid status record, the planter configuration and the field's prescriptions into the
 * text and colours of two tiles. Each update() reads the model afresh, fills the boxes and stores
 * the flags that release() later tests, so a touch acts on the state of the last update rather
 * than on the model. The status tile also keeps two status numbers, which its draw() paints as
 * backgrounds under the boxes.
 */
#include "gui/dashboard/system_tiles/lintrel_liquid_tiles.h"

#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/drives/drive_sections.h"
#include "config/values/value_utils.h"
#include "gui/dashboard/system_tiles/lintrel_liquid_tile_tables.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

// The constructors pass the tables as bare pointers with kBoxCount as the length, so a table of
// another size must stop the build.
static_assert(DashboardLNLiquid::kBoxCount == kLNLiquidBoxCount);
static_assert(DashboardLNLiquidStatus::kBoxCount == kLNLiquidStatusBoxCount);

namespace {

using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr uint32_t kLNLiquidTileId = 26;
constexpr uint32_t kLNLiquidStatusTileId = 27;
constexpr int kLintrelPrescriptionDrives = 10;
constexpr int kLintrelRateBox = 1;
constexpr RgbColor kLintrelBlack{0, 0, 0};

void set_translated(TextBox& box, GtkWidget* widget, const char* message_id) {
  const TextArg text = tile_text(message_id);
  box.set_text(widget, &text, nullptr);
}

int product_kind(GuiData data) {
  return veltrin::config::liquid_or_granular_drive_state(data->config().config.config());
}

// Without planting data the rate tile still shows its rate but cannot be green, while the status
// tile withholds both figures.
bool planting_data_missing(GuiData data) { return data->planting_data_record().kind == kReplayNothingRecorded; }

void open_liquid_control() { show_window(kLintrelLiquidControlWindow, 0, 0, 1, -1); }

}  // namespace

// Expects a per-acre rate and returns it unchanged unless metric is set; 10 gallons per acre of a
// fluid becomes about 93.5 litres per hectare.
double lintrel_displayed_rate(int product_kind, double rate_per_acre, bool metric) {
  if (!metric) return rate_per_acre;
  // Without a liquid or granular drive the rate is still per acre: shown
  // per hectare rather than as 0.
  const int kind =
      product_kind == DriveSection::VR_DRIVE_STATE_DISABLED ? DriveSection::VR_DRIVE_STATE_SEEDING : product_kind;
  return veltrin::config::rate_to_metric(kind, rate_per_acre);
}

bool lintrel_has_prescription(const veltrin::config::PlanterConfig& config,
                              const veltrin::protobuf::FieldConfig& field) {
  for (int drive = 0; drive < kLintrelPrescriptionDrives; ++drive) {
    // The first matching drive decides alone, by its tank 0: if drives 2 and 5 both match and only
    // drive 5 has an attribute, the result is false.
    if (!veltrin::config::is_liquid_or_granular_drive(config, drive)) continue;
    return !::FieldConfig::prescription_attribute_for_tank(field, static_cast<unsigned>(drive), 0).empty();
  }
  return false;
}

DashboardLNLiquid::DashboardLNLiquid() : BoxedTile(kLNLiquidTileId) {
  set_text_boxes(ln_liquid_rows.data(), ln_liquid_layouts.data(), boxes_, kBoxCount);
  set_status(8);
}

void DashboardLNLiquid::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x81400, 0x40010, 0, 0);
}

void DashboardLNLiquid::update(GuiData data, bool force) {
  if (!data) return;
  const int kind = product_kind(data);
  granular_ = kind == DriveSection::VR_DRIVE_STATE_GRANULAR;
  set_translated(boxes_[0], drawing_area(), granular_ ? "LN Granular" : "LN Liquid");
  sidedress_mode_ = data->system_mode_is_2();
  set_enabled(!sidedress_mode_);

  const GuiLiquidStatusRecord& liquid = data->live().liquid_status;
  const bool present = liquid.drive_configured != 0;
  const bool active = present && !planting_data_missing(data);
  const bool prescription = lintrel_has_prescription(data->config().config.config(), data->cff_selection().field());
  const uint8_t state = liquid.vr_mode;
  // The order of the tests sets the priority: grey without a configured drive, then red when
  // switched off, then yellow, else green. A default rate is yellow if the field has a
  // prescription, since it is not being followed, but green if there is none.
  RgbColor colour{0, 1, 0};
  if (!present) {
    colour = {0.5, 0.5, 0.5};
  } else if (state == kLintrelLiquidSwitchedOff) {
    colour = {1, 0, 0};
  } else if (!active || (state != kLintrelLiquidVariableRate && prescription)) {
    colour = {1, 1, 0};
  }
  boxes_[kLintrelRateBox].set_appearance(1, 1, 0, colour, kLintrelBlack);

  // The text has its own order, with the flow test ahead of the switch test, so a switched-off
  // drive without flow reads "Not Present" on red.
  const bool wide = size_class() == kWideTileClass;
  if (!present) {
    set_translated(boxes_[kLintrelRateBox], drawing_area(), wide ? "No Liquid" : "No\nLiquid");
  } else if (liquid.flow_present == 0) {
    set_translated(boxes_[kLintrelRateBox], drawing_area(), wide ? "Not Present" : "Not\nPresent");
  } else if (state == kLintrelLiquidSwitchedOff) {
    set_translated(boxes_[kLintrelRateBox], drawing_area(), "Switch\nOff");
  } else {
    const double rate = lintrel_displayed_rate(kind, liquid.target_rate, data->display_config().display_units == 1);
    show_rate_text(data, rate, prescription);
  }
  if (force) queue_redraw();
}

// Adds a label to the rate when a prescription exists and the state is default or variable rate,
// such as "Var Rate" above 12.3 for 12.34. In other cases the bare number goes through the box's
// own format.
void DashboardLNLiquid::show_rate_text(GuiData data, double rate, bool prescription) {
  const uint8_t state = data->live().liquid_status.vr_mode;
  TextBox& box = boxes_[kLintrelRateBox];
  if (prescription && (state == kLintrelLiquidDefaultRate || state == kLintrelLiquidVariableRate)) {
    const TextSpec format = tile_text(state == kLintrelLiquidDefaultRate ? "Dflt Rate\n%.1f" : "Var Rate\n%.1f");
    // The argument is built from this string's characters, so the string has to outlive the
    // set_text call.
    const std::string text = format_with_number(format, rate);
    const TextArg arg(text.c_str());
    box.set_text(drawing_area(), &arg, nullptr);
    return;
  }
  box.set_float_value(drawing_area(), data->display_config().display_units, 1, static_cast<float>(rate));
}

void DashboardLNLiquid::release(int32_t, GtkWidget*, GdkEventButton*) {
  // The flag starts out false, so a touch before the first update opens the window.
  if (!sidedress_mode_) open_liquid_control();
}

DashboardLNLiquidStatus::DashboardLNLiquidStatus() : BoxedTile(kLNLiquidStatusTileId) {
  set_text_boxes(ln_liquid_status_rows.data(), ln_liquid_status_layouts.data(), boxes_, kBoxCount);
}

void DashboardLNLiquidStatus::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0x81400, 0x40010, 0, 0);
}

void DashboardLNLiquidStatus::update(GuiData data, bool force) {
  if (!data) return;
  granular_ = product_kind(data) == DriveSection::VR_DRIVE_STATE_GRANULAR;
  // Read before set_enabled() overwrites it, so that a change of mode can be detected at the end
  // and redrawn.
  const bool was_enabled = enabled();
  set_enabled(!data->system_mode_is_2());
  const bool show = !planting_data_missing(data);
  // A granular product swaps the four pressure and rate boxes for the notice in box 4; the hidden
  // boxes are still filled below.
  for (int i = 0; i < 4; ++i) boxes_[i].set_hidden(granular_);
  boxes_[4].set_hidden(!granular_);

  const int display_units = data->display_config().display_units;
  const bool metric = display_units == 1;
  GtkWidget* widget = drawing_area();
  set_translated(boxes_[0], widget, metric ? "kPa" : "PSI");
  set_translated(boxes_[2], widget, metric ? "L / Hectare" : "Gal / Acre");
  const GuiLiquidStatusRecord& liquid = data->live().liquid_status;
  // Both figures are passed in psi and gallons per acre along with the display units; the metric
  // factors stand in the table rows.
  boxes_[1].set_float_value(widget, display_units, show && liquid.pressure_present != 0 ? 1 : 0,
                            liquid.smoothed_pressure);
  boxes_[3].set_float_value(widget, display_units, show && liquid.flow_present != 0 ? 1 : 0, liquid.smoothed_rate);

  // Compared before the stored values are replaced. The half colours come from these fields in
  // draw(), not from a box, so a change has to queue a redraw here.
  const bool statuses_changed = liquid.rate_status != rate_status_ || liquid.pressure_status != pressure_status_;
  rate_status_ = liquid.rate_status;
  pressure_status_ = liquid.pressure_status;
  if (force || statuses_changed || was_enabled != enabled()) queue_redraw();
}

int DashboardLNLiquidStatus::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  cairo_save(cr);
  const bool stacked = size_class == kSmallTileClass;
  const Rect rate = stacked ? Rect{rect.x, rect.y, rect.w, rect.h / 2} : Rect{rect.x, rect.y, rect.w / 2, rect.h};
  // The pressure half takes whatever the rate half leaves, so the two cover the tile without a gap
  // even if halving rounds down.
  const Rect pressure = stacked ? Rect{rect.x, rect.y + rate.h, rect.w, rect.h - rate.h}
                                : Rect{rect.x + rate.w, rect.y, rect.w - rate.w, rect.h};
  set_status_source_color(cr, rate_status_);
  cairo_rectangle(cr, rate.x, rate.y, rate.w, rate.h);
  cairo_fill(cr);
  set_status_source_color(cr, pressure_status_);
  cairo_rectangle(cr, pressure.x, pressure.y, pressure.w, pressure.h);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after both fills, which would otherwise cover the text, and after the restore, so the
  // status colour does not carry over.
  draw_text_boxes(cr);
  return status();
}

void DashboardLNLiquidStatus::release(int32_t, GtkWidget*, GdkEventButton*) {
  if (enabled()) open_liquid_control();
}

}  // namespace Gui
