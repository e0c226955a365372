// The simulated test stand (option cxultra): no planter module, and a row
// module the real test-stand driver brings up and reads as a healthy stand,
// its two meter drives ready and turning as the driver commands them, its
// Vellox belt standing.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/system_mode.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/planter_feature_packets.h"
#include "sim_population_fixture.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace sim_test_stand_test {

using namespace sim_population_test;

constexpr int64_t kStandFrameUs = 10'000;
constexpr uint8_t kStandReadyDriveState = 4;
constexpr uint8_t kStandFeatureFound = 0x07;

// A planter that would build row modules, connectors, a Lintrel module, a
// Nimbrel module and a control module.
PlanterConfig full_planter() {
  PlanterConfig config = sim_population_planter(8, SimPopulationPlanter::DRIVE_SYSTEM_KROTOR);
  sim_population_seed_mode(config, SimPopulationSeed::SEED_MODE_TESSIK_CONN);
  config.mutable_swath_control()->set_control_style(SimPopulationSwath::CONTROL_ROW_CLUTCHES);
  config.mutable_planter_control()->set_cpm_expected(true);
  return config;
}

template <typename Packet>
std::optional<Packet> last_posted(int32_t type) {
  std::optional<Packet> found;
  for (const std::vector<uint8_t>& body : link_test::KeptDcPackets::posted) {
    if (ThreadComm::dc_body_type(body) != type || body.size() < sizeof(Packet)) continue;
    Packet packet;
    std::memcpy(&packet, body.data(), sizeof packet);
    found = packet;
  }
  return found;
}

class SimTestStandTest : public ::testing::Test {
 protected:
  SimTestStandTest() {
    link_test::KeptDcPackets::clear();
    fixture_.build(full_planter());
    stand_.set_system_mode(Comm::kTestStandSystemMode);
    stand_.enable(1);
  }
  ~SimTestStandTest() override { link_test::KeptDcPackets::clear(); }

  void frame() {
    Comm::SimSrmChain& chain = fixture_.population.row_modules();
    Comm::SimPacket in{};
    while (chain.next_packet(static_cast<uint64_t>(clock_.monotonic_us()), in)) stand_.process_read_data(in);
    Comm::SimPacket out{};
    while (const int length = stand_.get_write_data(out)) chain.receive(std::span<const uint8_t>(out).first(length));
    clock_.advance_us(kStandFrameUs);
  }
  void run_for(int64_t duration_us) {
    const int64_t end = clock_.monotonic_us() + duration_us;
    while (clock_.monotonic_us() < end) frame();
  }
  bool run_to_running() {
    for (int step = 0; step < 2000 && stand_.state() != Comm::CXULTRA_SRM_STATE_RUNNING; ++step) frame();
    return stand_.state() == Comm::CXULTRA_SRM_STATE_RUNNING;
  }
  // The stand's meter motor command, then the controller's motor-on bit.
  void command_motor(float mph, uint16_t distance, int32_t enabled, int32_t motor) {
    const ThreadComm::comm_in_cx_srm_motor_cmd command(mph, 0, distance, enabled, motor);
    stand_.handle_motor_command(command);
    stand_.set_motor_on(1);
  }

  ScopedOption stand_option_{opt::cxultra, 1};
  SimPopulationFixture fixture_;
  ManualClock clock_{50'000'000};
  Comm::DcPoster poster_{link_test::KeptDcPackets::inbox()};
  Comm::CXUltraSrm stand_{{clock_, poster_, [] {}}};
};

TEST_F(SimTestStandTest, BuildsOnlyTheStandsRowModule) {
  const Comm::SimPopulation& population = fixture_.population;
  EXPECT_TRUE(population.test_stand());
  EXPECT_EQ(population.row_module_count(), 1);
  EXPECT_EQ(population.connector_count(), 0);
  EXPECT_EQ(population.lintrel_count(), 0);
  EXPECT_EQ(fixture_.population.nimbrel_module(), nullptr);
  EXPECT_EQ(fixture_.population.control_module(), nullptr);
  EXPECT_EQ(fixture_.population.row_module_of_row(0), nullptr);
}

TEST_F(SimTestStandTest, PlanterBuildAfterTheStandHasNoStand) {
  ScopedOption planter(opt::cxultra, 0);
  fixture_.build(full_planter());
  EXPECT_FALSE(fixture_.population.test_stand());
  EXPECT_EQ(fixture_.population.row_module_count(), 9);
  EXPECT_NE(fixture_.population.control_module(), nullptr);
}

