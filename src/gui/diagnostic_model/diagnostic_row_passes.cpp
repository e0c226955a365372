// The systems of the planter rows: the location pass (kRotor tanks and
// insecticide, the flow reducer, the liquid products), the row pass
// (Vellox, TessikFirmer, wPrism, AUX) and the PDM location's flow reducer
// and blower control.
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/diagnostic_passes.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {
namespace {

// A module's detection-flag bytes by role.
constexpr std::size_t kVelloxFlags = 3;
constexpr std::size_t kTankFlags = 6;  // and 7
constexpr std::size_t kInsecticideFlags = 8;
constexpr std::size_t kProductFlags = 9;  // and 10
constexpr std::size_t kWPrismFlags = 11;
constexpr std::size_t kTessikFirmerFlags = 12;
// The system information's feature bytes of the flow reducer and blower.
constexpr std::size_t kFlowReducerFeature = 10;
constexpr std::size_t kBlowerFeature = 11;

constexpr int kMeridoxControl = 2;
// A row whose count exceeds this is a PROBLEM even when it equals its reference.
constexpr int kAuxLargestCount = 15;

// One active event from this list is enough to worsen the drive, so the order of the codes has no
// effect on the result.
constexpr int32_t kKRotorEvents[] = {1036, 1037, 1038, 1006, 1034, 1033, 1035, 1039, 1040, 1015};
constexpr int32_t kVelloxEvents[] = {1236, 1237, 1238, 1240, 1241, 1234, 1233, 1235, 1239};

// The location pass skips a function with neither flag, so such a function adds nothing to the
// merged drive state or the update percentage.
bool expected_or_detected(uint8_t flags) { return (flags & (kDetectExpected | kDetectDetected)) != 0; }

// These states are recorded whatever the expected flags say. Other drive states, such as BLOCKED
// or DISABLED, have to pass should_report and need at least one expected function.
bool reported_always(DiagState s) {
  return s == DiagState::MISSING || s == DiagState::UPDATING || s == DiagState::UNEXPECTED || s == DiagState::PROBLEM ||
         s == DiagState::READY;
}

// Keeps the smallest progress among the updating entries of a location: with 100 stored, entries
// at 60 and 35 leave 35. It can only lower the value, so the field must hold a high start value
// before this pass runs.
void lower_percent(ConfigDiagnosticInfo& model, int location, const PeriphEntry& entry) {
  if (entry.periph_state != kPeriphStateUpdating) return;
  int& percent = model.location_update_percent[diag_at(location)];
  if (entry.progress < percent) percent = entry.progress;
}

// The state of a module function: DISABLED for a disabled row, BLOCKED
// when expected of an inactive module, else its record and flags.
DiagState function_state(bool disabled, uint8_t flags, bool active, const PeriphEntry& entry) {
  // Disabled is tested first, so a disabled row on an inactive module shows DISABLED and not
  // BLOCKED.
  if (disabled) return DiagState::DISABLED;
  if ((flags & kDetectExpected) != 0 && !active) return DiagState::BLOCKED;
  return combine_periph_and_flags(entry.periph_state, flags);
}

// Folds the tanks and the insecticide of one location into a merged drive state, which decides
// whether any of them is recorded, while seed, ins and pdm keep the separate states that are
// written. The liquid products follow and do not depend on that decision. The caller must have
// checked that the location's module index is within the module slots, because it indexes the
// feature and entry tables directly.
void record_drive_and_products(const DiagPassContext& ctx, int location) {
  ConfigDiagnosticInfo& model = ctx.model;
  const system_info_data& info = ctx.info;
  const int m = model.location_modules[diag_at(location)];
  const int row = model.location_rows[diag_at(location)];
  const bool active = diag_location_srm_active(ctx, location);
  const bool is_pdm = location == model.pdm_location;
  const auto& features = info.srm_features[diag_at(m)];
  const int tanks = diag_tank_count(ctx);
  DiagState drive = DiagState::NONE;
  DiagState seed = DiagState::NONE;
  DiagState ins = DiagState::NONE;
  DiagState pdm = DiagState::NONE;
  bool any_expected = false;
  for (int t = 0; t < 2; ++t) {
    // A planter row counts as many tanks as the configuration gives, at most two. The PDM location
    // counts its first tank entry even without a row, because that entry stands for the flow
    // reducer.
    const bool counted = (row >= 0 && row < kDiagRows && t < tanks) || (is_pdm && t == 0);
    const uint8_t flags = features[kTankFlags + diag_at(t)];
    if (!counted || !expected_or_detected(flags)) continue;
    any_expected = any_expected || (flags & kDetectExpected) != 0;
    // The tank entries lie in pairs by module: module 5 has entries 10 and 11.
    const PeriphEntry& entry = info.krotor[diag_at(2 * m + t)];
    const DiagState s = function_state(diag_is_row_disabled(ctx, row, true), flags, active, entry);
    if (diag_log_on() && s != DiagState::NONE)
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-KROTOR-TANK row=%u tank=%u %s\n", get_current_time_us(),
                   static_cast<unsigned>(row), static_cast<unsigned>(t), diag_state_name(s));
    // The percentage is lowered before the report check below, so an updating tank counts even if
    // its state is not recorded afterwards.
    lower_percent(model, location, entry);
    drive = merge_diag_state(drive, s);
    if (row >= 0) seed = merge_diag_state(seed, s);
    if (is_pdm) pdm = s;
  }
  const uint8_t ins_flags = features[kInsecticideFlags];
  if (expected_or_detected(ins_flags)) {
    any_expected = any_expected || (ins_flags & kDetectExpected) != 0;
    const PeriphEntry& entry = info.insecticide[diag_at(m)];
    DiagState s = function_state(diag_is_row_disabled(ctx, row, false), ins_flags, active, entry);
    // Event 1016 concerns the insecticide alone, so it worsens this state before the merge and the
    // drive state sees the result.
    if (diag_event_active(ctx, 1016, m, -1)) s = worsen_to_problem(s);
    if (diag_log_on())
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-KROTOR-TANK row=%u insecticide %s\n", get_current_time_us(),
                   static_cast<unsigned>(row), diag_state_name(s));
    lower_percent(model, location, entry);
    // Merging the insecticide in as well lets a fault there open the check below, even when the
    // tanks have nothing to report.
    drive = merge_diag_state(drive, s);
    ins = s;
  }
  // NONE for the merged state means nothing was found here, and then neither cells nor the forced
  // states inside this block are written.
  if (reported_always(drive) || (should_report(drive, true) && any_expected)) {
    // The drive events are looked up only while the merged state is READY. When something worse is
    // already known, the parts keep the states their own records gave them.
    if (drive == DiagState::READY) {
      for (const int32_t code : kKRotorEvents) {
        if (!diag_event_active(ctx, code, m, -1)) continue;
        // A part that was not found must stay NONE here, because any other value makes a cell for
        // it below.
        seed = worsen_to_problem_keep_none(seed);
        ins = worsen_to_problem_keep_none(ins);
        pdm = worsen_to_problem_keep_none(pdm);
        break;
      }
    }
    if (row >= 0) {
      if (diag_forced_at(diag_type_index(DiagSystemType::KROTOR), row)) seed = DiagState::MISSING;
      if (seed != DiagState::NONE) {
        model.new_or_update_system_at_row(diag_type_index(DiagSystemType::KROTOR), seed, row);
        if (diag_log_on())
          debug_printf(DLOG_TS "ConfigDiagnosticInfo-KROTOR-SEEDING row=%u %s\n", get_current_time_us(),
                       static_cast<unsigned>(row), diag_state_name(seed));
      }
      if (diag_forced_at(diag_type_index(DiagSystemType::KROTOR_INSECTICIDE), row)) ins = DiagState::MISSING;
      // The blocked field is applied after the forced state, so a value of 2 for this row gives
      // PROBLEM over a forced MISSING. It also creates the cell when no insecticide was detected.
      if (opt::enable_insecticide_blocked_field != 0 && ctx.in.blocked_field != nullptr &&
          (*ctx.in.blocked_field)[diag_at(row)] == 2)
        ins = DiagState::PROBLEM;
      if (ins != DiagState::NONE) {
        model.new_or_update_system_at_row(diag_type_index(DiagSystemType::KROTOR_INSECTICIDE), ins, row);
        if (diag_log_on())
          debug_printf(DLOG_TS "ConfigDiagnosticInfo-KROTOR-INSECTICIDE row=%u %s\n", get_current_time_us(),
                       static_cast<unsigned>(row), diag_state_name(ins));
      }
    }
    if (is_pdm && diag_forced(diag_type_index(DiagSystemType::FLOW_REDUCER))) pdm = DiagState::MISSING;
    if (reported_always(pdm) || (should_report(pdm, true) && any_expected)) {
      model.new_or_update_system_at_location(diag_type_index(DiagSystemType::FLOW_REDUCER), pdm, location);
      // The state is kept in the model's own field as well as in the location's cell, so the two
      // must be set together.
      model.flow_reducer_state = pdm;
      if (diag_log_on())
        debug_printf(DLOG_TS "ConfigDiagnosticInfo-FLOW_REDUCER %s\n", get_current_time_us(), diag_state_name(pdm));
    }
  }
  const auto& fertility = ctx.config.fertility();
  // There are feature flags for two products, so further configured products are ignored.
  const int products = fertility.product_size() < 2 ? fertility.product_size() : 2;
  for (int p = 0; p < products; ++p) {
    const uint8_t flags = features[kProductFlags + diag_at(p)];
    if (!expected_or_detected(flags)) continue;
    // The liquid entries are grouped by product, not by module: the second product of module 4 is
    // at kDiagModuleSlots + 4. The update percentage code splits the same array in halves on this
    // basis.
    const PeriphEntry& entry = info.liquid[diag_at(p * kDiagModuleSlots + m)];
    DiagState s = function_state(diag_is_row_disabled(ctx, row, true), flags, active, entry);
    // This replacement affects the shown state only. The progress of the entry still lowers the
    // location's percentage below, because lower_percent reads the entry and not s.
    if (s == DiagState::UPDATING && fertility.product(p).control_style() == kMeridoxControl) s = DiagState::BLOCKED;
    // Here the last argument is the product index, so an event on one product leaves the other
    // alone.
    if (diag_event_active(ctx, 1340, m, p) || diag_event_active(ctx, 1346, m, p)) s = worsen_to_problem(s);
    if (diag_log_on())
      debug_printf(DLOG_TS "ConfigDiagnosticInfo-SRM-LIQUID row=%u product=%u %s\n", get_current_time_us(),
                   static_cast<unsigned>(row), static_cast<unsigned>(p), diag_state_name(s));
    // Products are stored by location, so one without a planter row can be recorded too. No
    // should_report test applies: being expected or detected is enough.
    model.new_or_update_system_at_location(
        diag_type_index(p == 0 ? DiagSystemType::PRODUCT_1 : DiagSystemType::PRODUCT_2), s, location);
    lower_percent(model, location, entry);
  }
}

