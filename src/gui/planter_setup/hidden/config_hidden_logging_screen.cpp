#include "gui/planter_setup/hidden/config_hidden_logging_screen.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "PlanterConfig.pb.h"
#include "config_manager/display_settings.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/hidden/board_tests.h"
#include "gui/planter_setup/hidden/diagnostic_test_values.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/shared/service/service_runner.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"

namespace Gui {

namespace {

// A diagnostic system type's name as the diagnostic test values show it.
std::string system_type_name(int type) { return TextSpec{0, diag_system_type_long_name(type), nullptr}.translated(); }

using HiddenLogging = ConfigHiddenLoggingScreen;

constexpr uint32_t kHiddenLoggingMask = 0x1410;
constexpr int kHiddenLoggingStyle = 10;
constexpr int kHiddenLoggingSystemsTab = 1;
constexpr int kHiddenLoggingColumns = 4;
constexpr int kHiddenLoggingColumnPitch = 135;
constexpr int kHiddenLoggingRowPitch = 96;
constexpr int kHiddenLoggingFirstRowY = 46;
constexpr int kHiddenLoggingValueLayout = 1;
constexpr int kAuxSensorCalWindow = 180;
constexpr int kHiddenSystemChainWindow = 56;
constexpr int kFakeBlowerChainWindow = 201;
constexpr int kFakeSrmsDigits = 3;
// The live seed data of the row module's logging mode.
constexpr int kLiveSeedLoggingMode = 1;
constexpr int kCameraOneChannel = 2;
constexpr int kCameraTwoChannel = 0;
constexpr Rect kHiddenLoggingBelowTabs{1, 97, 538, 382};
constexpr RgbColor kHiddenLoggingYellow{1, 1, 0};

struct HiddenLoggingRow {
  const char* label;
  int layout;
  int window;
  int item;
};

const HiddenLoggingRow kHiddenLoggingRows[HiddenLogging::kCells] = {
    {"Enable Live\nSeed Logging", kLabelOnlyLayout, -1, -1},
    {"Test\nMFI", kLabelOnlyLayout, -1, -1},
    {"Start\nWiFi", kLabelOnlyLayout, -1, -1},
    {"Long Frame\nDebugging", kHiddenLoggingValueLayout, -1, HiddenLogging::kLongFrameList},
    {"Test\nCamera 1", kLabelOnlyLayout, -1, -1},
    {"Test\nCamera 2", kLabelOnlyLayout, -1, -1},
    {"Enable\nInsecticide\nBlocked Field", kLabelOnlyLayout, -1, -1},
    {"Aux\nSensor\nCal", kLabelOnlyLayout, kAuxSensorCalWindow, -1},
    {"Diag Missing\nSystem Type", kHiddenLoggingValueLayout, -1, HiddenLogging::kMissingTypePad},
    {"Diag Missing\nSystem Index", kHiddenLoggingValueLayout, -1, HiddenLogging::kMissingIndexPad},
    {"Forced Event\nCode Number", kHiddenLoggingValueLayout, -1, HiddenLogging::kForcedCodePad},
    {"Forced Event\nCode Period", kHiddenLoggingValueLayout, -1, HiddenLogging::kForcedPeriodPad},
    {"Fake SRMs", kHiddenLoggingValueLayout, -1, HiddenLogging::kFakeSrmsPad},
    {nullptr, kLabelOnlyLayout, -1, -1},
    {"Masked Event\nCode Number", kHiddenLoggingValueLayout, -1, HiddenLogging::kMaskedCodePad},
    {"Default\nConfig\nDiagnostic\nDiagrams", kLabelOnlyLayout, -1, -1},
};

// The long-frame trace modes: the number the command carries, a second
// number and the name, in list order.
struct LongFrameMode {
  int first;
  int second;
  const char* name;
};
constexpr LongFrameMode kLongFrameModes[] = {
    {0, 0, "ftrace Switches"}, {1, 0, "ftrace Wakeup"},    {2, 0, "Safe Signals"},
    {0, 1, "Fast Signals"},    {0, 2, "Compressor Check"},
};
constexpr int kLongFrameModeCount = static_cast<int>(sizeof kLongFrameModes / sizeof kLongFrameModes[0]);

std::array<SettingButtonDescriptor, HiddenLogging::kCells> hidden_logging_cells() {
  std::array<SettingButtonDescriptor, HiddenLogging::kCells> cells{};
  for (int i = 0; i < HiddenLogging::kCells; ++i) {
    const HiddenLoggingRow& row = kHiddenLoggingRows[i];
    TextBoxFormat format{};
    format.scale = 1.0f;
    const Rect rect{(i % kHiddenLoggingColumns) * kHiddenLoggingColumnPitch,
                    kHiddenLoggingFirstRowY + (i / kHiddenLoggingColumns) * kHiddenLoggingRowPitch, 133, 94};
    const TextArg label = row.label != nullptr ? TextArg(TextSpec{0, row.label, nullptr}) : TextArg();
    cells[static_cast<std::size_t>(i)] = {i,      kHiddenLoggingStyle, rect,     label, TextArg(), row.layout,
                                          format, row.window,          row.item, -1,    nullptr,   0};
  }
  return cells;
}

// The row of the mode list whose two numbers are both 0.
int plain_long_frame_mode() {
  for (int row = 0; row < kLongFrameModeCount; ++row) {
    if (kLongFrameModes[row].first == 0 && kLongFrameModes[row].second == 0) return row;
  }
  return 0;
}

void log_hidden_logging(const char* action) {
  debug_printf(DLOG_TS "Hidden logging screen: %s\n", get_current_time_us(), action);
}

std::string missing_index_text(int index) {
  return std::to_string(index) + (index == kNoForcedMissingSystem ? TextSpec{0, " (all)", nullptr}.translated() : "");
}

}  // namespace

ConfigHiddenLoggingScreen::ConfigHiddenLoggingScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kCells> rows = hidden_logging_cells();
  set_setting_buttons(rows.data(), cells_.data(), kCells);
}

