/*
 * Gathers the voltage, current, duty cycle and speed readings of one drive and judges them against
 * limits. record_krotor_measurement takes one reading at a time into the drive record, the speed
 * arrays and, while a period is open, the CSV statistics. judge_krotor_drive later turns these
 * into averages and extremes, lowers the flags of failed checks and returns a verdict with one
 * failure text. Judging lowers flags and never raises them, so clear_krotor_drive and
 * clear_krotor_overall have to run before a new run; the overall flags then gather the failures of
 * each drive judged.
 */
#include "dataproc/health_checks/krotor/krotor_drive_results.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

// Used for the traces alone: 512 counts print as 50.0%, while the judging works with the fraction
// 0.5 from kKRotorDutyPerCount.
constexpr double kKRotorDutyPercentPerCount = 100.0 / 1024.0;

// The overall flags of one speed.
using KRotorSpeedFlags = std::remove_all_extents_t<decltype(GuiKRotorOverall::speeds)>;

// " v1 v2 ..." of the raw readings.
std::string readings_text(const std::vector<uint32_t>& readings) {
  // Each value brings its own leading space, so the text can follow the colon of a trace format
  // directly and an empty array adds nothing.
  std::string text;
  for (const uint32_t reading : readings) text += " " + std::to_string(reading);
  return text;
}

// Marks the verdict failed on each call but keeps the text of the first one, so the order of the
// checks decides which failure is named. The format attribute lets the compiler check the
// arguments against the format string.
[[gnu::format(printf, 2, 3)]] void append_first(KRotorDriveVerdict& verdict, const char* format, ...) {
  verdict.passed = false;
  if (!verdict.first_failure.empty()) return;
  // vsnprintf cuts a longer text to 127 characters and still ends it with a zero.
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  verdict.first_failure = text;
}

// Judges the drive's average and minimum voltage; the recorded maximum plays no part. A pass
// leaves the flags as they are and so relies on clear_krotor_drive having set them to 1. row
// counts from 1 for the failure texts, which is why the traces print row - 1.
void judge_voltage(GuiKRotorDriveRecord& drive, GuiKRotorOverall& overall, const KRotorLimits& limits, int row,
                   const char* trace, KRotorDriveVerdict& verdict) {
  // Readings that were seen but not recorded count as no data too. The test also keeps the average
  // below from dividing by zero.
  if (drive.voltage_seen == 0 || drive.voltage_recorded == 0) {
    drive.voltage_min_ok = 0;
    drive.voltage_avg_ok = 0;
    overall.voltage_ok = 0;
    append_first(verdict, ", row %d no voltage data", row);
    if (trace != nullptr) {
      debug_printf(DLOG_TS "%sresults row=%d voltage responses=%d status=%d\n", get_current_time_us(), trace, row - 1,
                   static_cast<int>(drive.voltage_recorded), 0);
    }
    return;
  }
  // voltage_sum holds one average per recorded reading. A sum of 960 over 2 readings gives 480
  // counts, which is 12.00 V; the cast keeps the fraction that an integer division would drop.
  const double average = static_cast<double>(drive.voltage_sum) / drive.voltage_recorded * kKRotorVoltsPerCount;
  const double minimum = drive.voltage_min * kKRotorVoltsPerCount;
  // The low limit itself passes and the high limit itself fails: with the default limits 10.0 and
  // 16.0, an average of 400 counts (10.00 V) is accepted and one of 640 counts (16.00 V) is not.
  if (average < limits.voltage_low || average >= limits.voltage_high) {
    drive.voltage_avg_ok = 0;
    overall.voltage_ok = 0;
    if (average < limits.voltage_low) {
      append_first(verdict, ", on row %d avg voltage %.2f < %.2f", row, average, limits.voltage_low);
    } else {
      append_first(verdict, ", on row %d avg voltage %.2f >= %.2f", row, average, limits.voltage_high);
    }
  }
  // Checked apart from the average, so a single dip fails the drive even when the average is
  // within its limits. If the average failed already, its text stays the one reported.
  if (minimum < limits.voltage_low) {
    drive.voltage_min_ok = 0;
    overall.voltage_ok = 0;
    append_first(verdict, ", on row %d min voltage %.2f < %.2f", row, minimum, limits.voltage_low);
  }
  if (trace != nullptr) {
    debug_printf(DLOG_TS "%sresults row=%d voltage responses=%d average=%.2f minimum=%.2f status=%d\n",
                 get_current_time_us(), trace, row - 1, static_cast<int>(drive.voltage_recorded), average, minimum,
                 drive.voltage_min_ok != 0 && drive.voltage_avg_ok != 0 ? 1 : 0);
  }
}

