/*
 * Drives a page of sixteen buttons from one table of labels and one switch over button numbers.
 * Each update copies live state from GuiData into members, then rebuilds the labels from those
 * members, the global options and the planter config. A press goes from apply_choice to
 * run_action, which flips an option, edits the setup change set, posts a packet for another thread
 * or starts a background job. The control factor editors take their own path: open_editor fills in
 * the current value, apply_value checks the entry and moves to the next editor, and back steps the
 * other way.
 */
#include "gui/diagnostics/logs_tools/config_hidden_diag_screen.h"

#include <gtk/gtk.h>

#include <atomic>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"
#include "config/edits/planter/sensor_edits.h"
#include "config_manager/config_distribution.h"
#include "dataproc/gps_monitor/gps_logging_command.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/diagnostics/logs_tools/hidden_diag_files.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/display_serial.h"
#include "gui/shared/service/service_runner.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using HiddenDiag = ConfigHiddenDiagScreen;
using PlanterSection = veltrin::config::PlanterConfig_Planter;
namespace cfg = veltrin::config;

// The masks go to register_subscriber in the first and third mask places; the second and fourth
// are passed as 0.
constexpr uint32_t kHiddenDiagMask0 = 0x40001410;
constexpr uint32_t kHiddenDiagMask2 = 0x40000;
constexpr int kHiddenDiagStyle = 10;
constexpr int kHiddenDiagColumns = 4;
// Each pitch is 2 more than the matching button size, 135 against 133 across and 96 against 94
// down, which leaves a gap of 2 between neighbours.
constexpr int kHiddenDiagColumnPitch = 135;
constexpr int kHiddenDiagRowPitch = 96;
constexpr int kHiddenDiagFirstRowY = 46;
constexpr int kHiddenDiagButtonWidth = 133;
constexpr int kHiddenDiagButtonHeight = 94;
constexpr int kHiddenDiagFullWindow = 57;
constexpr int kHiddenDiagSystemWindow = 56;
constexpr int kHiddenDiagFullTab = 1;
constexpr int kHiddenDiagLogsTab = 3;
constexpr int kNimbrelMfgTestMinutes = 18;
constexpr int32_t kNimbrelMfgHealthCheck = 4;

struct HiddenDiagRow {
  const char* label;
  // True for a button that also works in the logs window. In that window the others get a blank
  // label and run_action ignores them.
  bool in_logs_window;
};

const HiddenDiagRow kHiddenDiagRows[HiddenDiag::kButtons] = {
    {"Export\nSystem\nData Log", true},    {"Upload\nSystem\nData Log", true},
    {"Enable\nDetailed\nData Log", true},  {"Unload\nMap\nFiles", false},
    {"Enable\nCAN\nLogging", true},        {"Enable\nSwath\nLogging", true},
    {"Enable\nLintrel\nLogging", true},    {"Enable\nGPS\nLogging", true},
    {"Enable\nNimbrel\nDemo", false},      {"Disable\nNimbrel\nWarnings", false},
    {"Nimbrel\nMfg.\nTest", false},        {"Nimbrel\nControl\nGains", false},
    {"Import\nSystem\nFiles", false},      {"Disable\nGlimora\nUpdates", false},
    {"Positive\nBoundary", false},         {"Disable\nLintrel\nWarnings", false},
};

// One control factor editor: its title, setter, error text and the factor
// it shows.
struct ControlFactorEditor {
  const char* title;
  // The unsigned argument is the control gain whose factors are edited, the last one the new
  // factor.
  cfg::ValidationResult (*set)(cfg::ChangeSet<cfg::CTPlanterConfig>, unsigned, uint32_t);
  const char* error;
  // A pointer to the protobuf getter, so one piece of code in open_editor can read whichever
  // factor the entry stands for.
  uint32_t (cfg::PlanterConfig_Nimbrel_ControlFactors::*value)() const;
};

