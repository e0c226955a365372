// The row modules' message rates: the window grows to 30 s and stays there,
// old times are pruned at each report, and only the two message kinds of
// modules 0 to 54 are counted.
#include "comm/datasets/srm_message_stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "comm/link/link_test_support.h"
#include "packets/dc_srm_packet_stats_packet.h"

namespace {

using link_test::KeptDcPackets;
using Comm::SrmMessageStats;

class SrmMessageStatsTest : public testing::Test {
 protected:
  SrmMessageStatsTest() { KeptDcPackets::clear(); }
  ~SrmMessageStatsTest() override { KeptDcPackets::clear(); }

  // Sends per_second messages a second of the kind from the address, from
  // from_us for seconds.
  void send(int address, uint32_t pgn, int per_second, int64_t from_us, int seconds) {
    const int64_t step = 1'000'000 / per_second;
    for (int64_t i = 0; i < int64_t{per_second} * seconds; ++i) stats.record(from_us + i * step, address, pgn);
  }
  // The packet posted by a report at now.
  ThreadComm::DcSrmPacketStatsPacket report(int64_t now) {
    KeptDcPackets::clear();
    stats.report(now);
    ThreadComm::DcSrmPacketStatsPacket packet{};
    EXPECT_EQ(KeptDcPackets::posted.size(), 1u);
    if (KeptDcPackets::posted.size() != 1) return packet;
    const auto& body = KeptDcPackets::posted[0];
    EXPECT_EQ(body.size(), sizeof packet);
    std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
    return packet;
  }

  static constexpr int64_t kStart = 5'000'000;
  Comm::DcPoster poster{KeptDcPackets::inbox()};
  SrmMessageStats stats{poster};
};

TEST_F(SrmMessageStatsTest, TheWindowGrowsToThirtySecondsAndTheRateStaysPut) {
  send(40, SrmMessageStats::kKvMonitorPgn, 20, kStart, 10);
  const auto early = report(kStart + 10'000'000);
  EXPECT_EQ(early.type, ThreadComm::DC_PACKET_TYPE_SRM_PACKET_STATS);
  for (const uint8_t byte : early.reserved) EXPECT_EQ(byte, 0);
  EXPECT_EQ(early.rates[8][1], 2000);
  EXPECT_EQ(early.rates[8][0], 0);

  send(40, SrmMessageStats::kKvMonitorPgn, 20, kStart + 10'000'000, 30);
  const auto late = report(kStart + 40'000'000);
  EXPECT_EQ(late.rates[8][1], 2000) << "600 times within the last 30 s over a 30 s window";
}

TEST_F(SrmMessageStatsTest, AModuleThatStopsSendingDropsToZeroAfterThirtySeconds) {
  send(32, SrmMessageStats::kIdentifyPgn, 2, kStart, 30);
  EXPECT_EQ(report(kStart + 30'000'000).rates[0][0], 200);
  // The last time, kStart + 29.5 s, is kept until it is more than 30 s old.
  EXPECT_EQ(report(kStart + 59'500'000).rates[0][0], 3);
  EXPECT_EQ(report(kStart + 59'500'001).rates[0][0], 0);
}

TEST_F(SrmMessageStatsTest, CountsOnlyTheTwoKindsOfModulesZeroTo54) {
  const uint32_t other_pgns[] = {0, 223, 225, 62111, 62113, 0xE0 + 256};
  for (const uint32_t pgn : other_pgns) stats.record(kStart, 50, pgn);
  stats.record(kStart, 31, SrmMessageStats::kIdentifyPgn);
  stats.record(kStart, 87, SrmMessageStats::kKvMonitorPgn);
  stats.record(kStart, -5, SrmMessageStats::kKvMonitorPgn);
  stats.record(kStart + 1'000'000, 86, SrmMessageStats::kKvMonitorPgn);
  const auto packet = report(kStart + 2'000'000);
  for (int module = 0; module < ThreadComm::kSrmPacketStatsModules; ++module) {
    for (int kind = 0; kind < ThreadComm::kSrmPacketStatsKinds; ++kind) {
      SCOPED_TRACE(testing::Message() << "module " << module << " kind " << kind);
      // The window starts at the first message counted: 1 s.
      EXPECT_EQ(packet.rates[module][kind], module == 54 && kind == 1 ? 100 : 0);
    }
  }
}

TEST_F(SrmMessageStatsTest, AReportBeforeTheFirstMessageTimeGivesNoRates) {
  stats.record(kStart, 33, SrmMessageStats::kIdentifyPgn);
  EXPECT_EQ(report(kStart - 2'000'000).rates[1][0], 0) << "a negative window has no rate";
  EXPECT_EQ(report(kStart + 400'000).rates[1][0], 0) << "a window that rounds to 0 s has none either";
  EXPECT_EQ(report(kStart + 500'000).rates[1][0], 100);
}

struct RateCase {
  int64_t count;
  int64_t window_s;
  uint16_t rate;
};

TEST(SrmMessageRateTest, IsMessagesPerSecondTimes100RoundedAndCapped) {
  const RateCase cases[] = {{600, 30, 2000}, {1, 30, 3},     {1, 40, 3},        {1, 200, 1},
                            {1, 201, 0},     {0, 30, 0},     {5, 0, 0},         {5, -1, 0},
                            {655, 1, 65500}, {656, 1, 65535}, {1'000'000, 1, 65535}};
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " in " << c.window_s << " s");
    EXPECT_EQ(Comm::message_rate_x100(c.count, c.window_s), c.rate);
  }
}

}  // namespace
