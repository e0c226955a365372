// The field setup screen in two-tank mode (a kSort or wPrism planter that
// plants two hybrids): the tank summary with each tank's hybrid and
// population attribute, the tank panel of the main view, and the leave
// check for an unsaved prescription or a tank without a hybrid.
#include <glib.h>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/two_tank_drive.h"
#include "debuglog/debug_log.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr int kTank1NameBox = 25;
constexpr int kTank0NameBox = 27;
constexpr int kTwoTankHybridsWindow = 18;

std::string tank_hybrids(const veltrin::config::PlanterConfig& config, int tank) {
  GString* text = g_string_new(nullptr);
  veltrin::config::hybrid_name_for_row(text, config, -1, tank);
  std::string names = text->str;
  g_string_free(text, TRUE);
  return names;
}

// The text with each "%s" replaced in turn by the values.
std::string with_texts(const char* format, const std::string& first, const std::string& second) {
  std::string text = TextSpec{0, format, nullptr}.translated();
  for (const std::string* value : {&first, &second}) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, *value);
  }
  return text;
}

}  // namespace

bool ConfigFieldScreen::two_tank() const {
  if (!data()) return false;
  const veltrin::config::PlanterConfig& config = data()->config().config.config();
  return veltrin::config::is_kprism_or_wprism_drive(config) &&
         config.variable_rate().ksort_hybrid_mode() !=
             veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
}

void ConfigFieldScreen::fill_tank_summary() {
  saved_ = false;
  GtkWidget* widget = drawing_area();
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const std::string none = TextSpec{0, "(None Selected)", nullptr}.translated();
  for (int tank : {0, 1}) {
    SettingButton& tank_button = button(tank == 0 ? kTank0Button : kTank1Button);
    const std::string hybrids = tank_hybrids(config, tank);
    const std::string& attribute = motor_attributes_[0][static_cast<std::size_t>(tank)];
    tank_button.value_box().set_text(widget,
                                     TextArg(with_texts("Hybrid:\n%s", hybrids.empty() ? none : hybrids, "").c_str()));
    tank_button.units_box().set_text(
        widget, TextArg(with_texts("Population Attribute:\n%s", attribute.empty() ? none : attribute, "").c_str()));
  }
}

void ConfigFieldScreen::fill_tank_panel() {
  GtkWidget* widget = drawing_area();
  for (int tank : {1, 0}) {
    std::string first;
    for (int m = 0; m < kMotorSlots && first.empty(); ++m) {
      if (motor_exists(m)) first = motor_attributes_[static_cast<uint32_t>(m)][static_cast<std::size_t>(tank)];
    }
    const int name_box = tank == 1 ? kTank1NameBox : kTank0NameBox;
    text_box(name_box).set_text(widget, TextArg(veltrin::config::tank_name(tank)));
    text_box(name_box + 1).set_text(widget, TextArg(first.c_str()));
  }
}

void ConfigFieldScreen::save_tank_summary() {
  save_motor_attributes();
  saved_ = true;
  select_item(kMainView, -1, 0);
}

bool ConfigFieldScreen::tank_attributes_changed() const {
  const veltrin::protobuf::FieldConfig& field = selection().field();
  if (selected_file_ != field.prescription_name()) return true;
  for (const auto& [motor, tanks] : motor_attributes_) {
    for (unsigned tank = 0; tank < tanks.size() && tank < 2; ++tank) {
      if (tanks[tank] != FieldConfig::tank_attribute(field, tank)) return true;
    }
  }
  return false;
}

void ConfigFieldScreen::confirm_leave(std::function<void(int)> proceed) {
  if (!two_tank()) {
    proceed(1);
    return;
  }
  const bool changed = tank_attributes_changed();
  if (opt::d_window != 0)
    debug_printf(DLOG_TS "CFS: Checking for changes (changed=%d, saved=%d)\n", get_current_time_us(), changed ? 1 : 0,
                 saved_ ? 1 : 0);
  if (changed && !saved_) {
    Popup popup;
    popup.set_text(
        TextSpec{0, "Warning: The prescription has not been saved. Are you sure you wish to continue?", nullptr});
    popup.set_buttons(TextSpec{0, "Proceed", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
    popup.callback = std::move(proceed);
    popup.post();
    return;
  }
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(config);
  const bool corn = crop.has_ryzel() && veltrin::config::is_corn_crop_type(crop.ryzel().type());
  for (int tank : {0, 1}) {
    bool has_attribute = false;
    for (const auto& [motor, tanks] : motor_attributes_)
      has_attribute = has_attribute || !tanks[static_cast<std::size_t>(tank)].empty();
    if (!has_attribute || !tank_hybrids(config, tank).empty()) continue;
    Popup popup;
    popup.set_text(TextArg(with_texts("Warning: The %s tank does not have a %s assigned. Would you like to assign "
                                      "one now?",
                                      veltrin::config::tank_name(tank),
                                      TextSpec{0, corn ? "hybrid" : "variety", nullptr}.translated())
                               .c_str()));
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    popup.callback = [proceed = std::move(proceed)](int answer) {
      if (answer == 1) {
        show_window(kTwoTankHybridsWindow, -1, -1, 1, -1);
      } else {
        proceed(1);
      }
    };
    popup.post();
    return;
  }
  proceed(1);
}

}  // namespace Gui
