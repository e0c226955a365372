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
struct vr_drive_state_t;

inline constexpr double kMaxManualPopulation = 1'000'000.0;

class ManualVr {
 public:
  explicit ManualVr(VrDriveState& state) : state_(state) {}

  // Ignored until the controllers have reported a mode below 5.
  void mode(int32_t new_mode, const veltrin::config::PlanterConfig& config, int64_t now_us);
  // section -1: every drive; tank -1: the tanks the drive runs. False (and
  // the popup) for a rate outside 0 to 1,000,000, or when the configuration
  // refuses the manual rates (its message in the popup); nothing changes then.
  bool set(int32_t section, int32_t tank, double rate, const veltrin::config::PlanterConfig& config, bool send_gui,
           int64_t now_us);
  // Every manual rate above 0 of the matching drives moves by delta, held
  // to 0 to 1,000,000; refused by the configuration like set.
  void adjust(int32_t section, int32_t tank, double delta, const veltrin::config::PlanterConfig& config,
              int64_t now_us);
  // In single manual mode the first valid drive's rates go to all valid
  // drives, the first enabled serial drive's to the other enabled ones.
  void single(const veltrin::config::PlanterConfig& config);
  // The manual rate of the section's first slot; 0 without one.
  double get(int32_t section, int32_t tank, const veltrin::config::PlanterConfig& config) const;

 private:
  // Writes record's manual rates into the configuration, then takes
  // record, logs, sends and follows the uniform rate into the field.
  bool commit(const vr_drive_state_t& record, const char* what, const veltrin::config::PlanterConfig& config,
              bool send_gui, int64_t now_us);

  VrDriveState& state_;
};
