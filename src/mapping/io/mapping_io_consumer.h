// Hands the mapping I/O thread its packets one at a time, coalescing what
// waits together: only the newest tractor location is kept and goes first,
// and a second write of a tile still waiting in the same slot is dropped.
// Set map, streaming state, stop and unknown packets are barriers that
// nothing posted later overtakes.
#pragma once

#include <deque>

#include "thread_comm/mapping_io_inbox.h"

namespace veltrin::mapping {

class MappingIoConsumer {
 public:
  MappingIoConsumer() = default;
  MappingIoConsumer(const MappingIoConsumer&) = delete;
  MappingIoConsumer& operator=(const MappingIoConsumer&) = delete;
  // Deletes the packets taken and not handed out.
  ~MappingIoConsumer();

  // The next packet to handle, waiting for one when none is there; the
  // caller deletes it.
  ThreadComm::MappingIoInPacket* next_packet();

 private:
  // True when a write of the same slot and tile is held already.
  bool holds_same_write(const ThreadComm::MappingIoInPacket& write) const;

  bool drain_ = true;
  std::deque<ThreadComm::MappingIoInPacket*> held_;
};

}  // namespace veltrin::mapping
