// The cab-side systems, the down-force system and the seed row module
// pass of update_diagnostic_info.
#include <cstddef>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/diagnostic_passes.h"
#include "i18n/language.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {
namespace {

// The system information's feature bytes by role.
constexpr std::size_t kPcsFeature = 6;
constexpr std::size_t kCpmFeature = 7;
constexpr std::size_t kSdrmFeature = 9;
// A module's detection-flag bytes by role.
constexpr std::size_t kModuleFlags = 0;
// Both bytes describe the same valve: record_kalvorn_valve merges their two states and takes the
// valve as present when either byte has the expected bit.
constexpr std::size_t kKalvornFlagsA = 1;
constexpr std::size_t kKalvornFlagsB = 2;

// Bits of the companion's link_flags. Bit 0x01 opens the CLM record and 0x08 the IPAD record; IPAD
// is READY with both 0x02 and 0x10. So 0x1B gives READY for both, short of a fault or a low link
// level, while 0x0B turns IPAD to PROBLEM.
constexpr uint16_t kCompanionLinked = 0x01;
constexpr uint16_t kCompanionIpadA = 0x02;
constexpr uint16_t kCompanionFault = 0x04;
constexpr uint16_t kCompanionIpad = 0x08;
constexpr uint16_t kCompanionIpadB = 0x10;

// Tested on the high half of a module word, so it is bit 48 of the whole word, just above the 48
// bits that version_mismatch compares.
constexpr uint32_t kWordValid = 1u << 16;
constexpr int kPdmHardwareKind = 2;

// Applies the forced-missing aid to a finished state. It turns NONE into MISSING too, so a caller
// that skips NONE still records a forced system.
DiagState forced_or(int type, DiagState state) { return diag_forced(type) ? DiagState::MISSING : state; }

void record_type(const DiagPassContext& ctx, DiagSystemType type, DiagState state) {
  ctx.model.new_or_update_system_type(diag_type_index(type), state);
}

}  // namespace

// On gen2 the order matters: DISPLAY takes its state from what DUG left in the model, and CCM2 is
// blocked by what DISPLAY left there. Elsewhere DISPLAY starts from READY and CCM comes from the
// in-cab state.
void record_cab_systems(const DiagPassContext& ctx) {
  const system_info_data& info = ctx.info;
  const bool detecting = diag_detection_phase(ctx) == 0;
  const int cab_state = info.incab.entry.periph_state;
  if (diag_gen2()) {
    DiagState dug = periph_state_to_diag_state(cab_state);
    if (dug == DiagState::NONE) dug = detecting ? DiagState::DETECTING : DiagState::MISSING;
    record_type(ctx, DiagSystemType::DUG, forced_or(diag_type_index(DiagSystemType::DUG), dug));
  }
  // Read back from the model rather than from the local value, so a forced DUG reaches the display
  // as well.
  const DiagState display = diag_gen2() ? ctx.model.system_state(DiagSystemType::DUG) : DiagState::READY;
  record_type(ctx, DiagSystemType::DISPLAY, forced_or(diag_type_index(DiagSystemType::DISPLAY), display));

  const uint16_t companion = info.companion.link_flags;
  // Forcing is tested before the link bit, so it shows even without a link. With neither, CLM is
  // not recorded here at all.
  if (diag_forced(diag_type_index(DiagSystemType::CLM))) {
    record_type(ctx, DiagSystemType::CLM, DiagState::MISSING);
  } else if ((companion & kCompanionLinked) != 0) {
    // Without companion data the link level is not held against the link, and the fault bit alone
    // decides. Levels 0 and 1 count as low.
    const bool low_level = ctx.in.companion != nullptr && ctx.in.companion->link_level < 2;
    const bool problem = low_level || (companion & kCompanionFault) != 0;
    record_type(ctx, DiagSystemType::CLM, problem ? DiagState::PROBLEM : DiagState::READY);
  }
  if (diag_forced(diag_type_index(DiagSystemType::IPAD))) {
    record_type(ctx, DiagSystemType::IPAD, DiagState::MISSING);
  } else if ((companion & kCompanionIpad) != 0) {
    const bool ready = (companion & kCompanionIpadA) != 0 && (companion & kCompanionIpadB) != 0;
    record_type(ctx, DiagSystemType::IPAD, ready ? DiagState::READY : DiagState::PROBLEM);
  }

  if (diag_gen2()) {
    const bool blocked = ctx.model.system_state(DiagSystemType::DISPLAY) != DiagState::READY;
    const DiagState ccm2 = forced_or(diag_type_index(DiagSystemType::CCM2),
                                     periph_state_to_diag_state_blocked(info.ic2.periph_state, blocked));
    if (ccm2 != DiagState::NONE) record_type(ctx, DiagSystemType::CCM2, ccm2);
  } else {
    const DiagState ccm = forced_or(diag_type_index(DiagSystemType::CCM), periph_state_to_diag_state(cab_state));
    if (ccm != DiagState::NONE) record_type(ctx, DiagSystemType::CCM, ccm);
  }
  record_type(
      ctx, DiagSystemType::PCS,
      forced_or(diag_type_index(DiagSystemType::PCS), detect_flags_to_diag_state(info.feature_status[kPcsFeature])));
  record_type(ctx, DiagSystemType::CPM,
              forced_or(diag_type_index(DiagSystemType::CPM),
                        combine_periph_and_flags(info.cpm.periph_state, info.feature_status[kCpmFeature])));
  const uint8_t sdrm_flags = info.feature_status[kSdrmFeature];
  // An expected SDRM behind a cab module that is not ok is BLOCKED, and its own peripheral state
  // is not consulted.
  DiagState sdrm = (sdrm_flags & kDetectExpected) != 0 && ctx.model.cab_module_ok == 0
                       ? DiagState::BLOCKED
                       : combine_periph_and_flags(info.sdrm.periph_state, sdrm_flags);
  sdrm = forced_or(diag_type_index(DiagSystemType::SDRM), sdrm);
  // Comes after forced_or, so during detection a forced SDRM also shows as DETECTING and turns
  // MISSING once the phase leaves 0.
  if (sdrm == DiagState::MISSING && detecting) sdrm = DiagState::DETECTING;
  record_type(ctx, DiagSystemType::SDRM, sdrm);
}