// Judges the average current at one of the two speeds against an upper limit only. A failure
// lowers the drive's flag, the overall flag of that speed and both overall current entries
// together.
void judge_current(GuiKRotorSpeedRecord& record, KRotorSpeedFlags& flags, const KRotorLimits& limits, int speed,
                   int row, const char* trace, KRotorDriveVerdict& verdict) {
  const double rpm = limits.rpm[static_cast<std::size_t>(speed)];
  if (record.current_seen == 0 || record.current_recorded == 0) {
    record.current_ok = flags.ok = flags.current_ok[0] = flags.current_ok[1] = 0;
    append_first(verdict, ", at %.1f RPM on row %d no current data", rpm, row);
    if (trace != nullptr) {
      debug_printf(DLOG_TS "%sresults row=%d speed=%d current responses=%d status=%d\n", get_current_time_us(), trace,
                   row - 1, speed, static_cast<int>(record.current_recorded), static_cast<int>(record.current_ok));
    }
    return;
  }
  // A sum of 600 over 3 readings gives 200 counts, or 2.00 A. A limit of 2.0 would fail it, since
  // reaching the limit already counts as too much.
  const double average = static_cast<double>(record.current_sum) / record.current_recorded * kKRotorAmpsPerCount;
  const double limit = limits.current[static_cast<std::size_t>(speed)];
  if (average >= limit) {
    record.current_ok = flags.ok = flags.current_ok[0] = flags.current_ok[1] = 0;
    append_first(verdict, ", at %.1f RPM on row %d avg current %.2f >= %.2f", rpm, row, average, limit);
  }
  if (trace != nullptr) {
    debug_printf(DLOG_TS "%sresults row=%d speed=%d current responses=%d average=%.1f status=%d\n",
                 get_current_time_us(), trace, row - 1, speed, static_cast<int>(record.current_recorded), average,
                 static_cast<int>(record.current_ok));
  }
}

// Judges the lowest and the highest duty cycle at one speed, each with its own flag in the drive
// record but with one shared flag in overall. The limit is a fraction of full duty, as the scaled
// readings are.
void judge_duty(GuiKRotorSpeedRecord& record, KRotorSpeedFlags& flags, const KRotorLimits& limits, int speed, int row,
                const char* trace, KRotorDriveVerdict& verdict) {
  const double rpm = limits.rpm[static_cast<std::size_t>(speed)];
  const double limit = limits.duty[static_cast<std::size_t>(speed)];
  // Clearing a drive keeps the old duty_min and duty_max, so without a recorded reading they may
  // stem from an earlier run and must not be judged.
  if (record.duty_recorded == 0) {
    record.duty_min_ok = record.duty_max_ok = flags.ok = flags.duty_ok = 0;
    append_first(verdict, ", at %.1f RPM on row %d no duty cycle data", rpm, row);
    if (trace != nullptr) {
      debug_printf(DLOG_TS "%sresults row=%d speed=%d duty cycle responses=%d statuses=%d %d\n", get_current_time_us(),
                   trace, row - 1, speed, static_cast<int>(record.duty_recorded), static_cast<int>(record.duty_min_ok),
                   static_cast<int>(record.duty_max_ok));
    }
    return;
  }
  // 768 counts become 0.75, which fails a limit of 0.75 and passes one of 0.8.
  const double minimum = record.duty_min * kKRotorDutyPerCount;
  const double maximum = record.duty_max * kKRotorDutyPerCount;
  if (minimum >= limit) {
    record.duty_min_ok = flags.ok = flags.duty_ok = 0;
    append_first(verdict, ", at %.1f RPM on row %d duty cycle min %.1f >= %.1f", rpm, row, minimum, limit);
  }
  if (maximum >= limit) {
    record.duty_max_ok = flags.ok = flags.duty_ok = 0;
    append_first(verdict, ", at %.1f RPM on row %d duty cycle max %.1f >= %.1f", rpm, row, maximum, limit);
  }
  if (trace != nullptr) {
    debug_printf(DLOG_TS
                 "%sresults row=%d speed=%d duty cycle responses=%d min=%.1f%% max=%.1f%% limit=%.1f%% "
                 "statuses=%d %d\n",
                 get_current_time_us(), trace, row - 1, speed, static_cast<int>(record.duty_recorded),
                 record.duty_min * kKRotorDutyPercentPerCount, record.duty_max * kKRotorDutyPercentPerCount,
                 limit * 100.0, static_cast<int>(record.duty_min_ok), static_cast<int>(record.duty_max_ok));
  }
}

