// A simulated row module (SRM) on the module CAN bus. It takes part in the
// daisy-chain addressing (answers a daisy-status request when the module
// before it has an address and it has none, takes the address a matching
// set-address gives it), identifies itself after a device reset and
// reports its detected devices when told to boot.
#pragma once

#include <cstdint>
#include <span>

#include "comm/firmware/firmware.h"
#include "comm/sim/sim_periph.h"

namespace Comm {

class SrmSimPeriph final : public SimPeriph {
 public:
  // Module index within the chain (address 32 + index until addressed);
  // version is the one the identify reports.
  SrmSimPeriph(int index, uint64_t serial, const FirmwareVersion& version);

  // A packet the display sent on the SRM bus; previous_addressed tells
  // whether the module before this one in the chain has its address (true
  // for the first).
  void receive(std::span<const uint8_t> packet, bool previous_addressed);

  bool addressed() const { return addressed_; }
  uint64_t serial() const { return serial_; }

  // What the boot answers report.
  void set_kalvorn_mode(uint8_t mode) { kalvorn_mode_ = mode; }
  void set_seed_sensor_detection(uint8_t value) { seed_sensor_detection_ = value; }
  void set_drive_flags(bool first, bool second, bool third) { drive_flags_ = {first, second, third}; }
  void set_liquid_flags(bool first, bool second) { liquid_flags_ = {first, second}; }

 private:
  void queue_identify();
  void queue_boot_answers();
  void take_address(std::span<const uint8_t> data);

  uint64_t serial_;
  FirmwareVersion version_;
  bool addressed_ = false;
  uint8_t kalvorn_mode_ = 0;
  uint8_t seed_sensor_detection_ = 0;
  std::array<bool, 3> drive_flags_{};
  std::array<bool, 2> liquid_flags_{};
};

}  // namespace Comm
