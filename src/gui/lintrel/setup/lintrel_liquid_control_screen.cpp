/*
 * Polls the live records on every update into member fields, derives the screen's state from them
 * and turns the operator's presses into commands and saved settings. update() first refreshes the
 * cached status, units, product kind and availability flags, and the show_ helpers, draw() and the
 * button handlers then work from that cache. Presses pass through apply_choice(), which either
 * explains a refusal in a popup, opens another window or hands a new mode or rate to apply(). The
 * Enter button takes a separate path and posts a switch packet. Rates are held in stored units and
 * converted only at the display and at the step buttons.
 */
#include "gui/lintrel/setup/lintrel_liquid_control_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/drives/drive_sections.h"
#include "config/rates/rate_mode_edits.h"
#include "config/values/value_utils.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using veltrin::protobuf::VariableRateCommand;
using LiquidControl = LintrelLiquidControlScreen;
using LiquidDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using LiquidVRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;

constexpr uint32_t kLiquidControlMask0 = 0x401402;
constexpr uint32_t kLiquidControlMask1 = 0x16;
constexpr int kLiquidPanelStyle = 9;
constexpr int kLiquidTitleStyle = 10;
constexpr int kLiquidRaised = 11;
constexpr int kLiquidDisplay = 12;
constexpr int kLiquidFrameStyle = 1;
constexpr int kLiquidSidedressMode = 2;
constexpr int kLiquidStateColour = 3;
constexpr int kLiquidActiveColour = 8;
constexpr int kLiquidOffColour = 1;
constexpr int kLiquidCalibrationWindow = 109;
constexpr int kTerravoExpressWindow = 83;
constexpr int kLiquidDriveMotorWindow = 40;
// These item numbers tell the calibration window which of its entries to open.
constexpr int kLiquidSpinItem = 0;
constexpr int kLiquidSetPointsItem = 1;
constexpr int kLiquidSensorItem = 3;
constexpr int kMapSizeClass = 0;
constexpr int kChartSizeClass = 11;
constexpr Rect kLiquidMapRect{179, 61, 184, 180};
constexpr Rect kLiquidChartRect{6, 390, 530, 100};
// The area that is queued for redraw when the state changes; it holds the map and figures in the
// automatic view and the set points in the manual view.
constexpr Rect kLiquidMiddleColumn{171, 51, 200, 329};
constexpr Rect kLiquidFlowPanel{398, 61, 111, 100};
constexpr Rect kLiquidPressurePanel{398, 171, 111, 100};
// Each frame encloses a heading and its figure from the box table: 18 for the heading plus 54 for
// the figure gives the height of 72.
constexpr Rect kLiquidFigureFrames[] = {{175, 301, 62, 72}, {241, 301, 62, 72}, {307, 301, 62, 72}};
constexpr Rect kLiquidOutlines[] = {{1, 281, 170, 99}, {371, 281, 170, 99}, {171, 50, 200, 329}};
constexpr double kLiquidChartFrame = 10.0;
constexpr double kLiquidChartFrameGap = 5.0;
constexpr double kLiquidVeilAlpha = 0.6;
constexpr uint8_t kPopulationNoData = 13;
// Both caps mean the same density: 1,000,000 per acre is about 2,471,053 per hectare.
constexpr double kImperialPopulationCap = 1000000.0;
constexpr double kMetricPopulationCap = 2471053.0;
constexpr double kLiquidPerHectare = 2.47105;
constexpr RgbColor kLiquidGrey{0.5, 0.5, 0.5};
constexpr RgbColor kLiquidRed{1, 0, 0};
constexpr RgbColor kLiquidGreen{0, 1, 0};
constexpr RgbColor kLiquidYellow{1, 1, 0};

void popup_text(const char* message_id) {
  Popup popup;
  popup.set_text(TextSpec{0, message_id, nullptr});
  popup.post();
}

