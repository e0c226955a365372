// A lift state on a hand-moved clock whose publications are recorded, and
// the planter configurations the lift tests use.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/lift/lift_outputs.h"
#include "dataproc/lift/planter_lift_state.h"
#include "packets/dc_status_packets.h"
#include "support/manual_clock.h"

class LiftRecordingOutputs final : public LiftOutputs {
 public:
  void post_lift_data(const ThreadComm::DcPlanterLiftPacket& packet) override { lift_data.push_back(packet); }
  void post_planter_height(uint8_t flags) override { heights.push_back(flags); }

  void clear() {
    lift_data.clear();
    heights.clear();
  }

  std::vector<ThreadComm::DcPlanterLiftPacket> lift_data;
  std::vector<uint8_t> heights;
};

// A lift state, its clock and its recorded outputs.
struct LiftBench {
  LiftBench() : state(outputs, clock) {}

  LiftRecordingOutputs outputs;
  ManualClock clock;
  PlanterLiftState state;
};

// A planter of `rows` rows; calibrated gives the lift sensor a lifted percentage.
inline veltrin::config::PlanterConfig lift_test_config(int rows, bool calibrated) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  if (calibrated) config.mutable_sensors()->mutable_lift()->set_lifted_percentage(80.0f);
  return config;
}
