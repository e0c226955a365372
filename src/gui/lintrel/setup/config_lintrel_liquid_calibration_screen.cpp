/*
 * Puts a calibration window on screen whose current page is the selection window's active item, so
 * there is no separate page field to keep in step. open_editor builds a page: it hides everything,
 * starts or cancels the motor spin, falls back when a sensor is absent, then opens the pad or the
 * buttons. Typed text goes to apply_value, which checks it against the field's limits, stores it
 * through the setup change set and returns the next page. Live data arrives through update, and
 * copy_state refreshes the flags that the page choice and the unit conversion rest on.
 */
#include "gui/lintrel/setup/config_lintrel_liquid_calibration_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/edits/rates/population_edits.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/limits/dependent/population_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/shown_value.h"
#include "config/values/value_utils.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/setup/lintrel_calibration_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/vr_drive_state.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using LiquidCal = ConfigLintrelLiquidCalibrationScreen;

constexpr uint32_t kLiquidCalMask0 = 0x400;
constexpr uint32_t kLiquidCalMask1 = 0x4;
constexpr int kLiquidCalStyle = 10;
constexpr int kLiquidCalValueLayout = 1;
constexpr int kLiquidCalSidedress = 2;
constexpr int kLiquidCalGranular = 3;
constexpr int kLiquidCalTextColour = 0;
constexpr int kLiquidCalActiveColour = 8;
constexpr int kLiquidCalSetPoints = 8;
// Buttons are 133 by 94, so the steps of 135 and 96 leave a gap of 2 between neighbours.
constexpr int kLiquidCalColumns[] = {0, 135, 270, 405};
constexpr int kLiquidCalRows[] = {46, 142, 238};
constexpr double kLiquidCalPictureX = 31;
constexpr double kLiquidCalPictureY = 271;
constexpr RgbColor kLiquidCalYellow{1, 1, 0};
constexpr const char* kLiquidCalPicture = "./images/DriveMotorCalibration.png";

TextBoxFormat liquid_cal_format() { return {TextArg("%0.1f"), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()}; }

// Lays nine buttons out four to a row. Button 5 has column 5 % 4 = 1 and row 5 / 4 = 1, so it sits
// at (135, 142); button 8 starts the third row at (0, 238).
std::array<SettingButtonDescriptor, LiquidCal::kButtons> liquid_cal_buttons() {
  static const char* const kLabels[LiquidCal::kButtons] = {"Set Point 1", "Set Point 2", "Set Point 3",
                                                           "Set Point 4", "Set Point 5", "Set Point 6",
                                                           "Set Point 7", "Set Point 8", "Quick Adjust\nFlow"};
  std::array<SettingButtonDescriptor, LiquidCal::kButtons> rows{};
  for (int i = 0; i < LiquidCal::kButtons; ++i) {
    const Rect rect{kLiquidCalColumns[i % 4], kLiquidCalRows[i / 4], 133, 94};
    // Quick adjust carries its page as its item. The set points carry -1, because they share one
    // page and apply_choice tells them apart by button index.
    const int32_t item = i == LiquidCal::kQuickAdjustButton ? LiquidCal::kQuickAdjustPage : -1;
    rows[static_cast<std::size_t>(i)] = {i,
                                         kLiquidCalStyle,
                                         rect,
                                         TextSpec{0, kLabels[i], nullptr},
                                         TextArg(),
                                         kLiquidCalValueLayout,
                                         liquid_cal_format(),
                                         -1,
                                         item,
                                         0,
                                         nullptr,
                                         0};
  }
  return rows;
}

// The second box is kStatusBox. It starts empty and update writes it while the spin page is shown.
const std::array<TextBoxDescriptor, 2> kLiquidCalBoxes = {{
    {0,
     TextSpec{0, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", nullptr},
     {20, 0, 500, 200},
     kAlignCentre,
     28,
     16,
     0,
     0,
     kBlack,
     kLiquidCalYellow,
     {}},
    {1, TextArg(), {220, 230, 320, 130}, kAlignCentre, 20, 14, 0, 0, kBlack, kWhite, {}},
}};

struct LiquidCalEntry {
  TextSpec title;
  const char* format;
};

// Relies on the pages with a number pad being numbered without a gap, 2 to 7. A new page without a
// pad must stay outside that range, or draw and apply_value will treat it as an entry.
bool liquid_cal_is_entry(int page) { return page >= LiquidCal::kSetPointPage && page <= LiquidCal::kQuickAdjustPage; }

TextSpec liquid_cal_title(int page) {
  switch (page) {
    case LiquidCal::kSpinPage:
      return {0, "Liquid Motor Spin", nullptr};
    case LiquidCal::kSetPointsPage:
    case LiquidCal::kSetPointPage:
      return {0, "Preset Application Rates", nullptr};
    default:
      return {0, "Sensor Calibration", nullptr};
  }
}

}  // namespace

