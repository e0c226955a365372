/*
 * Runs the disk side of data logging: packets are popped from the inbox one at a time, turned into
 * calls on a DataLogFiles that lives on this thread's stack, and released. The loop runs until a
 * stop is requested, then empties the inbox without waiting and closes what is left open.
 */
#include "datalog/data_logging_thread.h"

#include "datalog/data_log_files.h"
#include "datalog/data_log_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

StopFlag& data_logging_stop_flag() {
  // Made on first use, which C++ guarantees to happen once even when several threads ask together.
  static StopFlag flag;
  return flag;
}

void data_logging_request_stop() { data_logging_stop_flag().request(); }

bool data_logging_stop_requested() { return data_logging_stop_flag().requested(); }

namespace {

// Runs one packet of the inbox and releases it.
void handle_data_log_packet(DataLogFiles& files, void* payload) {
  const auto* packet = static_cast<const DataLogPacket*>(payload);
  if (opt::d_logging) debug_printf(DLOG_TS "LOGGING: received cmd type %i\n", get_current_time_us(), packet->type);
  const std::string name(packet->name());
  switch (packet->type) {
    case LOGGING_IN_OPEN:
      files.data_log_open(name, packet->flags);
      break;
    case LOGGING_IN_CLOSE:
      files.data_log_close(name);
      break;
    case LOGGING_IN_WRITE:
      files.data_log_write(name, packet->text());
      break;
    default:
      debug_printf(DLOG_TS "LOGGING: received invalid command type %i\n", get_current_time_us(), packet->type);
      break;
  }
  // The release comes last, as packet->text() is a view into this memory and is read during the
  // write.
  release_packet(payload);
}

}  // namespace

gpointer data_logging_thread(gpointer) {
  DataLogFiles files;
  while (!data_logging_stop_requested()) {
    // A pop that yields no packet just leads back to the check of the stop flag.
    if (void* packet = ThreadComm::logging_in_wait_pop()) handle_data_log_packet(files, packet);
  }
  // Every other thread has ended by now: what they posted last still lands.
  while (void* packet = ThreadComm::logging_in_pop()) handle_data_log_packet(files, packet);
  debug_printf(DLOG_TS "Closing logging thread\n", get_current_time_us());
  files.close_all();
  return nullptr;
}
