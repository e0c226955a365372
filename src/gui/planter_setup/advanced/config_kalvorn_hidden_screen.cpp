/*
 * Shows the Kalvorn control settings on a grid of sixteen buttons and turns the operator's answers
 * into config edits. update() copies config and live data onto the buttons, open_editor() fills a
 * pad or list from the stored value, and apply_choice() or apply_value() passes the answer to a
 * config setter and its verdict to edit_outcome(). The two toggles skip the editor and act
 * straight from apply_choice(). Metric factors come from the limit tables for buttons and pads
 * alike, so both show the same number. The config counts planter rows from 0, while the logging
 * list counts them from 1.
 */
#include "gui/planter_setup/advanced/config_kalvorn_hidden_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/advanced/kalvorn_setup_names.h"
#include "gui/planter_setup/advanced/kalvorn_speed_override_command.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/service_grid.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Kalvorn = veltrin::config::PlanterConfig_Kalvorn;

constexpr uint32_t kKalvornHiddenMask = 0x400 | 0x40000 | 0x4000000 | 0x8000000;
constexpr int32_t kKalvornHiddenStyle = 10;
constexpr int32_t kKalvornHiddenLabelOnly = 0;
constexpr int32_t kKalvornHiddenLabelAndValue = 1;
constexpr int kKalvornHiddenSystemsTab = 1;
constexpr int32_t kKalvornHealthChecksWindow = 170;
constexpr int32_t kKalvornSpeedOverrideWindow = 177;
// The depth rows the row mask holds; the logging row list shows no more.
constexpr int kKalvornMaskRows = 64;
// Yellow, for a toggle whose label now offers to enable what is switched off.
constexpr RgbColor kKalvornToggleOn{1, 1, 0};

// One line of the button table. A null format or unit becomes an empty TextArg in the descriptor,
// and item is the editor item that the button belongs to, with -1 for the two toggles, which have
// none.
struct KalvornButtonRow {
  const char* label;
  int32_t layout;
  const char* format;
  const char* units;
  const char* metric_units;
  double factor;
  int32_t item;
};

