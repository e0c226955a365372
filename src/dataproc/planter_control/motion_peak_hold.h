// Peak hold of one motion reading (gyro yaw rate or forward acceleration)
// between two fixes: the reading of largest magnitude among the reports
// that carry one, and the highest status in the ranking 2, 3, 1, 0. After
// restart() the next report replaces the held values whatever their size;
// until then the last values stay held.
#pragma once

#include <cstdint>

class MotionPeakHold {
 public:
  void add(bool reading_present, int16_t reading, int32_t status);
  void restart() { fresh_ = true; status_fresh_ = true; }

  // Whether the latest report carried a reading.
  bool latest_present() const { return latest_present_; }
  int16_t peak() const { return peak_; }
  // The held status; -1 before any report.
  int32_t status() const { return status_; }

 private:
  bool latest_present_ = false;
  bool fresh_ = true;
  bool status_fresh_ = true;
  int16_t peak_ = 0;
  int32_t status_ = -1;
};