// The two down-force systems exclude each other here: a Kalvorn configuration returns before
// Nimbrel is looked at. The READY is a general entry for the type; the valves follow per location
// in record_seed_row_modules.
void record_down_force(const DiagPassContext& ctx) {
  if (diag_kalvorn_down_force(ctx)) {
    record_type(ctx, DiagSystemType::KALVORN, DiagState::READY);
    return;
  }
  const PeriphEntry& nimbrel = ctx.info.nbm.entry;
  // A lost module still counts as present, so its loss is shown rather than dropped. Hardware
  // evidence or the configuration alone is enough for a record.
  const bool present = nimbrel.expected == 1 || nimbrel.periph_state == kPeriphStateActive ||
                       nimbrel.periph_state == kPeriphStateUpdating || nimbrel.periph_state == kPeriphStateLost;
  if (present || ctx.config.nimbrel().expected())
    record_type(ctx, DiagSystemType::NIMBREL, nimbrel_config_diag_state(ctx));
}

namespace {

// The module's row: the system information's, else the default row of the
// slot for the configuration; -1 for none.
int srm_row(const DiagPassContext& ctx, int slot) {
  // A value of kDiagRows or more means that no row was reported, and the default below applies.
  const int reported = ctx.info.srm_row[diag_at(slot)];
  if (reported < kDiagRows) return reported;
  // Slot 0 has no default row, which is what lets record_seed_row_modules take it for the PDM.
  if (slot == 0) return -1;
  int row = slot - 1;
  if (diag_kalvorn_down_force(ctx) && !diag_electric_drive(ctx)) {
    const auto selection = ctx.config.kalvorn().enabled_rows();
    if (selection == veltrin::config::PlanterConfig::ACTIVE_ROWS_ODD) {
      // Slots 1, 2, 3 serve rows 0, 2, 4, which are the odd rows when counted from one. The even
      // selection gives rows 1, 3, 5.
      row = 2 * (slot - 1);
    } else if (selection == veltrin::config::PlanterConfig::ACTIVE_ROWS_EVEN) {
      row = 2 * slot - 1;
    } else if (selection == veltrin::config::PlanterConfig::ACTIVE_ROWS_LEFT) {
      const int rows = static_cast<int>(ctx.config.planter().num_rows());
      // The left half includes the middle row: with 7 rows the limit is 4, so slots 1 to 4 keep
      // rows 0 to 3 and slot 5 gets none.
      if (slot - 1 >= (rows + 1) / 2) row = -1;
    }
  }
  // The doubled rows can run past the table: with the odd selection slot 28 gives row 54, which
  // becomes -1.
  return row >= 0 && row < kDiagRows ? row : -1;
}

// Compares the module's word with its reference. Without words, with faked modules or with an
// information word not marked valid there is nothing to compare, and the answer is no mismatch.
bool version_mismatch(const DiagPassContext& ctx, int slot) {
  if (ctx.in.module_words == nullptr || opt::d_fake_srms != 0) return false;
  const uint64_t info = ctx.in.module_words->info[diag_at(slot)];
  const uint64_t reference = ctx.in.module_words->reference[diag_at(slot)];
  if ((static_cast<uint32_t>(info >> 32) & kWordValid) == 0) return false;
  constexpr uint64_t kCompared = 0x0000FFFFFFFFFFFFull;
  return (info & kCompared) != (reference & kCompared);
}

// Uses the reference word while the module's own word is not valid. Without words it returns 0,
// which differs from the PDM kind.
int hardware_kind(const DiagPassContext& ctx, int slot) {
  if (ctx.in.module_words == nullptr) return 0;
  const uint64_t info = ctx.in.module_words->info[diag_at(slot)];
  const bool info_valid = (static_cast<uint32_t>(info >> 32) & kWordValid) != 0;
  const uint64_t word = info_valid ? info : ctx.in.module_words->reference[diag_at(slot)];
  // Takes bits 55 and 56 of the word as a number from 0 to 3; bit 56 set with bit 55 clear gives
  // 2, the PDM kind.
  return static_cast<int>((word >> (32 + 23)) & 0x3u);
}

bool pdm_expected(const DiagPassContext& ctx) { return diag_electric_drive(ctx) || diag_kalvorn_down_force(ctx); }

// A module without a row is not off, and a row beyond the end of the row_enabled list counts as
// enabled.
bool kalvorn_row_off(const DiagPassContext& ctx, int row) {
  if (row < 0) return false;
  if (diag_is_row_disabled(ctx, row, true)) return true;
  const auto& kalvorn = ctx.config.kalvorn();
  return row < kalvorn.row_enabled_size() && !kalvorn.row_enabled(row);
}

// A row switched off wins over a blocked module. BLOCKED needs the expected or detected bit, so an
// empty byte goes to the plain flag conversion even when the module is inactive.
DiagState kalvorn_flags_state(const DiagPassContext& ctx, int slot, int row, uint8_t flags) {
  if (kalvorn_row_off(ctx, row)) return DiagState::DISABLED;
  if (!diag_module_active(ctx, slot) && (flags & (kDetectExpected | kDetectDetected)) != 0) return DiagState::BLOCKED;
  return detect_flags_to_diag_state(flags);
}

// Narrows the state step by step: flag bytes, forcing, first component with the row's record,
// absence, second component. The last test then decides whether the result is recorded. The caller
// must have assigned the location, and pdm_location if this is the PDM.
void record_kalvorn_valve(const DiagPassContext& ctx, int slot, int row, int location) {
  ConfigDiagnosticInfo& model = ctx.model;
  const auto& features = ctx.info.srm_features[diag_at(slot)];
  const uint8_t flags_a = features[kKalvornFlagsA];
  const uint8_t flags_b = features[kKalvornFlagsB];
  DiagState s =
      merge_diag_state(kalvorn_flags_state(ctx, slot, row, flags_a), kalvorn_flags_state(ctx, slot, row, flags_b));
  if (diag_forced_at(diag_type_index(DiagSystemType::KALVORN), slot)) s = DiagState::MISSING;
  const bool present = ((flags_a | flags_b) & kDetectExpected) != 0;
  if (s == DiagState::NONE && !present) return;
  const DiagDownForceRecords* down_force = ctx.in.down_force;
  const bool has_row = row >= 0;
  if (has_row) {
    DiagState v =
        component_state_to_diag_state(down_force != nullptr ? down_force->kalvorn_components[diag_at(slot)][0] : 0);
    // The row's record counts unless the component is already DISABLED. Absence is tested first,
    // so the fault bits of an absent valve are not looked at.
    if (down_force != nullptr && v != DiagState::DISABLED) {
      const DiagDownForceRow& record = down_force->rows[diag_at(row)];
      if (record.absent != 0) {
        v = merge_diag_state(v, DiagState::MISSING);
      } else if ((record.faults & 0x06) != 0) {
        v = merge_diag_state(v, DiagState::PROBLEM);
      }
    }
    // DISABLED on either side wins outright instead of going through the merge, so a switched-off
    // row does not show a fault.
    s = s == DiagState::DISABLED || v == DiagState::DISABLED ? DiagState::DISABLED : merge_diag_state(s, v);
  }
  if (down_force != nullptr) {
    // A module without a row has no row record, so the general absence byte stands in for it.
    const uint8_t absent = has_row ? down_force->rows[diag_at(row)].absent : down_force->general_absent;
    if (absent != 0 && !(has_row && s == DiagState::DISABLED)) s = merge_diag_state(s, DiagState::MISSING);
  }
  const uint8_t second = down_force != nullptr ? down_force->kalvorn_components[diag_at(slot)][1] : 0;
  s = merge_diag_state_keep_disabled(s, component_state_to_diag_state(second), has_row);
  const bool always = s == DiagState::MISSING || s == DiagState::UPDATING || s == DiagState::UNEXPECTED ||
                      s == DiagState::PROBLEM || s == DiagState::READY;
  // These states count only for an expected valve. A BLOCKED that rests on a detected bit alone is
  // dropped here.
  const bool when_present = s == DiagState::BLOCKED || s == DiagState::DETECTING || s == DiagState::DISABLED;
  if (!always && !(when_present && present)) return;
  model.new_or_update_system_at_row_or_location(diag_type_index(DiagSystemType::KALVORN), s, row, location);
  if (location == model.pdm_location) model.new_or_update_system_type(diag_type_index(DiagSystemType::PDM), s);
}

// Gap filling: READY locations for the planter rows between the last
// location's row and the module's row.
void fill_rows_before(const DiagPassContext& ctx, int row) {
  ConfigDiagnosticInfo& model = ctx.model;
  // After a location without a row, such as the PDM's, filling starts at row 0. If the last
  // location holds row 2 and the module serves row 5, rows 3 and 4 get locations first.
  int first = 0;
  if (model.loc_fill > 0 && model.location_rows[diag_at(model.loc_fill - 1)] >= 0)
    first = model.location_rows[diag_at(model.loc_fill - 1)] + 1;
  for (int r = first; r < row; ++r) {
    if (!diag_is_planter_row(ctx, r) || model.row_locations[diag_at(r)] >= 0) continue;
    const int location = model.allocate_row_location(r);
    if (location < 0) return;
    model.location_states[diag_at(location)] = DiagState::READY;
  }
}

// Planter rows run from 0 without gaps, so the search can stop at the first row that is not one.
// -1 means that every planter row has a location.
int first_row_without_location(const DiagPassContext& ctx) {
  for (int r = 0; r < kDiagRows && diag_is_planter_row(ctx, r); ++r)
    if (ctx.model.row_locations[diag_at(r)] < 0) return r;
  return -1;
}

}  // namespace

