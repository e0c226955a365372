/*
 * Fills the load sensor page from live down force data and carries out its two actions.
 * update_states works out a colour per cell and merges these into the column colours;
 * get_value_text builds the text and hands out the colour stored by the last update_states.
 * Questions go through ask_load_cell, and on_popup_answer tells the answers apart by tag, with
 * pending_row_ holding the row asked about in between. The ignored setting is changed through a
 * configuration change set, while zeroing and the notice to stop ignoring are posted as down force
 * commands.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_load_cell_screen.h"

#include <gdk/gdk.h>

#include <cstdio>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/sensor_edits.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/message_popup.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using DownForceConfig = veltrin::config::PlanterConfig_DownForce;
using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;

constexpr int kLoadCellBottomIds[] = {kBottomLiftState, kBottomRadarSpeed, kBottomGpsSpeed, kBottomMasterPlant,
                                      kBottomActiveCells};
constexpr int kLoadCellBottomCount = static_cast<int>(sizeof kLoadCellBottomIds / sizeof kLoadCellBottomIds[0]);
// Highest module index, inclusive, that update_states accepts before it indexes system_info.srm.
constexpr int kLoadCellLastModule = 54;
std::string load_cell_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Copies the command into a new packet and posts that to the data processing inbox; the pointer is
// neither used nor freed here after the post.
void post_down_force_command(const veltrin::protobuf::DownForceCommand& command) {
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  packet->command = command;
  ThreadComm::data_proc_in_post(packet);
}

// Expects text that is already translated. Yes is given first and on_popup_answer acts only on
// button 1, so the button order and that test have to change together.
void ask_load_cell(const std::string& text, int tag) {
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

}  // namespace

ConfigDiagnosticLevelTwoLoadCellScreen::ConfigDiagnosticLevelTwoLoadCellScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  // Gives the cells a defined colour for a get_value_text that comes before the first
  // update_states.
  for (auto& line : cell_states_) line.fill(DiagState::READY);
}

int ConfigDiagnosticLevelTwoLoadCellScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::LOAD_CELL);
}

int ConfigDiagnosticLevelTwoLoadCellScreen::get_bottom_value_count() { return kLoadCellBottomCount; }

int ConfigDiagnosticLevelTwoLoadCellScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kLoadCellBottomCount ? kLoadCellBottomIds[index] : kBottomSpacer;
}

bool ConfigDiagnosticLevelTwoLoadCellScreen::get_status_window(int& window, int& param1, int& param2) {
  window = kDownForceCalibrationWindow;
  param1 = -1;
  param2 = -1;
  return true;
}

// Reads the configuration afresh on each call and answers false while there is no GUI data.
bool ConfigDiagnosticLevelTwoLoadCellScreen::kalvorn() const {
  const GuiData data = update_data();
  return data &&
         data->config().config.config().down_force().down_force_system() == DownForceConfig::DOWN_FORCE_SYSTEM_KALVORN;
}

// Goes from displayable to location to planter row, and returns false for a cell that is to stay
// blank. The outputs are written only once the value is known, so a false return leaves them as
// they were; either pointer may be null.
bool ConfigDiagnosticLevelTwoLoadCellScreen::get_value_text(int displayable, int sub_line, int column,
                                                            std::string* text, DiagState* state) {
  if (column < 0 || column >= kLoadCellPageColumns || sub_line < 0 || sub_line >= get_sub_line_count()) return false;
  if (live() == nullptr || diag() == nullptr || _location_of(displayable) < 0) return false;
  if (_location_state(displayable) == DiagState::NONE) return false;
  const int row = _row_of(displayable);
  if (!_is_valid_row(row) || row >= kLevelTwoRows) return false;
  const DownForceRowStatus& status = live()->down_force.rows[static_cast<std::size_t>(row)];
  const uint8_t flags = status.sensor_flags;
  char buffer[32];
  std::string value;
  switch (column) {
    case 0:
      if (!rows().reading_text(row, units() == 1, value)) return false;
      break;
    case 1:
      // With the Kalvorn system each row counts as read by the SRM, whatever load_on_srm says, so
      // this test must come before the RUM one.
      if (kalvorn() || rows().load_on_srm(row)) {
        value = "SRM";
      } else if (rows().load_on_rum(row)) {
        value = "RUM";
      } else {
        return false;
      }
      break;
    case kLoadCellStatusColumn:
      // A sensor with none of the three flags has no status to show. Otherwise disabled wins over
      // faulted and faulted over present: a sensor both disabled and faulted reads "Ignored".
      // update_states ranks the two flags the same way, which keeps word and colour in step.
      if ((flags & (kLoadSensorPresent | kLoadSensorDisabled | kLoadSensorFaulted)) == 0) return false;
      value = load_cell_tr((flags & kLoadSensorDisabled) != 0  ? "Ignored"
                           : (flags & kLoadSensorFaulted) != 0 ? "Faulted"
                                                               : "Active");
      break;
    default:
      // The offset is shown in thousandths of its stored unit: 1250 appears as "1.25".
      std::snprintf(buffer, sizeof buffer, "%.2f", status.zero_offset / 1000.0);
      value = buffer;
      break;
  }
  if (text != nullptr) *text = value;
  // The colour grid holds kLevelTwoLocations lines; a displayable beyond it gets READY rather than
  // a read past the end.
  if (state != nullptr) {
    *state = displayable < kLevelTwoLocations
                 ? cell_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(column)]
                 : DiagState::READY;
  }
  return true;
}

bool ConfigDiagnosticLevelTwoLoadCellScreen::get_column_header(int column, std::string& text) {
  switch (column) {
    case 0:
      text = load_cell_tr(units() == 1 ? "Reading\nkg" : "Reading\nLBS");
      break;
    case 1:
      text = load_cell_tr("Sensor\nSource");
      break;
    case 2:
      text = load_cell_tr("Status");
      break;
    case 3:
      text = load_cell_tr("Ref\nValue");
      break;
    default:
      text = "?";
      break;
  }
  return true;
}

// Offers a filter only for rows whose sensor is read through an SRM, as the filter is built from
// that row's module. Rows read by a RUM return false.
bool ConfigDiagnosticLevelTwoLoadCellScreen::get_event_filter(int& system_id, int& component_or_event,
                                                              int& component_index, int displayable, int, int) {
  const int row = _row_of(displayable);
  if (live() == nullptr || row < 0 || row >= kLevelTwoRows || !(kalvorn() || rows().load_on_srm(row))) return false;
  return _event_filter_for_module(system_id, component_or_event, component_index, rows().row_module(row));
}

void ConfigDiagnosticLevelTwoLoadCellScreen::update_enter_button() {
  // The label follows the same active_item test as browse_enter: "Zero All" is shown exactly when
  // Enter would ask the zeroing question.
  set_enter_button(
      1, 0, selection_window().active_item() != 0 ? TextSpec{0, "Enter", nullptr} : TextSpec{0, "Zero\nAll", nullptr});
}

void ConfigDiagnosticLevelTwoLoadCellScreen::browse_enter() {
  if (selection_window().active_item() != 0) return;
  ask_load_cell(load_cell_tr("You are about to calibrate all of the down force sensors to zero.  Raise the planter "
                             "before proceeding.  Continue with zero calibration?"),
                kLoadCellZeroPopupTag);
}

void ConfigDiagnosticLevelTwoLoadCellScreen::on_popup_answer(int tag, int button) {
  // Any answer other than button 1 drops the request, and nothing has been changed up to this
  // point.
  if (button != 1) return;
  if (tag == kLoadCellZeroPopupTag) {
    veltrin::protobuf::DownForceCommand command;
    command.set_auto_zero_all_load_sensors(true);
    post_down_force_command(command);
  } else if (tag == kLoadCellIgnorePopupTag) {
    const ChangeSet<CTPlanterConfig> handle;
    handle.on_commit(show_refused_commit());
    // A negative pending_row_ would become a huge number in the unsigned cast, so it is replaced
    // by kLevelTwoRows, one past the last row index this page uses. Ignoring a sensor goes through
    // the configuration alone; no command is posted here, unlike in stop_ignoring.
    const veltrin::config::ValidationResult result = veltrin::config::set_planter_sensors_load_row_disabled(
        handle, static_cast<unsigned>(pending_row_ < 0 ? kLevelTwoRows : pending_row_), true);
    if (!result.message.empty()) post_message_popup(TextArg(result.message.c_str()));
  }
}

// Clears the ignored setting in the configuration first and tells data processing only if that
// edit was accepted, so a refused edit does not leave the two disagreeing. The row is the
// zero-based index in both.
void ConfigDiagnosticLevelTwoLoadCellScreen::stop_ignoring(int row) {
  bool accepted = false;
  {
    // The inner block ends the change set's life before the command below is posted; only the
    // accepted flag outlives it.
    const ChangeSet<CTPlanterConfig> handle;
    handle.on_commit(show_refused_commit());
    const veltrin::config::ValidationResult result =
        veltrin::config::set_planter_sensors_load_row_disabled(handle, static_cast<unsigned>(row), false);
    if (!result.message.empty()) post_message_popup(TextArg(result.message.c_str()));
    accepted = result.ok;
  }
  if (!accepted) return;
  veltrin::protobuf::DownForceCommand command;
  auto* entry = command.add_row();
  entry->set_planter_row(static_cast<uint32_t>(row));
  entry->set_stop_ignoring_load_sensor(true);
  post_down_force_command(command);
}

// Finds the Status cell under the point and acts on its row. Returns true if it un-ignored the
// sensor or asked the question, false if no usable row was hit.
bool ConfigDiagnosticLevelTwoLoadCellScreen::press_status(int x, int y) {
  for (int line = 0; line < layout().lines && line < kLevelTwoMaxLines; ++line) {
    const int d = line_location(line);
    // line_columns is a bit mask with one bit per column; the Status column is 2, so its bit is 4.
    // Lines without a location or without that column have no cell to hit.
    if (d < 0 || (line_columns(line) & (1 << kLoadCellStatusColumn)) == 0) continue;
    if (!point_in_rect(x, y, layout().cell_rects[static_cast<std::size_t>(line)][kLoadCellStatusColumn])) continue;
    const int row = _row_of(d);
    if (!_is_valid_row(row) || row >= kLevelTwoRows) return false;
    if ((rows().sensor_flags(row) & kLoadSensorDisabled) != 0) {
      stop_ignoring(row);
      return true;
    }
    // Must be set before the question is posted: the answer carries only the tag, and
    // on_popup_answer takes the row from here.
    pending_row_ = row;
    const char* format = kalvorn()
                             ? "Are you sure you want to disable the load sensor on row %d?\n\nRow %d will not be "
                               "used in dashboard averages or Kalvorn control."
                             : "Are you sure you want to disable the load sensor on row %d?\n\nRow %d will not be "
                               "used in dashboard averages or Nimbrel control.";
    // The text names the row twice, hence two numbers, and counts from one: index 0 is shown as
    // row 1.
    ask_load_cell(format_with_numbers(TextSpec{0, format, nullptr}, row + 1, row + 1), kLoadCellIgnorePopupTag);
    return true;
  }
  return false;
}

int ConfigDiagnosticLevelTwoLoadCellScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                         int button_index, EditResult* result) {
  // Status presses count only for item 0 while item 0 is also the active one. The result is not
  // used, so the base class handles the press as well.
  if (item == 0 && event != nullptr && selection_window().active_item() == 0)
    press_status(static_cast<int>(event->x), static_cast<int>(event->y));
  return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
}

// Everything is reset to READY first, so a return for lack of live data leaves no old colours
// behind. Lines before first_shown also stay READY and do not affect the headers.
void ConfigDiagnosticLevelTwoLoadCellScreen::update_states() {
  column_states().fill(DiagState::READY);
  for (auto& line : cell_states_) line.fill(DiagState::READY);
  if (live() == nullptr || diag() == nullptr) return;
  const GuiData data = update_data();
  // Without GUI data this is an empty planter, whose row_active_size is 0, so each valid row then
  // comes out DISABLED. The reference keeps the temporary alive to the end of the method.
  const auto& planter = data ? data->config().config.config().planter() : veltrin::config::PlanterConfig_Planter();
  for (int d = first_shown(); d < displayable_count() && d < kLevelTwoLocations; ++d) {
    auto& cells = cell_states_[static_cast<std::size_t>(d)];
    const int row = _row_of(d);
    if (_location_of(d) < 0 || !_is_valid_row(row) || row >= kLevelTwoRows) continue;
    if (row >= planter.row_active_size() || !planter.row_active(row)) {
      cells.fill(DiagState::DISABLED);
      continue;
    }
    const LoadCellRows sensors = rows();
    const uint8_t flags = sensors.sensor_flags(row);
    if (kalvorn() || sensors.load_on_srm(row)) {
      const int module = _module_of(d);
      const bool module_ok = module >= 0 && module <= kLoadCellLastModule;
      const DiagState input =
          component_state_to_diag_state(live()->down_force.rows[static_cast<std::size_t>(row)].module_state);
      // The source cell is judged only with the Kalvorn system. It needs the SRM's peripheral
      // state to be active and the cab module to be ok, the latter waived when opt::omap is set;
      // otherwise it is BLOCKED.
      if (kalvorn() && module_ok) {
        const bool ready = (diag()->cab_module_ok != 0 || opt::omap != 0) &&
                           live()->system_info.srm[static_cast<std::size_t>(module)].periph_state == kPeriphStateActive;
        cells[1] = ready ? DiagState::READY : DiagState::BLOCKED;
      }
      cells[2] = sensors.fault_free(row) ? DiagState::READY : DiagState::MISSING;
      if (module_ok) cells[2] = merge_diag_state(cells[2], input);
      // The reading takes the module's state only when the sensor is present and fault free on a
      // valid module; in other cases it stays READY and the Status cell carries the trouble.
      if (sensors.fault_free(row) && (flags & kLoadSensorPresent) != 0 && module_ok)
        cells[0] = merge_diag_state(DiagState::READY, input);
    }
    // These flags overwrite the Status colour merged above instead of merging with it, so a
    // disabled sensor shows DISABLED even when its module is in trouble. This must therefore stay
    // after the SRM part.
    if (sensors.load_on_srm(row) || sensors.load_on_rum(row)) {
      if ((flags & kLoadSensorDisabled) != 0) {
        cells[2] = DiagState::DISABLED;
      } else if ((flags & kLoadSensorFaulted) != 0) {
        cells[2] = DiagState::PROBLEM;
      }
    }
  }
  // A pass of its own, because the loop above moves on early for inactive rows and their DISABLED
  // cells must reach the headers too.
  for (int d = first_shown(); d < displayable_count() && d < kLevelTwoLocations; ++d) {
    for (int c = 0; c < kLoadCellPageColumns; ++c) {
      DiagState& header = column_states()[static_cast<std::size_t>(c)];
      header = merge_diag_state(header, cell_states_[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)]);
    }
  }
}

}  // namespace Gui
