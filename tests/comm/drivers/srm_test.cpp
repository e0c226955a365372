// The row-module driver: its states, the boot pass, the system mode,
// enable, the receive path's gates, the device table posted each second
// and the order of the transmit schedule, looped against simulated modules.
#include "comm/drivers/srm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/srm_driver_rig.h"
#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "comm/sim/sim_periph.h"
#include "comm/sim/sim_srm_chain.h"
#include "config_manager/module_row_map.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Comm::Srm;
using Comm::SrmDeviceTable;
using Comm::SrmTableEntry;
using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

// Splits the serial into its low 32 bits and the next 16: 0x1'0000'2002 becomes 0x2002 and 1. Bits
// above the 48th are lost.
SrmTableEntry srm_drv_entry(uint64_t serial, uint16_t flags) {
  return {static_cast<uint32_t>(serial), static_cast<uint16_t>(serial >> 32), flags};
}

uint32_t srm_drv_key(const Bytes& packet) { return Comm::can_key(Comm::incab_id(packet)); }

// The body must hold at least four bytes; take_dc checks the size first.
int32_t srm_drv_body_type(const Bytes& body) {
  int32_t type = 0;
  std::memcpy(&type, body.data(), sizeof type);
  return type;
}

// Finds the text anywhere in a line, so a test can leave out whatever stands around it.
bool srm_drv_has_line(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The gyro packets in the planter control inbox; every packet is released.
std::vector<PlanterControlSrmGyroPacket> srm_drv_take_gyro_packets() {
  std::vector<PlanterControlSrmGyroPacket> taken;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    // The type is the first field of a planter control packet, so it can be read before the
    // packet's real kind is known. Packets of other kinds are released without being copied.
    if (*static_cast<const int32_t*>(packet) == PLANTER_CONTROL_IN_SRM_GYRO) {
      PlanterControlSrmGyroPacket gyro{};
      std::memcpy(&gyro, packet, sizeof gyro);
      taken.push_back(gyro);
    }
    release_planter_control_packet(packet);
  }
  return taken;
}

// A driver on a simulated chain (the rig), on a clean bus.
class SrmDriverTest : public BusTest, public SrmDriverRig {
 protected:
  // The bus base is listed before the rig and so is built first, which means that the rig's driver
  // already finds a clean bus. The lines logged during construction are dropped here.
  SrmDriverTest() { take_log_lines(); }

  std::vector<Bytes> take_dc(int32_t type) {
    std::vector<Bytes> taken;
    for (const Bytes& body : KeptDcPackets::posted) {
      if (body.size() >= sizeof(int32_t) && srm_drv_body_type(body) == type) taken.push_back(body);
    }
    // Clears packets of every type, not just those returned, so one call serves one type.
    KeptDcPackets::clear();
    return taken;
  }
};

TEST_F(SrmDriverTest, ThreeSimulatedModulesRunAndEachStateChangeIsLoggedOnce) {
  ScopedOption log(opt::d_srm, 1);
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u}) chain_.add(serial, Comm::FirmwareVersion{});
  // The boot helper returns with the daisy chain finished and the driver in BOOTING; the modules
  // still need simulated time to reach RUNNING.
  boot(2);
  run_for(5'000'000);
  EXPECT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_RUNNING);
  EXPECT_TRUE(srm_.is_ready());
  ASSERT_EQ(srm_.devices().size(), 3u);
  for (std::size_t slot = 0; slot < 3; ++slot) {
    // A module's address is 32 plus its slot, so these three sit at 32, 33 and 34.
    EXPECT_EQ(chain_.module(slot).address(), 32 + static_cast<int>(slot));
    EXPECT_EQ(srm_.devices()[slot]->state(), Comm::SRM_STATE_RUNNING) << slot;
  }
  srm_.enable(1);
  // The first call takes the driver from RUNNING back to DAISY_CHAIN. The second finds it there
  // already and must not log a transition, so three lines are expected and not four.
  srm_.enable(1);

  std::vector<std::string> transitions;
  for (const std::string& line : take_log_lines()) {
    // A position of 0 means that the line starts with this text, so a line that merely quotes it
    // further on is not counted.
    if (line.find("SRM: driver state transition: ") == 0) transitions.push_back(line);
  }
  const std::vector<std::string> expected{
      "SRM: driver state transition: SRM_DRIVER_STATE_DAISY_CHAIN -> SRM_DRIVER_STATE_BOOTING\n",
      "SRM: driver state transition: SRM_DRIVER_STATE_BOOTING -> SRM_DRIVER_STATE_RUNNING\n",
      "SRM: driver state transition: SRM_DRIVER_STATE_RUNNING -> SRM_DRIVER_STATE_DAISY_CHAIN\n",
  };
  EXPECT_EQ(transitions, expected);
}

