// Lift detection without a lift switch: the tractor keeps moving, the
// down-force sensors read almost nothing and no seed is planted. A detected
// lift closes the pass in the field summary (unless a lift input tells the
// lift itself) and lets the down-force sensors zero themselves; it clears
// only after a whole window of planted records. Data processing thread.
#pragma once

#include <cstdint>

class FieldPromptServices;
struct LocationQueue;

class NonSwitchLiftDetector {
 public:
  explicit NonSwitchLiftDetector(FieldPromptServices& services) : services_(services) {}

  // Once per speed packet. replay_lookup: the thread replays recorded data;
  // has_lift_input: some input tells whether the planter is lifted.
  void detect(const LocationQueue& queue, bool replay_lookup, bool has_lift_input, int64_t now_us);

  bool lift_detected() const { return non_switch_lift_detected_ != 0; }

 private:
  // With d_simulate_lift: lifted for about 10 s in every 110 s.
  bool simulated_lift(int64_t now_us);

  FieldPromptServices& services_;
  int32_t non_switch_lift_detected_ = 0;
  int64_t simulated_lift_reference_us_ = 0;
};
