// The Lintrel driver's demo simulation: swath feedback per module, the
// simulated row table and the liquid flow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "comm/drivers/lnm.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/link/comm_modes.h"
#include "comm/module_record.h"
#include "comm/periph/periph_lnm_test_support.h"
#include "options/options.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "packets/planter_control_packets.h"
#include "support/scoped_option.h"

namespace {

using ThreadComm::DcSvDataPacket;
using ThreadComm::PlanterControlLnmSwathPacket;

// Runs the driver in simulation mode and checks what it makes up for modules that are not running.
// Each test hands handle_command one display command, then collects the two packets posted per
// simulated module, one through the poster and one through the planter callback, and reads the row
// table from demo_rows(). Collecting empties the store, so a second call sees just what came after
// the first. The row count decides how many modules are simulated, and demo flow adds a 50 Hz
// block to the first.
class LnmDemoTest : public ::testing::Test {
 protected:
  LnmDemoTest() {
    // The driver member already exists when this body runs, so it has to read the mode from modes
    // at each command and not from a copy taken at construction.
    modes.simulation_mode = 1;
    f.posted.take_dc();
  }

  // The SV_DATA packets posted since the last call.
  std::vector<DcSvDataPacket> sv_data() {
    std::vector<DcSvDataPacket> packets;
    for (const auto& body : f.posted.take_dc()) {
      EXPECT_EQ(body.size(), sizeof(DcSvDataPacket));
      if (body.size() != sizeof(DcSvDataPacket)) continue;
      DcSvDataPacket packet;
      std::memcpy(&packet, body.data(), sizeof packet);
      const int32_t type = packet.header.type;
      EXPECT_EQ(type, ThreadComm::DC_PACKET_TYPE_SV_DATA);
      packets.push_back(packet);
    }
    return packets;
  }

  std::vector<PlanterControlLnmSwathPacket> planter() {
    std::vector<PlanterControlLnmSwathPacket> packets;
    for (const auto& body : f.planter_posts) {
      EXPECT_EQ(body.size(), sizeof(PlanterControlLnmSwathPacket));
      PlanterControlLnmSwathPacket packet;
      std::memcpy(&packet, body.data(), sizeof packet);
      EXPECT_EQ(packet.type, PLANTER_CONTROL_IN_LNM_SWATH_STATE);
      packets.push_back(packet);
    }
    // Cleared so that the next call returns new posts alone, as take_dc does for the other
    // packets.
    f.planter_posts.clear();
    return packets;
  }

  // Fills the whole row array whatever the count is, so tests can tell that rows past row_count
  // are ignored because of the count and not because they are empty.
  static ThreadComm::comm_in_sv_events events(int rows, uint16_t entry = 0) {
    ThreadComm::comm_in_sv_events command;
    command.row_count = rows;
    command.rows.fill(entry);
    return command;
  }

