// The alarm and alert sounds, the jump to a row in alarm and the tone when
// planting stops.
#include "dataproc/seeds/alarm_sounds.h"

#include "packets/population_status.h"

namespace {

// The window and row of a jump for the setting, or none with "No Action".
std::optional<WindowJump> jump_for(int32_t details_mode, int32_t row) {
  // The row is passed on unchecked; the callers below use this setting only with a row of 0 or
  // more.
  if (details_mode == ROW_FAILURE_JUMP_TO_ROW) return WindowJump{kRowDetailsWindow, row};
  if (details_mode == ROW_FAILURE_JUMP_TO_DASH) return WindowJump{kDashboardWindow, 0};
  return std::nullopt;
}

}  // namespace

bool AlarmSummary::alert() const {
  // Acknowledged alerts are weighed against all alerting rows: 2 alert rows and 1 acknowledged row
  // with 3 acknowledged alerts stay silent (3 < 3 fails), and one more alert row sounds again (3 <
  // 4). A row in alarm mutes this part, but recent_alert counts regardless.
  return ((alert_rows >= 1 || acknowledged_rows >= 1) && acknowledged_alerts < alert_rows + acknowledged_rows &&
          alarm_row < 0 && alarm_rows < 1) ||
         recent_alert != 0;
}

bool AlarmSummary::alarm() const { return alarm_row >= 0 || alarm_rows >= 1 || recent_alarm != 0; }

AudioRequests step_alarm_sounds(const AlarmSummary& summary, const AlarmGates& gates, AlarmSoundState& state) {
  AudioRequests requests;
  const bool alert = summary.alert();
  const bool alarm = summary.alarm();
  // Each sound is requested only on a change of its state flag, so a lasting condition adds no
  // repeats.
  if (state.alert_sound_on != 0 && (!alert || !gates.alert_sound_enabled || gates.suppressed)) {
    requests.add(kAudioAlertOff);
    state.alert_sound_on = 0;
  }
  if (state.alarm_sound_on == 0 && alarm && !gates.suppressed && gates.alarm_sound_enabled) {
    requests.add(kAudioAlarmOn);
    state.alarm_sound_on = 1;
  }
  if (state.alarm_sound_on != 0 && (!alarm || !gates.alarm_sound_enabled || gates.suppressed)) {
    requests.add(kAudioAlarmOff);
    state.alarm_sound_on = 0;
  }
  // Comes last, so an alert can take over in the same call in which the alarm goes off: the
  // requests are then alarm off, followed by alert on. While the alarm sounds, no alert is
  // started.
  if (state.alarm_sound_on == 0 && state.alert_sound_on == 0 && alert && !gates.suppressed &&
      gates.alert_sound_enabled) {
    requests.add(kAudioAlertOn);
    state.alert_sound_on = 1;
  }
  return requests;
}

std::optional<WindowJump> step_alarm_jump(const AlarmSummary& summary, bool suppressed, int32_t details_mode,
                                          const population_status_t& population, int64_t now_us,
                                          AlarmJumpState& state) {
  std::optional<WindowJump> jump;
  switch (state.state) {
    case ALARM_JUMP_ARMED:
      if ((summary.alarm_row >= 0 || summary.alarm_rows >= 1) && !suppressed) {
        // Rows are in alarm but no single one is named, so the first row in the alarm state is
        // shown. If none is found there is no jump, yet the state still moves on.
        if (details_mode == ROW_FAILURE_JUMP_TO_ROW && summary.alarm_row < 0) {
          for (int row = 0; row < kPopulationRows; ++row) {
            if (population.row[static_cast<size_t>(row)].state == kRowStateAlarm) {
              jump = WindowJump{kRowDetailsWindow, row};
              break;
            }
          }
        } else {
          jump = jump_for(details_mode, summary.alarm_row);
        }
        state.first_jump_row = summary.alarm_row;
        // The row shown, also when it was found among the rows in alarm.
        state.alarm_jump_row = jump && jump->window == kRowDetailsWindow ? jump->row : summary.alarm_row;
        state.alarm_jump_time_us = now_us;
        state.state = ALARM_JUMP_JUMPED;
      }
      break;
    case ALARM_JUMP_JUMPED:
      // During the hold, a different named row is followed with a further jump. The time is not
      // restarted, so the hold runs from the first jump.
      if (now_us - state.alarm_jump_time_us <= kAlarmJumpHoldUs) {
        if (summary.alarm_row == -1) {
          // Forgotten only once no row is in alarm: the one failed row
          // blinks out while another row is briefly a candidate too.
          if (summary.alarm_rows == 0) state.alarm_jump_row = -1;
        } else if (summary.alarm_row >= 0 && summary.alarm_row != state.alarm_jump_row && !suppressed) {
          jump = jump_for(details_mode, summary.alarm_row);
          state.alarm_jump_row = summary.alarm_row;
        }
      } else {
        // Gives no jump itself; the conditions for arming again are first looked at in the next
        // call.
        state.state = ALARM_JUMP_HOLDING;
      }
      break;
    default:
      // Arms again when no row is counted in alarm and the named row is gone or has changed, or at
      // once when suppressed. With row 4 shown, a named row 4 keeps holding; a named row 6 with a
      // count of 0 arms, and its jump comes in the next call.
      if (((summary.alarm_row == -1 || summary.alarm_row != state.alarm_jump_row) && summary.alarm_rows == 0) ||
          suppressed) {
        state.state = ALARM_JUMP_ARMED;
      }
      break;
  }
  return jump;
}

bool step_planting_tone(int16_t planting, int32_t vc_test_kind, const AlarmSoundState& sounds, const AlarmGates& gates,
                        int64_t now_us, PlantingToneState& state) {
  bool tone = false;
  if (state.previous_planting == 0 && planting == 1) state.planting_on_time_us = now_us;
  // A running test moves this time along and takes the branch away from the tone, so a stop during
  // a test or shortly after it is silent.
  if (vc_test_kind != 0) {
    state.test_seen_time_us = now_us;
  } else if (state.previous_planting == 1 && planting == 0 && sounds.alarm_sound_on == 0 &&
             sounds.alert_sound_on == 0 && gates.alert_sound_enabled &&
             now_us - state.test_seen_time_us > kPlantingToneAfterTestUs) {
    tone = true;
  }
  // Stored after both edge tests above, which need the value of the last call.
  state.previous_planting = planting;
  // Follows now while not planting or suppressed, then stands still, so the distance to now is the
  // time spent planting. A 0 means not yet set.
  if (gates.suppressed || planting == 0 || state.planting_seen_time_us == 0) state.planting_seen_time_us = now_us;
  return tone;
}
