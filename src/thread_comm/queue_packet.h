// Class packets: command objects whose memory, node header in front, comes
// from the packet pool of their queue tag. Deleting one releases its memory
// to its pool block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "thread_comm/message_pool.h"

namespace ThreadComm {

// Commands to the data communication thread (comm_in_ packets).
struct data_comm_in_queue_tag {};

// The pool behind the class packets of one queue tag.
template <typename Tag>
PacketPool& queue_packet_pool();

template <typename Tag>
struct QueuePacketOperators {
  static void* operator new(std::size_t size) { return queue_packet_pool<Tag>().alloc_packet(size); }
  static void operator delete(void* payload) { release_packet(payload); }
};

class QueuePacketBase {
 public:
  explicit QueuePacketBase(int32_t type) : type_(type) {}
  virtual ~QueuePacketBase() = default;
  int32_t type() const { return type_; }

 private:
  int32_t type_;
};

template <typename Tag>
class QueuePacket : public QueuePacketBase, public QueuePacketOperators<Tag> {
 public:
  using QueuePacketBase::QueuePacketBase;
  using QueuePacketOperators<Tag>::operator new;
  using QueuePacketOperators<Tag>::operator delete;
};

// The pool of the comm_in_ packets.
PacketPool& packet_alloc();

template <>
inline PacketPool& queue_packet_pool<data_comm_in_queue_tag>() {
  return packet_alloc();
}

using CommInPacket = QueuePacket<data_comm_in_queue_tag>;

// Posts a command to the data communication thread, which deletes it after
// running it.
void post_comm_in(CommInPacket* packet);
CommInPacket* comm_in_wait_pop(int64_t timeout_ms);
// The oldest command, or null; never waits (the data communication thread
// polls once per pass).
CommInPacket* comm_in_pop();

}  // namespace ThreadComm