// Indexed by editor item minus kIntegralDownEditor, so item 3 is entry 2, the ground contact
// factor. The order here is also the order in which apply_value and back walk through the editors.
const ControlFactorEditor kControlFactorEditors[] = {
    {"Down Force Control Integral Factor (Down)", cfg::set_nimbrel_control_factors_integral_down,
     "Error setting the integral factor.  Please enter a valid option.",
     &cfg::PlanterConfig_Nimbrel_ControlFactors::integral_down},
    {"Down Force Control Integral Factor (Lift)", cfg::set_nimbrel_control_factors_integral_lift,
     "Error setting the integral factor.  Please enter a valid option.",
     &cfg::PlanterConfig_Nimbrel_ControlFactors::integral_lift},
    {"Ground Contact Factor", cfg::set_nimbrel_control_factors_ground_contact,
     "Error setting the ground contact factor.  Please enter a valid option.",
     &cfg::PlanterConfig_Nimbrel_ControlFactors::ground_contact},
    {"Proportional Factor", cfg::set_nimbrel_control_factors_proportional,
     "Error setting the proportional factor.  Please enter a valid option.",
     &cfg::PlanterConfig_Nimbrel_ControlFactors::proportional},
};

// Lays the buttons out row by row in four columns. Button 6 falls in column 2 of row 1, so its
// corner is at x = 2 * 135 = 270 and y = 46 + 96 = 142.
std::array<SettingButtonDescriptor, HiddenDiag::kButtons> hidden_diag_buttons(bool full) {
  std::array<SettingButtonDescriptor, HiddenDiag::kButtons> buttons{};
  for (int i = 0; i < HiddenDiag::kButtons; ++i) {
    const HiddenDiagRow& row = kHiddenDiagRows[i];
    // A button that does not belong to the window still gets a descriptor, with an empty label, so
    // that button numbers are the same in both windows.
    const bool shown = full || row.in_logs_window;
    TextBoxFormat format{};
    format.scale = 1.0f;
    const Rect rect{(i % kHiddenDiagColumns) * kHiddenDiagColumnPitch,
                    kHiddenDiagFirstRowY + (i / kHiddenDiagColumns) * kHiddenDiagRowPitch, kHiddenDiagButtonWidth,
                    kHiddenDiagButtonHeight};
    // The control gains button is the one that names an editor, the first in the chain. This is
    // why run_action has no case for it. In the logs window it gets -1 like the rest.
    const int editor = shown && i == HiddenDiag::kControlGainsButton ? HiddenDiag::kIntegralDownEditor : -1;
    buttons[static_cast<std::size_t>(i)] = {i,
                                            kHiddenDiagStyle,
                                            rect,
                                            TextSpec{0, shown ? row.label : "", nullptr},
                                            TextArg(),
                                            kLabelOnlyLayout,
                                            format,
                                            -1,
                                            editor,
                                            -1,
                                            nullptr,
                                            0};
  }
  return buttons;
}

// For fixed English messages, handed over as a TextSpec. Text put together at run time goes
// through hidden_diag_plain_popup instead.
void hidden_diag_popup(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

// Used by the export and import jobs for their result text, so it must not touch the screen
// object: it runs on the job's thread.
void hidden_diag_plain_popup(const std::string& message) {
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.post();
}

// Builds a mapping packet that is nothing but its type, so the allocation is just one int32_t.
void post_type_only_mapping_packet(int32_t type) {
  auto* packet = static_cast<int32_t*>(ThreadComm::mapping_control_in_alloc(sizeof(int32_t)));
  *packet = type;
  // The packet is handed to the queue here; it must not be used or freed by this code afterwards.
  ThreadComm::mapping_control_in_post(packet);
}

// Any value other than 0 turns into 0, and 0 turns into 1.
void flip_switch(std::atomic<int>& value) { value.store(value.load() == 0 ? 1 : 0); }

// Follows the data pointer without a check, so each caller has to make sure that data is not null
// first.
const veltrin::config::PlanterConfig& hidden_diag_config(GuiData data) { return data->config().config.config(); }

}  // namespace

