/*
 * Builds each packet as one pool block holding the fixed fields, the name and the text, without
 * terminators, and posts it.
 */
#include "datalog/data_log_packet.h"

#include <cstring>
#include <new>

#include "thread_comm/thread_inboxes.h"

void post_data_log_packet(int32_t type, std::string_view name, int32_t flags, std::string_view text) {
  void* memory = ThreadComm::logging_pool_alloc(sizeof(DataLogPacket) + name.size() + text.size());
  auto* packet = new (memory) DataLogPacket{type, flags, name.size(), text.size()};
  char* bytes = reinterpret_cast<char*>(packet + 1);
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!name.empty()) std::memcpy(bytes, name.data(), name.size());
  if (!text.empty()) std::memcpy(bytes + name.size(), text.data(), text.size());
  ThreadComm::logging_in_post(packet);
}
