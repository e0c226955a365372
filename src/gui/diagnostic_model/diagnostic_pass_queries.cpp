// The questions the diagnostic passes share: forced systems, planter rows,
// disabled rows, active modules, row events and the modules' words.
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config/planter/planter_texts.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/diagnostic_model/diagnostic_passes.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "options/options.h"
#include "packets/gui_row_event_flags.h"

namespace Gui {
namespace {

constexpr int kSingleRowSystemMode = 4;
// A set bit means off: 0 is a working row, 1 a row that does not seed but still applies
// insecticide, and 3 a row with both off.
constexpr uint8_t kRowOffSeeding = 0x01;
constexpr uint8_t kRowOffInsecticide = 0x02;
constexpr uint32_t kSeedSensorAssignmentBits = 0xFu << 25;

}  // namespace

bool diag_log_on() { return opt::d_config_diagnostic_info != 0; }

bool diag_forced(int type) { return opt::d_forced_missing_system_type == type; }

bool diag_forced_at(int type, int index) {
  return diag_forced(type) && (opt::d_forced_missing_system_index == -1 || opt::d_forced_missing_system_index == index);
}

int diag_detection_phase(const DiagPassContext& ctx) { return ctx.info.system_status; }

bool diag_gen2() { return opt::omap != 0; }

namespace {

// The active-event bytes of every family lie before the severity bytes.
bool any_active_row_event(const RowEventFlags& flags) {
  // The signed bytes are combined as unsigned bits, so a nonzero byte of either sign counts as an
  // active event.
  uint8_t any = 0;
  for (std::size_t i = 0; i < offsetof(srm_event_status_t, srm_severity); ++i)
    any = static_cast<uint8_t>(any | static_cast<uint8_t>(flags.bytes[i]));
  return any != 0;
}

}  // namespace

// Must run before the passes, since the queries below read these stored answers and do not work
// them out again. A context that skipped it would report no planter rows outside system mode 4.
void diag_prepare_context(DiagPassContext& ctx) {
  const auto rows = static_cast<int>(ctx.config.planter().num_rows());
  // The cap keeps row indexes within row_off, whose size is kDiagRows.
  ctx.planter_rows = rows < kDiagRows ? rows : kDiagRows;
  const auto& planter = ctx.config.planter();
  const auto& insecticide = ctx.config.insecticide();
  for (int row = 0; row < ctx.planter_rows; ++row) {
    // A row beyond the end of the row_active list counts as off. Active rows are skipped, so their
    // row_off stays at its initial 0.
    if (row < planter.row_active_size() && planter.row_active(row)) continue;
    const bool insecticide_on =
        row < insecticide.non_seeding_row_enabled_size() && insecticide.non_seeding_row_enabled(row);
    ctx.row_off[diag_at(row)] = insecticide_on ? kRowOffSeeding : kRowOffSeeding | kRowOffInsecticide;
  }
  ctx.tanks = veltrin::config::is_kprism_or_wprism_drive(ctx.config) || system_info_second_seed_tank(ctx.info) ? 2 : 1;
  ctx.kalvorn_down_force = veltrin::config::is_kalvorn_down_force(ctx.config);
  ctx.electric_drive = veltrin::config::has_electric_drive_system(ctx.config);
  for (int m = 0; m < kDiagModuleSlots; ++m) ctx.module_active[diag_at(m)] = incab_active(ctx.info, m);
  // The initial 0 would mean "no active event" and silence every module, so each entry is set to
  // "not looked at yet".
  ctx.module_events.fill(-1);
  // Stays false without row events, which is what keeps diag_event_active from following a null
  // pointer.
  ctx.any_row_events = ctx.in.row_events != nullptr && any_active_row_event(*ctx.in.row_events);
}

int diag_planter_rows(const DiagPassContext& ctx) { return ctx.planter_rows; }

// In system mode 4 row 0 counts even if no rows are configured, so a true answer does not prove
// that the configuration has the row.
bool diag_is_planter_row(const DiagPassContext& ctx, int row) {
  if (row < 0 || row >= kDiagRows) return false;
  if (ctx.info.system_mode == kSingleRowSystemMode) return row == 0;
  return row < ctx.planter_rows;
}

// Differs from diag_is_planter_row only in system mode 4 with no configured rows: there row 0 is a
// planter row but not a configured one.
bool diag_is_configured_planter_row(const DiagPassContext& ctx, int row) {
  return diag_is_planter_row(ctx, row) && row < ctx.planter_rows;
}

// False means "not switched off", not "in use": a row outside the planter, -1 included, also gives
// false. Callers may therefore pass the row of a location that has none.
bool diag_is_row_disabled(const DiagPassContext& ctx, int row, bool seeding) {
  if (!diag_is_planter_row(ctx, row)) return false;
  return (ctx.row_off[diag_at(row)] & (seeding ? kRowOffSeeding : kRowOffInsecticide)) != 0;
}

bool diag_module_active(const DiagPassContext& ctx, int module) {
  return module >= 0 && module < kDiagModuleSlots && ctx.module_active[diag_at(module)];
}

bool diag_location_srm_active(const DiagPassContext& ctx, int location) {
  if (location < 0 || location >= kDiagLocations) return false;
  // The module number of the location is consulted only where an SRM state has been recorded for
  // it.
  if (ctx.model.cell(DiagSystemType::SRM, location) == DiagState::NONE) return false;
  return diag_module_active(ctx, ctx.model.location_modules[diag_at(location)]);
}

namespace {

// Whether any active-event byte of the module is set, over each family's
// bytes of the module.
bool module_has_row_events(const RowEventFlags& flags, int module) {
  // The offset of a family's bytes for module 0 and the number of bytes each module has there.
  // Module 3 starts at first + 3 * per_module, so the event arrays must be laid out with the
  // module as the outermost index.
  struct Slice {
    std::size_t first;
    std::size_t per_module;
  };
  static constexpr Slice kSlices[] = {
      {offsetof(srm_event_status_t, srm_active), kSrmCodes},
      {offsetof(srm_event_status_t, krotor_module_active), kKRotorModuleCodes},
      {offsetof(srm_event_status_t, krotor_drive_active), kSrmEventDrives * kKRotorDriveCodes},
      {offsetof(srm_event_status_t, krotor_insecticide_active), kKRotorDriveCodes},
      {offsetof(srm_event_status_t, krotor_health_active), kKRotorHealthCodes},
      {offsetof(srm_event_status_t, vellox_active), kVelloxCodes},
      {offsetof(srm_event_status_t, vellox_health_active), kVelloxHealthCodes},
      {offsetof(srm_event_status_t, kdose_product_active), kSrmEventProducts * kKDoseProductCodes},
      {offsetof(srm_event_status_t, kdose_health_active), kKDoseHealthCodes},
  };
  // An OR over all the bytes, without early exits, so the compiler can use wide loads.
  uint8_t any = 0;
  for (const Slice& slice : kSlices) {
    const int8_t* bytes = flags.bytes.data() + slice.first + diag_at(module) * slice.per_module;
    for (std::size_t i = 0; i < slice.per_module; ++i) any = static_cast<uint8_t>(any | static_cast<uint8_t>(bytes[i]));
  }
  return any != 0;
}

}  // namespace

// Filters in three steps: no event anywhere, no event for this module, then the exact lookup. Most
// questions can so be answered without looking up the code.
bool diag_event_active(const DiagPassContext& ctx, int32_t code, int module, int instance) {
  if (!ctx.any_row_events || module < 0 || module >= kDiagModuleSlots) return false;
  int8_t& any = ctx.module_events[diag_at(module)];
  // The module's bytes are scanned at the first question and the answer is kept in the context. It
  // holds for one set of row events; new events need diag_prepare_context again.
  if (any < 0) any = module_has_row_events(*ctx.in.row_events, module) ? 1 : 0;
  return any != 0 && row_event_active(*ctx.in.row_events, code, module, instance);
}

uint64_t diag_info_word(const DiagPassContext& ctx, int module) {
  if (ctx.in.module_words == nullptr || module < 0 || module >= kDiagModuleSlots) return 0;
  return ctx.in.module_words->info[diag_at(module)];
}

bool diag_seed_sensor_assigned(const DiagPassContext& ctx, int module) {
  // The mask applies to the high half, so these are bits 57 to 60 of the word. Without words
  // diag_info_word gives 0 and no sensor counts as assigned.
  return (static_cast<uint32_t>(diag_info_word(ctx, module) >> 32) & kSeedSensorAssignmentBits) != 0;
}

int diag_tank_count(const DiagPassContext& ctx) { return ctx.tanks; }

bool diag_kalvorn_down_force(const DiagPassContext& ctx) { return ctx.kalvorn_down_force; }

bool diag_electric_drive(const DiagPassContext& ctx) { return ctx.electric_drive; }

}  // namespace Gui
