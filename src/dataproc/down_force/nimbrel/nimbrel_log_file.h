// The Nimbrel module's five history logs and hour counters as the display
// keeps them, and their CSV file: written whole from the logs, and read
// back, every line, cell and count bounded, into the logs of one module.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

inline constexpr std::size_t kNimbrelLogs = 5;
inline constexpr std::size_t kNimbrelLogColumns = 4;
inline constexpr uint32_t kFirstNimbrelSerial = 9'800'000;
inline constexpr uint32_t kLastNimbrelSerial = 9'899'999;
// A value of this or more is no value ("--" in the file).
inline constexpr float kNimbrelNoValue = 10000.0f;
// The module counts planting hours in 16 bits.
inline constexpr int32_t kLastNimbrelLogIndex = 65535;

inline bool nimbrel_serial_known(uint32_t serial) {
  return serial >= kFirstNimbrelSerial && serial <= kLastNimbrelSerial;
}

// One planting hour of a log.
struct NimbrelLogEntry {
  int32_t index;
  std::array<float, kNimbrelLogColumns> values;
  bool operator==(const NimbrelLogEntry&) const = default;
};
static_assert(sizeof(NimbrelLogEntry) == 20);

// Hours, except the tank fills (a count).
struct NimbrelHourCounters {
  float planting_hours;
  float tank_fills;
  float compressor_on_time;
  float tank_limited_hours;
  float stable_tank_hours;
  float auto_control_hours;
  float standard_total_control_hours;
  float light_total_control_hours;
  float heavy_total_control_hours;
  float custom_total_control_hours;
  float manual_total_control_hours;
  float stable_control_hours;
  float standard_stable_control_hours;
  float light_stable_control_hours;
  float heavy_stable_control_hours;
  float custom_stable_control_hours;
  float compressor_service_hours;
  float h2o_filter_service_hours;
  bool operator==(const NimbrelHourCounters&) const = default;
};
static_assert(sizeof(NimbrelHourCounters) == 18 * sizeof(float));

// One log: entries by index ascending, with the paging state.
struct NimbrelLogState {
  std::vector<NimbrelLogEntry> entries;
  int32_t highest = -1;  // index; -1 when empty
  int32_t lowest = -1;
  int32_t next_page = -1;  // -1: complete
  bool outstanding = false;
  bool complete = false;
  bool requested = false;  // requested_us holds the last request
  int64_t requested_us = 0;
  std::size_t exported_count = 0;
};

using NimbrelLogs = std::array<NimbrelLogState, kNimbrelLogs>;

// What the export file names besides the logs.
struct NimbrelLogFileHeader {
  uint32_t display_hardware_version = 0;
  uint32_t display_serial_number = 0;
  uint32_t nimbrel_serial_number = 0;
};

// Writes the whole file; false when a write failed.
bool write_nimbrel_log_file(std::FILE* file, const NimbrelLogFileHeader& header, const NimbrelHourCounters& counters,
                            const NimbrelLogs& logs);

// Appends to each log the entries of a file for the module `serial` that
// lie above its highest index, and sets each log's exported count to its
// entry count. A file of another module or format, or with either out of
// range, adds nothing.
void read_nimbrel_log_file(std::FILE* file, uint32_t serial, NimbrelLogs& logs);

// Inserts in index order; an index already held is dropped.
void insert_nimbrel_log_entry(NimbrelLogState& log, const NimbrelLogEntry& entry);
