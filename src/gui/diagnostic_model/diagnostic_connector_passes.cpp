// The harness connectors (Tessik Connectors) with the row unit modules,
// and the seed sensors of the planter rows.
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/diagnostic_passes.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {
namespace {

using SeedSensors = veltrin::config::PlanterConfig_PlanterSensors_Seed;

constexpr std::size_t kSeedSensorFlags = 4;
constexpr int kLargestRowUnitStatus = 6;
// Besides row numbers a map entry can hold these codes. channel_state reports -2, -3 and -4 as
// UNEXPECTED, while -1 means the map says nothing of the channel, and no channel state is taken
// from it.
constexpr int kUnexpectedSeed = -2;
constexpr int kUnassigned = -3;
constexpr int kUnknownEntry = -4;
constexpr int kNoMapEntry = -1;
constexpr int32_t kSrmSeedSource = 1;
constexpr uint8_t kNoSrmSeedSensorFlag = 0x20;

bool connector_data_present(const system_info_data& info) {
  for (const TkSlotEntry& half : info.tk_slots)
    if (half.periph_state != 0 || half.comm_quality != 0) return true;
  return false;
}

bool connector_seed_mode(const DiagPassContext& ctx) {
  return ctx.config.sensors().seed().last_seed_mode() == SeedSensors::SEED_MODE_TESSIK_CONN;
}

int map_entry(const DiagPassContext& ctx, int half, int channel) {
  if (ctx.in.connector_maps == nullptr) return kNoMapEntry;
  return ctx.in.connector_maps->rows[diag_at(half)][diag_at(channel)];
}

DiagState rum_state(const DiagPassContext& ctx, int entry, int row) {
  const system_info_data& info = ctx.info;
  const int status = info.rows[diag_at(row)].rum_state;
  const bool planter_row = diag_is_configured_planter_row(ctx, entry);
  // In phase 0, unless rum_updating is set, the map entry is not used and the row's own status
  // decides: 0 gives NONE, 1 to 6 are converted, 7 or more is PROBLEM, and glimora_updating turns
  // any nonzero status into BLOCKED.
  if (diag_detection_phase(ctx) == 0 && info.rum_updating == 0) {
    if (!diag_is_configured_planter_row(ctx, row) || status == 0) return DiagState::NONE;
    if (info.glimora_updating != 0) return DiagState::BLOCKED;
    return status <= kLargestRowUnitStatus ? row_unit_state_to_diag_state(status) : DiagState::PROBLEM;
  }
  if (diag_is_row_disabled(ctx, row, true)) return DiagState::DISABLED;
  if (!planter_row) {
    // A channel that names no configured row counts as READY, except that link code 5 or 6 makes
    // it MISSING unless the entry is -3. Entry -2 with link 5 is MISSING, entry -3 with link 5
    // READY; without the auxiliary records the link reads 0 and gives READY.
    const int link = ctx.in.row_aux != nullptr ? ctx.in.row_aux->link[diag_at(row)] : 0;
    return entry == kUnassigned || (link != 5 && link != 6) ? DiagState::READY : DiagState::MISSING;
  }
  return status != 0 ? row_unit_state_to_diag_state(status) : DiagState::NONE;
}

// Reports only what is wrong or switched off: a channel in order yields NONE, which the caller
// skips, so READY comes from record_channels itself. The disabled test comes first so that a
// switched-off row is not shown as MISSING or PROBLEM.
DiagState channel_state(const DiagPassContext& ctx, int entry, int row) {
  const int seed_state = ctx.info.rows[diag_at(row)].row_presence;
  if (diag_is_configured_planter_row(ctx, entry) && seed_state != 0 && diag_is_row_disabled(ctx, entry, true))
    return DiagState::DISABLED;
  if (entry == kUnexpectedSeed || entry == kUnassigned || entry == kUnknownEntry || row >= diag_planter_rows(ctx))
    return DiagState::UNEXPECTED;
  if (seed_state == 3) return DiagState::PROBLEM;
  if (seed_state == 2) return DiagState::MISSING;
  return DiagState::NONE;
}

void record_channels(const DiagPassContext& ctx, int half, std::array<bool, kDiagConnectorHalves>& expected) {
  ConfigDiagnosticInfo& model = ctx.model;
  const system_info_data& info = ctx.info;
  const int half_state = info.tk_slots[diag_at(half)].periph_state;
  // In phase 0 or while the half is updating the map is left unread and every entry becomes -1, so
  // the rows are then judged by position.
  const bool mapping = diag_detection_phase(ctx) != 0 && half_state != kPeriphStateUpdating;
  const bool reporting = half_state == kPeriphStateActive;
  for (int c = 0; c < kDiagConnectorChannels; ++c) {
    const int entry = mapping ? map_entry(ctx, half, c) : kNoMapEntry;
    if (diag_is_configured_planter_row(ctx, entry)) {
      model.row_connector_halves[diag_at(entry)] = half;
      model.new_or_update_system_at_row(diag_type_index(DiagSystemType::TESSIK_CONNECTOR), DiagState::READY, entry);
    }
    // A mapped channel stands for the row it names; otherwise the channel's position does,
    // counting kDiagConnectorChannels rows to each half, so channel 2 of half 0 is row 2.
    // Positions past the row table are skipped.
    const int row = diag_is_configured_planter_row(ctx, entry) ? entry : kDiagConnectorChannels * half + c;
    if (row >= kDiagRows) continue;
    // One configured, enabled row makes the whole half expected, which is what later lets
    // record_connector report an inactive half as DETECTING or MISSING. System modes 2 and 4 keep
    // the mark from being set.
    if (diag_is_configured_planter_row(ctx, row) && !diag_is_row_disabled(ctx, row, true) && info.system_mode != 4 &&
        info.system_mode != 2 && !expected[diag_at(half)]) {
      expected[diag_at(half)] = true;
      if (diag_log_on())
        debug_printf(DLOG_TS
                     "ConfigDiagnosticInfo-TK tessik_connector_expected[tk_index] set TRUE tk_index=%d "
                     "planter_row_index=%d\n",
                     get_current_time_us(), half, row);
    }
    // A channel the map does not name (-1), or one of a half that does not
    // report, says nothing of the row it would carry.
    const bool channel_known = entry != kNoMapEntry && (diag_is_configured_planter_row(ctx, entry) || reporting);
    DiagState rum = channel_known || (!mapping && diag_is_configured_planter_row(ctx, row)) ? rum_state(ctx, entry, row)
                                                                                            : DiagState::NONE;
    if (rum != DiagState::NONE) {
      const int location = model.row_locations[diag_at(row)];
      // RUM takes in the KROTOR state of the same location, so KROTOR has to be recorded before
      // this pass.
      if (location >= 0) rum = merge_diag_state(rum, model.cell(DiagSystemType::KROTOR, location));
      model.new_or_update_system_at_row(diag_type_index(DiagSystemType::RUM), rum, row);
    }
    const DiagState channel = channel_known ? channel_state(ctx, entry, row) : DiagState::NONE;
    if (channel == DiagState::NONE) continue;
    // Merged straight into the type and location entries: the connector cell is left alone, so
    // what is stored there stays and the channel's fault does not pass into SYSTEMS through
    // roll_up_systems.
    DiagState& connector = model.system_states[diag_at(diag_type_index(DiagSystemType::TESSIK_CONNECTOR))];
    connector = merge_diag_state(connector, channel);
    int location = model.row_locations[diag_at(row)];
    if (location < 0) location = model.allocate_row_location(row);
    if (location >= 0)
      model.location_states[diag_at(location)] = merge_diag_state(model.location_states[diag_at(location)], channel);
  }
}

// One connector, halves a = k - 1 and b = k.
void record_connector(const DiagPassContext& ctx, int k, const std::array<bool, kDiagConnectorHalves>& expected) {
  // The first matching check records its state and returns, so one connector records at most one
  // state. With k = 1 the halves are 0 and 1 and tk_index is 0; with k = 3 they are 2 and 3 and it
  // is 1.
  const system_info_data& info = ctx.info;
  const TkSlotEntry& half_a = info.tk_slots[diag_at(k - 1)];
  const TkSlotEntry& half_b = info.tk_slots[diag_at(k)];
  const int a = half_a.periph_state;
  const int b = half_b.periph_state;
  const bool ea = expected[diag_at(k - 1)];
  const bool eb = expected[diag_at(k)];
  const int tk_index = k / 2;
  const bool log = diag_log_on();
  const auto record = [&ctx](DiagState state) {
    ctx.model.new_or_update_system_type(diag_type_index(DiagSystemType::TESSIK_CONNECTOR), state);
  };
  if (a == kPeriphStateUpdating || b == kPeriphStateUpdating ||
      (!diag_gen2() && info.incab.entry.periph_state == kPeriphStateUpdating)) {
    if (log)
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%u setting _UPDATING\n", get_current_time_us(),
                   static_cast<unsigned>(tk_index));
    record(DiagState::UPDATING);
    return;
  }
  // An unused connector leaves no state at all, so it does not mark the type as MISSING.
  if (a == kPeriphStateInactive && b == kPeriphStateInactive && !ea && !eb) {
    if (log)
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%d both halves inactive and not expected\n",
                   get_current_time_us(), tk_index);
    return;
  }
  // In phase 0 an expected half that is inactive is still being looked for; once the phase has
  // moved on, the same half falls through to MISSING below.
  if (diag_detection_phase(ctx) == 0 &&
      ((ea && (a == kPeriphStateInactive || a == kPeriphStateLost)) || (eb && b == kPeriphStateInactive))) {
    if (log)
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%d setting _DETECVTING [-1]state=%d []state=%d\n",
                   get_current_time_us(), tk_index, a, b);
    record(DiagState::DETECTING);
    return;
  }
  const bool failed_state = a == kPeriphStateRamTestFailed || a == kPeriphStateError ||
                            b == kPeriphStateRamTestFailed || b == kPeriphStateError;
  if ((ea && (a == kPeriphStateInactive || a == kPeriphStateLost)) ||
      (eb && (b == kPeriphStateInactive || b == kPeriphStateLost)) || failed_state) {
    if (log)
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%u setting _MISSING [-1]state=%d []state=%d\n",
                   get_current_time_us(), static_cast<unsigned>(tk_index), a, b);
    record(DiagState::MISSING);
    return;
  }
  const int la = half_a.comm_quality;
  const int lb = half_b.comm_quality;
  // Quality 3 on either half overrides an update in progress: 1 and 3 give PROBLEM even while
  // glimora_updating is set. With 1 and 1 the result is READY without the update and UPDATING, at
  // the end, with it.
  if (info.glimora_updating == 0 || la == 3 || lb == 3) {
    if (la == 1 && lb == 1) {
      if (log)
        debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%d setting _GREEN\n", get_current_time_us(), tk_index);
      record(DiagState::READY);
    } else {
      if (log)
        debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%u setting _PROBLEM comm_state_1=%d comm_state_2=%d\n",
                     get_current_time_us(), static_cast<unsigned>(tk_index), la, lb);
      record(DiagState::PROBLEM);
    }
    return;
  }
  if (log)
    debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs tk_index=%u setting _UPDATING\n", get_current_time_us(),
                 static_cast<unsigned>(tk_index));
  record(DiagState::UPDATING);
}

}  // namespace

