// Planter state packets (DC types 34, 35, 36, 45 and 76): sidedress valve,
// swath and variable-rate state to the objects that use them, the in-cab
// switches and the lift inputs.
#pragma once

#include <cstdint>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcBodyHeader;
struct DcSvDataPacket;
struct DcIncabDataPacket;
struct DcPlanterLiftPacket;
}  // namespace ThreadComm

void handle_sv_data(const ModuleEventContext& context, const ThreadComm::DcSvDataPacket& packet, int64_t now_us);
// body: a swath state body (the swath value is the float at byte 48).
void handle_swath_state(const ModuleEventContext& context, const ThreadComm::DcBodyHeader& body);
void handle_variable_rate_state(const ModuleEventContext& context, const ThreadComm::DcBodyHeader& body);
void handle_incab_data(const ModuleEventContext& context, const ThreadComm::DcIncabDataPacket& packet);
void handle_planter_lift_data(const ModuleEventContext& context, const ThreadComm::DcPlanterLiftPacket& packet);
