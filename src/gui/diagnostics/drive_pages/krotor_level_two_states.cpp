// The kRotor level-two screens' states, recomputed before each drawing: each
// tank's state from its module's and drive's reports, the value boxes
// marked by the drive's active events, and each column's worst state.
#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/drive_pages/config_diagnostic_level_two_krotor_screen.h"
#include "gui/gui_data/gui_display_data.h"
#include "options/options.h"

namespace Gui {

namespace {

constexpr int kKRotorModules = 55;
// The detection flags of a module function among a module's feature bytes:
// tank 0 and 1, then the insecticide drive.
constexpr std::size_t kKRotorTankFlagsByte = 6;
constexpr std::size_t kKRotorInsecticideFlagsByte = 8;
constexpr uint8_t kKRotorFlowBlockedStatus = 2;

constexpr int32_t kKRotorJamEvents[] = {kKRotorSoftJamEvent, kKRotorHardJamEvent, kKRotorEncoderDropoutEvent};
constexpr int32_t kKRotorVoltageEvents[] = {kKRotorVoltageLowEvent, kKRotorVoltageMarginalEvent};
constexpr int32_t kKRotorCurrentEvents[] = {kKRotorCurrentHighEvent, kKRotorMotorMissingEvent, kKRotorMotorHotEvent};

// Compares by the order of the enumerators, so reordering DiagState changes which tanks count.
// DISABLED is inside the range: the tank of a switched-off row is handled like a working one, and
// its boxes are not hidden.
bool krotor_tank_works(DiagState state) { return state >= DiagState::UNEXPECTED && state <= DiagState::DISABLED; }

std::size_t krotor_at(int index) { return static_cast<std::size_t>(index); }

}  // namespace

// Seed drives lie in pairs by module, so module 3 tank 1 is entry 7, with its flags in byte 7 of
// the module's features. The insecticide drive has one entry per module. Neither live data nor the
// module index is checked here; both callers do that first.
DiagState ConfigDiagnosticLevelTwoKRotorScreen::reported_drive_state(int module, int tank) const {
  const system_info_data& info = live()->system_info;
  const auto& features = info.srm_features[krotor_at(module)];
  if (tank == kKRotorInsecticideTank) {
    return combine_periph_and_flags(info.insecticide[krotor_at(module)].periph_state,
                                    features[kKRotorInsecticideFlagsByte]);
  }
  return combine_periph_and_flags(info.krotor[krotor_at(2 * module + tank)].periph_state,
                                  features[kKRotorTankFlagsByte + krotor_at(tank)]);
}

// The order of the tests decides which state wins. A missing module gives DETECTING before the row
// is looked at, and an inactive row gives DISABLED even when the module is silent. Only then must
// both the in-cab entry and the module be active, or the drive is BLOCKED whatever it last
// reported. A row beyond the configured list is not taken as inactive.
DiagState ConfigDiagnosticLevelTwoKRotorScreen::drive_state(int module, int row, int tank) const {
  if (live() == nullptr || module < 0 || module >= kKRotorModules) return DiagState::DETECTING;
  const auto& planter = config().planter();
  if (row >= 0 && row < kLevelTwoRows && row < planter.row_active_size() && !planter.row_active(row)) {
    const auto& enabled = config().insecticide().non_seeding_row_enabled();
    // An inactive row can still apply insecticide, so on that screen its drive is judged by its
    // reports instead of being shown as disabled.
    const bool applies_anyway = insecticide_screen() && row < enabled.size() && enabled.Get(row);
    if (!applies_anyway) return DiagState::DISABLED;
  }
  const system_info_data& info = live()->system_info;
  if (info.incab.entry.periph_state != PERIPH_ACTIVE || info.srm[krotor_at(module)].periph_state != PERIPH_ACTIVE)
    return DiagState::BLOCKED;
  return reported_drive_state(module, tank);
}

// Only raises cells to PROBLEM and never clears one, so the caller must have set the line to READY
// beforehand. Each group of events marks the box whose figure it puts in doubt.
void ConfigDiagnosticLevelTwoKRotorScreen::mark_events(int displayable, int sub_line, int module, int row, int tank) {
  auto& cells = cell_states_[krotor_at(displayable)][krotor_at(sub_line)];
  const auto mark = [&](int logical) { cells[krotor_at(logical)] = DiagState::PROBLEM; };
  const auto any_active = [&](const auto& codes, int instance) {
    return std::any_of(std::begin(codes), std::end(codes),
                       [&](int32_t code) { return event_active(code, module, instance); });
  };
  if (any_active(kKRotorJamEvents, tank)) mark(kKRotorRpmActualColumn);
  const int32_t minimum_speed =
      tank == kKRotorInsecticideTank ? kKRotorInsecticideMinimumSpeedEvent : kKRotorMinimumSpeedEvent;
  if (event_active(minimum_speed, module, tank)) mark(kKRotorRpmCommandColumn);
  // Asked with -1 in place of the tank, so both sub-lines of a module get the same Stability mark.
  if (event_active(kKRotorUnstableEvent, module, -1)) mark(kKRotorStabilityColumn);
  if (any_active(kKRotorVoltageEvents, tank)) mark(kKRotorVoltsColumn);
  if (any_active(kKRotorCurrentEvents, tank)) mark(kKRotorAmpsColumn);
  if (insecticide_screen() && opt::enable_insecticide_blocked_field != 0 && row >= 0 && row < kLevelTwoRows &&
      live()->insecticide_status.rows[krotor_at(row)].insecticide_state == kKRotorFlowBlockedStatus)
    mark(kKRotorStatusColumn);
}

void ConfigDiagnosticLevelTwoKRotorScreen::hide_failed_tank(int displayable, int sub_line, int module, int tank) {
  auto& cells = cell_states_[krotor_at(displayable)][krotor_at(sub_line)];
  const KRotorScreenShape s = shape();
  bool other_tank_works = false;
  if (!s.insecticide && live() != nullptr && module >= 0 && module < kKRotorModules) {
    // Asks the drives' reports directly because tank_states_ may not hold the other tank yet: the
    // upper sub-line, tank 1, is handled before tank 0 is stored.
    for (int u = 0; u < std::min(s.sub_lines, 2); ++u) {
      if (u != tank && krotor_tank_works(reported_drive_state(module, u))) other_tank_works = true;
    }
  }
  // Actual is the row's population and not one tank's, so it stays visible while the other tank
  // can still deliver. A cell set to NONE makes get_value_text return no text.
  cells[kKRotorActualColumn] = other_tank_works ? DiagState::READY : DiagState::NONE;
  cells[kKRotorTankColumn] = tank_states_[krotor_at(displayable)][krotor_at(tank)];
  cells[kKRotorCommandColumn] = DiagState::READY;
  for (int k = kKRotorRpmActualColumn; k < kKRotorLogicalColumns; ++k) cells[krotor_at(k)] = DiagState::NONE;
}

void ConfigDiagnosticLevelTwoKRotorScreen::update_states() {
  const KRotorScreenShape s = shape();
  // Everything is cleared first, so locations beyond the current count keep no state from an
  // earlier drawing with more of them.
  for (auto& tanks : tank_states_) tanks.fill(DiagState::NONE);
  for (auto& lines : cell_states_) {
    for (auto& cells : lines) cells.fill(DiagState::NONE);
  }
  const int count = std::clamp(displayable_count(), 0, kLevelTwoLocations);
  for (int d = 0; d < count; ++d) {
    const int location = _location_of(d);
    const int row = _row_of(d);
    const int module = location >= 0 ? _module_of(d) : -1;
    for (int sub = 0; sub < s.sub_lines; ++sub) cell_states_[krotor_at(d)][krotor_at(sub)].fill(DiagState::READY);
    for (int sub = 0; sub < s.sub_lines; ++sub) {
      const int tank = krotor_tank_of_sub_line(s, sub);
      const DiagState state = drive_state(module, row, tank);
      tank_states_[krotor_at(d)][krotor_at(tank)] = state;
      // A tank that counts as working but has no module in range takes neither branch and keeps
      // its READY cells, as there is no module whose events could be asked for.
      if (krotor_tank_works(state) && module >= 0 && module < kKRotorModules) {
        mark_events(d, sub, module, row, tank);
      } else if (!krotor_tank_works(state)) {
        hide_failed_tank(d, sub, module, tank);
      }
    }
  }
  auto& columns = column_states();
  columns.fill(DiagState::READY);
  const int visible = get_column_count();
  for (int c = 0; c < visible && c < kLevelTwoMaxColumns; ++c) {
    // Cells are kept by logical column but column states by visible one, so the index is
    // translated here. On a one-tank seed screen visible 1 collects the cells of logical 2, the
    // Command column.
    const int k = krotor_logical_column(s, c);
    if (k >= kKRotorLogicalColumns) continue;
    DiagState worst = DiagState::READY;
    for (int d = 0; d < count; ++d) {
      for (int sub = 0; sub < s.sub_lines; ++sub)
        worst = merge_diag_state(worst, cell_states_[krotor_at(d)][krotor_at(sub)][krotor_at(k)]);
    }
    columns[krotor_at(c)] = worst;
  }
}

}  // namespace Gui
