// Random module resets of the cycle test.
#include "comm/drivers/cx_cycle_test.h"

#include "debuglog/debug_log.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr double kCxCycleResetSpreadUs = 5'000'000.0;
constexpr int64_t kCxCycleWindowUs = 10'000'000;

}  // namespace

void CxCycleTest::run(int64_t now_us) {
  if (!stopped_ && now_us > next_reset_us_) {
    debug_printf(DLOG_TS "Seed u=%u v=%u\n", clock_.wall_us(), generator_.w(), generator_.z());
    const double x = generator_.uniform();
    next_reset_us_ = now_us + static_cast<int64_t>(kCxCycleResetSpreadUs * x);
    if (request_module_reset_) request_module_reset_();
  }
  if (!window_start_us_) window_start_us_ = now_us;
  if (now_us - *window_start_us_ > kCxCycleWindowUs) stopped_ = true;
}

}  // namespace Comm
