// What the meter test-stand link tells the test stand's row-module
// driver: every test-stand command after the link has handled it, and
// whether the meter motor runs, from each status reply. Data
// communication thread only.
#pragma once

#include "thread_comm/queue_packet.h"

namespace Comm {

class CxStand {
 public:
  virtual ~CxStand() = default;

  // A command of the COMM_IN_SUB_CX family; only the motor command acts.
  virtual void handle_motor_command(const ThreadComm::CommInPacket& command) = 0;
  // Bit 1 of the first status byte of the test stand (the meter motor runs).
  virtual void set_motor_on(int on) = 0;
};

}  // namespace Comm
