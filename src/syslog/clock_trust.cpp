/*
 * Keeps one flag per accepted time source under a mutex; time_applied can only turn them on, and
 * set_from_trusted_source reports whether either is on.
 */
#include "syslog/clock_trust.h"

#include "options/options.h"
#include "syslog/event_posting.h"

void ClockTrust::time_applied(bool from_gps, bool from_companion) {
  const std::lock_guard<std::mutex> lock(mutex_);
  from_gps_ = from_gps_ || from_gps;
  from_companion_ = from_companion_ || from_companion;
}

bool ClockTrust::set_from_trusted_source() const {
  // Answered before locking, as the flags play no part.
  if (opt::x86) return true;
  const std::lock_guard<std::mutex> lock(mutex_);
  return from_gps_ || from_companion_;
}

ClockTrust& clock_trust() {
  static ClockTrust instance;
  return instance;
}

bool clock_now_plausible(ClockSource& clock) { return syslog_wall_clock_plausible(clock.wall_us()); }
