/*
 * Sets the zero points of the rows' load sensors in three ways: from the current readings on
 * request, from a value given for one row, or automatically once steady readings sit away from the
 * stored offset. Each way copies the offsets held in the planter config, changes rows whose sensor
 * is flagged present in the status, posts an event per changed row and hands the whole array to
 * the outputs to commit. The automatic way also relies on a history of three readings per row kept
 * between calls, so its result depends on being called repeatedly.
 */
#include "dataproc/down_force/row_load/zero_offsets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "i18n/text_spec.h"
#include "dataproc/down_force/down_force_settings.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace {

// Both ends count as in range. The range is a condition for raw readings only; direct readings
// skip it and are limited when stored.
constexpr int32_t kRawMinimum = 0;
constexpr int32_t kRawMaximum = 50000;
// Automatic zeroing leaves a row alone if one of its last three readings is less than 40 counts
// from the stored offset, or if the three differ by more than 10.
constexpr int32_t kAutoZeroMinimumDistance = 40;
constexpr int32_t kAutoZeroMaximumSpread = 10;
// Event numbers: 400 for a row zeroed from its reading, 401 for a row given an explicit value, 403
// for an automatic adjustment.
constexpr int32_t kEventUserSet = 400;
constexpr int32_t kEventUserSetValue = 401;
constexpr int32_t kEventAdjusted = 403;

bool in_raw_range(int32_t value) { return value >= kRawMinimum && value <= kRawMaximum; }

// Joins row numbers as given, so callers pass them one-based: 1, 4 and 5 become "1, 4, 5".
std::string number_list(const std::vector<int>& rows) {
  std::string text;
  char item[16];
  for (const int row : rows) {
    std::snprintf(item, sizeof item, text.empty() ? "%d" : ", %d", row);
    text += item;
  }
  return text;
}

// The event texts, offsets in thousands of counts.
std::string to_text(int32_t offset) {
  // An offset of 12340 gives " to 12.34".
  char text[48];
  std::snprintf(text, sizeof text, " to %.2f", offset / 1000.0);
  return text;
}

std::string from_to_text(int32_t from, int32_t to) {
  char text[64];
  std::snprintf(text, sizeof text, " from %.2f to %.2f", from / 1000.0, to / 1000.0);
  return text;
}

}  // namespace

// Rows without a config entry stay 0. Callers start from this array because a commit takes all
// rows at once, and a fresh array would wipe the offsets of the rows they leave alone.
LoadSensorOffsets LoadSensorZeroing::stored_offsets(const veltrin::config::PlanterConfig& config) {
  LoadSensorOffsets offsets{};
  const int count = std::min(config.sensors().load().row_size(), kDownForceBlockRows);
  for (int i = 0; i < count; ++i) offsets[static_cast<std::size_t>(i)] = config.sensors().load().row(i).zero_offset();
  return offsets;
}

std::size_t LoadSensorZeroing::sensor_count(const veltrin::config::PlanterConfig& config) {
  return static_cast<std::size_t>(std::min(config.sensors().load().row_size(), kDownForceBlockRows));
}

// Returns 1 only if every present sensor was zeroed without limiting and the commit succeeded. A 0
// can still mean that some rows were stored, as the popup text tells.
int LoadSensorZeroing::set_zero_offsets(const DownForceStatus& status, const veltrin::config::PlanterConfig& config) {
  LoadSensorOffsets offsets = stored_offsets(config);
  const int rows = down_force_row_count(config);
  const bool direct = status.direct_reading != 0;
  std::string message;
  int result = 1;
  if (rows < 1) {
    message = TextSpec{0, "There are no down force sensors to calibrate.", nullptr}.translated();
    result = 0;
  } else {
    // The first pass only counts, so that with no usable reading the method can leave before an
    // event is posted or an offset changed.
    int acceptable = 0;
    int unacceptable = 0;
    for (int row = 0; row < rows; ++row) {
      const DownForceRowStatus& r = status.rows[static_cast<std::size_t>(row)];
      if ((r.sensor_flags & kLoadSensorPresent) == 0) continue;
      if (direct || in_raw_range(r.raw_reading)) {
        ++acceptable;
      } else {
        ++unacceptable;
      }
    }
    if (acceptable == 0) {
      message = unacceptable == 1
                    ? TextSpec{0, "The down force sensor reading is out of the acceptable range for zero calibration.",
                               nullptr}
                          .translated()
                : unacceptable > 1
                    ? TextSpec{0,
                               "The down force sensor readings are out of the acceptable range for zero calibration.",
                               nullptr}
                          .translated()
                    : TextSpec{0, "There are no down force sensors to calibrate.", nullptr}.translated();
      outputs_.show_popup(message);
      return 0;
    }
    std::vector<int> succeeded;
    std::vector<int> failed;
    for (int row = 0; row < rows; ++row) {
      const DownForceRowStatus& r = status.rows[static_cast<std::size_t>(row)];
      if ((r.sensor_flags & kLoadSensorPresent) == 0) continue;
      const int32_t reading = r.raw_reading;
      if (!direct && !in_raw_range(reading)) {
        failed.push_back(row + 1);
        continue;
      }
      // Limiting matters only for direct readings, as others were checked above. A direct reading
      // of 50010 stores 50000, and the row is listed as failed although its offset was set and its
      // event is posted.
      const int32_t offset = std::clamp(reading, kRawMinimum, kRawMaximum);
      offsets[static_cast<std::size_t>(row)] = offset;
      if (offset != reading) {
        if (down_force_debug_on()) {
          debug_printf(DLOG_TS "Set down force zero offset on row %d to %d (reading = %d)\n", get_current_time_us(), row,
                       offset, reading);
        }
        failed.push_back(row + 1);
      } else {
        if (down_force_debug_on()) {
          debug_printf(DLOG_TS "Set down force zero offset on row %d to %d\n", get_current_time_us(), row, offset);
        }
        succeeded.push_back(row + 1);
      }
      outputs_.post_event(kEventUserSet, row, true, to_text(offset));
    }
    if (!succeeded.empty()) {
      const TextSpec format{static_cast<int32_t>(succeeded.size()), "Zero calibration complete on row %s.",
                            "Zero calibration complete on rows %s."};
      message = format_message_with_string(TextArg(format), number_list(succeeded).c_str());
    }
    if (!failed.empty()) {
      if (!message.empty()) message += "  ";
      const TextSpec format{static_cast<int32_t>(failed.size()), "Error calibrating row %s.",
                            "Error calibrating rows %s."};
      message += format_message_with_string(TextArg(format), number_list(failed).c_str());
      result = 0;
    }
    // Every out-of-range row is in the failed list, so a total above their count means at least
    // one row received an offset, limited ones included. With 2 succeeded, 1 failed and 1 out of
    // range, 3 > 1 and the array is committed.
    const bool any_set = succeeded.size() + failed.size() > static_cast<std::size_t>(unacceptable);
    if (any_set && !outputs_.commit_zero_offsets(offsets)) {
      message += TextSpec{0, "  Error saving calibration.", nullptr}.translated();
      result = 0;
    }
  }
  if (!message.empty()) outputs_.show_popup(message);
  return result;
}

