// The row modules' gyro yaw relay: the strongest yaw and most serious
// status of a hold, packets at most every 100 ms, stale readings reported
// at once, the packet's layout, the logging event and damaged messages.
#include "comm/drivers/srm_gyro_relay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/row_bus_events.h"
#include "options/options.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using Comm::SrmGyroRelay;
using GyroBytes = std::vector<uint8_t>;

constexpr int64_t kGyroStartUs = 30'000'000;

// An aux-data message: yaw A, kind and status, and yaw B.
GyroBytes gyro_message(int16_t yaw_a, uint8_t kind, uint8_t status = 0, int16_t yaw_b = 0) {
  const auto a = static_cast<uint16_t>(yaw_a);
  const auto b = static_cast<uint16_t>(yaw_b);
  return {static_cast<uint8_t>(a),
          static_cast<uint8_t>(a >> 8),
          static_cast<uint8_t>(kind | status << 4),
          static_cast<uint8_t>(b),
          static_cast<uint8_t>(b >> 8),
          0,
          0,
          0};
}

class SrmGyroRelayTest : public BusTest {
 protected:
  // A relay whose packets go to posted_.
  SrmGyroRelay recording_relay() {
    return SrmGyroRelay([this](std::span<const uint8_t> body) {
      posted_.emplace_back(body.begin(), body.end());
      return true;
    });
  }

  // Each posted body, whole.
  std::vector<GyroBytes> posted_;
  SrmGyroRelay relay_ = recording_relay();

  std::vector<PlanterControlSrmGyroPacket> take_packets() {
    std::vector<PlanterControlSrmGyroPacket> packets;
    for (const GyroBytes& body : posted_) {
      EXPECT_EQ(body.size(), sizeof(PlanterControlSrmGyroPacket));
      PlanterControlSrmGyroPacket packet{};
      std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
      packets.push_back(packet);
    }
    posted_.clear();
    return packets;
  }

  // A first message, posted at once; the next hold starts empty.
  void prime(int64_t now_us) {
    relay_.on_aux_data(now_us, gyro_message(1, 0));
    ASSERT_EQ(take_packets().size(), 1u);
  }
};

