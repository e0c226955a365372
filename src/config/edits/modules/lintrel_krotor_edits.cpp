#include "config/edits/modules/lintrel_krotor_edits.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_LINTREL_FIELD_EDITS)
ORV_DEFINE_FIELD_EDITS(ORV_KROTOR_FIELD_EDITS)

}  // namespace veltrin::config
