// The control-module driver: its states and what moves them, the order of
// its transmit schedule, the finishing of what it sends, its receive
// filters, its commands and its periph status record.
#include "comm/drivers/cpm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/cpm_driver_harness.h"
#include "comm/framing/framing_bytes.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/periph_notification.h"
#include "comm/periph/periph_stats.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// Ids as the gateway receives them: group 15, transmit flag, destination 128 for PDU1.
constexpr uint32_t kCpmHeartbeatId = 0xF800F203;
constexpr uint32_t kCpmResetRequestId = 0xF800BE80;
constexpr uint32_t kCpmBootId = 0xF800E580;

const CpmSent kCpmHeartbeat{kCpmHeartbeatId, 8, {}};
const CpmSent kCpmResetRequest{kCpmResetRequestId, 11, {1}};
const CpmSent kCpmBoot{kCpmBootId, 8, {}};

class CpmDriverTest : public BusTest {
 protected:
  CpmDriverTest() { take_log_lines(); }

  CpmHarness rig_;
};

// Without a driver of its own: each test's driver carries the image it builds.
class CpmImageTest : public BusTest {};

// What moves the states, from each state a test can reach.
enum class CpmEvent { kReset, kEnable, kWait, kIdentifyCpm, kIdentifyOther, kStatus };

struct CpmTransition {
  const char* name;
  Comm::CpmState from;
  CpmEvent event;
  int64_t wait_us;
  Comm::CpmState to;
  int lost;
};

class CpmTransitionTest : public BusTest, public testing::WithParamInterface<CpmTransition> {};

TEST_P(CpmTransitionTest, EventLeadsToState) {
  const CpmTransition& row = GetParam();
  CpmHarness rig;
  rig.bring_to(row.from);
  take_log_lines();
  switch (row.event) {
    case CpmEvent::kReset:
      rig.cpm().reset();
      break;
    case CpmEvent::kEnable:
      rig.cpm().enable(1);
      break;
    case CpmEvent::kWait:
      break;
    case CpmEvent::kIdentifyCpm:
      rig.identify(Comm::kCpmDeviceType);
      break;
    case CpmEvent::kIdentifyOther:
      rig.identify(CpmHarness::kOtherDeviceType);
      break;
    case CpmEvent::kStatus:
      rig.receive(0xAE, {0});
      break;
  }
  rig.clock_.advance_us(row.wait_us);
  rig.drain();
  EXPECT_EQ(rig.cpm().state(), row.to);
  EXPECT_EQ(rig.cpm().lost_count(), row.lost);
  EXPECT_EQ(rig.cpm().is_ready(), row.to == Comm::CPM_STATE_RUNNING);
}

