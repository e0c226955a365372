// The module network's readiness and resets (DC types 11, 12, 22, 55, 83
// and 114): system status and mode, the reset requests of the cycle and
// the notices that follow a module reset.
#pragma once

#include <cstdint>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcReadyPacket;
struct DcPlanterControlStatusPacket;
}  // namespace ThreadComm

void handle_ready(const ModuleEventContext& context, const ThreadComm::DcReadyPacket& packet, int64_t now_us);
void handle_tk_reset(const ModuleEventContext& context);
void handle_cx_ready(const ModuleEventContext& context);
void handle_lnm_ready(const ModuleEventContext& context, int64_t now_us);
void handle_modules_reset(const ModuleEventContext& context);
void handle_planter_control_status(const ModuleEventContext& context,
                                   const ThreadComm::DcPlanterControlStatusPacket& packet);
