// MemStatsDumper: while memory statistics are switched on (or option
// d_mem_stats is set), copies the process memory map /proc/self/smaps to
// ./memstats/stats_<local time>.log on a 5-minute grid counted from
// construction; slots missed between ticks are skipped. Runs on one thread.
#pragma once

#include <cstdint>

#include "platform/clock_source.h"

// The folder the dumps are written to.
inline constexpr char kMemStatsFolder[] = "./memstats";

class MemStatsDumper {
 public:
  static constexpr int64_t kDumpPeriodUs = 300000000;

  // now_us: the program clock; the first dump is due at once. The file
  // names take their time from clock's wall clock.
  explicit MemStatsDumper(int64_t now_us, ClockSource& clock = system_clock_source());

  // Switches the dumps on or off, with a debug line when that changes.
  void set_enabled(bool on);

  // Dumps when switched on and the next grid slot has come (now_us on the
  // program clock).
  void tick(int64_t now_us);

  bool enabled() const { return enabled_; }

 private:
  void dump();

  int64_t next_dump_;
  bool enabled_ = false;
  ClockSource* clock_;
};