void post_liquid_switch(int32_t value) {
  auto* packet =
      static_cast<PlanterControlValuePacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlValuePacket)));
  // When no packet can be allocated the request is dropped and the drive keeps its state; the
  // operator can press again.
  if (packet == nullptr) return;
  *packet = {PLANTER_CONTROL_IN_LIQUID_SWITCH, value};
  ThreadComm::planter_control_in_post(packet);
}

bool is_manual(uint8_t mode) { return mode == kLintrelLiquidManualRate; }

// The tiles come from a shared collection and may be null, so callers test the pointer before each
// use.
DashboardButton* liquid_map_tile() { return DashboardButtonCollection::button(kMapTileId); }
DashboardButton* liquid_chart_tile() { return DashboardButtonCollection::button(kPopulationChartTileId); }

}  // namespace

// Binds the descriptor tables to the widget arrays. The box rows are copied into a member first,
// and the boxes are set up from that copy. Boxes 1, 3 and 5 are the fixed headings above the
// population, singulation and spacing figures, so their text is set once here, with a null widget
// because the drawing area is handed over only in show_screen().
LintrelLiquidControlScreen::LintrelLiquidControlScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_(kLintrelLiquidControlBoxes) {
  set_setting_buttons(kLintrelLiquidControlButtons.data(), buttons_.data(), kLintrelLiquidControlButtonCount);
  set_text_boxes(box_rows_.data(), boxes_.data(), kLintrelLiquidControlBoxCount);
  for (int i = kFirstSetPoint; i < kFirstSetPoint + kSetPoints; ++i) {
    button(i).label_box().set_alternate_colors(kLiquidGrey, kLiquidGrey);
  }
  text_box(1).set_text(nullptr, TextArg(TextSpec{0, "Population", nullptr}));
  text_box(3).set_text(nullptr, TextArg(TextSpec{0, "Singulation", nullptr}));
  text_box(5).set_text(nullptr, TextArg(TextSpec{0, "Spacing", nullptr}));
}

LintrelLiquidControlScreen::~LintrelLiquidControlScreen() {
  // The data object was given this screen's pointer in show_screen(), so it has to be released
  // before the screen goes away. The data may already be gone, hence the test.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default message while no data is attached, so callers can read fields without
// a null test and get the defaults.
const PlanterConfig& LintrelLiquidControlScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// Depends on product_kind_, which update() refreshes; before the first update it reflects the
// initial value 0.
bool LintrelLiquidControlScreen::granular() const {
  return product_kind_ == LiquidDriveSection::VR_DRIVE_STATE_GRANULAR;
}

// One manual mode out of the two is enough to switch the whole screen to the manual layout.
bool LintrelLiquidControlScreen::manual_view() const {
  return is_manual(status_.vr_mode) || is_manual(status_.second_vr_mode);
}

// Enter may switch the drive only when the module is present, reports a mode and has its drive
// flag set. update_enter_label() and browse_enter() share this test so that the label and the
// action agree.
bool LintrelLiquidControlScreen::lintrel_ready() const {
  return lnm_present_ && status_.vr_mode != 0 && status_.drive_flag_bit0 != 0;
}

// Converts for display only. The result must not go back into apply(), which expects stored units.
double LintrelLiquidControlScreen::to_display_rate(double stored) const {
  return metric_ ? veltrin::config::rate_to_metric(product_kind_, stored) : stored;
}

void LintrelLiquidControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // The boxes were built without a widget and need the drawing area before update() starts
  // changing their text.
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title_style(kLiquidTitleStyle);
  // The title uses the product kind known so far; update() sets it again on its first run and
  // whenever the kind changes.
  set_title(TextArg(granular() ? TextSpec{0, "LN Granular Control", nullptr}
                               : TextSpec{0, "LN Liquid Control", nullptr}));
  selection_window().init(window_id(), drawing_area(), {1, 51, 540, 329});
  if (data) data->register_subscriber(this, window_id(), kLiquidControlMask0, kLiquidControlMask1, 0, 0);
  if (DashboardButton* map = liquid_map_tile()) {
    map->place(window_id(), drawing_area(), data, kMapSizeClass, kLiquidMapRect);
  }
  if (DashboardButton* chart = liquid_chart_tile()) {
    chart->place(window_id(), drawing_area(), data, kChartSizeClass, kLiquidChartRect);
  }
}

