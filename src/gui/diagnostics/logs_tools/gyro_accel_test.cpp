/*
 * Runs a driving test of the gyro and accelerometer in three stages: a straight stretch, a right
 * turn and a left turn. Each call of update takes in one set of readings, adds up the gyro heading
 * and the GPS distance, and passes the elapsed time to the stage in progress. begin_stage makes
 * the current headings the zero point of the next stage, so results must be copied out before it
 * is called. After the left turn gyro_accel_verdict judges the collected values, and an empty text
 * means the test passed. check_start judges the latest readings, so these have to be taken in
 * first; start does not call it.
 */
#include "gui/diagnostics/logs_tools/gyro_accel_test.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// 5280 feet per mile over 3600 seconds per hour. At 10 mph the vehicle covers about 14.7 feet each
// second.
constexpr float kGyroFeetPerSecondPerMph = 1.4666667f;
constexpr float kGyroStraightFeet = 200.0f;
// The first 50 of the 200 feet do not count for heading and turn rate; the reference heading is
// taken again once they are driven.
constexpr float kGyroReferenceFeet = 50.0f;
constexpr float kGyroGpsMovedFeet = 10.0f;
constexpr float kGyroTurnDegrees = 135.0f;
// 70 percent of the 135 degree turn, on the wrong side.
constexpr float kGyroWrongWayDegrees = -94.5f;
constexpr float kGyroGpsTurnCountsDegrees = 5.0f;
constexpr float kGyroMovingMph = 0.5f;
constexpr float kGyroStillTurnRate = 1.5f;
constexpr float kGyroLeastAcceleration = 0.01f;
constexpr float kGyroStraightHeadingLimit = 5.0f;
constexpr float kGyroStraightRateLimit = 1.5f;
// The accepted gyro turn runs from 30 to 150 percent of 135 degrees, with both limits included.
constexpr float kGyroSmallestTurn = 40.5f;
constexpr float kGyroLargestTurn = 202.5f;

bool gyro_test_logging() { return opt::d_gyro_offset != 0 || opt::d_detailed_log != 0; }

// A finding of the verdict: its paragraph, translated.
void add_finding(std::string& text, const char* message) {
  // A blank line separates findings. Details start with a single line break instead, so they stay
  // with their finding.
  if (!text.empty()) text += "\n\n";
  text += translate(message);
}

// The measured values after a finding, in the translation when it takes
// the same values, else in English.
template <typename... Values>
void add_details(std::string& text, const char* english, Values... values) {
  const char* format = translate(english);
  const PrintfArgConversions conversions(sizeof...(Values), std::vector<std::string>{"f", "lf", "g"});
  // A translation with other conversions or another number of them would make the formatting read
  // wrong arguments, so the English text is used in its place.
  if (!check_printf_args(nullptr, conversions, TextArg(format))) format = english;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  // The accepted conversions f, lf and g all read a double, hence the cast.
  string_appendf(&text, format, static_cast<double>(values)...);
#pragma GCC diagnostic pop
}

// Ends the line begun by the gyro turn details, so it has to follow them directly. Without a valid
// GPS turn only the full stop is added.
void add_gps_turn(std::string& text, bool valid, float turn) {
  if (valid) add_details(text, ", GPS turn %.1f degrees", turn);
  text += ".";
}

}  // namespace

