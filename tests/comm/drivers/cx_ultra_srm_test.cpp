// The test stand's row-module driver: bring-up from the daisy chain to
// RUNNING, the reset and boot messages, the boot answers, the system mode,
// enable, the peripheral status entries and the cycle test it runs.
#include "comm/drivers/cx_ultra_srm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/drivers/cx_stand_harness.h"
#include "comm/periph/periph_stats.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "packets/data_comm_packets.h"
#include "support/scoped_option.h"

namespace {

using namespace cx_stand_test;
using Comm::CXUltraSrm;

constexpr uint32_t kCxuGatewayTransmitGroup = 0xF8000000u;  // group 15 and the transmit flag

class CxUltraSrmTest : public CxStandHarness {
 protected:
  // The messages sent since index from, with their key.
  std::vector<Bytes> sent_with_key(uint32_t key, std::size_t from = 0) const {
    std::vector<Bytes> found;
    for (std::size_t i = from; i < sent_.size(); ++i) {
      if (key_of(sent_[i]) == key) found.push_back(sent_[i]);
    }
    return found;
  }

  // Collects the status into a fresh list and turns each record into hex text, so a failed
  // comparison shows the bytes in readable form.
  std::vector<std::string> status_records() {
    Comm::PeriphStats stats;
    stand_.collect_periph_status(stats);
    std::vector<std::string> records;
    const auto bytes = stats.basic_records();
    for (std::size_t at = 0; at < bytes.size(); at += Comm::kBasicPeriphRecordSize) {
      char text[32];
      std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X", bytes[at], bytes[at + 1], bytes[at + 2],
                    bytes[at + 3], bytes[at + 4]);
      records.emplace_back(text);
    }
    return records;
  }

  // The driver's own log lines since the last take (not the daisy chain's).
  static std::vector<std::string> stand_lines() {
    std::vector<std::string> lines;
    for (const std::string& line : take_log_lines()) {
      // rfind with position 0 tests for a prefix. The prefix has no colon because the system mode
      // and reset lines are logged without one.
      if (line.rfind("CXUltraSrm", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  // Brings the driver to BOOT with the module then disconnected.
  void run_to_boot() {
    // The write pass moves the driver from FIRMWARE_UPDATE to BOOT. That frame runs disconnected,
    // so the module does not get the boot message and cannot answer it, and the driver stays in
    // BOOT.
    start();
    ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_FIRMWARE_UPDATE));
    frame(false);
    ASSERT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_BOOT);
  }
};

TEST_F(CxUltraSrmTest, SimulatedModuleComesUpThroughEveryStateAndIsReported) {
  // The state transitions checked below are logged under this option, so it must be set before the
  // start.
  ScopedOption log(opt::d_cxultra, 1);
  start();
  take_log_lines();
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RUNNING));
  const std::vector<std::string> lines = take_log_lines();
  std::vector<std::string> transitions;
  for (const std::string& line : lines) {
    if (line.rfind("CXUltraSrm: driver state transition", 0) == 0) transitions.push_back(line);
  }
  EXPECT_EQ(transitions,
            (std::vector<std::string>{
                "CXUltraSrm: driver state transition: CXULTRA_SRM_STATE_DAISY_CHAIN -> "
                "CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE\n",
                "CXUltraSrm: driver state transition: CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE -> "
                "CXULTRA_SRM_STATE_FIRMWARE_UPDATE\n",
                "CXUltraSrm: driver state transition: CXULTRA_SRM_STATE_FIRMWARE_UPDATE -> CXULTRA_SRM_STATE_BOOT\n",
                "CXUltraSrm: driver state transition: CXULTRA_SRM_STATE_BOOT -> CXULTRA_SRM_STATE_RUNNING\n"}));
  // The row map is sent after the change to RUNNING, so its line closes the log.
  EXPECT_EQ(lines.back(), "CXUltraSrm: sending row map with SRM 0 to row 0\n");

  // The module table with only the stand's module, carrying no time.
  const std::vector<Bytes> tables = take_dc(ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG);
  // The whole bring-up must post the module table once, not once per state.
  ASSERT_EQ(tables.size(), 1u);
  // Built as a zeroed packet with just the type, the serial and the flags filled in, so the
  // comparison also proves that the other bytes are zero. The serial 0x123456789ABC lies at byte
  // 16, low byte first.
  Bytes table(458, 0);
  table[0] = 82;
  const Bytes identity = {0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12};
  std::copy(identity.begin(), identity.end(), table.begin() + 16);
  table[22] = tables[0][22];  // flags: present and found, with what the chain found
  table[23] = tables[0][23];
  EXPECT_EQ(tables[0], table);
  // The two flag bytes were copied from the packet itself, so the comparison above says nothing
  // about them; the present and found bits are checked here.
  EXPECT_EQ(table[22] & 0x03, 0x03);
}

