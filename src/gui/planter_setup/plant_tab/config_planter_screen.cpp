#include "gui/planter_setup/plant_tab/config_planter_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/planter/planter_texts.h"
#include "config/crops/seed_hybrid_rows.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/plant_tab/planter_rows_choice.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::EnumNameMap;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using DownForce = veltrin::config::PlanterConfig_DownForce;
using Fertility = veltrin::config::PlanterConfig_Fertility;

constexpr uint32_t kChangeMask0 = 0x41400;
constexpr uint32_t kChangeMask1 = 0x8020000;
constexpr uint32_t kRowCountChanged = 0x20000;
constexpr int kPlanterButtonStyle = 10;
constexpr int kPlanterValueLayout = 1;
constexpr int kPlanterEmptyLayout = 0;
constexpr int kGpsSetupWindow = 22;
constexpr int kPlanterHybridsWindow = 18;
constexpr int kMaxDownPresses = 5;
constexpr int kSensorButtonWidth = 172;
constexpr int kSensorButtonHeight = 254;
constexpr int kTextEntryLimit = 50;
constexpr int kCheckRows = 54;

// A translatable label; none for an empty one.
TextArg planter_message(const char* text) { return *text != '\0' ? TextArg(TextSpec{0, text, nullptr}) : TextArg(); }

SettingButtonDescriptor button_row(int32_t index, Rect rect, const char* label, const char* second_line, int layout,
                                   TextBoxFormat format, int item) {
  return {index,
          kPlanterButtonStyle,
          rect,
          planter_message(label),
          planter_message(second_line),
          layout,
          format,
          -1,
          item,
          0,
          nullptr,
          0};
}

TextBoxFormat text_value() { return TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}}; }

TextBoxFormat one_decimal(float factor, const std::string& units, const std::string& metric_units) {
  return TextBoxFormat{TextArg("%.1f"), {}, 0.0f, factor, TextArg(units.c_str()), TextArg(metric_units.c_str()), {}};
}

void post_screen_message(const TextArg& text) {
  Popup popup;
  popup.set_text(text);
  popup.post();
}

const char* title(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

}  // namespace

ConfigPlanterScreen::ConfigPlanterScreen(int32_t window_id) : ConfigScreen(window_id) {
  const auto spacing = veltrin::config::PlanterConfig_CTPlanter_row_spacing_limits();
  const auto width = veltrin::config::PlanterConfig_CTPlanter_effective_planter_width_limits();
  unit_texts_ = {" " + spacing.english_text.units, " " + spacing.metric_text.units, " " + width.english_text.units,
                 " " + width.metric_text.units};
  const TextBoxFormat spacing_format =
      one_decimal(static_cast<float>(spacing.factor), unit_texts_[0], unit_texts_[1]);
  const TextBoxFormat width_format = one_decimal(static_cast<float>(width.factor), unit_texts_[2], unit_texts_[3]);
  button_rows_ = {{
      button_row(0, {0, 0, 268, 94}, "Planter Make", "", kPlanterValueLayout, text_value(), 1),
      button_row(1, {270, 0, 133, 94}, "Rows", "", kPlanterValueLayout, text_value(), -1),
      button_row(2, {405, 0, 133, 94}, "Spacing", "", kPlanterValueLayout, spacing_format, 3),
      button_row(3, {0, 96, 133, 94}, "Active Rows", "", kPlanterValueLayout, text_value(), 5),
      button_row(4, {135, 96, 133, 94}, "Meter\nType", "", kPlanterValueLayout, text_value(), 9),
      button_row(5, {270, 96, 133, 94}, "Drive Type", "", kPlanterValueLayout, text_value(), 11),
      button_row(6, {405, 96, 133, 94}, "Down Force\nSystem", "", kPlanterValueLayout, text_value(), 14),
      button_row(7, {0, 192, 133, 94}, "Fertility\nSystem", "", kPlanterValueLayout, text_value(), 20),
      button_row(8, {135, 192, 133, 94}, "Insecticide\nSystem", "", kPlanterValueLayout, text_value(), 21),
      button_row(9, {270, 192, 133, 94}, "", "", kPlanterEmptyLayout, text_value(), -1),
      button_row(10, {405, 192, 133, 94}, "Down Force\nSensor Type", "", kPlanterValueLayout, text_value(), 17),
      button_row(11, {0, 288, 268, 94}, "Effective Row Spacing\n", "Used for Population Calculations", kPlanterValueLayout,
                 spacing_format, 7),
      button_row(12, {270, 288, 268, 94}, "Effective Planter Width\n", "Used for Acres Counters", kPlanterValueLayout,
                 width_format, 8),
  }};
  set_setting_buttons(button_rows_.data(), buttons_.data(), kButtons);
}

