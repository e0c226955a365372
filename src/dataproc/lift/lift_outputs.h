// Where the lift state's publications go: the lift data packet to the data
// processing thread and the planter height command to the row and Lintrel
// modules. The posting outputs send each to its inbox; tests record them.
#pragma once

#include <cstdint>

namespace ThreadComm {
struct DcPlanterLiftPacket;
}

class LiftOutputs {
 public:
  virtual ~LiftOutputs() = default;
  virtual void post_lift_data(const ThreadComm::DcPlanterLiftPacket& packet) = 0;
  // Bit 0 sensor present, 1 drives configured, 2 sensor present and
  // calibrated, 3 sensor lifted.
  virtual void post_planter_height(uint8_t flags) = 0;
};

class PostingLiftOutputs final : public LiftOutputs {
 public:
  void post_lift_data(const ThreadComm::DcPlanterLiftPacket& packet) override;
  void post_planter_height(uint8_t flags) override;
};

// The process's posting outputs.
LiftOutputs& posting_lift_outputs();
