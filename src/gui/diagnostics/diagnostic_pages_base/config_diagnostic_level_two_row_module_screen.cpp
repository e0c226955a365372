/*
 * Answers the base screen's hooks the same way for the row module pages and works out their cell
 * colours from the planter configuration. update_states fills the cell grid and the base's
 * column_states() in one pass; cell_colour only reads that grid, so a colour is as fresh as the
 * last update_states. Pressing Enter just asks for confirmation, and the reset waits for the
 * popup's answer. value_row tells a derived page which planter row to read, or -1 for no value.
 */
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_row_module_screen.h"

#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "i18n/text_spec.h"
#include "options/options.h"

namespace Gui {

namespace {

constexpr int kRowModuleBottomIds[] = {kBottomLiftState,           kBottomRadarSpeed,  kBottomGpsSpeed,
                                       kBottomForwardAcceleration, kBottomMasterPlant, kBottomGyro};
constexpr int kRowModuleBottomCount = static_cast<int>(std::size(kRowModuleBottomIds));
constexpr int kRowModuleEnterColour = 0;

std::size_t row_module_at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void ConfigDiagnosticLevelTwoRowModuleScreen::browse_enter() { confirm_reset_modules(); }

void ConfigDiagnosticLevelTwoRowModuleScreen::on_popup_answer(int tag, int button) {
  // The tag is checked along with the button, so a 1 answered to a different popup does not reset
  // the modules.
  if (tag == kResetModulesPopupTag && button == 1) _reset_modules();
}

int ConfigDiagnosticLevelTwoRowModuleScreen::get_bottom_value_count() { return kRowModuleBottomCount; }

int ConfigDiagnosticLevelTwoRowModuleScreen::get_bottom_value_id(int index) {
  // An index outside the table yields a spacer instead of reading past the array.
  return index >= 0 && index < kRowModuleBottomCount ? kRowModuleBottomIds[index] : kBottomSpacer;
}

DiagState ConfigDiagnosticLevelTwoRowModuleScreen::get_location_state(int displayable) {
  return _location_state(displayable);
}

bool ConfigDiagnosticLevelTwoRowModuleScreen::get_status_window(int& window, int& param1, int& param2) {
  window = kRowModuleDetailsWindow;
  param1 = -1;
  param2 = -1;
  return true;
}

void ConfigDiagnosticLevelTwoRowModuleScreen::update_enter_button() {
  set_enter_button(kRowModuleEnterColour, 0, TextSpec{0, "Reset\nModules", nullptr});
}

int ConfigDiagnosticLevelTwoRowModuleScreen::value_row(int displayable, int sub_line, int column) {
  if (sub_line < 0 || sub_line >= get_sub_line_count() || column < 0 || column >= get_column_count()) return -1;
  // _location_state answers PROBLEM for an index outside the list, and PROBLEM passes the state
  // test below, so such an index is turned away first.
  if (_location_of(displayable) < 0) return -1;
  const DiagState state = _location_state(displayable);
  if (state == DiagState::NONE || state == DiagState::MISSING || state == DiagState::BLOCKED ||
      state == DiagState::UPDATING)
    return -1;
  const int row = _row_of(displayable);
  return _is_valid_row(row) ? row : -1;
}

bool ConfigDiagnosticLevelTwoRowModuleScreen::row_switched_off(int row) const {
  const GuiData data = update_data();
  if (!data || row < 0 || row >= kLevelTwoRows) return false;
  const auto& planter = data->config().config.config().planter();
  if (opt::diag_forced_systems == 0 && row >= static_cast<int>(planter.num_rows())) return false;
  // A row beyond the end of row_active counts as switched off: with 8 rows and 6 entries, rows 6
  // and 7 are off. The size test must come first, as it guards the indexed read.
  return row >= planter.row_active_size() || !planter.row_active(row);
}

void ConfigDiagnosticLevelTwoRowModuleScreen::update_states() {
  // Everything restarts at READY, otherwise a row switched on again would keep the DISABLED of an
  // earlier pass.
  for (auto& line : cell_colours_) line.fill(DiagState::READY);
  auto& headers = column_states();
  headers.fill(DiagState::READY);
  const int count = std::clamp(displayable_count(), 0, kLevelTwoLocations);
  for (int d = 0; d < count; ++d) {
    if (!row_switched_off(_row_of(d))) continue;
    cell_colours_[row_module_at(d)].fill(DiagState::DISABLED);
    for (int c = 0; c < kRowModuleColumns; ++c)
      headers[row_module_at(c)] = merge_diag_state(headers[row_module_at(c)], DiagState::DISABLED);
  }
}

DiagState ConfigDiagnosticLevelTwoRowModuleScreen::cell_colour(int displayable, int column) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || column < 0 || column >= kRowModuleColumns)
    return DiagState::NONE;
  return cell_colours_[row_module_at(displayable)][row_module_at(column)];
}

}  // namespace Gui