TEST_F(CxUltraSrmTest, RunningPostsTheRowMapOfModuleZeroOnRowZero) {
  start();
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_BOOT));
  // Drops the posts of the bring-up so that the count below covers the row map alone.
  take_dc(0);
  frame();
  frame();
  ASSERT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_RUNNING);
  const std::vector<Bytes> maps = take_dc(ThreadComm::DC_PACKET_TYPE_SRM_INFO);
  ASSERT_EQ(maps.size(), 1u);
  Bytes expected(72, 0xFF);
  // Zero covers the 16 header bytes and the first map byte, which puts module 0 on row 0. The
  // remaining bytes stay 0xFF, no module.
  std::fill(expected.begin(), expected.begin() + 17, 0);
  expected[0] = 58;
  // The time is copied from the packet because the exact frame of the post is not fixed; the two
  // bounds below check it instead.
  std::memcpy(&expected[8], &maps[0][8], 8);
  int64_t time = 0;
  std::memcpy(&time, &maps[0][8], sizeof time);
  EXPECT_GE(time, 50'000'000);
  EXPECT_LE(time, clock_.monotonic_us());
  EXPECT_EQ(maps[0], expected);
}

TEST_F(CxUltraSrmTest, DeviceResetGoesToTheModuleEachSecondUntilItIdentifies) {
  start();
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE));
  const std::size_t from = sent_.size();
  // With the module disconnected nothing answers the reset. In 3.05 s one goes out near the start
  // and one after each full second, four in all; the extra 50 ms keep the last one from falling on
  // the edge.
  run_for(3'050'000, false);
  const std::vector<Bytes> resets = sent_with_key(0xBE, from);
  ASSERT_EQ(resets.size(), 4u);
  for (const Bytes& reset : resets) {
    EXPECT_EQ(Comm::incab_id(reset), kCxuGatewayTransmitGroup | 0xBE20u);
    EXPECT_EQ(data_of(reset), Bytes{1});
  }
  // The four resets are all that was sent, so the driver sends nothing else while it waits.
  EXPECT_EQ(sent_.size() - from, 4u);
  // An identify from another address does not count.
  receive(module_message(0xE0, {1, 2, 3, 4, 5, 6, 7, 8}, 33));
  EXPECT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE);
}

