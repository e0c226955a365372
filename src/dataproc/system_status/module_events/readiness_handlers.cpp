/*
 * Applies the module network's ready and reset reports to the system status and mode, and leaves
 * requests such as reset_all_pending in the shared event state. Status 2 is the ready state that
 * ready_system() tests: the ready handlers set it, while leaving mode 4 or a connector reset can
 * put it back to 0. handle_ready carries the longest path. It judges the report against the status
 * from before the packet, then stores the row codes and the new status, and runs the reset
 * follow-up last.
 */
#include "dataproc/system_status/module_events/readiness_handlers.h"

#include <cinttypes>
#include <string>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kReadySidedressMode = 2;
constexpr int32_t kReadyRemoteViewerMode = 3;
constexpr int32_t kReadyTestStandMode = 4;
constexpr int32_t kUnexpectedConnectorResetEvent = 308;
constexpr int64_t kScreenshotDelayUs = 5'000'000;
// Bit 3 of the record's flags: the ready report's flag bit 2.
constexpr uint8_t kInfoFlagReadyBit = 0x08;

bool ready_system() { return system_info().system_status == 2; }

std::string ready_trace(const ThreadComm::DcReadyPacket& packet) {
  std::string text =
      "data_proc received DC_PACKET_TYPE_READY reset=" + std::to_string(packet.flags & ThreadComm::kReadyFlagReset) +
      " source=" + std::to_string(packet.source) + " row_status";
  for (const uint8_t code : packet.record) {
    text += ' ';
    // Row codes are printed as signed bytes, so 0xFF appears as -1.
    text += std::to_string(static_cast<int8_t>(code));
  }
  return text;
}

void keep_master_time_offset(const ModuleEventContext& context, int64_t packet_time_us, int64_t now_us) {
  // The offset is what must be added to packet time to get local time: packet 1,000,000 and local
  // 1,500,000 give 500,000. It is negative when the packet's clock is ahead.
  const int64_t offset = now_us - packet_time_us;
  context.state.master_time_offset_us = offset;
  if (opt::d_remote_comm != 0 || opt::d_detailed_log != 0)
    debug_printf(DLOG_TS "Master time of %" PRId64 " is being adjusted to %" PRId64 " by adding %" PRId64 ".\n",
                 get_current_time_us(), packet_time_us, now_us, offset);
}

void return_to_planting_mode(const ModuleEventContext& context) {
  system_info().set_system_mode(0);
  context.state.reset_all_pending = 1;
  context.state.tk_reset_pending = 1;
  if (opt::d_reset != 0 || opt::d_detailed_log != 0)
    debug_printf(DLOG_TS "RESET: TK reset triggered due to changing to CX mode\n", get_current_time_us());
  // With status 0, ready_system() stays false until a later report sets 2. handle_ready returns
  // straight after this call, so the report that ends mode 4 does not itself make the system
  // ready.
  system_info().set_system_status(0);
}

void post_screenshot_schedule(const ModuleEventContext& context) {
  GuiScheduleScreenshotsPacket packet{};
  packet.type = GUI_DATA_IN_SCHEDULE_SCREENSHOTS;
  packet.delay_us = kScreenshotDelayUs;
  context.outputs.post_gui_block(&packet, sizeof packet);
}

// The rest of a ready report that says the modules were just reset.
void after_module_reset(const ModuleEventContext& context, const ThreadComm::DcReadyPacket& packet, int64_t now_us) {
  const ModuleEventState& state = context.state;
  ModuleEventServices& services = context.services;
  state.last_ready_time_us = now_us;
  // The request has to be read before the next line clears it; row statistics are cleared only if
  // a communication reset was pending.
  if (state.comm_reset_pending == 1) services.clear_row_statistics();
  state.comm_reset_pending = 0;
  state.field_changed = 0;
  services.population_update_set_point(1);
  services.population_send(1);
  services.live_seed_reset();
  // The sensor configuration check is skipped only when the source is 0 and the configuration flag
  // is clear. Either a non-zero source or the flag is enough to run it.
  if (packet.source != 0 || (packet.flags & ThreadComm::kReadyFlagConfiguration) != 0) {
    services.check_srm_seed_sensor_config(packet.record);
  } else if (opt::d_reset != 0 || opt::d_detailed_log != 0 || opt::d_tessikconn != 0) {
    debug_printf(DLOG_TS "RESET: skipping notify_user_of_wrong_rows because tessik_conn no config yet\n",
                 get_current_time_us());
  }
  post_screenshot_schedule(context);
}

}  // namespace

