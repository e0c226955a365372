// The simulated modules' base: the order of its two queues and the stamping
// of the delivered packets.
#include "comm/sim/sim_periph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "sim_packets.h"

namespace {

// Exposes the queues; each packet is marked by its first data byte.
class QueueingSimPeriph final : public Comm::SimPeriph {
 public:
  QueueingSimPeriph(uint8_t group, uint8_t sub_address, uint8_t address) : SimPeriph(group, sub_address, address) {}

  void now(uint8_t mark, uint32_t id = 0) { queue_now(marked(mark, id)); }
  void at(uint64_t due_us, uint8_t mark) { queue_at(due_us, marked(mark, 0)); }

 private:
  static Comm::SimPacket marked(uint8_t mark, uint32_t id) {
    Comm::SimPacket packet{};
    packet[1] = 1;
    Comm::set_incab_id(packet, id);
    packet[Comm::kIncabHeaderLength] = mark;
    return packet;
  }
};

std::vector<uint8_t> sim_periph_marks(Comm::SimPeriph& periph, uint64_t now_us) {
  std::vector<uint8_t> marks;
  while (const auto packet = sim_test::next_of(periph, now_us)) marks.push_back((*packet)[Comm::kIncabHeaderLength]);
  return marks;
}

TEST(SimPeriph, DeliversImmediatePacketsFirstThenTimedOnesOnceDueInDueOrder) {
  QueueingSimPeriph periph(15, Comm::kNoSimSubAddress, 13);
  periph.at(300, 30);
  periph.at(100, 10);
  periph.at(100, 11);
  periph.at(200, 20);
  periph.now(1);
  periph.now(2);

  EXPECT_EQ(sim_periph_marks(periph, 50), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(sim_periph_marks(periph, 200), (std::vector<uint8_t>{10, 11, 20}));
  periph.now(3);
  EXPECT_EQ(sim_periph_marks(periph, 1000), (std::vector<uint8_t>{3, 30}));
}

TEST(SimPeriph, ABufferShorterThanAPacketTakesNothingAndKeepsThePacket) {
  QueueingSimPeriph periph(15, Comm::kNoSimSubAddress, 13);
  periph.now(7);
  std::vector<uint8_t> small(Comm::kIncabMaxPacketLength - 1, 0xEE);
  EXPECT_FALSE(periph.next_packet(0, small));
  EXPECT_EQ(small, std::vector<uint8_t>(Comm::kIncabMaxPacketLength - 1, 0xEE));
  EXPECT_EQ(sim_periph_marks(periph, 0), (std::vector<uint8_t>{7}));
}

struct StampCase {
  const char* what;
  uint8_t group;
  uint8_t sub_address;
  uint8_t address;
  uint32_t queued_id;
  uint32_t delivered_id;
};

TEST(SimPeriph, StampsGroupAndAddressAsTheGroupWants) {
  const StampCase cases[] = {
      {"CAN module: group and source address", 15, Comm::kNoSimSubAddress, 13, 0x04FF00C2, 0xF40D00C2},
      {"gateway module: group only", 0, Comm::kNoSimSubAddress, 3, 0x72AB1234, 0x02AB1234},
      {"row-bus module without sub-address: group only", 1, Comm::kNoSimSubAddress, 9, 0x05AB1234, 0x15AB1234},
      {"row-bus module: sub-address in bits 24-27", 1, 3, 9, 0x05AB1234, 0x13AB1234},
      {"first sub-address: address nibble in bits 20-23", 1, 0, 0x2B, 0x05AB1234, 0x10B01234},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.what);
    QueueingSimPeriph periph(c.group, c.sub_address, c.address);
    periph.now(1, c.queued_id);
    const auto packet = sim_test::next_of(periph, 0);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(Comm::incab_id(*packet), c.delivered_id);
  }
}

}  // namespace