// Checks the acceleration, the straight stretch, the right turn and the left turn in that order.
// Each part adds at most one finding, and a failure in one does not stop the next. With details,
// the measured values and limits follow the finding.
std::string gyro_accel_verdict(const GyroVerdictInputs& in, bool details) {
  std::string text;
  // Both values must be under 0.01 G for this finding. A start of 0.002 with a maximum of 0.3
  // passes, while a start of exactly 0 with that maximum goes to the branch below.
  if (in.start_acceleration < kGyroLeastAcceleration && in.maximum_acceleration < kGyroLeastAcceleration) {
    if (in.maximum_acceleration == 0.0f) {
      add_finding(text, "Accelerometer shows no acceleration.");
    } else if (in.start_acceleration == 0.0f) {
      add_finding(text,
                  "Accelerometer shows very little acceleration,\nwith none at the beginning of the straight "
                  "section.\nIs the PDM orientation reversed?");
    } else {
      add_finding(text, "Accelerometer shows very little acceleration.");
    }
    if (details) {
      add_details(text, "\nAt %.1f MPH detect %.3f G, max %.3f G, required %.3f G.", kGyroMovingMph,
                  in.start_acceleration, in.maximum_acceleration, kGyroLeastAcceleration);
    }
  } else if (in.start_acceleration == 0.0f) {
    add_finding(text, "Accelerometer shows no acceleration when first moving.\nIs the PDM reversed?");
  }
  if (std::fabs(in.relative_heading_at_end) >= kGyroStraightHeadingLimit) {
    add_finding(text, "The Gyro reading showed an overall turn driving straight forward.\nPlease calibrate the gyro.");
    if (details) {
      add_details(text, "\nAvg rel heading at end %.1f degrees, limit %.1f degrees.", in.relative_heading_at_end,
                  kGyroStraightHeadingLimit);
    }
  } else if (in.average_turn_rate >= kGyroStraightRateLimit) {
    add_finding(text, "The Gyro turn rate magnitude was too large driving straight forward.\nIs the PDM mounting loose?");
    if (details) {
      add_details(text, "\nAverage turn rate magnitude %.1f deg/sec, limit %.1f deg/sec.", in.average_turn_rate,
                  kGyroStraightRateLimit);
    }
  }
  const float r = in.right_gyro_turn;
  bool right_details = false;
  // A right turn counts as positive, so a negative value means that the gyro turned the other way.
  if (r < 0.0f || r == 0.0f) {
    add_finding(text, r < 0.0f ? "The Gyro showed a left turn while making a right turn.\nIs the gyro mounting or "
                                 "setting reversed?"
                               : "The Gyro showed no turn value while making a right turn.\nIs the gyro mounted "
                                 "correctly?");
    if (details) add_details(text, "\nRight turn portion gyro turn %.1f degrees", r);
    right_details = details;
  } else if (r < kGyroSmallestTurn || r > kGyroLargestTurn) {
    // Picks both the wording and the limit shown: 30 degrees is reported against 40.5, and 210
    // against 202.5.
    const bool small = r < kGyroSmallestTurn;
    add_finding(text, small ? "The Gyro showed too small a turn while making a right turn.\nIs the gyro mounted "
                              "correctly?"
                            : "The Gyro showed too large a turn while making a right turn.\nIs the gyro mounted "
                              "correctly?");
    if (details) {
      add_details(text, "\nGyro right turn %.1f degrees, %.1f limit", r, small ? kGyroSmallestTurn : kGyroLargestTurn);
    }
    right_details = details;
  }
  if (right_details) add_gps_turn(text, in.right_gps_turn_valid, in.right_gps_turn);
  const float l = in.left_gyro_turn;
  // A left turn is negative, so the sign is checked first and the size is then compared with the
  // same limits as for the right turn.
  const float magnitude = std::fabs(l);
  bool left_details = false;
  if (l > 0.0f || l == 0.0f) {
    add_finding(text, l > 0.0f ? "The Gyro showed a right turn while making a a left turn.\nIs the gyro mounting or "
                                 "setting reversed?"
                               : "The Gyro showed no turn value while making a left turn.\nIs the gyro mounted "
                                 "correctly?");
    if (details) add_details(text, "\nLeft turn portion gyro turn %.1f degrees", l);
    left_details = details;
  } else if (magnitude < kGyroSmallestTurn || magnitude > kGyroLargestTurn) {
    const bool small = magnitude < kGyroSmallestTurn;
    add_finding(text, small ? "The Gyro showed too small a turn while making a left turn.\nIs the gyro mounted "
                              "correctly?"
                            : "The Gyro showed too large a turn while making a left turn.\nIs the gyro mounted "
                              "correctly?");
    if (details) {
      add_details(text, "\nGyro left turn %.1f degrees, %.1f limit", magnitude,
                  small ? kGyroSmallestTurn : kGyroLargestTurn);
    }
    left_details = details;
  }
  if (left_details) add_gps_turn(text, in.left_gps_turn_valid, in.left_gps_turn);
  return text;
}

