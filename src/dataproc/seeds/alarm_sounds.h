// The alarm work of each cycle after the packet: starting and stopping the
// alarm and alert sounds, jumping the GUI to a row in alarm, and the tone
// when planting stops.
#pragma once

#include <cstdint>
#include <optional>

struct population_status_t;

// The alarm summary of the last seed report.
struct AlarmSummary {
  int32_t alarm_row = -1;  // -1 none
  int32_t alarm_rows = 0;
  int32_t alert_rows = 0;
  int32_t acknowledged_rows = 0;
  int32_t acknowledged_alerts = 0;
  int32_t recent_alarm = 0;
  int32_t recent_alert = 0;

  bool alert() const;
  bool alarm() const;
};

// Both start "on" so that the first cycle sends the stop requests.
struct AlarmSoundState {
  int32_t alarm_sound_on = 1;
  int32_t alert_sound_on = 1;
};

// What gates the sounds and jumps this cycle.
struct AlarmGates {
  bool suppressed = false;  // bit 1 of the manual variable-rate flags
  bool alert_sound_enabled = true;
  bool alarm_sound_enabled = true;
};

// The audio request codes of one cycle, in order.
struct AudioRequests {
  int count = 0;
  int32_t codes[4] = {};
  void add(int32_t code) { codes[count++] = code; }
};

inline constexpr int32_t kAudioPlantingStoppedTone = 6;
inline constexpr int32_t kAudioAlertOn = 7;
inline constexpr int32_t kAudioAlertOff = 8;
inline constexpr int32_t kAudioAlarmOn = 12;
inline constexpr int32_t kAudioAlarmOff = 13;

AudioRequests step_alarm_sounds(const AlarmSummary& summary, const AlarmGates& gates, AlarmSoundState& state);

enum AlarmJumpStates : int32_t { ALARM_JUMP_ARMED = 0, ALARM_JUMP_JUMPED = 1, ALARM_JUMP_HOLDING = 2 };

struct AlarmJumpState {
  int32_t state = ALARM_JUMP_ARMED;
  int32_t first_jump_row = -1;
  int32_t alarm_jump_row = -1;
  int64_t alarm_jump_time_us = 0;
};

// Where the display setting row_failure_details_mode sends the operator.
enum RowFailureDetailsMode : int32_t {
  ROW_FAILURE_JUMP_TO_ROW = 0,
  ROW_FAILURE_JUMP_TO_DASH = 1,
  ROW_FAILURE_NO_ACTION = 2
};

inline constexpr int32_t kRowDetailsWindow = 5;
inline constexpr int32_t kDashboardWindow = 0;
inline constexpr int64_t kAlarmJumpHoldUs = 15000000;

struct WindowJump {
  int32_t window = 0;
  int32_t row = 0;  // the first parameter: the row shown by the row details window
};

std::optional<WindowJump> step_alarm_jump(const AlarmSummary& summary, bool suppressed, int32_t details_mode,
                                          const population_status_t& population, int64_t now_us, AlarmJumpState& state);

struct PlantingToneState {
  int16_t previous_planting = 0;
  int64_t planting_on_time_us = 0;
  int64_t test_seen_time_us = 0;
  int64_t planting_seen_time_us = 0;
};

inline constexpr int64_t kPlantingToneAfterTestUs = 3000000;

// Returns whether the planting-stopped tone is to play.
bool step_planting_tone(int16_t planting, int32_t vc_test_kind, const AlarmSoundState& sounds, const AlarmGates& gates,
                        int64_t now_us, PlantingToneState& state);
