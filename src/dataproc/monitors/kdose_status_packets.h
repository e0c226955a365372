// The kDose products' status records filled from two data-communication
// packets: the status packet's stabilities, counts, duty cycle and module
// temperatures, and the row modules' speeds of the SRM status packet.
#pragma once

#include "dataproc/monitors/kdose_status.h"
#include "packets/data_comm_packets.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

// Module 0 is the pump module of a kDose, kDose HD or Meridox system; -1 otherwise.
int kdose_pump_module(const veltrin::config::PlanterConfig& config);

// DC_PACKET_TYPE_KDOSE_STATUS (laid out as DcLiquidDiagnosticsPacket);
// pump_module: 0 to 54, or -1 for none.
void kdose_process_status(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet, int pump_module);
// DC_PACKET_TYPE_SRM_STATUS_DATA: every module's speed in both products, feet per second.
void kdose_set_module_speeds(KDoseStatus& status, const ThreadComm::DcBodyHeader& packet);