TEST_F(CxUltraSrmTest, BootMessageCarriesTheSerialEvery100Ms) {
  run_to_boot();
  // At one message per 100 ms, 250 ms give three, at about 0, 100 and 200 ms. The check asks for
  // at least three because the frame that entered BOOT may have sent one already.
  run_for(250'000, false);
  const std::vector<Bytes> boots = sent_with_key(0xE5);
  ASSERT_GE(boots.size(), 3u);
  for (const Bytes& boot : boots) {
    EXPECT_EQ(Comm::incab_id(boot), kCxuGatewayTransmitGroup | 0xE520u);
    // The six serial bytes go low byte first and are padded with zeros to eight.
    EXPECT_EQ(data_of(boot), (Bytes{0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0, 0}));
  }
}

struct CxuBootCase {
  const char* name;
  Bytes answer;
  Comm::CxUltraSrmState state;
  std::vector<std::string> lines;
};

// Byte 1 of the answer names the message it belongs to, 0xE5 for boot, and byte 3 is the result: 0
// and 5 lead to RUNNING, 3 back to the daisy chain. An answer with fewer than four bytes or for
// another message leaves the driver waiting in BOOT.
TEST_F(CxUltraSrmTest, BootAnswerDecidesBetweenRunningAndTheDaisyChain) {
  const std::vector<CxuBootCase> cases = {
      {"booted", {0x00, 0xE5, 0x00, 0x00}, Comm::CXULTRA_SRM_STATE_RUNNING, {}},
      {"booted with code 5", {0x00, 0xE5, 0x00, 0x05, 0xFF}, Comm::CXULTRA_SRM_STATE_RUNNING, {}},
      {"failed", {0x00, 0xE5, 0x00, 0x03}, Comm::CXULTRA_SRM_STATE_DAISY_CHAIN, {"CXUltraSrm: Failed to boot: 03\n"}},
      {"answer to another message", {0x00, 0xE6, 0x00, 0x00}, Comm::CXULTRA_SRM_STATE_BOOT, {}},
      {"too short", {0x00, 0xE5, 0x00}, Comm::CXULTRA_SRM_STATE_BOOT, {}},
  };
  // Each case brings up a driver of its own with its own clock and chain, since the answers leave
  // the driver in different states.
  for (const CxuBootCase& c : cases) {
    SCOPED_TRACE(c.name);
    ManualClock clock(50'000'000);
    CXUltraSrm stand({clock, poster_, {}});
    stand.set_system_mode(Comm::kTestStandSystemMode);
    stand.enable(1);
    Comm::SimSrmChain chain;
    chain.add(kModuleSerial, Comm::FirmwareVersion{});
    Comm::SimPacket packet{};
    // 2000 steps of 10 ms limit the bring-up to 20 s of simulated time, so a driver that gets
    // stuck fails the assert below instead of looping on.
    for (int step = 0; step < 2000 && stand.state() != Comm::CXULTRA_SRM_STATE_FIRMWARE_UPDATE; ++step) {
      // The state is tested before each packet, so feeding stops as soon as FIRMWARE_UPDATE is
      // reached.
      while (stand.state() != Comm::CXULTRA_SRM_STATE_FIRMWARE_UPDATE &&
             chain.next_packet(static_cast<uint64_t>(clock.monotonic_us()), packet)) {
        stand.process_read_data(packet);
      }
      // Leaves before the write pass, which would already move the driver on to BOOT and hand the
      // boot message to the simulated module.
      if (stand.state() == Comm::CXULTRA_SRM_STATE_FIRMWARE_UPDATE) break;
      while (const int length = stand.get_write_data(packet)) chain.receive(std::span(packet).first(length));
      clock.advance_us(kFrameUs);
    }
    ASSERT_EQ(stand.state(), Comm::CXULTRA_SRM_STATE_FIRMWARE_UPDATE);
    // This one call takes the driver to BOOT. Its packet is not given to the chain, so the answer
    // of the case is the only one the driver gets.
    stand.get_write_data(packet);
    ASSERT_EQ(stand.state(), Comm::CXULTRA_SRM_STATE_BOOT);
    // Drops the lines of the bring-up, so that the comparison covers what the answer logs.
    take_log_lines();
    stand.process_read_data(module_message(0xE4, c.answer));
    EXPECT_EQ(stand.state(), c.state);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST_F(CxUltraSrmTest, ModuleRestartWhileRunningGoesBackToTheDaisyChain) {
  start();
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RUNNING));
  // An identify message from the module during RUNNING means that it has restarted. The key and
  // the address decide; the data may be empty.
  receive(module_message(0xE0, {}));
  EXPECT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_DAISY_CHAIN);
}

