/*
 * Gives every thread one pool and one queue for log records: callers allocate, fill and post, and
 * the writer pops in queue order. Control records take the same queue, so a switch takes effect at
 * its place among the lines.
 */
#include "debuglog/debug_log.h"

#include "platform/clock.h"
#include "thread_comm/inbox.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/packet_header.h"

namespace {

// Built once and never freed: any thread may post until the process ends.
Inbox& debug_log_queue() {
  static Inbox* queue = new Inbox;
  return *queue;
}

PacketPool& debug_log_pool() {
  static PacketPool* pool = new PacketPool;
  return *pool;
}

}  // namespace

void debug_log_post_control(DebugLogType type) {
  // The size counts the node header, though the returned pointer is already past it.
  auto* record = static_cast<DebugLogRecord*>(debug_log_alloc(sizeof(PacketHeader) + sizeof(DebugLogRecord)));
  record->type = type;
  debug_log_post(record);
}

void* debug_log_alloc(std::size_t size) { return debug_log_pool().alloc_record(size); }

void debug_log_post(void* record) { debug_log_queue().post(record); }

DebugLogRecord* debug_log_pop() {
  return static_cast<DebugLogRecord*>(debug_log_queue().pop_wait(Inbox::kWaitForever));
}

DebugLogRecord* debug_log_pop_within(int64_t timeout_ms) {
  return static_cast<DebugLogRecord*>(debug_log_queue().pop_wait(timeout_ms));
}

void debug_log_timestamp(const char* name) {
  // The line is stamped with wall-clock time, but the value is monotonic: 1234567 us prints as
  // 1234ms.
  debug_printf(DLOG_TS "+++ TS: %s = %" PRId64 "ms\n", get_current_time_us(), name, get_monotonic_time_us() / 1000);
}

void debug_log_set_detailed(bool on) { debug_log_post_control(on ? DEBUG_LOG_DETAILED_ON : DEBUG_LOG_DETAILED_OFF); }
