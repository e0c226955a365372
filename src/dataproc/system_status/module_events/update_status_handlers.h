// Firmware update reports (DC types 14, 15 and 101): the row modules'
// update status, a peripheral's update failure and the seed sensors'
// update progress.
#pragma once

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcRumUpdateStatusPacket;
struct DcPeriphUpdateFailurePacket;
struct DcSrmSensorUpdatePacket;
}  // namespace ThreadComm

void handle_rum_update_status(const ModuleEventContext& context, const ThreadComm::DcRumUpdateStatusPacket& packet);
void handle_periph_update_failure(const ModuleEventContext& context,
                                  const ThreadComm::DcPeriphUpdateFailurePacket& packet);
void handle_srm_gm_update_status(const ModuleEventContext& context, const ThreadComm::DcSrmSensorUpdatePacket& packet);
