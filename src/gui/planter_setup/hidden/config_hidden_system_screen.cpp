#include "gui/planter_setup/hidden/config_hidden_system_screen.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/rates/rate_mode_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/display_settings.h"
#include "config_manager/factory_restore.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/hidden/memory_stats_export.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/service_runner.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"

namespace Gui {

namespace {

using HiddenSystem = ConfigHiddenSystemScreen;
using LoadSection = veltrin::config::PlanterConfig_PlanterSensors_Load;

constexpr uint32_t kHiddenSystemMask = 0x1410;
constexpr int kHiddenSystemStyle = 10;
constexpr int kHiddenSystemColumns = 4;
constexpr int kHiddenSystemColumnPitch = 135;
constexpr int kHiddenSystemRowPitch = 96;
constexpr int kHiddenSystemFirstRowY = 46;
constexpr int kHiddenSystemCellWidth = 133;
constexpr int kHiddenSystemCellHeight = 94;
constexpr int kHiddenSystemValueLayout = 1;
constexpr int kSwitchToggleWindow = 174;
constexpr int kHiddenDiagWindow = 57;
constexpr int kHiddenLoggingWindow = 175;
constexpr RgbColor kHiddenSystemYellow{1, 1, 0};

struct HiddenSystemRow {
  const char* label;
  int layout;
  const char* units;
  int window;
  int item;
};

const HiddenSystemRow kHiddenSystemRows[HiddenSystem::kCells] = {
    {"Format\nData\nStorage", kLabelOnlyLayout, nullptr, -1, -1},
    {"Repair\nData\nStorage", kLabelOnlyLayout, nullptr, -1, -1},
    {"Set Config\nto Factory\nDefaults", kLabelOnlyLayout, nullptr, -1, -1},
    {"Switch to\nConsole", kLabelOnlyLayout, nullptr, -1, -1},
    {"Switch\nTest", kLabelOnlyLayout, nullptr, kSwitchToggleWindow, -1},
    {"Enable\nCompanion App", kLabelOnlyLayout, nullptr, -1, -1},
    {"Enable\nNo-Seed\nLogging", kLabelOnlyLayout, nullptr, -1, -1},
    {"Load Sensor\nDiagnostics", kLabelOnlyLayout, nullptr, -1, -1},
    {"CAN DU Tx\nTest Count", kHiddenSystemValueLayout, nullptr, -1, HiddenSystem::kDuCountPad},
    {"CAN DU Tx\nTest Spacing", kHiddenSystemValueLayout, "ms", -1, HiddenSystem::kDuSpacingPad},
    {"CAN SRM Tx\nTest Count", kHiddenSystemValueLayout, nullptr, -1, HiddenSystem::kSrmCountPad},
    {"CAN SRM Tx\nTest Spacing", kHiddenSystemValueLayout, "ms", -1, HiddenSystem::kSrmSpacingPad},
    {"Enable\nMemory\nStatistics", kLabelOnlyLayout, nullptr, -1, -1},
    {"Export\nMemory\nStatistics", kLabelOnlyLayout, nullptr, -1, -1},
    {"Enable\nCore\nCapture", kLabelOnlyLayout, nullptr, -1, -1},
    {"Diagnostic\nForced\nSystems", kLabelOnlyLayout, nullptr, -1, -1},
};

const char* const kCanPadTitles[] = {"CAN DU Tx Test Count", "CAN DU Tx Test Spacing", "CAN SRM Tx Test Count",
                                     "CAN SRM Tx Test Spacing"};

std::array<SettingButtonDescriptor, HiddenSystem::kCells> hidden_system_cells() {
  std::array<SettingButtonDescriptor, HiddenSystem::kCells> cells{};
  for (int i = 0; i < HiddenSystem::kCells; ++i) {
    const HiddenSystemRow& row = kHiddenSystemRows[i];
    TextBoxFormat format{};
    format.format = TextArg(row.layout == kLabelOnlyLayout ? nullptr : "%d");
    format.scale = 1.0f;
    if (row.units != nullptr) {
      format.units_text = TextArg(TextSpec{0, row.units, nullptr});
      format.alt_units_text = format.units_text;
    }
    const Rect rect{(i % kHiddenSystemColumns) * kHiddenSystemColumnPitch,
                    kHiddenSystemFirstRowY + (i / kHiddenSystemColumns) * kHiddenSystemRowPitch, kHiddenSystemCellWidth,
                    kHiddenSystemCellHeight};
    cells[static_cast<std::size_t>(i)] = {i,         kHiddenSystemStyle,
                                          rect,      TextSpec{0, row.label, nullptr},
                                          TextArg(), row.layout,
                                          format,    row.window,
                                          row.item,  -1,
                                          nullptr,   0};
  }
  return cells;
}

void log_hidden_system(const char* action) {
  debug_printf(DLOG_TS "Hidden system screen: %s\n", get_current_time_us(), action);
}

void post_plain_popup(const std::string& message) {
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.post();
}

}  // namespace

ConfigHiddenSystemScreen::ConfigHiddenSystemScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kCells> rows = hidden_system_cells();
  set_setting_buttons(rows.data(), cells_.data(), kCells);
}

