// The field summary and the field counters of the data processing thread:
// the pass count, pass and field acres and the counter acres and tank
// levels the thread reads. Nothing computes or stores them yet: the
// summary's area step leaves its result empty, and reading or writing the
// counters does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

struct LocationRecord;
struct population_status_t;
struct AreaResult;

class FieldSummary {
 public:
  static constexpr int kRows = 54;
  static constexpr double kPassValueNotSet = -1.0;

  uint16_t pass_count = 0;  // saturates at 65,535
  double pass_acres = 0.0;
  double field_acres = 0.0;
  std::array<double, kRows> row_pass_values{};

  void refresh_config() {}
  void set_config(const veltrin::config::ConfigRef& /*config*/) {}
  void clear_row_pass_values() { row_pass_values.fill(kPassValueNotSet); }
  void rate_feed(float /*rate*/) {}
  void auto_save() {}
  void save(const veltrin::config::ConfigRef& /*config*/, int /*end_of_pass*/, int /*first_flag*/,
            int /*second_flag*/) {}
  void update_pass(const veltrin::config::ConfigRef& /*config*/, int /*nominal_seed_time_ms*/) {}
  void step_area(const LocationRecord& /*matched*/, int /*active_test*/, const veltrin::config::ConfigRef& /*config*/,
                 const population_status_t& /*population*/, AreaResult& /*area*/) {}
  double sidedress_step(const veltrin::config::ConfigRef& /*config*/, float /*rate*/, float /*distance_ft*/) {
    return 0.0;
  }
  void lift_step(const PlanterLiftState& /*lift_state*/, const veltrin::config::ConfigRef& /*config*/) {}
};

class Counters {
 public:
  double unarchived_acres = 0.0;
  double counter_a_acres = 0.0;
  double counter_b_acres = 0.0;
  std::array<double, 2> tank_levels{};

  void read() {}
  void write() {}
  void reset(int /*counter*/) {}
  void reset_unarchived() {}
  void reset_seed() {}
  void save_tank_levels() {}
  void step(const LocationRecord& /*matched*/, const AreaResult& /*area*/) {}
};