// The descriptor rows are a function-local static, so they are built once, on first construction,
// and outlive the instances that use them.
ConfigLintrelLiquidCalibrationScreen::ConfigLintrelLiquidCalibrationScreen(int32_t window_id)
    : ConfigScreen(window_id),
      box_rows_(kLiquidCalBoxes),
      liquid_hold_text_(TextSpec{0, "Lift and Hold\nAuto-Load Switches\nto Spin the\nLiquid Motor", nullptr},
                        TextArg::translate_now),
      granular_hold_text_(TextSpec{0, "Lift and Hold\nAuto-Load Switches\nto Spin the\nGranular Motor", nullptr},
                          TextArg::translate_now),
      stop_autoload_text_(TextSpec{0, "Stop active\nAuto-Load to\ncontinue", nullptr}, TextArg::translate_now) {
  static const std::array<SettingButtonDescriptor, kButtons> rows = liquid_cal_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), 2);
}

// The screen owns the picture surface, which stays null until a spin page has loaded it. The
// subscription can be dropped only while the GUI data still exists, hence the test.
ConfigLintrelLiquidCalibrationScreen::~ConfigLintrelLiquidCalibrationScreen() {
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the protobuf default instance when there is no data, so callers can read fields
// without a null check. The default instance has static lifetime, which makes returning a
// reference valid.
const PlanterConfig& ConfigLintrelLiquidCalibrationScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int ConfigLintrelLiquidCalibrationScreen::page() const { return selection_window().active_item(); }

void ConfigLintrelLiquidCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Starting from true means auto-load that is already running when the window opens is no change
  // for update: the operator sees the stop message instead of the window closing at once.
  autoload_active_ = true;
  for (TextBox& box : boxes_) box.set_widget(widget);
  // Taken before show_with_params so that the sensor flags are current for whatever page is opened
  // from here on.
  copy_state(data);
  show_with_params(data, widget);
  if (data) data->register_subscriber(this, window_id(), kLiquidCalMask0, kLiquidCalMask1, 0, 0);
  update(data, 0);
}

// Refreshes the cached unit, mode, product and sensor flags together. With null data the old
// values stay.
void ConfigLintrelLiquidCalibrationScreen::copy_state(GuiData data) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1;
  sidedress_ = data->live().system_info.system_mode == kLiquidCalSidedress;
  product_kind_ = veltrin::config::liquid_or_granular_drive_state(config());
  const GuiLiquidStatusRecord& planting = data->live().liquid_status;
  // Sidedress mode counts both sensors as available whatever the planting status reports:
  // flow_present 0 in that mode still gives flow_available_ true.
  flow_available_ = planting.flow_present != 0 || sidedress_;
  pressure_available_ = planting.pressure_present != 0 || sidedress_;
}