// Copies the live values into the members before anything is shown, because the helpers below read
// only those members for mode, units and product. The shown_ fields hold what was last put on
// screen, which limits relabelling and redrawing to real changes. Without data nothing is touched,
// and first_update_ stays set for the next call.
void LintrelLiquidControlScreen::update(GuiData data, int redraw) {
  if (!data) return;
  GtkWidget* widget = drawing_area();
  const GuiDisplayData& live = data->live();
  lnm_present_ = live.system_info.lnm1_active == 1;
  metric_ = data->display_config().display_units == 1;
  sidedress_ = live.system_info.system_mode == kLiquidSidedressMode;
  // Sidedressing has its own status block of the same layout, so everything after this line works
  // the same for both modes.
  status_ = sidedress_ ? live.sidedress_lintrel_liquid_block : live.liquid_status;
  product_kind_ = veltrin::config::liquid_or_granular_drive_state(config());
  // Sidedress mode counts as having a sensor even when neither flow nor pressure is reported.
  sensor_available_ = status_.flow_present != 0 || status_.pressure_present != 0 || sidedress_;
  // This comes from the seed drive's block, not from status_: the seeding switch can be off while
  // the liquid drive reports another mode.
  seeding_switch_off_ = live.drive_section_block.vr_mode == kLintrelLiquidSwitchedOff;
  const auto& field = data->cff_selection().field();
  // A prescription counts as available when the name for the current mode is not empty; one
  // assigned for planting does not serve sidedressing.
  rx_available_ = sidedress_ ? !field.sidedress_prescription_name().empty() : !field.prescription_name().empty();

  if (first_update_ || granular() != shown_granular_) {
    shown_granular_ = granular();
    set_title(TextArg(granular() ? TextSpec{0, "LN Granular Control", nullptr}
                                 : TextSpec{0, "LN Liquid Control", nullptr}));
    button(kSpinButton)
        .label_box()
        .set_text(widget, TextArg(granular() ? TextSpec{0, "Spin Granular\nMotor", nullptr}
                                             : TextSpec{0, "Spin Liquid\nMotor", nullptr}));
  }
  // The step is shown as configured, without conversion, since it is kept in the operator's
  // display units; apply_choice() converts it when it is used.
  const double increment = config().variable_rate().liquid_quick_adjust_increment();
  button(kPlusButton)
      .label_box()
      .set_text(widget, TextArg(format_with_number(TextSpec{0, "+%.01f\nAdjust", nullptr}, increment).c_str()));
  button(kMinusButton)
      .label_box()
      .set_text(widget, TextArg(format_with_number(TextSpec{0, "-%.01f\nAdjust", nullptr}, increment).c_str()));

  // The mode colour and Enter label depend on exactly these values, so any one of them changing
  // refreshes both. Leaving an input out of this test would leave a stale label on screen.
  const bool motor_ready = status_.drive_flag_bit0 != 0;
  if (first_update_ || lnm_present_ != shown_lnm_present_ || motor_ready != shown_motor_ready_ ||
      status_.vr_mode != shown_mode_ || status_.second_vr_mode != shown_mode2_ ||
      rx_available_ != shown_rx_available_ || seeding_switch_off_ != shown_switch_off_) {
    shown_lnm_present_ = lnm_present_;
    shown_motor_ready_ = motor_ready;
    shown_mode_ = status_.vr_mode;
    shown_mode2_ = status_.second_vr_mode;
    shown_rx_available_ = rx_available_;
    shown_switch_off_ = seeding_switch_off_;
    show_state_line();
    queue_content_redraw(kLiquidMiddleColumn);
    update_enter_label();
  }
  show_rates();
  show_figures(data);
  show_layout();
  // The comparison has to come before the shown_ fields are overwritten below, or a change would
  // never be seen. The two status values are also the panel styles in draw(), so a change needs a
  // repaint of the whole area.
  const bool panels_changed = status_.rate_status != shown_flow_style_ ||
                              status_.pressure_status != shown_pressure_style_ ||
                              sensor_available_ != shown_sensor_available_;
  shown_flow_style_ = status_.rate_status;
  shown_pressure_style_ = status_.pressure_status;
  shown_sensor_available_ = sensor_available_;
  if (DashboardButton* map = liquid_map_tile()) map->update(data, redraw == 1);
  if (DashboardButton* chart = liquid_chart_tile()) chart->update(data, redraw == 1);
  if ((redraw == 1 || panels_changed) && widget != nullptr) gtk_widget_queue_draw(widget);
  // Cleared last, because both change tests above use it to force the first labelling.
  first_update_ = false;
}

