#include "gui/row_drives/config_vellox_setup_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/modules/module_expected.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Vellox = veltrin::config::PlanterConfig_Vellox;
using VelloxAdvanced = ConfigRaveltSetupScreen;

constexpr uint32_t kVelloxConfigMask = 0x1400;
constexpr uint32_t kVelloxVacuumMask = 0x80;
constexpr int kVelloxBackground = 10;
constexpr int kVelloxStyle = 10;
constexpr int kVelloxPerRowWindow = 179;
constexpr int kVelloxLastAlgorithm = 3;
constexpr double kVelloxKmhPerMph = 1.609344;
constexpr int kLockedButtons[] = {8, 9, 10, 12, 13, 14, 15};

struct VelloxButtonRow {
  const char* label;
  int32_t item;
};

// Table order; an empty label is a blank, inert button.
constexpr VelloxButtonRow kVelloxRows[VelloxAdvanced::kButtons] = {
    {"Vellox\nAuto-Unjam", -1},
    {"Vellox\nBelt Overspeed", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"Stop\nWhen Lifted", -1},
    {"Soy Learning\nInit", VelloxAdvanced::kSoySeedsPerPound},
    {"Overspeed\nFlights/Seed", VelloxAdvanced::kFlightsPerSeed},
    {"", -1},
    {"Mininum\nGround Speed", VelloxAdvanced::kGroundSpeedMin},
    {"Ground\nSpeed Offset", VelloxAdvanced::kGroundSpeedOffset},
    {"Ground\nSpeed Gain", VelloxAdvanced::kGroundSpeedGain},
    {"Per-Row Ground\nSpeed Setup", -1},
};

SettingButtonDescriptor vellox_button(int32_t index) {
  const VelloxButtonRow& row = kVelloxRows[index];
  const bool valued = row.label[0] != '\0' && index != VelloxAdvanced::kPerRowButton;
  const TextBoxFormat format{TextArg("%s"), {}, 0.0f, 1.0f, {}, {}, {}};
  return {index,
          kVelloxStyle,
          Rect{135 * (index % 4), 107 * (index / 4), 133, 106},
          TextSpec{0, row.label, nullptr},
          TextArg(),
          valued ? 1 : kLabelOnlyLayout,
          valued ? format : TextBoxFormat{},
          index == VelloxAdvanced::kPerRowButton ? kVelloxPerRowWindow : -1,
          row.item,
          -1,
          nullptr,
          0};
}

std::array<SettingButtonDescriptor, VelloxAdvanced::kButtons> vellox_buttons() {
  std::array<SettingButtonDescriptor, VelloxAdvanced::kButtons> rows{};
  for (int i = 0; i < VelloxAdvanced::kButtons; ++i) rows[static_cast<std::size_t>(i)] = vellox_button(i);
  return rows;
}

const std::array<SettingButtonDescriptor, VelloxAdvanced::kButtons> kVelloxButtons = vellox_buttons();

const char* enabled_text(bool on) { return on ? "Enabled" : "Disabled"; }

bool is_locked_button(int index) {
  for (int locked : kLockedButtons) {
    if (locked == index) return true;
  }
  return false;
}

}  // namespace

ConfigRaveltSetupScreen::ConfigRaveltSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kVelloxButtons.data(), buttons_.data(), kButtons);
}

ConfigRaveltSetupScreen::~ConfigRaveltSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const Vellox& VelloxAdvanced::vellox() const {
  return data() ? data()->config().config.config().vellox() : Vellox::default_instance();
}

void VelloxAdvanced::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Vellox Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kVelloxConfigMask, kVelloxVacuumMask, 0, 0);
  update(data, 1);
}

