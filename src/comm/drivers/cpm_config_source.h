// What the control-module driver asks of its configuration messages: the
// operator and configuration commands and the module's J1939 requests
// change what is due; the driver sends the next due message whenever it
// has nothing of its own to send. Data communication thread only.
#pragma once

#include <cstdint>
#include <span>

#include "thread_comm/queue_packet.h"

namespace Comm {

class CpmConfigSource {
 public:
  virtual ~CpmConfigSource() = default;

  // A command of the COMM_IN_SUB_CPM family.
  virtual void handle_command(const ThreadComm::CommInPacket& command) = 0;
  // The data bytes of a J1939 request the module sent.
  virtual void handle_request(std::span<const uint8_t> request_data) = 0;
  // Writes the first due message into packet (group 15, not yet finished
  // for sending) and returns its length; 0 when none is due or it does not
  // fit. all_messages: the driver is enabled and OFF or RUNNING, so every
  // message may go; otherwise only the three broadcast set-up messages.
  virtual int next_message(std::span<uint8_t> packet, bool all_messages) = 0;
};

}  // namespace Comm
