// The present and confirm marks of the module drivers.
#include <optional>

#include "comm/features/planter_feature_status.h"

namespace Comm {

namespace {

// The array index of a row entry, none outside 0 to 54.
std::optional<std::size_t> marks_row_entry(int entry) {
  // Callers make their system marks whether or not an index comes back, so a report with an entry
  // out of range still counts for the system.
  if (entry < 0 || entry >= kFeatureRowEntries) return std::nullopt;
  return static_cast<std::size_t>(entry);
}

// Whether any of the marks changed a flag; every mark is made.
template <typename... Changed>
bool marks_any(Changed... changed) {
  // The marks are made while the arguments are evaluated, before the call. The short circuit of
  // the fold therefore skips only finished results, never a mark.
  return (changed || ...);
}

}  // namespace

// Returns true only when a present flag was newly set. A repeated report just refreshes the time
// that age_out compares.
bool PlanterFeatureStatus::row_module_seen(int entry, int64_t now_us) {
  bool changed = seen(features_.srm, now_us);
  if (const auto e = marks_row_entry(entry)) changed |= seen(features_.srms[*e], now_us);
  return changed;
}

// A down force report also proves that the row module behind it is alive, so srm and the srms
// entry are marked along with kv.
bool PlanterFeatureStatus::down_force_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.kv, now_us));
  if (const auto e = marks_row_entry(entry)) {
    changed |= marks_any(seen(features_.srms[*e], now_us), seen(features_.kv_down[*e], now_us));
  }
  return changed;
}

// Same path as down_force_seen, but the row mark goes to kv_lift, which recompute expects at the
// bar entry only.
bool PlanterFeatureStatus::lift_force_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.kv, now_us));
  if (const auto e = marks_row_entry(entry)) {
    changed |= marks_any(seen(features_.srms[*e], now_us), seen(features_.kv_lift[*e], now_us));
  }
  return changed;
}

// Drives 0 and 1 are the row drives and drive 2 is the insecticide drive. A report for entry 5,
// drive 2 marks srm, ed, in, srms[5] and insct_rows[5], but no ed_srms entry.
bool PlanterFeatureStatus::drive_seen(int entry, int drive, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.ed, now_us));
  if (drive == 2) changed |= seen(features_.in, now_us);
  // recompute leaves the first drive of the bar alone, so the report itself must set the
  // expectation. The general mark further down hits the same entry again and then only refreshes
  // its time.
  if (entry == 0 && drive == 0) {
    changed |= marks_any(seen(features_.ed_srms[0][0], now_us), expect(features_.ed_srms[0][0]));
  }
  if (const auto e = marks_row_entry(entry)) {
    changed |= seen(features_.srms[*e], now_us);
    if (drive == 0 || drive == 1) changed |= seen(features_.ed_srms[static_cast<std::size_t>(drive)][*e], now_us);
    if (drive == 2) changed |= seen(features_.insct_rows[*e], now_us);
  }
  return changed;
}

// The report sets expected as well as present, since recompute assigns nothing to sb or the jc
// rows. The ss rows do get a value there, so their expectation lasts only until the next recompute
// unless the configuration agrees.
bool PlanterFeatureStatus::seed_sensor_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.sb, now_us), expect(features_.sb));
  if (const auto e = marks_row_entry(entry)) {
    changed |=
        marks_any(seen(features_.srms[*e], now_us), seen(features_.jc_rows[*e], now_us), expect(features_.jc_rows[*e]),
                  seen(features_.ss_rows[*e], now_us), expect(features_.ss_rows[*e]));
  }
  return changed;
}

// Only the system entry and the row module are marked; the firmer rows themselves get no present
// mark here. The expectation comes from the report, as recompute sets none.
bool PlanterFeatureStatus::firmer_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.firmer, now_us), expect(features_.firmer));
  if (const auto e = marks_row_entry(entry)) changed |= seen(features_.srms[*e], now_us);
  return changed;
}

bool PlanterFeatureStatus::row_sensor_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.retrovel, now_us), expect(features_.retrovel));
  if (const auto e = marks_row_entry(entry)) changed |= seen(features_.srms[*e], now_us);
  return changed;
}

// Unlike seed_sensor_seen, this leaves sb, the jc rows and all expectations untouched.
bool PlanterFeatureStatus::sensor_row_seen(int entry, int64_t now_us) {
  bool changed = seen(features_.srm, now_us);
  if (const auto e = marks_row_entry(entry)) {
    changed |= marks_any(seen(features_.srms[*e], now_us), seen(features_.ss_rows[*e], now_us));
  }
  return changed;
}

// Finds the product through the tables filled by liquid_entries. The module counts from 0 here, so
// module 0 reads the slot that the configuration calls module 1.
bool PlanterFeatureStatus::liquid_seen(LiquidModuleKind kind, int entry, int module, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.kdose, now_us));
  const auto e = marks_row_entry(entry);
  if (!e) return changed;
  changed |= seen(features_.srms[*e], now_us);
  if (module < 0 || module >= kFeatureLiquidProducts) return changed;
  // Kinds other than row control and flow sensor use the table of products that name no module,
  // indexed by the product's own slot.
  const std::array<int, kFeatureLiquidProducts>* products = &liquid_modules_.product_slot;
  if (kind == LiquidModuleKind::ROW_CONTROL) products = &liquid_modules_.row_control;
  if (kind == LiquidModuleKind::FLOW_SENSOR) products = &liquid_modules_.flow_sensor;
  const int product = (*products)[static_cast<std::size_t>(module)];
  // An unused slot holds a negative number, which must not become an index. The marks made above
  // stand even when no product is found.
  if (product == 0 || product == 1)
    changed |= seen(features_.kdose_rows[static_cast<std::size_t>(product)][*e], now_us);
  return changed;
}