std::array<SettingButtonDescriptor, ConfigKalvornHiddenScreen::kButtons> kalvorn_hidden_buttons() {
  using S = ConfigKalvornHiddenScreen;
  // These factors are read from the same limit tables that open_editor() uses, so a button and the
  // pad it opens convert to metric alike.
  const double diameter = veltrin::config::PlanterConfig_CTKalvorn_cylinder_rod_diameter_limits().factor;
  const double head = veltrin::config::PlanterConfig_CTKalvorn_cylinder_head_diameter_limits().factor;
  const double pounds =
      veltrin::config::PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_lbs_threshold_limits().factor;
  const double fast_limit = veltrin::config::PlanterConfig_CTKalvorn_integrator_fast_limit_limits().factor;
  const KalvornButtonRow rows[S::kButtons] = {
      {"Disable SRM\nand Kalvorn\npopups", kKalvornHiddenLabelOnly, nullptr, nullptr, nullptr, 1.0, -1},
      {"Watchdog\nMode", kKalvornHiddenLabelAndValue, nullptr, nullptr, nullptr, 1.0, S::kResponseModeList},
      {"Kalvorn\nConfig", kKalvornHiddenLabelAndValue, nullptr, nullptr, nullptr, 1.0, S::kSectionModeList},
      {"Disable\nSpeed\nRequirement", kKalvornHiddenLabelOnly, nullptr, nullptr, nullptr, 1.0, -1},
      {"SRM High\nSpeed Logging", kKalvornHiddenLabelAndValue, nullptr, nullptr, nullptr, 1.0, S::kLoggingRowsList},
      {"Cylinder\nForce Gain", kKalvornHiddenLabelAndValue, "%.3f", nullptr, nullptr, 1.0, S::kMechAdvantageEntry},
      {"Cylinder\nRod Diam", kKalvornHiddenLabelAndValue, "%.3f", "in", "cm", diameter, S::kRodDiameterEntry},
      {"Cylinder\nHead Diam", kKalvornHiddenLabelAndValue, "%.3f", "in", "cm", head, S::kHeadDiameterEntry},
      {"Loss Of GC\nTime Threshold", kKalvornHiddenLabelAndValue, "%.3f", "seconds", "seconds", 1.0,
       S::kTimeThresholdEntry},
      {"Enable\nTime", kKalvornHiddenLabelAndValue, "%.1f", "seconds", "seconds", 1.0, S::kEnableTimeEntry},
      {"Disable\nTime", kKalvornHiddenLabelAndValue, "%.1f", "seconds", "seconds", 1.0, S::kDisableTimeEntry},
      {"Snapshot\nDelay Time", kKalvornHiddenLabelAndValue, "%.1f", "seconds", "seconds", 1.0, S::kSnapshotDelayEntry},
      {"Loss of GC\nLbs Threshold", kKalvornHiddenLabelAndValue, "%.1f", "lb", "kg", pounds, S::kLbsThresholdEntry},
      {"Integrator\nFast Limit", kKalvornHiddenLabelAndValue, "%.1f", "lb", "kg", fast_limit, S::kFastLimitEntry},
      {"Integrator\nSlow Gain", kKalvornHiddenLabelAndValue, "%.1f", nullptr, nullptr, 1.0, S::kSlowGainEntry},
      {"Integrator\nFast Gain", kKalvornHiddenLabelAndValue, "%.1f", nullptr, nullptr, 1.0, S::kFastGainEntry},
  };
  std::array<SettingButtonDescriptor, S::kButtons> descriptors{};
  for (int i = 0; i < S::kButtons; ++i) {
    const KalvornButtonRow& r = rows[i];
    const TextBoxFormat format{r.format != nullptr ? TextArg(r.format) : TextArg(),
                               TextArg(),
                               0.0f,
                               static_cast<float>(r.factor),
                               r.units != nullptr ? TextArg(TextSpec{0, r.units, nullptr}) : TextArg(),
                               r.metric_units != nullptr ? TextArg(TextSpec{0, r.metric_units, nullptr}) : TextArg(),
                               TextArg()};
    descriptors[static_cast<std::size_t>(i)] = {i,
                                                kKalvornHiddenStyle,
                                                service_grid_cell(i),
                                                TextSpec{0, r.label, nullptr},
                                                TextArg(),
                                                r.layout,
                                                format,
                                                -1,
                                                r.item,
                                                0,
                                                nullptr,
                                                0};
  }
  return descriptors;
}

// The high-speed logging rows as a mask: bit r for each depth sensor's
// planter row r of 0..63 (-1, the PDM, and larger rows set nothing).
uint64_t logging_row_mask(const PlanterConfig& config) {
  uint64_t mask = 0;
  for (const auto& row : config.sensors().depth().row()) {
    // The range test has to come first, because shifting a 64-bit value by a negative count or by
    // 64 and more is undefined. The uint64_t operand matters as well: row 40 would be out of range
    // for a shift of a plain int. Planter rows 0 and 4 give 0x11.
    if (row.planter_row() >= 0 && row.planter_row() < kKalvornMaskRows) mask |= uint64_t{1} << row.planter_row();
  }
  return mask;
}

// Caps the row count at what the 64-bit mask can hold, comparing as unsigned before the cast, so a
// planter of 80 rows is listed as 64 and a huge count cannot turn negative.
int kalvorn_shown_rows(const PlanterConfig& config) {
  return static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kKalvornMaskRows));
}

// Text for the logging button: the row list that format_set_rows() writes, or a translated "None"
// when it reports no rows. A PDM sensor (planter row -1) sets no bit in the mask, so on its own it
// still reads "None".
std::string logging_rows_text(const PlanterConfig& config) {
  GString* text = g_string_new(nullptr);
  const int32_t listed = format_set_rows(text, kalvorn_shown_rows(config), logging_row_mask(config));
  // The text is copied into the std::string before g_string_free() releases the buffer along with
  // the GString.
  std::string shown = listed > 0 ? std::string(text->str) : TextSpec{0, "None", nullptr}.translated();
  g_string_free(text, TRUE);
  return shown;
}

