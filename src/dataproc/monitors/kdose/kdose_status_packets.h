// The kDose products' status records filled from three data-communication
// packets: the status packet's stabilities, counts, duty cycle and module
// temperatures, the row modules' speeds of the SRM status packet, and the
// modes, tests and section targets of the variable-rate state.
#pragma once

#include "dataproc/monitors/kdose/kdose_status.h"
#include "packets/data_comm_packets.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config
struct system_info_data;

// Module 0 is the pump module of a kDose, kDose HD or Meridox system; -1 otherwise.
int kdose_pump_module(const veltrin::config::PlanterConfig& config);

// DC_PACKET_TYPE_KDOSE_STATUS (laid out as DcLiquidDiagnosticsPacket);
// pump_module: 0 to 54, or -1 for none.
void kdose_process_status(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet, int pump_module);
// DC_PACKET_TYPE_SRM_STATUS_DATA: every module's speed in both products, feet per second.
void kdose_set_module_speeds(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet);
// DC_PACKET_TYPE_VARIABLE_RATE_STATE (DcVrReportPacket): modes, the tests
// under way, and each row's and module's targets from its section's entry.
void kdose_process_vr_state(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet,
                            const veltrin::config::PlanterConfig& config, const system_info_data& info);