// Window 57 gives the full page and any other id the logs page. The mode has to be set before the
// body runs, because the descriptors depend on it.
ConfigHiddenDiagScreen::ConfigHiddenDiagScreen(int32_t window_id)
    : ConfigScreen(window_id), full_mode_(window_id == kHiddenDiagFullWindow) {
  const std::array<SettingButtonDescriptor, kButtons> rows = hidden_diag_buttons(full_mode_);
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

ConfigHiddenDiagScreen::~ConfigHiddenDiagScreen() {
  // The timer holds a bare pointer to this screen. Left in place, it would call on_lintrel_timer
  // on a destroyed object.
  if (lintrel_timer_ != 0) g_source_remove(lintrel_timer_);
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The buttons need their drawing area before update runs, since set_label passes that area on with
// each text. The closing update with first = 1 fills in the labels and asks for a redraw.
void ConfigHiddenDiagScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (SettingButton& b : buttons_) b.set_widget(drawing_area());
  set_tab_bar(1, full_mode_ ? kHiddenDiagFullTab : kHiddenDiagLogsTab);
  set_title(TextSpec{0, "Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kHiddenDiagMask0, 0, kHiddenDiagMask2, 0);
  update(data, 1);
}

void ConfigHiddenDiagScreen::read_gui_data(GuiData data) {
  // Without data the members keep their last values, and the labels are then built from those.
  if (!data) return;
  const GuiDisplayData& live = data->live();
  gps_logging_active_ = live.gps_state.raw_log_active == 1;
  storage_used_percent_ = live.system_info.storage_used_percent;
  detailed_log_active_ = data->detailed_log_on() != 0;
  serial_number_ = display_serial_or_zero(live.system_info.serial_number, opt::omap != 0);
  const PlanterSection::DriveSystem drive = hidden_diag_config(data).planter().drive_system();
  // Lintrel logging is refused for these three drive systems. The flag is only read when the
  // button is pressed, in toggle_lintrel_logging.
  lintrel_logging_unavailable_ = drive == PlanterSection::DRIVE_SYSTEM_KROTOR ||
                                 drive == PlanterSection::DRIVE_SYSTEM_KSORT ||
                                 drive == PlanterSection::DRIVE_SYSTEM_WPRISM;
}

void ConfigHiddenDiagScreen::update(GuiData data, int first) {
  read_gui_data(data);
  update_button_labels();
  // Only a first update queues a redraw of the whole area; later ones rely on set_label, which
  // gets the drawing area with each text.
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigHiddenDiagScreen::set_label(int i, const char* label) {
  button(i).label_box().set_text(drawing_area(), TextArg(TextSpec{0, label, nullptr}));
}

// Safe to repeat at any time, as it works from the present state alone. It runs after each update
// and again after each press that reaches run_action.
void ConfigHiddenDiagScreen::update_button_labels() {
  if (detailed_log_active_) {
    // The log is now reported as running, so the waiting state ends. Until then the button reads
    // "Starting", and after a later stop it goes back to "Enable".
    detailed_log_starting_ = false;
    set_label(kDetailedLogButton, "Disable\nDetailed\nData Log");
  } else {
    set_label(kDetailedLogButton,
              detailed_log_starting_ ? "Starting\nDetailed\nData Log" : "Enable\nDetailed\nData Log");
  }
  set_label(kCanLogButton, "Enable\nCAN\nLogging");
  set_label(kSwathLogButton, opt::create_swath_csv.load() == 1 ? "Disable\nSwath\nLogging" : "Enable\nSwath\nLogging");
  set_label(kLintrelLogButton, lintrel_logging_active_ ? "Lintrel\nLogging\nActive" : "Enable\nLintrel\nLogging");
  set_label(kGpsLogButton, gps_logging_active_ ? "Disable\nGPS\nLogging" : "Enable\nGPS\nLogging");
  // The labels below belong to the full page. Returning here keeps those buttons blank in the logs
  // window, and also guards the config access, which needs data.
  if (!full_mode_ || !data()) return;
  const veltrin::config::PlanterConfig& config = hidden_diag_config(data());
  set_label(kNimbrelDemoButton,
            opt::down_force_control_demo.load() == 1 ? "Disable\nNimbrel\nDemo" : "Enable\nNimbrel\nDemo");
  set_label(kNimbrelWarningsButton,
            config.nimbrel().disable_events() ? "Enable\nNimbrel\nWarnings" : "Disable\nNimbrel\nWarnings");
  set_label(kGlimoraButton, config.sensors().seed().glimora_updates_enabled() ? "Disable\nGlimora\nUpdates"
                                                                              : "Enable\nGlimora\nUpdates");
  set_label(kBoundaryButton, opt::map_neg_boundary.load() != 0 ? "Negative\nBoundary" : "Positive\nBoundary");
  set_label(kLintrelWarningsButton,
            config.lintrel().ignore_lnm_events() ? "Enable\nLintrel\nWarnings" : "Disable\nLintrel\nWarnings");
}

void ConfigHiddenDiagScreen::update_enter_label() { update_nav_buttons(); }

// Opens a number pad for items 1 to 4, filled with the factor now in force. Any other item, or no
// data, closes the selection window.
void ConfigHiddenDiagScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item < kIntegralDownEditor || item > kProportionalEditor || !data()) {
    editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  const veltrin::config::PlanterConfig& config = hidden_diag_config(data());
  const int gain = static_cast<int>(config.down_force().control_gain());
  // The control gain serves as an index into the repeated control factors. With 3 sets, gains 0 to
  // 2 are usable, and gain 3 closes the window instead of reading past the end.
  if (gain >= config.nimbrel().control_factors_size()) {
    editor.open(0, selection_mode::kClosed, "", -1, -1);
    return;
  }
  const ControlFactorEditor& entry = kControlFactorEditors[item - kIntegralDownEditor];
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, entry.title, nullptr}.translated(), -1, -1);
  const uint32_t value = (config.nimbrel().control_factors(gain).*entry.value)();
  // The text is set after open, so that the pad starts from the current factor.
  editor.set_edit_text(-1, std::to_string(value).c_str());
}

int ConfigHiddenDiagScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                         EditResult* result) {
  // While an editor is open the current item is returned unchanged and no button action runs.
  if (selection_window().is_open()) return item;
  const int next = run_action(button_index, result);
  // Shows a flipped option at once instead of waiting for the next update from the data side.
  update_button_labels();
  return next;
}

