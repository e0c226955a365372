// What a gateway driver asks of its firmware programmer, so that the driver
// can be run against a stand-in; FirmwareGatewayProgrammer is the real one,
// a FirmwareProgrammer holding one module type with its image.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "comm/firmware/firmware.h"
#include "comm/programmer/firmware_programmer.h"

namespace Comm {

class GatewayProgrammer {
 public:
  virtual ~GatewayProgrammer() = default;

  virtual void reset(int64_t now_us) = 0;
  virtual void add_device(int address, uint64_t serial) = 0;
  virtual void process_packet(std::span<const uint8_t> packet, int64_t now_us) = 0;
  virtual int run(std::span<uint8_t> packet, int64_t now_us) = 0;
  virtual bool is_device_current(int address) = 0;
  virtual bool is_device_in_programming(int address) const = 0;
  virtual int get_progress(int address) const = 0;
  virtual FirmwareVersion get_version(int device_type) const = 0;
};

class FirmwareGatewayProgrammer final : public GatewayProgrammer {
 public:
  FirmwareGatewayProgrammer(bool local_bus, int device_type, const FirmwareDescriptor& image) {
    programmer_.add_programmer(local_bus, device_type, Firmware::create(image));
  }

  void reset(int64_t now_us) override { programmer_.reset(now_us); }
  void add_device(int address, uint64_t serial) override { programmer_.add_device(address, serial); }
  void process_packet(std::span<const uint8_t> packet, int64_t now_us) override {
    programmer_.process_packet(packet, now_us);
  }
  int run(std::span<uint8_t> packet, int64_t now_us) override { return programmer_.run(packet, now_us); }
  bool is_device_current(int address) override { return programmer_.is_device_current(address); }
  bool is_device_in_programming(int address) const override { return programmer_.is_device_in_programming(address); }
  int get_progress(int address) const override { return programmer_.get_progress(address); }
  FirmwareVersion get_version(int device_type) const override { return programmer_.get_version(device_type); }

 private:
  FirmwareProgrammer programmer_;
};

}  // namespace Comm
