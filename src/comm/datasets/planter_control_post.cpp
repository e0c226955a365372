/*
 * Copies a message into a record allocated from the planter control thread's inbox and posts it,
 * or returns false without posting when no record can be had.
 */
#include "comm/datasets/planter_control_post.h"

#include <cstring>
#include <new>

#include "thread_comm/thread_inboxes.h"

namespace Comm {

bool post_to_planter_control(std::span<const uint8_t> body) {
  void* record = nullptr;
  try {
    record = ThreadComm::planter_control_in_alloc(body.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (record == nullptr) return false;
  std::memcpy(record, body.data(), body.size());
  ThreadComm::planter_control_in_post(record);
  return true;
}

}  // namespace Comm
