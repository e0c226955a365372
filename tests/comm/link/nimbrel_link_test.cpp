// The down-force module driver inside the data communication thread's loop:
// in the legacy demo its answers come from the simulation files of the
// connector driver's data set and reach the data processing thread as KV
// data, and a down-force command switches both simulations to its mode;
// through the gateway the in-cab module is told the module's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comm/drivers/nbm.h"
#include "comm/link/comm_commands.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/data_comm_thread.h"
#include "comm/rs485_test_support.h"
#include "comm/sim/sim_incab_link_source.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

constexpr const char* kNbmLinkDataSet = "field";
constexpr std::size_t kNbmLinkSimLines = 200;
constexpr std::size_t kNbmLinkTankPressure = 4;

// The module's data answer as a simulation line: the response header, then
// data-2 with its CRC. Byte 0 of the data block marks the file's mode and
// the tank pressure counts the lines.
std::string nbm_link_sim_line(uint8_t mode_mark, uint16_t line) {
  Bytes block(ThreadComm::kNbmDataBlockSize, 0);
  block[0] = mode_mark;
  block[kNbmLinkTankPressure] = static_cast<uint8_t>(line);
  block[kNbmLinkTankPressure + 1] = static_cast<uint8_t>(line >> 8);
  Bytes frame = rs485_response_frame(2, block);
  // No special response code; the demo does not check the header CRC.
  frame[2] = 0;
  std::string text = "xx";
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (i == static_cast<std::size_t>(Comm::kRs485ResponseHeaderSize)) {
      text += ';';
    } else if (i > 0) {
      text += ',';
    }
    text += std::to_string(frame[i]);
  }
  return text;
}

class NimbrelLinkTest : public BusTest {
 protected:
  NimbrelLinkTest() {
    while (auto* command = ThreadComm::comm_in_pop()) delete command;
    KeptDcPackets::clear();
    take_log_lines();
  }
  ~NimbrelLinkTest() override {
    if (started_) loop_.finish();
    KeptDcPackets::clear();
    take_log_lines();
  }

  // The data set's four files, each line marked with its mode (10 off, 20
  // standard, 30 light, 40 heavy).
  void write_sim_files() {
    std::filesystem::create_directories(dir_.file("simdata"));
    const char* modes[] = {"off", "standard", "light", "heavy"};
    for (int mode = 0; mode < 4; ++mode) {
      std::string text;
      for (std::size_t line = 0; line < kNbmLinkSimLines; ++line) {
        text += nbm_link_sim_line(static_cast<uint8_t>(10 * (mode + 1)), static_cast<uint16_t>(line)) + "\n";
      }
      write_file_text(dir_.file(std::string("simdata/sim_") + kNbmLinkDataSet + "_nbm_" + modes[mode] + ".txt"), text);
    }
  }

  void command(ThreadComm::CommInPacket&& packet) { Comm::handle_comm_command(comm_, packet); }
  void run_for(int64_t us) {
    for (int64_t passed = 0; passed <= us; passed += 10'000) {
      loop_.pass();
      clock_.advance_us(10'000);
    }
  }
  std::vector<ThreadComm::DcKvDataPacket> kv_data() {
    std::vector<ThreadComm::DcKvDataPacket> found;
    for (const Bytes& body : KeptDcPackets::posted) {
      if (ThreadComm::dc_body_type(body) != ThreadComm::DC_PACKET_TYPE_KV_DATA) continue;
      EXPECT_EQ(body.size(), sizeof(ThreadComm::DcKvDataPacket));
      ThreadComm::DcKvDataPacket packet{};
      std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
      found.push_back(packet);
    }
    KeptDcPackets::clear();
    return found;
  }

  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  ManualClock clock_{5'000'000};
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  Comm::DataComm comm_{clock_, poster_};
  Comm::DataCommLoop loop_{comm_};
  bool started_ = false;
};

TEST_F(NimbrelLinkTest, InTheLegacyDemoTheConnectorsDataSetFilesAnswerAsKvData) {
  write_sim_files();
  started_ = loop_.start(Comm::build_link_buses);
  ASSERT_TRUE(started_);
  ASSERT_NE(comm_.nbm, nullptr);
  command(ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SIM_MODE, 1));
  ASSERT_TRUE(comm_.modes.legacy_demo());
  ASSERT_EQ(comm_.active, comm_.row_bus.get());
  run_for(1'000'000);
  EXPECT_TRUE(kv_data().empty()) << "no files of the default data set";

  // The planter's reset names the data set: the module runs from its files.
  ThreadComm::TkStartupRecord startup{};
  std::strncpy(startup.data_set_name, kNbmLinkDataSet, sizeof startup.data_set_name);
  command(ThreadComm::comm_in_tk_reset_cmd(1, startup));
  EXPECT_EQ(comm_.nbm->record(Comm::kNbmRecordA).periph.state, Comm::NBM_STATE_RUNNING);
  run_for(2'000'000);
  const std::vector<ThreadComm::DcKvDataPacket> off = kv_data();
  ASSERT_FALSE(off.empty());
  for (const auto& packet : off) EXPECT_EQ(packet.block[0], 10) << "the off file's lines";
  EXPECT_EQ(off[0].block[kNbmLinkTankPressure], 0) << "from the first line on";

  // Control data with the simulation flag, in the light control mode (0):
  // the module's and the connectors' simulations both switch to "light".
  take_log_lines();
  ThreadComm::comm_in_kv_control_data_cmd control;
  control.value[0] = 1;
  command(std::move(control));
  const std::vector<std::string> lines = take_log_lines();
  for (const char* switched : {"NBM: switching sim to mode light\n", "TK: switching sim to mode light\n"}) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), switched), 1) << switched;
  }
  run_for(1'000'000);
  const std::vector<ThreadComm::DcKvDataPacket> light = kv_data();
  ASSERT_FALSE(light.empty());
  for (const auto& packet : light) EXPECT_EQ(packet.block[0], 30) << "the light file's lines";
}

TEST_F(NimbrelLinkTest, ThroughTheGatewayTheInCabModuleHoldsTheModulesState) {
  ScopedOption incab_log(opt::d_incab, 1);
  link_test::GatewayLinkHarness harness;
  ASSERT_TRUE(harness.start_on([](std::vector<std::unique_ptr<Comm::DataSource>>& sources, const Comm::CommModes&,
                                  ClockSource& clock) -> Comm::DataSource& {
    return *sources.emplace_back(std::make_unique<Comm::SimInCabLinkSource>(clock, "./firmware"));
  }));
  harness.run_until(2'000'000);
  const Comm::Nbm& driver = *harness.comm.nbm;
  EXPECT_EQ(driver.bus_kind(), Comm::kBusKindGateway);
  EXPECT_EQ(driver.record(Comm::kNbmRecordA).periph.state, Comm::NBM_STATE_RESET) << "no module answers";
  std::string powerup;
  for (const std::string& line : take_log_lines()) {
    if (line.find("INCAB_PGN_SET_POWERUP_STATE, ") != std::string::npos) powerup = line;
  }
  EXPECT_NE(powerup.find(" NBM:1,1 "), std::string::npos) << powerup;
}

}  // namespace
