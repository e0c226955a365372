// The planter type and row count brought back inside the limits of the
// planter make with the smallest change, over a writable configuration
// form; a changed row count runs the row-count sequence.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/exit_row_rules.h"
#include "config/change/normalisation_rules.h"
#include "config/limits/dependent/planter_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config::change {

// The limits builders read through a tree; a plain configuration is read as
// the stored side of a tree without changes.
template <class Build>
auto limits_over(const PlanterConfig& config, Build build) {
  PlanterConfig no_changes;
  const CTPlanterConfig tree(&config, &no_changes, {}, nullptr);
  return build(tree);
}
template <class Build>
auto limits_over(const CTPlanterConfig& config, Build build) {
  return build(config);
}

template <class View>
ValueLimits<uint32_t> row_count_limits_of(const View& config) {
  return limits_over(config, [](const CTPlanterConfig& tree) { return PlanterConfig_CTPlanter_num_rows_limits(tree); });
}

inline int64_t row_count_distance(uint32_t a, uint32_t b) {
  const int64_t d = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  return d < 0 ? -d : d;
}

// An invalid type becomes the allowed type offering the row count closest
// to the current one (first of equals), with that count; an invalid row
// count becomes the closest allowed one. When the row count changed, the
// frame's exits, computed offsets and the normalisation cascade follow.
// True when the type or the row count was written.
template <ConfigWriteForm Form>
bool fit_planter_type_and_rows(const Form& form) {
  const uint32_t start_rows = form.read().planter().num_rows();
  bool changed = false;
  const auto types =
      limits_over(form.read(), [](const CTPlanterConfig& tree) { return PlanterConfig_CTPlanter_type_limits(tree); });
  if (!types.validate(form.read().planter().type()).ok && !types.options.empty()) {
    auto best_type = types.options.front();
    uint32_t best_rows = start_rows;
    int64_t best = 1000;
    for (const auto type : types.options) {
      if (best == 0) break;
      form.write().mutable_planter()->set_type(type);
      for (const uint32_t rows : row_count_limits_of(form.read()).options) {
        const int64_t distance = row_count_distance(rows, start_rows);
        if (distance < best) {
          best = distance;
          best_type = type;
          best_rows = rows;
        }
        if (best == 0) break;
      }
    }
    form.write().mutable_planter()->set_type(best_type);
    form.write().mutable_planter()->set_num_rows(best_rows);
    changed = true;
  }
  const auto rows_limits = row_count_limits_of(form.read());
  const uint32_t rows_now = form.read().planter().num_rows();
  if (!rows_limits.validate(rows_now).ok && !rows_limits.options.empty()) {
    uint32_t closest = rows_now;
    int64_t best = 1000;
    for (const uint32_t rows : rows_limits.options) {
      const int64_t distance = row_count_distance(rows, rows_now);
      if (distance < best) {
        best = distance;
        closest = rows;
      }
      if (best == 0) break;
    }
    form.write().mutable_planter()->set_num_rows(closest);
    changed = true;
  }
  if (form.read().planter().num_rows() != start_rows) {
    apply_frame_type_exits(form);
    set_row_offsets_custom(form, false);
    compute_row_offsets(form);
    normalise_planter_config(form);
  }
  return changed;
}

}  // namespace veltrin::config::change
