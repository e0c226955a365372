// The supply-voltage statistics of one device on one row, shared by the
// tests that stream high-speed voltage fields: a pair is a period's minimum
// (a) and average (b) in raw counts of 1/40 V. A row type holds the fields
// voltage_min, voltage_avg_max, voltage_readings, voltage_data_readings and
// voltage_sum.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

inline constexpr double kSupplyCountsPerVolt = 40.0;
inline constexpr double kSupplyVoltsLow = 10.0;
inline constexpr double kSupplyVoltsHigh = 16.0;

// The first reading of the run sets the lowest minimum and the highest
// average in any stage; data-stage readings lower and raise them and add the
// average to the sum.
template <class Row>
void add_supply_voltage_pair(Row& row, uint16_t a, uint16_t b, bool data_stage) {
  if (row.voltage_readings == 0) {
    row.voltage_min = a;
    row.voltage_avg_max = b;
  } else if (data_stage) {
    row.voltage_min = std::min<uint16_t>(row.voltage_min, a);
    row.voltage_avg_max = std::max<uint16_t>(row.voltage_avg_max, b);
  }
  if (data_stage) {
    row.voltage_sum += b;
    ++row.voltage_data_readings;
  }
  ++row.voltage_readings;
}

struct SupplyVoltageVerdict {
  double average;  // volts, of the data-stage averages
  double minimum;  // volts, the lowest minimum
  bool average_low;
  bool average_high;
  bool minimum_low;
  bool ok() const { return !average_low && !average_high && !minimum_low; }
};

// Nothing when the row has no reading or no data-stage reading.
template <class Row>
std::optional<SupplyVoltageVerdict> judge_supply_voltage(const Row& row) {
  if (row.voltage_readings == 0 || row.voltage_data_readings == 0) return std::nullopt;
  SupplyVoltageVerdict verdict{};
  verdict.average = static_cast<double>(row.voltage_sum) / row.voltage_data_readings / kSupplyCountsPerVolt;
  verdict.minimum = row.voltage_min / kSupplyCountsPerVolt;
  verdict.average_low = verdict.average < kSupplyVoltsLow;
  verdict.average_high = verdict.average >= kSupplyVoltsHigh;
  verdict.minimum_low = verdict.minimum < kSupplyVoltsLow;
  return verdict;
}