ConfigPlanterScreen::~ConfigPlanterScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigPlanterScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int ConfigPlanterScreen::current_item() const { return selection_window().active_item(); }

void ConfigPlanterScreen::show_screen(GuiData data, GtkWidget* widget) {
  snapshot_abort_confirmed_ = false;
  const PlanterConfig& shown = data ? data->config().config.config() : PlanterConfig::default_instance();
  pending_down_force_system_ = shown.down_force().down_force_system();
  pending_drive_system_ = shown.planter().drive_system();
  showing_ = true;
  show_with_params(data, widget);
  showing_ = false;
  set_title(TextSpec{0, "Planter Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kChangeMask0, kChangeMask1, 0, 0);
}

void ConfigPlanterScreen::update(GuiData data, int) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    snapshots_running_ = data->live().snapshot_status.active;
  }
  const PlanterConfig& shown = config();
  row_count_ = static_cast<int>(shown.planter().num_rows());
  show_values(shown);
  if (data && !showing_ && data->any_changed(kRowCountChanged, 0)) post_assignment_warnings(shown);
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigPlanterScreen::show_values(const PlanterConfig& shown) {
  GtkWidget* widget = drawing_area();
  const Planter& planter = shown.planter();
  const DownForce& down_force = shown.down_force();
  const auto show_text = [&](int i, const std::string& text) {
    button(i).value_box().set_text(widget, TextArg(text.c_str()));
  };
  const auto name_or_custom = [](const EnumNameMap& names, int value, int other, const std::string& custom) {
    return value == other ? custom : std::string(names.name(value).translated());
  };
  show_text(0, veltrin::config::planter_make_names.name(planter.make()).translated());
  show_text(1, veltrin::config::planter_model_name(shown));
  button(2).value_box().set_float_value(widget, metric_ ? 1 : 0, 1, planter.row_spacing());
  show_text(3, active_rows_names(shown).name(planter.active_rows()).translated());
  show_text(4, name_or_custom(veltrin::config::kMeterTypeNames, planter.meter_type(), Planter::METER_TYPE_OTHER,
                              planter.meter_type_name()));
  show_text(5, name_or_custom(veltrin::config::kDriveSystemNames, planter.drive_system(),
                              Planter::DRIVE_SYSTEM_OTHER, planter.drive_system_name()));
  show_text(6, name_or_custom(veltrin::config::kDownForceSystemNames, down_force.down_force_system(),
                              DownForce::DOWN_FORCE_SYSTEM_OTHER, down_force.down_force_system_name()));
  show_text(7, veltrin::config::fertility_system_names.name(shown.fertility().fertility_system()).translated());
  show_text(8, kInsecticideSystemNames.name(shown.insecticide().insecticide_system()).translated());
  show_text(10, kSensorTypeButtonNames.name(down_force.sensor_type()).translated());
  button(11).value_box().set_float_value(widget, metric_ ? 1 : 0, 1, planter.effective_row_spacing());
  button(12).value_box().set_float_value(widget, metric_ ? 1 : 0, 1, planter.effective_planter_width());
}

void ConfigPlanterScreen::post_assignment_warnings(const PlanterConfig& shown) {
  GString* population = g_string_new(nullptr);
  GString* hybrid = g_string_new(nullptr);
  veltrin::config::unassigned_population_rows_text(population, shown);
  veltrin::config::unassigned_rows_text(hybrid, shown);
  std::string message;
  const std::string hybrid_text = hybrid->str;
  if (population->len > 0 && !hybrid_text.empty()) {
    message = translate("Warnings:  ") + std::string(population->str) +
              format_message_with_string(TextSpec{0, "  Also, r%s", nullptr}, hybrid_text.substr(1).c_str());
  } else if (population->len > 0) {
    message = translate("Warning:  ") + std::string(population->str);
  } else if (!hybrid_text.empty()) {
    message = format_message_with_string(TextSpec{0, "Warning:  %s", nullptr}, hybrid_text.c_str());
  }
  g_string_free(population, TRUE);
  g_string_free(hybrid, TRUE);
  if (!hybrid_text.empty()) jump_to_window(kPlanterHybridsWindow, -1, -1);
  if (!message.empty()) post_screen_message(TextArg(message.c_str()));
}

void ConfigPlanterScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  draw_button(cr, kEditorRect, kPlanterButtonStyle, 0);
  if (!selection_window().is_open()) {
    draw_setting_buttons(cr);
    return;
  }
  if (selection_window().draw(cr)) update_enter_label();
}

