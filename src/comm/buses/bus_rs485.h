// The RS-485 row bus: two half-duplex channels, A (0) and B (1), divided
// into time slots of one frame each. Every frame serves one slot: it reads
// and checks the responses to the requests sent in the previous frame,
// hands the good ones to their drivers, stays on the slot while a failed
// periph still waits for its answer (or moves on), and sends the requests
// of the periphs registered in the slot now served.
//
// Per periph: idle (active, not awaiting) -> request sent -> awaiting ->
// good response -> idle. A failed attempt keeps it awaiting and the slot
// repeats, resending only the unanswered requests, until it answers or its
// time-out (or 100 failed attempts) deactivates it with on_error. A kept
// partial response suspends resending until the frame completes or fails.
//
// In legacy demo the frames go to the periphs' simulation hooks and the
// header CRC and address are not checked; in file demo nothing is read or
// written, except on the test stand, whose controller's frames go to its
// simulation hooks as in legacy demo.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "comm/buses/bus.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/rs485_periph.h"
#include "platform/clock_source.h"

namespace Comm {

class DataSource;
class Rs485Registry;
struct Rs485Check;

class BusRs485 final : public Bus {
 public:
  // A slot longer than this is logged under d_rs485.
  static constexpr int64_t kLongSlotUs = 200'000;
  // Failed attempts after which a periph is shut down whatever its time-out.
  static constexpr int kMaxErrorCount = 100;

  BusRs485(Rs485Registry& registry, DataSource& channel_a, DataSource& channel_b, const CommModes& modes,
           ClockSource& clock);

  void collect_statistics(PeriphStats& stats) override;
  // The largest frame length of the active registered periphs, else frame_len_ms.
  int frame_length_ms() const override;
  // Runs one slot; true when a response was handed to a driver.
  bool detect() override;
  // Serves one slot; returns the responses handed to drivers (0 to 2).
  int run_slot() override;
  // Enables every driver, then empties the registry for discovery.
  void enable() override;

  // Starts the cycle again from slot slot_count (legacy demo).
  void restart_cycle();
  // Responses handed over since the last call.
  int take_received_count();
  // The slot count used in simulation mode; false (and unchanged) below 1.
  bool set_sim_slot_count(int count);
  int current_slot() const { return current_slot_; }

 private:
  struct ChannelPass {
    bool failed = false;
    int good_bytes = 0;
  };

  void receive(int slot, int channel, ChannelPass& pass);
  int read_channel(int channel, rs485_periph& periph);
  void log_check(const rs485_periph& periph, const Rs485Check& check, std::span<const uint8_t> bytes);
  void record(rs485_periph& periph, Rs485Window window, int64_t now_us);
  void failed_attempt(rs485_periph& periph);
  int hand_over(int slot, const std::array<ChannelPass, 2>& passes);
  bool retry_pending(int slot) const;
  void advance();
  void send(int channel, bool retry);

  Rs485Registry& registry_;
  std::array<DataSource*, 2> sources_;
  const CommModes& modes_;
  ClockSource& clock_;
  int current_slot_ = 0;
  int sim_slot_count_;
  int received_count_ = 0;
  std::optional<int64_t> previous_slot_us_;
  std::array<uint8_t, kRs485ReadSize> read_buffer_{};
};

}  // namespace Comm
