// The field setup screen in two-tank mode (a kSort or wPrism planter that
// plants two hybrids): the tank summary with each tank's hybrid and
// population attribute, the tank panel of the main view, and the texts the
// leave check shows.
#include <glib.h>

#include "PlanterConfig.pb.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/two_tank_drive.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/data_management/field/config_field_tank_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"

namespace Gui {

namespace {

// Each tank's name box is followed directly by its attribute box: 25 and 26 for tank 1, and 27 and
// 28 below them for tank 0.
constexpr int kTank1NameBox = 25;
constexpr int kTank0NameBox = 27;

}  // namespace

std::string tank_hybrids(const veltrin::config::PlanterConfig& config, int tank) {
  GString* text = g_string_new(nullptr);
  veltrin::config::hybrid_name_for_row(text, config, -1, tank);
  // The text is copied before g_string_free, which with TRUE also frees the characters it points
  // to.
  std::string names = text->str;
  g_string_free(text, TRUE);
  return names;
}

std::string with_texts(const char* format, const std::string& first, const std::string& second) {
  // The format is translated before the values go in, since the lookup needs the text with its
  // placeholders.
  std::string text = TextSpec{0, format, nullptr}.translated();
  for (const std::string* value : {&first, &second}) {
    const std::size_t at = text.find("%s");
    // A format with fewer placeholders than values ends the loop early, so callers with one value
    // pass an empty second one: "Hybrid:\n%s" with "A" gives "Hybrid:\nA".
    if (at == std::string::npos) break;
    text.replace(at, 2, *value);
  }
  return text;
}

// Needs both the drive type and a hybrid mode other than single; without GUI data the answer is
// false, which matches the single-hybrid default of fill_seeding_panel.
bool ConfigFieldScreen::two_tank() const {
  if (!data()) return false;
  const veltrin::config::PlanterConfig& config = data()->config().config.config();
  return veltrin::config::is_kprism_or_wprism_drive(config) &&
         config.variable_rate().ksort_hybrid_mode() !=
             veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
}

void ConfigFieldScreen::fill_tank_summary() {
  // Opening the summary counts as unsaved until save_tank_summary sets the flag again.
  saved_ = false;
  GtkWidget* widget = drawing_area();
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const std::string none = TextSpec{0, "(None Selected)", nullptr}.translated();
  for (int tank : {0, 1}) {
    SettingButton& tank_button = button(tank == 0 ? kTank0Button : kTank1Button);
    const std::string hybrids = tank_hybrids(config, tank);
    // Motor slot 0 stands for the whole tank here, and its list must already hold an entry for
    // both tanks.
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
    // Takes the tank's first non-empty attribute among the motors that exist: with motor 0 empty
    // and motor 1 at "A" the panel shows "A". If all are empty, the box is cleared.
    for (int m = 0; m < kMotorSlots && first.empty(); ++m) {
      if (motor_exists(m)) first = motor_attributes_[static_cast<uint32_t>(m)][static_cast<std::size_t>(tank)];
    }
    const int name_box = tank == 1 ? kTank1NameBox : kTank0NameBox;
    text_box(name_box).set_text(widget, TextArg(veltrin::config::tank_name(tank)));
    text_box(name_box + 1).set_text(widget, TextArg(first.c_str()));
  }
}

// Stores the cached attributes first, then marks them saved and returns to the main view.
void ConfigFieldScreen::save_tank_summary() {
  save_motor_attributes();
  saved_ = true;
  select_item(kMainView, -1, 0);
}

bool ConfigFieldScreen::tank_attributes_changed() const {
  const veltrin::protobuf::FieldConfig& field = selection().field();
  // A different file counts as a change even when the attribute names happen to agree.
  if (selected_file_ != field.prescription_name()) return true;
  for (const auto& [motor, tanks] : motor_attributes_) {
    // Each cached motor is compared with the field's value for the tank, so a single differing
    // motor is enough. The size check covers lists with fewer than two entries, and an empty cache
    // leaves only the file comparison.
    for (unsigned tank = 0; tank < tanks.size() && tank < 2; ++tank) {
      if (tanks[tank] != FieldConfig::tank_attribute(field, tank)) return true;
    }
  }
  return false;
}

}  // namespace Gui