// Picks the text by priority: a missing module hides a missing drive, which in turn hides the
// mode. A mode that matches none of the tests keeps the initial "Manual". Manual is yellow when a
// prescription could be used instead and green when there is none.
void LintrelLiquidControlScreen::show_state_line() {
  TextSpec text{0, "Manual", nullptr};
  RgbColor background = rx_available_ ? kLiquidYellow : kLiquidGreen;
  RgbColor foreground = kBlack;
  if (!lnm_present_ || status_.vr_mode == 0) {
    text = {0, "No LNM", nullptr};
    background = kLiquidGrey;
  } else if (status_.drive_flag_bit0 == 0) {
    text = {0, "No Liquid", nullptr};
    background = kLiquidGrey;
  } else if (status_.vr_mode == kLintrelLiquidSwitchedOff) {
    text = {0, "Switch Off", nullptr};
    background = kLiquidRed;
    foreground = kWhite;
  } else if (status_.vr_mode == kLintrelLiquidVariableRate) {
    text = {0, "Enabled", nullptr};
    background = kLiquidGreen;
  } else if (status_.vr_mode == kLintrelLiquidDefaultRate) {
    text = {0, "Dflt Rate", nullptr};
    background = kLiquidYellow;
  }
  TextBox& value = button(kStateButton).value_box();
  value.set_text(drawing_area(), TextArg(text));
  value.set_colors(background, foreground);
}

// Fills only the group of fields that goes with the current view. A configured drive outside
// manual gets its current and next prescription rates; otherwise the manual rate and the set
// points are filled. Visibility is decided separately in show_layout().
void LintrelLiquidControlScreen::show_rates() {
  GtkWidget* widget = drawing_area();
  if (status_.drive_configured != 0 && !manual_view()) {
    // The value is already in display units here, so the units argument stays 0 and the box does
    // not have to convert.
    button(kCurrentRxButton)
        .value_box()
        .set_float_value(widget, 0, 1, static_cast<float>(to_display_rate(status_.target_rate)));
    button(kNextRxButton)
        .value_box()
        .set_float_value(widget, 0, 1, static_cast<float>(to_display_rate(status_.second_rate)));
    return;
  }
  text_box(kManualRateBox).set_float_value(widget, 0, 1, static_cast<float>(to_display_rate(status_.manual_rate)));
  const auto& population = config().population();
  for (int i = 0; i < kSetPoints; ++i) {
    // The configuration may hold fewer rates than there are cells. With five stored, cells 5 to 7
    // read 0.0 and are marked invalid, and pressing them changes nothing.
    const double rate = i < population.liquid_rate_size() ? population.liquid_rate(i) : 0.0;
    SettingButton& set_point = button(kFirstSetPoint + i);
    const std::string text = format_with_number(TextArg("%.1f"), to_display_rate(rate));
    set_point.label_box().set_text(widget, TextArg(text.c_str()));
    if (rate > 0.0) {
      set_point.set_valid();
    } else {
      set_point.set_invalid();
    }
  }
}

