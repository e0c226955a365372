// The questions the diagnostic passes share: forced systems, planter rows,
// disabled rows, active modules, row events and the modules' words.
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/planter_texts.h"
#include "config/two_tank_drive.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/diagnostics/diagnostic_passes.h"
#include "gui/diagnostics/diagnostic_system_types.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"

namespace Gui {
namespace {

constexpr int kSingleRowSystemMode = 4;
constexpr uint32_t kSeedSensorAssignmentBits = 0xFu << 25;

}  // namespace

bool diag_log_on() { return opt::d_config_diagnostic_info != 0; }

bool diag_forced(int type) { return opt::d_forced_missing_system_type == type; }

// A forced index of -1 stands for all indexes of the type. With 3, only index 3 is forced, and in
// both cases the type has to match too.
bool diag_forced_at(int type, int index) {
  return diag_forced(type) && (opt::d_forced_missing_system_index == -1 || opt::d_forced_missing_system_index == index);
}

int diag_detection_phase(const DiagPassContext& ctx) { return ctx.info.system_status; }

bool diag_gen2() { return opt::omap != 0; }

// Limits the configured number of rows to kDiagRows, the bound the row checks below rely on.
int diag_planter_rows(const DiagPassContext& ctx) {
  const auto rows = static_cast<int>(ctx.config.planter().num_rows());
  return rows < kDiagRows ? rows : kDiagRows;
}

bool diag_is_planter_row(const DiagPassContext& ctx, int row) {
  if (row < 0 || row >= kDiagRows) return false;
  // In mode 4 row 0 is the one planter row, whatever number of rows is configured.
  if (ctx.info.system_mode == kSingleRowSystemMode) return row == 0;
  return row < diag_planter_rows(ctx);
}

// Rows outside the planter are not reported as disabled, so a false result does not prove that the
// row exists; diag_is_planter_row answers that.
bool diag_is_row_disabled(const DiagPassContext& ctx, int row, bool seeding) {
  if (row < 0 || row >= diag_planter_rows(ctx)) return false;
  const auto& planter = ctx.config.planter();
  // A row beyond the end of the list counts as inactive: with 8 entries, row 10 is disabled unless
  // the insecticide setting below keeps it.
  const bool active = row < planter.row_active_size() && planter.row_active(row);
  if (active) return false;
  if (!seeding) {
    const auto& insecticide = ctx.config.insecticide();
    // When the question is not about seeding, a row that is inactive for seed but enabled for
    // insecticide still counts as in use.
    if (row < insecticide.non_seeding_row_enabled_size() && insecticide.non_seeding_row_enabled(row)) return false;
  }
  return true;
}

bool diag_module_active(const DiagPassContext& ctx, int module) {
  return module >= 0 && module < kDiagModuleSlots && incab_active(ctx.info, module);
}

bool diag_location_srm_active(const DiagPassContext& ctx, int location) {
  if (location < 0 || location >= kDiagLocations) return false;
  // NONE means the location has no SRM, so its module number is not looked up.
  if (ctx.model.cell(DiagSystemType::SRM, location) == DiagState::NONE) return false;
  return diag_module_active(ctx, ctx.model.location_modules[diag_at(location)]);
}

bool diag_event_active(const DiagPassContext& ctx, int32_t code, int module, int instance) {
  return ctx.in.row_events != nullptr && row_event_active(*ctx.in.row_events, code, module, instance);
}

// Returns 0 when there are no words or the module is out of range, which callers cannot tell from
// a word with no bits set.
uint64_t diag_info_word(const DiagPassContext& ctx, int module) {
  if (ctx.in.module_words == nullptr || module < 0 || module >= kDiagModuleSlots) return 0;
  return ctx.in.module_words->info[diag_at(module)];
}

bool diag_seed_sensor_assigned(const DiagPassContext& ctx, int module) {
  // The mask applies to the upper half of the word, so its bits 25 to 28 are bits 57 to 60 of the
  // whole. A missing word is 0 and reads as not assigned.
  return (static_cast<uint32_t>(diag_info_word(ctx, module) >> 32) & kSeedSensorAssignmentBits) != 0;
}

int diag_tank_count(const DiagPassContext& ctx) {
  // These drives have two tanks whatever the system info says; for the others the second tank has
  // to be reported there.
  if (veltrin::config::is_kprism_or_wprism_drive(ctx.config)) return 2;
  return system_info_second_seed_tank(ctx.info) ? 2 : 1;
}

bool diag_kalvorn_down_force(const DiagPassContext& ctx) { return veltrin::config::is_kalvorn_down_force(ctx.config); }

bool diag_electric_drive(const DiagPassContext& ctx) { return veltrin::config::has_electric_drive_system(ctx.config); }

}  // namespace Gui