bool PlanterFeatureStatus::two_tank_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.srm, now_us), seen(features_.wprism, now_us));
  if (const auto e = marks_row_entry(entry)) {
    changed |= marks_any(seen(features_.srms[*e], now_us), seen(features_.wprism_rows[*e], now_us));
  }
  return changed;
}

// A report that nothing is fitted still confirms the row entry: the answer is known, so the log
// shows 0 or X instead of an open state. Only a fitted one also becomes present.
bool PlanterFeatureStatus::pdm_seen(int entry, bool fitted, int64_t now_us) {
  bool changed = false;
  if (fitted) changed |= seen(features_.pdm, now_us);
  if (const auto e = marks_row_entry(entry)) {
    changed |= marks_any(seen(features_.srms[*e], now_us), confirm(features_.pdm_rows[*e]));
    if (fitted) changed |= seen(features_.pdm_rows[*e], now_us);
  }
  return changed;
}

bool PlanterFeatureStatus::planter_control_seen(int64_t now_us) {
  return marks_any(seen(features_.pc, now_us), seen(features_.srm, now_us));
}

bool PlanterFeatureStatus::control_module_seen(int64_t now_us) { return seen(features_.cpm, now_us); }

// Sets all three flags at once, because complete_summaries leaves the confirmed flag of this
// system alone.
bool PlanterFeatureStatus::sdrm_seen(int entry, int64_t now_us) {
  bool changed = marks_any(seen(features_.sdrm, now_us), expect(features_.sdrm), confirm(features_.sdrm),
                           seen(features_.srm, now_us));
  if (const auto e = marks_row_entry(entry)) changed |= seen(features_.srms[*e], now_us);
  return changed;
}

// The unit makes the first drive of the bar expected but not present; that takes a drive_seen for
// entry 0, drive 0.
bool PlanterFeatureStatus::kssfr_unit_seen(int64_t now_us) {
  return marks_any(seen(features_.srm, now_us), seen(features_.pdm, now_us), seen(features_.kssfr, now_us),
                   expect(features_.ed_srms[0][0]), seen(features_.srms[0], now_us));
}

bool PlanterFeatureStatus::kssbc_unit_seen(int64_t now_us) {
  return marks_any(seen(features_.srm, now_us), seen(features_.pdm, now_us), seen(features_.kssbc, now_us),
                   seen(features_.srms[0], now_us));
}

// A connector number out of range changes nothing and returns false, as there is no system entry
// to mark in its place.
bool PlanterFeatureStatus::connector_seen(int connector, int64_t now_us) {
  if (connector < 0 || connector >= kFeatureConnectors) return false;
  return seen(features_.tk[static_cast<std::size_t>(connector)], now_us);
}

// Confirms the entry in all 14 row lists, expected or not. This matters because complete_summaries
// confirms a system only when no entry of its lists is left open.
bool PlanterFeatureStatus::row_confirmed(int entry) {
  const auto e = marks_row_entry(entry);
  if (!e) return false;
  PlanterFeatures& f = features_;
  bool changed = false;
  for (FeatureRows* rows :
       {&f.srms, &f.ed_srms[0], &f.ed_srms[1], &f.kv_down, &f.kv_lift, &f.ss_rows, &f.insct_rows, &f.jc_rows,
        &f.wprism_rows, &f.firmer_rows, &f.retrovel_rows, &f.pdm_rows, &f.kdose_rows[0], &f.kdose_rows[1]}) {
    // The compound assignment evaluates the confirm call in each pass, so an earlier change does
    // not stop the later lists from being confirmed.
    changed |= confirm((*rows)[*e]);
  }
  return changed;
}

bool PlanterFeatureStatus::row_module_confirmed(int entry) {
  const auto e = marks_row_entry(entry);
  // The empty case is tested first, so the index is read only when there is one.
  return e && confirm(features_.srms[*e]);
}

// Settles both drives, the insecticide row and the wprism row together, whether or not any of them
// is present.
bool PlanterFeatureStatus::drive_configuration_confirmed(int entry) {
  const auto e = marks_row_entry(entry);
  if (!e) return false;
  return marks_any(confirm(features_.ed_srms[0][*e]), confirm(features_.ed_srms[1][*e]),
                   confirm(features_.insct_rows[*e]), confirm(features_.wprism_rows[*e]));
}

bool PlanterFeatureStatus::down_force_configuration_confirmed(int entry) {
  const auto e = marks_row_entry(entry);
  if (!e) return false;
  return marks_any(confirm(features_.kv_down[*e]), confirm(features_.kv_lift[*e]));
}

// Covers the firmer row too, so one answer closes three lists for the entry.
bool PlanterFeatureStatus::seed_sensor_configuration_confirmed(int entry) {
  const auto e = marks_row_entry(entry);
  if (!e) return false;
  return marks_any(confirm(features_.ss_rows[*e]), confirm(features_.jc_rows[*e]), confirm(features_.firmer_rows[*e]));
}

// Both products are confirmed, even if only one is configured, since the kdose summary needs both
// lists complete.
bool PlanterFeatureStatus::liquid_configuration_confirmed(int entry) {
  const auto e = marks_row_entry(entry);
  if (!e) return false;
  return marks_any(confirm(features_.kdose_rows[0][*e]), confirm(features_.kdose_rows[1][*e]));
}

bool PlanterFeatureStatus::connector_confirmed(int connector) {
  if (connector < 0 || connector >= kFeatureConnectors) return false;
  return confirm(features_.tk[static_cast<std::size_t>(connector)]);
}

}  // namespace Comm
