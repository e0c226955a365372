// The simulated display-unit gateway: it answers a device reset addressed
// to it with a bootloader identify, counts as running once told to boot,
// and turns location records into gateway data packets (radar speed and
// pulses, switch status) and diagnostics records into a CAN statistics packet.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/firmware/firmware.h"
#include "comm/sim/sim_periph.h"
#include "comm/sim/sim_radar.h"

namespace veltrin::protobuf {
class DiagnosticData;
class SystemLocationData;
}  // namespace veltrin::protobuf

namespace Comm {

class DugSimPeriph final : public SimPeriph {
 public:
  static constexpr uint8_t kAddress = 13;

  DugSimPeriph();

  // A device reset for this address queues an identify and stops the
  // application; a boot for this address starts it; the rest is ignored.
  void handle_packet(std::span<const uint8_t> packet) override;

  // The gateway driver's image versions; the first goes into the identify.
  void set_version_entries(const std::array<FirmwareVersion, 2>& entries) { version_entries_ = entries; }
  void queue_identify();
  // Queues the gateway data packet of one location record.
  void add_location(const veltrin::protobuf::SystemLocationData& location);
  // Queues, due at time_us, the CAN statistics packet of a diagnostics
  // record; nothing when the record carries no bus error figure.
  void add_diagnostics(uint64_t time_us, const veltrin::protobuf::DiagnosticData& diagnostics);

  // Reports this switch status in place of the recorded one from now on.
  void set_switch_override(uint8_t switch_status) {
    switch_override_ = switch_status;
    switch_override_on_ = true;
  }
  bool application_running() const { return application_running_; }

 private:
  std::array<FirmwareVersion, 2> version_entries_{};
  bool application_running_ = false;
  uint8_t switch_override_ = 0;
  bool switch_override_on_ = false;
  SimRadar radar_;
};

// The radar speed word of a gateway data packet, bits 0-14, from thousandths
// of a mile per hour: hundredths of a foot per second, held at 0x7FFF.
uint16_t sim_radar_speed_word(uint32_t radar_speed_x1000);

// A bus error level of a CAN statistics packet (255 = 100 %) from tenths of
// a percent, held at 255.
uint8_t sim_can_error_level(uint32_t error_pct_x10);

}  // namespace Comm