TEST_F(SrmDriverTest, ResetInDaisyChainLogsNoTransition) {
  ScopedOption log(opt::d_srm, 1);
  // The driver starts in DAISY_CHAIN, so this reset does not change its state: the reset itself is
  // logged, but no transition is.
  srm_.reset();
  srm_.enable(1);
  const auto lines = take_log_lines();
  EXPECT_TRUE(srm_drv_has_line(lines, "SRM reset"));
  EXPECT_FALSE(srm_drv_has_line(lines, "driver state transition"));
  EXPECT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_DAISY_CHAIN);
}

TEST_F(SrmDriverTest, ModulesOfTheChainGetDeviceObjectsAtTheirAddresses) {
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u}) chain_.add(serial, Comm::FirmwareVersion{});
  boot(2);

  ASSERT_EQ(srm_.devices().size(), 3u);
  for (std::size_t slot = 0; slot < 3; ++slot) {
    ASSERT_NE(srm_.devices()[slot], nullptr) << slot;
    EXPECT_EQ(srm_.devices()[slot]->address, 32 + static_cast<int>(slot));
    EXPECT_FALSE(srm_.devices()[slot]->fake);
    EXPECT_TRUE(features_.features().srms[slot].present) << slot;
  }
  EXPECT_EQ(srm_.periphs().size(), 3u);
}

// Confirmation needs more than an answer to the daisy chain: right after boot the modules are
// known but not confirmed, and the mark comes while the driver goes on to RUNNING.
TEST_F(SrmDriverTest, EachModuleThatReportedItsConfigurationIsConfirmedInTheFeatureStatus) {
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u}) chain_.add(serial, Comm::FirmwareVersion{});
  boot(2);
  for (std::size_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(features_.features().srms[slot].confirmed) << slot;
  run_for(5'000'000);
  ASSERT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_RUNNING);

  // Removes the packets posted during the run, so that the single status sent next is the one
  // examined.
  KeptDcPackets::clear();
  features_.send(clock_.monotonic_us());
  const std::vector<Bytes> status = take_dc(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  ASSERT_EQ(status.size(), 1u);
  constexpr std::size_t kFirstRowEntry = 31;
  constexpr std::size_t kRowEntryBytes = 14;
  constexpr uint8_t kConfirmed = 0x04;
  // Row entries are 14 bytes apart from offset 31, so slots 0 to 4 are read at 31, 45, 59, 73 and
  // 87. Slots 3 and 4 have no module and must show no confirmed bit.
  for (std::size_t slot = 0; slot < 5; ++slot) {
    // The checked access throws on a body that is too short, which fails the test instead of
    // reading past the end.
    const uint8_t module_code = status[0].at(kFirstRowEntry + kRowEntryBytes * slot);
    EXPECT_EQ((module_code & kConfirmed) != 0, slot < 3) << slot;
  }
}

// One real module and three fakes fill slots 0 to 3. Each fake takes the first identity plus its
// slot, 0x1002 to 0x1004, which keeps the identities apart; a repeated one would get no device
// object.
TEST_F(SrmDriverTest, FakeModulesCopyTheFirstModulesIdentity) {
  ScopedOption fakes(opt::d_fake_srms, 3);
  chain_.add(0x1001, Comm::FirmwareVersion{});
  boot(4);

  ASSERT_EQ(srm_.devices().size(), 4u);
  for (std::size_t slot = 0; slot < 4; ++slot) {
    ASSERT_NE(srm_.devices()[slot], nullptr) << slot;
    EXPECT_EQ(srm_.devices()[slot]->fake, slot > 0) << slot;
    EXPECT_EQ(srm_.device_table()[slot].identity(), 0x1001u + slot) << slot;
  }
  // Slot 4 is the first one behind the fakes and must stay empty in both the table and the feature
  // status.
  EXPECT_FALSE(srm_.device_table()[4].present());
  EXPECT_FALSE(features_.features().srms[4].present);
}