ConfigHiddenLoggingScreen::~ConfigHiddenLoggingScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigHiddenLoggingScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (SettingButton& c : cells_) c.set_widget(drawing_area());
  set_tab_bar(1, kHiddenLoggingSystemsTab);
  set_title(TextSpec{0, "Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kHiddenLoggingMask, 0, 0, 0);
  update(data, 1);
}

void ConfigHiddenLoggingScreen::update(GuiData data, int first) {
  if (data) diag_tables_ = data->display_config().default_config_diag_tables != 0;
  // The trace mode is not read back: the mode shown is the plain one.
  shown_mode_ = plain_long_frame_mode();
  show_labels();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigHiddenLoggingScreen::set_toggle(int i, bool on, const char* on_label, const char* off_label) {
  TextBox& label = cell(i).label_box();
  label.set_text(drawing_area(), TextArg(TextSpec{0, on ? on_label : off_label, nullptr}));
  label.set_colors(label.bg(), on ? kHiddenLoggingYellow : kWhite);
}

void ConfigHiddenLoggingScreen::show_labels() {
  GtkWidget* widget = drawing_area();
  set_toggle(kLiveSeedCell, live_seed_logging_, "Disable Live\nSeed Logging", "Enable Live\nSeed Logging");
  set_toggle(kBlockedFieldCell, opt::enable_insecticide_blocked_field != 0, "Disable\nInsecticide\nBlocked Field",
             "Enable\nInsecticide\nBlocked Field");
  set_toggle(kDiagTablesCell, diag_tables_, "Default\nConfig\nDiagnostic\nTables",
             "Default\nConfig\nDiagnostic\nDiagrams");
  cell(kLongFrameCell).value_box().set_text(widget, TextArg(TextSpec{0, kLongFrameModes[shown_mode_].name, nullptr}));
  cell(kMissingTypeCell)
      .value_box()
      .set_text(widget, TextArg((std::to_string(opt::d_forced_missing_system_type) + " " +
                                 system_type_name(opt::d_forced_missing_system_type))
                                    .c_str()));
  cell(kMissingIndexCell)
      .value_box()
      .set_text(widget, TextArg(missing_index_text(opt::d_forced_missing_system_index).c_str()));
  const std::pair<int, int> numbers[] = {{kForcedCodeCell, opt::d_forced_event_code_id},
                                         {kForcedPeriodCell, opt::d_forced_event_code_period},
                                         {kFakeSrmsCell, opt::d_fake_srms},
                                         {kMaskedCodeCell, opt::d_masked_event_code_id}};
  for (const auto& [i, value] : numbers) cell(i).value_box().set_text(widget, TextArg(std::to_string(value).c_str()));
}

void ConfigHiddenLoggingScreen::draw(cairo_t* cr) {
  if (selection_window().is_open()) {
    draw_button(cr, kConfigContent, kHiddenLoggingStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_tab_bar(cr);
    draw_button(cr, kHiddenLoggingBelowTabs, kHiddenLoggingStyle, 0);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

void ConfigHiddenLoggingScreen::back() { back_from_setup_editor(*this); }

void ConfigHiddenLoggingScreen::update_enter_label() { update_nav_buttons(); }

void ConfigHiddenLoggingScreen::open_number_pad(int item, const char* title, int value, int digits) {
  selection_window().open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  selection_window().set_edit_text(digits, std::to_string(value).c_str());
}

void ConfigHiddenLoggingScreen::open_row_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kLiveSeedRowList, selection_mode::kGridTiny, TextSpec{0, "Live Seed Row to Log", nullptr}.translated(),
              -1, -1);
  if (!data()) return;
  const veltrin::config::PlanterConfig_Planter& planter = data()->config().config.config().planter();
  const int rows = std::min<int>(static_cast<int>(planter.num_rows()), planter.row_active_size());
  for (int row = 0; row < rows; ++row) {
    if (!planter.row_active(row)) continue;
    const std::string text = std::to_string(row + 1);
    editor.add_item(row, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  }
}

void ConfigHiddenLoggingScreen::open_mode_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kLongFrameList, selection_mode::kGrid, TextSpec{0, "Long Frame Debugging Mode", nullptr}.translated(), -1,
              -1);
  for (int row = 0; row < kLongFrameModeCount; ++row) {
    const std::string name = TextSpec{0, kLongFrameModes[row].name, nullptr}.translated();
    editor.add_item(row, name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  }
  editor.select_row(shown_mode_);
}

void ConfigHiddenLoggingScreen::open_editor(int item, int) {
  switch (item) {
    case kLiveSeedRowList:
      open_row_list();
      break;
    case kLongFrameList:
      open_mode_list();
      break;
    case kMissingTypePad:
      open_number_pad(item, "Diagnostics forced missing system type (-1 = disabled) (-2 for help)",
                      opt::d_forced_missing_system_type, -1);
      break;
    case kMissingIndexPad:
      open_number_pad(item, "Diagnostics forced missing system index (-1 for all)", opt::d_forced_missing_system_index,
                      -1);
      break;
    case kForcedCodePad:
      open_number_pad(item, "Forced event code number (0 to disable)", opt::d_forced_event_code_id, -1);
      break;
    case kForcedPeriodPad:
      open_number_pad(item, "Period of forced event code in seconds from 30 to 120 (or 0 to disable)",
                      opt::d_forced_event_code_period, -1);
      break;
    case kFakeSrmsPad:
      open_number_pad(item, "Number of fake SRMS (0 to disable)", opt::d_fake_srms, kFakeSrmsDigits);
      break;
    case kMaskedCodePad:
      open_number_pad(item, "Masked event code number (0 to disable)", opt::d_masked_event_code_id, -1);
      break;
    default:
      selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
}

int ConfigHiddenLoggingScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                            EditResult*) {
  if (selection_window().is_open()) {
    if (row < 0) return item;
    const int value = selection_window().item_value(row);
    if (item == kLiveSeedRowList) {
      start_live_seed_logging(value);
      return 0;
    }
    if (item == kLongFrameList && value >= 0 && value < kLongFrameModeCount) {
      debug_printf(DLOG_TS "Hidden logging screen: long frame mode %s\n", get_current_time_us(),
                   kLongFrameModes[value].name);
      ThreadComm::post_comm_in(
          new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SET_FTRACE_MODE, kLongFrameModes[value].first));
      return 0;
    }
    return item;
  }
  switch (button_index) {
    case kLiveSeedCell:
      if (live_seed_logging_) {
        stop_live_seed_logging();
        return item;
      }
      return kLiveSeedRowList;
    case kMfiCell:
    case kWifiCell:
    case kCameraOneCell:
    case kCameraTwoCell:
      run_board_test(button_index);
      break;
    case kBlockedFieldCell:
      opt::enable_insecticide_blocked_field = opt::enable_insecticide_blocked_field != 0 ? 0 : 1;
      log_hidden_logging(opt::enable_insecticide_blocked_field != 0 ? "insecticide blocked field on"
                                                                    : "insecticide blocked field off");
      break;
    case kDiagTablesCell:
      log_hidden_logging(diag_tables_ ? "diagnostic diagrams" : "diagnostic tables");
      ThreadComm::set_default_config_diag_tables(diag_tables_ ? 0 : 1);
      break;
    default:
      break;
  }
  return item;
}

void ConfigHiddenLoggingScreen::stop_live_seed_logging() {
  live_seed_logging_ = false;
  debug_printf(DLOG_TS "Disabling live seed logging\n", get_current_time_us());
  auto* command = new ThreadComm::comm_in_srm_stop_live_seed_data_cmd();
  command->mode = kLiveSeedLoggingMode;
  ThreadComm::post_comm_in(command);
  show_labels();
}

void ConfigHiddenLoggingScreen::start_live_seed_logging(int row) {
  live_seed_logging_ = true;
  debug_printf(DLOG_TS "Enabling live seed logging for row %d\n", get_current_time_us(), row);
  auto* command = new ThreadComm::comm_in_srm_start_live_seed_data_cmd();
  command->row = row;
  command->marker = 0;
  command->mode = kLiveSeedLoggingMode;
  ThreadComm::post_comm_in(command);
  show_labels();
}

void ConfigHiddenLoggingScreen::run_board_test(int test_cell) {
  ServiceRunner& runner = service_runner();
  const char* name = "camera 2 test";
  std::function<std::string()> test = [&runner] {
    return run_camera_test(runner, kCameraTwoChannel, kCameraChannelFile);
  };
  if (test_cell == kMfiCell) {
    name = "MFI test";
    test = [&runner] { return run_mfi_test(runner); };
  } else if (test_cell == kWifiCell) {
    name = "WiFi start";
    test = [&runner] { return start_wifi(runner); };
  } else if (test_cell == kCameraOneCell) {
    name = "camera 1 test";
    test = [&runner] { return run_camera_test(runner, kCameraOneChannel, kCameraChannelFile); };
  }
  log_hidden_logging(name);
  runner.run_job([test] {
    const std::string message = test();
    if (message.empty()) return;
    Popup popup;
    popup.set_text(TextArg(message.c_str()));
    popup.post();
  });
}

int ConfigHiddenLoggingScreen::apply_value(int item, const char*, int int_value, double, EditResult*) {
  store_value(item, int_value);
  show_labels();
  return 0;
}

void ConfigHiddenLoggingScreen::store_value(int item, int entered) {
  switch (item) {
    case kMissingTypePad:
      opt::d_forced_missing_system_type = kept_missing_system_type(entered);
      debug_printf(DLOG_TS "Hidden logging screen: diag missing system type %d\n", get_current_time_us(),
                   opt::d_forced_missing_system_type);
      if (entered != opt::d_forced_missing_system_type) {
        std::string help = TextSpec{0, "System types:", nullptr}.translated();
        for (int type = kNoForcedMissingSystem; type <= kLastForcedMissingSystemType; ++type) {
          help += " " + std::to_string(type) + "=" + system_type_name(type);
        }
        Popup popup;
        popup.set_text(TextArg(help.c_str()));
        popup.post();
      }
      break;
    case kMissingIndexPad:
      opt::d_forced_missing_system_index = entered;
      debug_printf(DLOG_TS "Setting diag missing system index to %d\n", get_current_time_us(), entered);
      break;
    case kForcedCodePad:
      opt::d_forced_event_code_id = kept_event_code(entered);
      debug_printf(DLOG_TS "Setting forced event code id to %d\n", get_current_time_us(), opt::d_forced_event_code_id);
      break;
    case kForcedPeriodPad:
      opt::d_forced_event_code_period = kept_event_period(entered);
      debug_printf(DLOG_TS "Setting forced event code period to %d\n", get_current_time_us(),
                   opt::d_forced_event_code_period);
      break;
    case kFakeSrmsPad:
      opt::d_fake_srms = kept_fake_srms(entered);
      debug_printf(DLOG_TS "Setting fake SRMs count to %d\n", get_current_time_us(), opt::d_fake_srms);
      break;
    case kMaskedCodePad:
      opt::d_masked_event_code_id = kept_event_code(entered);
      debug_printf(DLOG_TS "Setting masked event code id to %d\n", get_current_time_us(), opt::d_masked_event_code_id);
      break;
    default:
      break;
  }
}

void ConfigHiddenLoggingScreen::browse_enter() { show_previous_window(1); }

void ConfigHiddenLoggingScreen::browse_up() {
  log_hidden_logging("up to window 56");
  show_window(kHiddenSystemChainWindow, 0, 0, 1, -1);
}

void ConfigHiddenLoggingScreen::browse_down() {
  log_hidden_logging("down to window 201");
  show_window(kFakeBlowerChainWindow, 0, 0, 1, -1);
}

int ConfigHiddenLoggingScreen::scroll(int, int) { return 0; }

}  // namespace Gui