// The range of a sorted array, before or after its pruning.
void trace_speed_range(const char* trace, int row, int tank, int speed, const std::vector<uint32_t>& readings,
                       bool pruned) {
  // The two ends are the range only because the array is sorted, and reading them needs at least
  // one entry; judge_speed returns early on an empty array and its pruning leaves at least one.
  const auto lowest = static_cast<int>(readings.front());
  const auto highest = static_cast<int>(readings.back());
  const auto count = static_cast<int>(readings.size());
  if (pruned) {
    debug_printf(DLOG_TS
                 "%srow=%d tank=%d speed=%d speeds %d values after pruning range from %d to %d bits from %.1f to "
                 "%.1f RPS\n",
                 get_current_time_us(), trace, row, tank, speed, count, lowest, highest, lowest * kKRotorRpsPerCount,
                 highest * kKRotorRpsPerCount);
    return;
  }
  debug_printf(DLOG_TS
               "%srow=%d tank=%d speed=%d speeds %d values before pruning range from %d to %d bits from %.1f to "
               "%.1f RPS\n",
               get_current_time_us(), trace, row, tank, speed, count, lowest, highest, lowest * kKRotorRpsPerCount,
               highest * kKRotorRpsPerCount);
}

// Judges the spread of the readings at one speed after dropping outliers. It sorts and prunes the
// caller's array in place and overwrites speed_min and speed_max in the record with the range that
// is left, also when the check passes.
void judge_speed(GuiKRotorSpeedRecord& record, std::vector<uint32_t>& readings, KRotorSpeedFlags& flags,
                 const KRotorLimits& limits, int speed, int row, const KRotorResultTrace& trace,
                 KRotorDriveVerdict& verdict) {
  const double rpm = limits.rpm[static_cast<std::size_t>(speed)];
  const double target = limits.target_rps[static_cast<std::size_t>(speed)];
  // The count lives in the drive record and the readings in a separate array, so the two can
  // disagree: a count of zero is reported as no data, an empty array with a count above zero as
  // not enough data.
  if (record.speed_recorded == 0 || readings.empty()) {
    record.speed_ok = flags.ok = flags.speed_ok = 0;
    if (record.speed_recorded == 0) {
      append_first(verdict, ", at %.1f RPM on row %d no speed data", rpm, row);
    } else {
      append_first(verdict, ", at %.1f RPM on row %d not enough speed data", rpm, row);
    }
    if (trace.prefix != nullptr) {
      debug_printf(DLOG_TS "%sresults row=%d speed=%d speeds responses=%d wanted=%.1f status=%d\n",
                   get_current_time_us(), trace.prefix, row - 1, speed, static_cast<int>(record.speed_recorded), target,
                   static_cast<int>(record.speed_ok));
    }
    return;
  }
  // This list shows the order of arrival only if recording ran without a trace prefix, since
  // record_speed_readings sorts the array while it traces.
  if (trace.prefix != nullptr) {
    debug_printf(DLOG_TS "%srow=%d tank=%d speed=%d speeds %d values before sorting:%s\n", get_current_time_us(),
                 trace.prefix, row - 1, trace.tank, speed, static_cast<int>(readings.size()),
                 readings_text(readings).c_str());
  }
  // Pruning cuts by position and the range is read from the two ends, so both need ascending
  // order.
  std::sort(readings.begin(), readings.end());
  if (trace.prefix != nullptr) {
    debug_printf(DLOG_TS "%srow=%d tank=%d speed=%d speeds before pruning:%s\n", get_current_time_us(), trace.prefix,
                 row - 1, trace.tank, speed, readings_text(readings).c_str());
    trace_speed_range(trace.prefix, row - 1, trace.tank, speed, readings, false);
  }
  // A fifth of the entries goes at each end, rounded down: 12 readings lose 2 low and 2 high ones
  // and 8 remain, while 4 or fewer lose none. A non-empty array therefore never becomes empty
  // here.
  prune_speeds_array(readings, 5, trace.prefix);
  if (trace.prefix != nullptr) {
    debug_printf(DLOG_TS "%srow=%d tank=%d speed=%d speeds after pruning:%s\n", get_current_time_us(), trace.prefix,
                 row - 1, trace.tank, speed, readings_text(readings).c_str());
    trace_speed_range(trace.prefix, row - 1, trace.tank, speed, readings, true);
  }
  // The readings were stored from 16-bit values, so narrowing them back loses nothing. They
  // replace the extremes kept while recording, which still included the outliers.
  record.speed_min = static_cast<uint16_t>(readings.front());
  record.speed_max = static_cast<uint16_t>(readings.back());
  // The band is relative to the target: with a target of 50 RPS and fractions of 0.9 and 1.1 it
  // runs from 45 to 55 RPS. A highest reading of 280 counts, 56 RPS, would then fail.
  const double low = limits.band_low * target;
  const double high = limits.band_high * target;
  const double lowest = record.speed_min * kKRotorRpsPerCount;
  const double highest = record.speed_max * kKRotorRpsPerCount;
  if (lowest < low || lowest >= high || highest < low || highest >= high) {
    record.speed_ok = flags.ok = flags.speed_ok = 0;
  }
  // The array is sorted, so a maximum below the band means the minimum is below it too, and a
  // minimum above the band means the same of the maximum. In both cases the minimum's text comes
  // first and is the one append_first can keep.
  if (lowest < low) append_first(verdict, ", at %.1f RPM on row %d min rps %.2f < %.2f", rpm, row, lowest, low);
  if (lowest >= high) append_first(verdict, ", at %.1f RPM on row %d min rps %.2f >= %.2f", rpm, row, lowest, high);
  if (highest < low) append_first(verdict, ", at %.1f RPM on row %d max rps %.2f < %.2f", rpm, row, highest, low);
  if (highest >= high) append_first(verdict, ", at %.1f RPM on row %d max rps %.2f >= %.2f", rpm, row, highest, high);
  if (trace.prefix != nullptr) {
    debug_printf(DLOG_TS
                 "%sresults row=%d tank=%d speed=%d speeds responses=%d wanted=%.1f min=%d=%.1f max=%d=%.1f "
                 "status=%d\n",
                 get_current_time_us(), trace.prefix, row - 1, trace.tank, speed,
                 static_cast<int>(record.speed_recorded), target, static_cast<int>(record.speed_min), lowest,
                 static_cast<int>(record.speed_max), highest, static_cast<int>(record.speed_ok));
  }
}

