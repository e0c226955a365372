// The cab control module monitor: the five switch states of the in-cab
// switch byte, the changes counted between them, and the record sent to the
// GUI at most every 100 ms after a change, or at once when the counts are
// cleared.
#include "dataproc/monitors/cab_control_monitor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dataproc/gui_block_inbox.h"
#include "packets/dc_gateway_packets.h"
#include "packets/gui_packets.h"

namespace {

using States = std::array<uint32_t, kCabSwitchCount>;

std::size_t cab_block_size(int32_t type) { return type == GUI_DATA_IN_GPS_GYRO_DATA ? sizeof(incab_status_t) : 0; }

ThreadComm::DcIncabDataPacket incab_data(uint8_t switch_byte) {
  ThreadComm::DcIncabDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_INCAB_DATA;
  packet.switch_status = switch_byte;
  return packet;
}

class CabControlMonitorTest : public GuiBlockPostsTest {
 protected:
  CabControlMonitorTest() : GuiBlockPostsTest(cab_block_size) {}

  std::vector<incab_status_t> sent() { return posted<incab_status_t>(GUI_DATA_IN_GPS_GYRO_DATA); }

  CabControlMonitor monitor_;
};

TEST_F(CabControlMonitorTest, EachSwitchIsOnUnlessItsOffBitIsSetAndInItsSecondStateWhileThatBitIsSet) {
  struct Case {
    uint8_t switch_byte;
    States states;  // master plant, swath, left, centre, right
  };
  const Case cases[] = {
      {0x00, {1, 1, 1, 1, 1}}, {0x80, {0, 1, 1, 1, 1}}, {0x01, {1, 0, 1, 1, 1}}, {0x40, {1, 1, 0, 1, 1}},
      {0x20, {1, 1, 2, 1, 1}}, {0x60, {1, 1, 2, 1, 1}}, {0x10, {1, 1, 1, 0, 1}}, {0x08, {1, 1, 1, 2, 1}},
      {0x18, {1, 1, 1, 2, 1}}, {0x04, {1, 1, 1, 1, 0}}, {0x02, {1, 1, 1, 1, 2}}, {0x06, {1, 1, 1, 1, 2}},
      {0xA3, {0, 0, 2, 1, 2}},  // the simulated strip with master plant, autoload and swath control off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "switch byte 0x" << std::hex << int{c.switch_byte});
    monitor_.incab_data_update(incab_data(c.switch_byte));
    EXPECT_EQ(monitor_.status().switch_state, c.states);
  }
}

TEST_F(CabControlMonitorTest, EveryChangeOfASwitchIsCountedFromItsOldToItsNewState) {
  for (const uint8_t switch_byte : {0x00, 0x00, 0x80, 0x20, 0x00, 0x00}) {
    monitor_.incab_data_update(incab_data(switch_byte));
  }
  const auto& transitions = monitor_.status().transitions;
  EXPECT_EQ(transitions[kMasterPlantSwitch][0][1], 2u);  // the first report, then back on
  EXPECT_EQ(transitions[kMasterPlantSwitch][1][0], 1u);
  EXPECT_EQ(transitions[2][0][1], 1u);
  EXPECT_EQ(transitions[2][1][2], 1u);
  EXPECT_EQ(transitions[2][2][1], 1u);
  EXPECT_EQ(transitions[2][1][1], 0u);  // a repeated state counts nothing
  EXPECT_EQ(transitions[3][0][1], 1u);
  EXPECT_EQ(transitions[3][1][0], 0u);
}

TEST_F(CabControlMonitorTest, AChangedRecordGoesToTheGuiAtTheFirstPeriodicPassMoreThan100MsAfterTheLastSend) {
  monitor_.incab_periodic(150'000);
  EXPECT_TRUE(sent().empty());  // nothing reported yet

  monitor_.incab_data_update(incab_data(0x80));
  monitor_.incab_periodic(150'000);
  std::vector<incab_status_t> records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].switch_state[kMasterPlantSwitch], kCabSwitchOff);
  EXPECT_EQ(records[0].event_severity, (std::array<uint8_t, kCabEventIndicators>{1, 1, 1, 1}));

  // Two reports within 100 ms of the send: one record, after the 100 ms.
  monitor_.incab_data_update(incab_data(0x00));
  monitor_.incab_data_update(incab_data(0x01));
  monitor_.incab_periodic(250'000);
  EXPECT_TRUE(sent().empty());
  monitor_.incab_periodic(250'001);
  records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].switch_state, (States{1, 0, 1, 1, 1}));

  monitor_.incab_periodic(900'000);
  EXPECT_TRUE(sent().empty());  // no report since
}

TEST_F(CabControlMonitorTest, ClearingTheCountsSendsAtOnceAndKeepsTheSwitchStates) {
  monitor_.incab_data_update(incab_data(0x80));
  monitor_.incab_data_update(incab_data(0x00));
  monitor_.incab_transitions_clear(10'000);
  std::vector<incab_status_t> records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].switch_state, (States{1, 1, 1, 1, 1}));
  for (const auto& from : monitor_.status().transitions) {
    for (const auto& to : from) EXPECT_EQ(to, (std::array<uint32_t, kCabSwitchStates>{}));
  }
  // The clear was the send: the reports before it wait for nothing more.
  monitor_.incab_periodic(500'000);
  EXPECT_TRUE(sent().empty());
}

}  // namespace
