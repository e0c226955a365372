/*
 * Copies the type word and the block's bytes into one inbox buffer, so the caller may change its
 * block afterwards.
 */
#include "dataproc/gui_feeds/gui_block_post.h"

#include <cstring>

#include "thread_comm/thread_inboxes.h"

void post_gui_block(int32_t type, const void* block, std::size_t size) {
  auto* packet = static_cast<uint8_t*>(ThreadComm::gui_in_alloc(sizeof(type) + size));
  std::memcpy(packet, &type, sizeof(type));
  if (size > 0) std::memcpy(packet + sizeof(type), block, size);
  ThreadComm::gui_in_post(packet);
}
