#include "config/edits/population_edits.h"

#include "config/limits/limit_tables.h"
#include "config/limits/population_limits.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_POPULATION_FIELD_EDITS)

}  // namespace veltrin::config
