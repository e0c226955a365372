// Editing operations on the remembered variable-rate modes (seeding,
// liquid, insecticide, fertility products), the liquid manual rate, the
// insecticide sections' rates and the down-force logging switch. Each
// writes into the change set's overlay and validates it; a failed change
// set is dropped instead of committed when its last holder lets it go.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "config/change_set.h"
#include "config/edits/edit_frame.h"

// An undeclared mode fails the change set and stores nothing.
#define ORV_RATE_MODE_FIELD_EDITS(FIELD, CHOICE)                                                                   \
  CHOICE(set_variable_rate_saved_seeding_mode, PlanterConfig_VariableRate_VRMode, mutable_variable_rate(),         \
         PlanterConfig_CTVariableRate, saved_seeding_mode)                                                         \
  CHOICE(set_variable_rate_saved_liquid_mode, PlanterConfig_VariableRate_VRMode, mutable_variable_rate(),          \
         PlanterConfig_CTVariableRate, saved_liquid_mode)                                                          \
  FIELD(set_variable_rate_saved_liquid_manual_rate, double, mutable_variable_rate(), PlanterConfig_CTVariableRate, \
        saved_liquid_manual_rate)                                                                                  \
  FIELD(set_down_force_log_kv_only, bool, mutable_down_force(), PlanterConfig_CTDownForce, log_kv_only)

namespace veltrin::config {

ORV_DECLARE_FIELD_EDITS(ORV_RATE_MODE_FIELD_EDITS)

// The insecticide's field takes every mode; an undeclared number fails the
// change set as the others do, storing nothing.
ValidationResult set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_VariableRate_VRMode mode);

// Fertility product 0 or 1, created (at its defaults) when the
// configuration lacks it; "Invalid Fertility product" past 1. An undeclared
// mode is refused with its limits' verdict, writing nothing.
ValidationResult set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig> handle, unsigned product,
                                                     PlanterConfig_VariableRate_VRMode mode);

// The product's section count becomes the number of rates and its section
// manual rates the rates (gallons per acre). An empty list changes the count
// alone and leaves the rates as they are. A product the configuration
// lacks fails the change set.
std::string set_fertility_product_section_count_and_rates(ChangeSet<CTPlanterConfig> change_set, int32_t product,
                                                          std::span<const float> rates);

// Insecticide section 0 to 3, created (at its defaults) when the
// configuration lacks it. Any other section writes nothing; the change set
// is validated as it stands.
ValidationResult set_insecticide_section_application_rate(ChangeSet<CTPlanterConfig> handle, unsigned section,
                                                          double rate);

}  // namespace veltrin::config
