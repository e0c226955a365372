// The GPS filter of the planter control thread (or of a replay): for each
// GPS fix it builds a reading with five speed estimates, chooses the primary
// and secondary speed sources, corrects speed spikes and the jumpy speed of
// 1 Hz receivers, checks signal, fix quality, distance and heading, keeps
// 1-second averages, filters the speed and judges whether GPS may serve as
// the speed source of the Lintrel modules. It keeps the queue of recent
// readings, the times of the last fixes of each kind and the GPS status
// code. One thread owns a filter; times are microseconds on the program
// clock of the fixes, 0 meaning never.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "dataproc/gps_filter/gps_filter_outputs.h"
#include "dataproc/gps_filter/gps_reading_queue.h"
#include "platform/clock_source.h"

namespace Comm {
struct GpsFix;
}
namespace veltrin::config {
class PlanterConfig;
}
class TimedSampleWindow;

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

// The state of the point-validity check: the window of plausible
// distances (ft) and headings (degrees) for the newest fix.
struct PointValidityState {
  float distance_low = 0.0f;
  float distance_high = 0.0f;
  float distance = 0.0f;
  float heading_tolerance = 0.0f;
  float heading_low = 0.0f;
  float heading = 0.0f;
  float heading_high = 0.0f;
  int32_t heading_ok = 0;
  int32_t distance_ok = 0;
};

// The speed estimates that average_speeds averages.
enum class SpeedAverage { kRaw, kCorrected };

class GpsFilter {
 public:
  static constexpr int64_t kCommunicationLimitUs = 5'000'000;
  static constexpr std::size_t kMaxReadings = 60;

  // No queue yet; gps_valid 1, hdop and alt_speed -1. The clock stamps the
  // packets and stands for "now" in is_valid.
  explicit GpsFilter(ClockSource& clock = system_clock_source()) : clock_(clock) {}
  GpsFilter(const GpsFilter&) = delete;
  GpsFilter& operator=(const GpsFilter&) = delete;

  // Takes one fix: a reading when the fix is accepted, the checks, the
  // filtered speeds, the status, and one speed or GPS state packet to out.
  // Returns 1 when GPS is a valid speed source for the Lintrel modules. A
  // fix whose unit byte is not 0 returns 0 and changes nothing.
  int process_reading(const Comm::GpsFix& fix, int correction_mode, int correction_level, int spacing_quality,
                      const veltrin::config::PlanterConfig& config, int autoload_active, int alt_speed_select,
                      float radar_speed, int64_t radar_speed_time, float lintrel_speed, int64_t lintrel_speed_time,
                      const TimedSampleWindow& radar_history, int correction_hold, int electric_drives,
                      GpsFilterOutputs& out = posting_gps_filter_outputs());
  // Kind 0: the composite validity, kind 1: usability; 0 while the fix
  // quality is not steady, a position jump is held, or the newest reading's
  // primary source is the auxiliary speed without auto-load, and 0 with
  // "GPS Packet expired" when the last position is 2 s or more old. A time
  // of 0 means now.
  int is_valid(int64_t time, int kind, int autoload_active);
  // Once per loop pass: forgets an external speed older than 2 s, notes a
  // long frame (1.2 s or more since the last pass), and starts over when
  // no fix was accepted for 2 s and no long frame came within 2 s.
  void check_control_delay(int64_t now);
  // The external (CPM) ground speed in mph and its time.
  void set_external_speed(float mph, int64_t time) {
    alt_speed = mph;
    alt_speed_time = time;
  }

  // The steps of process_reading, in its order; f is the fix's data
  // frequency. Each step that needs the newest, previous or third reading
  // does nothing without it.
  // The 1 Hz speed correction on the position estimate.
  void correct_speed(int correction_mode, int f, int spacing_quality, int correction_hold);
  // Replaces the previous reading's corrected speed after a one-reading spike.
  void correct_spike(int correction_mode, int correction_level, int f);
  void update_fix_quality();
  void check_signal(const Comm::GpsFix& fix, int correction_mode);
  void check_point_validity(int correction_mode);
  // The usable hysteresis over the composite validity.
  void count_usable(int correction_mode, int f);
  // The raw or corrected averages of each estimate of reading over f readings.
  void average_speeds(GpsReading& reading, SpeedAverage which, int f);
  // The primary (index 0) or secondary (1) speed, averaged over up to 3·f
  // readings of the same source and steady speed.
  void filter_speed(int index, float& out, int f, float stop_speed);

  // Deletes every queued reading; free_queue 1 also frees the queue.
  // Then clears the reading pointers and the speed-correction words.
  void clear_readings(int free_queue);
  // Back to the start state but for the time stamps and the queue object,
  // which stays, empty; the status is judged from the kept time stamps.
  void reset(int64_t time_us);
  // Sets status from the time stamps, and record_flags to 1 while speed
  // correction is active or the GPS is not valid.
  void check_communication(int64_t time_us);

  std::unique_ptr<GpsReadingQueue> readings;  // oldest first
  GpsReading* newest = nullptr;               // null after a rejected fix
  GpsReading* previous = nullptr;
  GpsReading* third = nullptr;
  int64_t time_kind1 = 0;   // last GPS traffic
  int64_t time_kind2 = 0;   // last reading
  int64_t time_kind10 = 0;  // last valid position
  int64_t accepted_time = 0;
  int64_t speed_time = 0;
  int64_t last_check_time = 0;
  int64_t alt_speed_time = 0;
  int64_t long_frame_time = 0;
  int32_t record_flags = 0;  // the fix's data mode
  int32_t status = GPS_STATUS_NO_COMMUNICATION;
  // Spacing, consistent and jump runs of the 1 Hz correction.
  std::array<int32_t, 3> correction_runs{};
  int32_t correction_active = 0;
  float hdop = -1.0f;
  int32_t fix_quality = 0;
  float error_estimate = -1.0f;  // ft; written from every fix before it is read
  int32_t accuracy_ok = 0;
  int32_t fix_steady = 0;
  PointValidityState validity_state;
  int32_t point_valid = 0;
  int32_t speed_source_valid = 0;  // the composite validity
  int32_t unusable_run = 0;
  int32_t usable_run = 0;
  int32_t gps_valid = 1;                 // usable
  float filtered_speed = 0.0f;           // primary source, mph
  float filtered_speed_previous = 0.0f;  // secondary source, mph
  float alt_speed = -1.0f;               // external speed, mph
  int32_t over_range = 0;                // position-jump hold

 private:
  void send_packet(int alt_speed_select, GpsFilterOutputs& out);

  ClockSource& clock_;
};