// The caller passes the wording for both states. The label names what a press will do, not the
// present state, so "on" here means that the popups or the speed requirement are currently
// disabled.
void set_toggle_label(SettingButton& button, GtkWidget* widget, bool on, const char* on_text, const char* off_text) {
  button.label_box().set_colors(kBoxGrey, on ? kKalvornToggleOn : kWhite);
  button.label_box().set_text(widget, TextArg(TextSpec{0, on ? on_text : off_text, nullptr}));
}

// A decimal entry's limits at the decimals its pad shows.
veltrin::config::ValueLimits<float> kalvorn_float_limits(int item) {
  namespace cfg = veltrin::config;
  using S = ConfigKalvornHiddenScreen;
  // The decimals match those that open_editor() passes for the same item: 3 for the force gain and
  // the two diameters, 1 for the rest. Change both together, or a typed value is judged at another
  // precision than the pad shows.
  switch (item) {
    case S::kMechAdvantageEntry:
      return cfg::PlanterConfig_CTKalvorn_cylinder_mech_advantage_limits().set_decimals(3);
    case S::kRodDiameterEntry:
      return cfg::PlanterConfig_CTKalvorn_cylinder_rod_diameter_limits().set_decimals(3);
    case S::kHeadDiameterEntry:
      return cfg::PlanterConfig_CTKalvorn_cylinder_head_diameter_limits().set_decimals(3);
    case S::kEnableTimeEntry:
      return cfg::PlanterConfig_CTKalvorn_enable_time_limits().set_decimals(1);
    case S::kDisableTimeEntry:
      return cfg::PlanterConfig_CTKalvorn_disable_time_limits().set_decimals(1);
    case S::kSnapshotDelayEntry:
      return cfg::PlanterConfig_CTKalvorn_snapshot_delay_time_limits().set_decimals(1);
    case S::kFastLimitEntry:
      return cfg::PlanterConfig_CTKalvorn_integrator_fast_limit_limits().set_decimals(1);
    case S::kSlowGainEntry:
      return cfg::PlanterConfig_CTKalvorn_integrator_slow_gain_limits().set_decimals(1);
    // The fast gain entry is the fallback, so a new decimal entry without its own case here would
    // be judged by the fast gain limits.
    default:
      return cfg::PlanterConfig_CTKalvorn_integrator_fast_gain_limits().set_decimals(1);
  }
}

}  // namespace

int32_t format_row_list(GString* text, int row_count, uint64_t mask, int32_t selecting_value, int32_t exclude) {
  if (text == nullptr) return 0;
  const RowSelection selection{mask, selecting_value, exclude};
  // A negative row count is raised to 0 first; cast straight to size_t it would ask for an
  // enormous vector.
  std::vector<int32_t> selected(static_cast<std::size_t>(std::max(row_count, 0)));
  // Each row gets a 0 or 1 flag at index row - 1, and the final 1 passed to row_list_text() goes
  // with the 1-based numbering of the listed rows.
  for (std::size_t i = 0; i < selected.size(); ++i)
    selected[i] = row_bit_matches(selection, static_cast<int>(i)) ? 1 : 0;
  return row_list_text(text, selected, 1);
}

ConfigKalvornHiddenScreen::ConfigKalvornHiddenScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = kalvorn_hidden_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

ConfigKalvornHiddenScreen::~ConfigKalvornHiddenScreen() {
  // The screen registered itself by pointer in show_screen(), so it has to be taken off the
  // subscriber list before the object goes away. The data may already be gone by then, hence the
  // test.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigKalvornHiddenScreen::config() const {
  // Without GUI data the protobuf default instance stands in, so callers can read fields without a
  // null check and simply see the default values.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void ConfigKalvornHiddenScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Kalvorn Advanced Setup", nullptr});
  set_tab_bar(1, kKalvornHiddenSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kKalvornHiddenMask, 0, 0, 0);
}

