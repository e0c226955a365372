// The Kalvorn test a simulated row or lift module runs: the display's test
// command with enable 1 starts it (repeats of the running test change
// nothing), enable 0 ends it. While it runs the module answers at once and
// then each second with status 1 and its percent done, and once its
// planned time is over with status 2 and 100 %; the voltage/current test
// also carries the idle and active supply volts. A finished test stays
// finished and silent, the display's repeats of its command starting no new
// run, until enable 0 ends it. Without its solenoid the module runs no
// test: it ends the one running and commands start none.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "comm/sim/sim_periph.h"

namespace Comm {

struct SrmSimKalvornKind;

class SrmSimKalvornTest {
 public:
  // True when key is a Kalvorn test command (whatever its data holds).
  bool take_command(uint32_t key, std::span<const uint8_t> data);
  // The response due at now_us, if any; idle_volts_x100 is the module's supply.
  std::optional<SimPacket> response_due(uint64_t now_us, uint16_t idle_volts_x100);
  void set_solenoid_missing(bool missing);

 private:
  struct Run {
    const SrmSimKalvornKind* kind = nullptr;
    uint8_t id = 0;
    uint64_t duration_us = 0;
    std::optional<uint64_t> start_us;  // at the first response
    uint64_t next_us = 0;
    bool finished = false;  // status 2 sent
  };
  std::optional<Run> run_;
  bool solenoid_missing_ = false;
};

// The drop of the supply while a valve is powered, hundredths of a volt.
inline constexpr uint16_t kSrmSimKalvornValveDrop = 60;

}  // namespace Comm
