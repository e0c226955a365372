// One row-calculation step of the running pass: the per-row and planter
// averages of seed quality, vacuum, loss and downforce and the hex-shaft
// errors, each weighted by the ground speed.
#pragma once

namespace veltrin::protobuf {
class SummaryData_PassData;
}  // namespace veltrin::protobuf

struct DownForceStatus;
struct RowCalcResults;
class RowSums;

struct PassStepInputs {
  const RowCalcResults& results;
  const DownForceStatus& down_force;
  int rows;                 // the configured row count
  double ground_speed_mph;  // the weight
  bool with_down_force;     // the step is steady and fast enough for downforce
};

// The row and average figures go to sums, the hex-shaft errors to running.
void add_pass_step(const PassStepInputs& in, RowSums& sums, veltrin::protobuf::SummaryData_PassData& running);
