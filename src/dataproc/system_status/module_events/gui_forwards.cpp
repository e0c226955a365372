/*
 * Takes module reports and passes them on, mostly towards the GUI. Fixed-size reports are filled
 * into a zeroed local packet and posted through the outputs with their size. Raw receiver text
 * varies in length, so it is checked and handed to the services as a string. Some reports also
 * feed a service: the device table goes to the chain break check, and the flow reducer and blower
 * packets update their readings. The version report is only logged and stored here.
 */
#include "dataproc/system_status/module_events/gui_forwards.h"

#include <new>
#include <utility>

#include "dataproc/system_status/module_events/module_event_services.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_status_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr std::size_t kRawGpsLengthOffset = 16;
constexpr std::size_t kRawGpsEndOffset = 20;
constexpr std::size_t kRawGpsTextOffset = 24;
constexpr float kBlowerFullScale = 34.6f;
constexpr float kBlowerRawMax = 65535.0f;

}  // namespace

void post_gui_raw_gps_text(std::string text, int32_t end) {
  // The packet holds a std::string, so it is constructed in the inbox's memory with placement new
  // rather than copied in as bytes. After the post this function no longer touches it.
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiRawGpsTextPacket));
  auto* packet = new (memory) GuiRawGpsTextPacket{GUI_DATA_IN_TEXT_LINE, end, std::move(text)};
  ThreadComm::gui_in_post(packet);
}

void handle_raw_gps_data(const ModuleEventContext& context, const ThreadComm::DcBodyHeader& body) {
  const auto length = ThreadComm::dc_body_field<int32_t>(body, kRawGpsLengthOffset);
  const auto end = ThreadComm::dc_body_field<int32_t>(body, kRawGpsEndOffset);
  // Checked before the length becomes a size, since a negative value would turn into a huge one.
  // 4096 passes and 4097 is dropped; 0 passes too, so an empty text can still carry its end flag.
  if (length < 0 || length > kRawGpsTextMax) {
    if (opt::d_gps != 0) debug_printf(DLOG_TS "Raw GPS text of %d bytes dropped\n", get_current_time_us(), length);
    return;
  }
  // The offset counts from the start of the header, not from its end.
  const char* text = reinterpret_cast<const char*>(&body) + kRawGpsTextOffset;
  context.services.post_gui_raw_gps(std::string(text, static_cast<std::size_t>(length)), end);
}

void handle_active_periph_config(const ModuleEventContext& context, const ThreadComm::DcSrmDeviceTablePacket& packet) {
  GuiActivePeriphConfigPacket forward{};
  forward.type = GUI_DATA_IN_ACTIVE_PERIPH_CONFIG;
  // Keeps the copy below within the GUI packet's table if either size changes.
  static_assert(sizeof forward.table == sizeof packet.table);
  std::copy(std::begin(packet.table), std::end(packet.table), std::begin(forward.table));
  context.outputs.post_gui_block(&forward, sizeof forward);
  context.services.report_daisy_chain_break(packet.table);
}

void handle_dug_versions(const ModuleEventContext& context, const ThreadComm::DcDugVersionsPacket& packet) {
  debug_printf(DLOG_TS
               "data_proc received DC_PACKET_TYPE_DUG_VERSIONS from data_comm software=%d.%d.%d bootloader=%d.%d "
               "hardware=%d\n",
               get_current_time_us(), packet.software[0], packet.software[1], packet.software[2], packet.bootloader[0],
               packet.bootloader[1], packet.hardware);
  context.services.store_dug_versions(packet);
}

void handle_flow_reducer_status(const ModuleEventContext& context, const ThreadComm::DcSrmFlowReducerPacket& packet) {
  context.services.update_flow_reducer_reading(packet);
  GuiFlowReducerStatusPacket forward{};
  forward.type = GUI_DATA_IN_FLOW_REDUCER_STATUS;
  forward.status[0] = packet.position;
  forward.status[1] = packet.pressure_a;
  forward.status[2] = packet.pressure_b;
  context.outputs.post_gui_block(&forward, sizeof forward);
}

void handle_blower_control_status(const ModuleEventContext& context,
                                  const ThreadComm::DcSrmBlowerControlPacket& packet) {
  context.services.update_blower_reading(packet);
  GuiBlowerStatusPacket forward{};
  forward.type = GUI_DATA_IN_BLOWER_CONTROL_STATUS;
  // Scales the raw 16-bit range to 0 to 34.6: 32768 gives about 17.3.
  forward.value = static_cast<float>(packet.pressure) * kBlowerFullScale / kBlowerRawMax;
  // Spreads bits 0 to 2 over separate flags: 5 (binary 101) gives 1, 0, 1.
  for (int bit = 0; bit < 3; ++bit) forward.flags[bit] = (packet.flags >> bit) & 1;
  context.outputs.post_gui_block(&forward, sizeof forward);
}
