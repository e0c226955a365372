// What the tests of the row status sets share: a clean bus, a manual
// clock, a DC inbox that keeps what is posted, data events off until a
// test turns them on, and the debug log drained.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "comm/datasets/data_set_base.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "comm/link/link_test_support.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace status_set_test {

using link_test::KeptDcPackets;

class StatusSetTest : public BusTest {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    ThreadComm::set_companion_comm_active(false);
    take_log_lines();
  }
  void TearDown() override {
    KeptDcPackets::clear();
    ThreadComm::set_companion_comm_active(companion_was_active_);
  }

  // The sequence number of a set's window start, as a module sends it.
  static uint8_t window_sequence(const Comm::DataSetBase& set) {
    return static_cast<uint8_t>(set.registry()->seq() % 60);
  }
  // Processes the window's first sequence and moves the window on to the
  // next sequence in which a row sending every period-th sequence reports
  // again.
  static void process_window(Comm::DataSetRegistry& registry, int period) {
    do {
      registry.advance();
    } while (registry.seq() % period != 0);
  }

  // The bodies posted since the last call, read as Packet; a body of
  // another size fails the test.
  template <typename Packet>
  std::vector<Packet> take_posted() {
    std::vector<Packet> packets;
    for (const auto& body : KeptDcPackets::posted) {
      EXPECT_EQ(body.size(), sizeof(Packet));
      if (body.size() != sizeof(Packet)) continue;
      Packet packet;
      std::memcpy(&packet, body.data(), sizeof packet);
      packets.push_back(packet);
    }
    KeptDcPackets::clear();
    return packets;
  }

  bool companion_was_active_ = ThreadComm::companion_comm_active();
  ManualClock clock_{10'000'000};  // past every report period
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  Comm::DataSetRegistry registry_;
};

}  // namespace status_set_test