// Refreshes the button values and toggle labels from the current config. With no data, the unit
// choice and the speed requirement state keep their last values while the settings fall back to
// the protobuf defaults.
void ConfigKalvornHiddenScreen::update(GuiData data, int first) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    // This state comes from the live control block, not from the config, so the toggle follows
    // what is reported back rather than what was last pressed.
    speed_requirement_off_ = data->live().down_force_control_block.option_byte != 0;
  }
  const PlanterConfig& current = config();
  const Kalvorn& kalvorn = current.kalvorn();
  const auto& load = current.sensors().load();
  GtkWidget* widget = drawing_area();
  const int units = metric_ ? 1 : 0;
  const std::string response = kalvorn_mode_name(kalvorn_response_mode_names, kalvorn.response_mode()).translated();
  const std::string section =
      kalvorn_mode_name(kalvorn_row_control_mode_names, kalvorn.row_control_mode()).translated();
  const std::string rows = logging_rows_text(current);
  button(1).value_box().set_text(widget, TextArg(response.c_str()));
  button(2).value_box().set_text(widget, TextArg(section.c_str()));
  button(kLoggingRowsButton).value_box().set_text(widget, TextArg(rows.c_str()));
  // Pairs of button index and value in the stored units. Metric conversion is left to the button's
  // own format, so nothing is multiplied here, unlike in open_editor(). The time threshold is
  // stored in milliseconds and shown in seconds: 250 becomes 0.250.
  const std::pair<int, float> values[] = {
      {5, kalvorn.cylinder_mech_advantage()},
      {6, kalvorn.cylinder_rod_diameter()},
      {7, kalvorn.cylinder_head_diameter()},
      {8, static_cast<float>(load.ground_contact_lost_msec_threshold()) / 1000.0f},
      {9, kalvorn.enable_time()},
      {10, kalvorn.disable_time()},
      {11, kalvorn.snapshot_delay_time()},
      {12, static_cast<float>(load.ground_contact_lost_lbs_threshold())},
      {13, kalvorn.integrator_fast_limit()},
      {14, kalvorn.integrator_slow_gain()},
      {15, kalvorn.integrator_fast_gain()},
  };
  for (const auto& [index, value] : values) button(index).value_box().set_float_value(widget, units, 1, value);
  show_toggles(current);
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigKalvornHiddenScreen::show_toggles(const PlanterConfig& current) {
  GtkWidget* widget = drawing_area();
  // Popups count as disabled if either the runtime option or the stored setting says so, which is
  // why toggle_popups() has to clear both to bring them back.
  const bool popups_off = opt::disable_srm_kv_popups != 0 || current.srm().disable_event_popups();
  set_toggle_label(button(kPopupsButton), widget, popups_off, "Enable SRM\nand Kalvorn\npopups",
                   "Disable SRM\nand Kalvorn\npopups");
  set_toggle_label(button(kSpeedRequirementButton), widget, speed_requirement_off_, "Enable\nSpeed\nRequirement",
                   "Disable\nSpeed\nRequirement");
}

void ConfigKalvornHiddenScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  // An open editor takes over the content area: its background and the selection window are
  // painted, and the early return keeps the tab bar and the buttons from being drawn over it.
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kKalvornHiddenStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
}

void ConfigKalvornHiddenScreen::update_enter_label() { update_nav_buttons(); }

// Opens the pad before setting its text, since the text belongs to the entry just opened. The
// value must already be in display units; 1.5 with 3 decimals is offered as "1.500".
void ConfigKalvornHiddenScreen::open_number_entry(int item, const char* title, int decimals, double value) {
  selection_window().open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  char text[48];
  // The size passed to snprintf() bounds the write, so an extreme value is cut short instead of
  // running past the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  selection_window().set_edit_text(-1, text);
}

// Fills the grid from the name map of the chosen mode and stores the enum number as the value of
// each row, which apply_choice() reads back through item_value(). The row position itself
// therefore carries no meaning.
void ConfigKalvornHiddenScreen::open_mode_list(int item, const char* title, int selected) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kGrid, TextSpec{0, title, nullptr}.translated(), -1, -1);
  const auto& names = item == kResponseModeList ? kalvorn_response_mode_names : kalvorn_row_control_mode_names;
  for (const auto& [key, name] : names) {
    const std::string text = name.translated();
    editor.add_item(key, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    // The row just added is the last one, so its index is the count minus one. A stored mode that
    // has no name in the map matches nothing, and no row is selected here.
    if (key == selected) editor.select_row(editor.row_count() - 1);
  }
}

