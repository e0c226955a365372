// What follows a change of the system clock: the test stand's clock is set
// when asked, the process-wide time flags are raised, and the data
// processing and planter control threads are told. The flags only ever
// become true; the time queries of the system event log read them.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/clock_source.h"

// Wall-clock readings before 2014-01-04 00:00:00 UTC come from a clock that
// was never set.
inline constexpr int64_t kSyslogClockSetFromSeconds = 1'388'793'600;

// Whether a wall-clock reading (microseconds since 1970) is on or after that.
inline bool syslog_wall_clock_plausible(int64_t wall_clock_us) {
  return wall_clock_us / 1'000'000 >= kSyslogClockSetFromSeconds;
}

struct SystemTimeChange {
  int64_t seconds = 0;  // since 1970-01-01 UTC
  bool set_from_gps = false;
  bool set_from_companion = false;
};

// The test stand's packed clock word of a UTC time: minute in bits 0-5,
// hour 6-10, day of the month 11-15, month 1-12 in 16-19, weekday 0
// (Sunday) to 6 in 20-22, year - 2000 in 23-31 (cut to its 9 bits).
uint32_t pack_test_stand_clock_word(int64_t seconds);

class SystemTime {
 public:
  // Called after the clock was set. With send_to_test_stand (the meter
  // test-stand mode) the stand's clock follows.
  void changed(bool send_to_test_stand, const SystemTimeChange& change);

  bool clock_valid() const;
  bool set_from_gps() const;
  bool set_from_companion() const;
  // A time from the receiver or the companion was applied (a date the
  // operator set does not count).
  bool set_from_trusted_source() const;

 private:
  mutable std::mutex mutex_;
  bool clock_valid_ = false;
  bool set_from_gps_ = false;
  bool set_from_companion_ = false;
};

// The process-wide time flags.
SystemTime& system_time();

inline void system_time_changed(bool send_to_test_stand, const SystemTimeChange& change) {
  system_time().changed(send_to_test_stand, change);
}

// True with the option x86 (no receiver sets a desktop's clock), else once
// the process-wide flags hold a time from the receiver or the companion.
bool clock_set_from_trusted_source();

// Whether clock's wall clock reads 2014-01-04 00:00:00 UTC or later.
bool clock_now_plausible(ClockSource& clock = system_clock_source());
