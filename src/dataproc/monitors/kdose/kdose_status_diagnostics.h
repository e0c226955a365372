// The kDose products' status records from the module diagnostics packet:
// module states, flows, rates and pressures, the rows' applied and
// monitored figures, and the volumes delivered since the previous packet.
#pragma once

#include <cstdint>

#include "dataproc/monitors/kdose/kdose_status.h"
#include "packets/data_comm_packets.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config
struct system_info_data;

// DC_PACKET_TYPE_KDOSE_DIAGNOSTICS (laid out as DcLiquidStatusPacket), at
// data-processing time now_us.
void kdose_process_diagnostics(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet,
                               const veltrin::config::PlanterConfig& config, int64_t now_us,
                               const system_info_data& info);
