/*
 * Turns shared records into length-prefixed blocks and carries them from the producers to the
 * sender thread. remote_display_send checks a record, copies it behind its size word and posts it
 * to the inbox. The consumer pops it, takes the number of bytes to stream from
 * remote_record_stream_length and hands the block back with remote_queue_release.
 */
#include "companion/display_sharing/remote_queue.h"

#include <cstring>
#include <span>

#include "companion/display_sharing/stream_types.h"
#include "companion/remote_display.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_log_text.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"
#include "thread_comm/inbox.h"
#include "thread_comm/message_pool.h"

namespace {

struct RemoteQueue {
  PacketPool pool;
  Inbox inbox;
};

// Lives for the whole process, never destroyed.
RemoteQueue& remote_queue() {
  static RemoteQueue* queue = new RemoteQueue;
  return *queue;
}

uint32_t record_size(const uint8_t* record) {
  uint32_t size = 0;
  std::memcpy(&size, record, sizeof size);
  return size;
}

}  // namespace

uint8_t* remote_display_alloc_packet(int32_t type, uint32_t size) {
  if (opt::d_remote_comm != 0) {
    debug_printf(DLOG_TS "Pushing packet type=%d (%s), size=%d to remote queue\n", get_current_time_us(), type,
                 ThreadComm::dc_packet_type_name(type), static_cast<int>(size));
  }
  // The block holds the 4-byte size word and the record: a 12-byte record takes 16 bytes, its size
  // word says 12 and remote_record_stream_length gives 16.
  auto* record = static_cast<uint8_t*>(remote_queue().pool.alloc_packet(sizeof size + size));
  std::memcpy(record, &size, sizeof size);
  return record;
}

void remote_queue_push(uint8_t* record) { remote_queue().inbox.post(record); }

uint8_t* remote_queue_pop() { return static_cast<uint8_t*>(remote_queue().inbox.pop()); }

uint8_t* remote_queue_pop_wait(int64_t timeout_ms) {
  Inbox& inbox = remote_queue().inbox;
  if (void* record = inbox.pop()) return static_cast<uint8_t*>(record);
  inbox.event().wait(timeout_ms);
  // Resetting before the last pop, not after it, keeps a signal that arrives in between set for
  // the next wait.
  inbox.event().reset();
  return static_cast<uint8_t*>(inbox.pop());
}

void remote_queue_wake() { remote_queue().inbox.event().set(); }

void remote_queue_release(uint8_t* record) { release_packet(record); }

std::size_t remote_record_stream_length(const uint8_t* record) { return sizeof(uint32_t) + record_size(record); }

int remote_display_send(std::span<const uint8_t> record) {
  const int32_t type = ThreadComm::dc_body_type(record);
  // A record that no viewer could size is refused before a block is taken, and the caller gets 0;
  // a result of 1 means queued, not yet sent.
  if (!remote_display_record_is_sizable(type, record.size())) {
    if (opt::d_remote_comm != 0) {
      debug_printf(DLOG_TS "Not sharing packet type=%d (%s), size=%d: no viewer can size it\n",
                   get_current_time_us(), type, ThreadComm::dc_packet_type_name(type),
                   static_cast<int>(record.size()));
    }
    return 0;
  }
  const auto size = static_cast<uint32_t>(record.size());
  uint8_t* block = remote_display_alloc_packet(type, size);
  std::memcpy(block + sizeof size, record.data(), size);
  if (opt::d_remote_comm != 0 && opt::d_dump != 0) {
    debug_log_text(DLOG_TS "Remote: { %s }\n", get_current_time_us(), record);
  }
  remote_queue_push(block);
  return 1;
}
