// The control-module driver inside the data communication thread's loop:
// its requests go out through the gateway framing, a module answering at
// address 128 is brought up, its status messages reach the data processing
// thread, and the planter configuration command reaches the module once it
// runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/cpm.h"
#include "comm/framing/framing_bytes.h"
#include "comm/framing/incab_data_source.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_commands.h"
#include "comm/scripted_source.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "support/clean_bus.h"
#include "support/scoped_option.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

// The module's message of key as it comes over the wire from source.
WireBytes cpm_link_wire_message(uint32_t key, const Bytes& data, int source = Comm::kCpmAddress) {
  Bytes packet(Comm::kIncabMaxPacketLength);
  EXPECT_GT(Comm::write_can_message(packet, key, data), 0);
  const uint32_t id = Comm::incab_id(packet) | static_cast<uint32_t>(source) << 16;
  return stuffed(incab_packet(id, data));
}

// A packet the link wrote, unstuffed.
struct CpmLinkWritten {
  uint32_t key;
  int destination;
};

CpmLinkWritten cpm_link_written(const WireBytes& wire) {
  const WireBytes packet = unstuffed(wire);
  if (packet.size() < Comm::kIncabHeaderLength) return {0, -1};
  const uint32_t id = Comm::incab_id(packet);
  return {Comm::can_key(id), Comm::is_pdu2(id) ? -1 : Comm::pdu_specific(id)};
}

class CpmLinkTest : public BusTest {
 protected:
  // The omap link, which keeps the gateway bus active, over in-cab framing
  // and without a gateway module: the driver is enabled here, as the
  // gateway's ready signal would.
  void start() {
    harness_.gateway_driver = false;
    harness_.add_features_and_readiness();
    ASSERT_TRUE(harness_.start_on([this](std::vector<std::unique_ptr<Comm::DataSource>>& sources,
                                         const Comm::CommModes&, ClockSource&) -> Comm::DataSource& {
      auto wire = std::make_unique<ScriptedSource>();
      wire_ = wire.get();
      Comm::DataSource& bottom = *sources.emplace_back(std::move(wire));
      return *sources.emplace_back(std::make_unique<Comm::InCabDataSource>(bottom));
    }));
    ASSERT_NE(harness_.comm.cpm, nullptr);
    harness_.comm.cpm->enable(1);
  }

  ScriptedSource& wire() { return *wire_; }

  // The packets written since the last call.
  std::vector<CpmLinkWritten> take_written() {
    const auto& writes = wire().writes();
    std::vector<CpmLinkWritten> written;
    for (std::size_t i = seen_; i < writes.size(); ++i) written.push_back(cpm_link_written(writes[i]));
    seen_ = writes.size();
    return written;
  }

  static bool wrote(const std::vector<CpmLinkWritten>& written, uint32_t key, int destination = -1) {
    return std::any_of(written.begin(), written.end(), [&](const CpmLinkWritten& w) {
      return w.key == key && (destination < 0 || w.destination == destination);
    });
  }

  ScopedOption omap_{opt::omap, 1};
  ScopedOption x86_{opt::x86, 0};
  GatewayLinkHarness harness_;
  ScriptedSource* wire_ = nullptr;
  std::size_t seen_ = 0;
};

TEST_F(CpmLinkTest, TheModuleIsAskedToResetUntilItIdentifiesThenItsStatusReachesTheDataProcessing) {
  start();
  harness_.run_until(1'500'000);
  std::vector<CpmLinkWritten> written = take_written();
  EXPECT_TRUE(wrote(written, 0xF203));
  EXPECT_TRUE(wrote(written, 0xBE, Comm::kCpmAddress));
  EXPECT_EQ(harness_.comm.cpm->state(), Comm::CPM_STATE_RESET);

  // The bootloader of the carried module type: nothing to program, so boot.
  wire().queue(cpm_link_wire_message(0xE0, {static_cast<uint8_t>(Comm::kCpmDeviceType), 0, 0, 0, 0, 0}));
  harness_.run_until(1'800'000);
  EXPECT_EQ(harness_.comm.cpm->state(), Comm::CPM_STATE_RUNNING);
  EXPECT_TRUE(wrote(take_written(), 0xE5, Comm::kCpmAddress));

  KeptDcPackets::clear();
  wire().queue(cpm_link_wire_message(0xAE, {0xFF}));
  wire().queue(cpm_link_wire_message(0x85, Bytes(8, 0)));
  harness_.run_until(2'100'000);
  const auto pcs = KeptDcPackets::of_type(ThreadComm::DC_PACKET_TYPE_CPM_PCS_STATUS_DATA);
  ASSERT_EQ(pcs.size(), 1u);
  EXPECT_EQ(pcs[0].size(), 21u);
  const auto weights = KeptDcPackets::of_type(ThreadComm::DC_PACKET_TYPE_CPM_WHEEL_WEIGHT_STATUS_DATA);
  ASSERT_EQ(weights.size(), 1u);
  ASSERT_EQ(weights[0].size(), 32u);
  for (std::size_t i = 0; i < 8; ++i) {
    int16_t weight = 0;
    std::memcpy(&weight, weights[0].data() + 16 + 2 * i, sizeof weight);
    EXPECT_EQ(weight, -1000) << i;
  }
  // Status messages keep it running past the 5 s silence limit.
  for (int64_t at = 3'000'000; at <= 9'000'000; at += 2'000'000) {
    wire().queue(cpm_link_wire_message(0xAE, {0}));
    harness_.run_until(at);
  }
  EXPECT_EQ(harness_.comm.cpm->state(), Comm::CPM_STATE_RUNNING);
}

TEST_F(CpmLinkTest, ThePlanterConfigurationCommandReachesTheRunningModule) {
  start();
  harness_.run_until(500'000);
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  planter->mutable_weight_management()->set_control_enabled(true);
  ThreadComm::comm_in_cpm_planter_config config(veltrin::config::ConfigRef(planter, nullptr));
  Comm::handle_comm_command(harness_.comm, config);
  harness_.run_until(1'500'000);
  EXPECT_FALSE(wrote(take_written(), 0x88, Comm::kCpmAddress)) << "the weight configuration waits for RUNNING";

  wire().queue(cpm_link_wire_message(0xE0, {static_cast<uint8_t>(Comm::kCpmDeviceType), 0, 0, 0, 0, 0}));
  harness_.run_until(2'500'000);
  ASSERT_EQ(harness_.comm.cpm->state(), Comm::CPM_STATE_RUNNING);
  EXPECT_TRUE(wrote(take_written(), 0x88, Comm::kCpmAddress));
}

}  // namespace
