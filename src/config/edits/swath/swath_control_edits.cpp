#include "config/edits/swath/swath_control_edits.h"

#include "config/limits/limit_tables.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kSwathRowPositions = 54;
constexpr int kNoPhysicalOutput = -1;
constexpr int kLastPhysicalOutput = 53;

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_SWATH_CONTROL_FIELD_EDITS)

ValidationResult set_swath_control_row_physical_output(ChangeSet<CTPlanterConfig> handle, uint8_t row, int output) {
  if (row >= kSwathRowPositions) return handle.fail(translate("An invalid row was specified"));
  if (output < kNoPhysicalOutput || output > kLastPhysicalOutput)
    return handle.fail(translate("An invalid physical clutch output was specified"));
  CTRepeatedField<int32_t>& outputs = *handle->mutable_swath_control()->mutable_row_physical_output();
  while (outputs.size() <= row) outputs.add(kNoPhysicalOutput);
  outputs.set(row, output);
  return handle.validate();
}

ValidationResult set_swath_control_plan(ChangeSet<CTPlanterConfig> handle, bool field_boundary, bool inner_boundary,
                                        bool map_coverage, bool simulated_headlands) {
  PlanterConfig_CTSwathControl& swath = *handle->mutable_swath_control();
  swath.set_control_plan_field_boundary(field_boundary);
  swath.set_control_plan_inner_boundary(inner_boundary);
  swath.set_control_plan_map_coverage(map_coverage);
  swath.set_control_plan_sim_headlands(simulated_headlands);
  return handle.validate();
}

}  // namespace veltrin::config
