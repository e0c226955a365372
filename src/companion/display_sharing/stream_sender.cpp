#include "companion/display_sharing/stream_sender.h"

#include <array>
#include <cstring>

#include "companion/display_sharing/link_state.h"
#include "companion/display_sharing/remote_queue.h"
#include "companion/display_sharing/socket_io.h"
#include "companion/remote_display.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"

namespace {

constexpr int kCompressionLevel = 1;
constexpr int64_t kQueueWaitMs = 5000;

}  // namespace

StreamSender::~StreamSender() { end(); }

bool StreamSender::start() {
  stream_ = z_stream{};
  const int result = deflateInit(&stream_, kCompressionLevel);
  started_ = result == Z_OK;
  if (!started_) {
    debug_printf(DLOG_TS "ERROR: Failed to initialize compression (%d)\n", get_current_time_us(), result);
  }
  return started_;
}

void StreamSender::end() {
  if (started_) deflateEnd(&stream_);
  started_ = false;
}

bool StreamSender::take_clients(const RemoteClients& snapshot) {
  for (std::size_t slot = 0; slot < snapshot.slots.size(); ++slot) {
    if (snapshot.slots[slot] == -1 || snapshot.slots[slot] == clients_.slots[slot]) continue;
    if (opt::d_remote_comm != 0) {
      debug_printf(DLOG_TS "Restarting compression due to client connect\n", get_current_time_us());
    }
    remote_display_deflate_and_send(Z_FINISH);
    send_pending();
    end();
    if (!start()) return false;
    break;
  }
  clients_ = snapshot;
  running_ = 0;
  return true;
}

void StreamSender::send_record(const uint8_t* bytes, std::size_t length, bool more_waiting) {
  const std::size_t total = running_ + length;
  const int flush = total < kRemoteDisplayChunkSize && more_waiting ? Z_NO_FLUSH : Z_SYNC_FLUSH;
  running_ = total > kRemoteDisplayChunkSize ? 0 : total;
  stream_.next_in = const_cast<Bytef*>(bytes);
  stream_.avail_in = static_cast<uInt>(length);
  remote_display_deflate_and_send(flush);
  if (!more_waiting) send_pending();
}

void StreamSender::remote_display_deflate_and_send(int flush) {
  for (;;) {
    stream_.next_out = pending_.data() + pending_size_;
    stream_.avail_out = static_cast<uInt>(pending_.size() - pending_size_);
    deflate(&stream_, flush);
    const std::size_t produced = pending_.size() - pending_size_ - stream_.avail_out;
    if (produced == 0) return;
    pending_size_ += produced;
    if (pending_size_ == pending_.size()) send_pending();
  }
}

// Without viewers the output is dropped; the stream still advances.
void StreamSender::send_pending() {
  if (pending_size_ > 0 && clients_.count > 0) remote_display_send_chunk(clients_, pending_.data(), pending_size_);
  pending_size_ = 0;
}

std::array<uint8_t, 48> remote_display_keep_alive_record() {
  std::array<uint8_t, 48> record{};
  const int32_t type = ThreadComm::REMOTE_DATA_STATUS;
  std::memcpy(record.data(), &type, sizeof type);
  return record;
}

void remote_display_handler_thread() {
  StreamSender sender;
  if (!sender.start()) return;
  KeepAliveTimer keep_alive(get_monotonic_time_us() / 1000000);
  while (!remote_display_stop_requested()) {
    uint8_t* record = remote_queue_pop_wait(kQueueWaitMs);
    if (remote_display_stop_requested()) {
      if (record != nullptr) remote_queue_release(record);
      break;
    }
    if (record == nullptr) {
      if (keep_alive.due(get_monotonic_time_us() / 1000000)) remote_display_send(remote_display_keep_alive_record());
      continue;
    }
    if (!sender.take_clients(remote_clients_snapshot())) {
      remote_display_force_stop();
      remote_queue_release(record);
      break;
    }
    while (record != nullptr) {
      uint8_t* next = remote_queue_pop();
      sender.send_record(record, remote_record_stream_length(record), next != nullptr);
      remote_queue_release(record);
      record = next;
    }
  }
  remote_clients_close_all();
}
