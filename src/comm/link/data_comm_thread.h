// The data communication thread: it builds the link, then runs one pass
// every 10 ms until asked to stop. Each pass drains the command inbox, once
// a second sends the peripheral statistics and ticks the readiness tracker,
// and runs one frame of the active bus whenever the frame deadline has
// passed. Frames are paced by an absolute deadline: a late loop runs one
// frame per pass until it has caught up, and no frame is skipped.
#pragma once

#include <glib.h>

#include <cstdint>

#include "comm/link/data_comm.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/long_frames.h"
#include "comm/periph/periph_stats.h"
#include "thread_comm/stop_flag.h"

namespace Comm {

// The most RS-485 slots a cycle can hold.
inline constexpr int kMaxSlotCount = 25;

class DataCommLoop {
 public:
  explicit DataCommLoop(DataComm& comm) : comm_(comm) {}

  // Checks the slot count (a bad one ends the process through the fatal
  // stop), builds the link with buses and resets it. False when refused.
  bool start(const LinkBusFactory& buses);
  // One pass at the clock's time; the caller sleeps between passes.
  void pass();
  // Frees the link.
  void finish();

  // The frame length in force, recomputed by each statistics pass.
  int frame_length_ms() const { return frame_ms_; }

 private:
  void statistics_pass(int64_t now);
  void readiness_tick(int64_t now);
  void frame(int64_t now, bool remote_client);
  int wanted_frame_length_ms() const;

  DataComm& comm_;
  PeriphStats stats_;
  LongFrames long_frames_;
  int frame_ms_ = 0;
  double deadline_s_ = 0;
  int64_t previous_pass_us_ = 0;
  int64_t last_stats_us_ = 0;
  int64_t last_stats_log_us_ = 0;
  int64_t last_readiness_us_ = 0;
  int64_t last_long_frame_report_us_ = 0;
};

}  // namespace Comm

StopFlag& data_comm_stop_flag();
void data_comm_request_stop();
bool data_comm_stop_requested();
gpointer data_comm_thread(gpointer);