// Vellox, TessikFirmer and wPrism of the row's module.
void record_row_functions(const DiagPassContext& ctx, int row, int location, int m) {
  ConfigDiagnosticInfo& model = ctx.model;
  const system_info_data& info = ctx.info;
  const bool active = diag_location_srm_active(ctx, location);
  const bool disabled = diag_is_row_disabled(ctx, row, true);
  const auto& features = info.srm_features[diag_at(m)];

  const uint8_t vellox_flags = features[kVelloxFlags];
  const PeriphEntry& vellox = info.vellox[diag_at(m)];
  DiagState s = function_state(disabled, vellox_flags, active, vellox);
  // Forcing comes before the report check, so the check judges the forced state and not the
  // measured one.
  if (diag_forced_at(diag_type_index(DiagSystemType::VELLOX), row)) s = DiagState::MISSING;
  if (should_report(s, (vellox_flags & kDetectExpected) != 0)) {
    // A running update replaces the state found so far, a forced MISSING included. The component
    // and event checks come afterwards and work on UPDATING.
    if (vellox.periph_state == kPeriphStateUpdating) {
      s = DiagState::UPDATING;
      lower_percent(model, location, vellox);
    }
    // One component that is not ready worsens the whole row. Without component data the check is
    // skipped.
    if (ctx.in.vellox_components != nullptr) {
      for (const uint8_t component : (*ctx.in.vellox_components)[diag_at(m)])
        if (component_state_to_diag_state(component) != DiagState::READY) s = worsen_to_problem(s);
    }
    for (const int32_t code : kVelloxEvents) {
      if (!diag_event_active(ctx, code, m, -1)) continue;
      s = worsen_to_problem(s);
      break;
    }
    model.new_or_update_system_at_row(diag_type_index(DiagSystemType::VELLOX), s, row);
  }

  const uint8_t firmer_flags = features[kTessikFirmerFlags];
  const PeriphEntry& firmer = info.tessik_firmer[diag_at(m)];
  s = function_state(disabled, firmer_flags, active, firmer);
  if (diag_forced_at(diag_type_index(DiagSystemType::TESSIKFIRMER), row)) s = DiagState::MISSING;
  if (should_report(s, (firmer_flags & kDetectExpected) != 0)) {
    if (firmer.periph_state == kPeriphStateUpdating) {
      s = DiagState::UPDATING;
      lower_percent(model, location, firmer);
    }
    model.new_or_update_system_at_row(diag_type_index(DiagSystemType::TESSIKFIRMER), s, row);
  }

  const uint8_t wprism_flags = features[kWPrismFlags];
  // wPrism has no update step here, so its progress does not lower the location's percentage.
  s = function_state(disabled, wprism_flags, active, info.wprism[diag_at(m)]);
  if (diag_forced_at(diag_type_index(DiagSystemType::WPRISM), row)) s = DiagState::MISSING;
  if (should_report(s, (wprism_flags & kDetectExpected) != 0))
    model.new_or_update_system_at_row(diag_type_index(DiagSystemType::WPRISM), s, row);
}

