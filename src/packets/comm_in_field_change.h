// The data communication thread's command carrying the selected field
// (client name, farm name, field) after the selection or the demo flag
// changed. The thread deletes it after running it.
#pragma once

#include <cstdint>

#include "ClientFarmFieldConfig.pb.h"
#include "packets/comm_in_packets.h"
#include "thread_comm/queue_packet.h"

namespace ThreadComm {

class comm_in_field_change : public CommInPacket {
 public:
  explicit comm_in_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected)
      : CommInPacket(COMM_IN_FIELD_CHANGE), selected_(selected) {}

  const veltrin::protobuf::ClientFarmFieldSingleConfig& selected() const { return selected_; }

 private:
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_;
};

}  // namespace ThreadComm
