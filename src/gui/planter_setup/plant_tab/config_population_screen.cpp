#include "gui/planter_setup/plant_tab/config_population_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/edits/rates/population_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/planter/planter_texts.h"
#include "config/planter/row_flags.h"
#include "config/text/enum_names/enum_names.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/planter_setup/plant_tab/plant_tab_panels.h"
#include "gui/sections/core/planter_rows.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/log_format.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Population = veltrin::config::PlanterConfig_Population;
using AssignedRows = veltrin::config::PlanterConfig_Population_AssignedRows;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr uint32_t kPopulationMask = 0x1400;
constexpr int kPopButtonStyle = 10;
constexpr int kPopValueLayout = 1;
constexpr int kPopTextColour = 1;
constexpr int kPopSelected = 8;
constexpr int kPopAvailable = 0;
constexpr int kPopFirstHybridOption = Population::ASSIGNED_ROWS_HYBRID_A;
constexpr int kPopLastHybridOption = Population::ASSIGNED_ROWS_HYBRID_D;
constexpr int kPopOptionCount = Population::AssignedRows_ARRAYSIZE;
constexpr int kPopDiagramX = 4;
constexpr int kPopDiagramY = 389;
constexpr int kPopDiagramOffsetY = -32;
// The check list never holds more rows than the selection window marks.
constexpr uint32_t kPopMostListedRows = 64;
// A blank cell: an empty text would keep the old one or show the arrow.
constexpr const char* kPopBlankCell = " ";
constexpr RgbColor kPopDisabledBackground{0.5, 0.5, 0.5};
constexpr RgbColor kPopDisabledText{0.25, 0.25, 0.25};

SettingButtonDescriptor population_set_point_row(int32_t index, int32_t x, int32_t y, const char* label) {
  return {index,
          kPopButtonStyle,
          {x, y, 133, 94},
          TextSpec{0, label, nullptr},
          TextArg(),
          kPopValueLayout,
          {TextArg("%.0lf"), TextArg("%.0lf"), 0.0f, 0.404686f, TextArg(), TextArg(), TextArg()},
          -1,
          ConfigPopulationScreen::kSetPointEditor,
          index,
          nullptr,
          0};
}

SettingButtonDescriptor population_rows_row(int32_t index, int32_t x, const char* label) {
  return {index,
          kPopButtonStyle,
          {x, 238, 133, 94},
          TextSpec{0, label, nullptr},
          TextArg(),
          kPopValueLayout,
          {TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()},
          -1,
          ConfigPopulationScreen::kRowsOptionList,
          index - ConfigPopulationScreen::kSetPoints,
          nullptr,
          0};
}

const std::array<SettingButtonDescriptor, ConfigPopulationScreen::kButtons> kPopButtonRows = {{
    population_set_point_row(0, 0, 46, "Set Point 1"),
    population_set_point_row(1, 135, 46, "Set Point 2"),
    population_set_point_row(2, 270, 46, "Set Point 3"),
    population_set_point_row(3, 405, 46, "Set Point 4"),
    population_set_point_row(4, 0, 142, "Set Point 5"),
    population_set_point_row(5, 135, 142, "Set Point 6"),
    population_set_point_row(6, 270, 142, "Set Point 7"),
    population_set_point_row(7, 405, 142, "Set Point 8"),
    population_rows_row(8, 0, "Set Point 1\nRows"),
    population_rows_row(9, 135, "Set Point 2\nRows"),
    population_rows_row(10, 270, "Set Point 3\nRows"),
    population_rows_row(11, 405, "Set Point 4\nRows"),
}};

bool population_set_point_enabled(Population::Mode mode, int index) {
  if (mode == Population::POPULATION_MODE_SINGLE_SETTING) return index == 0;
  if (mode == Population::POPULATION_MODE_SPECIFIC_ROWS) return index <= 3;
  return true;
}

int population_assigned_option(const Population& population, int index) {
  return index < population.assigned_rows_size() ? static_cast<int>(population.assigned_rows(index))
                                                 : static_cast<int>(Population::ASSIGNED_ROWS_NONE);
}

const veltrin::config::EnumNameMap& population_option_names(bool corn_crop) {
  return corn_crop ? veltrin::config::kPopulationAssignedRowsNames
                   : veltrin::config::kPopulationAssignedRowsScreenNames;
}

