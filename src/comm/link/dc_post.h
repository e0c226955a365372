// The one way DC packets leave the data communication thread's side for
// the data processing thread: the body is copied into a record of the DC
// inbox's pool and posted under the display-sharing rule of
// ThreadComm::post_data_comm_packet. A post that finds no memory for its
// record is refused and counted.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

class DcPoster {
 public:
  // The DC inbox: alloc returns a record of size bytes (null or
  // std::bad_alloc when out of memory), post queues it; a null post hands
  // the record to ThreadComm::post_data_comm_packet.
  struct Inbox {
    void* (*alloc)(std::size_t size);
    void (*post)(void* record);
  };

  // Posts to the data processing thread's inbox.
  DcPoster();
  explicit DcPoster(Inbox inbox) : inbox_(inbox) {}

  // Copies body (type first) and posts it. True when it was posted; false
  // when refused for want of memory or for a body shorter than its type.
  // Any thread.
  bool post(std::span<const uint8_t> body);

  // Posts refused since construction.
  int64_t refused_count() const { return refused_.load(std::memory_order_relaxed); }

 private:
  Inbox inbox_;
  std::atomic<int64_t> refused_{0};
};

// The process-wide poster on the DC inbox.
DcPoster& dc_poster();

}  // namespace Comm