// Writes the planting figures and the sensor readings. Unlike the rates, these values are passed
// in imperial units together with a units index, and the factors are in the box table. The
// argument after the index says whether the value is valid.
void LintrelLiquidControlScreen::show_figures(GuiData data) {
  GtkWidget* widget = drawing_area();
  const GuiDisplayData& live = data->live();
  const int units = metric_ ? 1 : 0;
  TextBox& population = text_box(kPopulationBox);
  const population_status_t& planter = live.population;
  // State 0 gives a plain "0.0" while the system is not planting, but an invalid value while it
  // is, so an idle planter can be told from a missing reading.
  if (planter.state == 0) {
    if (planter.system_planting == 0) {
      population.set_text(widget, TextArg("0.0"));
    } else {
      population.set_float_value(widget, units, 0, 0.0f);
    }
  } else if (planter.state == kPopulationNoData) {
    population.set_float_value(widget, units, 0, 0.0f);
  } else {
    // Only the cap test uses the converted figure; the box gets the imperial one in thousands. An
    // average of 32,000 per acre is tested as about 79,074 in metric and passed on as 32.0. An
    // average of 1,200,000 exceeds either cap and shows "1000".
    const double shown = metric_ ? planter.average_population * kLiquidPerHectare : planter.average_population;
    if (shown > (metric_ ? kMetricPopulationCap : kImperialPopulationCap)) {
      population.set_text(widget, TextArg("1000"));
    } else {
      population.set_float_value(widget, units, 1, static_cast<float>(planter.average_population / 1000.0));
    }
  }
  const auto figure_valid = [](uint8_t state) { return state != 0 && state != kPopulationNoData ? 1 : 0; };
  text_box(kSingulationBox)
      .set_float_value(widget, units, figure_valid(live.singulation.status), live.singulation.average_singulation);
  text_box(kSpacingBox)
      .set_float_value(widget, units, figure_valid(live.spacing.status), live.spacing.average_good_spacing);

  text_box(kRateUnitBox)
      .set_text(widget, TextArg(metric_ ? TextSpec{0, "L / Hectare", nullptr} : TextSpec{0, "Gal / Acre", nullptr}));
  text_box(kPressureUnitBox)
      .set_text(widget, TextArg(metric_ ? TextSpec{0, "kPa", nullptr} : TextSpec{0, "PSI", nullptr}));
  text_box(kRateBox).set_float_value(widget, units, status_.flow_present != 0 ? 1 : 0, status_.smoothed_rate);
  text_box(kPressureBox)
      .set_float_value(widget, units, status_.pressure_present != 0 ? 1 : 0, status_.smoothed_pressure);
  // Flow and pressure do not apply to a granular product. Boxes 9 and 12 cover the same areas and
  // take their place, so exactly one set is visible.
  for (int box : {kRateUnitBox, kRateBox, kPressureUnitBox, kPressureBox}) text_box(box).set_hidden(granular());
  text_box(9).set_hidden(!granular());
  text_box(12).set_hidden(!granular());
}

