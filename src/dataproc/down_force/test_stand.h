// The meter test stand of the data processing thread. Not built yet: it
// takes its packets and steps and stays idle (run state 0).
#pragma once

#include <cstdint>

#include "dataproc/monitors/neighbour_inputs.h"

class MeterTestStand {
 public:
  // The run state in which live seed data stays with the test stand.
  static constexpr int32_t kRunStateOwnsLiveSeed = 4;

  void prepare() {}
  void finish() {}
  // Once per cycle in system mode 4.
  void step() {}
  void process_data(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/) {}
  // Returns the test stand's run state.
  int32_t process_live_seed(const ThreadComm::DcBodyHeader& /*packet*/, const veltrin::config::ConfigRef& /*config*/) {
    return run_state_;
  }
  void check_motor_type(const ThreadComm::DcBodyHeader& /*packet*/) {}
  // The stand's meter speed, which scales its live seeds' spacing.
  float speed() const { return speed_; }

 private:
  int32_t run_state_ = 0;
  float speed_ = 0.0f;
};