// Runs once from show_screen and again on later data changes. It rewrites the button values on
// whatever page is shown, so they are current when the set points page appears.
void ConfigLintrelLiquidCalibrationScreen::update(GuiData data, int redraw) {
  if (!data) return;
  copy_state(data);
  GtkWidget* widget = drawing_area();
  const auto& population = config().population();
  for (int i = 0; i < kLiquidCalSetPoints; ++i) {
    // The repeated field may hold fewer than eight rates; a set point beyond its end shows 0.
    const double rate = i < population.liquid_rate_size() ? population.liquid_rate(i) : 0.0;
    // Conversion is for display alone and depends on the product kind, so copy_state must have run
    // first. The configuration keeps the unconverted rate.
    button(i).value_box().set_float_value(
        widget, 0, 1, static_cast<float>(metric_ ? veltrin::config::rate_to_metric(product_kind_, rate) : rate));
  }
  button(kQuickAdjustButton)
      .value_box()
      .set_float_value(widget, 0, 1, static_cast<float>(config().variable_rate().liquid_quick_adjust_increment()));
  if (page() == kSpinPage) {
    const bool autoload = (data->live().drive_section_block.report_flags & kVrAutoloadActive) != 0;
    // Acts on a change, not on the level. Going from active to inactive swaps the stop message for
    // the hold prompt; going from inactive to active closes the window.
    if (autoload != autoload_active_) {
      autoload_active_ = autoload;
      if (autoload) {
        show_previous_window(1);
        // The window is being left, so neither the status text nor a redraw is wanted.
        return;
      }
    }
    // Running auto-load takes precedence over the product: the hold prompt, granular or liquid,
    // appears once auto-load has stopped.
    text_box(kStatusBox)
        .set_text(widget, autoload_active_                      ? stop_autoload_text_
                          : product_kind_ == kLiquidCalGranular ? granular_hold_text_
                                                                : liquid_hold_text_);
  }
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

// Passes -1 as the sub-item, which open_editor reads as no new set point, so the remembered index
// survives.
void ConfigLintrelLiquidCalibrationScreen::go_to(int next) {
  select_item(next, -1, 1);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigLintrelLiquidCalibrationScreen::leave_cancelling() {
  post_lintrel_calibration_cancel(kLintrelMotorSpinCalibration);
  show_previous_window(1);
}

// Builds a page from a clean slate: all buttons and boxes are hidden first and the chosen case
// reveals its own. A new page therefore needs to show what it wants but never has to hide what
// another page left behind.
void ConfigLintrelLiquidCalibrationScreen::open_editor(int item, int sub) {
  GtkWidget* widget = drawing_area();
  for (SettingButton& b : buttons_) b.set_style(widget, kHiddenButtonStyle, 0);
  for (TextBox& box : boxes_) box.set_hidden(true);
  // Ties the spin calibration to its page: opening page 0 posts the start, and opening another
  // page posts the cancel, even if nothing was running.
  if (item == kSpinPage) {
    post_lintrel_calibration_start(kLintrelMotorSpinCalibration);
  } else {
    post_lintrel_calibration_cancel(kLintrelMotorSpinCalibration);
  }
  int shown = item;
  // The order of these two tests matters, as the second works on the result of the first. Asking
  // for page 3 with no flow sensor gives page 5; if pressure is missing too, the window is left.
  if ((shown == kFlowCalPage || shown == kFlowWindowPage) && !flow_available_) shown = kPressureRangePage;
  if ((shown == kPressureRangePage || shown == kPressureWindowPage) && !pressure_available_) {
    show_previous_window(1);
    return;
  }
  set_title(liquid_cal_title(shown));
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), widget, kEditorRect);
  const auto& liquid = config().sensors().liquid();
  char text[48];
  switch (shown) {
    case kSpinPage:
      // Opened closed, with no pad, but still as item 0, so that page() reports the spin page.
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      for (TextBox& box : boxes_) box.set_hidden(false);
      break;
    case kSetPointsPage:
      editor.open(shown, selection_mode::kClosed, nullptr, -1, -1);
      for (SettingButton& b : buttons_) b.set_style(widget, kLiquidCalStyle, 0);
      break;
    case kSetPointPage: {
      // A sub-item of 0 or more picks the set point, and -1 returns to the last one. The index is
      // kept because apply_value later stores to it. One outside 0 to 7 opens no pad.
      const int index = sub >= 0 ? sub : set_point_index_;
      if (index < 0 || index >= kLiquidCalSetPoints) break;
      set_point_index_ = index;
      const std::string title =
          format_with_number(TextSpec{0, "Application Set Point %d", nullptr}, set_point_index_ + 1);
      editor.open(shown, selection_mode::kNumberPad, title.c_str(), -1, -1);
      const auto& population = config().population();
      const double rate =
          set_point_index_ < population.liquid_rate_size() ? population.liquid_rate(set_point_index_) : 0.0;
      // Uses the same limits object as apply_value, so the text offered and the text typed back
      // are in the same unit with the same decimals.
      editor.set_edit_text(-1, veltrin::config::shown_value(set_point_limits(), rate).text.c_str());
      break;
    }
    case kFlowCalPage:
      editor.open(shown, selection_mode::kNumberPad, TextSpec{0, "Flow Calibration", nullptr}.translated(), -1, -1);
      std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(liquid.flow_cal_factor()));
      editor.set_edit_text(-1, text);
      break;
    case kFlowWindowPage:
      editor.open(shown, selection_mode::kNumberPad, TextSpec{0, "Flow Averaging Window (Sec)", nullptr}.translated(),
                  -1, -1);
      std::snprintf(text, sizeof text, "%d", static_cast<int>(liquid.flow_rate_avg_window()));
      editor.set_edit_text(-1, text);
      break;
    case kPressureRangePage:
      editor.open(shown, selection_mode::kNumberPad, TextSpec{0, "Pressure Sensor Range", nullptr}.translated(), -1,
                  -1);
      std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(liquid.pressure_max_psi()));
      editor.set_edit_text(-1, text);
      break;
    case kPressureWindowPage:
      editor.open(shown, selection_mode::kNumberPad,
                  TextSpec{0, "Pressure Averaging Window (Sec)", nullptr}.translated(), -1, -1);
      std::snprintf(text, sizeof text, "%d", static_cast<int>(liquid.pressure_avg_window()));
      editor.set_edit_text(-1, text);
      break;
    case kQuickAdjustPage:
      editor.open(shown, selection_mode::kNumberPad, TextSpec{0, "Liquid Quick Adjust", nullptr}.translated(), -1, -1);
      std::snprintf(text, sizeof text, "%.01f",
                    static_cast<double>(config().variable_rate().liquid_quick_adjust_increment()));
      editor.set_edit_text(-1, text);
      break;
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Must follow the open call, since the labels are chosen from page().
  update_enter_label();
}

