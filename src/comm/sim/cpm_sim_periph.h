// The simulated control module (CPM) at J1939 address 128 on the module
// CAN bus. A device reset is answered with its bootloader's identify,
// giving the version of the image the display carries, so no update
// starts; once told to boot it reports every 200 ms: its status (which
// keeps the display's driver running), the wheel weights of the planter's
// four sections and the forces of its three cylinders. The cylinders
// follow the display's weight-management messages: the manual commands
// while manual, or, while automatic, the hitch taking the maximum weight
// off the planter; each wing cylinder moves its force from the centre
// section to its wing, the hitch takes its force off the two centres, and
// each section's weight reaches its target at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/sim/sim_periph.h"

namespace Comm {

class CpmSimPeriph final : public SimPeriph {
 public:
  // With planter_control, its status reports the planter-control system.
  explicit CpmSimPeriph(bool planter_control = false);

  void handle_packet(std::span<const uint8_t> packet) override;
  bool next_packet(uint64_t now_us, std::span<uint8_t> out) override;

  bool planter_control() const { return planter_control_; }
  // Cylinder forces (lb): left wing, right wing, hitch.
  std::array<int32_t, 3> cylinder_forces() const;
  // Wheel weights (lb): left wing, right wing, left centre, right centre.
  std::array<int32_t, 4> wheel_weights() const;

 private:
  void take_config_state(std::span<const uint8_t> data);
  void take_applied_force(std::span<const uint8_t> data);
  void queue_reports(uint64_t now_us);

  bool planter_control_;
  bool running_ = false;
  uint64_t next_report_us_ = 0;
  bool automatic_ = false;
  int32_t max_off_planter_lbs_ = 0;
  std::array<int32_t, 3> manual_forces_{};
};

}  // namespace Comm
