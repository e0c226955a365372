/*
 * Shows and runs the control center for planter downforce, in a Kalvorn or a Nimbrel layout chosen
 * from the configuration. update() copies settings and live data into members, lays the screen out
 * again when system, mode or enable state changed, refreshes texts and queues redraws; draw() then
 * paints from those members and from the current data. A tap goes through apply_choice(), which
 * changes something at once or returns the id of an editor; open_editor() fills that editor and
 * apply_value() stores what was typed. Settings are changed through setup_change_set(), while
 * enable and hold go to data processing as packets, so the screen shows their effect when a later
 * update() reads it back.
 */
#include "gui/downforce/down_force/down_force_control_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config/down_force/down_force_profiles.h"
#include "config/edits/down_force/down_force_edits.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/planter/planter_texts.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "dataproc/down_force/nimbrel_settings_snapshot.h"
#include "dataproc/lift/planter_lift_state.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/downforce/down_force/down_force_chart.h"
#include "gui/downforce/down_force/down_force_target_text.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_popup.h"
#include "packets/gui_row_event_flags.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;
using cfg::PlanterConfig;
using cfg::ValidationResult;
using Control = DownForceControlScreen;
using DownForce = cfg::PlanterConfig_DownForce;
using Nimbrel = cfg::PlanterConfig_Nimbrel;

// Configuration, display settings, units, the slow blink, system status,
// the two downforce blocks; the lift state.
constexpr uint32_t kControlMask0 = 0x400 | 0x800 | 0x1000 | kSlowBlinkBit | 0x40000 | 0x4000000 | 0x8000000;
constexpr uint32_t kControlMask1 = 0x400000;
constexpr int32_t kCenterContentStyle = 9;
constexpr int32_t kCenterPictureStyle = 11;
constexpr int32_t kCenterPanelStyle = 12;
constexpr int32_t kCenterDownForceSetupWindow = 20;
constexpr int32_t kCenterKalvornDiagnosticsWindow = 91;
// Modes number 0 to 4, and the button of a mode is kFirstModeButton plus its number, so the order
// of the buttons must follow the order of the modes.
constexpr int kCenterModeCount = 5;
constexpr int kCenterModeRowX = 24;
constexpr int kCenterModeRowY = 201;
// Four slots fit: they start at 24, 156, 288 and 420, and the last ends at 420 + 96 = 516, which
// is kCenterModeRowRight. Four are enough because the current mode gets no button.
constexpr int kCenterModeStep = 132;
constexpr int kCenterModeW = 96;
constexpr int kCenterModeH = 72;
constexpr int kCenterModeRowRight = 516;
// Counted in the unit on display, so one press means 10 of whatever the operator sees;
// step_target() converts before storing.
constexpr float kCenterTargetStep = 10.0f;
// Fewest active load cells with which an automatic mode may be chosen; see
// automatic_mode_refused().
constexpr int kCenterKalvornMinLoadCells = 1;
constexpr int kCenterNimbrelMinLoadCells = 3;
constexpr int kCenterWhiteText = 1;
constexpr int kCenterGreyText = 3;
constexpr int kCenterYellowText = 8;
// Event numbers that browse_up() looks up before it enables control.
constexpr int32_t kCenterMissingLiftSupplySensor = 922;
constexpr int32_t kCenterMissingPdmSrm = 901;
constexpr RgbColor kCenterModeOn{0, 1, 0};
constexpr RgbColor kCenterModeOff{1, 1, 0};
constexpr RgbColor kCenterGreyedText{0.5, 0.5, 0.5};
constexpr RgbColor kCenterGreyedValueText{0.25, 0.25, 0.25};
constexpr RgbColor kCenterGreyedValueFill{0.5, 0.5, 0.5};
constexpr RgbColor kCenterValueFill{0.878, 0.878, 0.878};
constexpr RgbColor kCenterHoursFlash{0, 1, 0};

// Kalvorn's text comes first and Nimbrel's second; choose_mode() picks by that position.
const char* const kCenterLoadCellRefusal[] = {
    "Automatic control modes are currently disabled due to not having enough active load cells. Kalvorn can still "
    "operate in manual mode.  Resolve the concerns with the load cells or add more.",
    "Automatic control modes are currently disabled due to not having enough active load cells. Nimbrel can still "
    "operate in manual mode.  Resolve the concerns with the load cells or add more."};

// Multiplying by this factor turns pounds into kilograms, and dividing turns a metric step back
// into pounds. It is read from a limit table, so no second copy of the constant has to be kept in
// step here.
double center_lbs_to_kg() { return cfg::PlanterConfig_CTNimbrel_control_max_force_limits().factor; }
double center_psi_to_kpa() { return cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits().factor; }

// Rounds to the nearest whole number rather than cutting off: 99.6 gives "100". A small negative
// such as -0.4 reads "-0".
std::string center_whole_text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

std::string center_tenths_text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// "%.0f lbs", or "%.0f kg" of the pounds in metric units.
std::string center_force_text(float lbs, bool metric) {
  return metric ? center_whole_text(lbs * center_lbs_to_kg()) + " kg" : center_whole_text(lbs) + " lbs";
}