void ConfigPlanterScreen::update_enter_label() {
  if (selection_window().is_open()) {
    update_nav_buttons();
    const int item = current_item();
    if (item == 11 || item == 20) {
      set_up_button(TextArg(""), 0, 0);
      set_down_button(TextArg(""), 0, 0);
      selection_window().set_up_to_screen(1);
      selection_window().set_down_to_screen(1);
    }
    return;
  }
  set_enter_button(1, 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextSpec{0, "GPS\nSetup", nullptr}, 1, 0);
  set_down_button(TextArg(), 0, 0);
  selection_window().clear_routing_flags();
}

bool ConfigPlanterScreen::may_open(int item) {
  if (item != 2 && item != 5 && item != 6) return true;
  const GuiData shown = data();
  if (shown && (shown->live().system_info.rum_updating != 0 || shown->live().system_info.glimora_updating != 0)) {
    post_screen_message(TextSpec{0,
                          "A firmware update is in progress.  Please wait until the update is complete before "
                          "proceeding.",
                          nullptr});
    return false;
  }
  if (snapshots_running_ > 0 && !snapshot_abort_confirmed_) {
    item_after_snapshot_popup_ = item;
    Popup popup;
    popup.set_text(TextSpec{0,
                            "One or more snapshots are in progress.  Would you like to abort the snapshots and "
                            "proceed with the configuration change?",
                            nullptr});
    popup.set_buttons(TextSpec{0, "No", nullptr}, TextSpec{0, "Yes", nullptr}, TextArg());
    popup.set_screen_callback(kSnapshotTag);
    popup.post();
    return false;
  }
  return true;
}

void ConfigPlanterScreen::add_row(int value, const char* text) {
  selection_window().add_item(value, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

void ConfigPlanterScreen::add_rows(const EnumNameMap& names, int current, std::initializer_list<int> left_out) {
  for (const veltrin::config::EnumName& entry : names.entries()) {
    if (std::find(left_out.begin(), left_out.end(), entry.value) != left_out.end()) continue;
    add_row(entry.value, TextSpec{0, entry.text, nullptr}.translated());
    if (entry.value == current) selection_window().select_last();
  }
}

void ConfigPlanterScreen::open_custom_rows(int item, const PlanterConfig& rows_config) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kGridTinyMultiple, title("Active Rows"), -1, -1);
  const Planter& planter = rows_config.planter();
  const int rows = std::min(row_count_, kCheckRows);
  for (int row = 0; row < rows; ++row) {
    const std::string label = std::to_string(row + 1);
    add_row(row, label.c_str());
    editor.set_check_mark(row, row < planter.row_active_size() && planter.row_active(row) ? 1 : 0);
  }
}

