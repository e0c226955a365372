// The Tessik Connector driver's RowSeedData, one per connector and report
// cycle: the first row-calculation reports of a cycle open a pending
// message and add one element per input that maps to a planter row; the
// second report fills in the counts and new seeds of those rows and the
// connector's new supply readings, and hands the message over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace veltrin::protobuf {
class RowSeedData;
}

inline constexpr int kMaxConnectors = 4;

// One input of a first row-calculation report, as the driver decoded it.
struct ConnectorSeedInput {
  int planter_row = -1;  // -1: the input maps to no row
  uint32_t seed_pulses = 0;
  uint32_t skips_pct_x10 = 0;
  uint32_t doubles_pct_x10 = 0;
  uint32_t moderate_pct_x10 = 0;
  uint32_t severe_pct_x10 = 0;
  uint32_t spacing_halves = 0;  // spacing index in halves
  uint32_t dust_pct = 0;
};

// One input of a second row-calculation report.
struct ConnectorCountsInput {
  int planter_row = -1;
  uint16_t counts = 0;  // 4-bit skips, doubles, moderate, severe from bit 0
  uint32_t new_seed_time_msec = 0;
  uint32_t new_seeds = 0;
};

// A spacing index received in tenths, in halves: (tenths + 2) / 5.
inline uint32_t spacing_halves_from_tenths(uint32_t tenths) { return (tenths + 2) / 5; }

class ConnectorSeedMessages {
 public:
  ConnectorSeedMessages();
  ~ConnectorSeedMessages();
  ConnectorSeedMessages(const ConnectorSeedMessages&) = delete;
  ConnectorSeedMessages& operator=(const ConnectorSeedMessages&) = delete;

  // A first report. opens_cycle: it covers inputs 1 to 8 or all 16, so it
  // opens a message when none is pending. Without a pending message the
  // report adds nothing. A row the pending message holds already takes the
  // report's values in place of the earlier ones, so the message keeps one
  // element per row however many first reports come before the second.
  // False for a connector outside 0 to 3.
  bool first_report(int connector, bool opens_cycle, uint64_t arrival_usec, int num_rows,
                    std::span<const ConnectorSeedInput> inputs);

  // The second report: completes the pending message into out and returns
  // true; false when none is pending. Supply readings are each used once.
  bool second_report(int connector, int num_rows, std::span<const ConnectorCountsInput> inputs,
                     std::optional<uint8_t> voltage_x10, std::optional<uint8_t> current_x10,
                     veltrin::protobuf::RowSeedData& out);

  bool pending(int connector) const;

 private:
  std::array<std::unique_ptr<veltrin::protobuf::RowSeedData>, kMaxConnectors> pending_;
};
