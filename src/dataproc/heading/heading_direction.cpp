// The heading tracker's direction: the flips between forward, reversing and
// forward with the heading turned, the backup check and the checks that
// return to forward.
#include <cmath>

#include "dataproc/heading/heading_trace.h"
#include "dataproc/heading/heading_tracker.h"

namespace {

constexpr float kHeadingCorrectedLimitFt = 1000.0f;
constexpr float kHeadingReverseSpeedLimitMph = 5.0f;
constexpr float kHeadingBackupLowestTurn = 95.0f;
constexpr float kHeadingBackupHighestTurn = 265.0f;

// Into [0, 360).
float heading_within_360(float heading) {
  // One turn suffices for a heading shifted by 180: 185 turned to 5 may drift to 358, and undoing
  // the -180 gives 538, brought back to 178.
  if (heading < 0.0f) return heading + 360.0f;
  if (heading >= 360.0f) return heading - 360.0f;
  return heading;
}

}  // namespace

// Moves between three states: forward, forward with the heading turned, and reverse, which also
// counts as adjusted. From plain forward, reason 3 leads to turned and reasons 0 and 2 to reverse;
// reasons 0, 1, 3 and 4 lead back from either. Other pairs only log.
void HeadingTracker::set_direction(int reason, int apply) {
  const int was_adjusted = heading_adjusted_;
  const bool any_but_two = reason == 0 || reason == 1 || reason == 3 || reason == 4;
  if (forward_ == 1 && heading_adjusted_ == 1 && any_but_two) {
    heading_adjusted_ = 0;
    direction_changed_ = 1;
    heading_trace::flip(heading_trace::Flip::kForwardFromAdjusted, reason);
  } else if (forward_ == 1 && heading_adjusted_ == 0 && reason == 3) {
    heading_adjusted_ = 1;
    direction_changed_ = 1;
    heading_trace::flip(heading_trace::Flip::kAdjustedFromForward, reason);
  } else if (forward_ == 1 && heading_adjusted_ == 0 && (reason == 0 || reason == 2)) {
    forward_ = 0;
    heading_adjusted_ = 1;
    direction_changed_ = 1;
    heading_trace::flip(heading_trace::Flip::kReverseFromForward, reason);
  } else if (forward_ == 0 && heading_adjusted_ == 1 && any_but_two) {
    forward_ = 1;
    heading_adjusted_ = 0;
    direction_changed_ = 1;
    heading_trace::flip(heading_trace::Flip::kForwardFromBackwards, reason);
  } else {
    heading_trace::flip_no_change(reason, forward_, heading_adjusted_, direction_changed_);
  }
  root_.set(STATE_FORWARD, forward_ == 1);

  // Reasons 3 and 4 shift the heading by themselves, the others only with apply 1. detect_backup
  // passes 0 and 0, so it changes the state and leaves root_.heading alone.
  if ((reason != 3 && reason != 4 && apply != 1) || heading_adjusted_ == was_adjusted) return;
  if (heading_adjusted_ == 1) {
    // The sign keeps the result within range: 200 becomes 20 and 90 becomes 270.
    heading_offset_ = root_.heading >= 180.0f ? -180 : 180;
    root_.heading += static_cast<float>(heading_offset_);
    root_.set(STATE_HEADING_CORRECTED, true);
  } else {
    // The filtered heading may have crossed north since the offset was set.
    root_.heading = heading_within_360(root_.heading - static_cast<float>(heading_offset_));
    heading_offset_ = 0;
    corrected_ft_ = 0.0f;
    root_.set(STATE_HEADING_CORRECTED, false);
  }
}

void HeadingTracker::check_direction(int planting) {
  if (planting == 1 && forward_ == 0) {
    heading_trace::planting_forces_forward();
    set_direction(1, 1);
  } else if (corrected_ft_ > kHeadingCorrectedLimitFt) {
    // With the heading adjusted, reason 0 returns to forward and set_direction clears
    // corrected_ft_, so the check does not fire again at once.
    heading_trace::corrected_too_long(kHeadingCorrectedLimitFt, corrected_ft_);
    set_direction(0, 1);
  } else if (average_speed_mph_ > kHeadingReverseSpeedLimitMph && forward_ == 0 && direction_changed_ == 0) {
    heading_trace::too_fast_for_reverse(kHeadingReverseSpeedLimitMph, average_speed_mph_);
    set_direction(1, 1);
  }
}

bool HeadingTracker::detect_backup(const State& a, const State& b, const State& c, int planting) {
  if (!b.has(STATE_HEADING_KNOWN)) {
    heading_trace::backup_without_heading();
    return false;
  }
  // Not wrapped: 350 against 10 gives 340 although the headings are 20 apart. The window of 95 to
  // 265 excludes both small and near-360 differences, so no wrap is needed.
  float turn = std::fabs(root_.heading - b.heading);
  if (b.has(STATE_HEADING_CORRECTED)) {
    turn = std::fabs(turn - 180.0f);
    heading_trace::backup_middle_reversed();
  }
  delta_heading_ = turn;
  heading_trace::backup_block(heading_trace::BackupInputs{direction_changed_, heading_adjusted_, forward_, planting,
                                                          stop_count_, delta_heading_},
                              root_, a, b, c);

  const bool same_direction = b.has(STATE_FORWARD) == (forward_ == 1);
  if (direction_changed_ == 0 && same_direction && planting == 0 && root_.has(STATE_LOCATION_OK) &&
      root_.has(STATE_HEADING_KNOWN) && stop_count_ > 0 && turn > kHeadingBackupLowestTurn &&
      turn < kHeadingBackupHighestTurn) {
    set_direction(0, 0);
    return true;
  }
  // A flip leaves direction_changed_ at 1, which blocks detection on the next call that gets this
  // far; that call clears it here, so a later one can detect a backup again.
  direction_changed_ = 0;
  return false;
}
