// Peak hold of one motion reading (gyro yaw rate or forward acceleration)
// between two fixes taken: the reading of largest magnitude and the most
// serious status byte. A report replaces the held reading when the held one
// is not valid, when no report came since restart(), or when its magnitude
// is larger; the status is replaced under the first two conditions or when
// it outranks the held one. Each report's valid flag and time replace the
// held ones; the flag expires 2 s after its time.
#pragma once

#include <cstdint>

class MotionPeakHold {
 public:
  static constexpr int64_t kValidForUs = 2'000'000;

  void add(int64_t time_us, bool valid, int16_t reading, uint8_t status);
  // A fix was taken: the next report starts a new interval.
  void restart() { fresh_ = true; }
  // Clears the valid flag once now is more than 2 s past the report's time.
  void expire(int64_t now_us);

  // The valid flag of the latest report, until it expires.
  bool latest_present() const { return valid_; }
  int16_t peak() const { return peak_; }
  // The held status; -1 before any report.
  int32_t status() const { return status_; }
  int64_t time_us() const { return time_us_; }

 private:
  bool valid_ = false;
  bool fresh_ = true;
  int16_t peak_ = 0;
  int32_t status_ = -1;
  int64_t time_us_ = 0;
};