// Compares the row's AUX count with its reference. Counts 8 and 8 give READY, 7 and 8 PROBLEM, 0
// and 8 MISSING, 16 and 16 PROBLEM because of the limit. With 0 and 0 nothing is recorded unless
// forced.
void record_row_aux(const DiagPassContext& ctx, int row, int location, int m) {
  if (ctx.in.row_aux == nullptr) return;
  const int count = ctx.in.row_aux->aux_count[diag_at(row)];
  const int reference = ctx.in.row_aux->aux_reference[diag_at(row)];
  const bool forced = diag_forced_at(diag_type_index(DiagSystemType::AUX), m);
  if (count == 0 && reference == 0 && !forced) return;
  DiagState s = DiagState::PROBLEM;
  if (forced || count == 0) {
    s = DiagState::MISSING;
  } else if (count == reference && count <= kAuxLargestCount) {
    s = DiagState::READY;
  }
  ConfigDiagnosticInfo& model = ctx.model;
  // A disabled row replaces the result outright. BLOCKED is merged in instead, and only where the
  // location has an SRM cell, since an inactive module explains nothing where no SRM is known.
  if (diag_is_row_disabled(ctx, row, true)) {
    s = DiagState::DISABLED;
  } else if (model.cell(DiagSystemType::SRM, location) != DiagState::NONE && !diag_module_active(ctx, m)) {
    s = merge_diag_state(s, DiagState::BLOCKED);
  }
  model.new_or_update_system_at_row(diag_type_index(DiagSystemType::AUX), s, row);
}

