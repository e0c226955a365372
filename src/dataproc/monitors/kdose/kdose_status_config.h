// The kDose products' status records against the configuration and the
// planter's module map: the full reset, the reset of one product, the
// application of a configuration, the mapping of modules to sections, and
// the copy of both records posted to the GUI.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/monitors/kdose/kdose_status.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config
struct system_info_data;

using KDoseSectionRates = std::array<float, kKDoseStatusSections>;

// Zeroes both records, keeping each section's manual rate (on the first
// reset the configured `section_manual_rate`), applies the configuration
// and posts the records.
void kdose_reset(KDoseStatus& status, const veltrin::config::PlanterConfig& config, const system_info_data& info,
                 int64_t now_us);
// Clears a product's states, figures, sections, rows and modules; rates,
// when given, become the sections' manual rates.
void kdose_reset_product(KDoseProductStatus& product, const KDoseSectionRates* rates);
// Sections, row assignment, targets and manual mode of the configured
// products; the products the configuration drops are reset, rates kept.
void kdose_apply_config(KDoseStatus& status, const veltrin::config::PlanterConfig& config, const system_info_data& info,
                        int64_t now_us);
// Each section's first row and module from the modules' rows and present bits.
void kdose_map_modules(KDoseStatus& status, const system_info_data& info);

// Posts both records to the GUI now.
void kdose_post_gui_status(KDoseStatus& status, int64_t now_us);
// Posts them when they changed and more than 100 ms passed since the last post.
void kdose_post_gui_status_throttled(KDoseStatus& status, int64_t now_us);
