// The manual population override of the variable-rate seeding drives: the
// variable-rate mode, manual populations set or adjusted per drive section
// and tank, and one rate for every drive in single manual mode. Each
// change goes to the planter control thread, the GUI and the
// configuration; an out-of-range population is refused with a popup.
#pragma once

#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}

struct VrDriveState;

inline constexpr double kMaxManualPopulation = 1'000'000.0;

class ManualVr {
 public:
  explicit ManualVr(VrDriveState& state) : state_(state) {}

  // Ignored until the controllers have reported a mode below 5.
  void mode(int32_t new_mode, const veltrin::config::PlanterConfig& config, int64_t now_us);
  // section -1: every drive; tank -1: the tanks the drive runs. False (and
  // the popup) for a rate outside 0 to 1,000,000.
  bool set(int32_t section, int32_t tank, double rate, const veltrin::config::PlanterConfig& config, bool send_gui,
           int64_t now_us);
  // Every manual rate above 0 of the matching drives moves by delta, held
  // to 0 to 1,000,000.
  void adjust(int32_t section, int32_t tank, double delta, const veltrin::config::PlanterConfig& config,
              int64_t now_us);
  // In single manual mode the first valid drive's rates go to all valid
  // drives, the first enabled serial drive's to the other enabled ones.
  void single(const veltrin::config::PlanterConfig& config);
  // The manual rate of the section's first slot; 0 without one.
  double get(int32_t section, int32_t tank, const veltrin::config::PlanterConfig& config) const;

 private:
  void commit(const veltrin::config::PlanterConfig& config) const;

  VrDriveState& state_;
};
