#include "config/edits/planter_edits.h"

#include "config/limits/limit_tables.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_PLANTER_FIELD_EDITS)

}  // namespace veltrin::config