void record_connectors_and_rum(const DiagPassContext& ctx) {
  // With no half reporting anything the pass ends here, before the MISSING at its end can be
  // recorded.
  if (!connector_data_present(ctx.info)) return;
  const bool connector_seed = connector_seed_mode(ctx) && ctx.info.seed_source() != kSrmSeedSource;
  std::array<bool, kDiagConnectorHalves> expected{};
  for (int k = 0; k < kDiagConnectorHalves; ++k) {
    if (ctx.in.connector_maps != nullptr) record_channels(ctx, k, expected);
    // A connector is judged once its second half has been through record_channels, because it
    // needs the expected marks of both. Without maps no half is marked expected.
    if (k == 1 || k == 3) record_connector(ctx, k, expected);
  }
  if (connector_seed && ctx.model.system_state(DiagSystemType::TESSIK_CONNECTOR) == DiagState::NONE) {
    if (diag_log_on())
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-TKs any_tk_expected TRUE seed_last TK no TK systems marking RED\n",
                   get_current_time_us());
    ctx.model.new_or_update_system_type(diag_type_index(DiagSystemType::TESSIK_CONNECTOR), DiagState::MISSING);
  }
}

namespace {

// Half and channel follow from the row's number here, not from where the map placed it. The first
// match wins, so a half that is not active gives BLOCKED before the forced, updating and presence
// tests are made.
DiagState connector_seed_state(const DiagPassContext& ctx, int row, int module) {
  const system_info_data& info = ctx.info;
  const int half = row / kDiagConnectorChannels;
  if (info.tk_slots[diag_at(half)].periph_state != kPeriphStateActive) return DiagState::BLOCKED;
  if (diag_forced_at(diag_type_index(DiagSystemType::SEED_DATA), row)) return DiagState::MISSING;
  if (info.glimora_updating != 0) return DiagState::UPDATING;
  if (map_entry(ctx, half, row % kDiagConnectorChannels) == kUnexpectedSeed) return DiagState::UNEXPECTED;
  if (info.rows[diag_at(row)].row_presence != 1)
    return diag_seed_sensor_assigned(ctx, module) ? DiagState::DISABLED : DiagState::MISSING;
  return DiagState::READY;
}

DiagState module_seed_state(const DiagPassContext& ctx, int row, int location, int module) {
  if (!diag_module_active(ctx, module)) return DiagState::BLOCKED;
  DiagState s = detect_flags_to_diag_state(ctx.info.srm_features[diag_at(module)][kSeedSensorFlags]);
  // An assigned sensor lifts MISSING to READY before the merges, so that a MISSING forced further
  // down still counts.
  if (s == DiagState::MISSING && diag_seed_sensor_assigned(ctx, module)) s = DiagState::READY;
  if (ctx.model.cell(DiagSystemType::VELLOX, location) == DiagState::UPDATING)
    s = merge_diag_state(s, DiagState::UPDATING);
  if (diag_forced_at(diag_type_index(DiagSystemType::SEED_DATA), row)) s = merge_diag_state(s, DiagState::MISSING);
  if (ctx.info.glimora_updating != 0) s = merge_diag_state(s, DiagState::UPDATING);
  return s;
}

}  // namespace

