// The connector driver's GUI packets as the GUI inbox receives them.
#include "comm/link/tk_gui_post.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_tk_seed_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

template <typename Packet>
std::vector<Packet> take_gui(int32_t type) {
  std::vector<Packet> found;
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == type) {
      Packet copy;
      std::memcpy(&copy, packet, sizeof copy);
      found.push_back(copy);
    }
    release_gui_packet(packet);
  }
  return found;
}

class TkGuiPostTest : public testing::Test {
 protected:
  void SetUp() override { take_gui<GuiTkNewSeedPacket>(0); }
  void TearDown() override { take_gui<GuiTkNewSeedPacket>(0); }
  Comm::TkGuiPost post_;
};

TEST_F(TkGuiPostTest, TheNewSeedPacketCarriesTheCycleAsPosted) {
  Comm::TkGuiNewSeed seed;
  seed.seconds = 1'700'000'123;
  seed.microseconds = 456'789;
  seed.new_seeds[0] = 3;
  seed.new_seeds[53] = 255;
  seed.fast = true;
  seed.average_seconds = 0.25f;
  seed.average_time = 1400;
  seed.tier = 2;
  post_.new_seed(seed);
  const auto posted = take_gui<GuiTkNewSeedPacket>(GUI_DATA_IN_TK_NEW_SEED);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].seconds, 1'700'000'123);
  EXPECT_EQ(posted[0].microseconds, 456'789);
  EXPECT_EQ(posted[0].new_seeds[0], 3);
  EXPECT_EQ(posted[0].new_seeds[1], 0);
  EXPECT_EQ(posted[0].new_seeds[53], 255);
  EXPECT_EQ(posted[0].flag, 1);
  EXPECT_FLOAT_EQ(posted[0].average_seconds, 0.25f);
  EXPECT_EQ(posted[0].average_time, 1400);
  EXPECT_EQ(posted[0].tier, 2);
}

TEST_F(TkGuiPostTest, EachRowsPlantingAndStatusBitsShareItsByte) {
  struct Case {
    std::size_t row;
    uint8_t planting;
    uint8_t status;
    uint8_t byte;
  };
  const Case cases[] = {{0, 1, 0, 0x02}, {1, 0, 2, 0x10}, {2, 1, 7, 0x3A}, {53, 1, 0xFF, 0x3A}, {4, 0, 0, 0x00}};
  Comm::TkGuiRowStatus status;
  for (const Case& c : cases) {
    status.planting[c.row] = c.planting;
    status.status[c.row] = c.status;
  }
  post_.row_status(status);
  const auto posted = take_gui<GuiTkRowStatusPacket>(GUI_DATA_IN_TK_ROW_STATUS);
  ASSERT_EQ(posted.size(), 1u);
  for (const Case& c : cases) EXPECT_EQ(posted[0].rows[c.row], c.byte) << "row " << c.row;
  EXPECT_EQ(posted[0].flags, kGuiTkRowStatusFlags);
}

}  // namespace