TEST_F(SrmGyroRelayTest, TheStrongestYawOfAHoldIsReportedOnceAfter100Ms) {
  prime(kGyroStartUs);
  relay_.on_aux_data(kGyroStartUs + 10'000, gyro_message(120, 0));
  relay_.on_aux_data(kGyroStartUs + 40'000, gyro_message(-300, 0));
  relay_.on_aux_data(kGyroStartUs + 99'999, gyro_message(200, 4, 0, 0));
  EXPECT_TRUE(take_packets().empty());
  relay_.on_aux_data(kGyroStartUs + 100'000, gyro_message(50, 0));
  const auto packets = take_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].yaw_a, -300);
  EXPECT_EQ(packets[0].valid_a, 1);
  EXPECT_EQ(packets[0].time_a, kGyroStartUs + 100'000);
  // The report started a new hold: a weaker yaw is taken.
  relay_.on_aux_data(kGyroStartUs + 200'000, gyro_message(7, 0));
  ASSERT_EQ(take_packets().at(0).yaw_a, 7);
}

TEST_F(SrmGyroRelayTest, YawMagnitudesAreComparedWithoutOverflow) {
  struct Case {
    int16_t first;
    int16_t second;
    int16_t reported;
  };
  const Case cases[] = {{-32768, 32767, -32768}, {32767, -32768, -32768}, {300, -300, 300}, {-5, 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    SrmGyroRelay relay = recording_relay();
    relay.on_aux_data(kGyroStartUs, gyro_message(0, 4));
    relay.on_aux_data(kGyroStartUs + 10'000, gyro_message(c.first, 4, 0, c.first));
    relay.on_aux_data(kGyroStartUs + 20'000, gyro_message(c.second, 4, 0, c.second));
    relay.on_aux_data(kGyroStartUs + 100'000, gyro_message(0, 4));
    const auto packets = take_packets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1].yaw_a, c.reported);
    EXPECT_EQ(packets[1].yaw_b, c.reported);
  }
}

TEST_F(SrmGyroRelayTest, TheMostSeriousStatusOfAHoldIsReported) {
  struct Case {
    uint8_t first;
    uint8_t second;
    uint8_t reported;
  };
  const Case cases[] = {{3, 2, 2}, {2, 3, 2}, {0, 1, 1}, {1, 0, 1}, {1, 3, 3}, {3, 1, 3}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.first} << " then " << int{c.second});
    SrmGyroRelay relay = recording_relay();
    relay.on_aux_data(kGyroStartUs, gyro_message(0, 0, 2));
    relay.on_aux_data(kGyroStartUs + 10'000, gyro_message(0, 0, c.first));  // a new hold takes any status
    relay.on_aux_data(kGyroStartUs + 20'000, gyro_message(0, 0, c.second));
    relay.on_aux_data(kGyroStartUs + 100'000, gyro_message(0, 0, 0));
    const auto packets = take_packets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1].status, c.reported);
  }
}

TEST_F(SrmGyroRelayTest, StatusRanks) {
  // Rank by status: 0 -> 0, 1 -> 1, 2 -> 3, 3 -> 2; 4 and above rank nothing.
  const bool expected[5][5] = {
      {false, false, false, false, false}, {true, false, false, false, false},  {true, true, false, true, false},
      {true, true, false, false, false},   {false, false, false, false, false},
  };
  for (uint8_t a = 0; a < 5; ++a) {
    for (uint8_t b = 0; b < 5; ++b) {
      EXPECT_EQ(SrmGyroRelay::status_outranks(a, b), expected[a][b]) << int{a} << " over " << int{b};
    }
  }
}

TEST_F(SrmGyroRelayTest, OnlyKindsZeroAndFourLongEnoughCount) {
  struct Case {
    uint8_t kind;
    std::size_t length;
    bool counted;
  };
  const Case cases[] = {
      {0, 0, false}, {0, 2, false}, {0, 3, true},  {0, 5, true},   {0, 8, true},  {4, 0, false},
      {4, 3, false}, {4, 4, false}, {4, 5, true},  {4, 8, true},   {1, 3, false}, {1, 8, false},
      {2, 8, false}, {3, 8, false}, {5, 8, false}, {15, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << ", " << c.length << " bytes");
    SrmGyroRelay relay = recording_relay();
    GyroBytes message = gyro_message(-1234, c.kind, 3, 777);
    message.resize(c.length);
    relay.on_aux_data(kGyroStartUs, message);
    const auto packets = take_packets();
    if (!c.counted) {
      EXPECT_TRUE(packets.empty());
      continue;
    }
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].yaw_a, -1234);
    EXPECT_EQ(packets[0].status, 3);
    EXPECT_EQ(packets[0].yaw_b, c.kind == 4 ? 777 : 0);
    EXPECT_EQ(packets[0].valid_b, c.kind == 4 ? 1 : 0);
  }
}

TEST_F(SrmGyroRelayTest, AnotherKindChangesNothing) {
  prime(kGyroStartUs);
  relay_.on_aux_data(kGyroStartUs + 10'000, gyro_message(40, 0, 1));
  relay_.on_aux_data(kGyroStartUs + 150'000, gyro_message(-9000, 1, 2));
  EXPECT_TRUE(take_packets().empty());
  relay_.poll(kGyroStartUs + 3'000'000);
  EXPECT_TRUE(take_packets().empty());
  relay_.on_aux_data(kGyroStartUs + 3'100'000, gyro_message(5, 0, 0));
  const auto packets = take_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].yaw_a, 40);
  EXPECT_EQ(packets[0].status, 1);
}

TEST_F(SrmGyroRelayTest, AReadingGoesStaleAfterFourSecondsAndIsReportedAtOnce) {
  relay_.on_aux_data(kGyroStartUs, gyro_message(300, 4, 0, -200));
  relay_.on_aux_data(kGyroStartUs + 3'950'000, gyro_message(100, 0));  // yaw A stays fresh
  ASSERT_EQ(take_packets().size(), 2u);
  relay_.poll(kGyroStartUs + 3'999'999);
  EXPECT_TRUE(take_packets().empty());
  // Yaw B is 4 s old: a packet at once, 50 ms after the last.
  relay_.poll(kGyroStartUs + 4'000'000);
  auto packets = take_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].valid_a, 1);
  EXPECT_EQ(packets[0].valid_b, 0);
  EXPECT_EQ(packets[0].time_b, kGyroStartUs);
  relay_.poll(kGyroStartUs + 4'100'000);  // nothing more went stale
  EXPECT_TRUE(take_packets().empty());
  relay_.poll(kGyroStartUs + 7'950'000);
  packets = take_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].valid_a, 0);
  EXPECT_EQ(packets[0].valid_b, 0);
  // A later message starts a new hold with any yaw.
  relay_.on_aux_data(kGyroStartUs + 7'960'000, gyro_message(3, 0));
  packets = take_packets();
  ASSERT_EQ(packets.size(), 0u);  // within 100 ms of the stale report
  relay_.on_aux_data(kGyroStartUs + 8'050'000, gyro_message(2, 0));
  ASSERT_EQ(take_packets().at(0).yaw_a, 3);
}

TEST_F(SrmGyroRelayTest, ThePacketLayout) {
  relay_.on_aux_data(0x0102030405060708, gyro_message(-2, 4, 2, 0x1234));
  ASSERT_EQ(posted_.size(), 1u);
  const GyroBytes expected = {
      46,   0,    0, 0,              // type
      0xFE, 0xFF,                    // yaw A
      2,                             // status
      1,                             // yaw A fresh
      8,    7,    6, 5, 4, 3, 2, 1,  // time A
      8,    7,    6, 5, 4, 3, 2, 1,  // time B
      0x34, 0x12,                    // yaw B
      1,    0,                       // yaw B fresh
      0,    0,    0, 0,              // zero fill
  };
  EXPECT_EQ(posted_[0], expected);
}

TEST_F(SrmGyroRelayTest, EachFreshYawIsPublishedOnlyWithTheOption) {
  PublishedEvents<veltrin::event::AccelAndGyroDataEvent> published("srm gyro relay test");
  relay_.on_aux_data(kGyroStartUs, gyro_message(-50, 0));
  EXPECT_TRUE(published.take().empty());

  ScopedOption log(opt::log_srm_gyro_data, 1);
  relay_.on_aux_data(kGyroStartUs + 10'000, gyro_message(-70, 0));
  relay_.on_aux_data(kGyroStartUs + 20'000, gyro_message(60, 1));  // not a yaw
  relay_.on_aux_data(kGyroStartUs + 30'000, gyro_message(10, 0));
  relay_.poll(kGyroStartUs + 5'000'000);  // stale: no fresh yaw to publish
  const auto events = published.take();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].monotonic_time_usec(), static_cast<uint64_t>(kGyroStartUs + 10'000));
  EXPECT_EQ(events[0].srm_gyro_yaw_x100(), -70);
  EXPECT_EQ(events[1].monotonic_time_usec(), static_cast<uint64_t>(kGyroStartUs + 30'000));
  EXPECT_EQ(events[1].srm_gyro_yaw_x100(), -70);  // the held yaw
}

}  // namespace
