/*
 * Turns the Nimbrel and Kalvorn tables of the header into functions and adds the operations that
 * touch more than one field. Table operations go through set_field or a list element path; the
 * others write through the handle themselves. Either way control ends in one validation of the
 * change set or an early failure. The two applied-force operations share one helper, which is
 * handed a lambda that lowers the matching target.
 */
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config/limits/dependent/kalvorn_limits.h"
#include "config/limits/limit_tables.h"
#include "config/planter/row_flags.h"

namespace veltrin::config {
namespace {

constexpr unsigned kNimbrelControlGainCount = 3;
constexpr int kKalvornMaskRows = 64;

CTMessage* grown_nimbrel_control_factors(CTPlanterConfig& root, unsigned gain) {
  return grown_list_element(*root.mutable_nimbrel()->mutable_control_factors(), gain, kNimbrelControlGainCount);
}

const ListElement kNimbrelControlFactorsElement{&grown_nimbrel_control_factors, "Invalid control gain"};

// Bit set means disabled, so a mask of 5 turns off rows 0 and 2. Rows from 64 up have no bit and
// count as enabled; testing that first also avoids a shift past the mask's width, which is
// undefined.
bool kalvorn_row_enabled_by_mask(uint64_t disabled_rows, int row) {
  return row >= kKalvornMaskRows || ((disabled_rows >> row) & 1U) == 0;
}

// The applied-force limit checked against its limits; when it passes, the
// pressure target is lowered to the cap the limit's pressure gives.
template <class LowerTarget>
ValidationResult apply_kalvorn_force_limit(const ChangeSet<CTPlanterConfig>& handle, float force,
                                           const ValueLimits<float>& limits, LowerTarget&& lower_target) {
  // The force is already in the tree when this runs; the check decides only whether the target may
  // follow.
  ValidationResult verdict = limits.validate(force);
  if (!verdict.ok) return handle.fail_with(std::move(verdict));
  lower_target(down_force_force_to_pressure(handle, force, false));
  return handle.validate();
}

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_NIMBREL_FIELD_EDITS)
ORV_DEFINE_FIELD_EDITS(ORV_KALVORN_FIELD_EDITS)

#define ORV_DEFINE_NIMBREL_FACTOR_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kNimbrelControlFactorsElement, op, T, W, f)
ORV_NIMBREL_CONTROL_FACTOR_EDITS(ORV_DEFINE_NIMBREL_FACTOR_EDIT)
#undef ORV_DEFINE_NIMBREL_FACTOR_EDIT

ValidationResult set_kalvorn_enabled_rows_option(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows option) {
  if (!is_declared_option(option)) {
    return handle.fail(
        undeclared_option_text<PlanterConfig_ActiveRows>(PlanterConfig_CTKalvorn_enabled_rows_limits(*handle)));
  }
  PlanterConfig_CTKalvorn& kalvorn = *handle->mutable_kalvorn();
  kalvorn.set_enabled_rows(option);
  // Runs for custom as well, so what that choice does to the flags rests with fill_row_flags.
  fill_row_flags(option, handle->planter().num_rows(), kalvorn.mutable_row_enabled());
  return handle.validate();
}

ValidationResult set_kalvorn_custom_rows(ChangeSet<CTPlanterConfig> handle, uint64_t disabled_rows) {
  PlanterConfig_CTKalvorn& kalvorn = *handle->mutable_kalvorn();
  kalvorn.set_enabled_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  CTRepeatedField<bool>& rows = *kalvorn.mutable_row_enabled();
  rows.materialize();
  // Flags already present are overwritten and the loop below appends the rest: a list of 10 has
  // rows 0 to 9 rewritten and 10 to 53 added. Flags from row 64 on are left as they were.
  for (int row = 0; row < rows.size() && row < kKalvornMaskRows; ++row) {
    rows.set(row, kalvorn_row_enabled_by_mask(disabled_rows, row));
  }
  while (rows.size() < kRowListSize) rows.add(kalvorn_row_enabled_by_mask(disabled_rows, rows.size()));
  return handle.validate();
}

ValidationResult set_lift_pressure_target_with_applied_force_min(ChangeSet<CTPlanterConfig> handle, float force) {
  handle->mutable_kalvorn()->set_applied_force_min(force);
  return apply_kalvorn_force_limit(handle, force, PlanterConfig_CTKalvorn_applied_force_min_limits(),
                                   [&](float pressure) {
                                     // A minimum that converts to -20 gives a cap of 20: a lift
                                     // target of 30 drops to 20, while 15 stays.
                                     const float cap = -pressure;
                                     if (handle->down_force().lift_pressure_target() > cap)
                                       handle->mutable_down_force()->set_lift_pressure_target(cap);
                                   });
}

ValidationResult set_down_pressure_target_with_applied_force_max(ChangeSet<CTPlanterConfig> handle, float force) {
  handle->mutable_kalvorn()->set_applied_force_max(force);
  return apply_kalvorn_force_limit(handle, force, PlanterConfig_CTKalvorn_applied_force_max_limits(),
                                   [&](float pressure) {
                                     // One-way: raising the maximum later does not restore a
                                     // target lowered earlier.
                                     if (handle->down_force().down_pressure_target() > pressure) {
                                       handle->mutable_down_force()->set_down_pressure_target(pressure);
                                     }
                                   });
}

}  // namespace veltrin::config
