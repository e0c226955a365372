// The Nimbrel down-force system and the Lintrel modules condensed into one
// state each; the Lintrel findings of rows also reach their locations.
#include <cstddef>
#include <initializer_list>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/diagnostic_passes.h"
#include "options/options.h"
#include "packets/gui_lintrel_block.h"
#include "packets/vr_drive_state.h"
#include "platform/clock.h"

namespace Gui {
namespace {

using NimbrelConfig = veltrin::config::PlanterConfig_Nimbrel;

// Ids 1 to 15 without the compressor's 14, which is merged separately and only for an electric
// compressor. When several components would cause the same change, the first in this order is the
// one named in the log.
constexpr int kNimbrelComponentOrder[] = {1, 2, 7, 12, 5, 8, 9, 13, 6, 10, 11, 4, 3, 15};
constexpr int kNimbrelCompressor = 14;
// Ids 1 to 11 without 8, whose state therefore never reaches the module state.
constexpr int kLintrelComponentOrder[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
constexpr int kOutputsPerModule = 24;
constexpr int kMotorsPerModule = 3;
constexpr int kNoRowControlMode = 3;
// A controller supply below this is MISSING; exactly 8.0 still passes.
constexpr float kLowest12Volts = 8.0f;
// A battery input at or below this, but above zero, is a PROBLEM rather than MISSING.
constexpr float kLowestBatteryVolts = 10.5f;

bool nimbrel_log_on() { return opt::d_config_diagnostic_info != 0; }
bool lintrel_log_on() { return opt::d_config_diagnostic_info != 0 || opt::d_detailed_log != 0; }

// Event codes are numbered from kLintrelFirstEventCode, and a code outside the table counts as not
// active.
bool lintrel_event(const GuiLintrelModule& module, int32_t code) {
  const int32_t index = code - kLintrelFirstEventCode;
  return index >= 0 && index < kLintrelEventCodes && module.event_states[diag_at(index)] != 0;
}

bool any_lintrel_event(const GuiLintrelModule& module, std::initializer_list<int32_t> codes) {
  for (const int32_t code : codes)
    if (lintrel_event(module, code)) return true;
  return false;
}

// target = merge(target, s), with the log line (a literal format) when it changed.
#define LINTREL_MERGE_LOGGED(target, s, FORMAT, ...)                                    \
  do {                                                                                  \
    const DiagState merged_state = merge_diag_state(target, s);                         \
    if (merged_state != (target) && lintrel_log_on())                                   \
      debug_printf(FORMAT, get_current_time_us(), __VA_ARGS__, diag_state_name(target), \
                   diag_state_name(merged_state));                                      \
    (target) = merged_state;                                                            \
  } while (0)

// Merges s into the state of the row's location; null without one.
DiagState* location_of_row(const DiagPassContext& ctx, int row) {
  if (row < 0 || row >= kDiagRows) return nullptr;
  const int location = ctx.model.row_locations[diag_at(row)];
  return location < 0 ? nullptr : &ctx.model.location_states[diag_at(location)];
}

// Judges swath output j, where NONE means nothing to report and the caller skips it. The disabled
// check reads j as a planter row, while the checks after it read j as an output and look up its
// row.
DiagState swath_row_state(const DiagPassContext& ctx, const DiagLintrelRecords& records, int j, bool row_control) {
  if (diag_is_planter_row(ctx, j) && diag_is_row_disabled(ctx, j, true)) return DiagState::DISABLED;
  if (!row_control || records.swath_mode == kNoRowControlMode) return DiagState::NONE;
  const int row = records.output_rows[diag_at(j)];
  if (row < 0 || row >= kDiagRows) return DiagState::NONE;
  const int output = records.row_output[diag_at(row)];
  // An assignment counts only within the reported outputs. With output_count 12, a row on output
  // 13 is unassigned: UNEXPECTED if it reports, DISABLED if it does not.
  const bool assigned = output >= 0 && output < records.output_count;
  const bool reports = records.row_reports[diag_at(row)] != 0;
  if (!reports) return assigned ? DiagState::MISSING : DiagState::DISABLED;
  return assigned ? DiagState::NONE : DiagState::UNEXPECTED;
}

// Compares the configuration of a module's two serial outputs with the devices found. With nothing
// configured the result is NONE, even if devices are present.
DiagState serial_output_state(const DiagLintrelRecords& records, int k) {
  const bool c1 = records.serial_configured[diag_at(k)][0] != 0;
  const bool c2 = records.serial_configured[diag_at(k)][1] != 0;
  const bool p1 = records.serial_present[diag_at(k)][0] != 0;
  const bool p2 = records.serial_present[diag_at(k)][1] != 0;
  if (!c1 && !c2) return DiagState::NONE;
  const bool configured_without_device = (c1 && !p1) || (c2 && !p2);
  const bool configured_with_device = (c1 && p1) || (c2 && p2);
  // MISSING needs a configured output without its device and no configured output that has one.
  if (configured_without_device && !configured_with_device) return DiagState::MISSING;
  // Two devices present with just one output configured is a PROBLEM: c1=1, c2=0, p1=1, p2=1
  // passes the MISSING test above and ends here.
  if (p1 && p2 && c1 != c2) return DiagState::PROBLEM;
  return DiagState::NONE;
}

// The tests run from the gravest result down and the first match wins, so a dead input hides a
// merely low one.
DiagState power_state(const GuiLintrelModule& module) {
  const float bav = lintrel_float(module, kLnmBatteryAVolts);
  const float bbv = lintrel_float(module, kLnmBatteryBVolts);
  const float p12v = lintrel_float(module, kLnmController12v);
  // The voltage tests are written as negations so that a NaN reading, for which every comparison
  // is false, also ends as MISSING.
  if (any_lintrel_event(module, {700, 701}) || !(bav > 0.0f) || !(bbv > 0.0f) || !(p12v >= kLowest12Volts) ||
      any_lintrel_event(module, {714, 716, 710, 711, 712}))
    return DiagState::MISSING;
  if (lintrel_event(module, 780)) return DiagState::UNEXPECTED;
  // For example, 12.4 V on battery A, 10.5 V on battery B and 12.0 V on the controller, with no
  // events active, gives PROBLEM because the limit itself counts as low.
  if (bav <= kLowestBatteryVolts || bbv <= kLowestBatteryVolts || any_lintrel_event(module, {702, 775, 703, 704}))
    return DiagState::PROBLEM;
  return DiagState::NONE;
}

// Starts at READY and merges in components, swath outputs, controller events, speed sources,
// serial outputs, power and motors in turn. Swath and motor findings are also merged into the
// location states, so a call changes the model besides returning a state. ctx.in.lintrel must not
// be null; lintrel_submodules checks that before calling.
DiagState lintrel_module_state(const DiagPassContext& ctx, const DiagLintrelRecords& records, int k) {
  const GuiLintrelModule& module = ctx.in.lintrel->modules[diag_at(k)];
  DiagState m = DiagState::READY;
  for (const int id : kLintrelComponentOrder)
    LINTREL_MERGE_LOGGED(
        m, component_state_to_diag_state(records.components[diag_at(k)][diag_at(id)]),
        DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d component ID=%d changed Lintrel %s to %s\n", k, id);

  // Without a Lintrel present or any reported output, the row control checks are left out, but
  // disabled planter rows still count.
  const bool row_control = lintrel_present(ctx.info) && records.output_count >= 1;
  // Module 0 covers 0 to 23 and module 1 covers 24 to 47, which stays within the 48 entries of
  // output_rows.
  for (int j = kOutputsPerModule * k; j < kOutputsPerModule * (k + 1); ++j) {
    const DiagState s = swath_row_state(ctx, records, j, row_control);
    if (s == DiagState::NONE) continue;
    // A row without a location still affects the module state; only the location merge is dropped.
    if (DiagState* location = location_of_row(ctx, j))
      LINTREL_MERGE_LOGGED(*location, s,
                           DLOG_TS
                           "ConfigDiagnosticInfo-lintrel_submodules LNM=%d row=%u swath control changed "
                           "location state %s to %s\n",
                           k, static_cast<unsigned>(j));
    LINTREL_MERGE_LOGGED(
        m, s, DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d swath control changed LNM state %s to %s\n", k);
  }

  DiagState control = DiagState::NONE;
  // Only the first matching group counts: with 700 and 702 both active the controller is MISSING,
  // not PROBLEM.
  if (any_lintrel_event(module, {700, 701})) {
    control = DiagState::MISSING;
  } else if (lintrel_event(module, 780)) {
    control = DiagState::UNEXPECTED;
  } else if (any_lintrel_event(module, {702, 775, 703, 704})) {
    control = DiagState::PROBLEM;
  }
  LINTREL_MERGE_LOGGED(
      m, control, DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d Ctl Module changed LNM state %s to %s\n", k);

  const uint8_t source = records.speed_source_status;
  // One bad sign is enough: the status value, event 742, or this module not finding its GPS speed
  // stable.
  const bool gps_bad = source == 0 || source == 1 || source == 7 || source == 8 || lintrel_event(module, 742) ||
                       records.gps_counter[diag_at(k)] == 0;
  // An unstable radar speed or event 784 matters only while a radar is in use; the fault flag
  // counts regardless.
  const bool radar_bad =
      records.speed_source_fault != 0 ||
      (records.radar_in_use != 0 && (records.radar_counter[diag_at(k)] == 0 || lintrel_event(module, 784)));
  // When both sources are good nothing is merged. Otherwise the good one enters as READY beside
  // the other's PROBLEM.
  if (gps_bad || radar_bad) {
    const DiagState g = gps_bad ? DiagState::PROBLEM : DiagState::READY;
    const DiagState r = radar_bad ? DiagState::PROBLEM : DiagState::READY;
    LINTREL_MERGE_LOGGED(
        m, merge_diag_state(g, r),
        DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d GPS/radar changed LNM state %s to %s\n", k);
  }

  LINTREL_MERGE_LOGGED(m, serial_output_state(records, k),
                       DLOG_TS
                       "ConfigDiagnosticInfo-lintrel_submodules LNM=%d Serial Out m1c=%d m1p=%d m2c=%d m2p=%d changed "
                       "LNM state %s to %s\n",
                       k, records.serial_configured[diag_at(k)][0], records.serial_present[diag_at(k)][0],
                       records.serial_configured[diag_at(k)][1], records.serial_present[diag_at(k)][1]);
  LINTREL_MERGE_LOGGED(m, power_state(module),
                       DLOG_TS
                       "ConfigDiagnosticInfo-lintrel_submodules LNM=%d Power Input bav=%.2f bbv=%.2f p12v=%.2f changed "
                       "LNM state %s to %s\n",
                       k, static_cast<double>(lintrel_float(module, kLnmBatteryAVolts)),
                       static_cast<double>(lintrel_float(module, kLnmBatteryBVolts)),
                       static_cast<double>(lintrel_float(module, kLnmController12v)));

  for (int n = 0; n < kMotorsPerModule; ++n) {
    const DiagState s = lintrel_motor_state(ctx, k, n);
    // A motor in order has nothing to add to the module or to its rows.
    if (s == DiagState::READY) continue;
    LINTREL_MERGE_LOGGED(
        m, s, DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d motor=%d data changed LNM state %s to %s\n", k,
        n);
    for (int row = 0; diag_is_configured_planter_row(ctx, row); ++row) {
      // row_motor numbers the motors across both modules, so motor 2 of module 1 is 5. A row
      // without a motor holds a negative value and never matches.
      if (records.row_motor[diag_at(row)] != kMotorsPerModule * k + n) continue;
      if (DiagState* location = location_of_row(ctx, row))
        LINTREL_MERGE_LOGGED(*location, s,
                             DLOG_TS
                             "ConfigDiagnosticInfo-lintrel_submodules LNM=%d row=%d motor control changed "
                             "location state %s to %s\n",
                             k, row);
    }
  }
  return m;
}

}  // namespace

// The peripheral state is judged first, and a MISSING from it returns at once without looking at
// the components. Otherwise the component states are merged onto READY.
DiagState nimbrel_config_diag_state(const DiagPassContext& ctx) {
  const int state = ctx.info.nbm.entry.periph_state;
  // Inactive is a finding only when the configuration expects a Nimbrel; a lost one is MISSING in
  // either case.
  if (ctx.config.nimbrel().expected() && state == kPeriphStateInactive) {
    if (nimbrel_log_on())
      debug_printf(DLOG_TS
                   "ConfigDiagnosticInfo-nimbrel_config_diag_state nimbrel down and "
                   "down_force_control.state==INACTIVE returning RED\n",
                   get_current_time_us());
    return DiagState::MISSING;
  }
  if (state == kPeriphStateLost) {
    if (nimbrel_log_on())
      debug_printf(DLOG_TS
                   "ConfigDiagnosticInfo-nimbrel_config_diag_state down_force_control.state==LOST returning RED\n",
                   get_current_time_us());
    return DiagState::MISSING;
  }
  DiagState s = DiagState::READY;
  // Without down-force records there are no component states to merge, so the result stays READY.
  if (ctx.in.down_force == nullptr) return s;
  const auto& components = ctx.in.down_force->nimbrel_components;
  for (const int id : kNimbrelComponentOrder) {
    const DiagState merged = merge_diag_state(s, component_state_to_diag_state(components[diag_at(id)]));
    if (merged != s && nimbrel_log_on())
      debug_printf(DLOG_TS
                   "ConfigDiagnosticInfo-nimbrel_config_diag_state component ID %u changed NB state from %s to %s\n",
                   get_current_time_us(), static_cast<unsigned>(id), diag_state_name(s), diag_state_name(merged));
    s = merged;
  }
  // The compressor's component state is ignored for any other compressor type.
  if (ctx.config.nimbrel().compressor_type() == NimbrelConfig::COMPRESSOR_TYPE_ELECTRIC) {
    const DiagState merged =
        merge_diag_state(s, component_state_to_diag_state(components[diag_at(kNimbrelCompressor)]));
    if (merged != s && nimbrel_log_on())
      debug_printf(DLOG_TS
                   "ConfigDiagnosticInfo-nimbrel_config_diag_state COMPRESSOR_TYPE_ELECTRIC changed NB state from "
                   "%s to %s\n",
                   get_current_time_us(), diag_state_name(s), diag_state_name(merged));
    s = merged;
  }
  return s;
}

// Sets the drive slot's section state against whether the drive reports, and consults module
// events only when both are there. An index out of range or an absent data block gives NONE, so
// the array accesses below need no further checks.
DiagState lintrel_motor_state(const DiagPassContext& ctx, int module, int motor) {
  if (module < 0 || module > 1 || motor < 0 || motor >= kMotorsPerModule || ctx.in.drives == nullptr ||
      ctx.in.lintrel == nullptr)
    return DiagState::NONE;
  // As the Lintrel page's motor boxes: the drive slot's section state and
  // whether its drive reported within the last seconds.
  const vr_drive_slot_t& slot = ctx.in.drives->drive[diag_at(kMotorsPerModule * module + motor)];
  // Only the fresh bit of the slot's first tank decides whether the drive counts as reporting.
  const bool reporting = (slot.tank[0].status & kVrTankFresh) != 0;
  DiagState s;
  // With no section state set, a reporting drive is UNEXPECTED and a silent one is NONE.
  if (slot.section_state == 0) {
    s = reporting ? DiagState::UNEXPECTED : DiagState::NONE;
  } else if (!reporting) {
    s = DiagState::MISSING;
  } else {
    const GuiLintrelModule& events = ctx.in.lintrel->modules[diag_at(module)];
    // Each motor has its own code in two runs of three: motor 2 is MISSING on 757 and UNEXPECTED
    // on 760. MISSING wins if both are active.
    if (lintrel_event(events, 755 + motor)) {
      s = DiagState::MISSING;
    } else if (lintrel_event(events, 758 + motor)) {
      s = DiagState::UNEXPECTED;
    } else {
      s = DiagState::READY;
    }
  }
  if (lintrel_log_on())
    debug_printf(DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d motor=%d returning state=%d\n",
                 get_current_time_us(), module, motor, static_cast<int>(s));
  return s;
}

// Merges the states of the active modules. DETECTING stands for input data that is not there yet,
// while READY also results when no module is active.
DiagState lintrel_submodules(const DiagPassContext& ctx) {
  if (!ctx.have_info || ctx.in.lintrel == nullptr || ctx.in.lintrel_records == nullptr) {
    if (lintrel_log_on())
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules missing system data returning DETECTING\n",
                   get_current_time_us());
    return DiagState::DETECTING;
  }
  DiagState result = DiagState::READY;
  for (int k = 0; k < kLintrelModules; ++k) {
    // Skipping inactive modules keeps their records out of the result and out of the location
    // states.
    if (ctx.info.lnm[diag_at(k)].periph_state != kPeriphStateActive) continue;
    const DiagState m = lintrel_module_state(ctx, *ctx.in.lintrel_records, k);
    LINTREL_MERGE_LOGGED(result, m,
                         DLOG_TS "ConfigDiagnosticInfo-lintrel_submodules LNM=%d changed Lintrel state %s to %s\n", k);
  }
  return result;
}

// Combines each module's detection state with the findings of lintrel_submodules and stores the
// result as the LINTREL system state. That call also updates the location states, so it must run
// even if only the system state seems of interest.
void record_lintrel(const DiagPassContext& ctx) {
  const system_info_data& info = ctx.info;
  const bool updating =
      info.lnm[0].periph_state == kPeriphStateUpdating || info.lnm[1].periph_state == kPeriphStateUpdating;
  // An updating module is recorded even when lnm_any is zero; otherwise zero leaves the model
  // untouched.
  if (!updating && info.lnm_any == 0) return;
  const bool blocked = ctx.model.cab_module_ok == 0;
  DiagState acc = DiagState::READY;
  for (const PeriphEntry& record : info.lnm) {
    uint8_t flags = record.expected != 0 ? kDetectExpected : 0;
    if (record.periph_state == kPeriphStateActive || record.periph_state == kPeriphStateUpdating)
      flags |= kDetectDetected;
    if (diag_detection_phase(ctx) == 2) flags |= kDetectComplete;
    // With cab_module_ok at zero an expected module is BLOCKED whatever its peripheral state; one
    // that is not expected is still judged by state and flags.
    const DiagState t =
        record.expected != 0 && blocked ? DiagState::BLOCKED : combine_periph_and_flags(record.periph_state, flags);
    acc = merge_diag_state(acc, t);
  }
  ctx.model.new_or_update_system_type(diag_type_index(DiagSystemType::LINTREL),
                                      merge_diag_state(acc, lintrel_submodules(ctx)));
}

}  // namespace Gui

#undef LINTREL_MERGE_LOGGED