// first makes the new value replace whatever is stored, because clearing a drive keeps the old
// extremes. With a leftover minimum of 300 and a first value of 400, std::min alone would keep the
// 300 of the earlier run.
void keep_min(uint16_t& minimum, uint16_t value, bool first) { minimum = first ? value : std::min(minimum, value); }
void keep_max(uint16_t& maximum, uint16_t value, bool first) { maximum = first ? value : std::max(maximum, value); }

}  // namespace

// The extremes need no reset, because the first reading after the counts return to zero replaces
// them. The speed arrays are not part of the record, so the caller has to empty them; otherwise
// old readings would be judged with the new ones.
void clear_krotor_drive(GuiKRotorDriveRecord& drive) {
  drive.voltage_min_ok = drive.voltage_avg_ok = 1;
  drive.voltage_seen = drive.voltage_recorded = 0;
  drive.voltage_sum = 0;
  for (GuiKRotorSpeedRecord& speed : drive.speeds) {
    speed.current_ok = speed.duty_min_ok = speed.duty_max_ok = speed.speed_ok = 1;
    speed.current_sum = speed.speed_sum = 0;
    speed.current_recorded = speed.current_seen = speed.duty_seen = speed.duty_recorded = 0;
    speed.speed_seen = speed.speed_recorded = 0;
  }
  drive.responses = 0;
}