  lnm_test::LnmFixture f;
  Comm::CommModes modes;
  // Declared last because its links use f and modes: members are constructed in order of
  // declaration and destroyed in reverse.
  Comm::Lnm driver{Comm::LnmLinks{f.clock, f.posted.poster(), modes, f.post_planter}};
};

// Twenty rows fit one module's 24 swath entries, thirty need a second. Sixty rows still make two
// modules, and the row table stops at 54. A negative count gives one module and an empty table,
// not a huge size from an unsigned conversion.
TEST_F(LnmDemoTest, RowCountChoosesTheModulesAndTheRowTable) {
  struct Case {
    int rows;
    std::size_t modules;
    std::size_t table;
  };
  for (const Case& c : {Case{20, 1, 20}, Case{30, 2, 30}, Case{60, 2, 54}, Case{-3, 1, 0}}) {
    SCOPED_TRACE(c.rows);
    auto command = events(c.rows);
    driver.handle_command(command);
    const auto dc = sv_data();
    const auto pc = planter();
    ASSERT_EQ(dc.size(), c.modules);
    ASSERT_EQ(pc.size(), c.modules);
    for (std::size_t m = 0; m < c.modules; ++m) {
      const int32_t index = dc[m].module_index;
      const uint8_t flags = dc[m].flags;
      EXPECT_EQ(index, static_cast<int32_t>(m));
      EXPECT_EQ(flags, ThreadComm::kSvDataAlways);
      EXPECT_EQ(pc[m].module_index, m);
      EXPECT_EQ(pc[m].flags, ThreadComm::kLnmSwathAlways);
    }
    EXPECT_EQ(driver.demo_rows().size(), c.table);
  }
}

TEST_F(LnmDemoTest, RowsPastTheSwathBlocksOnlyReachTheRowTable) {
  ScopedOption ahead(opt::sim_swath_switch_ahead, 10);
  auto command = events(54, 0x8000);  // every row: the event within reach turns it on
  // The two modules' swath blocks cover rows 0 to 47, so turning off row 50 must leave each packet
  // byte at 0x03 and show up just in demo_rows().
  command.rows[50] = 0x0000;          // turns it off
  driver.handle_command(command);
  const auto dc = sv_data();
  ASSERT_EQ(dc.size(), 2u);
  for (const auto& packet : dc) {
    for (uint8_t row : packet.swath) EXPECT_EQ(row, 0x03);
  }
  const auto rows = driver.demo_rows();
  ASSERT_EQ(rows.size(), 54u);
  EXPECT_EQ(rows[49], 1);
  EXPECT_EQ(rows[50], 0);
  EXPECT_EQ(rows[53], 1);
}

// An event is reached when its distance is less than the switch-ahead distance. A reached event
// gives the row its new state; before that the row holds the opposite one. So 0x000A, an off event
// at distance 10, leaves the row on with a switch-ahead of 10, while 0x0005 turns it off. With a
// switch-ahead of 0 even an event at distance 0 is still to come.
TEST_F(LnmDemoTest, RowOffDependsOnTheSwitchAheadDistance) {
  struct Case {
    uint16_t entry;
    int ahead;
    bool off;
  };
  const Case cases[] = {
      {0x8000, 0, true}, {0x8000, 10, false}, {0x0005, 10, true}, {0x000A, 10, false}, {0x800A, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " ahead " << std::dec << c.ahead);
    ScopedOption ahead(opt::sim_swath_switch_ahead, c.ahead);
    auto command = events(1, c.entry);
    driver.handle_command(command);
    const auto dc = sv_data();
    const auto pc = planter();
    ASSERT_EQ(dc.size(), 1u);
    // The off state adds bit 2 to the 0x03 of a running row. In demo_rows() the sense is the other
    // way round, 1 for on.
    EXPECT_EQ(dc[0].swath[0], c.off ? 0x07 : 0x03);
    EXPECT_EQ(pc[0].swath[0], dc[0].swath[0]);
    EXPECT_EQ(dc[0].swath[1], 0) << "rows past the count stay 0";
    ASSERT_EQ(driver.demo_rows().size(), 1u);
    EXPECT_EQ(driver.demo_rows()[0], c.off ? 0 : 1);
  }
}

TEST_F(LnmDemoTest, DemoFlowFillsTheFirstModulesFiftyHertzBlock) {
  driver.set_demo_flow(true);
  auto command = events(30);
  command.gps_speed_mph = 5.5f;
  command.distance = 1000;  // 10 ft
  command.elapsed_ms = 500;
  // Worked through the formula below, 2 * 142.5 * 400 * 60000 / 43560 is about 157025; divided by
  // 500 ms and halved it gives 157.02, stored as 157.
  command.drives[0].population = 2.0;
  command.time_us = 7'250'000;
  driver.handle_command(command);
  const auto dc = sv_data();
  const auto pc = planter();
  ASSERT_EQ(dc.size(), 2u);
  const ModuleRecord hz50(dc[0].hz50);
  // 2 * 142.5 * 400 * 60000 / 43560 / 500 * 0.5 = 157.02...
  EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kDrive + Comm::lnm_drive::kActualMotorSpeed), 157);
  // The display's speed is stored in hundredths, 5.5 as 550, and the same figure stands in for the
  // module, GPS and radar readings.
  EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kLnmVelocity), 550);
  EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kGpsVelocity), 550);
  EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kRadarVelocity), 550);
  EXPECT_EQ(hz50.byte(Comm::lnm_hz50::kDrive + Comm::lnm_drive::kFlags), 0x11);
  EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kDrive + Comm::lnm_drive::kSetMotorSpeed), 0);
  EXPECT_EQ(hz50.byte(Comm::lnm_hz50::kHarnessId), 0);
  EXPECT_EQ(hz50.byte(Comm::lnm_hz50::kHardwareId), 3);
  EXPECT_EQ(dc[0].flags, ThreadComm::kSvDataAlways | ThreadComm::kSvData50HzFresh);
  EXPECT_EQ(std::memcmp(pc[0].hz50, dc[0].hz50, sizeof pc[0].hz50), 0);
  EXPECT_EQ(pc[0].flags, ThreadComm::kLnmSwathAlways | ThreadComm::kLnmSwath50HzFresh);
  // The planter packet splits the command's time stamp into whole seconds and the remaining
  // microseconds: 7'250'000 becomes 7 and 250'000.
  EXPECT_EQ(pc[0].seconds, 7);
  EXPECT_EQ(pc[0].microseconds, 250'000);
  EXPECT_EQ(dc[1].flags, ThreadComm::kSvDataAlways) << "the second module gets no flow";
  EXPECT_EQ(dc[1].hz50[0], 0);
}