void handle_ready(const ModuleEventContext& context, const ThreadComm::DcReadyPacket& packet, int64_t now_us) {
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), ready_trace(packet).c_str());
  const ModuleEventState& state = context.state;
  if (state.system_mode == kReadyRemoteViewerMode) keep_master_time_offset(context, packet.header.time, now_us);
  const bool reset = (packet.flags & ThreadComm::kReadyFlagReset) != 0;
  // This test must come before set_system_status(2) below, because it asks whether the system was
  // ready before this report. A reset report that arrives while the status is still 0 therefore
  // raises no event.
  if (reset && ready_system() && context.services.seed_monitoring() && system_info().seed_source() == 0) {
    context.outputs.post_event(kUnexpectedConnectorResetEvent, 0, true, 1, "");
    state.reset_all_pending = 1;
  }
  // Mode 4 ends here: the report's row codes are not processed and status 2 is not set.
  if (state.system_mode == kReadyTestStandMode) {
    return_to_planting_mode(context);
    return;
  }
  context.services.process_system_info_row_status(packet.source, packet.record);
  system_info_data& info = system_info();
  info.set_system_status(2);
  const bool ready_bit = (packet.flags & ThreadComm::kReadyFlagLegacyDemo) != 0;
  // Only bit 3 changes and the other flags are kept: 0x01 becomes 0x09 when the report has the
  // bit, and 0x09 goes back to 0x01 when it does not.
  info.flags = static_cast<uint8_t>(ready_bit ? (info.flags | kInfoFlagReadyBit) : (info.flags & ~kInfoFlagReadyBit));
  context.services.down_force_config_step(1);
  if (reset) after_module_reset(context, packet, now_us);
}

// In the ready state without seed monitoring the packet has no effect. With seed monitoring a full
// reset is requested, and in demo mode a connector reset too. The status drop and the field-map
// stop below depend on seed source 0, whether or not the system was ready.
void handle_tk_reset(const ModuleEventContext& context) {
  const ModuleEventState& state = context.state;
  const bool seed_monitoring = context.services.seed_monitoring();
  if (ready_system()) {
    if (!seed_monitoring) return;
    state.reset_all_pending = 1;
    if (system_info().demo_mode()) {
      if (opt::d_reset != 0 || opt::d_detailed_log != 0)
        debug_printf(DLOG_TS "RESET: TK reset triggered due to DC_PACKET_TYPE_TK_RESET and is_demo_mode_active()\n",
                     get_current_time_us());
      state.tk_reset_pending = 1;
    }
  }
  if (seed_monitoring && system_info().seed_source() == 0) {
    system_info().set_system_status(0);
    state.field_map_stop_request = 1;
  }
}

void handle_cx_ready(const ModuleEventContext& context) {
  // Peripheral information is cleared only on entry to mode 4; a repeated report in that mode
  // keeps what has been collected since.
  if (context.state.system_mode != kReadyTestStandMode) {
    system_info().set_system_mode(kReadyTestStandMode);
    context.services.reset_peripheral_info();
  }
  system_info().set_system_status(2);
  context.services.test_stand_ready();
}

void handle_lnm_ready(const ModuleEventContext& context, int64_t now_us) {
  // Outside mode 2 the report is dropped before it can touch the status or the pending flags.
  if (context.state.system_mode != kReadySidedressMode) return;
  system_info().set_system_status(2);
  context.services.reset_peripheral_info();
  context.state.last_ready_time_us = now_us;
  context.state.comm_reset_pending = 0;
  context.state.field_changed = 0;
}

void handle_modules_reset(const ModuleEventContext& context) {
  context.services.reset_peripheral_info();
  // The block sent to the GUI is nothing but its type number.
  const int32_t type = GUI_DATA_IN_PERIPH_CONFIG_CLEAR;
  context.outputs.post_gui_block(&type, sizeof type);
  if (context.services.kalvorn_down_force()) context.outputs.add_down_force_control_tile();
}

void handle_planter_control_status(const ModuleEventContext& context,
                                   const ThreadComm::DcPlanterControlStatusPacket& packet) {
  // The flag is only ever raised here; a packet with status 0 leaves an earlier 1 in place.
  if (packet.status != 0) context.state.planter_control_status = 1;
}
