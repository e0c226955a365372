// The commands a kDose control screen posts to the data processing thread,
// taken off its inbox.
#pragma once

#include <vector>

#include "ConnectCommands.pb.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {

// What the screen posted to the data processing thread.
struct ControlCommands {
  std::vector<DataProcCalibrationPacket> calibrations;
  std::vector<veltrin::protobuf::SystemCommand> system;
  std::vector<veltrin::protobuf::VariableRateCommand> rates;
  std::vector<veltrin::protobuf::SwathCommand> swath;
};

inline ControlCommands take_control_commands() {
  ControlCommands taken;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type == PROC_CMD_START_CALIBRATION || type == PROC_CMD_CANCEL_CALIBRATION) {
      taken.calibrations.push_back(*static_cast<const DataProcCalibrationPacket*>(packet));
    } else if (type == PROC_CMD_SYSTEM_COMMAND) {
      taken.system.push_back(static_cast<SystemCommandPacket*>(packet)->command);
    } else if (type == PROC_CMD_VARIABLE_RATE_COMMAND) {
      taken.rates.push_back(static_cast<VariableRateCommandPacket*>(packet)->command);
    } else if (type == PROC_CMD_SWATH_COMMAND) {
      taken.swath.push_back(static_cast<SwathCommandPacket*>(packet)->command);
    }
    release_data_proc_packet(packet);
  }
  return taken;
}

}  // namespace Gui::test
