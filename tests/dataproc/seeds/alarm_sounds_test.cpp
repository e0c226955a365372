// Alarm and alert sounds, the jump to a row in alarm and the tone when
// planting stops.
#include "dataproc/seeds/alarm_sounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "packets/population_status.h"

namespace {

std::vector<int32_t> alarm_sound_codes(const AudioRequests& requests) {
  return std::vector<int32_t>(requests.codes, requests.codes + requests.count);
}

AlarmSummary alarm_summary_with_alarm_row(int32_t row) {
  AlarmSummary summary;
  summary.alarm_row = row;
  return summary;
}

AlarmSummary alarm_summary_with_alert_rows(int32_t rows) {
  AlarmSummary summary;
  summary.alert_rows = rows;
  return summary;
}

TEST(AlarmSoundsTest, SoundRules) {
  AlarmSummary alarm_and_recent_alert = alarm_summary_with_alarm_row(3);
  alarm_and_recent_alert.recent_alert = 1;
  AlarmSummary acknowledged = alarm_summary_with_alert_rows(2);
  acknowledged.acknowledged_alerts = 2;
  AlarmSummary rows_in_alarm;
  rows_in_alarm.alarm_rows = 1;
  AlarmSummary recent_alarm;
  recent_alarm.recent_alarm = 1;
  const AlarmGates open;
  const AlarmGates suppressed{true, true, true};
  const AlarmGates alarm_switch_off{false, true, false};
  const AlarmGates alert_switch_off{false, false, true};
  const struct {
    const char* name;
    AlarmSoundState before;
    AlarmSummary summary;
    AlarmGates gates;
    std::vector<int32_t> codes;
    AlarmSoundState after;
  } cases[] = {
      {"first cycle stops both", {1, 1}, {}, open, {8, 13}, {0, 0}},
      {"alert starts", {0, 0}, alarm_summary_with_alert_rows(1), open, {7}, {0, 1}},
      {"alert keeps playing", {0, 1}, alarm_summary_with_alert_rows(1), open, {}, {0, 1}},
      {"alarm stops the alert and starts", {0, 1}, alarm_summary_with_alarm_row(3), open, {8, 12}, {1, 0}},
      {"recent alert keeps the alert with the alarm", {0, 1}, alarm_and_recent_alert, open, {12}, {1, 1}},
      {"no alert starts while the alarm plays", {1, 0}, alarm_and_recent_alert, open, {}, {1, 0}},
      {"rows in alarm", {0, 0}, rows_in_alarm, open, {12}, {1, 0}},
      {"recent alarm", {0, 0}, recent_alarm, open, {12}, {1, 0}},
      {"alarm ends", {1, 0}, {}, open, {13}, {0, 0}},
      {"acknowledged alerts are quiet", {0, 0}, acknowledged, open, {}, {0, 0}},
      {"suppressed stops both", {1, 1}, alarm_and_recent_alert, suppressed, {8, 13}, {0, 0}},
      {"alarm switch off", {0, 0}, alarm_summary_with_alarm_row(3), alarm_switch_off, {}, {0, 0}},
      {"alarm switch turned off while playing",
       {1, 0},
       alarm_summary_with_alarm_row(3),
       alarm_switch_off,
       {13},
       {0, 0}},
      {"alert switch off", {0, 1}, alarm_summary_with_alert_rows(1), alert_switch_off, {8}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AlarmSoundState state = c.before;
    EXPECT_EQ(alarm_sound_codes(step_alarm_sounds(c.summary, c.gates, state)), c.codes);
    EXPECT_EQ(state.alarm_sound_on, c.after.alarm_sound_on);
    EXPECT_EQ(state.alert_sound_on, c.after.alert_sound_on);
  }
}

class AlarmJumpTest : public ::testing::Test {
 protected:
  std::optional<WindowJump> step(const AlarmSummary& summary, int64_t now_us, bool suppressed = false) {
    return step_alarm_jump(summary, suppressed, mode_, population_, now_us, state_);
  }

  int32_t mode_ = ROW_FAILURE_JUMP_TO_ROW;
  population_status_t population_{};
  AlarmJumpState state_;
};

TEST_F(AlarmJumpTest, ASecondRowWithinFifteenSecondsJumpsAgainThenItHolds) {
  const auto first = step(alarm_summary_with_alarm_row(3), 1000000);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->window, kRowDetailsWindow);
  EXPECT_EQ(first->row, 3);
  EXPECT_EQ(state_.state, ALARM_JUMP_JUMPED);
  EXPECT_EQ(state_.first_jump_row, 3);

  EXPECT_FALSE(step(alarm_summary_with_alarm_row(3), 2000000).has_value());
  const auto second = step(alarm_summary_with_alarm_row(7), 16000000);  // exactly 15 s: still jumping
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->row, 7);
  EXPECT_EQ(state_.alarm_jump_row, 7);
  EXPECT_EQ(state_.first_jump_row, 3);

