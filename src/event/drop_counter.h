// DropCounter: counts the events a full queue drops and paces their report,
// so a stalled subscriber shows in the debug log without flooding it. The
// caller passes the program-clock time; the first drop is due at once, later
// ones at most once per period.
#pragma once

#include <cstdint>

namespace veltrin::event {

class DropCounter {
 public:
  static constexpr int64_t kReportPeriodUs = 1000000;

  explicit DropCounter(int64_t period_us = kReportPeriodUs) : period_us_(period_us) {}

  // Counts one drop; returns the number of drops due for a report now (0 while
  // the last report is younger than the period).
  uint64_t drop(int64_t now_us) {
    ++total_;
    ++unreported_;
    return due(now_us);
  }

  // Drops not yet reported, when the period since the last report has passed.
  uint64_t due(int64_t now_us) {
    if (unreported_ == 0 || (reported_ && now_us - last_report_us_ < period_us_)) return 0;
    return take(now_us);
  }

  // Every drop not yet reported, whatever the time.
  uint64_t flush(int64_t now_us) { return unreported_ == 0 ? 0 : take(now_us); }

  bool hasUnreported() const { return unreported_ != 0; }
  uint64_t total() const { return total_; }

 private:
  uint64_t take(int64_t now_us) {
    const uint64_t count = unreported_;
    unreported_ = 0;
    reported_ = true;
    last_report_us_ = now_us;
    return count;
  }

  int64_t period_us_;
  int64_t last_report_us_ = 0;
  bool reported_ = false;
  uint64_t total_ = 0;
  uint64_t unreported_ = 0;
};

}  // namespace veltrin::event