void VelloxAdvanced::update(GuiData data, int first) {
  units_ = data ? data->display_config().display_units : 0;
  const Vellox& shown = vellox();
  const auto set_value = [&](int i, const std::string& text) {
    buttons_[static_cast<std::size_t>(i)].value_box().set_text(drawing_area(), TextArg(text.c_str()));
  };
  const auto set_enabled = [&](int i, bool on) {
    buttons_[static_cast<std::size_t>(i)].value_box().set_text(drawing_area(),
                                                               TextArg(TextSpec{0, enabled_text(on), nullptr}));
  };
  set_enabled(kAutoUnjamButton, shown.auto_unjam_enabled());
  set_enabled(kOverspeedButton, shown.overspeed_belt_enable());
  set_enabled(kStopWhenLiftedButton, shown.stop_when_lifted());
  set_value(9, format_with_number(TextArg("%d"), static_cast<int>(shown.soy_seeds_per_pound())));
  set_value(10, format_with_number(TextArg("%.2f"), static_cast<double>(shown.overspeed_flights_per_seed_min())));
  const double factor = units_ == 1 ? kVelloxKmhPerMph : 1.0;
  const char* unit = units_ == 1 ? " km/h" : " mph";
  set_value(12, format_with_number(TextArg("%.3f"), shown.ground_speed_min() * factor) + unit);
  set_value(13, format_with_number(TextArg("%.3f"), shown.ground_speed_offset() * factor) + unit);
  set_value(14, format_with_number(TextArg("%.3f"), static_cast<double>(shown.ground_speed_gain())));
  for (int i = 0; i < kButtons; ++i) {
    SettingButton& b = buttons_[static_cast<std::size_t>(i)];
    const bool blank = kVelloxRows[i].label[0] == '\0';
    const bool active = !blank && (!is_locked_button(i) || locked_settings_unlocked_);
    b.set_validity(active);
    b.label_box().set_hidden(!active);
    b.value_box().set_hidden(!active);
  }
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void VelloxAdvanced::update_enter_label() { update_nav_buttons(); }

void VelloxAdvanced::browse_enter() { show_previous_window(1); }

void VelloxAdvanced::browse_down() {
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  if (locked_settings_unlocked_ || down_release_count() < kServiceChainDownReleases) return;
  locked_settings_unlocked_ = true;
  update(data(), 1);
}

int VelloxAdvanced::scroll(int, int) { return 0; }

void VelloxAdvanced::back() {
  if (selection_window().is_open() && return_after_edit() != 1) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

void VelloxAdvanced::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const Vellox& shown = vellox();
  const auto number = [&](const char* title, const std::string& value) {
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.set_edit_text(-1, value.c_str());
  };
  // The ground speed editors take miles per hour whatever the units shown.
  switch (item) {
    case kGroundSpeedMin:
      number("RV Minimum Ground Speed", format_with_number(TextArg("%.3f"), static_cast<double>(shown.ground_speed_min())));
      break;
    case kGroundSpeedOffset:
      number("RV Ground Speed Offset",
             format_with_number(TextArg("%.3f"), static_cast<double>(shown.ground_speed_offset())));
      break;
    case kGroundSpeedGain:
      number("RV Ground Speed Gain", format_with_number(TextArg("%.3f"), static_cast<double>(shown.ground_speed_gain())));
      break;
    case kSeedDetection:
      editor.open(item, selection_mode::kList, TextSpec{0, "Vellox Seed Detection Algorithm", nullptr}.translated(), -1,
                  -1);
      for (const auto& entry : veltrin::config::kSeedDetectionAlgorithmNames.entries()) {
        editor.add_item(entry.value, TextSpec{0, entry.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                        kSelectionButtonColour, nullptr, 0);
        if (entry.value == shown.seed_detection_algorithm()) editor.select_last();
      }
      break;
    case kSoySeedsPerPound:
      number("Soybean Seeds per Pound", format_with_number(TextArg("%d"), static_cast<int>(shown.soy_seeds_per_pound())));
      break;
    case kFlightsPerSeed:
      number("RV Overspeed Flights Per Seed",
             format_with_number(TextArg("%.2f"), static_cast<double>(shown.overspeed_flights_per_seed_min())));
      break;
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update(data(), 1);
}

int VelloxAdvanced::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult* result) {
  const Vellox& shown = vellox();
  ValidationResult verdict;
  if (item == kSeedDetection) {
    if (row < 0) return item;
    const int value = selection_window().item_value(row);
    if (value < 0 || value > kVelloxLastAlgorithm) return item;
    verdict = veltrin::config::set_vellox_seed_detection_algorithm(
        setup_change_set(), static_cast<Vellox::SeedDetectionAlgorithm>(value));
  } else if (item == 0 && button_index == kAutoUnjamButton) {
    verdict = veltrin::config::set_vellox_auto_unjam_enabled(setup_change_set(), !shown.auto_unjam_enabled());
  } else if (item == 0 && button_index == kOverspeedButton) {
    verdict = veltrin::config::set_vellox_overspeed_belt_enable(setup_change_set(), !shown.overspeed_belt_enable());
  } else if (item == 0 && button_index == kStopWhenLiftedButton) {
    verdict = veltrin::config::set_vellox_stop_when_lifted(setup_change_set(), !shown.stop_when_lifted());
  } else {
    return item;
  }
  return edit_outcome(verdict, item, result);
}

int VelloxAdvanced::apply_value(int item, const char*, int int_value, double double_value, EditResult* result) {
  const auto value = static_cast<float>(double_value);
  ValidationResult verdict;
  switch (item) {
    case kGroundSpeedMin:
      verdict = veltrin::config::set_vellox_ground_speed_min(setup_change_set(), value);
      break;
    case kGroundSpeedOffset:
      verdict = veltrin::config::set_vellox_ground_speed_offset(setup_change_set(), value);
      break;
    case kGroundSpeedGain:
      verdict = veltrin::config::set_vellox_ground_speed_gain(setup_change_set(), value);
      break;
    case kSeedDetection:
      return 0;
    case kSoySeedsPerPound:
      // A negative entry is no count of seeds.
      if (int_value < 0) int_value = 0;
      verdict = veltrin::config::set_vellox_soy_seeds_per_pound(setup_change_set(), static_cast<uint32_t>(int_value));
      break;
    case kFlightsPerSeed:
      verdict = veltrin::config::set_vellox_overspeed_flights_per_seed_min(setup_change_set(), value);
      break;
    default:
      return item;
  }
  return edit_outcome(verdict, item, result);
}

void VelloxAdvanced::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kVelloxBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
