// The Lintrel driver over four module records: readiness, routing of
// packets and commands, and what disable_lnm keeps.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "comm/drivers/lnm.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/periph_lnm_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "support/scoped_option.h"

namespace lnm_test {

// The driver with LNM #1 to #4 added in order.
class LnmDriverFixture : public LnmFixture {
 public:
  // Adds the records by rising index, which is also the order in which the driver offers them a
  // frame: with all four due, the destinations come out as 4, 5, 6, 7.
  LnmDriverFixture() {
    for (int i = 0; i < Comm::PeriphLnm::kModules; ++i) {
      records[static_cast<std::size_t>(i)] = make_record(i);
      driver.add_lnm_periph(*records[static_cast<std::size_t>(i)]);
    }
  }

  Comm::PeriphLnm& record(int i) { return *records[static_cast<std::size_t>(i)]; }

  // The number of LNM_READY packets posted since the last call.
  int ready_posts() {
    // Each call drains the posted packets, so a test that wants a count for one step has to call
    // this before the next step as well, or earlier packets are counted with later ones.
    int count = 0;
    for (const auto& body : posted.take_dc()) {
      if (body[0] == ThreadComm::DC_PACKET_TYPE_LNM_READY) {
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void.
        EXPECT_EQ(body.size(), 16u);
        ++count;
      }
    }
    return count;
  }

  // Must stay above driver: members are initialised in declaration order, and the driver's links
  // are built from this object. The clock and the posted packets belong to the base class and so
  // exist earlier still.
  Comm::CommModes modes;
  Comm::Lnm driver{Comm::LnmLinks{clock, posted.poster(), modes, post_planter}};
  std::array<std::unique_ptr<Comm::PeriphLnm>, Comm::PeriphLnm::kModules> records;
};

}  // namespace lnm_test

namespace {

using lnm_test::next_sent;

// This message alone takes a record out of RESET but leaves it waiting; the kControl message that
// follows completes the change.
constexpr uint32_t kVersion = 0x02;
constexpr uint32_t kControl = 0x1F000;

class LnmDriverTest : public ::testing::Test {
 protected:
  // Brings LNM #n (index) to RUNNING through the driver.
  void answer(int index) {
    // Module index n sends from address 4 + n. The pair ends in RUNNING for the first two modules,
    // while index 2 ends in LNM_STATE_ERROR, so the state has to be checked before it is relied
    // on.
    f.driver.process_read_data(lnm_test::module_message(kVersion, 4 + index, {1, 2, 3, 4, 5}));
    f.driver.process_read_data(lnm_test::module_message(kControl, 4 + index, std::vector<uint8_t>(48, 0)));
  }

  lnm_test::LnmDriverFixture f;
};

// The address range is inclusive at both ends: four records starting at 4 end at 7.
TEST_F(LnmDriverTest, ServesGroup15FromAddresses4To7) {
  EXPECT_EQ(f.driver.id_group(), Comm::kIdGroupCan);
  EXPECT_EQ(f.driver.id_sub(), -1);
  EXPECT_EQ(f.driver.first_address(), 4);
  EXPECT_EQ(f.driver.last_address(), 7);
  EXPECT_EQ(f.driver.periphs().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.record(i).address, 4 + i);
}

TEST_F(LnmDriverTest, ReadyWithOnlyTheFirstModuleRunningAndOncePerTransition) {
  f.driver.enable(1);
  next_sent(f.driver);
  EXPECT_FALSE(f.driver.is_ready());
  answer(0);
  EXPECT_EQ(f.record(0).state(), Comm::LNM_STATE_RUNNING);
  // A module that stays silent does not hold back readiness; one that has begun to answer does, as
  // the second half shows.
  EXPECT_EQ(f.record(1).state(), Comm::LNM_STATE_RESET);
  next_sent(f.driver);
  EXPECT_TRUE(f.driver.is_ready());
  EXPECT_EQ(f.ready_posts(), 1);
  // Another frame in the ready state posts nothing, since the packet belongs to the change of
  // state and not to the state itself.
  next_sent(f.driver);
  EXPECT_EQ(f.ready_posts(), 0);

  // LNM #2 answering is on its way (WAIT_FOR_FIRMWARE): not ready.
  f.driver.process_read_data(lnm_test::module_message(kVersion, 5, {1, 2, 3, 4, 5}));
  next_sent(f.driver);
  EXPECT_FALSE(f.driver.is_ready());
  EXPECT_EQ(f.driver.state(), Comm::LNM_DRIVER_STATE_DETECTING);
  f.driver.process_read_data(lnm_test::module_message(kControl, 5, std::vector<uint8_t>(48, 0)));
  next_sent(f.driver);
  EXPECT_TRUE(f.driver.is_ready());
  EXPECT_EQ(f.ready_posts(), 1) << "a second transition posts a second packet";
}

TEST_F(LnmDriverTest, AnsweringThirdOrFourthModuleKeepsTheSystemDetecting) {
  f.driver.enable(1);
  answer(0);
  // Address 6 answers with the same messages that make LNM #1 run, yet its record goes to ERROR.
  // Although LNM #1 is running, the driver then stays in DETECTING for all five frames and posts
  // no ready packet.
  answer(2);
  EXPECT_EQ(f.record(2).state(), Comm::LNM_STATE_ERROR);
  for (int frame = 0; frame < 5; ++frame) next_sent(f.driver);
  EXPECT_EQ(f.driver.state(), Comm::LNM_DRIVER_STATE_DETECTING);
  EXPECT_EQ(f.ready_posts(), 0);
}

TEST_F(LnmDriverTest, FirstRecordWithSomethingToSendHasTheFrame) {
  f.driver.enable(1);
  // One microsecond past the reset period makes a reset due on all four records at once, so they
  // compete for the same frame.
  f.clock.advance_us(Comm::PeriphLnm::kResetPeriodUs + 1);
  std::vector<int> destinations;
  for (int frame = 0; frame < 5; ++frame) {
    const auto sent = next_sent(f.driver);
    // 0 marks a frame with nothing to send. The clock stands still in the loop, so after one
    // packet for each record the fifth frame is empty.
    destinations.push_back(sent ? sent->destination : 0);
  }
  EXPECT_EQ(destinations, (std::vector<int>{4, 5, 6, 7, 0}));
}

TEST_F(LnmDriverTest, DisableLnmDropsWhatArrivesButResetsStillGoOut) {
  ScopedOption disabled(opt::disable_lnm, 1);
  f.driver.enable(1);
  f.clock.advance_us(1);
  answer(0);
  // Both messages were handed to the driver, but neither moved the record out of RESET.
  EXPECT_EQ(f.record(0).state(), Comm::LNM_STATE_RESET);
  const auto sent = next_sent(f.driver);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->key, 0u);
}