// All drives lower their failures in the same overall record, so this belongs before the first
// drive is judged. Calling it between two drives would wipe out the failures of the earlier one.
void clear_krotor_overall(GuiKRotorOverall& overall) {
  overall.voltage_ok = overall.response_flag_1 = overall.response_flag_2 = 1;
  overall.voltage_reading_total = 0;
  for (auto& speed : overall.speeds) speed.ok = speed.current_ok[0] = speed.current_ok[1] = speed.duty_ok = speed.speed_ok = 1;
  overall.waiting_time_s = 0;
}

// Leaves counts, sums and extremes alone and makes no failure text. The overall flags of both
// speeds go down as well, so one such drive fails the whole overall record until
// clear_krotor_overall runs.
void fail_krotor_responses(GuiKRotorDriveRecord& drive, GuiKRotorOverall& overall) {
  drive.voltage_min_ok = drive.voltage_avg_ok = 0;
  for (GuiKRotorSpeedRecord& speed : drive.speeds) {
    speed.current_ok = speed.duty_min_ok = speed.duty_max_ok = speed.speed_ok = 0;
  }
  overall.voltage_ok = overall.response_flag_1 = overall.response_flag_2 = 0;
  for (auto& speed : overall.speeds) speed.ok = speed.current_ok[0] = speed.current_ok[1] = speed.duty_ok = speed.speed_ok = 0;
}

