/*
 * Turns a calibration id into a start or cancel packet for the data processing inbox, with one
 * helper filling and posting both kinds.
 */
#include "gui/lintrel/setup/lintrel_calibration_commands.h"

#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

void post_lintrel_calibration(int32_t type, int32_t calibration) {
  void* memory = ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket));
  // When no packet memory is available the command is dropped, and the caller is not told.
  if (memory == nullptr) return;
  auto* command = static_cast<DataProcCalibrationPacket*>(memory);
  *command = {type, calibration, 0};
  ThreadComm::data_proc_in_post(command);
}

}  // namespace

void post_lintrel_calibration_start(int32_t calibration) {
  post_lintrel_calibration(PROC_CMD_START_CALIBRATION, calibration);
}

void post_lintrel_calibration_cancel(int32_t calibration) {
  post_lintrel_calibration(PROC_CMD_CANCEL_CALIBRATION, calibration);
}

}  // namespace Gui
