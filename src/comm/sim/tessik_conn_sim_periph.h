// A simulated Tessik Connector (row-bus group 1, sub 0, address 0 to 3).
// Silent until a reset reaches it: it then answers with its version and
// sends its channel configuration every 200 ms until the active rows are
// set. Recorded locations, row seed data and row-unit data become its
// new-seed, calculation, row-unit and cycle-done messages, each channel
// reporting the planter row it serves; asked for seed transitions, it
// reports each row's starts and stops of seeding. Given a seed gate, a
// row's seeds count only while they flow through its clutch and drive
// (while lifted: those its drive meters), and its transitions follow that
// flow; a row its records report failed counts none. Given a flow meter (the simulated Lintrel module's pump), a
// row-unit message of a flow sensor (type 13) or a pressure sensor (type
// 12) reports the pump's reading as it goes out.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_periph.h"

namespace veltrin::protobuf {
class RowSeedData;
class RowUnitData_RowUnitDataDetails;
class SystemLocationData;
}  // namespace veltrin::protobuf

namespace Comm {

class LnmSimLiquidPump;
class SimSeedGate;

inline constexpr int kTkSimChannels = 16;
// Channel map entry of a channel that serves no row.
inline constexpr uint8_t kTkSimNoRow = 0xFF;

enum class TkSimPeriphState : int { kSilent = 0, kRunning = 1, kRowsSet = 2 };

// A connector message of command with data, for the base to stamp.
SimPacket conn_sim_packet(uint16_t command, std::span<const uint8_t> data);

class TessikConnSimPeriph final : public SimPeriph {
 public:
  // version: the simulation's connector version, read now when still 0.0.0.
  TessikConnSimPeriph(uint8_t address, SimImageVersion& version);

  // Channel 0 to 15 serves row (kTkSimNoRow: none); second_kind marks the
  // row as one of the second kind, else glimora its seed sensor as a
  // Glimora sensor. Other channels are ignored.
  void set_channel(int channel, uint8_t row, bool second_kind, bool glimora = false);

  // A reset addressed to it (or to all) is answered with the version; the
  // active rows stop the configuration messages; unknown commands are logged.
  void handle_packet(std::span<const uint8_t> packet) override;
  // The configuration message when due, then the queued messages.
  bool next_packet(uint64_t now_us, std::span<uint8_t> out) override;
  // The pump whose flow and pressure the flow and pressure sensors read;
  // null: the recorded readings.
  void set_flow_meter(const LnmSimLiquidPump* pump) { flow_meter_ = pump; }
  // The gate its rows' seeds pass; null: every recorded seed counts.
  void set_seed_gate(SimSeedGate* gate) { seed_gate_ = gate; }

  // The new seeds of a location, due at time_us: one message while each
  // row's count fits its 5 bits, else as many as the largest count needs
  // (at most 256), each row's seeds spread evenly over them and the
  // messages over the time to the next location.
  void queue_new_seeds(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location);
  // The calculation messages of this connector's seed data, the latest
  // pending row-unit message of each channel and the cycle-done message,
  // from time_us on.
  void queue_seed_data(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds);
  // A row-unit message of channel (0-15), sent with the next seed data in
  // place of one still pending for the channel.
  void queue_row_unit_data(int channel, const veltrin::protobuf::RowUnitData_RowUnitDataDetails& row);

  TkSimPeriphState state() const { return state_; }

 private:
  // A live-seed start for one of its channels, and the live seeds of that
  // channel's row in a seed record (tessik_conn_sim_live_seed.cpp).
  struct LiveCount {
    uint32_t seeds = 0;
    uint32_t skips = 0;
    uint32_t doubles = 0;
  };
  using LiveCounts = std::array<LiveCount, kTkSimChannels>;
  void start_live_seed(uint32_t id, std::span<const uint8_t> data);
  // Each channel's counts of a seed record, kept until it falls due.
  void keep_live_counts(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds);
  // The live seeds of the records due by now, of the channel asked for.
  void queue_due_live_seeds(uint64_t now_us);
  void queue_live_entries(const LiveCount& count);
  // Whether each channel's row seeds in a seed record, kept until it falls due.
  void keep_recorded_seeding(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds);
  // Each channel's seeding up to now: the records due and the gate; a
  // change is reported while transitions are asked for.
  void follow_seeding(uint64_t now_us);
  bool seeding(std::size_t channel) const;
  // The new seeds of a new-seed message going out, as the gate lets them.
  void gate_new_seeds(std::span<uint8_t> packet);

  SimImageVersion& version_;
  TkSimPeriphState state_ = TkSimPeriphState::kSilent;
  uint64_t last_config_us_ = 0;
  std::array<uint8_t, kTkSimChannels> channel_rows_{};
  std::array<uint8_t, kTkSimChannels> channel_kinds_{};
  uint8_t voltage_ = 0;
  uint8_t current_ = 0;
  std::array<std::optional<SimPacket>, kTkSimChannels> pending_row_units_{};
  const LnmSimLiquidPump* flow_meter_ = nullptr;
  // The channel whose live seeds are asked for (-1: none), the start's
  // sequence, whether the first entry naming them is still to go, and the
  // latest location's time between seeds.
  int live_channel_ = -1;
  uint8_t live_sequence_ = 0;
  bool live_marker_due_ = false;
  uint32_t nominal_spacing_ms_ = 0;
  std::multimap<uint64_t, LiveCounts> live_counts_;
  // Whether the display asks for seed transitions; per channel whether
  // its row seeded in the latest record due and since when, and whether
  // it seeds as reported.
  bool reporting_transitions_ = false;
  struct RecordedSeeding {
    uint16_t channels = 0;
    uint16_t seeding = 0;
    uint16_t failed = 0;
  };
  std::multimap<uint64_t, RecordedSeeding> recorded_seeding_;
  std::array<bool, kTkSimChannels> channel_recorded_{};
  // The channels whose row the last record due reported failed.
  std::array<bool, kTkSimChannels> channel_failed_{};
  std::array<uint64_t, kTkSimChannels> recorded_changed_us_{};
  std::array<bool, kTkSimChannels> channel_seeding_{};
  uint64_t followed_us_ = 0;
  SimSeedGate* seed_gate_ = nullptr;

  void report_liquid(std::span<uint8_t> packet) const;
};

}  // namespace Comm
