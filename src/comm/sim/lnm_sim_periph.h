// A simulated Lintrel module on the module CAN bus (address 4 + index). It
// reports its version after a reset, answers EEPROM reads addressed to it
// and turns recorded locations and Lintrel module data into its swath,
// velocity-and-acceleration and control-and-VR data messages. Told to,
// until the replay hands it a Lintrel record it sends those two data
// messages from its own state every 100 ms from 100 ms after a reset,
// following the display's commands and configuration blocks.
// Given a liquid pump, its fluid drive turns the pump. Once reset it
// reports each switching of its outputs and drives in a transition message,
// and its events every second from a second after the reset.
#pragma once

#include <cstdint>
#include <span>

#include "comm/sim/lnm_sim_state.h"
#include "comm/sim/sim_image_version.h"
#include "comm/sim/sim_periph.h"

namespace veltrin::protobuf {
class LintrelModuleData_LNMDataPart1;
class LintrelModuleData_LNMDataPart2;
class SystemLocationData;
}  // namespace veltrin::protobuf

namespace Comm {

class LnmSimLiquidPump;

// Swath sections one module serves at most.
inline constexpr int kLnmSimSectionsPerModule = 24;

class LnmSimPeriph final : public SimPeriph {
 public:
  // Module index (0 or 1) of a planter with total_sections swath sections;
  // version is the simulation's Lintrel version, read now when still 0.0.0.
  LnmSimPeriph(int index, int total_sections, SimImageVersion& version);

  // Answers a reset with the version and an EEPROM read with its data, and
  // takes the variable-rate and swath commands and the configuration
  // blocks, when addressed to this module.
  void handle_packet(std::span<const uint8_t> packet) override;
  // The same for a packet the display sent at now_us: its commands take
  // effect from then, not from the latest time it was asked for a packet.
  void handle_packet_at(std::span<const uint8_t> packet, uint64_t now_us);
  // Queues its own data messages when due, then hands out the next packet.
  bool next_packet(uint64_t now_us, std::span<uint8_t> out) override;
  // The pump its fluid drive turns; null: none.
  void set_liquid_pump(LnmSimLiquidPump* pump) { state_.set_liquid_pump(pump); }

  // Queue, due at time_us, the swath data of a location and the two data messages.
  void queue_swath_data(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location);
  void queue_data_part1(uint64_t time_us, const veltrin::protobuf::LintrelModuleData_LNMDataPart1& data);
  void queue_data_part2(uint64_t time_us, const veltrin::protobuf::LintrelModuleData_LNMDataPart2& data);

  int sections() const { return sections_; }
  // The module's own state, which its data messages report without records
  // once own reports are on (off at first: the module waits for records).
  LnmSimState& state() { return state_; }
  void set_own_reports(bool on) { own_reports_ = on; }

 private:
  void queue_transitions();

  int index_;
  int sections_;
  int drives_ = 0;
  SimImageVersion& version_;
  LnmSimState state_;
  bool own_reports_ = false;
  bool starting_ = false;  // reset by the display, not yet asked for a packet
  bool running_ = false;   // reporting from its own state
  bool recorded_ = false;  // the replay gave it Lintrel records
  uint64_t now_us_ = 0;    // the latest time it was asked for a packet or sent one
  uint64_t next_report_us_ = 0;
  uint64_t next_events_us_ = 0;
};

}  // namespace Comm