// With real modules in slots 0 and 1, the fakes take slots 2 and 3. One message of the module in
// slot 1 has to mark slots 1, 2 and 3.
TEST_F(SrmDriverTest, AMessageOfTheSecondModuleIsReplayedForEachFake) {
  ScopedOption fakes(opt::d_fake_srms, 2);
  chain_.add(0x1001, Comm::FirmwareVersion{});
  chain_.add(0x1002, Comm::FirmwareVersion{});
  boot(4);
  ASSERT_EQ(srm_.devices().size(), 4u);
  ASSERT_TRUE(srm_.devices()[2]->fake && srm_.devices()[3]->fake);

  // A status message of the module at 33 reaches the status sets for 33, 34 and 35.
  Bytes status(Comm::kIncabHeaderLength + 8 + 2, 0);
  // The second header byte holds the data length. It must match the eight data bytes that the
  // buffer has between the header and its last two bytes.
  status[1] = 8;
  Comm::set_j1939_pgn(status, 0xF2A4);
  // Adds the sender's address, 33, from bit 16 upward to the id that the line above has set. The
  // OR can only set bits, so it relies on the buffer having started as zeros.
  Comm::set_incab_id(status, Comm::incab_id(status) | uint32_t{15} << 28 | uint32_t{33} << 16);
  clock_.advance_us(6'000'000);
  // Six seconds without messages let the marks from the boot lapse. Without this step slots 1 to 3
  // would already be present and the replay would prove nothing.
  features_.periodic_update(clock_.monotonic_us());
  srm_.process_read_data(status);
  for (std::size_t slot : {1u, 2u, 3u}) EXPECT_TRUE(features_.features().srms[slot].present) << slot;
  // Shows that the old marks did lapse and that the message is not replayed to the first module.
  EXPECT_FALSE(features_.features().srms[0].present);
}

TEST_F(SrmDriverTest, AGyroYawGoesToThePlanterControlThreadAndGoesStaleWithinACycleOfFourSeconds) {
  chain_.add(0x1001, Comm::FirmwareVersion{});
  boot(2);
  // Removes gyro packets left from the boot, so that the count below covers the yaw message alone.
  srm_drv_take_gyro_packets();

  Bytes aux(Comm::kIncabHeaderLength + 8 + 2, 0);
  aux[1] = 8;
  Comm::set_j1939_pgn(aux, 0xF2A8);
  Comm::set_incab_id(aux, Comm::incab_id(aux) | uint32_t{15} << 28 | uint32_t{32} << 16);
  aux[Comm::kIncabHeaderLength] = 0x2C;  // yaw 300
  // The yaw is sent low byte first: 0x012C = 300.
  aux[Comm::kIncabHeaderLength + 1] = 0x01;
  // The clock is not moved between here and the call, so this is also the time that the packet
  // must carry.
  const int64_t sent_us = clock_.monotonic_us();
  srm_.process_read_data(aux);
  auto packets = srm_drv_take_gyro_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].yaw_a, 300);
  EXPECT_EQ(packets[0].valid_a, 1);
  EXPECT_EQ(packets[0].time_a, sent_us);

  // Stepped in 10 ms frames, the stale report comes in the first frame at
  // or after 4 s, not at the next once-a-second tick.
  int64_t stale_at_us = 0;
  // The six-second limit ends the loop when no stale report comes. The time then stays 0 and fails
  // the first check below.
  while (stale_at_us == 0 && clock_.monotonic_us() < sent_us + 6'000'000) {
    // The clock moves before the frame runs, so a report found after the frame belongs to the time
    // now on the clock.
    clock_.advance_us(kFrameUs);
    frame();
    packets = srm_drv_take_gyro_packets();
    if (!packets.empty()) {
      EXPECT_EQ(packets[0].valid_a, 0);
      stale_at_us = clock_.monotonic_us();
    }
  }
  EXPECT_GE(stale_at_us, sent_us + 4'000'000);
  // The report must fall in the one frame that starts at 4 s, a window of 10 ms. A driver that
  // checked once a second could miss it.
  EXPECT_LT(stale_at_us, sent_us + 4'000'000 + kFrameUs);
}