// Returns the item to go on with: 0 for most buttons, or what edit_outcome gives for the two
// settings that report their edit through result.
int ConfigHiddenDiagScreen::run_action(int button_index, EditResult* result) {
  if (button_index < 0 || button_index >= kButtons) return 0;
  // The blank buttons of the logs window still have numbers, so a press on one has to be dropped
  // here.
  if (!full_mode_ && !kHiddenDiagRows[button_index].in_logs_window) return 0;
  switch (button_index) {
    case kExportButton:
      export_log();
      break;
    case kUploadButton:
      upload_active_ = 0;
      break;
    case kDetailedLogButton:
      toggle_detailed_log();
      break;
    case kUnloadMapsButton:
      // The three maps are separate commands, each in a packet of its own.
      post_type_only_mapping_packet(MAPPING_CONTROL_IN_RESET_VR_MAP);
      post_type_only_mapping_packet(MAPPING_CONTROL_IN_RESET_PLANTABLE_MAP);
      post_type_only_mapping_packet(MAPPING_CONTROL_IN_RESET_SWATH_MAPS);
      break;
    case kCanLogButton:
      ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_ENABLE_CAN_LOG, 0));
      break;
    case kSwathLogButton:
      flip_switch(opt::create_swath_csv);
      // The option flips even without data; only this post needs it, because it sends the present
      // cff_selection.
      if (data()) ThreadComm::post_planter_control_field_change(&data()->cff_selection());
      break;
    case kLintrelLogButton:
      toggle_lintrel_logging();
      break;
    case kGpsLogButton:
      // Asks for the opposite of the state read at the last update. The label does not change with
      // the press but when a later update sees raw_log_active change.
      comm_in_enable_gps_logging_send(gps_logging_active_ ? 0 : 1);
      break;
    case kNimbrelDemoButton:
      flip_switch(opt::down_force_control_demo);
      break;
    case kNimbrelWarningsButton:
      if (data()) {
        static_cast<void>(cfg::set_nimbrel_disable_events(setup_change_set(),
                                                          !hidden_diag_config(data()).nimbrel().disable_events()));
      }
      break;
    // This only asks the question. The test command is sent from on_popup_answer, which recognises
    // the popup by kNimbrelTestTag.
    case kNimbrelTestButton: {
      Popup popup;
      const std::string question =
          format_with_number(TextSpec{0,
                                      "The Nimbrel Manufacturing Test will take approximately %d minutes and will "
                                      "require draining the tank.  Would you like to proceed?",
                                      nullptr},
                             kNimbrelMfgTestMinutes);
      popup.set_text(TextArg(question.c_str()));
      popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
      popup.set_screen_callback(kNimbrelTestTag);
      popup.post();
      break;
    }
    case kImportButton:
      import_files();
      break;
    case kGlimoraButton:
      if (!data()) break;
      // The new value is the negation of the one in the current config, and a refused edit can
      // reach the user through result.
      return edit_outcome(cfg::set_planter_sensors_seed_glimora_updates_enabled(
                              setup_change_set(), !hidden_diag_config(data()).sensors().seed().glimora_updates_enabled()),
                          0, result);
    case kBoundaryButton:
      flip_switch(opt::map_neg_boundary);
      break;
    case kLintrelWarningsButton:
      if (!data()) break;
      return edit_outcome(
          cfg::set_lintrel_ignore_lnm_events(setup_change_set(), !hidden_diag_config(data()).lintrel().ignore_lnm_events()),
          0, result);
    default:
      break;
  }
  return 0;
}

