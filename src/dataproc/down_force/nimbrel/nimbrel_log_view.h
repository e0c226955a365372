// What the GUI shows of the Nimbrel log: the hour counters and the newest
// rows of each of the five logs, posted each second as
// GUI_DATA_IN_NIMBREL_LOGS (the type word, then this record).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dataproc/down_force/nimbrel/nimbrel_log_file.h"

class NimbrelLog;

// The rows of one log the GUI receives, newest first.
inline constexpr std::size_t kNimbrelViewRows = 256;

struct NimbrelLogRows {
  int32_t count;  // 0..kNimbrelViewRows
  std::array<NimbrelLogEntry, kNimbrelViewRows> rows;
};

struct NimbrelLogsView {
  NimbrelHourCounters counters;
  std::array<NimbrelLogRows, kNimbrelLogs> logs;
};

// Fills view from log: its counters and the newest rows of each log.
void fill_nimbrel_logs_view(NimbrelLog& log, NimbrelLogsView& view);