// The rows a set point's row list marks, over the planter's rows.
std::string population_custom_rows_text(const PlanterConfig& config, int index) {
  const auto& flags = config.population().row_list(index).row_active();
  return row_ranges_string(veltrin::config::row_values(flags),
                           static_cast<int32_t>(std::min<uint64_t>(config.planter().num_rows(), flags.size())));
}

// A hybrid slot is offered when its hybrid is named and plants rows.
bool population_hybrid_option_offered(const PlanterConfig& config, int slot) {
  const SeedHybrid& hybrid = veltrin::config::active_seed_hybrid(config, slot);
  return !hybrid.ryzel().name().empty() && hybrid.rows() != SeedHybrid::ASSIGNED_ROWS_NONE;
}

void population_report(EditResult* result, const ValidationResult& verdict, const char* fallback) {
  result->ok = verdict.ok;
  if (verdict.ok) return;
  result->message = verdict.message.empty() ? translate(fallback) : verdict.message;
}

}  // namespace

ConfigPopulationScreen::ConfigPopulationScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kPopButtonRows.data(), buttons_.data(), kButtons);
  for (SettingButton& b : buttons_) b.value_box().set_alternate_colors(kPopDisabledBackground, kPopDisabledText);
}

ConfigPopulationScreen::~ConfigPopulationScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigPopulationScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigPopulationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  if (data) data->register_subscriber(this, window_id(), kPopulationMask, 0, 0, 0);
  set_title(TextSpec{0, "Population Setup", nullptr});
}