TEST_F(SimTestStandTest, DriverReadsAHealthyStandAtRest) {
  ASSERT_TRUE(run_to_running());
  run_for(1'100'000);
  const auto status = last_posted<ThreadComm::DcSrmStatusPacket>(ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->modules[0].supply_volts, 135);
  EXPECT_EQ(status->modules[0].source_and_stale & 0xF0, 0);
  const auto drives = last_posted<ThreadComm::DcKrotorStatusPacket>(ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS);
  ASSERT_TRUE(drives.has_value());
  for (int drive = 0; drive < 2; ++drive) {
    SCOPED_TRACE(drive);
    EXPECT_EQ(drives->entries[0][drive].state, kStandReadyDriveState);
    EXPECT_EQ(drives->entries[0][drive].actual_rps_x100, 0);
  }
  const auto features =
      last_posted<ThreadComm::DcPlanterFeatureStatusPacket>(ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  ASSERT_TRUE(features.has_value());
  EXPECT_EQ(features->srm, kStandFeatureFound);
  EXPECT_EQ(features->ed, kStandFeatureFound);
  EXPECT_EQ(features->rows[0].drive[0], kStandFeatureFound);
  EXPECT_EQ(features->rows[0].drive[1], kStandFeatureFound);
  EXPECT_EQ(features->sb, kStandFeatureFound);
  const auto belt = last_posted<ThreadComm::DcVelloxStatusPacket>(ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS);
  ASSERT_TRUE(belt.has_value());
  EXPECT_EQ(belt->rows[0].actual_speed, 0);
  EXPECT_EQ(belt->rows[0].commanded_speed, 0);
  const auto belt_diagnostics =
      last_posted<ThreadComm::DcVelloxDiagnosticsPacket>(ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS);
  ASSERT_TRUE(belt_diagnostics.has_value());
  EXPECT_EQ(belt_diagnostics->rows[0].voltage, 540);  // 13.5 V in 1/40 V
  EXPECT_EQ(belt_diagnostics->rows[0].stability, 1000);
  EXPECT_EQ(belt_diagnostics->rows[0].current, 5);
}

// A new start of the replay builds the stand again: its running module is
// kept, so the driver goes on reading it without a new bring-up.
TEST_F(SimTestStandTest, NewBuildKeepsTheRunningStand) {
  ASSERT_TRUE(run_to_running());
  const Comm::SrmSimPeriph* before = fixture_.population.row_module(0);
  fixture_.build(full_planter());
  EXPECT_EQ(fixture_.population.row_module(0), before);
  link_test::KeptDcPackets::clear();
  run_for(4'000'000);
  EXPECT_EQ(stand_.state(), Comm::CXULTRA_SRM_STATE_RUNNING);
  const auto status = last_posted<ThreadComm::DcSrmStatusPacket>(ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->modules[0].supply_volts, 135);
}

// The drive turns at the load speed over the motor distance the driver
// ramps to (tenths of ft/s x 1000 / distance revolutions a second), and
// only the commanded motor turns.
TEST_F(SimTestStandTest, CommandedDriveTurnsAtTheDriversSpeed) {
  struct Case {
    float mph;
    uint16_t distance;
    int32_t enabled;
    int32_t motor;
    std::array<uint16_t, 2> rps_x100;
  };
  // 3 mph is 44 tenths of ft/s: 44 x 1000 / 400 = 110 revolutions a second.
  const Case cases[] = {
      {3.0f, 400, 1, 0, {11000, 0}},
      {3.0f, 400, 1, 1, {0, 11000}},
      {2.0f, 800, 1, 0, {3625, 0}},
      {3.0f, 400, 0, 0, {0, 0}},
  };
  ASSERT_TRUE(run_to_running());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mph << " mph, distance " << c.distance << ", motor " << c.motor);
    command_motor(c.mph, c.distance, c.enabled, c.motor);
    run_for(6'000'000);
    link_test::KeptDcPackets::clear();
    run_for(1'100'000);
    const auto drives = last_posted<ThreadComm::DcKrotorStatusPacket>(ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS);
    ASSERT_TRUE(drives.has_value());
    for (int drive = 0; drive < 2; ++drive) {
      SCOPED_TRACE(drive);
      const ThreadComm::DcKrotorStatusEntry& entry = drives->entries[0][drive];
      EXPECT_EQ(entry.state, kStandReadyDriveState);
      EXPECT_EQ(entry.actual_rps_x100, c.rps_x100[static_cast<std::size_t>(drive)]);
      EXPECT_EQ(entry.commanded_rps_x100, entry.actual_rps_x100);
    }
  }
}

}  // namespace sim_test_stand_test