// A spring type that does both jobs passes this test and the lift test. A type that matches none
// of the three named values passes neither, which greys both sides.
bool center_down_adjustable_for(int air_spring_type) {
  return air_spring_type == Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY ||
         air_spring_type == Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT;
}

bool center_lift_adjustable_for(int air_spring_type) {
  return air_spring_type == Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT ||
         air_spring_type == Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY;
}

// Hiding is itself a style, so the button's own style is lost while it is hidden and the caller
// has to pass it on each call.
void center_show_as(SettingButton& button, GtkWidget* widget, bool shown, int style) {
  button.set_style(widget, shown ? style : kHiddenButtonStyle, 0);
}

// Whether the rectangle meets the area the expose paints; only what it
// meets is drawn.
bool center_in_clip(cairo_t* cr, const Rect& r) {
  // The extents are the box around the whole clip, so a rectangle lying between two separate
  // damaged areas also counts as met; that costs some extra drawing but leaves nothing out. Edges
  // that merely touch do not count: the gauge region ends at x = 6 + 396 = 402, and a clip
  // starting at 402 misses it.
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  return r.x < x2 && r.x + r.w > x1 && r.y < y2 && r.y + r.h > y1;
}

// The title bar and the button column. The chart, mode row and gauge regions start below y = 51
// and end at x = 534 or less, so redrawing one of them alone does not repaint the frame.
constexpr Rect kCenterFrameTitle{0, 0, 640, 51};
constexpr Rect kCenterFrameColumn{539, 0, 101, 480};

}  // namespace

// Buttons and boxes are addressed by index, so the descriptor tables must keep the order of the
// index constants. draw() walks both arrays from the front, which puts a later entry on top where
// two overlap.
DownForceControlScreen::DownForceControlScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = down_force_control_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  std::array<TextBoxDescriptor, kBoxes> boxes = down_force_control_boxes();
  set_text_boxes(boxes.data(), boxes_.data(), kBoxes);
}

DownForceControlScreen::~DownForceControlScreen() {
  // The subscription holds a pointer to this screen, so it has to end before the object does.
  // There is nothing to undo when the shared data is already gone.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& DownForceControlScreen::config() const {
  // Without data this is protobuf's shared default message, so callers can read settings without a
  // null check and simply see default values.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void DownForceControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  // The title follows kalvorn_ as it stands at this point; update() sets it again if it finds the
  // other system configured.
  show_with_params(data, widget);
  set_title(TextSpec{0, kalvorn_ ? "Kalvorn Control Center" : "Nimbrel Control Center", nullptr});
  if (data) data->register_subscriber(this, window_id(), kControlMask0, kControlMask1, 0, 0);
}

void DownForceControlScreen::queue_region(const Rect& region) {
  // Does nothing while there is no drawing area, so callers may queue regions at any time.
  if (drawing_area() != nullptr) gtk_widget_queue_draw_area(drawing_area(), region.x, region.y, region.w, region.h);
}

