// The cab control module monitor: the supply voltage of the in-cab data,
// the five switch states of the in-cab switch byte, the changes counted between them, and the record sent to the
// GUI at most every 100 ms after a change, or at once when the counts are
// cleared.
#include "dataproc/monitors/cab_control/cab_control_monitor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dataproc/gui_block_inbox.h"
#include "dataproc/monitors/monitor_posts.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/gui_packets.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"

namespace {

using States = std::array<uint32_t, kCabSwitchCount>;

// Tells the base fixture how large a posted block of each type is. Only the cab record's type has
// a size here, and others give 0.
std::size_t cab_block_size(int32_t type) { return type == GUI_DATA_IN_GPS_GYRO_DATA ? sizeof(incab_status_t) : 0; }

// The fields not set here stay zero, the voltage included, so a test that cares about them sets
// them on the returned packet.
ThreadComm::DcIncabDataPacket incab_data(uint8_t switch_byte) {
  ThreadComm::DcIncabDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_INCAB_DATA;
  packet.switch_status = switch_byte;
  return packet;
}

// For tests that look at records alone. The events tests further down use another fixture because
// their events raise popups as well.
class CabControlMonitorTest : public GuiBlockPostsTest {
 protected:
  CabControlMonitorTest() : GuiBlockPostsTest(cab_block_size) {}

  std::vector<incab_status_t> sent() { return posted<incab_status_t>(GUI_DATA_IN_GPS_GYRO_DATA); }