// Walks the slots upwards and gives each module that shows up the next location, with its row,
// label, progress and state, then its valve. When the locations run out the pass ends and later
// slots get no entry.
void record_seed_row_modules(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  const system_info_data& info = ctx.info;
  const int srm = diag_type_index(DiagSystemType::SRM);
  for (int slot = 0; slot < kDiagModuleSlots; ++slot) {
    const uint8_t flags = info.srm_features[diag_at(slot)][kModuleFlags];
    const bool expected = (flags & kDetectExpected) != 0;
    const int periph = info.srm[diag_at(slot)].periph_state;
    // This first state decides whether the slot gets a location and whether its version is
    // compared. The recorded state is worked out again below, once the row is known.
    DiagState s = expected && model.cab_module_ok == 0 ? DiagState::BLOCKED : combine_periph_and_flags(periph, flags);
    const bool mismatch = s == DiagState::READY && version_mismatch(ctx, slot);
    if (diag_forced_at(srm, slot)) s = DiagState::MISSING;
    // Forcing was applied just above, so a forced slot gets a location even if nothing was
    // detected there.
    if (s == DiagState::NONE) continue;
    if (opt::d_config_diagnostic_info != 0)
      debug_printf(DLOG_TS
                   "ConfigDiagnosticInfo-SRMs loop start - loc_fill=%d srm_index=%d f.expected=%d f.detected=%d "
                   "f.d_complete=%d per_state=%d srm_state=%d\n",
                   get_current_time_us(), model.loc_fill, slot, (flags & kDetectExpected) != 0 ? 1 : 0,
                   (flags & kDetectDetected) != 0 ? 1 : 0, (flags & kDetectComplete) != 0 ? 1 : 0, periph,
                   static_cast<int>(s));
    if (model.loc_fill >= kDiagLocations) return;
    int row = srm_row(ctx, slot);
    if (row >= 0) fill_rows_before(ctx, row);
    // Tested again because filling the gap may have used up the locations, and loc_fill indexes
    // the tables next.
    if (model.loc_fill >= kDiagLocations) return;
    const int location = model.loc_fill++;
    const bool pdm_by_flags =
        (info.feature_status[kCpmFeature] & (kDetectExpected | kDetectDetected)) == 0 && model.pdm_location < 0;
    // Slot 0 without a row is the PDM if the CPM byte shows nothing expected or detected and no
    // PDM was found yet, or if its hardware kind says so.
    const bool is_pdm = slot == 0 && row < 0 && (pdm_by_flags || hardware_kind(ctx, slot) == kPdmHardwareKind);
    if (is_pdm) {
      model.pdm_location = location;
      model.location_rows[diag_at(location)] = -1;
      model.location_modules[diag_at(location)] = 0;
      record_type(ctx, DiagSystemType::PDM, pdm_expected(ctx) ? DiagState::READY : DiagState::UNEXPECTED);
    } else {
      // A module without a row, or whose row is taken, moves to the lowest free planter row. If
      // none is free the row stays -1 and the label falls back to the slot number.
      if (row < 0 || model.row_locations[diag_at(row)] >= 0) row = first_row_without_location(ctx);
      model.location_rows[diag_at(location)] = row;
      model.location_modules[diag_at(location)] = slot;
      if (row >= 0) model.row_locations[diag_at(row)] = location;
    }
    std::string& label = model.location_labels[diag_at(location)];
    if (is_pdm) {
      label = translate("PDM");
    } else if (row >= 0) {
      diag_number_label(label, row + 1);
    } else {
      label = format_with_number(TextSpec{0, "srm %u", nullptr}, slot + 1);
    }
    int percent = kNoUpdatePercent;
    // While the cab module updates, its progress stands for every module recorded here, ahead of
    // the module's own.
    if (info.incab.entry.periph_state == kPeriphStateUpdating) {
      percent = info.incab.entry.progress;
    } else if (periph == kPeriphStateUpdating) {
      percent = info.srm[diag_at(slot)].progress;
    }
    if (percent < model.location_update_percent[diag_at(location)])
      model.location_update_percent[diag_at(location)] = percent;

    DiagState state;
    // A row switched off hides blocking and module faults. A row of -1 is not a planter row, so it
    // does not count as disabled.
    if (diag_is_row_disabled(ctx, row, true)) {
      state = DiagState::DISABLED;
    } else if (expected && model.cab_module_ok == 0) {
      state = DiagState::BLOCKED;
    } else {
      state = combine_periph_and_flags(periph, flags);
    }
    if (diag_forced_at(srm, slot)) state = DiagState::MISSING;
    // Recorded before the version step, so a mismatch is not passed to the PDM type here.
    if (is_pdm) record_type(ctx, DiagSystemType::PDM, state);
    // A mismatch shows only on a module that is still READY, so it does not cover a forced,
    // disabled or blocked state. The label of row index 4 then reads "5#".
    if (state == DiagState::READY && mismatch) {
      state = DiagState::UNEXPECTED;
      label += '#';
    }
    model.new_or_update_system_at_row_or_location(srm, state, row, location);
    record_kalvorn_valve(ctx, slot, row, location);
  }
}

}  // namespace Gui
