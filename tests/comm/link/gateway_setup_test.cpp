// The gateway set-up installs the payload dumps, so the packet log line of a
// row module's CAN message ends with its payload text.
#include "comm/link/gateway_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/drivers/driver.h"
#include "comm/framing/framing_bytes.h"
#include "comm/framing/packet_log.h"
#include "comm/link/data_comm.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace {

class GatewaySetupDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Comm::set_packet_dump_hook(nullptr);
    take_log_lines();
  }
  void TearDown() override { Comm::set_packet_dump_hook(nullptr); }
};

TEST_F(GatewaySetupDumpTest, LoggedCanPacketLineEndsWithItsPayloadText) {
  ManualClock clock;
  Comm::DataComm comm(clock);
  const auto driver = Comm::make_gateway_driver(comm);
  take_log_lines();
  // PGN_SRM_DU_EventStatus from row module 3 (address 0x23).
  Comm::log_incab_packet(incab_packet(0xF023C228, {0x01, 0x80}), "", Comm::kPacketReceived);
  // An in-cab message has no payload text.
  Comm::log_incab_packet(incab_packet(0x02000009, {0x01}), "", Comm::kPacketSent);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("{ 01 80 } srm= 3 900 915\n")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("{ 01 }\n")) << lines[1];
}

}  // namespace
