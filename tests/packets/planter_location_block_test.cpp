// The planter location block: its size and the places data processing reads,
// and the initialiser that leaves 10000 at byte 22 and zero elsewhere.
#include "packets/planter_location_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "packets/gui_location_packet.h"

namespace {

// Starts from 0xA5 in the whole block, so a byte the initialiser misses can't pass as zero. The
// comparison covers raw bytes, so any padding must be cleared too.
TEST(PlanterLocationBlockTest, InitialiserZeroesAllButTheNominalSpacing) {
  PlanterLocationBlock block;
  std::memset(static_cast<void*>(&block), 0xA5, sizeof block);
  planter_location_block_init(block);
  std::array<uint8_t, sizeof block> bytes{};
  std::memcpy(bytes.data(), &block, sizeof block);
  std::array<uint8_t, sizeof block> expected{};
  // 10000 is 0x2710, so the low byte 0x10 comes first and 0x27 second.
  expected[22] = 0x10;  // 10000, little-endian
  expected[23] = 0x27;
  EXPECT_EQ(bytes, expected);
}

TEST(PlanterLocationBlockTest, FieldsLieWhereTheirReadersLook) {
  PlanterLocationBlock block;
  planter_location_block_init(block);
  block.planter_heading = 271.5f;
  block.fix_time_us = 0x0102030405060708;
  std::array<uint8_t, sizeof block> bytes{};
  std::memcpy(bytes.data(), &block, sizeof block);
  float heading = 0.0f;
  std::memcpy(&heading, bytes.data() + 24, sizeof heading);
  EXPECT_EQ(heading, 271.5f);
  // The time starts at byte 0, and 0x08 is its lowest byte, so this checks both the place and the
  // byte order.
  EXPECT_EQ(bytes[0], 0x08);
  EXPECT_EQ(offsetof(PlanterLocationBlock, row_planting), 584u);
  EXPECT_EQ(offsetof(PlanterLocationBlock, row_count), 638u);
  EXPECT_EQ(offsetof(PlanterLocationBlock, row_active), 860u);
  EXPECT_EQ(offsetof(PlanterLocationBlock, trailing), 924u);
}

// The points have the 40 - 16 = 24 bytes up to the first element's heading.
TEST(PlanterLocationBlockTest, GuiLocationPacketIs72Bytes) {
  EXPECT_EQ(sizeof(GuiPlanterLocationPacket), 72u);
  EXPECT_EQ(offsetof(GuiPlanterLocationPacket, points), 16u);
  EXPECT_EQ(offsetof(GuiPlanterLocationPacket, heading_element1), 40u);
}

}  // namespace
