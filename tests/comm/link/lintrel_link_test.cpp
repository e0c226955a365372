// The Lintrel driver inside the data communication thread's loop: two
// simulated Lintrel modules behind the simulated in-cab module brought to
// running, the Lintrel system's ready packet, a module's swath message
// arriving as SV data and its planter-control twin, the other threads'
// commands reaching the running modules, and the data logs of LNM #1 and #2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/posted_packets.h"
#include "comm/drivers/lnm.h"
#include "comm/link/comm_commands.h"
#include "comm/periph/lnm_messages.h"
#include "comm/periph/periph_lnm.h"
#include "comm/sim/sim_incab_link_source.h"
#include "datalog/data_log_packets.h"
#include "gateway_link_harness.h"
#include "packets/comm_in_field_change.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

constexpr int kLintrelLinkSections = 30;
constexpr uint16_t kLintrelLinkVelocity = 1234;

// A CAN packet the link wrote: the module address it went to, its key and data.
struct LintrelLinkSent {
  int address;
  uint32_t key;
  Bytes data;
};

// Stands between the gateway bus and the simulated link and keeps every
// CAN packet written.
class LintrelLinkTap final : public Comm::DataSource {
 public:
  explicit LintrelLinkTap(Comm::DataSource& link) : link_(link) {}
  int read(std::span<uint8_t> buffer) override { return link_.read(buffer); }
  int write(std::span<const uint8_t> bytes) override {
    if (bytes.size() >= Comm::kIncabHeaderLength && Comm::packet_length(bytes) <= bytes.size()) {
      const uint32_t id = Comm::incab_id(bytes);
      if (Comm::incab_group(id) == Comm::kIdGroupCan) {
        const std::span<const uint8_t> data =
            Comm::holds_incab_data(bytes) ? Comm::incab_data(bytes) : std::span<const uint8_t>();
        sent.push_back({Comm::pdu_specific(id), Comm::can_key(id), Bytes(data.begin(), data.end())});
      }
    }
    return link_.write(bytes);
  }

  std::vector<LintrelLinkSent> sent;

 private:
  Comm::DataSource& link_;
};

std::vector<Bytes> lintrel_link_bodies(int32_t type) {
  std::vector<Bytes> found;
  for (const Bytes& body : KeptDcPackets::posted) {
    if (ThreadComm::dc_body_type(body) == type) found.push_back(body);
  }
  return found;
}

// The keys of the packets sent to address, in order.
std::vector<uint32_t> lintrel_link_keys(const std::vector<LintrelLinkSent>& sent, int address) {
  std::vector<uint32_t> keys;
  for (const LintrelLinkSent& packet : sent) {
    if (packet.address == address) keys.push_back(packet.key);
  }
  return keys;
}

class LintrelLinkTest : public BusTest {
 protected:
  // The link in the default mode over a simulated in-cab module with
  // Lintrel modules LNM #1 and #2.
  void start() {
    harness_.add_features_and_readiness();
    ASSERT_TRUE(harness_.start_on([this](std::vector<std::unique_ptr<Comm::DataSource>>& sources,
                                         const Comm::CommModes&, ClockSource& clock) -> Comm::DataSource& {
      auto link = std::make_unique<Comm::SimInCabLinkSource>(clock, "./firmware");
      for (int index = 0; index < 2; ++index) modules_[index] = link->add_lintrel_module(index, kLintrelLinkSections);
      Comm::DataSource& bottom = *sources.emplace_back(std::move(link));
      auto tap = std::make_unique<LintrelLinkTap>(bottom);
      tap_ = tap.get();
      return *sources.emplace_back(std::move(tap));
    }));
    ASSERT_NE(harness_.comm.lnm, nullptr);
    ASSERT_NE(modules_[0], nullptr);
    ASSERT_NE(modules_[1], nullptr);
  }

  void command(ThreadComm::CommInPacket&& packet) { Comm::handle_comm_command(harness_.comm, packet); }
  Comm::PeriphLnm& record(int index) { return *harness_.comm.lnm_periphs.at(static_cast<std::size_t>(index)); }
  uint64_t link_now() { return static_cast<uint64_t>(harness_.clock.monotonic_us()); }