// Chooses between the automatic and manual groups, or hides both while the drive flag is clear.
// The groups overlap: the plus button lies over the current rate and the set points lie over the
// map, so they must never be visible together. Buttons are hidden by style, boxes by their own
// flag.
void LintrelLiquidControlScreen::show_layout() {
  GtkWidget* widget = drawing_area();
  const bool motor_ready = status_.drive_flag_bit0 != 0;
  const bool automatic_view = motor_ready && !manual_view();
  const bool manual = motor_ready && manual_view();
  button(kCurrentRxButton).set_style(widget, automatic_view ? kLiquidDisplay : kHiddenButtonStyle, 0);
  button(kNextRxButton).set_style(widget, automatic_view ? kLiquidDisplay : kHiddenButtonStyle, 0);
  for (int box = 1; box <= 6; ++box) text_box(box).set_hidden(!automatic_view);
  for (int b : {kPlusButton, kMinusButton, kPresetButton}) {
    button(b).set_style(widget, manual ? kLiquidRaised : kHiddenButtonStyle, 0);
  }
  for (int i = 0; i < kSetPoints; ++i) {
    button(kFirstSetPoint + i).set_style(widget, manual ? kLiquidRaised : kHiddenButtonStyle, 0);
  }
  text_box(kManualRateBox).set_hidden(!manual);
}

// Sets the labels and also the routing of Enter, Up and Down. The conditions follow those in
// browse_enter(), so the label says "Enable" or "Disable" only when a press would act.
void LintrelLiquidControlScreen::update_enter_label() {
  // With another editor item active the navigation buttons belong to that editor, so they are left
  // to the common refresh.
  if (selection_window().active_item() != 0) {
    update_nav_buttons();
    return;
  }
  TextSpec enter{0, "No\nLiquid", nullptr};
  int colour = kLiquidStateColour;
  // The empty branch keeps the "No Liquid" text and state colour set above.
  if (!lintrel_ready()) {
  } else if (seeding_switch_off_) {
    enter = {0, "Switch\nOff", nullptr};
  } else if (granular()) {
    const bool off = status_.vr_mode == kLintrelLiquidSwitchedOff;
    enter = off ? TextSpec{0, "Enable\nGranular", nullptr} : TextSpec{0, "Disable\nGranular", nullptr};
    colour = off ? kLiquidActiveColour : kLiquidOffColour;
  } else {
    const bool off = status_.vr_mode == kLintrelLiquidSwitchedOff;
    enter = off ? TextSpec{0, "Enable\nLiquid", nullptr} : TextSpec{0, "Disable\nLiquid", nullptr};
    colour = off ? kLiquidActiveColour : kLiquidOffColour;
  }
  set_enter_button(colour, 0, TextArg(enter));
  set_up_button(TextArg(TextSpec{0, "Terravo\nExpress", nullptr}), kLiquidOffColour, 0);
  set_down_button(TextArg(TextSpec{0, "Setup", nullptr}), kLiquidOffColour, 0);
  SelectionWindow& editor = selection_window();
  // The old routing is cleared before the three flags are set; with them, Enter, Up and Down reach
  // the browse_ methods of this screen.
  editor.clear_routing_flags();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void LintrelLiquidControlScreen::open_editor(int item, int) {
  // Item 0 stands for the screen's own buttons, so it opens in closed mode with no list. Other
  // items are ignored.
  if (item == 0) selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
}

// Handles a press on one of the buttons. Zero in new_mode or new_rate means "unchanged", and each
// branch sets at most one of them, shows a popup or opens a window. A negative index is no button
// and ends the call at once.
int LintrelLiquidControlScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                             EditResult* result) {
  if (button_index < 0) return item;
  const bool motor_ready = status_.drive_flag_bit0 != 0;
  int new_mode = 0;
  double new_rate = 0.0;
  if (button_index == kStateButton || button_index == kSpinButton) {
    // The state and spin buttons share the hardware tests, ordered so that the popup names the
    // first cause: no module, then no drive. The drive message depends on whether it is configured
    // but undetected or not configured at all.
    if (!lnm_present_) {
      popup_text("No LNM is detected");
    } else if (!motor_ready) {
      popup_text(status_.drive_configured != 0
                     ? "The liquid motor was not detected.  Please refer to Setup / Diagnose / Lintrel for more "
                       "details."
                     : "To enable Variable Rate, it must first be configured in Setup / Systems / Lintrel Setup.");
    } else if (button_index == kSpinButton) {
      show_window(kLiquidCalibrationWindow, 0, kLiquidSpinItem, 1, -1);
    } else if (status_.vr_mode == 0) {
      popup_text("Lintrel is not present");
    } else if (status_.vr_mode == kLintrelLiquidSwitchedOff) {
      popup_text(
          "The switch on your switchbox is down. To enable motor drives, toggle the Master Plant switch UP.");
    } else if (status_.vr_mode == kLintrelLiquidVariableRate || status_.vr_mode == kLintrelLiquidDefaultRate) {
      // From automatic or default rate the button goes to manual. The way back, from manual to
      // variable rate, needs a prescription.
      new_mode = kLintrelLiquidManualRate;
    } else if (rx_available_) {
      new_mode = kLintrelLiquidVariableRate;
    } else {
      popup_text(
          "In order to enable the drives for variable rate, a prescription file must be associated with the active "
          "field. To associate a prescription with the active field go to Setup / Field / Prescription.");
    }
  } else if (button_index == kPlusButton || button_index == kMinusButton) {
    double increment = config().variable_rate().liquid_quick_adjust_increment();
    // The step is in display units but manual_rate is in stored units, so a metric step is
    // converted before the two are added.
    if (metric_) increment = veltrin::config::rate_from_metric(product_kind_, increment);
    // A step that would reach zero or less is discarded by the test at the end: 0.3 minus 0.5
    // gives -0.2 and nothing is sent.
    new_rate = status_.manual_rate + (button_index == kPlusButton ? increment : -increment);
  } else if (button_index >= kFirstSetPoint && button_index < kFirstSetPoint + kSetPoints) {
    const auto& population = config().population();
    const int i = button_index - kFirstSetPoint;
    // A cell beyond the stored rates leaves new_rate at 0, so the press has no effect.
    if (i < population.liquid_rate_size()) new_rate = population.liquid_rate(i);
  } else if (button_index == kPresetButton) {
    show_window(kLiquidCalibrationWindow, 0, kLiquidSetPointsItem, 1, -1);
  } else if (button_index == kSensorButton) {
    if (granular()) {
      popup_text("No sensor is supported for a granular motor.");
    } else if (sensor_available_) {
      show_window(kLiquidCalibrationWindow, 0, kLiquidSensorItem, 1, -1);
    } else {
      popup_text("No liquid sensors were detected. Please attach a liquid sensor before attempting calibration.");
    }
  }
  if (new_mode != 0 || new_rate > 0.0) apply(new_mode, new_rate, result);
  return item;
}