// No elapsed time means no flow instead of a division by zero, though the speed is still reported.
// Results too large for a 16-bit word stop at 65535, and negative ones at 0.
TEST_F(LnmDemoTest, FlowWithoutElapsedTimeOrOutOfRangeIsBounded) {
  driver.set_demo_flow(true);
  struct Case {
    uint32_t elapsed_ms;
    double population;
    float speed;
    uint16_t flow;
    uint16_t velocity;
  };
  const Case cases[] = {
      {0, 2.0, 1.0f, 0, 100},
      {1, 1e12, 1e9f, 65535, 65535},
      {500, -3.0, -2.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.population);
    auto command = events(4);
    command.distance = 1000;
    command.elapsed_ms = c.elapsed_ms;
    command.drives[0].population = c.population;
    command.gps_speed_mph = c.speed;
    driver.handle_command(command);
    const auto dc = sv_data();
    planter();
    ASSERT_EQ(dc.size(), 1u);
    const ModuleRecord hz50(dc[0].hz50);
    EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kDrive + Comm::lnm_drive::kActualMotorSpeed), c.flow);
    EXPECT_EQ(hz50.word16(Comm::lnm_hz50::kGpsVelocity), c.velocity);
  }
}

// A module that runs reports for itself: only the others' data is made up,
// so nothing stands in for its drive flags and figures.
TEST_F(LnmDemoTest, ARunningModuleGetsNoMadeUpPackets) {
  auto first = f.make_record(0);
  auto second = f.make_record(1);
  driver.add_lnm_periph(*first);
  driver.add_lnm_periph(*second);
  driver.set_demo_flow(true);
  struct Case {
    const char* what;
    Comm::PeriphLnm* running;
    std::vector<int32_t> made_up;
  };
  // The cases build on one another: the first module is still running when the second is brought
  // up, so their order cannot be changed.
  const Case cases[] = {
      {"neither runs", nullptr, {0, 1}},
      {"the first runs", first.get(), {1}},
      {"both run", second.get(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.running != nullptr) f.bring_to_running(*c.running);
    // Empties both stores after the module has been brought up, so that what is counted below
    // comes from handle_command.
    f.posted.take_dc();
    f.planter_posts.clear();
    auto command = events(30, 0x0000);
    command.distance = 1000;
    command.elapsed_ms = 500;
    command.drives[0].population = 2.0;
    driver.handle_command(command);
    std::vector<int32_t> made_up;
    for (const DcSvDataPacket& packet : sv_data()) made_up.push_back(packet.module_index);
    EXPECT_EQ(made_up, c.made_up);
    EXPECT_EQ(planter().size(), c.made_up.size());
    EXPECT_EQ(driver.demo_rows().size(), 30u) << "the simulated row table is kept in every case";
  }
}

// The same command that yields two modules' packets in simulation must post nothing here, to
// either receiver.
TEST_F(LnmDemoTest, OutsideDemoModeEventsMakeNoPackets) {
  modes.simulation_mode = 0;
  auto command = events(30);
  driver.handle_command(command);
  EXPECT_TRUE(sv_data().empty());
  EXPECT_TRUE(planter().empty());
}

}  // namespace
