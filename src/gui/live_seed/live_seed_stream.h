// The live seed stream of one player: the reply queue data processing
// feeds, the row and request id of the last start, and the start,
// acknowledge and reset protocol over commands 9 and 10.
//
// States: idle (0) --start--> requested (1) --matching acknowledgement-->
// streaming (2). A stale acknowledgement in state 1 is ignored; in state 2 a
// foreign one, and a reset in either state, restart the stream with a new
// request id. Only the reply queue is shared with data processing; the rest
// runs on the GTK thread and never waits.
#pragma once

#include <glib.h>

#include <cstdint>

#include "gui/live_seed/live_seed_seed_queue.h"

enum class LiveSeedStreamState : int32_t { kIdle = 0, kRequested = 1, kStreaming = 2 };

class LiveSeedStream {
 public:
  // parameter: the stream kind posted with each start (0 for the shared player).
  explicit LiveSeedStream(int32_t parameter = 0) : parameter_(parameter) {}
  // Stops a running stream. A queue data processing was given is kept
  // alive, as data processing may push into it until it handles the stop.
  ~LiveSeedStream();
  LiveSeedStream(const LiveSeedStream&) = delete;
  LiveSeedStream& operator=(const LiveSeedStream&) = delete;

  // Stops a stream of another row (clearing seeds); posts a start for row
  // unless one is requested or running for it.
  void start(int32_t row, LiveSeedSeedQueue& seeds);
  // Posts the stop when not idle.
  void stop();
  // Pops every reply; seeds go to `seeds` while streaming unless discard.
  void drain(bool discard, LiveSeedSeedQueue& seeds);

  LiveSeedStreamState state() const { return state_; }
  int32_t row() const { return row_; }
  int32_t request_id() const { return request_id_; }
  // Null before the first start.
  GAsyncQueue* reply_queue() const { return queue_; }

 private:
  void restart(LiveSeedSeedQueue& seeds);
  void take_acknowledgement(const void* reply, LiveSeedSeedQueue& seeds);
  void take_seed(const void* reply, bool discard, LiveSeedSeedQueue& seeds);

  GAsyncQueue* queue_ = nullptr;
  bool queue_handed_over_ = false;
  int32_t parameter_;
  int32_t row_ = 0;
  int32_t request_id_ = 0;
  LiveSeedStreamState state_ = LiveSeedStreamState::kIdle;
};
