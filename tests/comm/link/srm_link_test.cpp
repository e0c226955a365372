// The row-module driver inside the data communication thread's loop: which
// modes build it, the commands it takes, its counters in the performance
// packet, and three simulated modules brought up over the simulated gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/srm.h"
#include "comm/link/comm_commands.h"
#include "comm/sim/sim_gateway_source.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

// Reads four bytes in the machine's own byte order. They are copied because the offset need not be
// aligned; the caller makes sure that the body is long enough.
uint32_t srm_link_word(const Bytes& body, std::size_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, body.data() + offset, sizeof value);
  return value;
}

class SrmLinkTest : public BusTest {
 protected:
  // The options a test sets in its body come after harness_ has been built, so they have to be in
  // place before this call, which decides whether the driver exists.
  void start() {
    harness_.add_features_and_readiness();
    ASSERT_TRUE(harness_.start());
  }

  // Hands the packet straight to the dispatcher, so its effect is there on return, without a pass
  // of the loop.
  void command(ThreadComm::CommInPacket& packet) { Comm::handle_comm_command(harness_.comm, packet); }

  GatewayLinkHarness harness_;
};

TEST_F(SrmLinkTest, TheDriverExistsOnlyWithTheGatewayLinkOrOnTheDesktop) {
  struct Case {
    const char* name;
    int omap;
    int x86;
    bool built;
  };
  for (const Case& c : {Case{"omap", 1, 0, true}, Case{"x86", 0, 1, true}, Case{"neither", 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    ScopedOption omap(opt::omap, c.omap);
    ScopedOption x86(opt::x86, c.x86);
    // A new harness for each case, built after the options are set, so that no driver or route is
    // left over from the case before.
    GatewayLinkHarness harness;
    harness.comm.features = std::make_unique<Comm::PlanterFeatureStatus>(harness.comm.row_map, harness.poster);
    harness.comm.comm_ready = std::make_unique<Comm::CommReady>(harness.poster, harness.clock, harness.comm.modes);
    ASSERT_TRUE(harness.start());
    EXPECT_EQ(harness.comm.srm != nullptr, c.built);
    // The route has to follow the driver: where no driver is built, row-module commands must have
    // no handler to go to.
    EXPECT_EQ(static_cast<bool>(harness.comm.routes[ThreadComm::COMM_IN_SUB_SRM]), c.built);
  }
}

TEST_F(SrmLinkTest, TheSystemModeReachesTheDriver) {
  ScopedOption omap(opt::omap, 1);
  ScopedOption x86(opt::x86, 0);
  ScopedOption log(opt::d_srm, 1);
  start();
  ASSERT_NE(harness_.comm.srm, nullptr);
  harness_.run_until(1'500'000);
  take_log_lines();

  ThreadComm::comm_in_cmd test_stand(ThreadComm::COMM_IN_SYSTEM_MODE, Comm::kTestStandSystemMode);
  command(test_stand);
  // Cleared after the mode change, so a configuration packet posted earlier can't be mistaken for
  // one sent in test stand mode.
  KeptDcPackets::clear();
  // Two seconds without a configuration packet. The same stretch after the return to normal mode
  // does bring one, so the silence is due to the mode and not to a wait that is too short.
  harness_.run_until(3'500'000);
  EXPECT_TRUE(KeptDcPackets::of_type(ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG).empty());

  ThreadComm::comm_in_cmd normal(ThreadComm::COMM_IN_SYSTEM_MODE, 0);
  command(normal);
  // Taken before the loop runs again, so the reset must happen while the command itself is
  // handled.
  const auto lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SRM reset\n"), lines.end());
  harness_.run_until(5'500'000);
  EXPECT_FALSE(KeptDcPackets::of_type(ThreadComm::DC_PACKET_TYPE_ACTIVE_PERIPH_CONFIG).empty());
}

TEST_F(SrmLinkTest, ThePerformancePacketCarriesTheLostGpsCommands) {
  ScopedOption omap(opt::omap, 1);
  ScopedOption x86(opt::x86, 0);
  start();
  // The loop does not run between the three commands, so each later one replaces the one still
  // waiting: three sent, two lost.
  for (int fix = 0; fix < 3; ++fix) {
    ThreadComm::comm_in_srm_du_gps gps;
    gps.gps.fix_time_us = harness_.clock.monotonic_us();
    command(gps);
  }
  KeptDcPackets::clear();
  // Long enough for two performance packets; the second is needed to show that the count starts
  // again from zero.
  harness_.run_until(2'500'000);

  const auto perf = KeptDcPackets::of_type(ThreadComm::DC_PACKET_TYPE_PERF_DATA);
  ASSERT_GE(perf.size(), 2u);
  ASSERT_EQ(perf[0].size(), ThreadComm::kDcPerfDataBodySize);
  EXPECT_EQ(srm_link_word(perf[0], 24), 2u);  // two GPS commands replaced before they went out
  EXPECT_EQ(srm_link_word(perf[0], 28), 0u);
  EXPECT_EQ(srm_link_word(perf[1], 24), 0u);  // taken once
}

TEST_F(SrmLinkTest, ThreeSimulatedModulesComeUpBehindTheSimulatedGateway) {
  ScopedOption omap(opt::omap, 1);
  ScopedOption x86(opt::x86, 1);
  ScopedOption log(opt::d_srm, 1);
  start();
  Comm::SimGatewaySource* gateway = nullptr;
  // The harness picks its own sources here, so the simulated gateway has to be found among them by
  // its type.
  for (const auto& source : harness_.comm.sources) {
    if (auto* simulated = dynamic_cast<Comm::SimGatewaySource*>(source.get())) gateway = simulated;
  }
  ASSERT_NE(gateway, nullptr);
  // The modules are added before the loop first runs, so they are there when the driver starts to
  // look for them.
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u}) gateway->row_modules().add(serial, Comm::FirmwareVersion{});
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  // Two rows for three modules, which leaves one module without a row.
  planter->mutable_planter()->set_num_rows(2);
  ThreadComm::comm_in_srm_planter_config config(veltrin::config::ConfigRef(planter, nullptr));
  command(config);

  harness_.run_until(8'000'000);

  ASSERT_NE(harness_.comm.srm, nullptr);
  EXPECT_EQ(harness_.comm.srm->state(), Comm::SRM_DRIVER_STATE_RUNNING);
  for (std::size_t module = 0; module < 3; ++module) {
    // Addresses are given out from 32 in the order the modules were added: 32, 33 and 34.
    EXPECT_EQ(gateway->row_modules().module(module).address(), 32 + static_cast<int>(module));
  }
  const auto lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "SRM: driver state transition: SRM_DRIVER_STATE_BOOTING -> SRM_DRIVER_STATE_RUNNING\n"),
            lines.end());
  const auto info = KeptDcPackets::of_type(ThreadComm::DC_PACKET_TYPE_SRM_INFO);
  ASSERT_FALSE(info.empty());
  // From offset 16 there is one byte for each module with the row it serves, and 255 stands for
  // none. The last packet is read, as earlier ones may date from before the modules were set up.
  EXPECT_EQ(info.back()[16], 255);  // the module at the head of the chain serves no row
  EXPECT_EQ(info.back()[17], 0);
  EXPECT_EQ(info.back()[18], 1);
}

}  // namespace
