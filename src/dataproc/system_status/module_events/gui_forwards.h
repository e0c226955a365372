// Status reports the data processing thread forwards to the GUI (DC types
// 29, 82, 99, 109 and 115), and the raw receiver text's GUI packet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dataproc/system_status/module_events/module_event_state.h"

namespace ThreadComm {
struct DcBodyHeader;
struct DcSrmDeviceTablePacket;
struct DcDugVersionsPacket;
struct DcSrmFlowReducerPacket;
struct DcSrmBlowerControlPacket;
}  // namespace ThreadComm

// Longer raw receiver text than this is dropped: far above one chunk.
inline constexpr int32_t kRawGpsTextMax = 4096;

// Posts GUI packet 59; the packet owns the text until release_gui_packet.
void post_gui_raw_gps_text(std::string text, int32_t end);

// body: a raw GPS body (length at 16, end flag at 20, text from 24).
void handle_raw_gps_data(const ModuleEventContext& context, const ThreadComm::DcBodyHeader& body);
void handle_active_periph_config(const ModuleEventContext& context, const ThreadComm::DcSrmDeviceTablePacket& packet);
void handle_dug_versions(const ModuleEventContext& context, const ThreadComm::DcDugVersionsPacket& packet);
void handle_flow_reducer_status(const ModuleEventContext& context, const ThreadComm::DcSrmFlowReducerPacket& packet);
void handle_blower_control_status(const ModuleEventContext& context,
                                  const ThreadComm::DcSrmBlowerControlPacket& packet);
