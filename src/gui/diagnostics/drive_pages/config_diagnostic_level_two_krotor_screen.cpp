// The kRotor level-two screens' columns, buttons, event filters and
// the two windows; the values are in krotor_level_two_values.cpp and the
// states in krotor_level_two_states.cpp.
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"

namespace Gui {

namespace {

// Left-to-right order of the bottom boxes: get_bottom_value_id indexes this list, so moving an
// entry moves its box. The count below is derived from the array and follows added or removed
// entries.
constexpr int kKRotorBottomIds[] = {kBottomLiftState,           kBottomRadarSpeed,  kBottomGpsSpeed,
                                    kBottomForwardAcceleration, kBottomMasterPlant, kBottomGyro};
constexpr int kKRotorBottomCount = static_cast<int>(sizeof kKRotorBottomIds / sizeof kKRotorBottomIds[0]);
constexpr int kKRotorEnterColour = 1;
constexpr int kKRotorEnterPlain = 0;
constexpr int kKRotorLastModule = 54;
constexpr int32_t kKRotorDriveLostEvent = 1032;
constexpr int32_t kKRotorSeedingNotDetectedEvent = 928;

// One row of the table below: a logical column and up to three event codes. A shorter list is
// padded with 0, where the filter loop stops, so a real code placed after a 0 would not be tried.
struct KRotorColumnEvents {
  int logical;
  int32_t codes[3];
};
// By logical column, the events that colour it, in the order the filter
// tries them; 0 ends a list. The minimum-speed event of the insecticide
// drive is 1016 instead of 1015.
constexpr KRotorColumnEvents kKRotorColumnEvents[] = {
    {kKRotorRpmActualColumn, {kKRotorSoftJamEvent, kKRotorHardJamEvent, kKRotorEncoderDropoutEvent}},
    {kKRotorRpmCommandColumn, {kKRotorMinimumSpeedEvent, 0, 0}},
    {kKRotorStabilityColumn, {kKRotorUnstableEvent, 0, 0}},
    {kKRotorVoltsColumn, {kKRotorVoltageLowEvent, kKRotorVoltageMarginalEvent, 0}},
    {kKRotorAmpsColumn, {kKRotorCurrentHighEvent, kKRotorMotorMissingEvent, kKRotorMotorHotEvent}},
};

bool krotor_valid_module(int module) { return module >= 0 && module <= kKRotorLastModule; }

}  // namespace

// The configured drive type is tested first, so such a planter gets 2 even while info is null.
// Other planters depend on the system information and get 1 until it is there.
int krotor_motors_per_row(const veltrin::config::PlanterConfig& config, const system_info_data* info) {
  if (veltrin::config::is_kprism_or_wprism_drive(config)) return 2;
  return info != nullptr && system_info_second_seed_tank(*info) ? 2 : 1;
}

// Fills both state tables with NONE, so tank_state and cell_state report no state until
// update_states has run.
ConfigDiagnosticLevelTwoKRotorScreen::ConfigDiagnosticLevelTwoKRotorScreen(int32_t window_id)
    : ConfigDiagnosticLevelTwoScreen(window_id) {
  for (auto& tanks : tank_states_) tanks.fill(DiagState::NONE);
  for (auto& lines : cell_states_) {
    for (auto& cells : lines) cells.fill(DiagState::NONE);
  }
}

bool ConfigDiagnosticLevelTwoKRotorScreen::insecticide_screen() const {
  return get_system_type() == diag_type_index(DiagSystemType::KROTOR_INSECTICIDE);
}

// Built anew on each call, so a changed option or sub-line count takes effect at the next call.
// The count comes from the subclass and is clamped to 1..kKRotorMaxSubLines, which keeps sub-line
// loops within the second dimension of cell_states_.
KRotorScreenShape ConfigDiagnosticLevelTwoKRotorScreen::shape() {
  return {insecticide_screen(), opt::enable_insecticide_blocked_field != 0,
          std::clamp(get_sub_line_count(), 1, kKRotorMaxSubLines)};
}

const veltrin::config::PlanterConfig& ConfigDiagnosticLevelTwoKRotorScreen::config() const {
  const GuiData data = update_data();
  return data ? data->config().config.config() : veltrin::config::ConfigRef().config();
}

// Without live data no event counts as active; the null test must stay first because it guards the
// dereference.
bool ConfigDiagnosticLevelTwoKRotorScreen::event_active(int32_t code, int module, int instance) const {
  return live() != nullptr && row_event_active(live()->srm_events, code, module, instance);
}

void ConfigDiagnosticLevelTwoKRotorScreen::browse_enter() {
  on_leave();
  show_window(insecticide_screen() ? kKRotorInsecticideHealthCheckWindow : kKRotorHealthCheckWindow, -1, -1, 1, -1);
}

// Columns on the screen are not fixed to a meaning: the shape decides which logical column stands
// at a position, so the position is translated before the header is looked up. Units value 1
// selects the metric wording.
bool ConfigDiagnosticLevelTwoKRotorScreen::get_column_header(int column, std::string& text) {
  text = krotor_column_header(shape(), krotor_logical_column(shape(), column), units() == 1);
  return true;
}

int ConfigDiagnosticLevelTwoKRotorScreen::get_bottom_value_count() { return kKRotorBottomCount; }

int ConfigDiagnosticLevelTwoKRotorScreen::get_bottom_value_id(int index) {
  return index >= 0 && index < kKRotorBottomCount ? kKRotorBottomIds[index] : kBottomSpacer;
}

DiagState ConfigDiagnosticLevelTwoKRotorScreen::get_location_state(int displayable) {
  return tank_state(displayable, krotor_tank_of_sub_line(shape(), 0));
}

bool ConfigDiagnosticLevelTwoKRotorScreen::get_status_window(int&, int&, int&) { return false; }

int ConfigDiagnosticLevelTwoKRotorScreen::get_column_count() { return krotor_column_count(shape()); }

// The actual-application column has one box for the whole location, while the other columns have
// one per sub-line. With two sub-lines that gives one box beside two stacked ones.
int ConfigDiagnosticLevelTwoKRotorScreen::get_column_sub_lines(int column) {
  return krotor_logical_column(shape(), column) == kKRotorActualColumn ? 1 : shape().sub_lines;
}

void ConfigDiagnosticLevelTwoKRotorScreen::update_enter_button() {
  set_enter_button(kKRotorEnterColour, kKRotorEnterPlain, TextSpec{0, "Health\nChecks", nullptr});
}

// The range test comes before the casts, since a negative index cast to size_t would become a huge
// one.
DiagState ConfigDiagnosticLevelTwoKRotorScreen::tank_state(int displayable, int tank) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || tank < 0 || tank >= kKRotorTanks) return DiagState::NONE;
  return tank_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(tank)];
}

