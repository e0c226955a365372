#include "dataproc/monitors/krotor/krotor_insecticide_applied.h"

#include <cmath>
#include <cstddef>

static_assert(kProductRows == kKRotorInsecticideRows);

void krotor_insecticide_applied_rows(const KRotorInsecticideStatus& status,
                                     std::array<InsecticideRowStatus, kProductRows>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const KRotorInsecticideRow& meter = status.rows[r];
    // The targets may come from a sharing display: only a finite positive rate counts.
    const float rate = std::isfinite(meter.vr_target) && meter.vr_target > 0.0f ? meter.vr_target : 0.0f;
    const bool active = (meter.flags & kInsecticideMeterActive) != 0;
    rows[r] = {rate, active && rate > 0.0f ? 1.0f : 0.0f};
  }
}