TEST_F(SrmDriverTest, ARepeatedIdentityGetsNoDeviceObject) {
  chain_.add(0x1001, Comm::FirmwareVersion{});
  SrmDeviceTable previous{};
  // A stored module in slot 1 with the identity of the module that answers in slot 0.
  previous[1] = srm_drv_entry(0x1001, Comm::kSrmEntryPresent);
  previous[2] = srm_drv_entry(0x2002, Comm::kSrmEntryPresent);
  // The chain has one module; slots 1 and 2 come from the stored table passed here.
  boot(3, previous);

  ASSERT_EQ(srm_.devices().size(), 3u);
  EXPECT_NE(srm_.devices()[0], nullptr);
  // The repeated module leaves a null entry rather than closing the gap, so slot 2 keeps its
  // address, 32 + 2 = 34. Code that walks the devices has to expect null.
  EXPECT_EQ(srm_.devices()[1], nullptr);
  ASSERT_NE(srm_.devices()[2], nullptr);
  EXPECT_EQ(srm_.devices()[2]->address, 34);
  // Counts the modules that have an object, two, while the device list keeps all three slots.
  EXPECT_EQ(srm_.periphs().size(), 2u);
}

// The address follows from the slot and not from how many modules come before it, so an empty slot
// 1 does not move the stored module in slot 2 down to 33.
TEST_F(SrmDriverTest, AStoredModuleBehindAnEmptySlotKeepsItsSlot) {
  chain_.add(0x1001, Comm::FirmwareVersion{});
  SrmDeviceTable previous{};
  previous[2] = srm_drv_entry(0x3003, Comm::kSrmEntryPresent);
  boot(3, previous);

  ASSERT_EQ(srm_.devices().size(), 3u);
  EXPECT_EQ(srm_.devices()[1], nullptr);
  ASSERT_NE(srm_.devices()[2], nullptr);
  EXPECT_EQ(srm_.devices()[2]->address, 34);
  // Its status message reaches it as the message of a known module.
  clock_.advance_us(6'000'000);
  features_.periodic_update(clock_.monotonic_us());
  // Makes sure that the mark set at boot has lapsed; otherwise the check at the end would pass
  // without the message.
  ASSERT_FALSE(features_.features().srms[2].present);
  Bytes status(Comm::kIncabHeaderLength + 8 + 2, 0);
  status[1] = 8;
  Comm::set_j1939_pgn(status, 0xF2A4);
  Comm::set_incab_id(status, Comm::incab_id(status) | uint32_t{15} << 28 | uint32_t{34} << 16);
  srm_.process_read_data(status);
  EXPECT_TRUE(features_.features().srms[2].present);
}

