/*
 * Times successive motor commands, logs a long gap when its option is on, and tells the caller
 * whether it did.
 */
#include "dataproc/planter_control/motor_command_timing.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

bool MotorCommandTiming::note(int64_t now_us, int data_frequency_hz, int64_t taken_us) {
  const int64_t expected = data_frequency_hz >= kFastRateHz ? kFastExpectedGapUs : kExpectedGapUs;
  const int64_t gap = now_us - last_us_;
  const bool logged = has_last_ && gap >= expected && opt::d_control_delay != 0;
  if (logged) {
    debug_printf(DLOG_TS "Control Delay PC %" PRId64 " since last, %" PRId64 " since start\n", get_current_time_us(),
                 gap, now_us - taken_us);
  }
  // Stored whether or not the gap was logged, so a gap spans two consecutive commands.
  last_us_ = now_us;
  has_last_ = true;
  return logged;
}