// Lists the PDM as list row 0 and planter row r - 1 as list row r, the layout that
// apply_logging_rows() relies on when it reads the marks back. Inserting or reordering entries
// would shift the rows that get stored.
void ConfigKalvornHiddenScreen::open_logging_rows(const PlanterConfig& current) {
  SelectionWindow& editor = selection_window();
  editor.open(kLoggingRowsList, selection_mode::kGridTinyMultiple,
              TextSpec{0, "Active High Speed Logging Rows", nullptr}.translated(), -1, -1);
  editor.add_item(TextSpec{0, "PDM", nullptr}.translated());
  const int rows = kalvorn_shown_rows(current);
  for (int r = 1; r <= rows; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r);
    editor.add_item(text);
  }
  editor.clear_checks();
  for (const auto& row : current.sensors().depth().row()) {
    // The offset of 1 maps the PDM's -1 to list row 0. Sensors at planter rows -1, 0 and 4 tick
    // list rows 0, 1 and 5. The bounds keep a row outside the list from marking an entry that does
    // not exist.
    if (row.planter_row() >= -1 && row.planter_row() < rows) editor.set_check_mark(row.planter_row() + 1, 1);
  }
}

// Opens the editor that belongs to item, preset with the stored setting. An unlisted item, such as
// 0 for the main view, closes the selection window.
void ConfigKalvornHiddenScreen::open_editor(int item, int) {
  const PlanterConfig& current = config();
  const Kalvorn& kalvorn = current.kalvorn();
  const auto& load = current.sensors().load();
  // Converts a stored value to the displayed unit for the pads, whose text is formatted here and
  // not by a button. It is used for the diameters, the weight threshold and the fast limit, the
  // four entries whose buttons carry a metric factor.
  const auto shown = [this](double value, double factor) { return metric_ ? value * factor : value; };
  switch (item) {
    case kResponseModeList:
      open_mode_list(item, "Response Mode", kalvorn.response_mode());
      break;
    case kSectionModeList:
      open_mode_list(item, "Section Mode", kalvorn.row_control_mode());
      break;
    case kMechAdvantageEntry:
      open_number_entry(item, "Cylinder Force Gain", 3, kalvorn.cylinder_mech_advantage());
      break;
    case kRodDiameterEntry:
      open_number_entry(item, "Cylinder Rod Diameter", 3,
                        shown(kalvorn.cylinder_rod_diameter(),
                              veltrin::config::PlanterConfig_CTKalvorn_cylinder_rod_diameter_limits().factor));
      break;
    case kHeadDiameterEntry:
      open_number_entry(item, "Cylinder Head Diameter", 3,
                        shown(kalvorn.cylinder_head_diameter(),
                              veltrin::config::PlanterConfig_CTKalvorn_cylinder_head_diameter_limits().factor));
      break;
    case kLbsThresholdEntry:
      open_number_entry(
          item, metric_ ? "Loss of Ground Contact kg Threshold" : "Loss of Ground Contact Lbs Threshold", 1,
          shown(
              load.ground_contact_lost_lbs_threshold(),
              veltrin::config::PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_lbs_threshold_limits().factor));
      break;
    case kEnableTimeEntry:
      open_number_entry(item, "Enable Time", 1, kalvorn.enable_time());
      break;
    case kDisableTimeEntry:
      open_number_entry(item, "Disable Time", 1, kalvorn.disable_time());
      break;
    case kSnapshotDelayEntry:
      open_number_entry(item, "Snapshot Delay Time", 1, kalvorn.snapshot_delay_time());
      break;
    case kTimeThresholdEntry:
      open_number_entry(item, "Loss of Ground Contact Time Threshold", 3,
                        load.ground_contact_lost_msec_threshold() / 1000.0);
      break;
    case kFastLimitEntry:
      open_number_entry(item, "Integrator Fast Limit", 1,
                        shown(kalvorn.integrator_fast_limit(),
                              veltrin::config::PlanterConfig_CTKalvorn_integrator_fast_limit_limits().factor));
      break;
    case kSlowGainEntry:
      open_number_entry(item, "Integrator Slow Gain", 1, kalvorn.integrator_slow_gain());
      break;
    case kFastGainEntry:
      open_number_entry(item, "Integrator Fast Gain", 1, kalvorn.integrator_fast_gain());
      break;
    case kLoggingRowsList:
      open_logging_rows(current);
      break;
    default:
      selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

// Takes a press on the main view (item 0) or a pick in one of the two mode lists. Other items, and
// a list press that hit no row, return unchanged without an edit.
int ConfigKalvornHiddenScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                            EditResult* result) {
  if (item == 0) {
    if (button_index == kPopupsButton) toggle_popups(result);
    if (button_index == kSpeedRequirementButton) toggle_speed_requirement();
    return item;
  }
  if ((item != kResponseModeList && item != kSectionModeList) || row < 0) return item;
  // The enum number travels as the row's value. It is checked against the name map before the
  // cast, so a number without a name never reaches the config as a mode.
  const int key = selection_window().item_value(row);
  ValidationResult verdict;
  if (item == kResponseModeList) {
    if (kalvorn_response_mode_names.count(key) == 0) return item;
    verdict = veltrin::config::set_kalvorn_response_mode(setup_change_set(), static_cast<Kalvorn::ResponseMode>(key));
  } else {
    if (kalvorn_row_control_mode_names.count(key) == 0) return item;
    verdict =
        veltrin::config::set_kalvorn_row_control_mode(setup_change_set(), static_cast<Kalvorn::RowControlMode>(key));
  }
  return edit_outcome(verdict, item, result);
}

// Two switches can silence the popups, and one press must reverse their combined effect. With the
// option set, it is cleared, and the stored setting too if it was on; otherwise the stored setting
// is flipped. Option set and setting off therefore ends with popups enabled and no config edit,
// leaving the verdict as constructed.
void ConfigKalvornHiddenScreen::toggle_popups(EditResult* result) {
  const bool stored = config().srm().disable_event_popups();
  ValidationResult verdict;
  if (opt::disable_srm_kv_popups != 0) {
    opt::disable_srm_kv_popups = 0;
    if (stored) verdict = veltrin::config::set_srm_disable_event_popups(setup_change_set(), false);
  } else {
    verdict = veltrin::config::set_srm_disable_event_popups(setup_change_set(), !stored);
  }
  edit_outcome(verdict, 0, result);
  // Relabels right away, because clearing the runtime option alone makes no config edit that could
  // lead to an update.
  show_toggles(config());
}

// Restoring the requirement takes one command, but lifting it goes through the speed override
// window, which asks for an access code first. The flag is not changed here; the label follows
// when update() next reads the live state.
void ConfigKalvornHiddenScreen::toggle_speed_requirement() {
  if (speed_requirement_off_) {
    post_kalvorn_speed_override(0);
    return;
  }
  show_window(kKalvornSpeedOverrideWindow, -1, -1, 1, -1);
}

// Routes a confirmed entry by item. The logging list comes first because its number, 14, lies
// outside the pad range 3 to 13 tested next. The pads are judged from their text; the int and
// double forms of the value are ignored.
int ConfigKalvornHiddenScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item == kLoggingRowsList) return apply_logging_rows(result);
  if (item < kMechAdvantageEntry || item > kFastGainEntry) return item;
  // A null text is treated as an empty entry, since a string_view must not be built from a null
  // pointer.
  const std::string_view typed = text != nullptr ? text : "";
  if (item == kLbsThresholdEntry || item == kTimeThresholdEntry) return apply_count(item, typed, result);
  return apply_float(item, typed, result);
}