void ConfigPlanterScreen::open_editor(int item, int) {
  down_press_count_ = 0;
  SelectionWindow& editor = selection_window();
  if (!may_open(item)) item = 0;
  const PlanterConfig& shown = config();
  const Planter& planter = shown.planter();
  const DownForce& down_force = shown.down_force();
  switch (item) {
    case 1:
      editor.open(item, selection_mode::kGrid, title("Planter Make"), -1, -1);
      add_rows(kPlanterMakeListNames, planter.make(), {Planter::PLANTER_MAKE_CUSTOM, Planter::PLANTER_MAKE_WHITE_9000});
      add_rows(kPlanterMakeListNames, planter.make(), {0, 1, 2, 3, 4, 6});
      return;
    case 2: {
      editor.open(item, selection_mode::kGridSmall, title("Number of Planter Rows"), -1, -1);
      offered_models_ = offered_planter_models(planter.make());
      for (std::size_t i = 0; i < offered_models_.size(); ++i) {
        const veltrin::config::PlanterModel& model = *offered_models_[i];
        add_row(static_cast<int>(i), two_line_model_label(model.display_name.translated()).c_str());
        if (model.planter_type == planter.type() && model.num_rows == planter.num_rows()) editor.select_last();
      }
      return;
    }
    case 3: {
      editor.open(item, selection_mode::kGridSmall, title("Row Spacing"), -1, -1);
      bool matched = false;
      const double spacing_factor = veltrin::config::PlanterConfig_CTPlanter_row_spacing_limits().factor;
      for (std::size_t i = 0; i < std::size(kRowSpacingChoices); ++i) {
        const double inches = kRowSpacingChoices[i];
        const std::string label =
            metric_ ? format_with_number(TextSpec{0, "%.0f cm", nullptr}, to_display_units(inches, spacing_factor))
                    : format_with_number(TextSpec{0, "%.0f in", nullptr}, inches);
        add_row(static_cast<int>(i), label.c_str());
        if (kRowSpacingChoices[i] == planter.row_spacing()) {
          editor.select_last();
          matched = true;
        }
      }
      add_row(static_cast<int>(std::size(kRowSpacingChoices)), title("Other"));
      if (!matched) editor.select_last();
      return;
    }
    case 4:
    case 7:
    case 8:
      editor.open(item, selection_mode::kNumberPad,
                  title(item == 4 ? "Row Spacing" : item == 7 ? "Effective Row Spacing" : "Effective Planter Width"),
                  -1, -1);
      editor.set_edit_text(-1, "");
      return;
    case 5:
    case 18: {
      const PlanterConfig& rows_config = item == 5 ? shown : veltrin::config::active_crop(shown).planter_config();
      editor.open(item, selection_mode::kGrid, title("Active Rows"), -1, -1);
      add_rows(active_rows_names(shown), rows_config.planter().active_rows(), {PlanterConfig::ACTIVE_ROWS_NONE});
      return;
    }
    case 6:
      open_custom_rows(item, shown);
      return;
    case 19:
      open_custom_rows(item, veltrin::config::active_crop(shown).planter_config());
      return;
    case 9:
      editor.open(item, selection_mode::kGrid, title("Meter Type"), -1, -1);
      add_rows(kMeterTypeListNames, planter.meter_type(), {});
      return;
    case 10:
    case 13:
    case 15: {
      const char* heading = item == 10 ? "Meter Type" : item == 13 ? "Drive Type" : "Down Force System";
      const std::string& initial = item == 10   ? planter.meter_type_name()
                                   : item == 13 ? planter.drive_system_name()
                                                : down_force.down_force_system_name();
      editor.open(item, selection_mode::kKeyboard, title(heading), -1, -1);
      editor.set_edit_text(kTextEntryLimit, initial.c_str());
      return;
    }
    case 11:
      editor.open(item, selection_mode::kGrid, title("Drive Type"), -1, -1);
      add_rows(veltrin::config::kDriveSystemNames, planter.drive_system(), {Planter::DRIVE_SYSTEM_WPRISM});
      return;
    case 14:
      editor.open(item, selection_mode::kGrid, title("Down Force System"), -1, -1);
      add_rows(kDownForceSystemListNames, down_force.down_force_system(), {});
      return;
    case 16: {
      editor.open(item, selection_mode::kGrid, title("Lift Force System"), -1, -1);
      const bool kalvorn = pending_down_force_system_ == DownForce::DOWN_FORCE_SYSTEM_KALVORN;
      int current = down_force.lift_force_system();
      if (!kalvorn && current == DownForce::LIFT_FORCE_SYSTEM_KALVORN) current = DownForce::LIFT_FORCE_SYSTEM_NONE;
      if (kalvorn) {
        add_rows(kLiftForceSystemListNames, current, {});
      } else {
        add_rows(kLiftForceSystemListNames, current, {DownForce::LIFT_FORCE_SYSTEM_KALVORN});
      }
      return;
    }
    case 17: {
      editor.open(item, selection_mode::kGridSized, title("Down Force Sensor Type"), kSensorButtonWidth,
                  kSensorButtonHeight);
      const auto limits =
          veltrin::config::limits_for_config(veltrin::config::PlanterConfig_CTDownForce_sensor_type_limits, shown);
      for (const auto type : limits.options) {
        editor.add_item(type, kSensorTypeListNames.name(type).translated(), nullptr, 0, kSelectionTextColour,
                        kSelectionButtonColour, sensor_pictures_.picture(type), SensorPictures::flag(type));
        if (type == down_force.sensor_type()) editor.select_last();
      }
      return;
    }
    case 20: {
      editor.open(item, selection_mode::kGrid, title("Fertility System"), -1, -1);
      const int current = shown.fertility().fertility_system();
      if (current == Fertility::FERTILITY_SYSTEM_KDOSE) {
        add_rows(veltrin::config::fertility_system_names, current, {});
      } else {
        add_rows(veltrin::config::fertility_system_names, current, {Fertility::FERTILITY_SYSTEM_KDOSE});
      }
      return;
    }
    case 21:
      editor.open(item, selection_mode::kGrid, title("Insecticide System"), -1, -1);
      add_rows(kInsecticideSystemNames, shown.insecticide().insecticide_system(), {});
      return;
    case 22:
      editor.open(item, selection_mode::kGrid, title("Feed System"), -1, -1);
      if (pending_drive_system_ == Planter::DRIVE_SYSTEM_WPRISM) {
        add_rows(kFeedSystemListNames, planter.feed_system(), {Planter::FEED_TYPE_MINI_HOPPER});
      } else {
        add_rows(kFeedSystemListNames, planter.feed_system(), {});
      }
      return;
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      return;
  }
}