// Takes the detection flags at face value only when the PDM itself has one of the four listed
// states; otherwise the function is BLOCKED behind it. The KROTOR state at the PDM location is
// merged in, and forcing comes last so that it wins. Needs a PDM location of 0 or more, which the
// caller checks.
DiagState pdm_function_state(const DiagPassContext& ctx, uint8_t flags, DiagSystemType type) {
  const ConfigDiagnosticInfo& model = ctx.model;
  const DiagState pdm = model.system_state(DiagSystemType::PDM);
  DiagState s =
      pdm == DiagState::UNEXPECTED || pdm == DiagState::PROBLEM || pdm == DiagState::READY || pdm == DiagState::DISABLED
          ? detect_flags_to_diag_state(flags)
          : DiagState::BLOCKED;
  s = merge_diag_state(s, model.cell(DiagSystemType::KROTOR, model.pdm_location));
  if (diag_forced(diag_type_index(type))) s = DiagState::MISSING;
  return s;
}

}  // namespace

// Runs the location pass, then the row pass, then the two PDM functions. The PDM step reads the
// KROTOR cell, so it has to follow the location pass that records that system.
void record_row_systems(const DiagPassContext& ctx) {
  ConfigDiagnosticInfo& model = ctx.model;
  for (int l = 0; l < model.loc_fill; ++l) {
    const int m = model.location_modules[diag_at(l)];
    if (m >= 0 && m < kDiagModuleSlots) record_drive_and_products(ctx, l);
  }
  for (int row = 0; row < kDiagRows; ++row) {
    const int location = model.row_locations[diag_at(row)];
    // Rows with a location are taken to be contiguous from row 0, so the first row without one
    // ends the pass.
    if (location < 0) break;
    const int m = model.location_modules[diag_at(location)];
    if (m >= 0 && m < kDiagModuleSlots) record_row_functions(ctx, row, location, m);
    record_row_aux(ctx, row, location, m);
  }
  if (model.pdm_location < 0) return;
  const struct {
    DiagSystemType type;
    std::size_t feature;
  } pdm_functions[] = {{DiagSystemType::FLOW_REDUCER, kFlowReducerFeature},
                       {DiagSystemType::BLOWER_CONTROL, kBlowerFeature}};
  for (const auto& function : pdm_functions) {
    const uint8_t flags = ctx.info.feature_status[function.feature];
    DiagState s = pdm_function_state(ctx, flags, function.type);
    const bool expected = (flags & kDetectExpected) != 0;
    if (!should_report(s, expected)) continue;
    // The report check has already been made on MISSING, so during detection phase 0 the function
    // is still listed, but as DETECTING.
    if (s == DiagState::MISSING && diag_detection_phase(ctx) == 0) s = DiagState::DETECTING;
    model.new_or_update_system_at_location(diag_type_index(function.type), s, model.pdm_location);
  }
}

}  // namespace Gui