// Parses and checks the text against the entry's limits, then stores it. There are two verdicts: a
// refused text returns before any setter is called, and the setter's own answer is reported in the
// same way.
int ConfigKalvornHiddenScreen::apply_float(int item, std::string_view text, EditResult* result) {
  namespace cfg = veltrin::config;
  const cfg::TypedValue<float> typed = cfg::typed_value(kalvorn_float_limits(item), text);
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  // The setter receives the value in its stored form as typed_value() delivers it, not the number
  // as it was typed.
  const float value = typed.stored;
  ValidationResult verdict;
  switch (item) {
    case kMechAdvantageEntry:
      verdict = cfg::set_kalvorn_cylinder_mech_advantage(setup_change_set(), value);
      break;
    case kRodDiameterEntry:
      verdict = cfg::set_kalvorn_cylinder_rod_diameter(setup_change_set(), value);
      break;
    case kHeadDiameterEntry:
      verdict = cfg::set_kalvorn_cylinder_head_diameter(setup_change_set(), value);
      break;
    case kEnableTimeEntry:
      verdict = cfg::set_kalvorn_enable_time(setup_change_set(), value);
      break;
    case kDisableTimeEntry:
      verdict = cfg::set_kalvorn_disable_time(setup_change_set(), value);
      break;
    case kSnapshotDelayEntry:
      verdict = cfg::set_kalvorn_snapshot_delay_time(setup_change_set(), value);
      break;
    case kFastLimitEntry:
      verdict = cfg::set_kalvorn_integrator_fast_limit(setup_change_set(), value);
      break;
    case kSlowGainEntry:
      verdict = cfg::set_kalvorn_integrator_slow_gain(setup_change_set(), value);
      break;
    case kFastGainEntry:
      verdict = cfg::set_kalvorn_integrator_fast_gain(setup_change_set(), value);
      break;
    // A new decimal entry needs a case here as well as in kalvorn_float_limits() and
    // open_editor(); without it the value is checked and then dropped with no edit.
    default:
      return item;
  }
  return edit_outcome(verdict, item, result);
}

