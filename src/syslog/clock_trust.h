// Whether the date of the system clock can be trusted: only once a time
// from the GPS receiver or the companion application has been applied
// since start-up (a date the operator set does not count), and whether
// the current time is plausible at all.
#pragma once

#include <mutex>

#include "platform/clock_source.h"

class ClockTrust {
 public:
  // A time was applied to the system clock, from the sources flagged. A
  // source once recorded stays recorded.
  void time_applied(bool from_gps, bool from_companion);

  // True with the option x86 (no receiver sets a desktop's clock), else
  // once a time from either source has been applied.
  bool set_from_trusted_source() const;

 private:
  mutable std::mutex mutex_;
  bool from_gps_ = false;
  bool from_companion_ = false;
};

// The process-wide flags.
ClockTrust& clock_trust();

inline bool clock_set_from_trusted_source() { return clock_trust().set_from_trusted_source(); }

// Whether the wall clock reads 2014-01-04 00:00:00 UTC or later.
bool clock_now_plausible(ClockSource& clock = system_clock_source());
