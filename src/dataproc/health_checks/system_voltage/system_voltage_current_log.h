// The system voltage/current test's CSV log: the period statistics of the
// Kalvorn positions and of each row's Vellox and kRotor voltages, the
// column titles and the blocks of one period. The caller holds the log's
// mutex around every use of its file.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_record.h"

struct SystemCsvStats {
  std::array<SystemKalvornCsvStats, kGuiKalvornModules> kalvorn{};
  CsvValueStats vellox;
  CsvValueStats krotor;
};

// What a period's lines carry besides the statistics.
struct SystemCsvPeriod {
  double seconds = 0.0;  // since the run's start
  int64_t usec_since_start = 0;
  // The debug-log lines' prefix; null: the period writes none.
  const char* trace_prefix = nullptr;
  uint32_t tank_number = 1;
  const char* stage = "";
  bool kalvorn = false;
  bool vellox = false;
  bool krotor = false;
  int row_count = 0;          // row cells to cover at least
  int kalvorn_positions = 0;  // position cells to cover at least
};

// The column-title line: ",PDM" before the rows' titles when Kalvorn is
// tested.
std::string system_csv_columns(bool kalvorn, int row_count);

// Writes the period's Kalvorn, Vellox and kRotor blocks of the devices
// tested, each after its debug-log lines.
void write_system_csv_period(std::FILE* file, const SystemCsvPeriod& period, const SystemCsvStats& stats);