void DownForceControlScreen::update(GuiData data, int first) {
  // The old system and the old layout are saved first, because the lines below overwrite kalvorn_
  // and layout() overwrites laid_out_system_, and both are compared afterwards.
  const PlanterConfig& current = config();
  const bool was_kalvorn = kalvorn_;
  const int was_system = laid_out_system_;
  kalvorn_ = cfg::is_kalvorn_down_force(current);
  int enabled = 0;
  // Without data, enabled stays 0 and the mode reads "Disabled", while units, availability, ground
  // contact, margin and load cell count keep their last values.
  if (data) {
    metric_ = data->display_config().display_units == 1;
    const GuiDisplayData& live = data->live();
    control_available_ = down_force_control_available(live.system_info);
    enabled = live.down_force_control_block.enabled != 0 ? 1 : 0;
    ground_contact_ = live.down_force.average_ground_contact;
    margin_ = live.down_force.average_margin;
    active_load_cells_ = live.down_force.active_sensors;
  }
  const int mode = current.down_force().control_mode();
  // Must be worked out before the two members are overwritten below. A negative laid_out_system_
  // means no layout has been made yet; it equals neither 0 nor 1, so the first pass always lays
  // out.
  const bool changed = enabled != control_enabled_ || mode != control_mode_ || was_system != (kalvorn_ ? 1 : 0);
  control_enabled_ = enabled;
  control_mode_ = mode;
  if (was_kalvorn != kalvorn_) {
    set_title(TextSpec{0, kalvorn_ ? "Kalvorn Control Center" : "Nimbrel Control Center", nullptr});
  }
  // The compressor buttons are hidden on a Kalvorn system, so their values are refreshed for
  // Nimbrel only.
  if (!kalvorn_) show_compressor(current, data);
  if (changed) layout();
  // Called on every update, not from layout(), because the lift override setting can change
  // without touching anything that "changed" compares.
  show_lift_override(current);
  const float kalvorn_target = data ? data->live().down_force_control_block.margin_target : 0.0f;
  // The Nimbrel zone comes from the configuration and is not compared here, so its chart is queued
  // on each update. The value kept in drawn_kalvorn_target_ also seeds the number pad, which
  // therefore opens with the figure the chart shows.
  if (!kalvorn_ || kalvorn_target != drawn_kalvorn_target_) {
    drawn_kalvorn_target_ = kalvorn_target;
    queue_region(kDownForceChartRegion);
  }
  show_targets(current);
  show_texts(current, data);
  if (!kalvorn_) queue_region(kDownForceGaugeRegion);
  update_enter_label();
  // Has to follow layout(), which updates laid_out_system_. A switch between systems repaints
  // everything because title, buttons and gauges all differ; the very first layout is not such a
  // switch and relies on "first" instead.
  const bool whole = first == 1 || (was_system >= 0 && was_system != laid_out_system_);
  if (whole && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void DownForceControlScreen::layout() {
  GtkWidget* widget = drawing_area();
  ++layout_count_;
  // Records which system the buttons now suit; update() compares it to notice a switch.
  laid_out_system_ = kalvorn_ ? 1 : 0;
  const bool enabled = control_enabled_ == 1;
  TextBox& mode_value = button(kModeButton).value_box();
  if (enabled) {
    // The name is held in a local so that the pointer handed to TextArg stays valid during
    // set_text().
    const std::string name = cfg::kDownForceControlModeNames.name(control_mode_).translated();
    mode_value.set_text(widget, TextArg(name.c_str()));
    mode_value.set_style_colors(1, kCenterModeOn, kBlack);
  } else {
    mode_value.set_text(widget, TextArg(TextSpec{0, "Disabled", nullptr}));
    mode_value.set_style_colors(1, kCenterModeOff, kBlack);
  }
  place_mode_buttons();
  const bool manual = control_mode_ == DownForce::CONTROL_MODE_MANUAL;
  const bool custom = control_mode_ == DownForce::CONTROL_MODE_CUSTOM;
  // Walks the button ids from the down target to the lift down arrow, so those ids must stay
  // consecutive. The two target buttons are panels with a value and the rest are pictures; all of
  // them belong to Manual mode.
  for (int b = kDownTargetButton; b <= kLiftDownButton; ++b) {
    const bool panel = b == kDownTargetButton || b == kLiftTargetButton;
    center_show_as(button(b), widget, manual, panel ? kCenterPanelStyle : kCenterPictureStyle);
  }
  for (int i = kDownLabelBox; i <= kLiftValueBox; ++i) box(i).set_hidden(!manual);
  // In Manual mode the operator sets pressures directly, so the Kalvorn force target is shown in
  // the other modes only.
  center_show_as(button(kKalvornTargetButton), widget, kalvorn_ && !manual, kCenterPanelStyle);
  center_show_as(button(kLoadPinButton), widget, kalvorn_, kCenterPictureStyle);
  center_show_as(button(kDetailsButton), widget, kalvorn_, kCenterPictureStyle);
  box(kSupplyBox).set_hidden(!kalvorn_);
  for (int b = kCompressorHoursButton; b <= kAutoHoursButton; ++b)
    center_show_as(button(b), widget, !kalvorn_, kCenterPanelStyle);
  // Left and right move the target and apply to both systems. Stretch and squeeze change a width,
  // which the Nimbrel zone has and the single Kalvorn marker does not.
  center_show_as(button(kLeftButton), widget, custom, kCenterPictureStyle);
  center_show_as(button(kRightButton), widget, custom, kCenterPictureStyle);
  center_show_as(button(kStretchButton), widget, custom && !kalvorn_, kCenterPictureStyle);
  center_show_as(button(kSqueezeButton), widget, custom && !kalvorn_, kCenterPictureStyle);
  // Covers the mode value beside the chart as well as the chart, so pixels left over from the
  // previous mode are painted over.
  queue_region(kDownForceChartAndModeRegion);
  queue_region(kDownForceModeRowRegion);
}

void DownForceControlScreen::place_mode_buttons() {
  // Packs the buttons of the modes that are not current from the left, without a gap. With mode 1
  // current, modes 0, 2, 3 and 4 land at x = 24, 156, 288 and 420.
  GtkWidget* widget = drawing_area();
  int slot = 0;
  for (int mode = 0; mode < kCenterModeCount; ++mode) {
    SettingButton& mode_button = button(kFirstModeButton + mode);
    // The current mode takes no slot, so slot is advanced only after this test.
    if (mode == control_mode_) {
      center_show_as(mode_button, widget, false, kCenterPictureStyle);
      continue;
    }
    const Rect place{kCenterModeRowX + slot * kCenterModeStep, kCenterModeRowY, kCenterModeW, kCenterModeH};
    ++slot;
    mode_button.set_rect(place, nullptr);
    // Matters when control_mode_ matches none of the five: no button is skipped, the fifth would
    // start at 24 + 4 * 132 = 552 and end at 648, past 516, and so it is hidden.
    center_show_as(mode_button, widget, place.x + place.w <= kCenterModeRowRight, kCenterPictureStyle);
  }
}

void DownForceControlScreen::show_lift_override(const PlanterConfig& current) {
  GtkWidget* widget = drawing_area();
  // All four conditions must hold: a Kalvorn system, control enabled, a mode other than Manual,
  // and lift override set to manual in the configuration.
  const bool shown = kalvorn_ && control_enabled_ == 1 && control_mode_ != DownForce::CONTROL_MODE_MANUAL &&
                     current.kalvorn().lift_override_mode() == cfg::PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_MANUAL;
  center_show_as(button(kLiftOverrideButton), widget, shown, kCenterPanelStyle);
  center_show_as(button(kLiftOverrideUpButton), widget, shown, kCenterPictureStyle);
  center_show_as(button(kLiftOverrideDownButton), widget, shown, kCenterPictureStyle);
}

void DownForceControlScreen::show_compressor(const PlanterConfig& current, GuiData data) {
  GtkWidget* widget = drawing_area();
  // The hour counters come from their own snapshot and not from the live control block, so they
  // are filled even when there is no data.
  NimbrelHourCounters hours{};
  nimbrel_settings_snapshot(hours);
  const DownForceControlState* control = data ? &data->live().down_force_control_block : nullptr;
  const bool running = control != nullptr && control->compressor_running != 0;
  // The fill alternates with the blink phase while the compressor runs. The subscription includes
  // the slow blink bit so that phase changes can bring an update here.
  const bool flash = running && data && data->blink_phase_slow() == 0;
  TextBox& hours_value = button(kCompressorHoursButton).value_box();
  hours_value.set_style_colors(1, flash ? kCenterHoursFlash : kCenterValueFill, kBlack);
  hours_value.set_text(widget, TextArg(center_tenths_text(hours.compressor_on_time).c_str()));
  const float duty = control != nullptr ? control->compressor_duty_cycle : 0.0f;
  button(kDutyCycleButton).value_box().set_text(widget, TextArg((center_whole_text(duty) + " %").c_str()));
  const float fahrenheit = control != nullptr ? control->compressor_temperature : 0.0f;
  // The reading is in Fahrenheit: 77 becomes (77 - 32) * 5 / 9 = 25 C. The missing-data value of 0
  // is converted like a reading, giving "-18 C" or "0 F".
  const std::string temperature =
      metric_ ? center_whole_text((fahrenheit - 32.0) * 5.0 / 9.0) + " C" : center_whole_text(fahrenheit) + " F";
  button(kAirTempButton).value_box().set_text(widget, TextArg(temperature.c_str()));
  const bool hydraulic = current.nimbrel().compressor_type() == Nimbrel::COMPRESSOR_TYPE_HYDRAULIC;
  SettingButton& voltage = button(kVoltageButton);
  // Both cases set every colour they use, since the boxes keep their style between updates and the
  // compressor type can be changed while the screen is up.
  voltage.label_box().set_colors(kBoxGrey, hydraulic ? kCenterGreyedText : kWhite);
  // A hydraulic compressor has no voltage to show, so the field is greyed and reads "--" rather
  // than a misleading 0.0 V.
  if (hydraulic) {
    voltage.value_box().set_style_colors(1, kCenterGreyedValueFill, kCenterGreyedValueText);
    voltage.value_box().set_text(widget, TextArg("--"));
  } else {
    const float volts = control != nullptr ? control->compressor_voltage : 0.0f;
    voltage.value_box().set_style_colors(1, kCenterValueFill, kBlack);
    voltage.value_box().set_text(widget, TextArg((center_tenths_text(volts) + " V").c_str()));
  }
  button(kAutoHoursButton).value_box().set_text(widget, TextArg(center_tenths_text(hours.auto_control_hours).c_str()));
}

void DownForceControlScreen::show_targets(const PlanterConfig& current) {
  const int air_springs = current.nimbrel().air_spring_type();
  // Kept in members because apply_choice() consults the down flag when a target button is tapped.
  down_adjustable_ = center_down_adjustable_for(air_springs);
  lift_adjustable_ = center_lift_adjustable_for(air_springs);
  // The target and both of its arrows share one validity, so a side that the air springs cannot
  // drive is disabled as a group.
  for (const int b : {kDownTargetButton, kDownUpButton, kDownDownButton}) button(b).set_validity(down_adjustable_);
  for (const int b : {kLiftTargetButton, kLiftUpButton, kLiftDownButton}) button(b).set_validity(lift_adjustable_);
  box(kDownLabelBox).set_colors(kBoxGrey, down_adjustable_ ? kWhite : kCenterGreyedText);
  box(kLiftLabelBox).set_colors(kBoxGrey, lift_adjustable_ ? kWhite : kCenterGreyedText);
  box(kDownValueBox)
      .set_style_colors(1, down_adjustable_ ? kCenterValueFill : kCenterGreyedValueFill,
                        down_adjustable_ ? kBlack : kCenterGreyedValueText);
  box(kLiftValueBox)
      .set_style_colors(1, lift_adjustable_ ? kCenterValueFill : kCenterGreyedValueFill,
                        lift_adjustable_ ? kBlack : kCenterGreyedValueText);
}

void DownForceControlScreen::show_texts(const PlanterConfig& current, GuiData data) {
  GtkWidget* widget = drawing_area();
  const DownForceControlState* control = data ? &data->live().down_force_control_block : nullptr;
  const auto& down_force = current.down_force();
  // The last argument is true for text on the screen and false in open_editor(), where the text
  // goes into a number pad. The argument before it selects the lift side.
  const std::string down = format_down_force_target(current, metric_, down_force.down_pressure_target(), false, true);
  box(kDownValueBox).set_text(widget, TextArg(down.c_str()));
  const std::string lift = format_down_force_target(current, metric_, down_force.lift_pressure_target(), true, true);
  box(kLiftValueBox).set_text(widget, TextArg(lift.c_str()));
  const std::string lift_state = data ? lift_state_of(data->live().lift_state).text() : std::string("--");
  // An absent pressure stays distinct from a measured 0: the first reads "--", the second "0 psi".
  const std::optional<float> supply = control != nullptr ? reported_supply_pressure(*control) : std::nullopt;
  // snprintf() bounds the text to this buffer, so an overlong lift state would be cut short and
  // not overrun it.
  char supply_text[128];
  if (!supply) {
    std::snprintf(supply_text, sizeof supply_text, "Lift Switch: %s\nKalvorn Supply: --", lift_state.c_str());
  } else if (metric_) {
    std::snprintf(supply_text, sizeof supply_text, "Lift Switch: %s\nKalvorn Supply: %.0f kPa", lift_state.c_str(),
                  *supply * center_psi_to_kpa());
  } else {
    std::snprintf(supply_text, sizeof supply_text, "Lift Switch: %s\nKalvorn Supply: %.0f psi", lift_state.c_str(),
                  static_cast<double>(*supply));
  }
  box(kSupplyBox).set_text(widget, TextArg(supply_text));
  // Forces are held in pounds and center_force_text() converts them for display. Without data the
  // target reads as 0.
  const float target = control != nullptr ? control->margin_target : 0.0f;
  button(kKalvornTargetButton).value_box().set_text(widget, TextArg(center_force_text(target, metric_).c_str()));
  button(kLiftOverrideButton)
      .value_box()
      .set_text(widget, TextArg(center_force_text(down_force.lift_override_force(), metric_).c_str()));
}

void DownForceControlScreen::draw(cairo_t* cr) {
  if (center_in_clip(cr, kCenterFrameTitle) || center_in_clip(cr, kCenterFrameColumn)) draw_frame(cr);
  // The background goes down first because everything after it is painted on top, including an
  // open selection window.
  draw_button(cr, kConfigContent, kCenterContentStyle, 0);
  // An open selection window takes the place of the normal content, so buttons, chart and gauges
  // are skipped. The navigation labels are refreshed when its draw() returns true.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  for (SettingButton& b : buttons_) {
    if (center_in_clip(cr, b.rect())) b.draw(cr);
  }
  for (TextBox& b : boxes_) {
    if (!b.hidden() && center_in_clip(cr, b.rect())) b.draw(cr);
  }
  // Texts are matched to their kept boxes by the order of drawing, so counting must start over for
  // each expose. Chart and gauges have separate stores because either may be clipped away alone;
  // with one store, a skipped chart would shift the gauge texts into other boxes and force them to
  // be laid out again.
  chart_texts_.restart();
  gauge_texts_.restart();
  DownForceChartState chart;
  chart.kalvorn = kalvorn_;
  chart.metric = metric_;
  chart.control_enabled = control_enabled_ == 1;
  chart.custom_mode = control_mode_ == DownForce::CONTROL_MODE_CUSTOM;
  // The value noted by update() is used, not the live one, so the marker agrees with the target
  // for which the redraw was queued.
  chart.kalvorn_target_lbs = drawn_kalvorn_target_;
  chart.ground_contact = ground_contact_;
  chart.margin_lbs = margin_;
  // Null on a Kalvorn system, whose target is a single marker. Otherwise the band belongs to the
  // configured profile and is used during this draw only.
  chart.zone = kalvorn_ ? nullptr : cfg::down_force_target_band(config());
  // Manual mode has no chart; layout() shows the pressure targets and their arrows instead.
  if (control_mode_ != DownForce::CONTROL_MODE_MANUAL && center_in_clip(cr, kDownForceChartAndModeRegion)) {
    draw_down_force_chart(cr, chart, chart_texts_);
  }
  draw_down_force_separators(cr, kalvorn_);
  if (kalvorn_ || !center_in_clip(cr, kDownForceGaugeRegion)) return;
  const int air_springs = config().nimbrel().air_spring_type();
  const DownForceControlState* control = data() ? &data()->live().down_force_control_block : nullptr;
  // Reads one field of the control block through a member pointer and gives 0 without data, so the
  // gauges still appear, with empty readings.
  const auto value = [control](float DownForceControlState::*field) { return control != nullptr ? control->*field : 0.0f; };
  // The tank target is a setting and comes from the configuration, whereas the down and lift
  // targets come from the live control block. The gauges stand 132 pixels apart, and three of them
  // fill the region from 6 to 402.
  draw_air_gauge(
      cr, 6,
      {"Tank", value(&DownForceControlState::tank_pressure), config().nimbrel().tank_pressure_target(), false, true},
      metric_, gauge_texts_);
  draw_air_gauge(cr, 138,
                 {"Down", value(&DownForceControlState::down_pressure),
                  value(&DownForceControlState::down_pressure_target), !center_down_adjustable_for(air_springs), false},
                 metric_, gauge_texts_);
  draw_air_gauge(cr, 270,
                 {"Lift", value(&DownForceControlState::lift_pressure),
                  value(&DownForceControlState::lift_pressure_target), !center_lift_adjustable_for(air_springs), false},
                 metric_, gauge_texts_);
}

void DownForceControlScreen::update_enter_label() {
  // While an editor is open the buttons navigate in it, so the labels below must not replace its
  // own.
  if (selection_window().is_open()) {
    update_nav_buttons();
    return;
  }
  const DownForceControlState* control = data() ? &data()->live().down_force_control_block : nullptr;
  // The order of the tests decides the label: an active hold wins over a pending auto hold, and
  // the countdown is shown when neither applies. browse_enter() ignores the button in the same
  // cases that grey it here, except that missing data greys it too.
  if (kalvorn_) {
    set_enter_button(kCenterWhiteText, 0, TextSpec{0, "Kalvorn\nDiag", nullptr});
  } else if (!control_available_ || control_enabled_ != 1 || control == nullptr) {
    set_enter_button(kCenterGreyText, 0, TextSpec{0, " Hold ", nullptr});
  } else if (control->active != 0) {
    set_enter_button(kCenterWhiteText, 0, TextSpec{0, "Hold", nullptr});
  } else if (control->auto_hold != 0) {
    set_enter_button(kCenterYellowText, 0, TextSpec{0, "Cancel\nAuto\nHold", nullptr});
  } else {
    // Adding 0.49 before rounding makes a started second count as whole: 3.2 becomes 3.69 and
    // reads "4 sec", while exactly 3 becomes 3.49 and stays "3 sec".
    const std::string seconds = center_whole_text(control->hold_time_remaining + 0.49) + " sec";
    set_enter_text(TextSpec{0, "Hold\n", nullptr}, TextArg(seconds.c_str()));
  }
  if (!control_available_) {
    set_up_button(TextSpec{0, "Enable\nControl", nullptr}, kCenterGreyText, 0);
  } else if (control_enabled_ == 1) {
    set_up_button(TextSpec{0, "Disable\nControl", nullptr}, kCenterWhiteText, 0);
  } else {
    set_up_button(TextSpec{0, "Enable\nControl", nullptr}, kCenterYellowText, 0);
  }
  set_down_button(TextSpec{0, "Setup", nullptr}, kCenterWhiteText, 0);
}

void DownForceControlScreen::open_number_entry(int item, const char* title, const std::string& text) {
  // The text is set after opening, so that it goes into the pad just opened. It carries no unit,
  // because scroll() and apply_value() read it back as a number.
  selection_window().open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  selection_window().set_edit_text(-1, text.c_str());
}

void DownForceControlScreen::open_editor(int item, int) {
  const PlanterConfig& current = config();
  const auto& down_force = current.down_force();
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kModeList:
      editor.open(item, selection_mode::kGrid, TextSpec{0, "Control Mode", nullptr}.translated(), -1, -1);
      fill_selection_from_names(editor, kControlModeListNames, control_mode_);
      break;
    case kDownTargetEntry:
      open_number_entry(item, "Down Force Target",
                        format_down_force_target(current, metric_, down_force.down_pressure_target(), false, false));
      break;
    case kKalvornTargetEntry:
      // The stored target is in pounds, so it is converted to the displayed unit before it is
      // offered for editing.
      open_number_entry(
          item, "Kalvorn Target",
          center_whole_text(metric_ ? drawn_kalvorn_target_ * center_lbs_to_kg() : drawn_kalvorn_target_));
      break;
    case kLiftTargetEntry:
      open_number_entry(item, "Lift Force Target",
                        format_down_force_target(current, metric_, down_force.lift_pressure_target(), true, false));
      break;
    case kLiftOverrideEntry:
      open_number_entry(item, "Lift Force Override Target",
                        center_whole_text(metric_ ? down_force.lift_override_force() * center_lbs_to_kg()
                                                  : down_force.lift_override_force()));
      break;
    default:
      // Id 0 and ids without an editor close the window.
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

bool DownForceControlScreen::automatic_mode_refused() {
  // With events disabled the load cell count is not checked. The flag is read from the Nimbrel
  // settings for both systems.
  if (config().nimbrel().disable_events()) return false;
  // Two active load cells are enough for Kalvorn, which needs 1, but not for Nimbrel, which needs
  // 3.
  return active_load_cells_ < (kalvorn_ ? kCenterKalvornMinLoadCells : kCenterNimbrelMinLoadCells);
}

int DownForceControlScreen::choose_mode(int mode, EditResult* result) {
  // Manual mode skips the load cell check, so the operator can fall back to it however few cells
  // are active.
  if (mode != DownForce::CONTROL_MODE_MANUAL && automatic_mode_refused()) {
    result->ok = false;
    result->message = TextSpec{0, kCenterLoadCellRefusal[kalvorn_ ? 0 : 1], nullptr}.translated();
    return -1;
  }
  // control_mode_ is left alone here; update() takes the new mode from the configuration and then
  // lays the screen out again.
  const ValidationResult verdict =
      cfg::set_down_force_control_mode(setup_change_set(), static_cast<DownForce::ControlMode>(mode));
  result->ok = verdict.ok;
  result->message = verdict.message;
  return verdict.ok ? 0 : -1;
}

int DownForceControlScreen::step_target(int button_index, EditResult* result) {
  const PlanterConfig& current = config();
  ValidationResult verdict;
  switch (button_index) {
    case kDownUpButton:
    case kDownDownButton: {
      const float units = button_index == kDownUpButton ? kCenterTargetStep : -kCenterTargetStep;
      const float pressure = current.down_force().down_pressure_target();
      // The setter takes a target and a change. A step passes -1 as the target together with a
      // change, while apply_value() passes the typed target with a change of 0. The step is made
      // in displayed units, so the change is the stepped pressure minus the present one.
      verdict = cfg::set_down_force_down_pressure_target(
          setup_change_set(), -1.0f, stepped_down_force_pressure(current, metric_, false, pressure, units) - pressure);
      break;
    }
    case kLiftUpButton:
    case kLiftDownButton: {
      const float units = button_index == kLiftUpButton ? kCenterTargetStep : -kCenterTargetStep;
      const float pressure = current.down_force().lift_pressure_target();
      verdict = cfg::set_down_force_lift_pressure_target(
          setup_change_set(), -1.0f, stepped_down_force_pressure(current, metric_, true, pressure, units) - pressure);
      break;
    }
    case kLeftButton:
    case kRightButton:
      // The last argument moves the custom target left or right; the one before it stretches or
      // squeezes it. Each press changes one of them by a single step.
      verdict = cfg::step_down_force_custom_control(setup_change_set(), 0, button_index == kLeftButton ? -1 : 1);
      break;
    case kStretchButton:
    case kSqueezeButton:
      verdict = cfg::step_down_force_custom_control(setup_change_set(), button_index == kStretchButton ? -1 : 1, 0);
      break;
    case kLiftOverrideUpButton:
    case kLiftOverrideDownButton: {
      // The force is stored in pounds, so a metric step of 10 kg is divided by the factor to get
      // its equivalent in pounds.
      const float pounds = metric_ ? static_cast<float>(kCenterTargetStep / center_lbs_to_kg()) : kCenterTargetStep;
      verdict = cfg::set_down_force_lift_override_force(setup_change_set(), -1.0f,
                                                        button_index == kLiftOverrideUpButton ? pounds : -pounds);
      break;
    }
    default:
      // A button that steps nothing leaves the result untouched.
      return 0;
  }
  result->ok = verdict.ok;
  result->message = verdict.message;
  // Returns 0 even after a refusal, since no editor is to open; the refusal travels in the result.
  return 0;
}

int DownForceControlScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                         EditResult* result) {
  // The return value names the editor to be open next, with 0 for none. Returning the same item
  // keeps the list up, which happens on a tap outside the rows, an unknown mode or a refused one.
  if (item == kModeList) {
    if (row < 0) return item;
    // The row's stored value is the mode; the row number need not match it.
    const int mode = selection_window().item_value(row);
    if (mode < 0 || mode >= kCenterModeCount) return item;
    return choose_mode(mode, result) == 0 ? 0 : item;
  }
  if (item != 0) return item;
  switch (button_index) {
    case kKalvornTargetButton:
      // The Kalvorn target can be typed in Custom mode only; in the other modes the panel just
      // displays it.
      return control_mode_ == DownForce::CONTROL_MODE_CUSTOM ? kKalvornTargetEntry : 0;
    case kDownTargetButton:
      return down_adjustable_ ? kDownTargetEntry : 0;
    case kLiftTargetButton:
      return kLiftTargetEntry;
    case kLiftOverrideButton:
      return kLiftOverrideEntry;
    case kFirstModeButton:
    case kFirstModeButton + 1:
    case kFirstModeButton + 2:
    case kFirstModeButton + 3:
    case kManualModeButton:
      // The distance from the first mode button is the mode number, the same rule by which
      // place_mode_buttons() finds its buttons.
      choose_mode(button_index - kFirstModeButton, result);
      return 0;
    default:
      return step_target(button_index, result);
  }
}

int DownForceControlScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  // The range test needs the four number editors to have consecutive ids, with the down target
  // first and the lift override last.
  if (item < kDownTargetEntry || item > kLiftOverrideEntry) return item;
  const PlanterConfig& current = config();
  const std::string_view typed_text = text != nullptr ? text : "";
  if (item == kDownTargetEntry || item == kLiftTargetEntry) {
    const bool lift = item == kLiftTargetEntry;
    // The pressure targets are typed in displayed units and turned into stored ones with the help
    // of the configuration, and typed_down_force_target() also judges them. A rejected entry is
    // reported before any setter is called.
    const cfg::TypedValue<float> typed = typed_down_force_target(current, metric_, lift, typed_text);
    if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
    return edit_outcome(lift ? cfg::set_down_force_lift_pressure_target(setup_change_set(), typed.stored, 0.0f)
                             : cfg::set_down_force_down_pressure_target(setup_change_set(), typed.stored, 0.0f),
                        item, result);
  }
  const bool margin = item == kKalvornTargetEntry;
  // The limits of the margin target depend on the configuration and are resolved for it now; those
  // of the lift override force come straight from their table.
  const cfg::ValueLimits<float> limits =
      margin ? cfg::limits_for_config(&cfg::PlanterConfig_CTDownForce_margin_target_limits, current)
             : cfg::PlanterConfig_CTDownForce_lift_override_force_limits();
  const cfg::TypedValue<float> typed = cfg::typed_value(limits, typed_text);
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  return edit_outcome(margin ? cfg::set_down_force_margin_target(setup_change_set(), typed.stored)
                             : cfg::set_down_force_lift_override_force(setup_change_set(), typed.stored, 0.0f),
                      item, result);
}