INSTANTIATE_TEST_SUITE_P(
    States, CpmTransitionTest,
    testing::Values(
        CpmTransition{"ResetFromRunning", Comm::CPM_STATE_RUNNING, CpmEvent::kReset, 0, Comm::CPM_STATE_RESET, 0},
        CpmTransition{"ResetFromOff", Comm::CPM_STATE_OFF, CpmEvent::kReset, 0, Comm::CPM_STATE_RESET, 0},
        CpmTransition{"ResetClearsLostCount", Comm::CPM_STATE_LOST_RESET, CpmEvent::kReset, 0, Comm::CPM_STATE_RESET,
                      0},
        CpmTransition{"EnableResets", Comm::CPM_STATE_FIRMWARE_UPDATE, CpmEvent::kEnable, 0, Comm::CPM_STATE_RESET, 0},
        CpmTransition{"ResetStaysTenSeconds", Comm::CPM_STATE_RESET, CpmEvent::kWait, 10'000'000, Comm::CPM_STATE_RESET,
                      0},
        CpmTransition{"ResetTimesOutToOff", Comm::CPM_STATE_RESET, CpmEvent::kWait, 10'000'001, Comm::CPM_STATE_OFF, 0},
        CpmTransition{"TimeoutCountsFromEnable", Comm::CPM_STATE_OFF, CpmEvent::kEnable, 10'000'000,
                      Comm::CPM_STATE_RESET, 0},
        CpmTransition{"IdentifyInReset", Comm::CPM_STATE_RESET, CpmEvent::kIdentifyOther, 0,
                      Comm::CPM_STATE_FIRMWARE_UPDATE, 0},
        CpmTransition{"IdentifyInLostReset", Comm::CPM_STATE_LOST_RESET, CpmEvent::kIdentifyOther, 0,
                      Comm::CPM_STATE_LOST_FIRMWARE_UPDATE, 1},
        CpmTransition{"IdentifyInOff", Comm::CPM_STATE_OFF, CpmEvent::kIdentifyOther, 0,
                      Comm::CPM_STATE_LOST_FIRMWARE_UPDATE, 1},
        CpmTransition{"IdentifyInRunning", Comm::CPM_STATE_RUNNING, CpmEvent::kIdentifyOther, 0,
                      Comm::CPM_STATE_LOST_FIRMWARE_UPDATE, 1},
        CpmTransition{"UnexpectedResetOfCurrentModuleRunsAgain", Comm::CPM_STATE_RUNNING, CpmEvent::kIdentifyCpm, 0,
                      Comm::CPM_STATE_RUNNING, 1},
        CpmTransition{"UpdateFinishes", Comm::CPM_STATE_FIRMWARE_UPDATE, CpmEvent::kIdentifyCpm, 0,
                      Comm::CPM_STATE_RUNNING, 0},
        CpmTransition{"LostUpdateFinishes", Comm::CPM_STATE_LOST_FIRMWARE_UPDATE, CpmEvent::kIdentifyCpm, 0,
                      Comm::CPM_STATE_RUNNING, 1},
        CpmTransition{"UpdateHasNoTimeout", Comm::CPM_STATE_FIRMWARE_UPDATE, CpmEvent::kWait, 60'000'000,
                      Comm::CPM_STATE_FIRMWARE_UPDATE, 0},
        CpmTransition{"RunningStaysFiveSeconds", Comm::CPM_STATE_RUNNING, CpmEvent::kWait, 5'000'000,
                      Comm::CPM_STATE_RUNNING, 0},
        CpmTransition{"RunningSilentIsLost", Comm::CPM_STATE_RUNNING, CpmEvent::kWait, 5'000'001,
                      Comm::CPM_STATE_LOST_RESET, 1},
        CpmTransition{"LostResetHasNoTimeout", Comm::CPM_STATE_LOST_RESET, CpmEvent::kWait, 60'000'000,
                      Comm::CPM_STATE_LOST_RESET, 1},
        CpmTransition{"StatusInResetChangesNothing", Comm::CPM_STATE_RESET, CpmEvent::kStatus, 0, Comm::CPM_STATE_RESET,
                      0}),
    [](const testing::TestParamInfo<CpmTransition>& param_info) { return std::string(param_info.param.name); });

TEST_F(CpmDriverTest, EachStateChangeIsLoggedOnceWithTheDriverName) {
  ScopedOption log(opt::d_cpm, 1);
  rig_.bring_to(Comm::CPM_STATE_RUNNING);
  rig_.cpm().reset();
  rig_.cpm().reset();
  const std::vector<std::string> expected = {"RESET: Cpm enable(1)\n",
                                             "RESET: Cpm reset\n",
                                             "CPM: state transition: CPM_STATE_RESET -> CPM_STATE_FIRMWARE_UPDATE\n",
                                             "CPM: state transition: CPM_STATE_FIRMWARE_UPDATE -> CPM_STATE_RUNNING\n",
                                             "CPM: state transition: CPM_STATE_RUNNING -> CPM_STATE_RESET\n",
                                             "RESET: Cpm reset\n",
                                             "RESET: Cpm reset\n"};
  std::vector<std::string> lines = take_log_lines();
  // The programmer's own lines are not this test's subject.
  std::erase_if(lines, [](const std::string& line) { return line.starts_with("FirmwareProgrammer"); });
  EXPECT_EQ(lines, expected);
  EXPECT_STREQ(Comm::cpm_state_name(6), "<Bad>");
  EXPECT_STREQ(Comm::cpm_state_name(-1), "<Bad>");
}

TEST_F(CpmDriverTest, DisabledDriverSendsNothingAndAsksNoConfiguration) {
  EXPECT_EQ(rig_.write(), std::nullopt);
  rig_.cpm().enable(0);
  EXPECT_EQ(rig_.write(), std::nullopt);
  EXPECT_TRUE(rig_.config_.asked.empty());
  EXPECT_FALSE(rig_.cpm().enabled());
}

TEST_F(CpmDriverTest, InResetKeepAliveComesFirstThenTheResetRequestEachSecond) {
  rig_.cpm().enable(1);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat, kCpmResetRequest}));
  EXPECT_EQ(rig_.config_.asked, (std::vector<bool>{false})) << "only the broadcast set-up messages in RESET";
  rig_.clock_.advance_us(999'999);
  EXPECT_TRUE(rig_.drain().empty());
  rig_.clock_.advance_us(1);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat, kCpmResetRequest}));
  // Checked late, each tick fires once.
  rig_.clock_.advance_us(3'500'000);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat, kCpmResetRequest}));
}

