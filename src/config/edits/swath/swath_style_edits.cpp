#include "config/edits/swath/swath_style_edits.h"

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/hydraulic_swath_rules.h"
#include "config/change/swath_coverage_rules.h"
#include "config/change/swath_style_rules.h"
#include "config/limits/limit_tables.h"
#include "config/limits/dependent/swath_control_limits.h"
#include "config/planter/row_flags.h"

namespace veltrin::config {
namespace {

// Rows on sections at or past count lose them (-1 stays).
void clear_removed_sections(CTPlanterConfig& root, uint32_t count) {
  auto* sections = root.mutable_swath_control()->mutable_row_swath_section();
  for (int row = 0; row < sections->size(); ++row) {
    if (sections->get(row) >= static_cast<int64_t>(count)) sections->set(row, -1);
  }
}

// A count outside its limits moves to the lowest allowed, or to the
// highest when the lowest is below it.
void fit_section_count(CTPlanterConfig& root) {
  const uint32_t count = root.swath_control().section_count();
  const ValueLimits<uint32_t> limits = PlanterConfig_CTSwathControl_section_count_limits(root);
  uint32_t fitted = count;
  if (limits.validate(count).ok || !limits.lowest_allowed(&fitted)) return;
  if (fitted < count) limits.highest_allowed(&fitted);
  root.mutable_swath_control()->set_section_count(fitted);
}

}  // namespace

ValidationResult set_swath_control_control_style(ChangeSet<CTPlanterConfig> handle,
                                                 PlanterConfig_SwathControl_ControlStyle style) {
  if (!is_declared_option(style))
    return handle.fail(undeclared_option_text(PlanterConfig_CTSwathControl_control_style_limits(*handle)));
  PlanterConfig_CTSwathControl& swath = *handle->mutable_swath_control();
  swath.set_control_style(style);
  const auto clutch_types = PlanterConfig_CTSwathControl_clutch_type_limits(*handle);
  auto clutch = swath.clutch_type();
  if (!clutch_types.validate(clutch).ok && clutch_types.lowest_allowed(&clutch)) swath.set_clutch_type(clutch);
  const uint32_t old_count = swath.section_count();
  fit_section_count(*handle);
  const ChangeSetConfigForm form(handle);
  if (handle->swath_control().section_count() < old_count) {
    clear_removed_sections(*handle, handle->swath_control().section_count());
    change::update_coverage_pattern(form);
  }
  change::refresh_hydraulic_swath_sections(form);
  return handle.validate();
}

ValidationResult set_swath_control_style_and_clutch_type(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_SwathControl_ControlStyle style,
                                                         PlanterConfig_SwathControl_ClutchType clutch) {
  if (!is_declared_option(style))
    return handle.fail(undeclared_option_text(PlanterConfig_CTSwathControl_control_style_limits(*handle)));
  if (!is_declared_option(clutch))
    return handle.fail(undeclared_option_text(PlanterConfig_CTSwathControl_clutch_type_limits(*handle)));
  PlanterConfig_CTSwathControl& swath = *handle->mutable_swath_control();
  swath.set_control_style(style);
  swath.set_clutch_type(clutch);
  fit_section_count(*handle);
  const auto* overlay = static_cast<const PlanterConfig_SwathControl*>(swath.overlay_message());
  const uint32_t count = handle->swath_control().section_count();
  if (overlay != nullptr && overlay->has_section_count() && count < handle->base().swath_control().section_count()) {
    clear_removed_sections(*handle, count);
  }
  const ChangeSetConfigForm form(handle);
  change::reconcile_swath_style_and_clutch(form);
  change::update_coverage_pattern(form);
  return handle.validate();
}

ValidationResult set_swath_control_section_count(ChangeSet<CTPlanterConfig> handle, uint32_t count) {
  handle->mutable_swath_control()->set_section_count(count);
  if (count < handle->base().swath_control().section_count()) {
    clear_removed_sections(*handle, count);
    change::update_coverage_pattern(ChangeSetConfigForm(handle));
  }
  return handle.validate();
}

ValidationResult set_swath_control_row_swath_sections(ChangeSet<CTPlanterConfig> handle,
                                                      const RowSwathSections& sections) {
  auto* rows = handle->mutable_swath_control()->mutable_row_swath_section();
  for (int row = 0; row < kRowListSize; ++row) set_row_value(rows, row, sections[static_cast<std::size_t>(row)], -1);
  change::update_coverage_pattern(ChangeSetConfigForm(handle));
  return handle.validate();
}

ValidationResult set_swath_control_coverage_pattern(ChangeSet<CTPlanterConfig> handle,
                                                    PlanterConfig_SwathControl_CoveragePattern pattern) {
  if (!is_declared_option(pattern))
    return handle.fail(undeclared_option_text(PlanterConfig_CTSwathControl_coverage_pattern_limits()));
  handle->mutable_swath_control()->set_coverage_pattern(pattern);
  change::update_coverage_pattern(ChangeSetConfigForm(handle));
  return handle.validate();
}

}  // namespace veltrin::config