TEST_F(CxUltraSrmTest, OnlyEnteringTheTestStandModeResets) {
  ScopedOption log(opt::d_srm, 1);
  stand_.set_system_mode(2);
  stand_.enable(1);
  // Drops the lines from mode 2, so the first check sees the step into the test stand mode alone.
  take_log_lines();
  stand_.set_system_mode(Comm::kTestStandSystemMode);
  EXPECT_EQ(stand_lines(), (std::vector<std::string>{"CXUltraSrm system mode = 4\n", "CXUltraSrm reset\n"}));
  stand_.set_system_mode(Comm::kTestStandSystemMode);
  // Setting the mode a second time logs the mode again but no reset.
  EXPECT_EQ(stand_lines(), (std::vector<std::string>{"CXUltraSrm system mode = 4\n"}));
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RUNNING));
  // A repeated mode message must not throw a running module back into the bring-up.
  stand_.set_system_mode(Comm::kTestStandSystemMode);
  EXPECT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_RUNNING);
  stand_.set_system_mode(1);  // leaving the mode keeps the state; the driver just stands still
  EXPECT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_RUNNING);
}

TEST_F(CxUltraSrmTest, OutsideTheTestStandModeNothingIsSentReceivedOrReported) {
  for (int mode : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(mode);
    ManualClock clock(50'000'000);
    CXUltraSrm stand({clock, poster_, {}});
    // The driver is enabled in every case, so the mode is what holds it back.
    stand.enable(1);
    stand.set_system_mode(mode);
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    EXPECT_EQ(stand.get_write_data(packet), 0);
    Comm::PeriphStats stats;
    stand.collect_periph_status(stats);
    EXPECT_EQ(stats.basic_count(), 0);
  }
  // Received messages do not reach the daisy chain: nothing is sent after entering the mode but its own start.
  stand_.enable(1);
  // The harness driver gets a daisy-chain message while in mode 2, though enabled. Had the message
  // been passed on, the write call below could have an answer to send.
  stand_.set_system_mode(2);
  receive(module_message(0xE8, {1, 2, 3, 4, 5, 6}));
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  EXPECT_EQ(stand_.get_write_data(packet), 0);
}

TEST_F(CxUltraSrmTest, DisabledDriverSendsNothing) {
  stand_.set_system_mode(Comm::kTestStandSystemMode);
  // The mode is right but the driver is not enabled yet, so two seconds pass without a packet.
  run_for(2'000'000);
  EXPECT_TRUE(sent_.empty());
  stand_.enable(1);
  run_for(1'000'000);
  EXPECT_FALSE(sent_.empty());
  // Disabling also has to stop a driver that is already sending, not just hold back its start.
  stand_.enable(0);
  sent_.clear();
  run_for(1'000'000);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(CxUltraSrmTest, StatusEntriesFollowTheStateAndTheDrives) {
  start();
  // There are four entries: the module (5A), the two drives (62, with the drive number in the
  // third byte) and the belt (72). All are listed from the start, before anything is found; later
  // the values change, not the number of entries.
  EXPECT_EQ(status_records(),
            (std::vector<std::string>{"00 5A 00 03 00", "01 62 00 00 00", "01 62 01 00 00", "01 72 00 00 00"}));
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RESET_BEFORE_UPDATE));
  // Once the chain has found the module, its first byte goes from 00 to 01 and its fourth from 03
  // to 07.
  EXPECT_EQ(status_records()[0], "01 5A 00 07 00");
  ASSERT_TRUE(run_to(Comm::CXULTRA_SRM_STATE_RUNNING));
  receive(module_message(0xA7, {0x40, 0x04, 0, 0, 0, 0}));  // drive 1 running
  receive(module_message(0x92, {0, 0, 0, 0, 0, 0, 0, 0}));
  // One write pass with the module cut off, so the two status messages above are the only ones it
  // takes into account.
  frame(false);
  EXPECT_EQ(status_records(),
            (std::vector<std::string>{"01 5A 00 07 00", "01 62 00 00 00", "01 62 01 07 00", "01 72 00 07 00"}));
}

