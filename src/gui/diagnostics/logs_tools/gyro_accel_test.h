// The gyro and acceleration health check's measurement and stages: the
// operator drives 200 feet straight, then turns right and then left by 135
// degrees; the readings of each GUI-data update are integrated into
// headings, distances and turns, and after the left turn a verdict compares
// them with what the drive must produce. Plain logic on the GTK thread: the
// screen feeds it the readings with the time and acts on what it reports.
//
// States: 0 idle, 1 straight, 2 right turn, 3 left turn, 4 passed,
// 5 failed. 0 -> 1 at a start; 1 -> 2 at 200 feet; 2 -> 3 when the right
// turn reaches 135 degrees; 3 -> 4 or 5 by the verdict; 1-3 -> 0 on cancel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "packets/data_proc_packets.h"

namespace Gui {

// The readings of one update.
struct GyroTestReadings {
  float forward_acceleration = 0.0f;  // G
  bool gps_valid = false;             // GPS state 3 or 4
  float gps_heading = 0.0f;           // degrees
  float gps_speed = 0.0f;             // mph
  bool radar_valid = false;           // present with a speed above 0
  float radar_speed = 0.0f;           // mph
  bool gyro_valid = false;            // present, state 2 and zeroed
  float gyro_turn_rate = 0.0f;        // degrees per second, positive right
};

// What the verdict weighs: the straight stage's accelerations, heading
// change and average absolute turn rate, and each turn's gyro and GPS turn.
struct GyroVerdictInputs {
  float start_acceleration = 0.0f;
  float maximum_acceleration = 0.0f;
  float relative_heading_at_end = 0.0f;
  float average_turn_rate = 0.0f;
  float right_gyro_turn = 0.0f;
  float right_gps_turn = 0.0f;
  bool right_gps_turn_valid = false;
  float left_gyro_turn = 0.0f;
  float left_gps_turn = 0.0f;
  bool left_gps_turn_valid = false;
};

// The findings, one paragraph each, with the measured values when details
// is set; empty when the test passed.
std::string gyro_accel_verdict(const GyroVerdictInputs& in, bool details);

class GyroAccelTest {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kStraight = 1;
  static constexpr int kRightTurn = 2;
  static constexpr int kLeftTurn = 3;
  static constexpr int kPassed = 4;
  static constexpr int kFailed = 5;

  // What a start attempt found, in the order they are checked.
  enum class StartCheck { kNotZeroed, kNoGyro, kMoving, kAskTurning, kAskNoGps, kStart };

  // The readings of this update; the seconds since the previous one (0 for
  // the first, or when the clock did not advance).
  float update_latest_values(const GyroTestReadings& readings, int64_t now_us);
  StartCheck check_start(bool confirmed, float zero_offset) const;
  // Clears the run's values and begins the straight stage.
  void start(const GyroTestReadings& readings, int64_t now_us);
  // One GUI-data update: integrates and advances the stages; after the left
  // turn the verdict (with the measured values when details is set).
  // True when the state changed.
  bool update(const GyroTestReadings& readings, int64_t now_us, bool details);
  void cancel() { state_ = kIdle; }
  // The row of the log due now, if any (first: the run's first row).
  std::optional<GyroAccelTestRow> row_due(int64_t now_us, bool first);

  int state() const { return state_; }
  bool running() const { return state_ >= kStraight && state_ <= kLeftTurn; }
  // -1 in the left turn, else +1.
  int direction_sign() const { return state_ == kLeftTurn ? -1 : 1; }
  const std::string& verdict() const { return verdict_; }
  float progress() const { return progress_; }
  float straight_distance() const { return straight_distance_; }
  float stage_gyro_turn() const { return stage_gyro_turn_; }
  float stage_gps_turn() const { return stage_gps_turn_; }
  bool stage_gps_turn_valid() const { return stage_gps_turn_valid_; }
  bool wrong_direction() const { return wrong_direction_; }
  float forward_acceleration() const { return forward_acceleration_; }
  float maximum_acceleration() const { return max_acceleration_; }
  float gyro_turn_rate() const { return gyro_turn_rate_; }
  bool gyro_valid() const { return gyro_valid_; }
  float minimum_turn_rate() const { return min_turn_rate_; }
  float maximum_turn_rate() const { return max_turn_rate_; }
  float speed() const { return speed_; }
  float gyro_heading() const { return gyro_heading_; }
  bool gps_moved() const { return gps_moved_; }
  float right_turn() const { return right_gyro_turn_; }
  float left_turn() const { return left_gyro_turn_; }

  // The difference b - a of two headings in [-180, 180].
  static float relative_angle(float a, float b);

 private:
  void begin_stage();
  void update_straight(float dt);
  // At the end of the left turn, the verdict.
  void update_turn(bool details);

  int state_ = kIdle;
  int64_t start_us_ = 0;
  int64_t last_update_us_ = 0;
  int64_t last_send_us_ = 0;
  // Latest readings.
  float forward_acceleration_ = 0.0f;
  bool gps_valid_ = false;
  float gps_heading_ = 0.0f;
  float gps_speed_ = 0.0f;
  bool radar_valid_ = false;
  float radar_speed_ = 0.0f;
  bool gyro_valid_ = false;
  float gyro_turn_rate_ = 0.0f;
  float gyro_heading_ = 0.0f;
  float speed_ = 0.0f;
  // GPS movement, kept for the life of the object once 10 feet are reached.
  bool gps_moved_ = false;
  float gps_travel_ft_ = 0.0f;
  // The run.
  bool start_acceleration_taken_ = false;
  float start_acceleration_ = 0.0f;
  float max_acceleration_ = 0.0f;
  float straight_distance_ = 0.0f;
  bool straight_reference_taken_ = false;
  float relative_heading_at_end_ = 0.0f;
  int turn_rate_samples_ = 0;
  float turn_rate_sum_ = 0.0f;
  float average_turn_rate_ = 0.0f;
  float min_turn_rate_ = 0.0f;
  float max_turn_rate_ = 0.0f;
  float progress_ = 0.0f;
  float stage_gyro_turn_ = 0.0f;
  float stage_gps_turn_ = 0.0f;
  bool stage_gps_turn_valid_ = false;
  float stage_reference_heading_ = 0.0f;
  float stage_gps_start_heading_ = 0.0f;
  bool stage_gps_start_valid_ = false;
  bool wrong_direction_ = false;
  float right_gyro_turn_ = 0.0f;
  float right_gps_turn_ = 0.0f;
  bool right_gps_turn_valid_ = false;
  float left_gyro_turn_ = 0.0f;
  float left_gps_turn_ = 0.0f;
  bool left_gps_turn_valid_ = false;
  std::string verdict_;
};

}  // namespace Gui
