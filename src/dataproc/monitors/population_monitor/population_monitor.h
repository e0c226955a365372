// The population monitors of the data processing thread, around one
// population status record: the averager, the set points and row targets
// of each completed speed period, the hex-shaft population error, the
// population averages and row states, and the row failure monitor of each
// seed report. The record goes to the GUI whenever a byte of it changes;
// set points go to the Tessik Connectors, the planter control and the
// mapping control threads. Data processing thread only.
#pragma once

#include <array>
#include <utility>
#include <cstdint>
#include <deque>
#include <span>

#include "dataproc/population/population_averager.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"
#include "packets/swath_section_status.h"

namespace veltrin::config {
class PlanterConfig;
}

class RowSeedRecord;
struct planting_log_data_t;
struct vr_drive_state_t;

// Posts a system event: code, component (a row), active, popup, text.
using SystemEventPoster = int32_t (*)(int32_t code, int32_t component, bool active, int32_t popup, const char* text,
                                      const char* details);

// What each call works with besides its own arguments.
struct PopulationContext {
  const veltrin::config::PlanterConfig& config;
  const vr_drive_state_t& drives;
  int64_t now_us = 0;  // program clock
  int32_t system_mode = 0;
  int32_t system_state = 0;      // 2: the modules are ready
  bool lintrel_present = false;  // the first Lintrel module is active
  bool any_lintrel = false;      // any Lintrel module is active
  bool demo = false;             // demo mode with the connectors' demo bit
};

// One new-seed or row-status report as the row failure monitor takes it.
struct RowFailReport {
  int64_t time_us = 0;
  std::span<const uint16_t> seed_intervals;  // per row: bits 0-13 ms (10000 none), 14-15 quality
  std::span<const uint8_t> status;           // per row, empty when the report has none
  bool status_valid = false;
  int32_t planter_interval_ms = 10000;
  int32_t report_code = 0;
  int32_t system_planting = 0;
  std::span<const float> elapsed_s;      // per row, since the previous report
  std::span<const int32_t> seed_counts;  // per row, since the previous report
};

// A drive's seed interval errors, per mille, 10000 for none.
struct DriveErrorHistory {
  std::deque<int32_t> values;
  int64_t sum = 0;
  int32_t count = 0;
};

class PopulationMonitor {
 public:
  explicit PopulationMonitor(SystemEventPoster poster);
  PopulationMonitor();

  const population_status_t& record() const { return record_; }
  const hex_shaft_error_t& hex_shaft_error() const { return hex_; }
  const population_averager_t& averager() const { return averager_; }

  // Once per completed speed-data period (both records; the replay record
  // null), or per replayed record (no speed records).
  void set_points_update(const RowSeedRecord* latest, const RowSeedRecord* previous, const planting_log_data_t* replay,
                         const PopulationContext& context, bool singulation_unstable, bool singulation_not_applicable,
                         int32_t system_planting);
  // The set points with their rows to the Tessik Connectors; unless forced
  // only when they changed. Never in the test-stand mode or with electric drives.
  void population_send_set_points(const PopulationContext& context, bool force);
  // The misplaced-seed thresholds likewise.
  void population_send_mp_thresholds(const PopulationContext& context, bool force);
  void population_status_send();
  void population_set_point_to_planter_control();
  void population_spacing_to_mapping(float spacing_ft);

  // A restart of the planting data: the record's start values, sent.
  void reset(const PopulationContext& context);
  // Trims the averager and the drive-error histories to keep samples each.
  void population_clear_history(int keep, bool new_window);
  void population_row_states_update(const veltrin::config::PlanterConfig& config, int32_t system_planting,
                                    bool restart_timer, bool replay, int64_t now_us);
  // Mutes the one failed row the record names.
  void population_mute_failed_row();
  void population_clear_clutch_counts();

  // Every accepted new-seed and row-status report.
  void row_fail_update(const RowFailReport& report, const PopulationContext& context, const SwathSectionStatus& swath);
  // True once after a report raised a row's failure.
  bool take_new_row_failure() { return std::exchange(new_row_failure_, false); }

  // Rows below row_count that are muted, and whose planting flag is clear.
  uint64_t muted_row_mask() const;
  uint64_t not_planting_row_mask() const;
  // Per row: bit 0 muted, bit 1 planting (or beyond row_count), bits 2-3 the status bits.
  std::array<uint8_t, kPopulationRows> row_flag_bytes() const;

 private:
  struct SetPointsCommand {
    std::array<double, kRankedSetPoints> set_points{};
    std::array<std::array<uint8_t, kPopulationRows>, kRankedSetPoints> rows{};
    bool operator==(const SetPointsCommand&) const = default;
  };
  struct Thresholds {
    int32_t moderate_pct = 0;
    int32_t severe_pct = 0;
    int32_t disabled = 0;
    bool operator==(const Thresholds&) const = default;
  };

  void averages_update(const PopulationContext& context, double window_scale, bool replay);
  void hex_shaft_update(const RowSeedRecord* latest, bool added, const planting_log_data_t* replay,
                        const PopulationContext& context, bool singulation_unstable, bool singulation_not_applicable,
                        int variable_rate_rows);
  void hex_shaft_error_send();
  void recount_muted();
  // Steps of a row failure report.
  void update_candidates(const RowFailReport& report, int rows);
  void auto_mute(const veltrin::config::PlanterConfig& config, const RowFailReport& report, int muted_planting);
  void settle_and_name(int rows);
  void log_rows(const RowFailReport& report, const std::array<bool, kPopulationRows>& failed, int rows,
                bool status_valid);
  void raise_row_events(int rows);
  void clutch_check(const RowFailReport& report, const veltrin::config::PlanterConfig& config,
                    const SwathSectionStatus& swath, int rows);

  SystemEventPoster post_event_;
  population_status_t record_{};
  population_status_t sent_{};
  population_averager_t averager_;
  hex_shaft_error_t hex_{};
  std::array<DriveErrorHistory, kHexShaftDrives> histories_;
  bool histories_made_ = false;
  bool new_window_ = false;
  int64_t timer_us_ = 0;
  uint32_t log_counter_ = 0;
  SetPointsCommand sent_set_points_;
  Thresholds sent_thresholds_;
  double sent_planter_set_point_ = -1.0;
  float sent_spacing_ = -1.0f;
  float thresholds_row_spacing_ = 0.0f;
  // Row failure monitor.
  std::array<int32_t, kPopulationRows> release_seeds_{};
  std::array<float, kPopulationRows> candidate_time_{};
  std::array<bool, kPopulationRows> failed_event_raised_{};
  bool new_row_failure_ = false;
  std::array<int64_t, kPopulationRows> clutch_reference_time_{};
  bool clutch_popup_shown_ = false;
};