void record_seed_sensors(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  const bool gen2 = diag_gen2();
  // Seed data depends on this cab module: while it is missing, updating or being detected, rows
  // that are not disabled are BLOCKED and get no source.
  const DiagState cab = model.system_state(gen2 ? DiagSystemType::DUG : DiagSystemType::CCM);
  const bool cab_blocked = cab == DiagState::MISSING || cab == DiagState::UPDATING || cab == DiagState::DETECTING;
  const auto seed_mode = ctx.config.sensors().seed().last_seed_mode();
  for (int r = 0; diag_is_configured_planter_row(ctx, r); ++r) {
    const int location = model.row_locations[diag_at(r)];
    const int module = location >= 0 ? model.location_modules[diag_at(location)] : -1;
    int& source = model.row_seed_sensor_source[diag_at(r)];
    source = kSeedSourceNone;
    DiagState s;
    // A KROTOR or VELLOX cell at the row's location sends the row through its module even when the
    // configured seed mode is not SRM; connector mode is tested earlier and keeps precedence.
    const bool belt_or_drive = location >= 0 && (model.cell(DiagSystemType::KROTOR, location) != DiagState::NONE ||
                                                 model.cell(DiagSystemType::VELLOX, location) != DiagState::NONE);
    if (diag_is_row_disabled(ctx, r, true)) {
      s = DiagState::DISABLED;
    } else if (cab_blocked) {
      s = DiagState::BLOCKED;
    } else if (seed_mode == SeedSensors::SEED_MODE_TESSIK_CONN) {
      source = diag_type_index(DiagSystemType::TESSIK_CONNECTOR);
      model.any_connector_seed_row = 1;
      s = connector_seed_state(ctx, r, module);
      model.new_or_update_system_type(diag_type_index(DiagSystemType::TESSIK_CONNECTOR), s);
    } else if (seed_mode == SeedSensors::SEED_MODE_SRM || belt_or_drive) {
      s = module_seed_state(ctx, r, location, module);
      if (location < 0 || model.cell(DiagSystemType::VELLOX, location) == DiagState::NONE) {
        source = diag_type_index(DiagSystemType::SRM);
        model.any_srm_seed_row = 1;
        // Fills an empty SRM cell only, so a state the earlier passes recorded there is not mixed
        // with the seed sensor's.
        if (location >= 0 && model.cell(DiagSystemType::SRM, location) == DiagState::NONE)
          model.new_or_update_system_at_location(diag_type_index(DiagSystemType::SRM), s, location);
      } else {
        source = diag_type_index(DiagSystemType::VELLOX);
        model.any_belt_seed_row = 1;
      }
    } else if (!gen2 || (ctx.info.flags & kNoSrmSeedSensorFlag) != 0) {
      s = DiagState::MISSING;
    } else {
      s = DiagState::BLOCKED;
      source = diag_type_index(DiagSystemType::SRM);
    }
    model.new_or_update_system_at_row(diag_type_index(DiagSystemType::SEED_DATA), s, r);
  }
}

}  // namespace Gui