TEST_F(CxUltraSrmTest, MotorCommandActsAndResetKeepsItButStopsTheMotor) {
  start();
  // Type 7 and distance 400 are arguments of this command; the type shows up in the kRotor
  // configuration below.
  ThreadComm::comm_in_cx_srm_motor_cmd motor(1.37f, 7, 400, 1, 0);
  stand_.handle_command(motor);
  ThreadComm::comm_in_cx_cmd live_seed(ThreadComm::COMM_IN_CX_START_LIVE_SEED_DATA);
  stand_.handle_command(live_seed);
  // Together with the commands above this requests a load speed of 20, the value that the reset
  // must clear and the later call must restore.
  stand_.set_motor_on(2);
  EXPECT_EQ(stand_.motor_control().requested_load_speed(), 20);
  EXPECT_EQ(stand_.config().krotor_config()[1], 7);
  // The reset clears the requested speed but keeps the motor command and the live seed setting.
  stand_.reset();
  EXPECT_EQ(stand_.motor_control().requested_load_speed(), 0);
  // Byte 11 is the type in the second block, byte 1 the one in the first; both hold the commanded
  // type, and here it has outlived the reset.
  EXPECT_EQ(stand_.config().krotor_config()[11], 7);
  // No command is sent again, so a speed of 20 can come only from what the reset kept.
  stand_.set_motor_on(2);
  EXPECT_EQ(stand_.motor_control().requested_load_speed(), 20);
}

TEST_F(CxUltraSrmTest, StatusEntriesStopAtTheListLimit) {
  start();
  // The list is filled to two below its limit. The driver has four entries to add, so two fit and
  // the other two are dropped instead of running past the end.
  Comm::PeriphStats stats;
  while (stats.basic_count() < Comm::PeriphStats::kMaxBasicRecords - 2) stats.append_basic();
  stand_.collect_periph_status(stats);
  EXPECT_EQ(stats.basic_count(), Comm::PeriphStats::kMaxBasicRecords);
}

TEST_F(CxUltraSrmTest, CycleTestResetsUntilTheDaisyChainFallsSilentForTenSeconds) {
  ScopedOption cycle(opt::cxultra_cycle_test, 1);
  start();
  // With the module disconnected the daisy chain stays silent. The cycle test asks for a reset
  // several times and then stops by itself; the harness just counts the requests and does not
  // carry them out.
  run_for(30'000'000, false);
  const int silent = reset_requests_;
  EXPECT_GE(silent, 3);
  EXPECT_TRUE(stand_.cycle_test().stopped());

  // The requested reset reaches the driver through the data processing thread.
  bool reset_requested = false;
  // The callback sets a flag, and the loop calls reset() after get_write_data() has returned, so
  // the driver is not reset in the middle of its own write pass.
  CXUltraSrm answered({clock_, poster_, [&reset_requested] { reset_requested = true; }});
  answered.set_system_mode(Comm::kTestStandSystemMode);
  answered.enable(1);
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  // 30 rounds of 100 steps of 10 ms cover the same 30 s as the silent run, so the messages from
  // the chain are what makes the difference.
  for (int second = 0; second < 30; ++second) {
    for (int tick = 0; tick < 100; ++tick) {
      answered.get_write_data(packet);
      if (reset_requested) answered.reset();
      reset_requested = false;
      clock_.advance_us(kFrameUs);
    }
    // A daisy-chain message every five seconds keeps each gap below the ten seconds of silence
    // that would end the cycle test.
    if (second % 5 == 0) answered.process_read_data(module_message(0xE8, {1, 2, 3, 4, 5, 6, 7, 8}, 254));
  }
  EXPECT_FALSE(answered.cycle_test().stopped());
}

}  // namespace
