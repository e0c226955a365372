// A module's notification (DC type 13): system events, popups, the SRM
// event handler and the requests of a connector memory failure.
#pragma once

#include <cstdint>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcNotificationPacket;
}

void handle_notification(const ModuleEventContext& context, const ThreadComm::DcNotificationPacket& packet);
