/*
 * Turns test commands into one timed run and builds the packets that report its progress.
 * take_command looks the key up in a constant table and stores a Run with its duration worked out
 * from the command bytes. response_due is then polled with the current time: it starts the clock,
 * decides whether a report is due and plans the next one. Both work on run_, so there is at most
 * one run at a time.
 */
#include "comm/sim/srm_sim_kalvorn_test.h"

#include <algorithm>
#include <array>

#include "comm/framing/incab_packet.h"

namespace Comm {

// One Kalvorn test: its command and response keys, whether the response
// carries volts, and the module's run time from the command's bytes.
struct SrmSimKalvornKind {
  uint32_t command_key;
  uint32_t response_key;
  bool volts;
  // Takes exactly seven bytes, so the formulas can index up to 6 without checking; take_command
  // pads shorter commands.
  uint64_t (*duration_us)(std::span<const uint8_t, 7> command);
};

namespace {

constexpr uint64_t kQuarterSecondUs = 250'000;
constexpr uint64_t kFifthSecondUs = 200'000;
constexpr uint64_t kReportIntervalUs = 1'000'000;
constexpr uint8_t kStatusRunning = 1;
constexpr uint8_t kStatusDone = 2;
constexpr uint8_t kPercentDone = 100;
// Command bytes: id, enable, pressure (2), then the test's times.
constexpr std::size_t kIdAt = 0;
constexpr std::size_t kEnableAt = 1;
constexpr std::size_t kCommandMinimum = 2;

// Air purge: each cycle holds and ramps the cylinders up and down.
uint64_t air_purge_us(std::span<const uint8_t, 7> c) { return c[6] * (c[4] + 2u * c[5]) * kQuarterSecondUs; }
// Applied force: the lift delay and three ramps.
uint64_t applied_force_us(std::span<const uint8_t, 7> c) { return (c[4] + 3u * c[5]) * kFifthSecondUs; }
// Voltage/current: the hold and one ramp.
uint64_t voltage_current_us(std::span<const uint8_t, 7> c) { return (c[4] + c[5]) * kQuarterSecondUs; }
// Advanced applied force: a ramp up and down.
uint64_t advanced_force_us(std::span<const uint8_t, 7> c) { return 2u * c[4] * kFifthSecondUs; }

// A run keeps a pointer to its row here, and comparing these pointers tells whether a command is
// for the same test. With bytes 4 to 6 at 2, 1 and 3, the air purge lasts 3 * (2 + 2) quarter
// seconds, or 3 s.
constexpr std::array<SrmSimKalvornKind, 4> kKalvornKinds = {{
    {0xF2B3, 197, false, air_purge_us},
    {0xF2B4, 203, false, applied_force_us},
    {0xF2B2, 196, true, voltage_current_us},
    {0xF2B5, 204, false, advanced_force_us},
}};

}  // namespace

bool SrmSimKalvornTest::take_command(uint32_t key, std::span<const uint8_t> data) {
  const auto* kind = std::find_if(kKalvornKinds.begin(), kKalvornKinds.end(),
                                  [key](const SrmSimKalvornKind& k) { return k.command_key == key; });
  if (kind == kKalvornKinds.end()) return false;
  if (solenoid_missing_) return true;
  if (data.size() < kCommandMinimum) return true;
  if (data[kEnableAt] == 0) {
    // A stop for another kind of test leaves the current run alone.
    if (run_ && run_->kind == kind) run_.reset();
    return true;
  }
  // A finished run matches here too; an enable of a different kind replaces the run below.
  if (run_ && run_->kind == kind) return true;
  // Times missing from a short command count as zero.
  std::array<uint8_t, 7> command{};
  std::copy_n(data.begin(), std::min(data.size(), command.size()), command.begin());
  run_ = Run{.kind = kind,
             .id = data[kIdAt],
             .duration_us = kind->duration_us(command),
             .start_us = std::nullopt,
             .next_us = 0};
  return true;
}

void SrmSimKalvornTest::set_solenoid_missing(bool missing) {
  solenoid_missing_ = missing;
  if (missing) run_.reset();
}

std::optional<SimPacket> SrmSimKalvornTest::response_due(uint64_t now_us, uint16_t idle_volts_x100) {
  if (!run_ || run_->finished) return std::nullopt;
  if (!run_->start_us) {
    run_->start_us = now_us;
    run_->next_us = now_us;
  }
  if (now_us < run_->next_us) return std::nullopt;
  const uint64_t elapsed = now_us - *run_->start_us;
  // A zero duration is done at the first poll, so the division below never sees it.
  const bool done = elapsed >= run_->duration_us;
  const auto percent = static_cast<uint8_t>(done ? kPercentDone : elapsed * kPercentDone / run_->duration_us);
  const uint8_t status = done ? kStatusDone : kStatusRunning;
  std::array<uint8_t, 8> data{run_->id, status, percent};
  if (run_->kind->volts) {
    // Held at 0 when the supply is below the drop: 1350 gives 1290, 40 gives 0.
    const auto active = static_cast<uint16_t>(idle_volts_x100 - std::min(idle_volts_x100, kSrmSimKalvornValveDrop));
    data = {run_->id,
            status,
            static_cast<uint8_t>(idle_volts_x100),
            static_cast<uint8_t>(idle_volts_x100 >> 8),
            static_cast<uint8_t>(active),
            static_cast<uint8_t>(active >> 8),
            percent,
            0};
  }
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, run_->kind->response_key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  if (done) {
    run_->finished = true;
  } else {
    // The last report comes at the end, not a full second later: a 2.5 s run is due at 0, 1, 2 and
    // 2.5 s if polled on time.
    run_->next_us = std::min(now_us + kReportIntervalUs, *run_->start_us + run_->duration_us);
  }
  return packet;
}

}  // namespace Comm