int DownForceControlScreen::scroll(int direction, int accelerated) {
  const int item = selection_window().active_item();
  // Returns 0 when the scroll is not used, so only the down and lift pressure editors respond to
  // it.
  if (!selection_window().is_open() || (item != kDownTargetEntry && item != kLiftTargetEntry)) return 0;
  double value = 0.0;
  // Empty or unreadable text counts as 0, so scrolling still gives a valid number.
  if (!cfg::read_typed_number(selection_window().edit_text(), &value)) value = 0.0;
  const auto [low, high] = down_force_target_shown_range(config(), metric_, item == kLiftTargetEntry);
  // An accelerated step up from 45 gives 65, then the range for the displayed unit applies. Only
  // the edit text changes here; the setting changes when the entry is accepted.
  value = std::clamp(value + (accelerated != 0 ? 20.0 : 10.0) * direction, low, high);
  selection_window().set_edit_text(-1, center_whole_text(value).c_str());
  return 1;
}

void DownForceControlScreen::post_enable(bool enable) {
  // This is a request: control_enabled_ stays as it is until update() sees the new state in the
  // control block, so the labels show what the system does and not what was asked.
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  packet->command.set_enable_control(enable);
  ThreadComm::data_proc_in_post(packet);
}

void DownForceControlScreen::post_hold_request() {
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  packet->command.set_issue_hold_request(true);
  ThreadComm::data_proc_in_post(packet);
}

