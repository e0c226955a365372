// The last row passes: disabled rows, load cells and the speed fault.
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/diagnostic_passes.h"

namespace Gui {
namespace {

constexpr uint8_t kLoadPresent = 0x01;
constexpr uint8_t kLoadPresenceNibble = 0x0F;
constexpr uint8_t kLoadFaultDetected = 0x01;
constexpr uint8_t kLoadFaultMissing = 0x02;
constexpr uint8_t kLoadFaultProblem = 0x04;

bool insecticide_on_non_seeding_row(const DiagPassContext& ctx, int row) {
  const auto& insecticide = ctx.config.insecticide();
  return row < insecticide.non_seeding_row_enabled_size() && insecticide.non_seeding_row_enabled(row);
}

// A record worth a load-cell state.
bool load_record_reports(const DiagDownForceRow& record, bool forced) {
  // The later tests matter only when bit 0 is clear. Presence 0 with faults 0 stays silent unless
  // forced, presence 0x02 reports because the nibble differs from bit 0, and presence 0 with the
  // missing bit reports because 1 differs from 0.
  const uint8_t bit0 = record.presence & kLoadPresent;
  const uint8_t nibble = record.presence & kLoadPresenceNibble;
  const uint8_t missing = (record.faults & kLoadFaultMissing) != 0 ? 1 : 0;
  return bit0 != 0 || nibble != bit0 || missing != bit0 || (record.faults & kLoadFaultProblem) != 0 || forced;
}

// A row beyond the end of the list counts as enabled, so a configuration without the list disables
// nothing.
bool kalvorn_row_enabled(const DiagPassContext& ctx, int row) {
  const auto& kalvorn = ctx.config.kalvorn();
  return row >= kalvorn.row_enabled_size() || kalvorn.row_enabled(row);
}

}  // namespace

// Overwrites what earlier passes recorded, so it has to follow them. Load cells come later and
// test for disabled rows themselves.
void record_disabled_rows(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  for (int row = 0; row < kDiagRows; ++row) {
    if (!diag_is_row_disabled(ctx, row, true)) continue;
    // Set before the location is looked up, so a disabled row without a location still counts.
    model.any_row_disabled = 1;
    const int location = model.row_locations[diag_at(row)];
    if (location < 0) continue;
    model.location_states[diag_at(location)] = DiagState::DISABLED;
    for (int t = 0; t < kDiagLocationSystemTypes; ++t) {
      DiagState& cell = model.system_location_states[diag_at(t)][diag_at(location)];
      // An empty cell stays empty; otherwise a disabled row would gain systems that were not
      // recorded for it.
      if (cell == DiagState::NONE) continue;
      // Insecticide can run on a row that does not seed, so its cell keeps the state it has.
      if (t == diag_type_index(DiagSystemType::KROTOR_INSECTICIDE) && insecticide_on_non_seeding_row(ctx, row))
        continue;
      cell = DiagState::DISABLED;
    }
  }
}

void record_load_cells(const DiagPassContext& ctx) {
  if (ctx.in.down_force == nullptr) return;
  ConfigDiagnosticInfo& model = ctx.model;
  const DiagDownForceRecords& down_force = *ctx.in.down_force;
  const int load = diag_type_index(DiagSystemType::LOAD_CELL);
  // With no seed row module on record there are no module locations to go by, so each row is
  // judged from its down-force record alone.
  if (model.system_state(DiagSystemType::SRM) == DiagState::NONE) {
    for (int row = 0; row < kDiagRows; ++row) {
      const DiagDownForceRow& record = down_force.rows[diag_at(row)];
      const bool forced = diag_forced_at(load, row);
      if (!load_record_reports(record, forced)) continue;
      const bool present = (record.presence & kLoadPresent) != 0;
      DiagState s;
      if (diag_is_row_disabled(ctx, row, true)) {
        s = DiagState::DISABLED;
      } else if ((record.faults & kLoadFaultMissing) != 0 || forced) {
        s = DiagState::MISSING;
      } else if (row < diag_planter_rows(ctx)) {
        // Within the configured rows a cell should be there: presence 0x01 without faults gives
        // READY, while presence 0x02 has bit 0 clear and gives MISSING. Beyond them presence 0x01
        // gives UNEXPECTED.
        s = !present ? DiagState::MISSING
                     : ((record.faults & kLoadFaultProblem) != 0 ? DiagState::PROBLEM : DiagState::READY);
      } else {
        s = present ? DiagState::UNEXPECTED : DiagState::MISSING;
      }
      model.new_or_update_system_at_row(load, s, row);
    }
    return;
  }
  for (int location = 0; location < model.loc_fill; ++location) {
    const int module = model.location_modules[diag_at(location)];
    const int row = model.location_rows[diag_at(location)];
    // Leaves out locations that have no row, such as the PDM's, before the row is used as an
    // index.
    if (module < 0 || module >= kDiagModuleSlots || row < 0) continue;
    const DiagDownForceRow& record = down_force.rows[diag_at(row)];
    const bool forced = diag_forced_at(load, row);
    if (!load_record_reports(record, forced)) continue;
    DiagState s;
    // Here a row that is off in the Kalvorn configuration is disabled as well, which the branch
    // without modules does not test.
    if (diag_is_row_disabled(ctx, row, true) || !kalvorn_row_enabled(ctx, row)) {
      s = DiagState::DISABLED;
    } else if (!diag_module_active(ctx, module)) {
      // The record came through an inactive module, so its bits are not evaluated.
      s = DiagState::BLOCKED;
    } else {
      // Any bit of the nibble counts as detected here, not just bit 0, and so does the detected
      // fault bit. The missing bit overrides both.
      const bool detected = (record.presence & kLoadPresenceNibble) != 0 || (record.faults & kLoadFaultDetected) != 0;
      const bool missing = (record.faults & kLoadFaultMissing) != 0;
      // Expected and complete are set for every reporting row, so the detected bit alone decides
      // the converted state.
      uint8_t flags = kDetectExpected | kDetectComplete;
      if (detected && !missing) flags |= kDetectDetected;
      s = detect_flags_to_diag_state(flags);
      if (forced) s = DiagState::MISSING;
      if ((record.faults & kLoadFaultProblem) != 0) s = worsen_to_problem(s);
      // Merges in the module's first component, the same one record_kalvorn_valve uses for a
      // module with a row.
      s = merge_diag_state(s, component_state_to_diag_state(down_force.kalvorn_components[diag_at(module)][0]));
    }
    model.new_or_update_system_at_row(load, s, row);
  }
}

void record_speed_fault(const DiagPassContext& ctx) {
  if (ctx.in.lintrel_records == nullptr || ctx.in.lintrel_records->speed_source_fault == 0) return;
  // The fault touches only types that already have a state, so it does not add a system the
  // planter lacks. This pass must therefore follow those that record them.
  for (const DiagSystemType type : {DiagSystemType::KROTOR, DiagSystemType::KROTOR_INSECTICIDE, DiagSystemType::VELLOX})
    if (ctx.model.system_state(type) != DiagState::NONE)
      ctx.model.new_or_update_system_type(diag_type_index(type), DiagState::PROBLEM);
}

}  // namespace Gui
