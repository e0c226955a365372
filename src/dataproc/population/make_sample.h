// Building one population sample from a seed record: for row 0 to 53 the
// row's seeds, counting time and status bits, with the ground distance
// scaled by the rate factor of the row's drive; for any other index the
// planter's seeds over its counting time, never scaled.
#pragma once

#include "dataproc/population/population_sample.h"

namespace veltrin::config {
class PlanterConfig;
}

class DriveRateTable;
class RowSeedRecord;

// rate_source 1 takes the factor of the row's drive section whenever it
// has a rate; rate_source 0 only under auto-target with mode 1 and drives
// in use; any other source has no factor. A sample with a number that is
// not finite is invalid.
PopulationSample make_sample(const RowSeedRecord& record, const veltrin::config::PlanterConfig& config, int row,
                             bool skip_rate_scale, int mode, int rate_source, const DriveRateTable& table);