void DownForceControlScreen::browse_enter() {
  if (kalvorn_) {
    show_window(kCenterKalvornDiagnosticsWindow, 0, 0, 1, -1);
    return;
  }
  // The same request goes out whether the button reads "Hold", a countdown or "Cancel Auto Hold";
  // the label tells the operator what it will mean at that moment.
  if (control_available_ && control_enabled_ == 1) post_hold_request();
}

void DownForceControlScreen::browse_up() {
  // Switching off is done at once, without a question; the checks below concern switching on.
  if (control_enabled_ == 1) {
    post_enable(false);
    return;
  }
  const PlanterConfig& current = config();
  const RowEventFlags* flags = data() ? &data()->live().srm_events : nullptr;
  const bool lift_sensor_missing =
      flags != nullptr && row_event_flag(*flags, kCenterMissingLiftSupplySensor, 0, -1) != 0;
  const bool pdm_srm_missing = flags != nullptr && row_event_flag(*flags, kCenterMissingPdmSrm, 0, -1) != 0;
  // The operator is asked first only if a needed sensor or module is reported missing on a Kalvorn
  // system or one with electric drives. When both are missing, the text names the lift supply
  // sensor. Without data neither counts as missing.
  if ((kalvorn_ || ThreadComm::has_electric_drives(current)) && (lift_sensor_missing || pdm_srm_missing)) {
    Popup popup;
    popup.set_text(TextSpec{0,
                            lift_sensor_missing
                                ? "Are you sure that you want to enable Kalvorn control?\n\nThe lift supply pressure "
                                  "sensor is missing. See the diagnose page for details."
                                : "Are you sure that you want to enable Kalvorn control?\n\nThe SRM in the PDM is "
                                  "missing. See the diagnose page for details.",
                            nullptr});
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    // The tag comes back with the answer. Nothing is enabled here; on_popup_answer() does that
    // after a "Yes".
    popup.set_screen_callback(kEnableTag);
    popup.post();
    return;
  }
  post_enable(true);
}

void DownForceControlScreen::on_popup_answer(int tag, int answer) {
  constexpr int kYesButton = 1;
  // The state is tested again because control may have been enabled while the question was on
  // screen.
  if (tag == kEnableTag && answer == kYesButton && control_enabled_ != 1) post_enable(true);
}

void DownForceControlScreen::browse_down() { show_window(kCenterDownForceSetupWindow, -1, 0, 1, -1); }

void DownForceControlScreen::back() { back_from_setup_editor(*this); }

}  // namespace Gui