// A stored module that stays silent gets its device object in both cases, but it does not make the
// modules expected. That takes at least one answer in the daisy chain.
TEST_F(SrmDriverTest, ModulesAreExpectedOnlyWhenOneAnsweredTheDaisyChain) {
  struct Case {
    const char* name;
    int answering;
    const char* line;
  };
  for (const Case& c : {Case{"stored only", 0, "CommReady: SRMs are not expected"},
                        Case{"one answers", 1, "CommReady: SRMs daisy chain complete SRMs expected"}}) {
    SCOPED_TRACE(c.name);
    ScopedOption log(opt::d_comm_ready, 1);
    // Each case builds its own driver and chain instead of the rig's, so it starts with a fresh
    // daisy chain.
    Srm srm{{clock_, poster_, row_map_, features_, ready_, registry_, modes_, {}}};
    Comm::SimSrmChain chain;
    if (c.answering > 0) chain.add(0x1001, Comm::FirmwareVersion{});
    SrmDeviceTable previous{};
    // Stored in slot 1, so it leaves slot 0 to the module that answers, or empty when none does.
    previous[1] = srm_drv_entry(0x2002, Comm::kSrmEntryPresent);
    srm.enable(1);
    srm.handle_srm_command(ThreadComm::comm_in_srm_periph_config{});
    ThreadComm::comm_in_srm_periph_config stored;
    stored.table = Comm::srm_table_bytes(previous);
    // Sent after an empty table, so the stored modules must come from this second command.
    srm.handle_srm_command(stored);
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(2);
    // Drops the earlier lines, so the expected text has to be logged from the planter
    // configuration onward.
    take_log_lines();
    srm.handle_srm_command(ThreadComm::comm_in_srm_planter_config(veltrin::config::ConfigRef(planter, nullptr)));
    // Runs until the daisy chain ends, for at most 200 frames of 10 ms, or 2 s. If the limit is
    // reached, the state check after the loop fails.
    for (int step = 0; step < 200 && srm.state() == Comm::SRM_DRIVER_STATE_DAISY_CHAIN; ++step) {
      Comm::SimPacket out{};
      while (const int length = srm.get_write_data(out)) chain.receive(std::span<const uint8_t>(out).first(length));
      // The driver's packets go to the chain first, so that answers that are ready can be read
      // back within the same step.
      Comm::SimPacket in{};
      while (chain.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) srm.process_read_data(in);
      clock_.advance_us(kFrameUs);
    }
    ASSERT_EQ(srm.state(), Comm::SRM_DRIVER_STATE_BOOTING);
    // Two entries in both cases, because the stored module in slot 1 sets the length even when
    // slot 0 is empty.
    ASSERT_EQ(srm.devices().size(), 2u);
    EXPECT_EQ(srm.devices()[0] != nullptr, c.answering > 0);
    EXPECT_NE(srm.devices()[1], nullptr);  // the silent stored module still gets its device object
    EXPECT_TRUE(srm_drv_has_line(take_log_lines(), c.line));
  }
}

