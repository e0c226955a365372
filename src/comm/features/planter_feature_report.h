// What the planter-feature status record sends: the status packet to the
// data processing thread, the summary to the planter control thread and
// the debug-log line of symbols.
#pragma once

#include <cstdint>
#include <string>

#include "comm/features/planter_features.h"
#include "packets/planter_feature_packets.h"

namespace Comm {

ThreadComm::DcPlanterFeatureStatusPacket feature_status_packet(const PlanterFeatures& features, int64_t time_us);

ThreadComm::PlanterControlFeatureSummaryPacket feature_summary_packet(const PlanterFeatures& features);

// "Planter Features SRM: 1 KV: ~ ..." with every feature's symbols.
std::string feature_log_text(const PlanterFeatures& features);

}  // namespace Comm
