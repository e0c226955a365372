// The simulated in-cab module on the gateway link (group 0, address 3). It
// announces itself after start and after every reset command, sends the
// power-up state it was last given at most once a second, and turns
// location and diagnostics records into its data and CAN statistics packets.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/sim/sim_periph.h"
#include "comm/sim/sim_radar.h"

namespace veltrin::protobuf {
class DiagnosticData;
class SystemLocationData;
}  // namespace veltrin::protobuf

namespace Comm {

class InCabSimPeriph final : public SimPeriph {
 public:
  static constexpr uint8_t kAddress = 3;
  static constexpr std::size_t kPowerUpStateLength = 12;

  InCabSimPeriph();

  // A reset command makes it announce itself again; a power-up command of
  // twelve data bytes is kept as its power-up state.
  void handle_packet(std::span<const uint8_t> packet) override;
  // The announcement first, then the power-up status when a second has
  // passed since the last, then the queued packets.
  bool next_packet(uint64_t now_us, std::span<uint8_t> out) override;

  // Queues the data packet of one location record: radar speed and pulses,
  // switch status and supply voltage.
  void queue_incab_data(const veltrin::protobuf::SystemLocationData& location);
  // Queues, due at time_us, the CAN statistics packets of buses 0 and 1.
  void queue_can_stats(uint64_t time_us, const veltrin::protobuf::DiagnosticData& diagnostics);

  // Reports this switch status in place of the recorded one from now on.
  void set_switch_override(uint8_t switch_status) {
    switch_override_ = switch_status;
    switch_override_on_ = true;
  }
  // Running once it has announced itself, until the next reset.
  bool application_running() const { return announced_; }

 private:
  bool announced_ = false;
  uint64_t last_power_up_status_us_ = 0;
  std::array<uint8_t, kPowerUpStateLength> power_up_state_{};
  uint8_t switch_override_ = 0;
  bool switch_override_on_ = false;
  SimRadar radar_;
};

}  // namespace Comm
