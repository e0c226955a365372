// The end of a completed Kalvorn module test: which row modules were
// present, answered or passed, the event text and the CSV block appended
// to the test's log.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/kalvorn/kalvorn_run_record.h"

struct system_info_data;

// The planter's rows as the tests read them at start and on each new
// configuration.
struct KalvornRows {
  uint32_t num_rows = 0;
  std::array<bool, kCsvRows> row_active{};
  std::array<bool, kCsvRows> kalvorn_enabled{};
};

// Hundredths of a volt: the idle and active floors and the largest drop.
inline constexpr int32_t kKalvornVoltsFloor = 950;
inline constexpr int32_t kKalvornDropLimit = 400;

// The force tests: present and responded flags, the present count and the
// overall pass; returns "%u of %u SRMs reporting".
std::string judge_force_completion(KalvornRunRecord& run, const system_info_data& info, const KalvornRows& rows);
// The voltage/current test: recounts the expected, present and responding
// modules, judges each and its extremes; returns the event text.
std::string judge_voltage_current_completion(KalvornRunRecord& run, const system_info_data& info,
                                             const KalvornRows& rows);

// Appends the block under title; false when the file cannot be opened.
bool append_force_csv(const char* path, const char* title, const KalvornRunRecord& run,
                      const system_info_data& info, const KalvornRows& rows);
bool append_voltage_current_csv(const char* path, const KalvornRunRecord& run, const system_info_data& info,
                                const KalvornRows& rows);
