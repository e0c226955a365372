// The swath control style and clutch type kept in agreement with each other
// and with the drive system, over a writable configuration form; kRotor
// clutch types imply their section table.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_queries.h"
#include "config/limits/dependent/swath_control_limits.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

inline ValueLimits<PlanterConfig_SwathControl_ClutchType> clutch_type_limits_of(const PlanterConfig& config) {
  return swath_clutch_type_limits(config);
}
inline ValueLimits<PlanterConfig_SwathControl_ClutchType> clutch_type_limits_of(const CTPlanterConfig& config) {
  return PlanterConfig_CTSwathControl_clutch_type_limits(config);
}

// Section per row for rows below row_count (from section_of(row)), -1 for
// the rest of the 54 entries.
template <class Swath, class SectionOf>
void write_swath_sections(Swath& swath, uint32_t section_count, uint32_t row_count, SectionOf section_of) {
  swath.set_section_count(section_count);
  for (int row = 0; row < kRowListSize; ++row) {
    const int32_t section = static_cast<uint32_t>(row) < row_count ? section_of(row) : -1;
    set_row_value(swath.mutable_row_swath_section(), row, section, -1);
  }
}

// A style without a clutch, or a clutch without a style, is disabled. With
// an electric drive a clutch means kRotor control (a clutch type kRotor
// control does not offer becomes KROTOR_SINGLE) and the kRotor single and
// dual-ends types write their sections; without one kRotor control becomes
// air row clutches.
template <ConfigWriteForm Form>
void reconcile_swath_style_and_clutch(const Form& form) {
  using Swath = PlanterConfig_SwathControl;
  const auto& swath = form.read().swath_control();
  if (swath.control_style() == Swath::CONTROL_DISABLED && swath.clutch_type() != Swath::CLUTCH_TYPE_DISABLED) {
    form.write().mutable_swath_control()->set_clutch_type(Swath::CLUTCH_TYPE_DISABLED);
  }
  if (swath.control_style() != Swath::CONTROL_DISABLED && swath.clutch_type() == Swath::CLUTCH_TYPE_DISABLED) {
    form.write().mutable_swath_control()->set_control_style(Swath::CONTROL_DISABLED);
  }
  if (!uses_electric_drive(form)) {
    if (swath.control_style() == Swath::CONTROL_KROTOR) {
      form.write().mutable_swath_control()->set_control_style(Swath::CONTROL_ROW_CLUTCHES);
      form.write().mutable_swath_control()->set_clutch_type(Swath::CLUTCH_TYPE_AIR);
    }
    return;
  }
  if (swath.clutch_type() != Swath::CLUTCH_TYPE_DISABLED) {
    form.write().mutable_swath_control()->set_control_style(Swath::CONTROL_KROTOR);
    if (!clutch_type_limits_of(form.read()).validate(swath.clutch_type()).ok) {
      form.write().mutable_swath_control()->set_clutch_type(Swath::CLUTCH_TYPE_KROTOR_SINGLE);
    }
  }
  const uint32_t rows = form.read().planter().num_rows();
  if (swath.clutch_type() == Swath::CLUTCH_TYPE_KROTOR_SINGLE) {
    write_swath_sections(*form.write().mutable_swath_control(), rows, rows, [](int row) { return row; });
  } else if (swath.clutch_type() == Swath::CLUTCH_TYPE_KROTOR_DUAL_ENDS) {
    const auto last = static_cast<int64_t>(rows) - 1;
    write_swath_sections(*form.write().mutable_swath_control(), rows - 2, rows, [last](int row) {
      if (row == 0) return 0;
      return row < last ? row - 1 : row - 2;
    });
  }
}

}  // namespace veltrin::config::change