// The two whole-number thresholds, judged at the decimals their pads show
// and stored rounded.
int ConfigKalvornHiddenScreen::apply_count(int item, std::string_view text, EditResult* result) {
  namespace cfg = veltrin::config;
  if (item == kLbsThresholdEntry) {
    const cfg::TypedValue<uint32_t> pounds = cfg::typed_value(
        cfg::PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_lbs_threshold_limits().set_decimals(1), text);
    if (!pounds.verdict.ok) return edit_outcome(pounds.verdict, item, result);
    return edit_outcome(
        cfg::set_planter_sensors_load_ground_contact_lost_lbs_threshold(setup_change_set(), pounds.stored), item,
        result);
  }
  const cfg::TypedValue<uint32_t> msec =
      cfg::typed_value(cfg::PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_msec_threshold_limits(), text);
  if (!msec.verdict.ok) return edit_outcome(msec.verdict, item, result);
  return edit_outcome(cfg::set_planter_sensors_load_ground_contact_lost_msec_threshold(setup_change_set(), msec.stored),
                      item, result);
}

// Reads the marks back in the layout of open_logging_rows(): list row 0 is the PDM and goes as its
// own flag, and list row r becomes bit r - 1. Marks on list rows 0, 1 and 5 give pdm true and a
// mask of 0x11. With nothing marked, the setter gets false and 0.
int ConfigKalvornHiddenScreen::apply_logging_rows(EditResult* result) {
  SelectionWindow& editor = selection_window();
  const bool pdm = editor.has_check_mark(0);
  uint64_t rows = 0;
  // Starting at 1 skips the PDM, and the upper bound keeps the shift at 63 or less. The row count
  // includes the PDM entry, so a 16-row planter has 17 list rows and r runs from 1 to 16.
  for (int r = 1; r < editor.row_count() && r <= kKalvornMaskRows; ++r) {
    if (editor.has_check_mark(r)) rows |= uint64_t{1} << (r - 1);
  }
  return edit_outcome(veltrin::config::set_planter_sensors_depth_row_planter_row(setup_change_set(), pdm, rows),
                      kLoggingRowsList, result);
}

void ConfigKalvornHiddenScreen::back() { back_from_setup_editor(*this); }
void ConfigKalvornHiddenScreen::browse_enter() { show_previous_window(1); }
void ConfigKalvornHiddenScreen::browse_down() { show_window(kKalvornHealthChecksWindow, 0, 0, 1, -1); }
int ConfigKalvornHiddenScreen::scroll(int, int) { return 0; }

}  // namespace Gui
