#include "config/edits/swath_control_edits.h"

#include "config/limits/limit_tables.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_SWATH_CONTROL_FIELD_EDITS)

}  // namespace veltrin::config