void ConfigPopulationScreen::update(GuiData data, int first) {
  if (data) metric_ = data->display_config().display_units == 1;
  const PlanterConfig& current = config();
  corn_crop_ = veltrin::config::crop_seed_is_hybrid(current);
  const auto& expected = current.lintrel().expected();
  lintrel_present_ = (expected.size() > 0 && expected.Get(0)) || (expected.size() > 1 && expected.Get(1));
  electric_drives_ = veltrin::config::has_electric_drive_system(current);
  for (int j = 0; j < kSetPoints; ++j) show_set_point(current, j);
  for (int k = 0; k < kRowButtons; ++k) show_rows_button(current, k);
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigPopulationScreen::show_set_point(const PlanterConfig& current, int index) {
  SettingButton& b = button(index);
  b.set_validity(population_set_point_enabled(current.population().mode(), index));
  const std::string text = plant_tab_set_point_text(current, index, metric_);
  b.value_box().set_text(drawing_area(), TextArg(text.c_str()));
}

void ConfigPopulationScreen::show_rows_button(const PlanterConfig& current, int index) {
  SettingButton& b = button(kSetPoints + index);
  GtkWidget* widget = drawing_area();
  if (electric_drives_) {
    b.set_style(widget, kHiddenButtonStyle, 0);
    return;
  }
  b.set_style(widget, kPopButtonStyle, 0);
  const Population& population = current.population();
  const bool specific = population.mode() == Population::POPULATION_MODE_SPECIFIC_ROWS;
  b.set_validity(specific);
  TextBox& value = b.value_box();
  if (!specific) {
    value.set_colors(kWhite, kBlack);
    value.set_text(widget, TextArg("--"));
    return;
  }
  const int option = population_assigned_option(population, index);
  if (option == Population::ASSIGNED_ROWS_CUSTOM && index < population.row_list_size()) {
    const std::string rows = population_custom_rows_text(current, index);
    value.set_text(widget, TextArg(rows.c_str()));
  } else {
    value.set_text(widget, TextArg(population_option_names(corn_crop_).name(option)));
  }
  if (option >= kPopFirstHybridOption && option <= kPopLastHybridOption) {
    const veltrin::config::LabelColors colors =
        veltrin::config::hybrid_slot_colors(current, option - kPopFirstHybridOption);
    value.set_colors(colors.background, colors.text);
  } else {
    value.set_colors(kWhite, kBlack);
  }
}

void ConfigPopulationScreen::update_enter_label() {
  if (selection_window().is_open()) {
    update_nav_buttons();
    return;
  }
  const Population::Mode mode = config().population().mode();
  if (electric_drives_) {
    set_enter_button(kPopTextColour, kPopAvailable, TextSpec{0, "Enter", nullptr});
  } else if (lintrel_present_) {
    set_enter_button(kPopTextColour, kPopSelected, TextArg(kPopBlankCell));
  } else {
    set_enter_button(kPopTextColour, mode == Population::POPULATION_MODE_SINGLE_SETTING ? kPopSelected : kPopAvailable,
                     TextSpec{0, "Single\nSetting", nullptr});
  }
  if (electric_drives_) {
    set_up_button(TextArg(kPopBlankCell), kPopTextColour, kPopSelected);
    set_down_button(TextArg(kPopBlankCell), kPopTextColour, kPopSelected);
  } else {
    set_up_button(TextSpec{0, "Multiple\nSettings", nullptr}, kPopTextColour,
                  mode == Population::POPULATION_MODE_VARIABLE_RATE ? kPopSelected : kPopAvailable);
    set_down_button(TextSpec{0, "Specific\nRows\n(Seed Corn)", nullptr}, kPopTextColour,
                    mode == Population::POPULATION_MODE_SPECIFIC_ROWS ? kPopSelected : kPopAvailable);
  }
  selection_window().clear_routing_flags();
}

void ConfigPopulationScreen::set_mode(int mode) {
  const ValidationResult verdict =
      veltrin::config::set_population_mode(setup_change_set(), static_cast<Population::Mode>(mode));
  if (verdict.ok) return;
  Popup popup;
  popup.set_text(TextSpec{0, "Error setting the population mode.", nullptr});
  popup.post();
}

void ConfigPopulationScreen::browse_enter() {
  if (electric_drives_) {
    show_previous_window(1);
    return;
  }
  if (!lintrel_present_) set_mode(Population::POPULATION_MODE_SINGLE_SETTING);
}

void ConfigPopulationScreen::browse_up() {
  if (!electric_drives_) set_mode(Population::POPULATION_MODE_VARIABLE_RATE);
}

void ConfigPopulationScreen::browse_down() {
  if (!electric_drives_) set_mode(Population::POPULATION_MODE_SPECIFIC_ROWS);
}

int ConfigPopulationScreen::scroll(int, int) { return 0; }

void ConfigPopulationScreen::open_editor(int item, int sub) {
  if (sub >= 0 && sub < kSetPoints) set_point_ = sub;
  const PlanterConfig& current = config();
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kSetPointEditor: {
      const std::string title = format_with_number(TextSpec{0, "Population Set Point %d", nullptr}, set_point_ + 1);
      editor.open(item, selection_mode::kNumberPad, title.c_str(), -1, -1);
      const auto& set_points = current.population().set_point();
      const double stored = set_point_ < set_points.size() ? set_points.Get(set_point_) : 0.0;
      const double factor = veltrin::config::PlanterConfig_CTPopulation_set_point_limits().factor;
      char text[32];
      std::snprintf(text, sizeof text, "%.0lf", metric_ ? stored * factor : stored);
      editor.set_edit_text(-1, text);
      break;
    }
    case kRowsOptionList:
      open_rows_option_list(current);
      break;
    case kCustomRowList:
      open_custom_row_list(current);
      break;
    default:
      editor.open(kBrowsing, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

void ConfigPopulationScreen::open_rows_option_list(const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  const std::string title = format_with_number(TextSpec{0, "Rows Assigned to Set Point %d", nullptr}, set_point_ + 1);
  editor.open(kRowsOptionList, selection_mode::kGrid, title.c_str(), -1, -1);
  const int assigned = population_assigned_option(current.population(), set_point_);
  int selected = -1;
  for (int value = 0; value < kPopOptionCount; ++value) {
    const std::string name = population_option_names(corn_crop_).name(value).translated();
    const bool hybrid = value >= kPopFirstHybridOption && value <= kPopLastHybridOption;
    if (hybrid) {
      const int slot = value - kPopFirstHybridOption;
      if (!population_hybrid_option_offered(current, slot)) continue;
      const std::string text =
          name + format_message_with_string(TextArg("\n%s"),
                                            veltrin::config::active_seed_hybrid(current, slot).ryzel().name().c_str());
      const veltrin::config::LabelColors colors = veltrin::config::hybrid_slot_colors(current, slot);
      editor.add_item(value, text.c_str(), nullptr, 0, colors.text, colors.background, nullptr, 0);
    } else {
      editor.add_item(value, name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    }
    if (value == assigned) selected = editor.row_count() - 1;
  }
  if (selected >= 0) editor.select_row(selected);
}

void ConfigPopulationScreen::open_custom_row_list(const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  const std::string title = format_with_number(TextSpec{0, "Rows Assigned to Set Point %d", nullptr}, set_point_ + 1);
  editor.open(kCustomRowList, selection_mode::kGridTinyMultiple, title.c_str(), -1, -1);
  const uint32_t rows = std::min(current.planter().num_rows(), kPopMostListedRows);
  const Population& population = current.population();
  const bool has_list = set_point_ < population.row_list_size();
  for (uint32_t r = 0; r < rows; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", r + 1);
    editor.add_item(text);
    if (!has_list) continue;
    const auto& flags = population.row_list(set_point_).row_active();
    editor.set_check_mark(static_cast<int32_t>(r),
                          static_cast<int>(r) < flags.size() && flags.Get(static_cast<int>(r)) ? 1 : 0);
  }
}

int ConfigPopulationScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult* result) {
  if (item != kRowsOptionList || row < 0) return item;
  SelectionWindow& editor = selection_window();
  const int value = editor.item_value(row);
  debug_printf(DLOG_TS "selected_option=%d, selected_value=%d\n", get_current_time_us(), row, value);
  if (value == Population::ASSIGNED_ROWS_CUSTOM) return kCustomRowList;
  const ValidationResult verdict = veltrin::config::set_population_set_point_rows(
      setup_change_set(), static_cast<unsigned>(set_point_), static_cast<AssignedRows>(value), nullptr);
  population_report(result, verdict, "Error setting population.");
  return verdict.ok ? kBrowsing : item;
}

int ConfigPopulationScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item == kSetPointEditor) {
    const veltrin::config::TypedValue<double> typed = veltrin::config::typed_value(
        veltrin::config::PlanterConfig_CTPopulation_set_point_limits(), text != nullptr ? text : "");
    if (!typed.verdict.ok) {
      population_report(result, typed.verdict, "Error setting population.");
      return item;
    }
    const ValidationResult verdict =
        veltrin::config::set_population_set_point(setup_change_set(), static_cast<unsigned>(set_point_), typed.stored);
    population_report(result, verdict, "Error setting population.");
    return verdict.ok ? kBrowsing : item;
  }
  if (item == kCustomRowList) {
    veltrin::config::PlanterRowFlags flags{};
    selection_window().get_checks(flags.data(), static_cast<int32_t>(flags.size()));
    const ValidationResult verdict = veltrin::config::set_population_set_point_rows(
        setup_change_set(), static_cast<unsigned>(set_point_), Population::ASSIGNED_ROWS_CUSTOM, &flags);
    population_report(result, verdict, "Error setting population.");
    return verdict.ok ? kBrowsing : item;
  }
  return item;
}

void ConfigPopulationScreen::back() {
  const int item = selection_window().active_item();
  if (!selection_window().is_open() || item == kBrowsing) {
    ConfigScreen::back();
    return;
  }
  if (item == kCustomRowList) {
    select_item(kRowsOptionList, -1, 0);
    return;
  }
  if (WizardHook* wizard = current_wizard()) {
    wizard->back_step();
    return;
  }
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(kBrowsing, -1, 0);
}

void ConfigPopulationScreen::confirm_leave(std::function<void(int)> proceed) {
  GString* text = g_string_new(nullptr);
  veltrin::config::unassigned_population_rows_text(text, config());
  const std::string warning(text->str, text->len);
  g_string_free(text, TRUE);
  if (warning.empty()) {
    proceed(1);
    return;
  }
  Popup popup;
  popup.set_text(TextArg(warning.c_str()));
  popup.set_buttons(TextSpec{0, "Proceed", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
  popup.callback = std::move(proceed);
  popup.post();
}

void ConfigPopulationScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    ConfigScreen::draw(cr);
    return;
  }
  draw_frame(cr);
  draw_button(cr, kConfigContent, kPopButtonStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  cairo_save(cr);
  cairo_translate(cr, kPopDiagramX, kPopDiagramY);
  draw_planter_rows(cr, 0, kPopDiagramOffsetY, config(), false);
  cairo_restore(cr);
}

}  // namespace Gui
