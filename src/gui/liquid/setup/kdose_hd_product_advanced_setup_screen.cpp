#include "gui/liquid/setup/kdose_hd_product_advanced_setup_screen.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using Advanced187 = KDoseHDProductAdvancedSetupScreen;
using HdProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr uint32_t kAdvanced187Mask0 = 0x1C00;
constexpr uint32_t kAdvanced187Mask3 = 0x2;
constexpr int kAdvanced187Style = 10;
constexpr int kAdvanced187ValueLayout = 1;
constexpr int kPressureSensorWindow = 188;
constexpr Rect kAdvanced187PageBackground{1, 97, 538, 382};
// The end-row list below the planter diagram.
constexpr int kEndRowListDrop = 265;
constexpr Rect kEndRowListRect{kEditorRect.x, kEditorRect.y + kEndRowListDrop, kEditorRect.w,
                               kEditorRect.h - kEndRowListDrop};
constexpr Rect kEndRowDiagramRect{6, 56, 528, 260};
constexpr double kCalMassKilogramsPerLitrePerPoundPerGallon = 0.11982843;
constexpr float kElectricDiaphragmMaximum = 50.0f;
constexpr float kOtherPumpMaximum = 80.0f;

// The labels and editor items of the sixteen cells; -1: none.
constexpr std::array<std::pair<const char*, int>, Advanced187::kButtons> kAdvanced187Cells = {{
    {"Pressure\nSensor Type", 1},
    {"Pressure\nMaximum", 2},
    {"Minimum\nGal/min", 3},
    {"Maximum\nGal/min", 4},
    {"Pump PWM\nFrequency", 5},
    {"Manual\nPWM", 6},
    {"Minimum PWM", 7},
    {"Maximum PWM", 8},
    {"Flow Meter\npulses", 9},
    {"Sidedress End\nRows Rate Adjust", 10},
    {"System Hold\nPressure", 11},
    {"Motor Encoder\nPulses/rev", 12},
    {"Row Rate\nAdjustment", -1},
    {"Cal Mass", 14},
    {"Pressure\nMinimum", 15},
    {"Flow Measure\nSource", 16},
}};

constexpr int kRowRateButton = 12;

SettingButtonDescriptor advanced187_button(int32_t index) {
  const auto& [label, item] = kAdvanced187Cells[static_cast<std::size_t>(index)];
  const Rect rect{(index % 4) * 135, (index / 4) * 107, 133, 106};
  return {index,     kAdvanced187Style,
          rect,      TextSpec{0, label, nullptr},
          TextArg(), index == kRowRateButton ? kLabelOnlyLayout : kAdvanced187ValueLayout,
          {},        -1,
          item,      -1,
          nullptr,   0};
}

template <std::size_t... I>
std::array<SettingButtonDescriptor, sizeof...(I)> advanced187_buttons(std::index_sequence<I...>) {
  return {advanced187_button(static_cast<int32_t>(I))...};
}

const std::array<SettingButtonDescriptor, Advanced187::kButtons> kAdvanced187Buttons =
    advanced187_buttons(std::make_index_sequence<Advanced187::kButtons>());

std::string advanced187_number(const char* format, double value, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%s", format_with_number(TextArg(format), value).c_str(),
                TextSpec{0, unit, nullptr}.translated());
  return text;
}

std::string advanced187_whole(unsigned value, const char* unit) {
  char text[48];
  std::snprintf(text, sizeof text, "%u%s", value, TextSpec{0, unit, nullptr}.translated());
  return text;
}

void advanced187_list(SelectionWindow& editor, int item, const char* title, const veltrin::config::EnumNameMap& names,
                      int current) {
  editor.open(item, selection_mode::kGrid, TextSpec{0, title, nullptr}.translated(), -1, -1);
  for (const veltrin::config::EnumName& entry : names.entries()) {
    editor.add_item(entry.value, TextSpec{0, entry.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    if (entry.value == current) editor.select_row(editor.row_count() - 1);
  }
}

}  // namespace

KDoseHDProductAdvancedSetupScreen::KDoseHDProductAdvancedSetupScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kThird), diagram_(false, false, true, true, false) {
  set_setting_buttons(kAdvanced187Buttons.data(), buttons_.data(), kButtons);
}

KDoseHDProductAdvancedSetupScreen::~KDoseHDProductAdvancedSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

bool KDoseHDProductAdvancedSetupScreen::unlocked() const { return down_count_ >= kServiceChainDownReleases; }

int KDoseHDProductAdvancedSetupScreen::item() const { return selection_window().active_item(); }

void KDoseHDProductAdvancedSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  down_count_ = 0;
  show_product_screen(data, widget, true);
  set_title(TextArg(kdose_product_title(config(), product_index(), " Advanced Setup (").c_str()));
  if (data) data->register_subscriber(this, window_id(), kAdvanced187Mask0, 0, 0, kAdvanced187Mask3);
}

float KDoseHDProductAdvancedSetupScreen::recommended_maximum() const {
  return product().pump_style() == HdProduct::PUMP_STYLE_ELECTRIC_DIAPHRAGM ? kElectricDiaphragmMaximum
                                                                            : kOtherPumpMaximum;
}

float KDoseHDProductAdvancedSetupScreen::pressure_maximum() const {
  const HdProduct& p = product();
  if (!p.has_system_pressure_auto_maximum() && p.pump_style() == HdProduct::PUMP_STYLE_ELECTRIC_DIAPHRAGM) {
    return kElectricDiaphragmMaximum;
  }
  return p.system_pressure_auto_maximum();
}

std::string KDoseHDProductAdvancedSetupScreen::value_text(int b) const {
  if (!product_exists()) return "---";
  const HdProduct& p = product();
  const bool m = metric();
  const char* flow_unit = m ? " liter/min" : " gal/min";
  const char* pressure_unit = m ? " kPa" : " psi";
  switch (b) {
    case 0:
      return veltrin::config::kPressureSensorTypeButtonNames.name(p.pressure_sensor_type()).translated();
    case 1:
      return advanced187_number("%.0f", shown(pressure_maximum(), kKDoseKilopascalsPerPsi), pressure_unit);
    case 2:
    case 3: {
      const float rate = b == 2 ? p.minimum_section_rate() : p.maximum_section_rate();
      if (rate == 0.0f) return TextSpec{0, "No Limit", nullptr}.translated();
      return advanced187_number("%.2f", shown(rate, kKDoseLitresPerGallon), flow_unit);
    }
    case 4:
      return advanced187_whole(p.pump_pwm_frequency(), " hZ");
    case 5:
      return advanced187_number("%.0f", p.manual_pwm_percent(), " %");
    case 6:
      return advanced187_number("%.0f", p.pump_pwm_minimum(), " %");
    case 7:
      return advanced187_number("%.0f", p.pump_pwm_maximum(), " %");
    case 8:
      return advanced187_number(
          "%.0f", m ? p.flow_meter_pulses_per_gallon() / kKDoseLitresPerGallon : p.flow_meter_pulses_per_gallon(),
          m ? " pulses/liter" : " pulses/gal");
    case 9:
      return veltrin::config::product_end_row_rate_adjustment_names.name(p.end_row_rate_adjustment()).translated();
    case 10:
      return advanced187_number("%.0f", shown(p.system_pressure_hold(), kKDoseKilopascalsPerPsi), pressure_unit);
    case 11:
      return advanced187_whole(p.encoder_pulses_per_rev(), "");
    case 13:
      return advanced187_number("%.2f", shown(p.cal_mass(), kCalMassKilogramsPerLitrePerPoundPerGallon),
                                m ? " kg/l" : " lbs/gal");
    case 14:
      return advanced187_number("%.0f", shown(p.system_pressure_auto_minimum(), kKDoseKilopascalsPerPsi),
                                pressure_unit);
    case 15:
      return veltrin::config::product_flow_measurement_source_button_names.name(p.flow_measurement_source())
          .translated();
    default:
      return "";
  }
}

void KDoseHDProductAdvancedSetupScreen::update(GuiData data, int first) {
  refresh(data);
  if (data) diagram_.set_configuration(data->config().config);
  GtkWidget* widget = drawing_area();
  const bool page = item() == 0;
  for (int b = 0; b < kButtons; ++b) {
    const bool shown_cell = page && (b < kFirstHiddenButton || unlocked());
    button(b).set_style(widget, shown_cell ? kAdvanced187Style : kHiddenButtonStyle, 0);
    if (b != kRowRateButton) button(b).value_box().set_text(widget, TextArg(value_text(b).c_str()));
  }
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void KDoseHDProductAdvancedSetupScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kAdvanced187Style, 0);
    draw_frame(cr);
    if (selection_window().draw(cr)) update_enter_label();
    if (item() == kEndRowList) {
      diagram_.draw(cr, kEndRowDiagramRect.x, kEndRowDiagramRect.y, kEndRowDiagramRect.w, kEndRowDiagramRect.h);
    }
  } else {
    draw_button(cr, kAdvanced187PageBackground, kAdvanced187Style, 0);
    draw_frame(cr);
    draw_setting_buttons(cr);
  }
  draw_text_boxes(cr);
}

void KDoseHDProductAdvancedSetupScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseHDProductAdvancedSetupScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), opened == kEndRowList ? kEndRowListRect : kEditorRect);
  const HdProduct& p = product();
  const bool m = metric();
  const auto keypad = [&](const char* title, const std::string& text) {
    editor.open(opened, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.set_edit_text(-1, text.c_str());
  };
  const auto with_unit = [](const char* format, double value, const char* unit) {
    return format_with_number_and_text(TextSpec{0, format, nullptr}, value, TextSpec{0, unit, nullptr}.translated());
  };
  const char* pressure_unit = m ? "kPa" : "PSI";
  switch (opened) {
    case kSensorList:
      advanced187_list(editor, opened, "Pressure Sensor Type\n\nSelect the Pressure Sensor Type you are using",
                       veltrin::config::kPressureSensorTypeButtonNames, p.pressure_sensor_type());
      break;
    case kPressureMaxEntry: {
      const double recommended = std::round(shown(recommended_maximum(), kKDoseKilopascalsPerPsi));
      const float maximum =
          p.has_system_pressure_auto_maximum() ? p.system_pressure_auto_maximum() : recommended_maximum();
      char title[160];
      std::snprintf(title, sizeof title, "%s %.0f %s)",
                    TextSpec{0, "Pressure Max (Recommended is", nullptr}.translated(), recommended,
                    TextSpec{0, pressure_unit, nullptr}.translated());
      editor.open(opened, selection_mode::kNumberPad, title, -1, -1);
      editor.set_edit_text(-1, with_unit("%.0f %s", shown(maximum, kKDoseKilopascalsPerPsi), pressure_unit).c_str());
      veltrin::config::set_fertility_product_system_pressure_auto_maximum(
          kdose_change_set(), static_cast<unsigned>(product_index()), maximum);
      break;
    }
    case 3:
    case 4:
      keypad(opened == 3 ? "Minimum section flow (0.0 for no minimum)" : "Maximum section flow (0.0 for no maximum)",
             with_unit("%.2f %s",
                       shown(opened == 3 ? p.minimum_section_rate() : p.maximum_section_rate(), kKDoseLitresPerGallon),
                       m ? "liters/minute" : "gallons/minute"));
      break;
    case 5:
      keypad("Pump PWM Frequency", advanced187_whole(p.pump_pwm_frequency(), " hZ"));
      break;
    case 6:
      keypad("Manual PWM Setting", advanced187_number("%.0f", p.manual_pwm_percent(), " %"));
      break;
    case 7:
      keypad("Minimum PWM", advanced187_number("%.0f", p.pump_pwm_minimum(), " %"));
      break;
    case 8:
      keypad("Maximum PWM", advanced187_number("%.0f", p.pump_pwm_maximum(), " %"));
      break;
    case 9:
      keypad(m ? "Flow Meter pulses per liter" : "Flow Meter pulses per gallon",
             with_unit("%.0f %s",
                       m ? p.flow_meter_pulses_per_gallon() / kKDoseLitresPerGallon : p.flow_meter_pulses_per_gallon(),
                       m ? "pulses/liter" : "pulses/gallon"));
      break;
    case kEndRowList:
      advanced187_list(editor, opened, "Select the rate you wish to apply to the end rows",
                       veltrin::config::product_end_row_rate_adjustment_names, p.end_row_rate_adjustment());
      break;
    case 11: {
      char text[48];
      std::snprintf(text, sizeof text, "%u %s",
                    static_cast<unsigned>(std::lround(shown(p.system_pressure_hold(), kKDoseKilopascalsPerPsi))),
                    TextSpec{0, pressure_unit, nullptr}.translated());
      keypad("System Hold Pressure", text);
      break;
    }
    case 12:
      keypad("Motor Encoder Pulses per Revolution", advanced187_whole(p.encoder_pulses_per_rev(), ""));
      break;
    case 14:
      keypad("Cal Mass", with_unit("%.2f %s", shown(p.cal_mass(), kCalMassKilogramsPerLitrePerPoundPerGallon),
                                   m ? "kg/l" : "lbs/gal"));
      break;
    case 15:
      keypad("Pressure Minimum",
             with_unit("%.0f %s", shown(p.system_pressure_auto_minimum(), kKDoseKilopascalsPerPsi), pressure_unit));
      break;
    case kFlowSourceList:
      advanced187_list(editor, opened, "Flow Measurement Source\n\nSelect the source of the flow measurements",
                       veltrin::config::product_flow_measurement_source_button_names, p.flow_measurement_source());
      break;
    default:
      editor.open(0, selection_mode::kClosed, "", -1, -1);
      break;
  }
  update(gui_data(), 0);
  update_enter_label();
}

int KDoseHDProductAdvancedSetupScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char*, int,
                                                    EditResult* result) {
  if (row < 0) return shown_item;
  const auto index = static_cast<unsigned>(product_index());
  const int value = selection_window().item_value(row);
  if (shown_item == kSensorList) {
    const auto type = static_cast<HdProduct::PressureSensorType>(value);
    const veltrin::config::ValidationResult verdict =
        veltrin::config::set_fertility_product_pressure_sensor_type(kdose_change_set(), index, type);
    const int next = kdose_edit_outcome(verdict, shown_item, result);
    if (verdict.ok && type == HdProduct::PRESSURE_SENSOR_TYPE_CUSTOM) {
      show_window(kPressureSensorWindow, -1, -1, 1, product_index());
    }
    return next;
  }
  if (shown_item == kEndRowList) {
    return kdose_edit_outcome(veltrin::config::set_fertility_product_end_row_rate_adjustment(
                                  kdose_change_set(), index, static_cast<HdProduct::EndRowRateAdjustment>(row)),
                              shown_item, result);
  }
  if (shown_item == kFlowSourceList) {
    return kdose_edit_outcome(veltrin::config::set_fertility_product_flow_measurement_source(
                                  kdose_change_set(), index, static_cast<HdProduct::FlowMeasurementSource>(value)),
                              shown_item, result);
  }
  return shown_item;
}

int KDoseHDProductAdvancedSetupScreen::apply_value(int shown_item, const char*, int int_value, double double_value,
                                                   EditResult* result) {
  namespace cfg = veltrin::config;
  const auto index = static_cast<unsigned>(product_index());
  const auto as_float = [](double v) { return static_cast<float>(v); };
  const auto as_unsigned = [](int v) { return v < 0 ? 0xFFFFFFFFu : static_cast<unsigned>(v); };
  const double pressure = stored(double_value, kKDoseKilopascalsPerPsi);
  cfg::ValidationResult verdict;
  switch (shown_item) {
    case kPressureMaxEntry:
      verdict = cfg::set_fertility_product_system_pressure_auto_maximum(kdose_change_set(), index, as_float(pressure));
      break;
    case 3:
      verdict = cfg::set_fertility_product_minimum_section_rate(kdose_change_set(), index,
                                                                as_float(stored(double_value, kKDoseLitresPerGallon)));
      break;
    case 4:
      verdict = cfg::set_fertility_product_maximum_section_rate(kdose_change_set(), index,
                                                                as_float(stored(double_value, kKDoseLitresPerGallon)));
      break;
    case 5:
      verdict = cfg::set_fertility_product_pump_pwm_frequency(kdose_change_set(), index, as_unsigned(int_value));
      break;
    case 6:
      verdict = cfg::set_fertility_product_manual_pwm_percent(kdose_change_set(), index, as_unsigned(int_value));
      break;
    case 7:
      verdict = cfg::set_fertility_product_pump_pwm_minimum(kdose_change_set(), index, as_float(double_value));
      break;
    case 8:
      verdict = cfg::set_fertility_product_pump_pwm_maximum(kdose_change_set(), index, as_float(double_value));
      break;
    case 9:
      verdict = cfg::set_fertility_product_flow_meter_pulses_per_gallon(
          kdose_change_set(), index, as_float(metric() ? double_value * kKDoseLitresPerGallon : double_value));
      break;
    case 11:
      verdict = cfg::set_fertility_product_system_pressure_hold(kdose_change_set(), index, as_float(pressure));
      break;
    case 12:
      verdict = cfg::set_fertility_product_encoder_pulses_per_rev(kdose_change_set(), index, as_unsigned(int_value));
      break;
    case 14:
      verdict = cfg::set_fertility_product_cal_mass(
          kdose_change_set(), index, as_float(stored(double_value, kCalMassKilogramsPerLitrePerPoundPerGallon)));
      break;
    case 15:
      verdict = cfg::set_fertility_product_system_pressure_auto_minimum(kdose_change_set(), index, as_float(pressure));
      break;
    default:
      return 0;
  }
  return kdose_edit_outcome(verdict, shown_item, result);
}

void KDoseHDProductAdvancedSetupScreen::browse_enter() {
  if (item() == 0) show_previous_window(1);
}

void KDoseHDProductAdvancedSetupScreen::browse_down() {
  if (item() != 0 || down_count_ >= kServiceChainDownReleases) return;
  ++down_count_;
  if (unlocked()) update(gui_data(), 1);
}

void KDoseHDProductAdvancedSetupScreen::back() {
  if (item() != 0 && item() != open_item()) {
    if (!kdose_wizard_moved_on(*this)) select_item(0, -1, 0);
    return;
  }
  kdose_back(*this);
}

int KDoseHDProductAdvancedSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