  EXPECT_FALSE(step(alarm_summary_with_alarm_row(9), 16000001).has_value());
  EXPECT_EQ(state_.state, ALARM_JUMP_HOLDING);
  AlarmSummary moved_but_rows_in_alarm = alarm_summary_with_alarm_row(9);
  moved_but_rows_in_alarm.alarm_rows = 1;
  EXPECT_FALSE(step(moved_but_rows_in_alarm, 17000000).has_value());
  EXPECT_EQ(state_.state, ALARM_JUMP_HOLDING);
  EXPECT_FALSE(step(alarm_summary_with_alarm_row(-1), 18000000).has_value());
  EXPECT_EQ(state_.state, ALARM_JUMP_ARMED);
  EXPECT_TRUE(step(alarm_summary_with_alarm_row(2), 19000000).has_value());
}

TEST_F(AlarmJumpTest, ClearedAlarmForgetsTheJumpRowSoItsReturnJumpsAgain) {
  step(alarm_summary_with_alarm_row(3), 0);
  step(alarm_summary_with_alarm_row(-1), 1000000);
  EXPECT_EQ(state_.alarm_jump_row, -1);
  EXPECT_TRUE(step(alarm_summary_with_alarm_row(3), 2000000).has_value());
}

TEST_F(AlarmJumpTest, TheJumpedRowBlinkingOutWhileRowsStayInAlarmIsNotJumpedToAgain) {
  AlarmSummary failed = alarm_summary_with_alarm_row(2);
  failed.alarm_rows = 1;
  AlarmSummary blinked = alarm_summary_with_alarm_row(-1);
  blinked.alarm_rows = 1;
  ASSERT_TRUE(step(failed, 0).has_value());
  for (int64_t second = 1; second < 40; second += 2) {
    EXPECT_FALSE(step(blinked, second * 1000000).has_value()) << second;
    EXPECT_FALSE(step(failed, (second + 1) * 1000000).has_value()) << second;
  }
  EXPECT_EQ(state_.alarm_jump_row, 2);
}

