// The program's effects of a publication: the GUI's copy of the record and
// the season packet of the mapping control thread, as their inboxes get them.
#include "dataproc/system_info/system_info_effects.h"

#include <gtest/gtest.h>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/mapping_control_packets.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class SystemInfoEffectsTest : public ::testing::Test {
 protected:
  SystemInfoEffectsTest() {
    reset_system_info();
    reset_system_info_publication();
  }
  ~SystemInfoEffectsTest() override {
    while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    reset_system_info();
    reset_system_info_publication();
  }

  ScopedOption no_log_{opt::disable_system_log, 1};
};

TEST_F(SystemInfoEffectsTest, APublicationPostsTheWholeRecordAndTheSeasonOnce) {
  system_info().planting = 1;
  system_info().planting_season = 2017;
  system_info().srm_packet_stats[kSystemInfoSrms - 1][1] = 5;  // the last word
  ASSERT_TRUE(system_info().publish());

  void* gui = ThreadComm::gui_in_pop();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(*static_cast<int32_t*>(gui), GUI_DATA_IN_SYSTEM_INFO);
  const system_info_data& copy = static_cast<const GuiSystemInfoPacket*>(gui)->record;
  EXPECT_EQ(copy.planting, 1);
  EXPECT_EQ(copy.planting_season, 2017);
  EXPECT_EQ(copy.srm_packet_stats[kSystemInfoSrms - 1][1], 5);
  release_packet(gui);

  void* season = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(season, nullptr);
  const auto* value = static_cast<const MappingControlValuePacket*>(season);
  EXPECT_EQ(value->type, MAPPING_CONTROL_IN_PLANTING_SEASON);
  EXPECT_EQ(value->value, 2017);
  release_mapping_control_packet(season);

  EXPECT_FALSE(system_info().publish());
  EXPECT_EQ(ThreadComm::gui_in_pop(), nullptr);
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);
}

}  // namespace
