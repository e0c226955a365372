#include "comm/link/long_frames.h"

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int64_t kLateAllowanceMs = 12;

int32_t long_frame_seconds(int64_t time_us) { return static_cast<int32_t>(time_us / 1'000'000); }

}  // namespace

bool LongFrames::check(int64_t elapsed_us, int frame_ms, int64_t now_us) {
  if (elapsed_us <= (frame_ms + kLateAllowanceMs) * 1000) return false;
  debug_printf(DLOG_TS "Long frame = %fs, expected = %ims\n", get_current_time_us(),
               static_cast<double>(elapsed_us) / 1e6, frame_ms);
  seen_.push(long_frame_seconds(now_us));
  seen_.prune(long_frame_seconds(now_us));
  return true;
}

void LongFrames::report(int64_t now_us) {
  debug_printf(DLOG_TS "COMM: long frames in last 30 minutes: %i\n", get_current_time_us(),
               seen_.prune(long_frame_seconds(now_us)));
}

}  // namespace Comm