// The general navigation buttons are set first and then overridden where a page differs. The
// to-screen switches must agree with browse_enter and browse_up: a key routed here does nothing
// unless the page has a case there.
void ConfigLintrelLiquidCalibrationScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  switch (page()) {
    case kSpinPage:
      set_enter_button(kLiquidCalTextColour, 0, TextArg(" "));
      set_up_button(TextSpec{0, "Cancel", nullptr}, kLiquidCalTextColour, 0);
      set_down_button(TextArg(), kLiquidCalTextColour, 0);
      editor.set_enter_to_screen(1);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    case kSetPointsPage:
      set_enter_button(kLiquidCalActiveColour, 0, TextSpec{0, "Enter", nullptr});
      set_up_button(TextArg(), kLiquidCalTextColour, 0);
      set_down_button(TextArg(), kLiquidCalTextColour, 0);
      editor.set_enter_to_screen(1);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    case kSetPointPage:
      set_up_button(TextArg(), kLiquidCalTextColour, 0);
      set_down_button(TextArg(), kLiquidCalTextColour, 0);
      break;
    case kFlowCalPage:
    case kPressureRangePage:
      // Up on these two pages leads to the averaging window of the same sensor, through browse_up.
      editor.set_up_to_screen(1);
      break;
    default:
      break;
  }
}

// Returns the page to show next; returning the item unchanged means stay. The button index travels
// as the sub-item and becomes the set point index in open_editor.
int ConfigLintrelLiquidCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                                       EditResult*) {
  if (item == kSetPointsPage && button_index >= 0 && button_index < kLiquidCalSetPoints) {
    select_item(kSetPointPage, button_index, 1);
    return kSetPointPage;
  }
  return item;
}

// Returns the page to show next, where the item itself means stay. A stored entry leads on: flow
// window to flow factor, flow factor to pressure range, pressure window to pressure range, and set
// point or quick adjust to the set points.
int ConfigLintrelLiquidCalibrationScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  namespace cfg = veltrin::config;
  if (!liquid_cal_is_entry(item)) return item;
  const std::string_view typed_text = text != nullptr ? text : "";
  // Each entry judged by its field's limits; refused text keeps the pad.
  const auto judged = [&](const auto& limits, auto store, int next) {
    const auto typed = cfg::typed_value(limits, typed_text);
    // A refused entry returns before the store call, so nothing reaches the change set.
    if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
    // The store call has a verdict of its own and can still refuse. For a set point, success gives
    // page 1 and refusal keeps page 2.
    return edit_outcome(store(typed.stored), item, result) == item ? item : next;
  };
  switch (item) {
    case kSetPointPage:
      return judged(
          set_point_limits(),
          [this](double rate) {
            return cfg::set_population_liquid_rate(setup_change_set(), static_cast<unsigned>(set_point_index_), rate);
          },
          kSetPointsPage);
    case kFlowCalPage:
      return judged(
          cfg::PlanterConfig_PlanterSensors_CTLiquid_flow_cal_factor_limits(),
          [](float factor) { return cfg::set_planter_sensors_liquid_flow_cal_factor(setup_change_set(), factor); },
          kPressureRangePage);
    case kFlowWindowPage:
      return judged(
          cfg::PlanterConfig_PlanterSensors_CTLiquid_flow_rate_avg_window_limits(),
          [](uint32_t seconds) {
            return cfg::set_planter_sensors_liquid_flow_rate_avg_window(setup_change_set(),
                                                                        static_cast<int16_t>(seconds));
          },
          kFlowCalPage);
    case kPressureRangePage: {
      // The range is shown and typed in psi in either unit system.
      const int outcome = judged(
          cfg::in_stored_units(cfg::PlanterConfig_PlanterSensors_CTLiquid_pressure_max_psi_limits()),
          [](float psi) { return cfg::set_planter_sensors_liquid_pressure_max_psi(setup_change_set(), psi); }, 0);
      // The 0 passed as next page is just a value different from this item, so that success can be
      // told from refusal; it is never returned as a page.
      if (outcome == item) return item;
      show_previous_window(1);
      // The window has been left already, so the item is returned to ask for no further page
      // change.
      return item;
    }
    case kPressureWindowPage:
      return judged(
          cfg::PlanterConfig_PlanterSensors_CTLiquid_pressure_avg_window_limits(),
          [](uint32_t seconds) {
            return cfg::set_planter_sensors_liquid_pressure_avg_window(setup_change_set(),
                                                                       static_cast<int16_t>(seconds));
          },
          kPressureRangePage);
    // Quick adjust alone arrives here: the entry test at the top admits pages 2 to 7, and 2 to 6
    // have their own cases.
    default:
      // Shown and typed in the stored unit at the pad's one decimal.
      return judged(
          cfg::in_stored_units(cfg::PlanterConfig_CTVariableRate_liquid_quick_adjust_increment_limits())
              .set_decimals(1),
          [](float increment) {
            return cfg::set_variable_rate_liquid_quick_adjust_increment(setup_change_set(), increment);
          },
          kSetPointsPage);
  }
}

