// The sharer's sender: one zlib stream (level 1) for all viewers, sent in
// chunks of at most 1500 bytes, restarted when a viewer joins so that each
// newcomer's first bytes begin a fresh stream. Within a burst of records the
// output gathers into full chunks; the burst's last record sends the rest.
#pragma once

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "companion/display_sharing/client_table.h"
#include "companion/display_sharing/socket_io.h"

class StreamSender {
 public:
  StreamSender() = default;
  ~StreamSender();
  StreamSender(const StreamSender&) = delete;
  StreamSender& operator=(const StreamSender&) = delete;

  // Sets up the stream; false (logged) when zlib cannot.
  bool start();

  // Takes the viewers of a snapshot of the shared table. When a slot holds
  // a socket the working copy does not, the old set first receives the end
  // of its stream and a new stream begins. False when the new stream cannot
  // be set up (logged).
  bool take_clients(const RemoteClients& snapshot);

  // Compresses one stream record (size word onward) and sends what comes
  // out; more_waiting says another record follows at once, letting records
  // share a sync flush up to 1500 input bytes.
  void send_record(const uint8_t* bytes, std::size_t length, bool more_waiting);

  const RemoteClients& clients() const { return clients_; }

 private:
  void remote_display_deflate_and_send(int flush);
  void send_pending();
  void end();

  z_stream stream_{};
  bool started_ = false;
  RemoteClients clients_;
  std::size_t running_ = 0;
  std::array<uint8_t, kRemoteDisplayChunkSize> pending_;
  std::size_t pending_size_ = 0;
};

// The sender's keep-alive: at an idle wake-up (nothing queued for 5 s) it
// is due when 300 s or more have passed since the last one, or since the
// sender started.
class KeepAliveTimer {
 public:
  static constexpr int64_t kIntervalSeconds = 300;
  explicit KeepAliveTimer(int64_t start_s) : last_s_(start_s) {}
  bool due(int64_t now_s) {
    if (now_s - last_s_ < kIntervalSeconds) return false;
    last_s_ = now_s;
    return true;
  }

 private:
  int64_t last_s_;
};

// The keep-alive record: type REMOTE_DATA_STATUS (24) and 44 zero bytes.
std::array<uint8_t, 48> remote_display_keep_alive_record();

// The sender thread of a sharer: waits on the remote queue, compresses each
// record once for every viewer, queues the keep-alive when idle; on stop it
// closes every viewer.
void remote_display_handler_thread();