TEST_F(LnmDriverTest, PacketsFromOtherAddressesAreDropped) {
  f.driver.enable(1);
  // Addresses 8 and 3 lie just outside the range 4 to 7, one on each side.
  f.driver.process_read_data(lnm_test::module_message(kVersion, 8, {1, 2, 3, 4, 5}));
  f.driver.process_read_data(lnm_test::module_message(kVersion, 3, {1, 2, 3, 4, 5}));
  // A message of one byte must be dropped as well, without changing a record.
  f.driver.process_read_data(std::vector<uint8_t>{0xD4});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.record(i).state(), Comm::LNM_STATE_RESET);
}

TEST_F(LnmDriverTest, EnableResetsDisabledRecordsAndResetSilencesThem) {
  f.driver.enable(1);
  answer(0);
  // Enabling again takes a running record back to RESET, so the module has to answer anew.
  f.driver.enable(1);
  EXPECT_EQ(f.record(0).state(), Comm::LNM_STATE_RESET);
  // reset goes further back than enable, to POWERON, and does so for the records that never
  // answered too.
  f.driver.reset();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.record(i).state(), Comm::LNM_STATE_POWERON);
  f.driver.enable(0);
  EXPECT_FALSE(f.record(0).enabled());
  EXPECT_FALSE(next_sent(f.driver)) << "disabled records send nothing";
}

TEST_F(LnmDriverTest, EventsReachOnlyRunningRecords) {
  f.driver.enable(1);
  answer(0);
  ThreadComm::comm_in_sv_events events;
  f.driver.handle_command(events);
  EXPECT_EQ(f.record(0).queued_events(), 1u);
  EXPECT_EQ(f.record(1).queued_events(), 0u);
}

TEST_F(LnmDriverTest, QuickStartDemoFlowAndConfigurationReachEveryRecord) {
  // These are sent before enable, so they must reach records that are not yet enabled.
  ThreadComm::comm_in_sv_quick_start quick(1);
  f.driver.handle_command(quick);
  f.driver.set_demo_flow(true);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.record(i).quick_start(), 1);
    EXPECT_TRUE(f.record(i).demo_flow());
  }
  EXPECT_TRUE(f.driver.demo_flow());

  ThreadComm::comm_in_sv_set_config config(veltrin::config::ConfigRef::make_default());
  f.driver.handle_command(config);
  f.driver.enable(1);
  // Only LNM #2 is brought up, so the blocks are counted for address 5 alone. Twelve frames leave
  // room for other packets between the six blocks.
  answer(1);
  int blocks = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const auto sent = next_sent(f.driver);
    if (sent && sent->key == 0x12 && sent->destination == 5) ++blocks;
  }
  EXPECT_EQ(blocks, 6);
}

TEST_F(LnmDriverTest, UnknownOrMismatchedCommandsAreLoggedAndIgnored) {
  take_log_lines();
  ThreadComm::comm_in_sv_cmd unknown(7);
  f.driver.handle_command(unknown);
  // Number 0 is a known command, but this base packet lacks the data that goes with it, which
  // gives a different warning from an unknown number.
  ThreadComm::comm_in_sv_cmd bare_events(0);
  f.driver.handle_command(bare_events);
  const auto lines = take_log_lines();
  EXPECT_TRUE(lnm_test::has_line(lines, "Warning, unknown LNM command in comm_in: 7"));
  EXPECT_TRUE(lnm_test::has_line(lines, "Warning, LNM command 0 does not carry its data"));
  // A command for another subsystem is passed over silently: no warning is logged.
  ThreadComm::comm_in_cmd other(ThreadComm::COMM_IN_SUB_TK, 0);
  f.driver.handle_command(other);
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(LnmDriverTest, CanTestGoesToTheFirstModule) {
  f.driver.enable(1);
  answer(0);
  // With two modules running, the destination below proves that the test packet goes to address 4
  // and is not sent by LNM #2.
  answer(1);
  next_sent(f.driver);
  ThreadComm::comm_in_can_test test(0, 0, 1, 2);
  f.driver.handle_command(test);
  const auto sent = next_sent(f.driver);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->key, 432u);
  EXPECT_EQ(sent->destination, 4);
}

}  // namespace