// Worked out afresh on each call because the limits depend on the configuration, which may change
// between opening the pad and entering a value.
veltrin::config::ValueLimits<double> ConfigLintrelLiquidCalibrationScreen::set_point_limits() const {
  return veltrin::config::limits_for_config(&veltrin::config::PlanterConfig_CTPopulation_liquid_rate_limits, config())
      .set_decimals(1);
}

void ConfigLintrelLiquidCalibrationScreen::browse_enter() {
  if (page() == kSetPointsPage) show_previous_window(1);
}

// The two sensor cases are the way into the averaging pages; back and a stored entry both lead out
// again.
void ConfigLintrelLiquidCalibrationScreen::browse_up() {
  switch (page()) {
    case kSpinPage:
      leave_cancelling();
      break;
    case kFlowCalPage:
      go_to(kFlowWindowPage);
      break;
    case kPressureRangePage:
      go_to(kPressureWindowPage);
      break;
    default:
      break;
  }
}

int ConfigLintrelLiquidCalibrationScreen::scroll(int, int) { return 0; }

// Goes up one level within the window, and leaves it from the spin, set points and flow factor
// pages, cancelling the spin on the way out.
void ConfigLintrelLiquidCalibrationScreen::back() {
  switch (page()) {
    case kSetPointPage:
    case kQuickAdjustPage:
      go_to(kSetPointsPage);
      break;
    case kFlowWindowPage:
      go_to(kFlowCalPage);
      break;
    case kPressureRangePage:
      // Without a flow sensor the flow page cannot be the way back: open_editor would turn it into
      // the pressure page again and the operator could not get out.
      if (flow_available_) {
        go_to(kFlowCalPage);
      } else {
        show_previous_window(1);
      }
      break;
    case kPressureWindowPage:
      go_to(kPressureRangePage);
      break;
    default:
      leave_cancelling();
      break;
  }
}

// Home bypasses leave_cancelling, so the cancel has to be posted here, before the base class
// leaves.
void ConfigLintrelLiquidCalibrationScreen::home() {
  post_lintrel_calibration_cancel(kLintrelMotorSpinCalibration);
  ConfigScreen::home();
}

// Later calls paint over earlier ones: the panel, then the frame, the pad, the buttons and the
// text boxes, with the picture last.
void ConfigLintrelLiquidCalibrationScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kLiquidCalStyle, 0);
  draw_frame(cr);
  const int shown = page();
  // The pad is drawn on entry pages alone. When its draw returns true, the key labels are set
  // again for the current page.
  if (liquid_cal_is_entry(shown) && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (shown != kSpinPage) return;
  if (!picture_tried_) {
    // Set before loading, so a missing picture is tried once and not at each redraw.
    picture_tried_ = true;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(kLiquidCalPicture);
    // Cairo returns a surface object even when the load fails, so success is read from its status,
    // and the failed surface still has to be released.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      picture_ = surface;
    } else {
      cairo_surface_destroy(surface);
    }
  }
  if (picture_ == nullptr) return;
  // Save and restore keep the picture from remaining the source for whatever is drawn afterwards.
  cairo_save(cr);
  cairo_set_source_surface(cr, picture_, kLiquidCalPictureX, kLiquidCalPictureY);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace Gui