DiagState ConfigDiagnosticLevelTwoKRotorScreen::cell_state(int displayable, int sub_line, int logical) const {
  if (displayable < 0 || displayable >= kLevelTwoLocations || sub_line < 0 || sub_line >= kKRotorMaxSubLines ||
      logical < 0 || logical >= kKRotorLogicalColumns)
    return DiagState::NONE;
  return cell_states_[static_cast<std::size_t>(displayable)][static_cast<std::size_t>(sub_line)]
                     [static_cast<std::size_t>(logical)];
}

// Stops at the first filter that succeeds, which is the one that fills the output arguments. A
// negative tank ends the search after the module's own filter. Event 928 is looked up with
// instance -1 instead of the tank.
bool ConfigDiagnosticLevelTwoKRotorScreen::label_filter(int& system_id, int& event, int& component_index, int module,
                                                        int tank) {
  if (_event_filter_for_module(system_id, event, component_index, module)) return true;
  if (tank < 0) return false;
  return _event_filter_for_code(system_id, event, component_index, kKRotorDriveLostEvent, module, tank) ||
         _event_filter_for_code(system_id, event, component_index, kKRotorSeedingNotDetectedEvent, module, -1);
}

// A negative column means the location label: the tank of each sub-line is tried in turn. For a
// value box the label's filter still goes first, so a module or drive event wins over the column's
// own. In the volts column, for example, 1034 is tried before 1033, and both only after the
// label's events.
bool ConfigDiagnosticLevelTwoKRotorScreen::get_event_filter(int& system_id, int& component_or_event,
                                                            int& component_index, int displayable, int sub_line,
                                                            int column) {
  const int module = _module_of(displayable);
  if (!krotor_valid_module(module)) return false;
  const KRotorScreenShape s = shape();
  if (column < 0) {
    for (int j = 0; j < s.sub_lines; ++j) {
      if (label_filter(system_id, component_or_event, component_index, module, krotor_tank_of_sub_line(s, j)))
        return true;
    }
    return false;
  }
  // The insecticide screen uses its fixed tank whatever the sub-line; the swap of the
  // minimum-speed code below depends on this value.
  const int tank = s.insecticide ? kKRotorInsecticideTank : krotor_tank_of_sub_line(s, sub_line);
  if (label_filter(system_id, component_or_event, component_index, module, tank)) return true;
  const int logical = krotor_logical_column(s, column);
  for (const KRotorColumnEvents& entry : kKRotorColumnEvents) {
    if (entry.logical != logical) continue;
    // The code is taken by value, so replacing 1015 with 1016 for the insecticide tank changes
    // this copy and not the shared table.
    for (int32_t code : entry.codes) {
      if (code == 0) break;
      if (code == kKRotorMinimumSpeedEvent && tank == kKRotorInsecticideTank)
        code = kKRotorInsecticideMinimumSpeedEvent;
      if (_event_filter_for_code(system_id, component_or_event, component_index, code, module, tank)) return true;
    }
  }
  // Reached when no listed event matches, and also for logical columns without a table entry,
  // which have just the label's events.
  return false;
}

bool ConfigDiagnosticLevelTwoKRotorKSortScreen::get_control_window(int& window, int& param1, int& param2) {
  window = kLintrelControlWindow;
  param1 = 0;
  param2 = 0;
  return true;
}

// Feeds shape() and through it the number of lines per location. Before live data arrives only the
// configured drive type can make it 2, so the count may grow from 1 to 2 once the system
// information is in.
int ConfigDiagnosticLevelTwoKRotorKSortScreen::get_sub_line_count() {
  return krotor_motors_per_row(config(), live() != nullptr ? &live()->system_info : nullptr);
}

int ConfigDiagnosticLevelTwoKRotorKSortScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::KROTOR);
}

bool ConfigDiagnosticLevelTwoKRotorInsecticideScreen::get_control_window(int& window, int& param1, int& param2) {
  window = kKRotorInsecticideProductWindow;
  param1 = 0;
  param2 = 0;
  return true;
}

int ConfigDiagnosticLevelTwoKRotorInsecticideScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::KROTOR_INSECTICIDE);
}

}  // namespace Gui
