// The measurements and results of one kRotor drive, shared by the kRotor
// voltage/current test and its insecticide twin: recording a module
// measurement, clearing the record and judging it against the limits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "packets/gui_test_records.h"

// The period statistics of the four value types, by kind - 1.
using KRotorCsvStats = std::array<CsvValueStats, 4>;
// The recorded speed readings of one drive, per speed.
using KRotorSpeedArrays = std::array<std::vector<uint32_t>, 2>;

inline constexpr std::size_t kKRotorSpeedArrayRoom = 210;

// Raw units: 1/40 V, 1/100 A, 1/1024 of full duty, 1/5 RPS.
inline constexpr double kKRotorVoltsPerCount = 1.0 / 40.0;
inline constexpr double kKRotorAmpsPerCount = 1.0 / 100.0;
inline constexpr double kKRotorDutyPerCount = 1.0 / 1024.0;
inline constexpr double kKRotorRpsPerCount = 1.0 / 5.0;

// The CSV blocks of a period, in the order of the kinds.
inline constexpr CsvBlockFormat kKRotorCsvBlocks[4] = {
    {"voltage", 2, 0.025}, {"current", 2, 0.01}, {"duty_cycle", 0, 0.09765625}, {"speed", 1, 0.2}};

struct KRotorLimits {
  double voltage_low = 10.0;
  double voltage_high = 16.0;
  std::array<double, 2> current{};
  std::array<double, 2> duty{};
  double band_low = 0.0;  // fractions of the target speed
  double band_high = 0.0;
  std::array<double, 2> target_rps{};
  std::array<double, 2> rpm{};  // the speeds the failure texts name
};

// Every OK flag 1; counts and sums 0; minima and maxima kept.
void clear_krotor_drive(GuiKRotorDriveRecord& drive);
// Every flag 1; the reading total and waiting time 0; durations kept.
void clear_krotor_overall(GuiKRotorOverall& overall);
// Clears the flags the missing responses of a drive fail.
void fail_krotor_responses(GuiKRotorDriveRecord& drive, GuiKRotorOverall& overall);

struct KRotorMeasurementContext {
  bool recording = false;      // in a data stage
  int speed_index = 0;         // 0 or 1
  KRotorCsvStats* csv = nullptr;  // while a period is open
  int row = 0;
  // The test's log prefix while it traces, else null; the traces show
  // the time of the next period write.
  const char* trace = nullptr;
  int64_t csv_next_write_us = 0;
};

void record_krotor_measurement(const HighSpeedMeasurement& measurement, const KRotorMeasurementContext& context,
                               GuiKRotorDriveRecord& drive, KRotorSpeedArrays& speeds, GuiKRotorOverall& overall);

struct KRotorDriveVerdict {
  bool passed = true;
  std::string first_failure;  // the first failed check's text
};

// Who traces a drive's results: the test's log prefix (null: no trace)
// and the drive's tank.
struct KRotorResultTrace {
  const char* prefix = nullptr;
  int tank = 0;
};

// Judges a drive that answered; row_number counts from 1 (the traces
// count rows from 0). A failed check clears its flags in the drive and in
// overall. Sorts and prunes speeds.
KRotorDriveVerdict judge_krotor_drive(GuiKRotorDriveRecord& drive, KRotorSpeedArrays& speeds, GuiKRotorOverall& overall,
                                      const KRotorLimits& limits, int row_number, const KRotorResultTrace& trace = {});

// Drops the top and bottom 1/divisor of a sorted array (n / divisor
// entries at each end, none when that is 0); traces a pruning under the
// prefix when one is given.
void prune_speeds_array(std::vector<uint32_t>& speeds, std::size_t divisor = 5, const char* trace = nullptr);
