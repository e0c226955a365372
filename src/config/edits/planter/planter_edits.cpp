/*
 * Applies planter-level edits and then runs the rules that keep dependent settings in step. A
 * typical setter refuses an undeclared enum value first, writes its own fields, wraps the change
 * set in a form for the shared change rules, and validates last. The rules read what was just
 * written, so the writes must precede them. Where a setter lets go of the operator's row offsets,
 * it clears the custom flag before computing offsets. Some decisions compare the edit with the
 * stored configuration or the value being replaced, and those reads must happen before the value
 * is overwritten.
 */
#include "config/edits/planter/planter_edits.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/exit_row_rules.h"
#include "config/change/load_gain_rules.h"
#include "config/change/normalisation_rules.h"
#include "config/change/planter_make_rules.h"
#include "config/change/row_spacing_rules.h"
#include "config/change/seed_hybrid_rules.h"
#include "config/change/swath_style_rules.h"
#include "config/drives/drive_sections.h"
#include "config/edits/crops/crop_planter_application.h"
#include "config/edits/rates/drive_edits.h"
#include "config/limits/limit_tables.h"
#include "config/planter/row_flags.h"
#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

// The sections a change away from electric drives rebrands.
constexpr int kElectricDriveSections = 6;

// The exit offset's y decides whether the operator's row offsets stay.
ValidationResult set_exit_offset(const ChangeSet<CTPlanterConfig>& handle,
                                 PlanterConfig_CTOffset* (PlanterConfig_CTPlanter::*exit)(), float x, float y,
                                 float z) {
  const ChangeSetConfigForm form(handle);
  PlanterConfig_CTOffset& offset = *(handle->mutable_planter()->*exit)();
  // Must run before set_y, which would erase the old value needed for the comparison. Going from y
  // 2.0 to 3.0 drops the custom flag; changing only x or z keeps it. The comparison is exact, so
  // even a tiny difference counts as a change.
  if (offset.y() != y) change::set_row_offsets_custom(form, false);
  offset.set_x(x);
  offset.set_y(y);
  offset.set_z(z);
  change::compute_row_offsets(form);
  return handle.validate();
}

// Whether the make allows the row count with the type. The limits follow
// the type, so it is written for the check and taken back after it: a
// refused pair leaves nothing for later validations of the failed change
// set to judge again.
bool row_count_allowed_for_type(CTPlanterConfig& root, PlanterConfig_Planter_PlanterType type, uint32_t rows) {
  PlanterConfig_CTPlanter& planter = *root.mutable_planter();
  // The overlay shows whether this change set already carries its own type, which planter.type()
  // alone would not tell. A null overlay means it carries none.
  const auto* overlay = static_cast<const PlanterConfig_Planter*>(planter.overlay_message());
  const bool had_type = overlay != nullptr && overlay->has_type();
  // Copied before set_type, since the overlay may show the trial type afterwards. The standard
  // type is only a filler: without an earlier type the restore clears the field and never uses it.
  const PlanterConfig_Planter_PlanterType previous =
      had_type ? overlay->type() : PlanterConfig_Planter::PLANTER_TYPE_STD;
  planter.set_type(type);
  const bool allowed = PlanterConfig_CTPlanter_num_rows_limits(root).validate(rows).ok;
  if (had_type) {
    planter.set_type(previous);
  } else {
    // Clearing, rather than writing a value back, leaves the change set without a type of its own,
    // as it was before the check.
    planter.clear_type();
  }
  return allowed;
}

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_PLANTER_FIELD_EDITS)

ValidationResult set_planter_make(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_PlanterMake make,
                                  PlanterConfig_Planter_PlanterMake previous) {
  if (!is_declared_option(make)) return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_make_limits()));
  PlanterConfig_CTPlanter& planter = *handle->mutable_planter();
  planter.set_make(make);
  planter.set_model("");
  const ChangeSetConfigForm form(handle);
  change::apply_white_9000_make(form);
  change::fit_planter_type_and_rows(form);
  change::normalise_down_force_sensor_type(form);
  // Compares the make held after the rules above have run, not the argument, so a make adjusted by
  // them is what counts.
  if (handle->planter().make() != previous) {
    change::rewrite_load_row_gains(form);
    // Validated here as well as at the end so that a failure after the gain rewrite carries the
    // gains message; the row outputs are then not touched.
    if (!handle.validate().ok) {
      return handle.fail(translate("Error updating the down force sensor gains based on the planter make."));
    }
    apply_custom_planter_row_outputs(handle);
  }
  return handle.validate();
}

ValidationResult set_planter_type_and_row_count(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_Planter_PlanterType type, uint32_t rows,
                                                bool clear_model) {
  if (!is_declared_option(type))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_type_limits(*handle)));
  PlanterConfig_CTPlanter& planter = *handle->mutable_planter();
  // Checked before either value is written, so a refused pair leaves the type, row count and model
  // as they were.
  if (!row_count_allowed_for_type(*handle, type, rows)) return handle.fail(translate("Invalid row count."));
  planter.set_type(type);
  planter.set_num_rows(rows);
  if (clear_model) planter.set_model("");
  const ChangeSetConfigForm form(handle);
  change::apply_frame_type_exits(form);
  // The flag goes first so that the computation that follows replaces offsets the operator entered
  // for the previous layout.
  change::set_row_offsets_custom(form, false);
  change::compute_row_offsets(form);
  // Needs the new type and row count already written, because it compares them with the stored
  // ones to decide whether to rewire.
  apply_custom_planter_row_outputs(handle);
  change::normalise_planter_config(form);
  return handle.validate();
}

