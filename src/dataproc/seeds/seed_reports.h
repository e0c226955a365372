// The bookkeeping of the row modules' seed reports: per-row sums for the
// next location record, the planting flag and times, the spacing-sample
// queue with its population trend, and the lift state sent to the GUI.
// All of it runs on the data processing thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>

#include "dataproc/location/seed_accumulators.h"
#include "dataproc/seeds/alarm_sounds.h"
#include "packets/gui_lift_state_block.h"
#include "packets/population_status.h"

namespace veltrin::config {
class PlanterConfig;
}

struct system_info_data;
struct PlanterLiftState;
struct KDoseFlowBaseline;
class SeedServices;

// What one seed report is worked against; built by the thread for each
// packet from its record and its configuration snapshot.
struct SeedContext {
  const veltrin::config::PlanterConfig& config;
  const system_info_data& info;
  const population_status_t& population;
  int32_t replay_lookup;  // 1: no seed monitoring (system modes 1 and 2)
  SeedAccumulators& seeds;
  AlarmSummary& alarms;
  SeedServices& services;
  const KDoseFlowBaseline& kdose_flow;  // its alarm and alert flags
};

// A seed report as the population monitor's calculation takes it. Spans
// are empty where the report carries no such data.
struct PlantingFiguresReport {
  int64_t time_us = 0;
  int32_t kind = 0;  // the packet type
  int64_t packet_time_us = 0;
  std::span<const uint8_t> row_data;
  std::span<const uint16_t> spacing_words;
  std::span<const float> elapsed_s;  // per row, since the row's previous report
  int32_t row_flag = 0;
  int32_t planting = 0;
  int32_t sample = 0;
  int32_t extra = 0;
};

// The spacing words (when given), the spacing-sample queue and the
// planting flag.
void record_seed_sample(SeedContext& ctx, int64_t time_us, std::span<const uint16_t> spacing_words, int32_t planting,
                        int32_t sample, int32_t extra);

// The time a new-seed report's seeds were counted over: per row and for
// the planter, seconds. Rows past the span add no time.
struct SeedCountTimes {
  std::span<const float> row_s;
  float planter_s = 0.0f;
};

// Per-row seed counts, weights and counting times of a new-seed report.
// Weights and flags may be empty (every weight 1.0; every row's weight
// counts).
void count_new_seeds(SeedContext& ctx, int64_t time_us, int32_t kind, std::span<const float> weights,
                     std::span<const uint8_t> seeds, std::span<const uint8_t> flags, float area,
                     const SeedCountTimes& times = {});

// Per-row population samples: from the report's populations where a row's
// flag says it plants, else from the nominal seed rate when use_spacings.
void add_population_samples(SeedContext& ctx, int32_t kind, std::span<const uint8_t> flags,
                            std::span<const float> populations, bool use_spacings);

void update_planting_figures(SeedContext& ctx, const PlantingFiguresReport& report);

struct PopulationTrend {
  int32_t latest = 0;
  int32_t trend = 0;  // -3..3, 4: no usable spacing
};

inline constexpr int32_t kNoSpacingTrend = 4;

// Takes the trend of the queued spacing samples and leaves only the latest
// sample queued.
PopulationTrend population_trend(std::deque<int32_t>& samples);

// Sends the lift state to the GUI when it changed since the last send; the
// first send is forced.
class LiftStateSender {
 public:
  void send_lift_state_if_changed(const PlanterLiftState& lift, SeedServices& services);

 private:
  bool forced_ = true;
  LiftStateGuiBlock last_sent_;
};
