// What the population monitor tests share: a 30-inch planter of eight
// active rows in variable-rate mode, its drive state, a monitor whose
// system events are recorded, steady seed records and the inboxes the
// monitor posts to.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/monitors/monitor_posts.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/population/row_seed_record.h"
#include "fieldmap/planting_log_data.h"
#include "packets/gui_packets.h"
#include "packets/vr_drive_state.h"

namespace population_fixture {

struct PostedEvent {
  int32_t code;
  int32_t row;
  bool active;
  int32_t popup;
  bool operator==(const PostedEvent&) const = default;
};

inline std::vector<PostedEvent>& posted_events() {
  static std::vector<PostedEvent> events;
  return events;
}

inline int32_t record_event(int32_t code, int32_t component, bool active, int32_t popup, const char*, const char*) {
  posted_events().push_back({code, component, active, popup});
  return 1;
}

inline constexpr int kRows = 8;
inline constexpr uint8_t kRowPlantingByte = 0x02;

// Eight active 30-inch rows, variable-rate mode with set points 32,000
// and 30,000, a window of 30 seeds, no drives.
inline veltrin::config::PlanterConfig population_planter() {
  using veltrin::config::PlanterConfig_Population;
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kRows);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_planter()->mutable_row_active()->Resize(kRows, true);
  config.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  config.mutable_population()->add_set_point(32000.0);
  config.mutable_population()->add_set_point(30000.0);
  for (int row = 0; row < kRows; ++row) config.mutable_variable_rate()->add_row_section(-1);
  auto* crop = config.add_crop();
  crop->set_averaging_window_size(30);
  crop->set_population_alert_deviation(1000.0f);
  crop->set_population_alarm_low_pct(80.0f);
  config.set_crop_active_index(0);
  config.mutable_swath_control()->set_start_delay(0.0f);
  return config;
}

// A period of one second over 7.333 ft; every row counts seeds per second
// (none: no time between seeds, 0).
inline LocationRecord seed_period(double seeds_per_second) {
  LocationRecord record;
  record.elapsed_s = 1.0f;
  record.distance_ft = 7.333f;
  record.planting = 1;
  record.planter_seed_time_s = 1.0f;
  record.planter_seed_interval_ms = seeds_per_second > 0 ? static_cast<int32_t>(1000.0 / seeds_per_second) : 0;
  record.row_seed_counts.fill(static_cast<int32_t>(seeds_per_second));
  record.row_seed_time_s.fill(1.0f);
  record.row_bytes.fill(kRowPlantingByte);
  return record;
}

// A replayed record: every row planting at population, none muted.
inline planting_log_data_t replayed(uint32_t population) {
  planting_log_data_t record{};
  for (int row = 0; row < kLegacyRows; ++row) {
    record.population[row] = population;
    record.row_status[row] = 1;
  }
  return record;
}

class PopulationMonitorTest : public testing::Test {
 protected:
  PopulationMonitorTest() { posted_events().clear(); }

  PopulationContext context(int64_t now_us = 0) {
    PopulationContext c{config_, drives_};
    c.now_us = now_us;
    c.system_mode = system_mode_;
    c.system_state = system_state_;
    return c;
  }
  void reset() { monitor_.reset(context(now_us_)); }
  // One speed period with the record as latest and previous.
  void period(const LocationRecord& record, int32_t system_planting = 1) {
    now_us_ += 1'000'000;
    const RowSeedRecord seeds(record);
    monitor_.set_points_update(&seeds, &seeds, nullptr, context(now_us_), false, false, system_planting);
  }
  void replay(const planting_log_data_t& record) {
    now_us_ += 1'000'000;
    monitor_.set_points_update(nullptr, nullptr, &record, context(now_us_), false, false, 1);
  }
  const population_status_t& record() const { return monitor_.record(); }
  const population_row_t& row(int i) const { return monitor_.record().row[static_cast<std::size_t>(i)]; }

  veltrin::config::PlanterConfig config_ = population_planter();
  vr_drive_state_t drives_{};
  int32_t system_mode_ = 0;
  int32_t system_state_ = 2;  // the modules are ready
  int64_t now_us_ = 10'000'000;
  MonitorPosts posts_;
  PopulationMonitor monitor_{&record_event};
};

}  // namespace population_fixture
