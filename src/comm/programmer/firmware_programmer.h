// The firmware programmer of one driver: it keeps the driver's modules
// (address, serial, what each reported), one programmer per module type
// with that type's image, and hands each received programming message to
// them. Asked once per frame, it gives the next packet to send. Only one
// programmer in the process writes firmware at a time (the programming
// lock). Times are monotonic microseconds given by the caller.
//
// Two dialects: the bootloader dialect talks to the module's bootloader
// (erase 0xE1, program 0xE2, stop 0xE3, reset 0xBE; identify 0xE0 and
// response 0xE4 back); the local-bus dialect talks to a row module that
// relays to the modules on its own bus and names the module type in every
// message (erase 0xB6, program 0xB8, stop 0xB9, reset 0xB3; request
// firmware 0xB5 and response 0xB7 back).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "comm/firmware/firmware.h"

namespace Comm {

class FirmwareProgrammerImpl;

// What the programmer knows of one module.
struct FirmwareDevice {
  uint64_t serial = 0;
  int32_t device_type = 0;
  bool needs_update = false;
  // The module identified itself since it was listed.
  bool identified = false;
  // The module acknowledged the current step (a programmer's own list only).
  bool acked = false;
  // The module missed a step and is no longer waited for (a programmer's own list only).
  bool unresponsive = false;
};

class FirmwareProgrammer {
 public:
  FirmwareProgrammer();
  ~FirmwareProgrammer();
  FirmwareProgrammer(const FirmwareProgrammer&) = delete;
  FirmwareProgrammer& operator=(const FirmwareProgrammer&) = delete;

  // Registers the programmer of device_type (0-255) with its image,
  // replacing any earlier one of that type. local_bus selects the
  // local-bus dialect.
  void add_programmer(bool local_bus, int device_type, std::shared_ptr<Firmware> image);
  // Lists address with serial, clearing everything else known of it.
  void add_device(int address, uint64_t serial);
  // The module set changed: forgets every module and stops every programmer.
  void reset(int64_t now_us);

  // Hands one received InCab packet to the programmers; packets that are
  // not programming messages, or too short for their fields, are ignored.
  void process_packet(std::span<const uint8_t> packet, int64_t now_us);
  // Writes the next packet to send into packet and returns its length; 0
  // when there is none or it does not fit (it then stays queued).
  int run(std::span<uint8_t> packet, int64_t now_us);

  // True while any programmer works or still has packets queued.
  bool is_busy() const;
  // True when the module identified, needs no update and no programmer
  // has it. An unlisted address is listed and answers false.
  bool is_device_current(int address);
  bool is_device_in_programming(int address) const;
  // Percent done of the run that holds address; 0 when none does.
  int get_progress(int address) const;
  // Percent done of the first programmer at work; 0 when none is.
  int get_busy_progress() const;
  // The image version of device_type's programmer; all zero when there is none.
  FirmwareVersion get_version(int device_type) const;
  // The resend period of a block for every programmer added so far.
  void set_program_timeout(int64_t timeout_us);

 private:
  void identify(int address, std::span<const uint8_t> data, int64_t now_us);
  void request_firmware(int address, std::span<const uint8_t> data, int64_t now_us);
  void assign(int64_t now_us);
  void log_devices() const;

  std::map<int, FirmwareDevice> devices_;
  std::map<int, std::shared_ptr<FirmwareProgrammerImpl>> programmers_;
  // Every address ever handed to a programmer of this owner.
  std::set<int> programmed_;
};

}  // namespace Comm
