// The health-check time stamps of the planter table: unsigned seconds since
// 1970, written in full as unsigned decimals.
#include "config/text/key_tables/config_parts.h"
#include "config/text/key_tables/key_op_rows.h"
#include "config/text/planter_keys/planter_key_ops.h"

namespace veltrin::config {
namespace {

using namespace parts;

const PlanterKeyOps kTimestampOps[] = {
    ORV_KEY_UINT32("healthcheck_timestamp_lintrel", stamps, lintrel),
    ORV_KEY_UINT32("healthcheck_timestamp_krotor", stamps, krotor),
    ORV_KEY_UINT32("healthcheck_timestamp_krotor_noload", stamps, krotor_noload),
    ORV_KEY_UINT32("healthcheck_timestamp_vellox", stamps, vellox),
    ORV_KEY_UINT32("healthcheck_timestamp_system", stamps, system),
    ORV_KEY_UINT32("healthcheck_timestamp_kalvorn", stamps, kalvorn),
    ORV_KEY_UINT32("healthcheck_timestamp_kalvorn_applied_force", stamps, kalvorn_applied_force),
    ORV_KEY_UINT32("healthcheck_timestamp_kalvorn_advanced", stamps, kalvorn_advanced),
    ORV_KEY_UINT32("healthcheck_timestamp_kalvorn_airpurge", stamps, kalvorn_airpurge),
    ORV_KEY_UINT32("healthcheck_timestamp_nimbrel", stamps, nimbrel),
    ORV_KEY_UINT32("healthcheck_timestamp_gps", stamps, gps),
    ORV_KEY_UINT32("healthcheck_timestamp_gyro", stamps, gyro),
    ORV_KEY_UINT32("healthcheck_timestamp_krotor_insecticide", stamps, krotor_insecticide),
    ORV_KEY_UINT32("healthcheck_timestamp_kdose", stamps, kdose),
};

}  // namespace

std::span<const PlanterKeyOps> timestamp_key_ops() { return kTimestampOps; }

}  // namespace veltrin::config
