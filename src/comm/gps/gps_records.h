// The parsed sentence records of one GPS unit: what the NMEA parsers fill
// and the GPS multiplexer reads. Times are microseconds; receive times are
// on the program clock unless the unit runs on GPS time; rates are the
// measured sentences per second of each kind.
#pragma once

#include <cstdint>
#include <deque>

namespace Comm {

struct GgaData {
  double latitude = 0.0;
  double longitude = 0.0;
  int64_t gps_time = 0;  // of the last accepted GGA, since 1970-01-01 UTC
  int hour = 0;
  int minute = 0;
  int second = 0;
  uint32_t epoch_seconds = 0;
  uint32_t microseconds = 0;
  int fix_quality = 0;  // 0 to 5
  int satellites = 0;   // 0 to 255
  float hdop = 0.0f;
  float altitude = 0.0f;
  uint8_t average_satellites = 0;
  int rate = 0;
  int is_new = 0;
  int64_t receive_time = 0;
};

struct RmcData {
  int64_t gps_time = 0;
  int year = 0;   // four digits; 0 without a date
  int month = 0;  // 0 to 11
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  uint32_t epoch_seconds = 0;
  uint32_t microseconds = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  float course = 0.0f;  // degrees true
  float speed = 0.0f;   // mph
  int rate = 0;
  uint32_t previous_epoch_seconds = 0;
  int is_new = 0;
  int64_t receive_time = 0;
};

struct VtgData {
  float track_true = 0.0f;
  float track_magnetic = 0.0f;
  float knots = 0.0f;
  float kmh = 0.0f;
  float mph = 0.0f;
  int rate = 0;
  int is_new = 0;
  int64_t receive_time = 0;
};

struct ZdaData {
  int year = 0;   // four digits
  int month = 0;  // 0 to 11
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int microseconds = 0;
  int rate = 0;
};

// The average of the last satellite counts.
class SatelliteWindow {
 public:
  explicit SatelliteWindow(int size = 100) : size_(size) {}
  void push(int satellites);
  // Sum over count, 0 when empty.
  int average() const { return count_ > 0 ? sum_ / count_ : 0; }
  void clear();

 private:
  int size_;
  std::deque<int> counts_;
  int sum_ = 0;
  int count_ = 0;
};

}  // namespace Comm
