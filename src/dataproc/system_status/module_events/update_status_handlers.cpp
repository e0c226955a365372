/*
 * Handles update reports from the row modules, peripherals and seed sensors. A row-module report
 * also refreshes the connector and row information that it carries, and can request a full reset
 * or end mode 4. Row-module and seed-sensor progress end in the same failure notifier, while a
 * peripheral failure becomes a system event chosen by its kind.
 */
#include "dataproc/system_status/module_events/update_status_handlers.h"

#include <string>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_tk_packets.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kUpdateTestStandMode = 4;

// The system event of a peripheral kind's update failure; 0: none.
constexpr int32_t update_failure_event(int32_t kind) {
  switch (kind) {
    case 1:
      return 300;
    case 2:
      return 301;
    case 3:
      return 500;
    case 4:
      return 600;
    case 5:
      return 700;
    case 6:
      return 800;
    default:
      return 0;
  }
}

// Connector statuses are printed unsigned and row codes signed, so the same byte 0xFF reads 255 in
// the first list and -1 in the second.
std::string rum_update_trace(const ThreadComm::DcRumUpdateStatusPacket& packet) {
  std::string text =
      "data_proc received DC_PACKET_TYPE_RUM_UPDATE_STATUS p_c=" + std::to_string(packet.progress_percent) +
      " u_t=" + std::to_string(packet.not_rum_update) + " tk_status";
  for (const uint8_t status : packet.connector_status) {
    text += ' ';
    text += std::to_string(status);
  }
  text += " row_status";
  for (const uint8_t code : packet.row_codes) {
    text += ' ';
    text += std::to_string(static_cast<int8_t>(code));
  }
  return text;
}

}  // namespace

void handle_rum_update_status(const ModuleEventContext& context, const ThreadComm::DcRumUpdateStatusPacket& packet) {
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), rum_update_trace(packet).c_str());
  // A full reset is requested only if the system was already ready with seed monitoring on.
  if (system_info().system_status == 2 && context.services.seed_monitoring()) context.state.reset_all_pending = 1;
  if (context.state.system_mode == kUpdateTestStandMode) system_info().set_system_mode(0);
  context.services.process_tk_info(packet.connector_status);
  context.services.process_system_info_row_status(0, packet.row_codes);
  // The notifier receives the flag's address, so it can write the field-map stop request itself.
  context.services.notify_rum_update_failure(packet.progress_percent, &context.state.field_map_stop_request,
                                             packet.not_rum_update);
}

void handle_periph_update_failure(const ModuleEventContext& context,
                                  const ThreadComm::DcPeriphUpdateFailurePacket& packet) {
  // Kinds without an event of their own map to 0 and are dropped silently. Kind 3 with index 2,
  // for example, posts event 500 with 2 as its second argument.
  if (const int32_t event = update_failure_event(packet.code); event != 0)
    context.outputs.post_event(event, packet.index, true, 1, "");
}

void handle_srm_gm_update_status(const ModuleEventContext& context, const ThreadComm::DcSrmSensorUpdatePacket& packet) {
  // The constant 1 takes the place of the not_rum_update value that a row-module report supplies.
  context.services.notify_rum_update_failure(packet.progress, &context.state.field_map_stop_request, 1);
}