  // Left at its defaults, so the records in these tests show no active event.
  system_info_data info_;
  CabControlMonitor monitor_;
};

// Left, centre and right have two bits each, and the second-state bit wins over the off bit: 0x40
// gives 0, 0x20 gives 2 and 0x60 gives 2 as well. For 0xA3, bit 0x80 turns master plant off, 0x20
// and 0x02 put left and right in state 2, and 0x01 turns swath off. One monitor runs through the
// cases in turn, so each result must come from the latest byte alone.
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

// The table is indexed by switch, old state and new state. A new monitor holds every switch at 0,
// so the first 0x00 report already counts 0 to 1 for each. Master plant then goes off with 0x80
// and on again with 0x20, giving two 0 to 1 changes and one back.
TEST_F(CabControlMonitorTest, EveryChangeOfASwitchIsCountedFromItsOldToItsNewState) {
  for (const uint8_t switch_byte : {0x00, 0x00, 0x80, 0x20, 0x00, 0x00}) {
    monitor_.incab_data_update(incab_data(switch_byte));
  }
  const auto& transitions = monitor_.status().transitions;
  EXPECT_EQ(transitions[kMasterPlantSwitch][0][1], 2u);  // the first report, then back on
  EXPECT_EQ(transitions[kMasterPlantSwitch][1][0], 1u);
  // Switch 2 is the left one. The 0x20 report takes it from 1 to 2 and the next 0x00 takes it
  // back, so each direction counts once.
  EXPECT_EQ(transitions[2][0][1], 1u);
  EXPECT_EQ(transitions[2][1][2], 1u);
  EXPECT_EQ(transitions[2][2][1], 1u);
  EXPECT_EQ(transitions[2][1][1], 0u);  // a repeated state counts nothing
  // The centre switch never leaves state 1 after the first report, so that first change is its
  // only one.
  EXPECT_EQ(transitions[3][0][1], 1u);
  EXPECT_EQ(transitions[3][1][0], 0u);
}

// A send needs both a report since the last send and more than 100,000 us since it. The first pass
// has no report and sends nothing; it does not restart the interval either, since a pass at the
// same time sends once a report is in.
TEST_F(CabControlMonitorTest, AChangedRecordGoesToTheGuiAtTheFirstPeriodicPassMoreThan100MsAfterTheLastSend) {
  monitor_.incab_periodic(150'000, info_);
  EXPECT_TRUE(sent().empty());  // nothing reported yet

  monitor_.incab_data_update(incab_data(0x80));
  monitor_.incab_periodic(150'000, info_);
  std::vector<incab_status_t> records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].switch_state[kMasterPlantSwitch], kCabSwitchOff);
  // Severity 1 is what an indicator shows while none of its events is active.
  EXPECT_EQ(records[0].event_severity, (std::array<uint8_t, kCabEventIndicators>{1, 1, 1, 1}));

  // Two reports within 100 ms of the send: one record, after the 100 ms.
  monitor_.incab_data_update(incab_data(0x00));
  monitor_.incab_data_update(incab_data(0x01));
  // Exactly 100,000 us after the send at 150,000, which is not enough; the next pass is one
  // microsecond later.
  monitor_.incab_periodic(250'000, info_);
  EXPECT_TRUE(sent().empty());
  monitor_.incab_periodic(250'001, info_);
  records = sent();
  ASSERT_EQ(records.size(), 1u);
  // The record is built from the state at sending time, so 0x00 is skipped over and only the
  // result of 0x01 is seen.
  EXPECT_EQ(records[0].switch_state, (States{1, 0, 1, 1, 1}));

  monitor_.incab_periodic(900'000, info_);
  EXPECT_TRUE(sent().empty());  // no report since
}

// Both reports arrive before the pass, so one record leaves and carries the second voltage. The
// comparison is exact because the value must pass through unscaled.
TEST_F(CabControlMonitorTest, TheLatestSupplyVoltageGoesToTheGuiAsTheFirstInputValue) {
  ThreadComm::DcIncabDataPacket packet = incab_data(0x00);
  packet.voltage = 12.5f;
  monitor_.incab_data_update(packet);
  packet.voltage = 13.6f;
  monitor_.incab_data_update(packet);
  monitor_.incab_periodic(150'000, info_);
  const std::vector<incab_status_t> records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].input_value_1, 13.6f);
  EXPECT_EQ(records[0].input_value_2, 0.0f) << "no packet field names it";
  EXPECT_EQ(records[0].input_code, 0);
}

TEST_F(CabControlMonitorTest, ClearingTheCountsSendsAtOnceAndKeepsTheSwitchStates) {
  monitor_.incab_data_update(incab_data(0x80));
  monitor_.incab_data_update(incab_data(0x00));
  // At 10,000 us a periodic pass would still hold the record back, so a record here proves that
  // the clear does not wait for the interval.
  monitor_.incab_transitions_clear(10'000);
  std::vector<incab_status_t> records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].switch_state, (States{1, 1, 1, 1, 1}));
  // The outer loop walks the switches and the inner one the old states, so each comparison checks
  // a whole row of new-state counts.
  for (const auto& from : monitor_.status().transitions) {
    for (const auto& to : from) EXPECT_EQ(to, (std::array<uint32_t, kCabSwitchStates>{}));
  }
  // The clear was the send: the reports before it wait for nothing more.
  monitor_.incab_periodic(500'000, info_);
  EXPECT_TRUE(sent().empty());
}

// The bits set events on and off, while the value can name an event by its code. The tests use one
// at a time and leave the other 0.
ThreadComm::DcIncabEventPacket incab_events(uint8_t bits, int32_t value) {
  ThreadComm::DcIncabEventPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_INCAB_EVENT_DATA;
  packet.event_code = bits;
  packet.value = value;
  return packet;
}

// The logged records of a code: (active, count of such records).
std::vector<bool> logged_states(int32_t code) {
  std::vector<bool> states;
  for (const SyslogEventRecord& record : RunningSystemEventLog::events()) {
    if (record.event_code == code) states.push_back(record.active);
  }
  return states;
}

// Posted events raise popups too: the GUI records and popups are taken apart.
class CabControlEventsTest : public testing::Test {
 protected:
  std::vector<incab_status_t> sent() { return posts_.gui<incab_status_t>(GUI_DATA_IN_GPS_GYRO_DATA); }

  // The log is read through a static call, so it is declared first and is running before the
  // monitor can raise an event.
  RunningSystemEventLog log_;
  MonitorPosts posts_;
  system_info_data info_;
  CabControlMonitor monitor_;
};

// Bit n stands for code 803 + n: 0b10'0101 has bits 0, 2 and 5, so 803, 805 and 808 become active.
// The record's table is indexed by code - 800, which puts them at 3, 5 and 8.
TEST_F(CabControlEventsTest, EventBitsRaiseAndEndCodes803To808AndTheRecordShowsThem) {
  monitor_.incab_event_update(incab_events(0b10'0101, 0));
  monitor_.incab_periodic(150'000, info_);
  EXPECT_EQ(logged_states(803), (std::vector<bool>{true}));
  EXPECT_EQ(logged_states(805), (std::vector<bool>{true}));
  EXPECT_EQ(logged_states(808), (std::vector<bool>{true}));
  EXPECT_TRUE(logged_states(804).empty());
  std::vector<incab_status_t> records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].event_active, (std::array<uint8_t, kCabEventCodes>{0, 0, 0, 1, 0, 1, 0, 0, 1}));
  // 803: indicator 1, level 6; 805: indicator 2, level 4; 808: indicator 3, level 4.
  EXPECT_EQ(records[0].event_severity, (std::array<uint8_t, kCabEventIndicators>{1, 6, 4, 4}));

  // The bits are the full set of active events, not changes. Bit 2 alone keeps 805 and ends 803
  // and 808, whose indicators fall back to severity 1.
  monitor_.incab_event_update(incab_events(0b00'0100, 0));
  monitor_.incab_periodic(300'000, info_);
  EXPECT_EQ(logged_states(803), (std::vector<bool>{false}));
  EXPECT_EQ(logged_states(805), (std::vector<bool>{true}));
  records = sent();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].event_severity, (std::array<uint8_t, kCabEventIndicators>{1, 1, 4, 1}));
}

// The value 802 logs its event, but 112 logs nothing, although the monitor raises 112 itself when
// a module is lost under omap.
TEST_F(CabControlEventsTest, AReportNamingAnEventOfTheModulePostsIt) {
  monitor_.incab_event_update(incab_events(0, 802));
  monitor_.incab_event_update(incab_events(0, 112));
  monitor_.incab_event_update(incab_events(0, 809));
  EXPECT_EQ(logged_states(802).size(), 1u);
  EXPECT_TRUE(logged_states(112).empty());
}

// The omap option decides which code a loss raises, and the other one must stay out of the log. A
// second pass while lost adds no record, and PERIPH_UPDATING does not end the event; only
// PERIPH_ACTIVE does. A loss after that counts as new.
TEST(CabControlPresenceTest, ALostModuleRaisesNotPresentOrWithOmapTheInternalErrorOncePerLoss) {
  struct Case {
    bool omap;
    int32_t raised;
    int32_t untouched;
  };
  for (const Case& c : {Case{false, 801, 112}, Case{true, 112, 801}}) {
    SCOPED_TRACE(c.omap ? "omap" : "in-cab module");
    // Made anew for each case, so records of the first cannot satisfy or upset the second.
    RunningSystemEventLog log;
    ScopedOption omap(opt::omap, c.omap ? 1 : 0);
    CabControlMonitor monitor;
    system_info_data info;
    info.incab.entry.periph_state = PERIPH_LOST;
    monitor.incab_periodic(150'000, info);
    monitor.incab_periodic(400'000, info);
    EXPECT_EQ(logged_states(c.raised), (std::vector<bool>{true}));
    // Slot 1 is code 801. Code 112 has no slot among the module's own events, so the omap case
    // leaves it 0.
    EXPECT_EQ(monitor.status().event_active[1], c.omap ? 0 : 1);
    info.incab.entry.periph_state = PERIPH_UPDATING;
    monitor.incab_periodic(650'000, info);
    EXPECT_EQ(logged_states(c.raised), (std::vector<bool>{true}));
    info.incab.entry.periph_state = PERIPH_ACTIVE;
    monitor.incab_periodic(900'000, info);
    EXPECT_EQ(logged_states(c.raised), (std::vector<bool>{false}));
    EXPECT_TRUE(logged_states(c.untouched).empty());
    info.incab.entry.periph_state = PERIPH_LOST;
    monitor.incab_periodic(1'200'000, info);
    EXPECT_EQ(logged_states(c.raised), (std::vector<bool>{false, true}));
  }
}

}  // namespace
