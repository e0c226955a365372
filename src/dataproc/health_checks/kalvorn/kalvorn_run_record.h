// What a Kalvorn module test knows of a run: the result state, the mean
// percent, per row module its answers, and the counts and verdicts of the
// completion. The three GUI layouts are packed from it.
#pragma once

#include <array>
#include <cstdint>

#include "packets/gui_test_records.h"

struct KalvornModuleResult {
  int32_t present = 0;    // by hardware or by answering (completion)
  int32_t percent = 0;
  int32_t responses = 0;
  int32_t status = 0;
  int32_t responded = 0;  // completion
  int32_t pass = 0;       // the voltage/current verdict (completion)
  int32_t idle = 0;       // hundredths of a volt
  int32_t active = 0;
};

struct KalvornVoltageExtremes {
  int32_t largest_drop = -1;
  int32_t largest_idle = -1;
  int32_t largest_active = -1;
  int32_t smallest_idle = -1;
  int32_t smallest_active = -1;
  int32_t smallest_drop = -1;
};

struct KalvornRunRecord {
  int32_t test_state = 0;
  int32_t percent_complete = 0;
  std::array<KalvornModuleResult, kGuiKalvornModules> modules{};
  int32_t expected_count = 0;
  int32_t present_count = 0;
  int32_t responding_count = 0;
  int32_t pass = 0;
  int32_t start_wall_s = 0;
  int64_t start_us = 0;
  int64_t remaining_us = 0;
  KalvornVoltageExtremes extremes{};

  // The reset of a wait or a run: the present flags and count stay, and
  // with keep_times the start and remaining times.
  void clear(bool keep_times);
  // The mean percent of the modules that answered; 0 when none did.
  int32_t mean_percent() const;
};

GuiKalvornAirPurgeTestRecord air_purge_record(const KalvornRunRecord& run);
GuiKalvornForceTestRecord force_record(const KalvornRunRecord& run);
GuiKalvornVoltageCurrentTestRecord voltage_current_record(const KalvornRunRecord& run);