TEST_F(CpmDriverTest, FinishedUpdateBootsTheModuleOnceAndRunningAsksEveryMessage) {
  rig_.cpm().enable(1);
  rig_.drain();
  rig_.identify(Comm::kCpmDeviceType);
  rig_.config_.asked.clear();
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmBoot}));
  EXPECT_EQ(rig_.cpm().state(), Comm::CPM_STATE_RUNNING);
  EXPECT_EQ(rig_.config_.asked, (std::vector<bool>{true})) << "asked only after the boot, in RUNNING";
  rig_.clock_.advance_us(1'000'000);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat}));
}

TEST_F(CpmDriverTest, ConfigurationMessagesGoLastAndAreFinishedForTheModule) {
  rig_.bring_to(Comm::CPM_STATE_OFF);
  rig_.config_.queued = {{0x88, {1, 2, 3, 4}}, {0xF2B0, {5, 6, 7}}};
  rig_.clock_.advance_us(1'000'000);
  rig_.config_.asked.clear();
  const std::vector<CpmSent> expected = {kCpmHeartbeat, {0xF8008880, 14, {1, 2, 3, 4}}, {0xF800F2B0, 13, {5, 6, 7}}};
  EXPECT_EQ(rig_.drain(), expected);
  EXPECT_EQ(rig_.config_.asked, (std::vector<bool>{true, true, true})) << "OFF asks for every message";
}

TEST_F(CpmDriverTest, LostModuleIsReportedThenAskedToResetEachSecond) {
  rig_.bring_to(Comm::CPM_STATE_RUNNING);
  take_log_lines();
  rig_.posted_.take_dc();
  rig_.clock_.advance_us(5'000'001);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat}));
  EXPECT_EQ(rig_.cpm().state(), Comm::CPM_STATE_LOST_RESET);
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CPM has disappeared\n"), lines.end());
  const auto notification = Comm::periph_notification_body(rig_.clock_.monotonic_us(), 0, 13, 0);
  EXPECT_EQ(rig_.posted_.take_dc(), (std::vector<std::vector<uint8_t>>{{notification.begin(), notification.end()}}));
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmResetRequest}));
  rig_.clock_.advance_us(1'000'000);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat, kCpmResetRequest}));
}

TEST_F(CpmDriverTest, StatusMessagesKeepTheModuleRunning) {
  rig_.bring_to(Comm::CPM_STATE_RUNNING);
  rig_.posted_.take_dc();
  rig_.clock_.advance_us(4'900'000);
  rig_.receive(0xAE, {0});
  rig_.clock_.advance_us(4'900'000);
  rig_.drain();
  EXPECT_EQ(rig_.cpm().state(), Comm::CPM_STATE_RUNNING) << "4.9 s since the last status";
  rig_.clock_.advance_us(200'000);
  rig_.drain();
  EXPECT_EQ(rig_.cpm().state(), Comm::CPM_STATE_LOST_RESET) << "5.1 s since the last status";
  EXPECT_EQ(types_of(rig_.posted_.take_dc()), (std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_CPM_PCS_STATUS_DATA,
                                                                    ThreadComm::DC_PACKET_TYPE_NOTIFICATION}));
}

TEST_F(CpmImageTest, ModuleOfTheCarriedVersionRunsWithoutProgramming) {
  const Comm::FirmwareVersion carried{0x1234, 2, 3, 4};
  CpmHarness rig(carried);
  rig.cpm().enable(1);
  rig.drain();
  rig.identify(Comm::kCpmDeviceType, carried);
  EXPECT_EQ(rig.drain(), (std::vector<CpmSent>{kCpmBoot}));
  EXPECT_EQ(rig.cpm().state(), Comm::CPM_STATE_RUNNING);
}

TEST_F(CpmImageTest, ModuleOfAnotherVersionIsProgrammedFromTheCarriedImage) {
  CpmHarness rig(Comm::FirmwareVersion{0x1234, 2, 3, 4});
  rig.cpm().enable(1);
  rig.drain();
  rig.identify(Comm::kCpmDeviceType, Comm::FirmwareVersion{0x1234, 2, 3, 5});
  rig.drain();
  // The programmer waits 3 s before it erases the module.
  rig.clock_.advance_us(3'000'000);
  const std::vector<CpmSent> sent = rig.drain();
  const auto erase = std::find_if(sent.begin(), sent.end(), [](const CpmSent& m) { return m.key() == 0xE1; });
  ASSERT_NE(erase, sent.end());
  EXPECT_EQ(erase->id & 0xFFu, 0x80u);
  EXPECT_EQ(rig.cpm().state(), Comm::CPM_STATE_FIRMWARE_UPDATE);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), kCpmBoot), 0);

  Comm::PeriphStats stats;
  rig.cpm().append_status_entries(stats);
  EXPECT_EQ(stats.basic_records()[3], Comm::PERIPH_STATS_STATE_UPDATE);
}