TEST_F(AlarmJumpTest, TheSettingChoosesTheWindow) {
  const struct {
    int32_t mode;
    std::optional<int32_t> window;
  } cases[] = {{ROW_FAILURE_JUMP_TO_ROW, kRowDetailsWindow},
               {ROW_FAILURE_JUMP_TO_DASH, kDashboardWindow},
               {ROW_FAILURE_NO_ACTION, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    state_ = AlarmJumpState{};
    mode_ = c.mode;
    const auto jump = step(alarm_summary_with_alarm_row(4), 0);
    EXPECT_EQ(jump.has_value(), c.window.has_value());
    if (jump && c.window) {
      EXPECT_EQ(jump->window, *c.window);
    }
    EXPECT_EQ(state_.state, ALARM_JUMP_JUMPED);
  }
}

TEST_F(AlarmJumpTest, RowsInAlarmWithoutAnAlarmRowJumpToTheFirstFlaggedRow) {
  AlarmSummary rows_only;
  rows_only.alarm_rows = 2;
  EXPECT_FALSE(step(rows_only, 0).has_value());  // no flagged row: no jump, yet jumped
  EXPECT_EQ(state_.state, ALARM_JUMP_JUMPED);

  state_ = AlarmJumpState{};
  population_.row[11].state = kRowStateAlarm;
  population_.row[20].state = kRowStateAlarm;
  const auto jump = step(rows_only, 0);
  ASSERT_TRUE(jump.has_value());
  EXPECT_EQ(jump->row, 11);
  EXPECT_EQ(state_.alarm_jump_row, 11);
  AlarmSummary row_11_alone = alarm_summary_with_alarm_row(11);
  row_11_alone.alarm_rows = 1;
  EXPECT_FALSE(step(row_11_alone, 500000).has_value()) << "the row shown already";
}

TEST_F(AlarmJumpTest, SuppressedNeverJumpsAndReArms) {
  EXPECT_FALSE(step(alarm_summary_with_alarm_row(4), 0, true).has_value());
  EXPECT_EQ(state_.state, ALARM_JUMP_ARMED);
  state_.state = ALARM_JUMP_HOLDING;
  state_.alarm_jump_row = 4;
  step(alarm_summary_with_alarm_row(4), 0, true);
  EXPECT_EQ(state_.state, ALARM_JUMP_ARMED);
}

TEST(PlantingToneTest, ToneWhenPlantingStopsUnlessATestRanWithinThreeSeconds) {
  const AlarmSoundState quiet{0, 0};
  const AlarmGates open;
  const struct {
    const char* name;
    int64_t test_seen_us;
    int64_t stop_us;
    AlarmSoundState sounds;
    AlarmGates gates;
    bool tone;
  } cases[] = {
      {"long after the test", 0, 3000001, quiet, open, true},
      {"three seconds after the test", 0, 3000000, quiet, open, false},
      {"alert playing", 0, 9000000, {0, 1}, open, false},
      {"alarm playing", 0, 9000000, {1, 0}, open, false},
      {"alert switch off", 0, 9000000, quiet, {false, false, true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlantingToneState state;
    state.test_seen_time_us = c.test_seen_us;
    EXPECT_FALSE(step_planting_tone(1, 0, c.sounds, c.gates, 1000, state));
    EXPECT_EQ(state.planting_on_time_us, 1000);
    EXPECT_EQ(step_planting_tone(0, 0, c.sounds, c.gates, c.stop_us, state), c.tone);
  }
}

TEST(PlantingToneTest, AnActiveTestSilencesTheToneAndIsRemembered) {
  PlantingToneState state;
  const AlarmSoundState quiet{0, 0};
  step_planting_tone(1, 0, quiet, AlarmGates{}, 1000, state);
  EXPECT_FALSE(step_planting_tone(0, 4, quiet, AlarmGates{}, 5000000, state));
  EXPECT_EQ(state.test_seen_time_us, 5000000);
}

TEST(PlantingToneTest, PlantingSeenTimeFollowsWhileNotPlanting) {
  PlantingToneState state;
  const AlarmSoundState quiet{0, 0};
  step_planting_tone(0, 0, quiet, AlarmGates{}, 100, state);
  EXPECT_EQ(state.planting_seen_time_us, 100);
  step_planting_tone(1, 0, quiet, AlarmGates{}, 200, state);
  step_planting_tone(1, 0, quiet, AlarmGates{}, 300, state);
  EXPECT_EQ(state.planting_seen_time_us, 100);
  step_planting_tone(1, 0, quiet, AlarmGates{true, true, true}, 400, state);
  EXPECT_EQ(state.planting_seen_time_us, 400);
}

}  // namespace