// The boot mark is set on the silent module in slot 1 when two things hold: its state is BOOT and
// the change is reported for that module itself. The other cases break one of these at a time.
TEST_F(SrmDriverTest, TheFirstSilentModuleThatIsStartingIsMarked) {
  struct Case {
    const char* name;
    // The state forced on the device object in slot 1, whichever slot then reports the change.
    Comm::SrmState silent_state;
    std::size_t changed;  // the slot whose device object reports the change
    bool marked;
  };
  const std::vector<Case> cases{{"booting", Comm::SRM_STATE_BOOT, 1, true},
                                {"an answering module changed", Comm::SRM_STATE_BOOT, 0, false},
                                {"in reset", Comm::SRM_STATE_RESET, 1, false},
                                {"given up", Comm::SRM_STATE_ERROR, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Srm srm{{clock_, poster_, row_map_, features_, ready_, registry_, modes_, {}}};
    Comm::SimSrmChain chain;
    chain.add(0x1001, Comm::FirmwareVersion{});
    SrmDeviceTable previous{};
    previous[1] = srm_drv_entry(0x2002, Comm::kSrmEntryPresent);
    srm.enable(1);
    ThreadComm::comm_in_srm_periph_config stored;
    stored.table = Comm::srm_table_bytes(previous);
    srm.handle_srm_command(stored);
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(2);
    srm.handle_srm_command(ThreadComm::comm_in_srm_planter_config(veltrin::config::ConfigRef(planter, nullptr)));
    for (int step = 0; step < 200 && srm.state() == Comm::SRM_DRIVER_STATE_DAISY_CHAIN; ++step) {
      Comm::SimPacket out{};
      while (const int length = srm.get_write_data(out)) chain.receive(std::span<const uint8_t>(out).first(length));
      Comm::SimPacket in{};
      while (chain.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) srm.process_read_data(in);
      clock_.advance_us(kFrameUs);
    }
    ASSERT_EQ(srm.devices().size(), 2u);
    // The state is set by hand and the driver is told separately, so a case can report slot 0
    // while slot 1 is the one that is booting.
    srm.devices()[1]->set_state(c.silent_state, clock_.monotonic_us());
    srm.device_state_changed(*srm.devices()[c.changed]);
    EXPECT_EQ((srm.device_table()[1].flags & Comm::kSrmEntryBootMark) != 0, c.marked);
  }
}

// Disabling drops the devices and stops the sending but not the table. Three seconds must still
// give three packets, while nothing goes out to the modules.
TEST_F(SrmDriverTest, TheDeviceTableIsPostedEachSecondEvenWhenDisabled) {
  chain_.add(0x1001, Comm::FirmwareVersion{});
  boot(2);
  srm_.enable(0);
  EXPECT_FALSE(srm_.enabled());
  EXPECT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_DAISY_CHAIN);
  EXPECT_TRUE(srm_.devices().empty());
  // Clears the table packets posted during the boot, which would otherwise add to the three
  // counted below.
  take_dc(ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG);
  sent_.clear();

  run_for(3'000'000);

  const auto posted = take_dc(ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG);
  ASSERT_EQ(posted.size(), 3u);
  // The size is 16 bytes before the table, 440 bytes of table and 2 flag bytes: 458.
  for (const Bytes& body : posted) EXPECT_EQ(body.size(), 458u);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SrmDriverTest, TheDeviceTablePacketCarriesTheTableAndTheSimulationFlags) {
  chain_.add(0x1001, Comm::FirmwareVersion{});
  boot(2);
  struct FlagCase {
    int simulation_mode;
    bool simulation_file;
    uint8_t simulation;
    // Expected to be 1 when simulation runs without a file; with simulation off, or with a file,
    // it is 0.
    uint8_t without_data;
  };
  for (const FlagCase& c : {FlagCase{0, false, 0, 0}, FlagCase{1, false, 1, 1}, FlagCase{1, true, 1, 0}}) {
    SCOPED_TRACE(c.simulation_mode * 10 + c.simulation_file);
    modes_.simulation_mode = c.simulation_mode;
    modes_.simulation_file = c.simulation_file;
    KeptDcPackets::clear();
    // One second of frames holds exactly one post of the table, made after the modes above were
    // changed.
    run_for(1'000'000);
    const auto posted = take_dc(ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG);
    ASSERT_EQ(posted.size(), 1u);
    const Bytes& body = posted[0];
    ASSERT_EQ(body.size(), 458u);
    // The table's 440 bytes start at offset 16 and end at 456, where the two flags follow. At 8
    // bytes an entry that is 55 slots.
    const auto table = Comm::srm_table_from_bytes(std::span<const uint8_t>(body).subspan(16, 440));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ((*table)[0], srm_.device_table()[0]);
    EXPECT_EQ((*table)[0].identity(), 0x1001u);
    EXPECT_EQ(body[456], c.simulation);
    EXPECT_EQ(body[457], c.without_data);
  }
}

// Entering the mode keeps the state and the devices but silences the driver, including the table
// that a disabled driver still posts. Leaving the mode is what causes the reset.
TEST_F(SrmDriverTest, TestStandModeStopsBothDirectionsAndLeavingItResets) {
  ScopedOption log(opt::d_srm, 1);
  chain_.add(0x1001, Comm::FirmwareVersion{});
  boot(2);
  take_log_lines();
  KeptDcPackets::clear();
  sent_.clear();

  srm_.set_system_mode(Comm::kTestStandSystemMode);
  // The state is the same as before the mode was set, so going in is not a reset.
  EXPECT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_BOOTING);
  run_for(2'000'000);
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  EXPECT_FALSE(srm_drv_has_line(take_log_lines(), "SRM reset"));

  srm_.set_system_mode(0);
  EXPECT_TRUE(srm_drv_has_line(take_log_lines(), "SRM reset"));
  EXPECT_EQ(srm_.state(), Comm::SRM_DRIVER_STATE_DAISY_CHAIN);
  EXPECT_TRUE(srm_.devices().empty());
  // The mode is already 0, so setting it again is no change and must not reset the driver a second
  // time.
  srm_.set_system_mode(0);
  EXPECT_FALSE(srm_drv_has_line(take_log_lines(), "SRM reset"));
}