void ConfigPlanterScreen::browse_enter() { show_previous_window(1); }

void ConfigPlanterScreen::browse_up() {
  if (!selection_window().is_open()) show_window(kGpsSetupWindow, 0, 0, 1, -1);
}

void ConfigPlanterScreen::browse_down() {
  if (down_press_count_ >= kMaxDownPresses) return;
  ++down_press_count_;
  if (down_press_count_ < kMaxDownPresses || current_item() != 20) return;
  if (config().fertility().fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE) return;
  add_row(Fertility::FERTILITY_SYSTEM_KDOSE,
          veltrin::config::fertility_system_names.name(Fertility::FERTILITY_SYSTEM_KDOSE).translated());
}

int ConfigPlanterScreen::scroll(int direction, int accelerated) {
  if (current_item() != 4) return 0;
  const auto limits = veltrin::config::PlanterConfig_CTPlanter_row_spacing_limits();
  if (limits.ranges.empty()) return 0;
  const double low = to_display_units(static_cast<double>(limits.ranges.front().first), limits.factor);
  const double high = to_display_units(static_cast<double>(limits.ranges.front().second), limits.factor);
  const double step = accelerated != 0 ? 5.0 : 1.0;
  const double value = std::clamp(selection_window().edit_double() + (direction > 0 ? step : -step), low, high);
  const std::string text = format_with_number(TextSpec{0, "%.1f", nullptr}, value);
  selection_window().set_edit_text(-1, text.c_str());
  return 1;
}

void ConfigPlanterScreen::back() {
  static constexpr std::pair<int, int> kParents[] = {{4, 3},   {6, 5},   {10, 9},  {13, 11},
                                                     {22, 11}, {15, 14}, {19, 18}};
  const int item = current_item();
  for (const auto& [child, parent] : kParents) {
    if (item == child) {
      select_item(parent, -1, 0);
      return;
    }
  }
  if ((item != 0 && item == open_item()) || return_after_edit() == 1 || item == 0) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
}

}  // namespace Gui