ValidationResult set_planter_frame_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FrameType frame) {
  if (!is_declared_option(frame))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_frame_type_limits()));
  // Returning early keeps the exits, exit rows and any custom row offsets; running the steps below
  // for an unchanged frame would reset the offsets to computed ones.
  if (handle->planter().frame_type() == frame) return handle.validate();
  handle->mutable_planter()->set_frame_type(frame);
  const ChangeSetConfigForm form(handle);
  change::apply_frame_type_exits(form);
  change::assign_exit_rows(form);
  change::set_row_offsets_custom(form, false);
  change::compute_row_offsets(form);
  change::normalise_seed_hybrids(form, 0);
  return handle.validate();
}

ValidationResult set_planter_row_spacing(ChangeSet<CTPlanterConfig> handle, float spacing) {
  handle->mutable_planter()->set_row_spacing(spacing);
  const ChangeSetConfigForm form(handle);
  change::update_effective_row_spacing(form);
  change::update_effective_planter_width(form);
  change::set_row_offsets_custom(form, false);
  change::compute_row_offsets(form);
  return handle.validate();
}

ValidationResult set_planter_exit1_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {
  return set_exit_offset(handle, &PlanterConfig_CTPlanter::mutable_exit1_offset, x, y, z);
}

ValidationResult set_planter_exit2_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {
  return set_exit_offset(handle, &PlanterConfig_CTPlanter::mutable_exit2_offset, x, y, z);
}

void apply_custom_planter_row_outputs(ChangeSet<CTPlanterConfig> handle) {
  const PlanterConfig_CTPlanter& current = handle->planter();
  if (current.type() != PlanterConfig_Planter::PLANTER_TYPE_CUSTOM) return;
  const PlanterConfig_Planter& stored = handle->base().planter();
  // An unchanged custom planter keeps its present wiring. Going from 12 stored rows to 16 rewires
  // it, and so does switching to custom from another type.
  if (stored.type() == current.type() && stored.num_rows() == current.num_rows()) return;
  CTRepeatedField<int32_t>* outputs = handle->mutable_planter()->mutable_row_tk_output();
  // Covers the whole row list, not just the planter's row count, so positions beyond the last row
  // also get an output: row 20 gets output 20 on a 16-row planter.
  for (int row = 0; row < kRowListSize; ++row) set_row_value(outputs, row, row, -1);
}

ValidationResult set_planter_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {
  PlanterConfig_CTOffset& offset = *handle->mutable_planter()->mutable_planter_offset();
  offset.set_x(x);
  offset.set_y(y);
  offset.set_z(z);
  return handle.validate();
}

ValidationResult set_planter_drive_system(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_DriveSystem system,
                                          const char* name) {
  using Brand = PlanterConfig_VariableRate_DriveSection;
  if (!is_declared_option(system))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_drive_system_limits()));
  const uint32_t active = handle->crop_active_index();
  // Taken before any write, so it is the active crop's value from before the drive change. An
  // index past the last crop falls back to the message's default instead of reading outside the
  // list.
  const uint32_t seeds_per_revolution =
      active < static_cast<uint32_t>(handle->crop_size())
          ? handle->crop(static_cast<int>(active)).vr_drive().seeds_per_revolution()
          : PlanterConfig_VariableRate_DriveSection::default_instance().seeds_per_revolution();
  // Has to come before set_drive_system: afterwards the current and new systems would be the same
  // and this condition could not hold.
  if (is_electric_drive_system(handle->planter().drive_system()) && !is_electric_drive_system(system)) {
    // With 8 active sections 6 are rebranded, with 4 all 4 are. The count is fixed before the
    // loop, while the list is fetched again on each pass because the brand setter edits the
    // configuration in between.
    const int sections = std::min(active_drive_sections(*handle).size(), kElectricDriveSections);
    for (int s = 0; s < sections; ++s) {
      const auto shown = active_drive_sections(*handle).get(s).brand();
      set_variable_rate_drive_section_brand(handle, static_cast<unsigned>(s), Brand::VR_DRIVE_BRAND_VELTRIN, shown);
    }
  }
  PlanterConfig_CTPlanter& planter = *handle->mutable_planter();
  planter.set_drive_system(system);
  // A null name is stored as an empty string.
  planter.set_drive_system_name(name != nullptr ? name : "");
  apply_seeds_per_revolution_to_crops(seeds_per_revolution, seeds_per_revolution, handle);
  const ChangeSetConfigForm form(handle);
  clear_extra_tank_populations(handle);
  change::reconcile_swath_style_and_clutch(form);
  apply_electric_drive_defaults(handle);
  // Read back from the configuration after the electric defaults have been applied, so the
  // population mode follows the system actually held.
  const bool electric = is_electric_drive_system(handle->planter().drive_system());
  update_population_mode_for_drive(handle, handle->population().mode(), handle->lintrel().expected(), electric);
  return handle.validate();
}

ValidationResult set_planter_meter_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_MeterType type,
                                        const char* name) {
  if (!is_declared_option(type))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_meter_type_limits()));
  PlanterConfig_CTPlanter& planter = *handle->mutable_planter();
  planter.set_meter_type(type);
  planter.set_meter_type_name(name != nullptr ? name : "");
  return handle.validate();
}

ValidationResult set_planter_feed_system(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FeedSystem system) {
  if (!is_declared_option(system))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_feed_system_limits()));
  handle->mutable_planter()->set_feed_system(system);
  // Written on every accepted call, so choosing the current feed system again also puts the hybrid
  // mode back to dual.
  handle->mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  return handle.validate();
}

}  // namespace veltrin::config