  // Runs the link's first 3 s: both modules then wait for their application.
  void run_until_waiting() {
    harness_.run_until(3'000'000);
    for (int index = 0; index < 2; ++index) ASSERT_EQ(record(index).state(), Comm::LNM_STATE_WAIT_FOR_FIRMWARE);
  }
  // Each module reports its velocity and acceleration data, and 200 ms pass.
  void report_velocity() {
    veltrin::protobuf::LintrelModuleData_LNMDataPart1 part1;
    part1.set_lnm_velocity_x100(kLintrelLinkVelocity);
    for (Comm::LnmSimPeriph* module : modules_) module->queue_data_part1(link_now() + 20'000, part1);
    harness_.run_until(harness_.elapsed_us() + 200'000);
  }

  PostedPackets planter_control_;
  GatewayLinkHarness harness_;
  LintrelLinkTap* tap_ = nullptr;
  std::array<Comm::LnmSimPeriph*, 2> modules_{};
};

TEST_F(LintrelLinkTest, TwoSimulatedModulesRunAndASwathMessageArrivesAsSvData) {
  start();
  run_until_waiting();
  for (int index = 2; index < 4; ++index) EXPECT_EQ(record(index).state(), Comm::LNM_STATE_RESET) << "absent";
  EXPECT_FALSE(harness_.comm.lnm->is_ready());
  EXPECT_TRUE(lintrel_link_bodies(ThreadComm::DC_PACKET_TYPE_LNM_READY).empty());
  // The absent modules are asked for their version about once a second.
  const std::vector<uint32_t> to_lnm3 = lintrel_link_keys(tap_->sent, 6);
  EXPECT_GE(to_lnm3.size(), 2u);
  EXPECT_LE(to_lnm3.size(), 3u);
  EXPECT_TRUE(std::all_of(to_lnm3.begin(), to_lnm3.end(),
                          [](uint32_t key) { return key == Comm::INCAB_PGN_CAN_RESET_PERIPHERAL; }));

  report_velocity();
  for (int index = 0; index < 2; ++index) EXPECT_EQ(record(index).state(), Comm::LNM_STATE_RUNNING);
  EXPECT_TRUE(harness_.comm.lnm->is_ready());
  const std::vector<Bytes> readies = lintrel_link_bodies(ThreadComm::DC_PACKET_TYPE_LNM_READY);
  ASSERT_EQ(readies.size(), 1u);
  EXPECT_EQ(readies[0].size(), sizeof(ThreadComm::DcBodyHeader));

  // Rows 1 and 2 plant; the module's other sections report not planting.
  veltrin::protobuf::SystemLocationData location;
  location.set_swath_physical_planting(0b11);
  modules_[0]->queue_swath_data(link_now() + 20'000, location);
  KeptDcPackets::clear();
  harness_.run_until(harness_.elapsed_us() + 200'000);

  const std::vector<Bytes> sv = lintrel_link_bodies(ThreadComm::DC_PACKET_TYPE_SV_DATA);
  ASSERT_EQ(sv.size(), 1u);
  ASSERT_EQ(sv[0].size(), sizeof(ThreadComm::DcSvDataPacket));
  ThreadComm::DcSvDataPacket data{};
  std::memcpy(&data, sv[0].data(), sizeof data);
  EXPECT_EQ(data.module_index, 0);
  EXPECT_EQ(data.flags, ThreadComm::kSvDataAlways | ThreadComm::kSvData50HzFresh);
  Bytes swath(ThreadComm::kLnmSwathBytes, 7);
  swath[0] = swath[1] = 3;
  EXPECT_EQ(Bytes(data.swath, data.swath + ThreadComm::kLnmSwathBytes), swath);
  EXPECT_EQ(data.hz50[0] | (data.hz50[1] << 8), kLintrelLinkVelocity) << "the module's velocity";
  const auto planter = planter_control_.take_planter_control<ThreadComm::PlanterControlLnmSwathPacket>(
      PLANTER_CONTROL_IN_LNM_SWATH_STATE);
  ASSERT_EQ(planter.size(), 1u);
  EXPECT_EQ(planter[0].module_index, 0);
  EXPECT_EQ(Bytes(planter[0].swath, planter[0].swath + ThreadComm::kLnmSwathBytes), swath);
}

TEST_F(LintrelLinkTest, TheOtherThreadsCommandsReachTheRunningModules) {
  start();
  run_until_waiting();
  report_velocity();
  ASSERT_TRUE(harness_.comm.lnm->is_ready());

  // An events command: each running module gets its variable-rate message,
  // then a frame later the swath message of its own rows.
  ThreadComm::comm_in_sv_events events;
  events.time_us = harness_.clock.monotonic_us();
  events.row_count = 48;
  events.rows[0] = 0x8000 | 100;  // LNM #1's first row: on in 10 ft
  events.rows[24] = 50;           // LNM #2's first row: off in 5 ft
  tap_->sent.clear();
  command(std::move(events));
  harness_.run_until(harness_.elapsed_us() + 200'000);
  struct Expected {
    int address;
    uint16_t first_entry;
  };
  for (const Expected& e : {Expected{4, 100 | 0x0800}, Expected{5, 50}}) {
    SCOPED_TRACE(e.address);
    const std::vector<uint32_t> keys = lintrel_link_keys(tap_->sent, e.address);
    const auto vr = std::find(keys.begin(), keys.end(), Comm::INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA);
    ASSERT_NE(vr, keys.end());
    ASSERT_NE(std::find(vr, keys.end(), Comm::INCAB_PGN_CAN_LNM_SET_SWATH_DATA), keys.end())
        << "the swath message after it";
    for (const LintrelLinkSent& sent : tap_->sent) {
      if (sent.address != e.address || sent.key != Comm::INCAB_PGN_CAN_LNM_SET_SWATH_DATA) continue;
      ASSERT_GE(sent.data.size(), 2u);
      EXPECT_EQ(sent.data[0] | (sent.data[1] << 8), e.first_entry);
    }
  }

  // The CAN test starts on LNM #1 only, and its sequence follows the start.
  tap_->sent.clear();
  command(ThreadComm::comm_in_can_test(2, 0, 5, 7));
  harness_.run_until(harness_.elapsed_us() + 100'000);
  std::vector<LintrelLinkSent> test_packets;
  for (const LintrelLinkSent& sent : tap_->sent) {
    if (sent.key == Comm::LNM_MSG_CAN_TEST_START || sent.key == Comm::LNM_MSG_CAN_TEST_SEQUENCE) {
      test_packets.push_back(sent);
    }
  }
  ASSERT_GE(test_packets.size(), 3u);
  EXPECT_TRUE(std::all_of(test_packets.begin(), test_packets.end(),
                          [](const LintrelLinkSent& sent) { return sent.address == 4; }));
  EXPECT_EQ(test_packets[0].key, Comm::LNM_MSG_CAN_TEST_START);
  EXPECT_EQ(test_packets[0].data, (Bytes{1, 5, 0, 7, 0}));
  for (uint8_t sequence = 0; sequence < 2; ++sequence) {
    const LintrelLinkSent& sent = test_packets[sequence + 1u];
    EXPECT_EQ(sent.key, Comm::LNM_MSG_CAN_TEST_SEQUENCE);
    ASSERT_FALSE(sent.data.empty());
    EXPECT_EQ(sent.data[0], sequence);
  }
}

TEST_F(LintrelLinkTest, TheDataLogsOfLnm1And2SetTheirModulesLogging) {
  TempDir dir;
  ScopedWorkingDir in_dir(dir.path());
  take_data_log_packets();
  start();
  veltrin::protobuf::ClientFarmFieldSingleConfig field;
  field.mutable_field()->set_uuid("North 40");
  command(ThreadComm::comm_in_field_change(field));
  command(ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_ENABLE_LNM_LOGGING, 3));
  const std::vector<int> expected_on{1, 1, 0, 0};
  std::vector<int> logging;
  for (int index = 0; index < 4; ++index) logging.push_back(record(index).logging());
  EXPECT_EQ(logging, expected_on);
  std::vector<std::string> opened;
  for (const LogPacket& packet : take_data_log_packets()) {
    if (packet.type == LOGGING_IN_OPEN) opened.push_back(packet.name);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"./data/North 40/auto_lnm_log_data_0.csv",
                                              "./data/North 40/auto_lnm2_log_data_0.csv"}));

  command(ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_DISABLE_LNM_LOGGING, 0));
  for (int index = 0; index < 4; ++index) EXPECT_EQ(record(index).logging(), 0) << index;
  take_data_log_packets();
}

}  // namespace