// Gives the shortest turn from a to b, positive when the heading grows. From 350 to 10 the
// difference is -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
float GyroAccelTest::relative_angle(float a, float b) {
  float d = b - a;
  // Brings the difference under one full circle, so that a single correction by 360 below is
  // enough.
  if (std::fabs(d) >= 360.0f) d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Returns the seconds since the previous call. The first call and a clock that stands still or
// runs backwards give 0, so nothing is added up for that reading and update skips the stage work.
float GyroAccelTest::update_latest_values(const GyroTestReadings& in, int64_t now_us) {
  const float dt = last_update_us_ == 0 || now_us <= last_update_us_
                       ? 0.0f
                       : static_cast<float>(now_us - last_update_us_) / static_cast<float>(kMicrosecondsPerSecond);
  last_update_us_ = now_us;
  forward_acceleration_ = in.forward_acceleration;
  gps_valid_ = in.gps_valid;
  gps_speed_ = in.gps_speed;
  if (gps_valid_) {
    gps_heading_ = in.gps_heading;
    // A GPS heading comes from movement, so it is not used as a reference until 10 feet have been
    // driven. If that happens in the middle of a stage, the stage takes its GPS start heading at
    // that moment.
    if (!gps_moved_) {
      gps_travel_ft_ += in.gps_speed * kGyroFeetPerSecondPerMph * dt;
      if (gps_travel_ft_ >= kGyroGpsMovedFeet) {
        gps_moved_ = true;
        stage_gps_start_heading_ = gps_heading_;
        stage_gps_start_valid_ = true;
      }
    }
  }
  gyro_valid_ = in.gyro_valid;
  if (gyro_valid_) {
    gyro_turn_rate_ = in.gyro_turn_rate;
    if (dt > 0.0f) {
      // Turns the rate in degrees per second into a heading. 350 plus 15 wraps to 5, and 3 minus 5
      // becomes 358.
      gyro_heading_ += gyro_turn_rate_ * dt;
      if (std::fabs(gyro_heading_) >= 360.0f) gyro_heading_ = std::fmod(gyro_heading_, 360.0f);
      if (gyro_heading_ < 0.0f) gyro_heading_ += 360.0f;
    }
  } else {
    // Without a valid gyro the rate reads 0 and the heading stays where it was.
    gyro_turn_rate_ = 0.0f;
  }
  radar_valid_ = in.radar_valid && in.radar_speed > 0.0f;
  radar_speed_ = in.radar_speed;
  // GPS goes before radar, even when it reports 0 mph. With neither source the speed is 0, so the
  // straight stretch makes no progress.
  speed_ = gps_valid_ ? gps_speed_ : radar_valid_ ? radar_speed_ : 0.0f;
  if (gyro_test_logging()) {
    debug_printf(DLOG_TS
                 "GyroAccelerometerTestScreen::update_latest_values fwda=%.3f gpsh=%.1f gpshv=%d gpsttf=%.1f gyrh=%.1f "
                 "gyrtr=%.1f gyrtrv=%d mph=%.1f\n",
                 get_current_time_us(), static_cast<double>(forward_acceleration_), static_cast<double>(gps_heading_),
                 gps_valid_ ? 1 : 0, static_cast<double>(gps_travel_ft_), static_cast<double>(gyro_heading_),
                 static_cast<double>(gyro_turn_rate_), gyro_valid_ ? 1 : 0, static_cast<double>(speed_));
  }
  return dt;
}

// The first three answers refuse the start and cannot be confirmed away. The last two are
// questions, and confirmed = true skips both of them together.
GyroAccelTest::StartCheck GyroAccelTest::check_start(bool confirmed, float zero_offset) const {
  if (zero_offset == 0.0f) return StartCheck::kNotZeroed;
  if (!gyro_valid_) return StartCheck::kNoGyro;
  if (speed_ >= kGyroMovingMph) return StartCheck::kMoving;
  if (!confirmed && std::fabs(gyro_turn_rate_) > kGyroStillTurnRate) return StartCheck::kAskTurning;
  if (!confirmed && !gps_valid_) return StartCheck::kAskNoGps;
  return StartCheck::kStart;
}

void GyroAccelTest::start(const GyroTestReadings& readings, int64_t now_us) {
  start_us_ = now_us;
  start_acceleration_taken_ = false;
  start_acceleration_ = max_acceleration_ = 0.0f;
  straight_distance_ = 0.0f;
  relative_heading_at_end_ = 0.0f;
  straight_reference_taken_ = false;
  turn_rate_samples_ = 0;
  turn_rate_sum_ = average_turn_rate_ = 0.0f;
  right_gyro_turn_ = right_gps_turn_ = left_gyro_turn_ = left_gps_turn_ = 0.0f;
  right_gps_turn_valid_ = left_gps_turn_valid_ = false;
  min_turn_rate_ = max_turn_rate_ = 0.0f;
  verdict_.clear();
  // The readings must be taken in before begin_stage, which uses the current headings as
  // references. The state changes last, when all values of the previous run are cleared.
  update_latest_values(readings, now_us);
  begin_stage();
  state_ = kStraight;
}

void GyroAccelTest::begin_stage() {
  progress_ = 0.0f;
  stage_gps_turn_ = 0.0f;
  stage_gps_turn_valid_ = gps_valid_;
  stage_gyro_turn_ = 0.0f;
  stage_gps_start_heading_ = gps_heading_;
  // Stays false until the vehicle has moved far enough for a GPS heading; update_latest_values can
  // still set it during the stage.
  stage_gps_start_valid_ = gps_valid_ && gps_moved_;
  stage_reference_heading_ = gyro_heading_;
  wrong_direction_ = false;
}

// Returns true when this reading moved the test to another state, be it the next stage or the
// result.
bool GyroAccelTest::update(const GyroTestReadings& readings, int64_t now_us, bool details) {
  const int before = state_;
  const float dt = update_latest_values(readings, now_us);
  if (running()) {
    // Both ends start from 0, so the smallest rate is at most 0 and the largest at least 0.
    min_turn_rate_ = std::min(min_turn_rate_, gyro_turn_rate_);
    max_turn_rate_ = std::max(max_turn_rate_, gyro_turn_rate_);
  }
  if (gyro_test_logging()) {
    debug_printf(DLOG_TS
                 "GyroAccelerometerTestScreen::update_screen active=%d ts=%2g lfa=%.2f lsm=%3g tpigh=%3g lgh=%.2f "
                 "tpgdt=%3g\n",
                 get_current_time_us(), state_, static_cast<double>(dt), static_cast<double>(forward_acceleration_),
                 static_cast<double>(speed_), static_cast<double>(stage_reference_heading_),
                 static_cast<double>(gyro_heading_), static_cast<double>(stage_gyro_turn_));
  }
  if (dt > 0.0f && state_ == kStraight) update_straight(dt);
  // When the straight stretch ends in this call, this test already sees the right turn.
  // begin_stage has just set the references to the current headings, so the turn is 0 and no
  // progress is made yet.
  if (dt > 0.0f && (state_ == kRightTurn || state_ == kLeftTurn)) update_turn(details);
  return state_ != before;
}

void GyroAccelTest::update_straight(float dt) {
  // Taken once, from the first reading at 0.5 mph or more, to show the push when the vehicle sets
  // off.
  if (!start_acceleration_taken_ && speed_ >= kGyroMovingMph) {
    start_acceleration_taken_ = true;
    start_acceleration_ = forward_acceleration_;
  }
  if (!straight_reference_taken_) {
    // Compares the distance from earlier calls, as this one is added further down. The rate
    // samples start with the reading after the reference is taken.
    if (straight_distance_ >= kGyroReferenceFeet) {
      straight_reference_taken_ = true;
      stage_reference_heading_ = gyro_heading_;
      relative_heading_at_end_ = 0.0f;
      stage_gyro_turn_ = 0.0f;
      turn_rate_samples_ = 0;
      turn_rate_sum_ = average_turn_rate_ = 0.0f;
    }
  } else {
    ++turn_rate_samples_;
    // Adds magnitudes, so that rates of 2 and -2 average to 2 rather than to 0.
    turn_rate_sum_ += std::fabs(gyro_turn_rate_);
    average_turn_rate_ = turn_rate_sum_ / static_cast<float>(turn_rate_samples_);
  }
  stage_gyro_turn_ = relative_heading_at_end_ = relative_angle(stage_reference_heading_, gyro_heading_);
  max_acceleration_ = std::max(max_acceleration_, forward_acceleration_);
  // Standing still adds no distance, but the rate samples and the greatest acceleration above have
  // already been updated.
  if (speed_ <= 0.0f) return;
  straight_distance_ += speed_ * dt * kGyroFeetPerSecondPerMph;
  // The share of the 200 feet driven; 150 feet give 0.75. The stage ends at 1.
  progress_ = std::clamp(straight_distance_ / kGyroStraightFeet, 0.0f, 1.0f);
  if (progress_ < 1.0f) return;
  begin_stage();
  state_ = kRightTurn;
}

void GyroAccelTest::update_turn(bool details) {
  const auto sign = static_cast<float>(direction_sign());
  // Turns are measured against the heading at the start of the stage, and multiplying by sign
  // makes a turn in the wanted direction positive.
  stage_gyro_turn_ = relative_angle(stage_reference_heading_, gyro_heading_);
  stage_gps_turn_valid_ = stage_gps_start_valid_ && gps_valid_;
  stage_gps_turn_ = stage_gps_turn_valid_ ? relative_angle(stage_gps_start_heading_, gps_heading_) : 0.0f;
  // From 5 degrees on, the GPS turn decides the progress, which keeps a faulty gyro from holding
  // up the test. Turns to either side count: -100 degrees in a right turn gives 0.74 and also sets
  // wrong_direction_.
  if (stage_gps_turn_valid_ && std::fabs(stage_gps_turn_) >= kGyroGpsTurnCountsDegrees) {
    progress_ = std::clamp(std::fabs(stage_gps_turn_) / kGyroTurnDegrees, 0.0f, 1.0f);
    wrong_direction_ = stage_gps_turn_ * sign < kGyroWrongWayDegrees;
  } else if (stage_gyro_turn_ * sign > 0.0f || stage_gyro_turn_ * sign < kGyroWrongWayDegrees) {
    progress_ = std::clamp(std::fabs(stage_gyro_turn_) / kGyroTurnDegrees, 0.0f, 1.0f);
    wrong_direction_ = stage_gyro_turn_ * sign < kGyroWrongWayDegrees;
  } else {
    progress_ = 0.0f;
    wrong_direction_ = false;
  }
  if (progress_ < 1.0f) return;
  const bool gps_turn_valid = stage_gps_start_valid_ && gps_valid_;
  const float gps_turn = gps_turn_valid ? relative_angle(stage_gps_start_heading_, gps_heading_) : 0.0f;
  if (state_ == kRightTurn) {
    // Has to be saved before begin_stage, which sets the stage turn back to 0.
    right_gyro_turn_ = stage_gyro_turn_;
    right_gps_turn_ = gps_turn;
    right_gps_turn_valid_ = gps_turn_valid;
    begin_stage();
    state_ = kLeftTurn;
    return;
  }
  left_gyro_turn_ = stage_gyro_turn_;
  left_gps_turn_ = gps_turn;
  left_gps_turn_valid_ = gps_turn_valid;
  begin_stage();
  // The values are matched to the inputs by position, so their order here must follow the order of
  // the fields.
  verdict_ = gyro_accel_verdict({start_acceleration_, max_acceleration_, relative_heading_at_end_, average_turn_rate_,
                                 right_gyro_turn_, right_gps_turn_, right_gps_turn_valid_, left_gyro_turn_,
                                 left_gps_turn_, left_gps_turn_valid_},
                                details);
  state_ = verdict_.empty() ? kPassed : kFailed;
}

// Gives one log row while the test runs. The call with first = true opens the series with 0
// seconds, and later rows carry the time since start.
std::optional<GyroAccelTestRow> GyroAccelTest::row_due(int64_t now_us, bool first) {
  float seconds = 0.0f;
  if (first) {
    last_send_us_ = now_us;
  } else {
    // A value of 0 means that no series is open, so nothing is returned until a call with first =
    // true. A clock that went backwards gives no row either.
    if (last_send_us_ == 0 || now_us < last_send_us_) return std::nullopt;
    last_send_us_ = now_us;
    seconds = static_cast<float>(now_us - start_us_) / static_cast<float>(kMicrosecondsPerSecond);
  }
  if (!running()) {
    // Closes the series once the test has ended.
    last_send_us_ = 0;
    return std::nullopt;
  }
  // Speeds and turn rate are written as 0 when their source is not valid, while the headings keep
  // their last known values.
  return GyroAccelTestRow{seconds,
                          state_,
                          radar_valid_ ? radar_speed_ : 0.0f,
                          gps_valid_ ? gps_speed_ : 0.0f,
                          gps_heading_,
                          gyro_heading_,
                          gyro_valid_ ? gyro_turn_rate_ : 0.0f,
                          forward_acceleration_};
}

}  // namespace Gui