TEST_F(CpmDriverTest, StatusRecordShowsEnabledKindAndStateCode) {
  struct Case {
    Comm::CpmState state;
    uint8_t code;
  };
  const Case cases[] = {{Comm::CPM_STATE_OFF, 3},
                        {Comm::CPM_STATE_RESET, 3},
                        {Comm::CPM_STATE_FIRMWARE_UPDATE, 5},
                        {Comm::CPM_STATE_LOST_RESET, 7},
                        {Comm::CPM_STATE_LOST_FIRMWARE_UPDATE, 7},
                        {Comm::CPM_STATE_RUNNING, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Comm::cpm_state_name(c.state));
    CpmHarness rig;
    rig.bring_to(c.state);
    Comm::PeriphStats stats;
    rig.cpm().append_status_entries(stats);
    const std::vector<uint8_t> record(stats.basic_records().begin(), stats.basic_records().end());
    EXPECT_EQ(record, (std::vector<uint8_t>{0x01, 0x52, 0x00, c.code, 0x00}));
    EXPECT_EQ(rig.cpm().present, c.state == Comm::CPM_STATE_RUNNING ? 1 : 0);
  }
  Comm::PeriphStats stats;
  rig_.cpm().collect_periph_status(stats);
  EXPECT_EQ(stats.basic_count(), 0) << "the record is listed through set_periph";
  rig_.cpm().set_periph(&rig_.cpm());
  rig_.cpm().collect_periph_status(stats);
  EXPECT_EQ(std::vector<uint8_t>(stats.basic_records().begin(), stats.basic_records().end()),
            (std::vector<uint8_t>{0x00, 0x52, 0x00, 3, 0x00}))
      << "disabled, in RESET";
}

TEST_F(CpmDriverTest, FullStatusListIsLeftAlone) {
  Comm::PeriphStats stats;
  while (!stats.append_basic().empty()) {
  }
  rig_.cpm().append_status_entries(stats);
  EXPECT_EQ(stats.basic_count(), Comm::PeriphStats::kMaxBasicRecords);
}

TEST_F(CpmDriverTest, CommandsOfTheControlModuleFamilyGoToTheConfiguration) {
  ThreadComm::comm_in_cpm_cmd cpm_command(2);
  ThreadComm::comm_in_srm_cmd srm_command(2);
  rig_.cpm().handle_command(cpm_command);
  rig_.cpm().handle_command(srm_command);
  EXPECT_EQ(rig_.config_.command_types, (std::vector<int32_t>{ThreadComm::COMM_IN_SUB_CPM}));
}

TEST_F(CpmDriverTest, PacketThatDoesNotFitIsNotWritten) {
  rig_.cpm().enable(1);
  std::array<uint8_t, 7> small{};
  EXPECT_EQ(rig_.cpm().get_write_data(small), 0);
  EXPECT_EQ(small, (std::array<uint8_t, 7>{}));
}

TEST_F(CpmDriverTest, WithDisableCpmTheDriverStillAsksButIgnoresEveryAnswer) {
  ScopedOption disabled(opt::disable_cpm, 1);
  rig_.cpm().enable(1);
  EXPECT_EQ(rig_.drain(), (std::vector<CpmSent>{kCpmHeartbeat, kCpmResetRequest}));
  rig_.identify(Comm::kCpmDeviceType);
  rig_.receive(0xF2AF, {});
  rig_.receive(0xEA, {0xB0, 0xF2, 0});
  EXPECT_EQ(rig_.cpm().state(), Comm::CPM_STATE_RESET);
  EXPECT_TRUE(rig_.posted_.take_dc().empty());
  EXPECT_TRUE(rig_.config_.requests.empty());
}

// The gateway bus hands the driver the four broadcasts of any source and
// everything address 128 sends; nothing else.
TEST_F(CpmDriverTest, FiltersTakeTheFourBroadcastsFromAnySource) {
  ScopedOption unhandled(opt::d_unhandled_packets, 1);
  ScriptedSource source;
  Comm::CommModes modes;
  Comm::BusRs422 bus{source, modes, rig_.clock_};
  bus.attach(rig_.cpm());
  struct Case {
    uint32_t id;
    bool taken;
  };
  const Case cases[] = {
      {0xF005F200, true},  {0xF005F202, true},  {0xF005F2A2, true},
      {0xF005FF96, true},  {0xF805F200, true},  // the CAN bus bit is not compared
      {0xF405F200, false},                      // data page 1
      {0xF005F2AF, false}, {0xF080F2AF, true},  {0xF0808540, true},
      {0xF005EA80, true},  {0xF005F201, false}, {0x0005F200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id);
    take_log_lines();
    source.queue(incab_packet(c.id, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    bus.run_slot();
    const std::vector<std::string> lines = take_log_lines();
    const bool missed = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("BusRs422: warning, did not find a periph");
    });
    EXPECT_EQ(!missed, c.taken);
  }
}

}  // namespace
