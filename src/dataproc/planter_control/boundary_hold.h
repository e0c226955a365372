// The Nimbrel boundary hold of each fix: with four or more rows within
// 15 ft of a swath edge the down force holds for 15 ft after the event.
// The reported hold (0 while the option is off) goes to data processing
// when it changes.
#pragma once

#include <cstdint>

struct PlanterLocationRecord;
namespace ThreadComm {
struct DcBoundaryHoldPacket;
}

class BoundaryHold {
 public:
  static constexpr float kEdgeDistanceFt = 15.0f;
  static constexpr int kHoldRows = 4;

  // Evaluates the record's rows; logs a change while enabled. Fills out and
  // returns true when the reported hold differs from the last one.
  bool update(const PlanterLocationRecord& record, bool enabled, int64_t now_us, ThreadComm::DcBoundaryHoldPacket& out);

  int hold() const { return hold_; }
  int rows_within() const { return rows_within_; }
  float distance_ft() const { return distance_ft_; }

 private:
  int hold_ = 0;
  int rows_within_ = 0;
  float distance_ft_ = 0.0f;
  int reported_ = -1;
};
