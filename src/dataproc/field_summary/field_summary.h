// The field summary of the data processing thread: the pass count and the
// pass and field acres the thread reads. Nothing computes or stores them
// yet: the summary's area step leaves its result empty.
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
