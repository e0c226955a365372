// The record the GPS filter of the planter control thread (or of a replay)
// keeps between GPS records: the queue of recent readings, the times of the
// last records of each kind, the GPS status code and the state of the
// filter's checks. A plain record owned by one thread; times are
// microseconds on the clock of the GPS records, 0 meaning never.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "dataproc/gps_filter/gps_reading.h"

// GPS status codes of check_communication.
enum GpsStatusCode : int32_t {
  GPS_STATUS_NO_COMMUNICATION = 0,
  GPS_STATUS_NO_READINGS = 1,
  GPS_STATUS_NO_POSITION = 2,
  GPS_STATUS_OK = 3,
  GPS_STATUS_CORRECTING = 4,
  GPS_STATUS_UNUSABLE = 5,
  GPS_STATUS_POSITION_LOST = 6,
  GPS_STATUS_READINGS_LOST = 7,
  GPS_STATUS_COMMUNICATION_LOST = 8,
};

// The state of the point-validity check.
struct PointValidityState {
  std::array<float, 7> values{};
  std::array<int32_t, 2> flags{};
};

class GpsFilter {
 public:
  using ReadingQueue = std::deque<std::unique_ptr<GpsReading>>;
  static constexpr int64_t kCommunicationLimitUs = 5'000'000;

  // No queue yet; gps_valid 1, hdop and alt_speed -1.
  GpsFilter() = default;
  GpsFilter(const GpsFilter&) = delete;
  GpsFilter& operator=(const GpsFilter&) = delete;

  // Deletes every queued reading; free_queue 1 also frees the queue.
  // Then clears the reading pointers and the speed-correction words.
  void clear_readings(int free_queue);
  // Back to the start state but for the time stamps and the queue object,
  // which stays, empty; the status is judged from the kept time stamps.
  void reset(int64_t time_us);
  // Sets status from the time stamps, and record_flags to 1 while speed
  // correction is active or the GPS is not valid.
  void check_communication(int64_t time_us);

  std::unique_ptr<ReadingQueue> readings;  // oldest first
  GpsReading* newest = nullptr;
  GpsReading* previous = nullptr;
  GpsReading* third = nullptr;
  int64_t time_kind1 = 0;
  int64_t time_kind2 = 0;
  int64_t time_kind10 = 0;
  int64_t accepted_time = 0;
  int64_t speed_time = 0;
  int64_t last_check_time = 0;
  int64_t alt_speed_time = 0;
  int64_t long_frame_time = 0;
  int32_t record_flags = 0;
  int32_t status = GPS_STATUS_NO_COMMUNICATION;
  std::array<int32_t, 3> correction_runs{};
  int32_t correction_active = 0;
  float hdop = -1.0f;
  int32_t fix_quality = 0;
  float error_estimate = -1.0f;  // written from every record before it is read
  int32_t accuracy_ok = 0;
  int32_t fix_steady = 0;
  PointValidityState validity_state;
  int32_t point_valid = 0;
  int32_t speed_source_valid = 0;
  int32_t unusable_run = 0;
  int32_t usable_run = 0;
  int32_t gps_valid = 1;
  float filtered_speed = 0.0f;
  float filtered_speed_previous = 0.0f;
  float alt_speed = -1.0f;
  int32_t over_range = 0;
};