// Queues one command of several kinds and then reads the driver call by call. The order of the
// keys must follow the driver's schedule and not the order in which the commands arrived.
TEST_F(SrmDriverTest, OneMessagePerCallInTheScheduleOrder) {
  SrmDeviceTable previous{};
  // A silent module in reset has nothing of its own to send that would mix with the scheduled
  // messages.
  previous[0] = srm_drv_entry(0x1001, Comm::kSrmEntryPresent);  // stored, silent: it stays in reset
  boot(2, previous);
  ASSERT_EQ(srm_.devices().size(), 1u);
  clock_.advance_us(1'000'000);

  ThreadComm::comm_in_srm_lintrel_status load;
  load.load_speed = 7;
  ThreadComm::comm_in_srm_lnm_planter_height height;
  // Packs two fields into one value: 1 in the low three bits and 2 from bit 3 upward, 1 + 16 = 17.
  height.flags = 1 | 2 << 3;
  ThreadComm::comm_in_srm_gyro_request gyro;
  gyro.value = 12;
  ThreadComm::comm_in_srm_override_kdose_pump_pwm pump;
  pump.enabled = 1;
  pump.percent = 40;
  ThreadComm::comm_in_srm_voltage_current_test voltage;
  ThreadComm::comm_in_srm_applied_force_test applied;
  ThreadComm::comm_in_srm_air_purge_test purge;
  ThreadComm::comm_in_srm_advanced_applied_force_test advanced;
  ThreadComm::comm_in_srm_du_gps gps;
  // Gives the fix the present time, so that it is not an old one when its turn comes.
  gps.gps.fix_time_us = clock_.monotonic_us();
  ThreadComm::comm_in_srm_start_live_seed_data_cmd live;
  live.row = 0;
  // Handed over lowest priority first.
  for (const ThreadComm::CommInPacket* command : std::initializer_list<const ThreadComm::CommInPacket*>{
           &live, &load, &height, &gyro, &pump, &voltage, &applied, &purge, &advanced, &gps}) {
    srm_.handle_srm_command(*command);
  }

  std::vector<uint32_t> keys;
  Comm::SimPacket out{};
  // Twelve messages are expected; the limit of 20 leaves room to notice extra ones and still ends
  // if the driver does not stop sending.
  for (int call = 0; call < 20; ++call) {
    const int length = srm_.get_write_data(out);
    if (length == 0) break;
    const Bytes packet(out.begin(), out.begin() + length);
    EXPECT_EQ(Comm::incab_group(Comm::incab_id(packet)), Comm::kIdGroupCan);
    keys.push_back(srm_drv_key(packet));
  }
  // The planter configuration's gyro slot, then the requested one.
  const std::vector<uint32_t> expected{0xF2A7, 0xF2B3, 0xF2B4, 0xF2B2, 0xF2B5, 151,
                                       0xF2B8, 0xF2B8, 0xF2AE, 0xF2B1, 178,    190};
  EXPECT_EQ(keys, expected);
}

TEST_F(SrmDriverTest, ARequestOfAnySenderForTheLoadSpeedSendsIt) {
  SrmDeviceTable previous{};
  previous[0] = srm_drv_entry(0x1001, Comm::kSrmEntryPresent);
  boot(2, previous);
  Comm::SimPacket out{};
  // Empties the schedule of what the boot left, so the next message can only be the answer to the
  // request.
  while (srm_.get_write_data(out) != 0) {
  }
  // Address 32 belongs to the stored module in slot 0, while 20 and 90 belong to no known module;
  // the request is answered for all three.
  for (const int sender : {20, 32, 90}) {
    SCOPED_TRACE(sender);
    // A J1939 request for 0xF2B1: PDU specific, PDU format, data page.
    Bytes request(Comm::kIncabHeaderLength + 3 + 2, 0);
    request[1] = 3;
    Comm::set_j1939_pgn(request, 234);
    Comm::set_incab_id(request, Comm::incab_id(request) | uint32_t{15} << 28 | static_cast<uint32_t>(sender) << 16);
    // The requested number goes low byte first, 0xB1 then 0xF2. The third byte stays 0.
    request[Comm::kIncabHeaderLength] = 0xB1;
    request[Comm::kIncabHeaderLength + 1] = 0xF2;
    srm_.process_read_data(request);
    const int length = srm_.get_write_data(out);
    ASSERT_GT(length, 0);
    EXPECT_EQ(srm_drv_key(Bytes(out.begin(), out.begin() + length)), 0xF2B1u);
    // One request gives one message. Without this check, a load speed sent over and over would
    // pass.
    EXPECT_EQ(srm_.get_write_data(out), 0);
  }
}