namespace {

// Needs a non-null context.trace, which the caller checks. What a and b mean depends on the kind:
// minimum and average for voltage, a single average in a for current, minimum and maximum for duty
// cycle and speed.
void trace_measurement(const HighSpeedMeasurement& m, const KRotorMeasurementContext& context) {
  const char* prefix = context.trace;
  const int row = context.row;
  switch (m.kind) {
    case kHighSpeedVoltage:
      debug_printf(DLOG_TS
                   "%sprocess_srm_high_speed_data_pair.voltage row=%d min %4xh %4u. %5.2fV   avg %4xh %4u. %5.2fV\n",
                   get_current_time_us(), prefix, row, m.a, m.a, m.a * kKRotorVoltsPerCount, m.b, m.b,
                   m.b * kKRotorVoltsPerCount);
      return;
    case kHighSpeedCurrent:
      debug_printf(DLOG_TS "%sprocess_srm_high_speed_data_pair.current row=%d avg %4xh %4u. %5.3fA\n",
                   get_current_time_us(), prefix, row, m.a, m.a, m.a * kKRotorAmpsPerCount);
      return;
    case kHighSpeedDutyCycle:
      debug_printf(DLOG_TS
                   "%sprocess_srm_high_speed_data_pair.duty_cycle row=%d min %4xh %4u. %4.1f%%   max %4xh %4u. "
                   "%4.1f%%\n",
                   get_current_time_us(), prefix, row, m.a, m.a, m.a * kKRotorDutyPercentPerCount, m.b, m.b,
                   m.b * kKRotorDutyPercentPerCount);
      return;
    case kHighSpeedSpeed:
      debug_printf(DLOG_TS
                   "%sprocess_srm_high_speed_data_pair.speed row=%d min %4xh %4u. %5.1f RPS   max %4xh %4u. %5.1f RPS  "
                   "settled=%d _csv_next_write_usec=%ld\n",
                   get_current_time_us(), prefix, row, m.a, m.a, m.a * kKRotorRpsPerCount, m.b, m.b,
                   m.b * kKRotorRpsPerCount, context.recording ? 1 : 0, static_cast<long>(context.csv_next_write_us));
      return;
    default:
      return;
  }
}

// Appends a recorded speed reading's values; the traced array is kept sorted.
void record_speed_readings(std::vector<uint32_t>& readings, const HighSpeedMeasurement& m,
                           const KRotorMeasurementContext& context) {
  // Room for 210 values is enough for 105 readings of two values each, so the vector does not grow
  // step by step. Emptying it with clear() keeps the room; going beyond it just costs a
  // reallocation.
  if (readings.capacity() == 0) readings.reserve(kKRotorSpeedArrayRoom);
  readings.push_back(m.a);
  readings.push_back(m.b);
  // Without tracing the array stays in order of arrival, which is enough because judge_speed sorts
  // it before use.
  if (context.trace == nullptr) return;
  std::sort(readings.begin(), readings.end());
  debug_printf(DLOG_TS
               "%sprocess_srm_high_speed_data_pair.speed row=%d new values %.2f %.2f new array length=%d sorted "
               "%.2f to %.2f\n",
               get_current_time_us(), context.trace, context.row, m.a * kKRotorRpsPerCount, m.b * kKRotorRpsPerCount,
               static_cast<int>(readings.size()), readings.front() * kKRotorRpsPerCount,
               readings.back() * kKRotorRpsPerCount);
}

// Sets the recorded speed minimum or maximum to value, tracing a change.
void change_speed_extreme(uint16_t& extreme, uint16_t value, bool minimum, const KRotorMeasurementContext& context) {
  // An unchanged value ends here, so the trace lists real changes only. For the first recorded
  // reading, the old value shown can be a leftover of an earlier run.
  if (extreme == value) return;
  if (context.trace != nullptr && minimum) {
    debug_printf(DLOG_TS
                 "%sprocess_srm_high_speed_data_pair.speed row=%d changing min from %4xh %4u. %5.1f RPS to %4xh "
                 "%4u. %5.1f RPS\n",
                 get_current_time_us(), context.trace, context.row, extreme, extreme, extreme * kKRotorRpsPerCount,
                 value, value, value * kKRotorRpsPerCount);
  } else if (context.trace != nullptr) {
    debug_printf(DLOG_TS
                 "%sprocess_srm_high_speed_data_pair.speed row=%d changing max from %4xh %4u. %5.1f RPS to %4xh "
                 "%4u. %5.1f RPS\n",
                 get_current_time_us(), context.trace, context.row, extreme, extreme, extreme * kKRotorRpsPerCount,
                 value, value, value * kKRotorRpsPerCount);
  }
  extreme = value;
}

}  // namespace

