#include "dataproc/health_checks/krotor/krotor_drive_results.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

[[gnu::format(printf, 2, 3)]] void append_first(KRotorDriveVerdict& verdict, const char* format, ...) {
  verdict.passed = false;
  if (!verdict.first_failure.empty()) return;
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  verdict.first_failure = text;
}

void judge_voltage(GuiKRotorDriveRecord& drive, GuiKRotorOverall& overall, const KRotorLimits& limits, int row,
                   KRotorDriveVerdict& verdict) {
  if (drive.voltage_seen == 0 || drive.voltage_recorded == 0) {
    drive.voltage_min_ok = 0;
    drive.voltage_avg_ok = 0;
    overall.voltage_ok = 0;
    append_first(verdict, ", row %d no voltage data", row);
    return;
  }
  const double average = static_cast<double>(drive.voltage_sum) / drive.voltage_recorded * kKRotorVoltsPerCount;
  const double minimum = drive.voltage_min * kKRotorVoltsPerCount;
  if (average < limits.voltage_low || average >= limits.voltage_high) {
    drive.voltage_avg_ok = 0;
    overall.voltage_ok = 0;
    if (average < limits.voltage_low) {
      append_first(verdict, ", on row %d avg voltage %.2f < %.2f", row, average, limits.voltage_low);
    } else {
      append_first(verdict, ", on row %d avg voltage %.2f >= %.2f", row, average, limits.voltage_high);
    }
  }
  if (minimum < limits.voltage_low) {
    drive.voltage_min_ok = 0;
    overall.voltage_ok = 0;
    append_first(verdict, ", on row %d min voltage %.2f < %.2f", row, minimum, limits.voltage_low);
  }
}

void judge_speed(GuiKRotorSpeedRecord& record, std::vector<uint32_t>& readings, GuiKRotorOverall& overall,
                 const KRotorLimits& limits, int speed, int row, KRotorDriveVerdict& verdict) {
  auto& flags = overall.speeds[speed];
  const double rpm = limits.rpm[static_cast<std::size_t>(speed)];
  if (record.current_seen == 0 || record.current_recorded == 0) {
    record.current_ok = flags.ok = flags.current_ok[0] = flags.current_ok[1] = 0;
    append_first(verdict, ", at %.1f RPM on row %d no current data", rpm, row);
  } else {
    const double average = static_cast<double>(record.current_sum) / record.current_recorded * kKRotorAmpsPerCount;
    const double limit = limits.current[static_cast<std::size_t>(speed)];
    if (average >= limit) {
      record.current_ok = flags.ok = flags.current_ok[0] = flags.current_ok[1] = 0;
      append_first(verdict, ", at %.1f RPM on row %d avg current %.2f >= %.2f", rpm, row, average, limit);
    }
  }
  const double duty_limit = limits.duty[static_cast<std::size_t>(speed)];
  if (record.duty_recorded == 0) {
    record.duty_min_ok = record.duty_max_ok = flags.ok = flags.duty_ok = 0;
    append_first(verdict, ", at %.1f RPM on row %d no duty cycle data", rpm, row);
  } else {
    const double minimum = record.duty_min * kKRotorDutyPerCount;
    const double maximum = record.duty_max * kKRotorDutyPerCount;
    if (minimum >= duty_limit) {
      record.duty_min_ok = flags.ok = flags.duty_ok = 0;
      append_first(verdict, ", at %.1f RPM on row %d duty cycle min %.1f >= %.1f", rpm, row, minimum, duty_limit);
    }
    if (maximum >= duty_limit) {
      record.duty_max_ok = flags.ok = flags.duty_ok = 0;
      append_first(verdict, ", at %.1f RPM on row %d duty cycle max %.1f >= %.1f", rpm, row, maximum, duty_limit);
    }
  }
  if (record.speed_recorded == 0 || readings.empty()) {
    record.speed_ok = flags.ok = flags.speed_ok = 0;
    if (record.speed_recorded == 0) {
      append_first(verdict, ", at %.1f RPM on row %d no speed data", rpm, row);
    } else {
      append_first(verdict, ", at %.1f RPM on row %d not enough speed data", rpm, row);
    }
    return;
  }
  std::sort(readings.begin(), readings.end());
  prune_speeds_array(readings);
  record.speed_min = static_cast<uint16_t>(readings.front());
  record.speed_max = static_cast<uint16_t>(readings.back());
  const double target = limits.target_rps[static_cast<std::size_t>(speed)];
  const double low = limits.band_low * target;
  const double high = limits.band_high * target;
  const double lowest = record.speed_min * kKRotorRpsPerCount;
  const double highest = record.speed_max * kKRotorRpsPerCount;
  if (lowest < low || lowest >= high || highest < low || highest >= high) {
    record.speed_ok = flags.ok = flags.speed_ok = 0;
  }
  if (lowest < low) append_first(verdict, ", at %.1f RPM on row %d min rps %.2f < %.2f", rpm, row, lowest, low);
  if (lowest >= high) append_first(verdict, ", at %.1f RPM on row %d min rps %.2f >= %.2f", rpm, row, lowest, high);
  if (highest < low) append_first(verdict, ", at %.1f RPM on row %d max rps %.2f < %.2f", rpm, row, highest, low);
  if (highest >= high) append_first(verdict, ", at %.1f RPM on row %d max rps %.2f >= %.2f", rpm, row, highest, high);
}