// Address 20 lies below the modules' range, which starts at 32. Three messages from it make one
// event, and the reset turns that event inactive without removing it from the log.
TEST_F(SrmDriverTest, AnUnknownControllerIsReportedOnceUntilAReset) {
  RunningSystemEventLog log;
  SrmDeviceTable previous{};
  previous[0] = srm_drv_entry(0x1001, Comm::kSrmEntryPresent);
  boot(2, previous);
  Bytes identify(Comm::kIncabHeaderLength + 8 + 2, 0);
  identify[1] = 8;
  Comm::set_j1939_pgn(identify, 224);
  Comm::set_incab_id(identify, Comm::incab_id(identify) | uint32_t{15} << 28 | uint32_t{20} << 16);
  for (int repeat = 0; repeat < 3; ++repeat) srm_.process_read_data(identify);

  auto events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].event_code, 8);
  EXPECT_TRUE(events[0].active);

  srm_.reset();
  events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].active);
}

struct SrmDriverGateCase {
  const char* name;
  int disable_srm;
  int system_mode;
  // Whether the module's answer reaches the device table, and with it whether a device object is
  // made.
  bool answers_taken;
};

TEST_F(SrmDriverTest, NothingIsReceivedInTestStandModeOrWhenSwitchedOff) {
  const std::vector<SrmDriverGateCase> cases{
      {"on", 0, 0, true}, {"disable_srm", 1, 0, false}, {"test stand mode", 0, Comm::kTestStandSystemMode, false}};
  for (const SrmDriverGateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the driver is built and kept until the case ends, so it holds for the driver's
    // whole life.
    ScopedOption off(opt::disable_srm, c.disable_srm);
    Srm srm{{clock_, poster_, row_map_, features_, ready_, registry_, modes_, {}}};
    Comm::SimSrmChain chain;
    chain.add(0x1001, Comm::FirmwareVersion{});
    srm.enable(1);
    srm.handle_srm_command(ThreadComm::comm_in_srm_periph_config{});
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(2);
    srm.handle_srm_command(ThreadComm::comm_in_srm_planter_config(veltrin::config::ConfigRef(planter, nullptr)));
    // The modules answer a daisy-status request whether or not the driver sent one.
    const Bytes request = [] {
      Bytes packet(Comm::kIncabHeaderLength + 1 + 2, 0);
      packet[1] = 1;
      Comm::set_j1939_pgn(packet, Comm::kRequestDaisyStatusKey);
      return packet;
    }();
    // The mode is set after the configuration commands, so the driver has what it needs to run its
    // daisy chain in every case.
    srm.set_system_mode(c.system_mode);
    for (int step = 0; step < 200; ++step) {
      Comm::SimPacket out{};
      while (const int length = srm.get_write_data(out)) chain.receive(std::span<const uint8_t>(out).first(length));
      // In test stand mode the driver sends nothing, so the chain would have nothing to answer.
      // Handing it the request directly makes the module reply, and only then does an empty table
      // prove that the receiving side is closed.
      if (c.system_mode == Comm::kTestStandSystemMode) chain.receive(request);
      Comm::SimPacket in{};
      while (chain.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) srm.process_read_data(in);
      clock_.advance_us(kFrameUs);
    }
    // Tests the found flag, which tells a module that answered from one that is merely stored.
    EXPECT_EQ(srm.device_table()[0].found(), c.answers_taken);
    EXPECT_EQ(srm.devices().size(), c.answers_taken ? 1u : 0u);
  }
}

}  // namespace