// The row is zero-based. A row without a config entry or a present sensor, or a value out of
// range, returns 0 with no event, popup or commit. The range applies here even when the status
// reports direct readings.
int LoadSensorZeroing::set_zero_offset(int32_t row, int32_t value, const DownForceStatus& status,
                                       const veltrin::config::PlanterConfig& config) {
  const int rows = down_force_row_count(config);
  if (row < 0 || row >= rows || static_cast<std::size_t>(row) >= sensor_count(config)) return 0;
  if ((status.rows[static_cast<std::size_t>(row)].sensor_flags & kLoadSensorPresent) == 0) return 0;
  if (!in_raw_range(value)) return 0;
  LoadSensorOffsets offsets = stored_offsets(config);
  offsets[static_cast<std::size_t>(row)] = value;
  if (down_force_debug_on()) {
    debug_printf(DLOG_TS "Set down force zero offset on row %d to %d\n", get_current_time_us(), row, value);
  }
  outputs_.post_event(kEventUserSetValue, row, true, to_text(value));
  return outputs_.commit_zero_offsets(offsets) ? 1 : 0;
}

// Each call adds one reading per row to its history, so the call rate sets how long a reading must
// hold steady.
void LoadSensorZeroing::auto_zero(const DownForceStatus& status, const veltrin::config::PlanterConfig& config) {
  LoadSensorOffsets offsets = stored_offsets(config);
  const int rows = std::min(down_force_row_count(config), down_force_sensor_count(config));
  const bool direct = status.direct_reading != 0;
  bool changed = false;
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const DownForceRowStatus& s = status.rows[r];
    const bool present = (s.sensor_flags & kLoadSensorPresent) != 0;
    std::array<int32_t, 3>& readings = history_[r];
    // Shifts out the oldest reading. An absent sensor enters as 0, which blocks the row until
    // three present readings in a row have pushed it out.
    readings = {readings[1], readings[2], present ? s.raw_reading : 0};
    if (!present) continue;
    const int32_t old_offset = offsets[r];
    bool qualifies = true;
    for (const int32_t reading : readings) {
      // All three readings must pass, so a single jump cannot move the offset. A real reading of 0
      // is treated like an absent sensor.
      if (reading == 0 || (!direct && !in_raw_range(reading)) ||
          std::abs(reading - old_offset) < kAutoZeroMinimumDistance) {
        qualifies = false;
      }
    }
    const auto [low, high] = std::minmax_element(readings.begin(), readings.end());
    // Whole-number mean. With a stored offset of 12000 and readings 12050, 12046 and 12055, the
    // distances are 50, 46 and 55 and the spread is 9, so the new offset is 36151 / 3 = 12050.
    // Once that is stored, similar readings lie within 40 counts and cause no further change.
    const int32_t mean = (readings[0] + readings[1] + readings[2]) / 3;
    if (*high - *low <= kAutoZeroMaximumSpread && qualifies) {
      // Only direct readings can bring the mean above the maximum, since the others were
      // range-checked.
      const int32_t new_offset = std::min(mean, kRawMaximum);
      offsets[r] = new_offset;
      changed = true;
      if (down_force_debug_on()) {
        debug_printf(DLOG_TS "Adjusted row %d pin ref from %.2f to %.2f, average %.2f\n", get_current_time_us(),
                     row + 1, old_offset / 1000.0, readings[2] / 1000.0, mean / 1000.0);
      }
      outputs_.post_event(kEventAdjusted, row, true, from_to_text(old_offset, new_offset));
    }
    if (down_force_debug_on()) {
      debug_printf(DLOG_TS "Auto-zero:\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", get_current_time_us(), row, offsets[r],
                   readings[0], readings[1], readings[2], qualifies ? 1 : 0, mean);
    }
  }
  // One commit covers all rows adjusted in this call, and a call without adjustments saves
  // nothing.
  if (changed) outputs_.commit_zero_offsets(offsets);
}
