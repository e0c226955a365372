// Packet values stored in the system information record: which stores
// publish, how values are scaled and widened, and the seed source's
// refusal once a feature status report arrived.
#include "dataproc/system_info/system_info_stores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dataproc/system_info/recording_system_info_effects.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_info/system_info_shared.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "packets/dc_srm_packet_stats_packet.h"

namespace {

// The stores take no record argument and write to the live one, so info_ refers to that record
// instead of holding a copy. The size of gui_copies tells how many publications took place.
class SystemInfoStoresTest : public ::testing::Test {
 protected:
  RecordingSystemInfoEffects effects_;
  system_info_data& info_ = system_info();
};

// The second and third values of a bus are scaled by 0.1 and the fourth by 0.5: 123, 45 and 7
// become 12.3, 4.5 and 3.5. The largest 16-bit input gives 6553.5 and 32767.5, so nothing wraps.
TEST_F(SystemInfoStoresTest, CanStatisticsAreScaledPerBusWithoutPublishing) {
  ThreadComm::DcCanStatsPacket packet{};
  packet.buses[0] = {1, 123, 45, 7};
  packet.buses[1] = {2, 0, 65535, 65535};
  packet.buses[2] = {3, 10, 20, 1};
  store_can_stats(packet);
  EXPECT_FLOAT_EQ(info_.can_stats[0][0], 12.3f);
  EXPECT_FLOAT_EQ(info_.can_stats[0][1], 4.5f);
  EXPECT_FLOAT_EQ(info_.can_stats[0][2], 3.5f);
  EXPECT_FLOAT_EQ(info_.can_stats[1][1], 6553.5f);
  EXPECT_FLOAT_EQ(info_.can_stats[1][2], 32767.5f);
  EXPECT_FLOAT_EQ(info_.can_stats[2][2], 0.5f);
  // can_stat() adds the first two values of a bus in their unscaled units: 123 + 45 = 168 and 10 +
  // 20 = 30. Bus 3 gives 0.
  EXPECT_EQ(info_.can_stat(0), 168);
  EXPECT_EQ(info_.can_stat(2), 30);
  EXPECT_EQ(info_.can_stat(3), 0);
  EXPECT_EQ(effects_.gui_copies.size(), 0u);
}

TEST_F(SystemInfoStoresTest, SrmPacketStatisticsAreCopiedPairwiseWithoutPublishing) {
  ThreadComm::DcSrmPacketStatsPacket packet{};
  packet.rates[0][0] = 7;
  packet.rates[0][1] = 8;
  packet.rates[54][1] = 0xFFFF;
  store_srm_packet_stats(packet);
  EXPECT_EQ(info_.srm_packet_stats[0][0], 7);
  EXPECT_EQ(info_.srm_packet_stats[0][1], 8);
  // The 16 bits are taken as signed, so 0xFFFF reads as -1.
  EXPECT_EQ(info_.srm_packet_stats[54][1], -1);
  EXPECT_EQ(effects_.gui_copies.size(), 0u);
}

TEST_F(SystemInfoStoresTest, GatewayVersionsAreWidenedMarkedKnownAndPublished) {
  info_.flags = 0x01;
  ThreadComm::DcDugVersionsPacket packet{};
  packet.software[0] = 200;
  packet.software[1] = 2;
  packet.software[2] = 3;
  packet.bootloader[0] = 4;
  packet.bootloader[1] = 255;
  packet.hardware = 250;
  store_dug_versions(packet);
  // Software bytes come first, then the bootloader bytes. Values such as 200 and 255 must stay
  // positive, which a signed byte could not hold.
  EXPECT_EQ(info_.dug_versions, (std::array<int16_t, 5>{200, 2, 3, 4, 255}));
  EXPECT_EQ(info_.dug_hardware, 250);
  // The store adds 0x30 to the flags and leaves the demo bit 0x01 as it was.
  EXPECT_EQ(info_.flags, 0x31);
  EXPECT_TRUE(gateway_versions_known(info_));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
  EXPECT_EQ(system_info_shared_copy().dug_hardware, 250);
}

TEST_F(SystemInfoStoresTest, GatewayStatusIsStoredAndPublished) {
  ThreadComm::DcDugStatusPacket packet{};
  packet.byte0 = 9;
  packet.byte1 = 0xA5;
  const float values[4] = {1.5f, -2.0f, 0.0f, 1e6f};
  // The values go into the packet as raw bytes, and the store has to return exactly the same
  // floats.
  std::memcpy(packet.values, values, sizeof values);
  store_dug_status(packet);
  EXPECT_EQ(info_.dug_status_bytes, (std::array<uint8_t, 2>{9, 0xA5}));
  EXPECT_EQ(info_.dug_status_values, (std::array<float, 4>{1.5f, -2.0f, 0.0f, 1e6f}));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
  // The same status again changes nothing in the record, so the number of publications stays at 1.
  store_dug_status(packet);
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
}

TEST_F(SystemInfoStoresTest, KalvornReadyStoresAValidSerialOnly) {
  ThreadComm::DcKvReadyPacket packet{};
  // One above the highest valid number: the store returns false and the record keeps 0. The single
  // GUI copy at the end shows that this attempt published nothing.
  packet.serial_number = 9900000;
  EXPECT_FALSE(store_kv_serial(packet));
  EXPECT_EQ(info_.kv_serial_number, 0u);
  packet.serial_number = 9812345;
  EXPECT_TRUE(store_kv_serial(packet));
  EXPECT_EQ(info_.kv_serial_number, 9812345u);
  EXPECT_EQ(effects_.calls, std::vector<std::string>{"kv 9812345"});
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
}

TEST_F(SystemInfoStoresTest, FlagsAndSmallMembersAreStoredWithoutPublishing) {
  info_.flags = 0x09;
  // The seed source sits in the flags from bit 1 upwards, next to demo and the second switch.
  // Source 2 adds 0x04 to 0x09, giving 0x0D; source 1 then replaces it with 0x02, giving 0x0B.
  EXPECT_TRUE(set_seed_source(2, false));
  EXPECT_EQ(info_.seed_source(), 2);
  EXPECT_EQ(info_.flags, 0x0D);
  EXPECT_TRUE(set_seed_source(1, false));
  EXPECT_EQ(info_.flags, 0x0B);
  // With the second argument true the call is refused and the old source stays. The values 4 and
  // -1 are refused as well and leave the flags untouched.
  EXPECT_FALSE(set_seed_source(0, true));
  EXPECT_EQ(info_.seed_source(), 1);
  EXPECT_FALSE(set_seed_source(4, false));
  EXPECT_FALSE(set_seed_source(-1, false));
  EXPECT_EQ(info_.flags, 0x0B);
  EXPECT_TRUE(set_seed_source(0, false));
  EXPECT_EQ(info_.flags, 0x09);
  // Puts source 1 back, so that the switch checks start from 0x0B. Clearing the switch removes
  // only 0x08, which leaves 0x03 with demo and seed source intact.
  set_seed_source(1, false);

  set_second_demo_switch(false);
  EXPECT_EQ(info_.flags, 0x03);
  set_second_demo_switch(true);
  EXPECT_EQ(info_.flags, 0x0B);
  EXPECT_TRUE(demo_with_second_switch(info_));
  set_sidedress_applying(true);
  EXPECT_EQ(info_.sidedress_applying, 1);
  EXPECT_EQ(effects_.gui_copies.size(), 0u);
}

}  // namespace
