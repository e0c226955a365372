// Rows of a kDose status record as the tiles' tests want them: assigned to
// a section, in a flow state (the rate's and the monitor's), at one applied
// and monitored rate.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/kdose_status_record.h"

namespace Gui::test {

inline void kdose_test_row(KDoseProductStatus& product, int row, uint8_t state, float rate, int section = 0) {
  KDoseRowStatus& entry = product.rows[static_cast<std::size_t>(row)];
  entry.section = section;
  entry.state_rate = state;
  entry.state_monitor = state;
  entry.module_rate = rate;
  entry.monitor_value = rate;
}

}  // namespace Gui::test