ConfigHiddenSystemScreen::~ConfigHiddenSystemScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigHiddenSystemScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (SettingButton& c : cells_) c.set_widget(drawing_area());
  set_title(TextSpec{0, "Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kHiddenSystemMask, 0, 0, 0);
  update(data, 1);
}

void ConfigHiddenSystemScreen::read_settings(GuiData data) {
  if (!data) return;
  serial_number_ = display_serial_or_zero(data->live().system_info.serial_number, opt::omap != 0);
  const DisplayConfig& display = data->display_config();
  companion_enabled_ = display.companion_comm_enabled != 0;
  core_capture_ = display.capture_core_files != 0;
  memory_statistics_ = display.log_memory_stats != 0;
  metric_ = display.display_units == 1 ? 1 : 0;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  no_seed_logging_ = config.down_force().log_kv_only();
  load_diag_mode_ = config.sensors().load().diag_mode();
}

void ConfigHiddenSystemScreen::update(GuiData data, int first) {
  read_settings(data);
  show_labels();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigHiddenSystemScreen::set_toggle(int i, bool on, const char* on_label, const char* off_label,
                                          bool yellow_when_on) {
  TextBox& label = cell(i).label_box();
  label.set_text(drawing_area(), TextArg(TextSpec{0, on ? on_label : off_label, nullptr}));
  label.set_colors(label.bg(), on == yellow_when_on ? kHiddenSystemYellow : kWhite);
}

void ConfigHiddenSystemScreen::show_labels() {
  GtkWidget* widget = drawing_area();
  set_toggle(kCompanionCell, companion_enabled_, "Disable\nCompanion\nApp", "Enable\nCompanion\nApp", false);
  set_toggle(kNoSeedLoggingCell, no_seed_logging_, "Disable\nNo-Seed\nLogging", "Enable\nNo-Seed\nLogging", true);
  set_toggle(kMemoryStatsCell, memory_statistics_, "Disable\nMemory\nStatistics", "Enable\nMemory\nStatistics", true);
  set_toggle(kCoreCaptureCell, core_capture_, "Disable\nCore\nCapture", "Enable\nCore\nCapture", true);
  set_toggle(kForcedSystemsCell, opt::diag_forced_systems != 0, "Disable\nDiag Forced\nSystems",
             "Enable\nDiag Forced\nSystems", true);
  const std::string load_label = std::string(TextSpec{0, "Load Sensor\nDiagnostics", nullptr}.translated()) + "\n" +
                                 veltrin::config::kLoadDiagnosticModeNames.name(load_diag_mode_).translated();
  cell(kLoadDiagCell).label_box().set_text(widget, TextArg(load_label.c_str()));
  for (int i = 0; i < 4; ++i) cell(kDuCountCell + i).value_box().set_int_value(widget, metric_, 1, can_test_[i]);
}

void ConfigHiddenSystemScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kHiddenSystemStyle, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

void ConfigHiddenSystemScreen::back() { back_from_setup_editor(*this); }

void ConfigHiddenSystemScreen::update_enter_label() { update_nav_buttons(); }

void ConfigHiddenSystemScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item < kDuCountPad || item > kSrmSpacingPad) {
    editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, kCanPadTitles[item - kDuCountPad], nullptr}.translated(),
              -1, -1);
  editor.set_edit_text(-1, std::to_string(can_test_[static_cast<std::size_t>(item - kDuCountPad)]).c_str());
}

int ConfigHiddenSystemScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                           EditResult* result) {
  if (selection_window().is_open()) return item;
  switch (button_index) {
    case kFormatCell:
      ask(kFormatTag, "Are you sure that you want to format the data storage?  This will delete all field map data.");
      break;
    case kRepairCell:
      ask(kRepairTag, "Are you sure that you want to repair the data storage?  This will initiate a system restart.");
      break;
    case kFactoryCell:
      ask(kFactoryTag,
          "Are you sure that you want to reset ALL of the planter and system configuration to factory defaults?");
      break;
    case kConsoleCell:
      switch_console();
      break;
    case kCompanionCell:
      log_hidden_system(companion_enabled_ ? "companion app off" : "companion app on");
      ThreadComm::set_companion_comm_enabled(companion_enabled_ ? 0 : 1);
      break;
    case kNoSeedLoggingCell:
      log_hidden_system(no_seed_logging_ ? "no-seed logging off" : "no-seed logging on");
      return edit_outcome(veltrin::config::set_down_force_log_kv_only(setup_change_set(), !no_seed_logging_), item,
                          result);
    case kLoadDiagCell:
      log_hidden_system("load sensor diagnostics switched");
      return edit_outcome(
          veltrin::config::set_planter_sensors_load_diag_mode(
              setup_change_set(), load_diag_mode_ == LoadSection::DIAG_MODE_ENABLED ? LoadSection::DIAG_MODE_DISABLED
                                                                                    : LoadSection::DIAG_MODE_ENABLED),
          item, result);
    case kMemoryStatsCell:
      log_hidden_system(memory_statistics_ ? "memory statistics off" : "memory statistics on");
      ThreadComm::set_log_memory_stats(memory_statistics_ ? 0 : 1);
      break;
    case kExportCell:
      export_memory_statistics();
      break;
    case kCoreCaptureCell:
      log_hidden_system(core_capture_ ? "core capture off" : "core capture on");
      ThreadComm::set_capture_core_files(core_capture_ ? 0 : 1);
      break;
    case kForcedSystemsCell:
      opt::diag_forced_systems = opt::diag_forced_systems != 0 ? 0 : 1;
      log_hidden_system(opt::diag_forced_systems != 0 ? "diag forced systems on" : "diag forced systems off");
      show_labels();
      break;
    default:
      break;
  }
  return item;
}

int ConfigHiddenSystemScreen::apply_value(int item, const char*, int int_value, double, EditResult*) {
  if (item < kDuCountPad || item > kSrmSpacingPad) return 0;
  // Not validated: whatever integer was entered is sent.
  can_test_[static_cast<std::size_t>(item - kDuCountPad)] = int_value;
  show_labels();
  debug_printf(DLOG_TS "Hidden system screen: CAN test %d %d %d %d\n", get_current_time_us(), can_test_[0],
               can_test_[1], can_test_[2], can_test_[3]);
  ThreadComm::post_comm_in(new ThreadComm::comm_in_can_test(can_test_[0], can_test_[1], can_test_[2], can_test_[3]));
  return 0;
}

void ConfigHiddenSystemScreen::ask(int tag, const char* question) {
  Popup popup;
  popup.set_text(TextSpec{0, question, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

void ConfigHiddenSystemScreen::on_popup_answer(int tag, int button) {
  debug_printf(DLOG_TS "Hidden system screen: question %d answered %d\n", get_current_time_us(), tag, button);
  // Formatting and repairing the data storage are asked but never run.
  if (tag == kFactoryTag && button == 1) restore_factory_defaults();
}

void ConfigHiddenSystemScreen::restore_factory_defaults() {
  log_hidden_system("configuration set to factory defaults");
  service_runner().run_job([] {
    std::string message;
    ThreadComm::restore_factory_config(&message);
    if (!message.empty()) post_plain_popup(message);
  });
}

void ConfigHiddenSystemScreen::switch_console() {
  log_hidden_system("switch to console");
  if (!service_runner().start({"/usr/bin/chvt", "1"})) {
    debug_printf(DLOG_TS "Error executing chvt\n", get_current_time_us());
  }
}

void ConfigHiddenSystemScreen::export_memory_statistics() {
  log_hidden_system("export memory statistics");
  const uint32_t serial = serial_number_;
  service_runner().run_job([serial] { post_plain_popup(export_memory_stats(serial)); });
}

void ConfigHiddenSystemScreen::browse_enter() { show_previous_window(1); }

void ConfigHiddenSystemScreen::browse_up() {
  log_hidden_system("up to window 57");
  show_window(kHiddenDiagWindow, 0, 0, 1, -1);
}

void ConfigHiddenSystemScreen::browse_down() {
  log_hidden_system("down to window 175");
  show_window(kHiddenLoggingWindow, 0, 0, 1, -1);
}

int ConfigHiddenSystemScreen::scroll(int, int) { return 0; }

}  // namespace Gui