// Stores one control factor for the configured control gain. On success it returns the next item,
// so the editors follow each other from 1 to 4, and after the last it returns 0.
int ConfigHiddenDiagScreen::apply_value(int item, const char*, int int_value, double, EditResult* result) {
  if (item < kIntegralDownEditor || item > kProportionalEditor || !data()) return 0;
  const ControlFactorEditor& entry = kControlFactorEditors[item - kIntegralDownEditor];
  const auto gain = static_cast<unsigned>(hidden_diag_config(data()).down_force().control_gain());
  const cfg::ValidationResult verdict =
      int_value < 0 ? cfg::ValidationResult::failure(entry.error)
                    : entry.set(setup_change_set(), gain, static_cast<uint32_t>(int_value));
  if (!verdict.ok) {
    result->ok = false;
    // The user sees the message of this editor, not the one carried by the verdict, and the same
    // item is returned so that the entry can be corrected.
    result->message = translate(entry.error);
    return item;
  }
  return item < kProportionalEditor ? item + 1 : 0;
}

// Walks the editor chain backwards: from item 3 to item 2, for example. From the first editor, or
// with no editor open, it leaves through the common setup handling.
void ConfigHiddenDiagScreen::back() {
  const int item = selection_window().is_open() ? selection_window().active_item() : 0;
  if (item > kIntegralDownEditor && item <= kProportionalEditor) {
    select_item(item - 1, -1, 0);
    return;
  }
  back_from_setup_editor(*this);
}

void ConfigHiddenDiagScreen::on_popup_answer(int tag, int button) {
  // Nothing here starts an upload, so there is none to cancel (tag 0).
  if (tag == kNimbrelTestTag && button == 1) send_nimbrel_mfg_test();
}

void ConfigHiddenDiagScreen::send_nimbrel_mfg_test() {
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  packet->type = PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK;
  packet->values[0] = kNimbrelMfgHealthCheck;
  ThreadComm::data_proc_in_post(packet);
}