// Sends the change to the running drive and then saves it, so that it also outlasts this session's
// live state. The rate must be in stored units.
void LintrelLiquidControlScreen::apply(int new_mode, double new_rate, EditResult* result) {
  VariableRateCommand command;
  command.set_vr_type(sidedress_ ? VariableRateCommand::VR_TYPE_SIDEDRESS : VariableRateCommand::VR_TYPE_LINTREL_LIQUID);
  // Fields are set only when they change; a rate step therefore carries no mode, and a mode change
  // carries no rate section.
  if (new_mode != 0) command.set_new_vr_mode(new_mode);
  if (new_rate > 0.0) command.add_section()->set_new_manual_rate(new_rate);
  // The command goes out before the saves, so a rejected save is reported in result but does not
  // hold the command back.
  post_variable_rate_command(command);
  ValidationResult verdict;
  // The range test keeps the cast below to modes 1 to 4; other values are not saved.
  if (new_mode >= 1 && new_mode <= 4) {
    verdict = veltrin::config::set_variable_rate_saved_liquid_mode(setup_change_set(),
                                                                   static_cast<LiquidVRMode>(new_mode));
  }
  // The rate is saved only if the mode was not refused. For a rate-only change this relies on a
  // new verdict starting out as ok.
  if (verdict.ok && new_rate > 0.0) {
    verdict = veltrin::config::set_variable_rate_saved_liquid_manual_rate(setup_change_set(), new_rate);
  }
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

// No item here takes a typed value, so there is nothing to store.
int LintrelLiquidControlScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

void LintrelLiquidControlScreen::browse_enter() {
  // Repeats the tests behind the Enter label, since the key can be pressed while the label shows a
  // state that does not allow switching.
  if (!lintrel_ready() || seeding_switch_off_) return;
  // Sends 0 to enable a drive that is switched off and 1 to disable it otherwise. The label
  // follows only when a later update brings the new mode.
  post_liquid_switch(status_.vr_mode == kLintrelLiquidSwitchedOff ? 0 : 1);
}

void LintrelLiquidControlScreen::browse_up() {
  if (opt::enable_terravo_express != 0) show_window(kTerravoExpressWindow, 0, 0, 1, -1);
}

void LintrelLiquidControlScreen::browse_down() { show_window(kLiquidDriveMotorWindow, 0, 0, 1, -1); }

int LintrelLiquidControlScreen::scroll(int, int) { return 0; }

void LintrelLiquidControlScreen::back() { show_previous_window(1); }

// Paints from back to front: panel, then either the open list or the controls, the chart, the
// outlines and veils, and the outer frame last. The order matters because the veils must darken
// buttons that are already drawn.
void LintrelLiquidControlScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kLiquidPanelStyle, 0);
  // Item 0 is the screen's own closed editor, so it does not count as a list covering the
  // controls.
  const bool list_open = selection_window().is_open() && selection_window().active_item() != 0;
  const bool motor_ready = status_.drive_flag_bit0 != 0;
  const bool automatic_view = motor_ready && !manual_view();
  if (list_open) {
    // A true result from the editor's drawing calls for the navigation labels to be set again.
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    if (automatic_view) {
      for (const Rect& frame : kLiquidFigureFrames) draw_button(cr, frame, kLiquidFrameStyle, 0);
    }
    // The reported status is used directly as the button style, which is why update() repaints
    // when it changes.
    draw_button(cr, kLiquidFlowPanel, status_.rate_status, 0);
    draw_button(cr, kLiquidPressurePanel, status_.pressure_status, 0);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
    // In the manual view the set points occupy this place, so the map is drawn only in the
    // automatic view.
    if (automatic_view) {
      if (DashboardButton* map = liquid_map_tile()) map->draw(window_id(), kMapSizeClass, kLiquidMapRect, cr);
    }
  }
  if (DashboardButton* chart = liquid_chart_tile()) {
    chart->draw(window_id(), kChartSizeClass, kLiquidChartRect, cr);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, kLiquidChartFrame);
    // Cairo centres a stroke on its path. With a gap of 5 and a width of 10 the path lies 10
    // outside the chart, so the line covers 5 to 15 and leaves the gap free.
    const double out = kLiquidChartFrameGap + kLiquidChartFrame / 2.0;
    cairo_rectangle(cr, kLiquidChartRect.x - out, kLiquidChartRect.y - out, kLiquidChartRect.w + 2 * out,
                    kLiquidChartRect.h + 2 * out);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  if (!list_open) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.0);
    for (const Rect& r : kLiquidOutlines) {
      // The half-pixel shift centres the one-unit line on a pixel row or column; on whole
      // coordinates it would blur over two.
      cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w, r.h);
      cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, kLiquidVeilAlpha);
    // The veil only dims the button. A press still reaches apply_choice(), which explains in a
    // popup why it is not available.
    if (!motor_ready) {
      const Rect& r = button(kSpinButton).rect();
      cairo_rectangle(cr, r.x, r.y, r.w, r.h);
      cairo_fill(cr);
    }
    if (granular() || !sensor_available_) {
      const Rect& r = button(kSensorButton).rect();
      cairo_rectangle(cr, r.x, r.y, r.w, r.h);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
