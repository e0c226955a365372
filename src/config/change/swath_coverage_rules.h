// The coverage-pattern rule over a writable configuration form: the pattern
// follows the row-to-section map (swath_coverage_pattern.h) and is written
// only when it changes.
#pragma once

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/planter/row_flags.h"
#include "config/swath/swath_coverage_pattern.h"

namespace veltrin::config::change {

template <ConfigWriteForm Form>
void update_coverage_pattern(const Form& form) {
  const auto& swath = form.read().swath_control();
  const auto current = swath.coverage_pattern();
  const auto fitting =
      coverage_pattern_for_sections(current, form.read().planter().num_rows(), row_values(swath.row_swath_section()));
  if (fitting != current) form.write().mutable_swath_control()->set_coverage_pattern(fitting);
}

}  // namespace veltrin::config::change
