// Editing operations on the saved variable-rate modes and the down-force
// logging switch. Each writes into the change set's overlay and returns the
// change set's validation message (empty: valid); a value the planter
// configuration cannot hold fails the change set, which is then dropped
// instead of committed when its last holder lets it go.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "config/change_set.h"

namespace veltrin::config {

// mode must be a variable-rate mode value.
std::string set_variable_rate_saved_seeding_mode(ChangeSet<CTPlanterConfig> change_set, int32_t mode);
std::string set_variable_rate_saved_liquid_mode(ChangeSet<CTPlanterConfig> change_set, int32_t mode);
std::string set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> change_set, int32_t mode);
// The liquid drive's manual rate (gallons per acre).
std::string set_variable_rate_saved_liquid_manual_rate(ChangeSet<CTPlanterConfig> change_set, double rate);

// Fertility product `product` of the change set's configuration; a product
// it lacks fails the change set. The overlay's product list is given the
// stored list's length, the other entries left empty so that they take the
// stored products' values when the change is applied.
std::string set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig> change_set, int32_t product, int32_t mode);
// The product's section count becomes the number of rates and its section
// manual rates the rates (gallons per acre). An empty list changes the count
// alone and leaves the rates as they are.
std::string set_fertility_product_section_count_and_rates(ChangeSet<CTPlanterConfig> change_set, int32_t product,
                                                          std::span<const float> rates);

// The application rate of insecticide section `section` of the change set's
// configuration; a section it lacks fails the change set. The overlay's
// section list is given the current list's length, as for the products.
std::string set_insecticide_section_application_rate(ChangeSet<CTPlanterConfig> change_set, int32_t section,
                                                     double rate);

std::string set_down_force_log_kv_only(ChangeSet<CTPlanterConfig> change_set, bool log_kv_only);

}  // namespace veltrin::config