// Leaves the decision to detailed_log_press, which gets the running state, the storage in use and
// the log path; this method only carries out the outcome.
void ConfigHiddenDiagScreen::toggle_detailed_log() {
  switch (detailed_log_press(detailed_log_active_, storage_used_percent_, kHiddenDiagDetailedLogPath)) {
    case DetailedLogPress::kStop:
      debug_log_set_detailed(false);
      break;
    case DetailedLogPress::kNoStorage:
      hidden_diag_popup(
          "There is insufficient data storage space available for detailed log data.  Export your field map data to "
          "a USB drive and then delete the data to free up space.");
      break;
    case DetailedLogPress::kUnreadable:
      break;
    case DetailedLogPress::kStart:
      debug_log_set_detailed(true);
      // Remembers that a start was asked for, as the log counts as active only when an update has
      // read it back from the data.
      detailed_log_starting_ = true;
      break;
    case DetailedLogPress::kTooLarge:
      hidden_diag_popup(
          "The detailed log file has grown too large.  Please export the log file using the Export System Data Log "
          "button to free up space for additional detailed log information.");
      break;
  }
}

// A press while logging runs does not stop it but explains that it ends by itself. This test comes
// first, so a second press can neither send the command again nor start a second timer.
void ConfigHiddenDiagScreen::toggle_lintrel_logging() {
  if (lintrel_logging_active_) {
    hidden_diag_popup("Lintrel logging is disabled automatically after 70 seconds");
    return;
  }
  if (lintrel_logging_unavailable_) {
    hidden_diag_popup("Lintrel logging is not available.");
    return;
  }
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_ENABLE_LNM_LOGGING, 0));
  lintrel_logging_active_ = true;
  // The id is kept so that the destructor or an early end_lintrel_logging can take the timer down.
  lintrel_timer_ = g_timeout_add(kLintrelLogMs, on_lintrel_timer, this);
}

int ConfigHiddenDiagScreen::on_lintrel_timer(void* screen) {
  auto* page = static_cast<HiddenDiag*>(screen);
  // GLib removes this source itself when the callback returns 0. Clearing the id first keeps
  // end_lintrel_logging from removing it a second time.
  page->lintrel_timer_ = 0;
  page->end_lintrel_logging();
  return 0;
}

// Has two callers to serve: the timer, which has already cleared the id, and an early end, where
// the id is still set and the source must go.
void ConfigHiddenDiagScreen::end_lintrel_logging() {
  if (lintrel_timer_ != 0) g_source_remove(lintrel_timer_);
  lintrel_timer_ = 0;
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_DISABLE_LNM_LOGGING, 0));
  lintrel_logging_active_ = false;
  hidden_diag_popup("Lintrel logging complete.");
}

void ConfigHiddenDiagScreen::export_log() {
  debug_printf(DLOG_TS "Hidden diagnostics: export system data log\n", get_current_time_us());
  // The job runs off the GTK thread, so it gets a copy of the serial number and does not capture
  // the screen.
  const uint32_t serial = serial_number_;
  service_runner().run_job([serial] { hidden_diag_plain_popup(export_system_data_log(serial)); });
}

void ConfigHiddenDiagScreen::import_files() {
  debug_printf(DLOG_TS "Hidden diagnostics: import system files\n", get_current_time_us());
  if (!data()) return;
  const DisplayConfig& display = data()->display_config();
  // The folder names are gathered here, and the job takes the whole struct by value, so it needs
  // neither the screen nor its data while it runs.
  SystemFileFolders folders{display.monitor_config_folder, display.network_interfaces_folder, "./simdata"};
  service_runner().run_job([folders] { hidden_diag_plain_popup(import_system_files(folders)); });
}

void ConfigHiddenDiagScreen::browse_enter() { show_previous_window(1); }

void ConfigHiddenDiagScreen::browse_down() {
  // Only the full page has a window below it, and an open editor keeps the arrow from leaving the
  // page.
  if (full_mode_ && !selection_window().is_open()) show_window(kHiddenDiagSystemWindow, 0, 0, 1, -1);
}

int ConfigHiddenDiagScreen::scroll(int, int) { return 0; }

}  // namespace Gui
