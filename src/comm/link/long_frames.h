// The passes of the data communication thread that came later than the
// frame length allowed: each is logged and counted for 30 minutes.
#pragma once

#include <cstdint>

#include "util/time_window_counter.h"

namespace Comm {

class LongFrames {
 public:
  // How long a long frame is counted, in seconds.
  static constexpr int32_t kWindowSeconds = 1800;

  LongFrames() : seen_(kWindowSeconds) {}

  // Logs and counts a pass that came more than frame_ms + 12 ms after the
  // previous one. True when it did.
  bool check(int64_t elapsed_us, int frame_ms, int64_t now_us);
  // Logs how many long frames the last 30 minutes held.
  void report(int64_t now_us);

 private:
  TimeWindowCounter seen_;
};

}  // namespace Comm