void keep_min(uint16_t& minimum, uint16_t value, bool first) { minimum = first ? value : std::min(minimum, value); }
void keep_max(uint16_t& maximum, uint16_t value, bool first) { maximum = first ? value : std::max(maximum, value); }

}  // namespace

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

void clear_krotor_overall(GuiKRotorOverall& overall) {
  overall.voltage_ok = overall.response_flag_1 = overall.response_flag_2 = 1;
  overall.voltage_reading_total = 0;
  for (auto& speed : overall.speeds) speed.ok = speed.current_ok[0] = speed.current_ok[1] = speed.duty_ok = speed.speed_ok = 1;
  overall.waiting_time_s = 0;
}

void fail_krotor_responses(GuiKRotorDriveRecord& drive, GuiKRotorOverall& overall) {
  drive.voltage_min_ok = drive.voltage_avg_ok = 0;
  for (GuiKRotorSpeedRecord& speed : drive.speeds) {
    speed.current_ok = speed.duty_min_ok = speed.duty_max_ok = speed.speed_ok = 0;
  }
  overall.voltage_ok = overall.response_flag_1 = overall.response_flag_2 = 0;
  for (auto& speed : overall.speeds) speed.ok = speed.current_ok[0] = speed.current_ok[1] = speed.duty_ok = speed.speed_ok = 0;
}

void record_krotor_measurement(const HighSpeedMeasurement& m, const KRotorMeasurementContext& context,
                               GuiKRotorDriveRecord& drive, KRotorSpeedArrays& speeds, GuiKRotorOverall& overall) {
  GuiKRotorSpeedRecord& record = drive.speeds[context.speed_index];
  CsvValueStats* csv = context.csv == nullptr || m.kind < kHighSpeedVoltage || m.kind > kHighSpeedSpeed
                           ? nullptr
                           : &(*context.csv)[m.kind - 1];
  switch (m.kind) {
    case kHighSpeedVoltage:
      if (drive.voltage_seen == 0 || context.recording) {
        const bool first = drive.voltage_seen == 0;
        keep_min(drive.voltage_min, m.a, first);
        keep_max(drive.voltage_max, m.b, first);
      }
      if (context.recording) {
        drive.voltage_sum += m.b;
        ++drive.voltage_recorded;
      }
      ++drive.voltage_seen;
      ++overall.voltage_reading_total;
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
        keep_min(record.duty_min, m.a, record.duty_recorded == 0);
        keep_max(record.duty_max, m.b, record.duty_recorded == 0);
        ++record.duty_recorded;
      }
      ++record.duty_seen;
      if (csv != nullptr) csv->add(context.row, m.a, m.b, m.a + m.b);
      return;
    case kHighSpeedSpeed:
      if (context.recording) {
        std::vector<uint32_t>& readings = speeds[static_cast<std::size_t>(context.speed_index)];
        if (readings.capacity() == 0) readings.reserve(kKRotorSpeedArrayRoom);
        readings.push_back(m.a);
        readings.push_back(m.b);
        keep_min(record.speed_min, m.a, record.speed_recorded == 0);
        keep_max(record.speed_max, m.b, record.speed_recorded == 0);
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

KRotorDriveVerdict judge_krotor_drive(GuiKRotorDriveRecord& drive, KRotorSpeedArrays& speeds,
                                      GuiKRotorOverall& overall, const KRotorLimits& limits, int row_number) {
  KRotorDriveVerdict verdict;
  judge_voltage(drive, overall, limits, row_number, verdict);
  for (int speed = 0; speed < 2; ++speed) {
    judge_speed(drive.speeds[speed], speeds[static_cast<std::size_t>(speed)], overall, limits, speed, row_number,
                verdict);
  }
  return verdict;
}

void prune_speeds_array(std::vector<uint32_t>& speeds, std::size_t divisor) {
  const std::size_t k = speeds.size() / divisor;
  if (k == 0) return;
  speeds.erase(speeds.end() - static_cast<std::ptrdiff_t>(k), speeds.end());
  speeds.erase(speeds.begin(), speeds.begin() + static_cast<std::ptrdiff_t>(k));
}
