// What the kDose tiles and screens show of a product's status record: the
// rows it charts with their states and rates, the figures of its first
// sections, its applied rate, whether it applies, and the average flow
// stability of its running modules.
#pragma once

#include <cstdint>

#include "packets/kdose_status_record.h"

namespace Gui {

// The first kDose sections the tiles show side by side.
inline constexpr int kKDoseShownSections = 4;

// 0 for a product that is not enabled; else its flow state (the monitor's
// for a Meridox product), 1 while none is evaluated.
uint8_t kdose_product_state(const KDoseProductStatus& product, bool meridox);
// Rows 0 to the last row assigned to a section.
int kdose_row_count(const KDoseProductStatus& product);
// 0 for a row without a section; else its flow state (the monitor's for a
// Meridox product), 1 while none is evaluated.
uint8_t kdose_row_state(const KDoseProductStatus& product, int row, bool meridox);
// The row's monitored rate for a Meridox product, else its module's applied
// rate; gallons per acre.
float kdose_row_rate(const KDoseProductStatus& product, int row, bool meridox);
// The applied rate and the target of a section's first row; -1 beyond the
// product's sections.
float kdose_section_rate(const KDoseProductStatus& product, int section);
float kdose_section_target(const KDoseProductStatus& product, int section);
// The pump's applied rate, or a Meridox product's measured average.
float kdose_applied_rate(const KDoseProductStatus& product, bool meridox);
// Some module of the product runs.
bool kdose_applying(const KDoseProductStatus& product);
// The mean flow stability in percent of the running modules with a positive
// rate, rounded; -1 for none.
int kdose_average_flow_stability(const KDoseProductStatus& product);

}  // namespace Gui
