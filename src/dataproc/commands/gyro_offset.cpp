/*
 * Applies a gyro offset command to the procedure's record. A request first clears the old result,
 * then sets its state and sends the record to the GUI; request 1 also starts the clock and posts a
 * request for the offset.
 */
#include "dataproc/commands/gyro_offset.h"

#include "dataproc/commands/command_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"

void gyro_offset_status_clear(GyroOffsetStatus& status) {
  status.value = 0;
  status.remaining_us = 0;
}

void handle_gyro_offset_command(const DataProcGyroOffsetPacket& packet, GyroOffset& gyro_offset,
                                CommandServices& services) {
  if (opt::d_gyro_offset) {
    debug_printf(DLOG_TS "gyro_offset data_proc r->state=%d received PROC_CMD_GYRO_OFFSET from GUI type=%d\n",
                 get_current_time_us(), static_cast<int>(gyro_offset.record.state), packet.request);
  }
  // The clear leaves the state alone; the cases below each set it, so none survives from the
  // previous request.
  gyro_offset_status_clear(gyro_offset.record);
  gyro_offset.start_us = 0;
  ++gyro_offset.record.state_changes;
  switch (packet.request) {
    case 1: {
      gyro_offset.record.state = kGyroOffsetWaiting;
      gyro_offset.start_us = services.now_us();
      gyro_offset.record.remaining_us = kGyroOffsetAnswerUs;
      auto* request = new ThreadComm::comm_in_srm_gyro_request();
      request->value = packet.value;
      services.post_comm_in(request);
      break;
    }
    case 2:
      gyro_offset.record.state = kGyroOffsetSecondRequest;
      break;
    default:
      gyro_offset.record.state = kGyroOffsetOtherRequest;
      break;
  }
  // Sent last, so the GUI gets the new state, count and time left together.
  services.post_gyro_offset_to_gui(gyro_offset.record);
}
