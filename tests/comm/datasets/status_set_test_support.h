// What the tests of the row status sets share: a clean bus, a manual
// clock, a DC poster whose bodies the test reads back, data events off
// until a test turns them on, and the debug log drained.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "comm/datasets/data_set_base.h"
#include "comm/datasets/posted_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_companion_comm.h"

namespace status_set_test {

class StatusSetTest : public BusTest {
 protected:
  void SetUp() override { take_log_lines(); }

  // The sequence number of a set's window start, as a module sends it.
  static uint8_t window_sequence(const Comm::DataSetBase& set) {
    return static_cast<uint8_t>(set.registry()->seq() % 60);
  }
  // Processes the window's first sequence and moves the window on to the
  // next sequence in which a row sending every period-th sequence reports
  // again.
  static void process_window(Comm::DataSetRegistry& registry, int period) {
    do {
      registry.advance_data_sets();
    } while (registry.seq() % period != 0);
  }

  // The bodies posted since the last call, read as Packet; a body of
  // another size fails the test.
  template <typename Packet>
  std::vector<Packet> take_posted() {
    std::vector<Packet> packets;
    for (const auto& body : posted_.take_dc()) packets.push_back(packet_of<Packet>(body));
    return packets;
  }
  // The types of the bodies posted since the last call.
  std::vector<int32_t> take_types() { return types_of(posted_.take_dc()); }

  PostedPackets posted_;
  ScopedCompanionComm companion_off_{false};
  ManualClock clock_{10'000'000};  // past every report period
  Comm::DcPoster& poster_ = posted_.poster();
  Comm::DataSetRegistry registry_;
};

}  // namespace status_set_test