// The seen counters rise for every reading of a known kind, while the sums and recorded counters,
// on which the judging rests, rise only while context.recording is set. The CSV statistics do not
// depend on recording.
void record_krotor_measurement(const HighSpeedMeasurement& m, const KRotorMeasurementContext& context,
                               GuiKRotorDriveRecord& drive, KRotorSpeedArrays& speeds, GuiKRotorOverall& overall) {
  // speed_index picks both the record here and the array of readings below, so it has to be 0 or
  // 1, even for a voltage reading, which belongs to the drive and not to a speed.
  GuiKRotorSpeedRecord& record = drive.speeds[context.speed_index];
  // The statistics are indexed by kind - 1, so the range test comes first: a kind outside voltage
  // to speed gets a null pointer rather than an entry beyond the array of four.
  CsvValueStats* csv = context.csv == nullptr || m.kind < kHighSpeedVoltage || m.kind > kHighSpeedSpeed
                           ? nullptr
                           : &(*context.csv)[m.kind - 1];
  if (context.trace != nullptr) trace_measurement(m, context);
  switch (m.kind) {
    case kHighSpeedVoltage:
      // The first reading sets the extremes even before recording, so they hold real values as
      // soon as the drive has answered. That reading stays part of the minimum that judge_voltage
      // checks.
      if (drive.voltage_seen == 0 || context.recording) {
        const bool first = drive.voltage_seen == 0;
        // a is the reading's minimum and b its average, so voltage_max is the highest average and
        // not a peak.
        keep_min(drive.voltage_min, m.a, first);
        keep_max(drive.voltage_max, m.b, first);
      }
      if (context.recording) {
        drive.voltage_sum += m.b;
        ++drive.voltage_recorded;
      }
      ++drive.voltage_seen;
      ++overall.voltage_reading_total;
      // The last argument is worth two values for each kind: duty cycle and speed pass a + b, so
      // voltage and current, which have one average, pass it doubled. An average of 480 gives 960.
      if (csv != nullptr) csv->add(context.row, m.a, m.b, 2u * m.b);
      return;
    case kHighSpeedCurrent:
      if (context.recording) {
        record.current_sum += m.a;
        ++record.current_recorded;
      }
      ++record.current_seen;
      if (csv != nullptr) csv->add(context.row, m.a, m.a, 2u * m.a);
      return;
    case kHighSpeedDutyCycle:
      if (context.recording) {
        // Unlike voltage, these extremes start with the first recorded reading, so values from
        // before recording have no influence. The counter has to rise after both lines, because
        // its zero marks that first reading.
        keep_min(record.duty_min, m.a, record.duty_recorded == 0);
        keep_max(record.duty_max, m.b, record.duty_recorded == 0);
        ++record.duty_recorded;
      }
      ++record.duty_seen;
      if (csv != nullptr) csv->add(context.row, m.a, m.b, m.a + m.b);
      return;
    case kHighSpeedSpeed:
      if (context.recording) {
        const bool first = record.speed_recorded == 0;
        record_speed_readings(speeds[static_cast<std::size_t>(context.speed_index)], m, context);
        change_speed_extreme(record.speed_min, first ? m.a : std::min(record.speed_min, m.a), true, context);
        change_speed_extreme(record.speed_max, first ? m.b : std::max(record.speed_max, m.b), false, context);
        // Each reading adds two values, so a mean speed would be this sum divided by twice
        // speed_recorded. judge_speed does not use the sum.
        record.speed_sum += m.a + m.b;
        ++record.speed_recorded;
      }
      ++record.speed_seen;
      if (csv != nullptr) csv->add(context.row, m.a, m.b, m.a + m.b);
      return;
    default:
      return;
  }
}

// Every check runs even after a failure, so each flag gets its own result, while the text names
// the first failure in this order: voltage, then current, duty cycle and speed at speed 0, then
// the same at speed 1. A drive should be judged once per run, since each call prunes the arrays
// again: 20 readings shrink to 12 and then to 8.
KRotorDriveVerdict judge_krotor_drive(GuiKRotorDriveRecord& drive, KRotorSpeedArrays& speeds, GuiKRotorOverall& overall,
                                      const KRotorLimits& limits, int row_number, const KRotorResultTrace& trace) {
  KRotorDriveVerdict verdict;
  judge_voltage(drive, overall, limits, row_number, trace.prefix, verdict);
  for (int speed = 0; speed < 2; ++speed) {
    GuiKRotorSpeedRecord& record = drive.speeds[speed];
    KRotorSpeedFlags& flags = overall.speeds[speed];
    judge_current(record, flags, limits, speed, row_number, trace.prefix, verdict);
    judge_duty(record, flags, limits, speed, row_number, trace.prefix, verdict);
    judge_speed(record, speeds[static_cast<std::size_t>(speed)], flags, limits, speed, row_number, trace, verdict);
  }
  return verdict;
}

// Works by position and does not sort. divisor has to be at least 2: with 1 the first erase would
// empty the array and the second would reach past its end.
void prune_speeds_array(std::vector<uint32_t>& speeds, std::size_t divisor, const char* trace) {
  const std::size_t before = speeds.size();
  const std::size_t k = before / divisor;
  if (k == 0) return;
  // The top goes first because erasing the front shifts what remains, and this way the cut entries
  // are not shifted.
  speeds.erase(speeds.end() - static_cast<std::ptrdiff_t>(k), speeds.end());
  speeds.erase(speeds.begin(), speeds.begin() + static_cast<std::ptrdiff_t>(k));
  if (trace != nullptr) {
    debug_printf(DLOG_TS "%s_prune_speeds_array pruned=%d before=%d int=%d final=%d\n", get_current_time_us(), trace,
                 static_cast<int>(2 * k), static_cast<int>(before), static_cast<int>(k),
                 static_cast<int>(speeds.size()));
  }
}
