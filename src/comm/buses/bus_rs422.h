// The RS-422 gateway bus. Each frame it reads every packet the framing
// source has, hands each to the drivers whose (value, mask) filters match
// its id (once per matching filter) or else routes it by the id's group,
// then asks the drivers round robin for packets to send within a budget of
// CAN frames (one per millisecond of frame length).
//
// After enable only the gateway driver runs; the first frame in which it
// reports ready enables the other drivers. Drivers of the row-bus family
// attached in omap or connect mode serve only the replay of a simulation file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "comm/buses/bus.h"
#include "comm/framing/incab_packet.h"

class ClockSource;

namespace Comm {

class DataSource;
struct CommModes;

class BusRs422 final : public Bus {
 public:
  // The in-cab module's CAN transmit buffer, in frames.
  static constexpr int kCanTxBufferFrames = 40;
  static constexpr int kFrameLengthMs = 40;
  static constexpr int kProgrammingFrameLengthMs = 10;
  static constexpr int64_t kLimitReportIntervalUs = 30'000'000;

  // The source, modes and clock are not owned and must outlive the bus.
  BusRs422(DataSource& source, const CommModes& modes, ClockSource& clock);

  // The driver that talks to the gateway module itself; null for none.
  void set_gateway(Driver* gateway) { gateway_ = gateway; }

  // Adds the driver's entry, then lets it register its filters.
  void attach(Driver& driver) override;
  // Adds a filter to the driver's latest entry; nothing when it is not attached.
  void add_filter(uint32_t value, uint32_t mask, Driver& driver);
  void collect_statistics(PeriphStats& stats) override;
  int frame_length_ms() const override;
  bool detect() override;
  int run_slot() override;
  // Disables every eligible driver and waits for the gateway driver again.
  void enable() override;

  // Logs, counts and writes one packet at once; returns what the source returns.
  int send_direct(std::span<const uint8_t> packet);
  // The deliveries since the last call.
  int take_delivered_count();
  bool gateway_ready() const { return gateway_ready_; }

 private:
  struct Filter {
    uint32_t value;
    uint32_t mask;
  };
  struct Entry {
    Driver* driver;
    int group;
    int sub;
    bool replay_only;
    int first_address;
    int last_address;
    std::vector<Filter> filters;
  };

  bool eligible(const Entry& entry) const;
  void start_drivers_when_gateway_ready();
  void deliver(std::span<const uint8_t> packet);
  // Routes by group a packet no filter matched; false when no driver took it.
  bool deliver_by_group(std::span<const uint8_t> packet, uint32_t id);
  void write_phase();
  int can_frames(std::span<const uint8_t> packet) const;
  void note_limit_reached();

  DataSource& source_;
  const CommModes& modes_;
  ClockSource& clock_;
  Driver* gateway_ = nullptr;
  std::vector<Entry> entries_;
  bool gateway_ready_ = false;
  int limit_hits_ = 0;
  std::optional<int64_t> last_limit_report_us_;
  std::size_t next_driver_ = 0;
  int can_frames_written_ = 0;
  int delivered_ = 0;
  std::array<uint8_t, kIncabMaxPacketLength> packet_{};
};

}  // namespace Comm
