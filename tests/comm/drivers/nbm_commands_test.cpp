// The planter control's down-force module commands: the configuration
// block's sources, re-sending, unknown and mismatched sub-commands, and the
// demo's simulation mode.
#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/drivers/nbm_driver_harness.h"
#include "comm/periph/command_table.h"
#include "packets/comm_in_kv_packets.h"
#include "support/scoped_option.h"

namespace nbm_test {
namespace {

using namespace Comm;
using DownForce = veltrin::config::PlanterConfig_DownForce;

class NbmCommandsTest : public NbmDriverHarness {
 protected:
  static void send_config(Nbm& driver, int mode, int gain) {
    auto config = std::make_shared<veltrin::config::PlanterConfig>();
    config->mutable_down_force()->set_control_mode(static_cast<DownForce::ControlMode>(mode));
    config->mutable_down_force()->set_control_gain(static_cast<DownForce::ControlGain>(gain));
    ThreadComm::comm_in_kv_planter_config_data_cmd command(
        veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>()));
    driver.handle_command(command);
  }

  // The sub-command number is part of the packet's type, so the driver gets a packet that really
  // carries six words, unlike a bare comm_in_kv_cmd with the same number.
  template <int32_t Sub>
  static void send_words(Nbm& driver, std::array<int32_t, 6> words) {
    ThreadComm::comm_in_kv_values_cmd<Sub> command;
    command.value = words;
    driver.handle_command(command);
  }

  // This steps the driver through ask instead of reading a flag, so it can use up what is pending.
  // Calls are not interchangeable, and their place among the other steps matters.
  static bool sends_config(Nbm& driver) {
    const std::vector<NbmCommand> commands = ask(driver, kNbmRecordA, 2);
    return std::any_of(commands.begin(), commands.end(),
                       [](const NbmCommand& command) { return command[0] == KV_CMD_SEND_KV_DATA; });
  }
};

TEST_F(NbmCommandsTest, ConfigurationIsSentOnceAndSubCommandFourSendsItAgain) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  send_config(*driver, DownForce::CONTROL_MODE_HEAVY, DownForce::CONTROL_GAIN_STABLE);
  EXPECT_EQ(driver->config_block()[0], 34);
  EXPECT_EQ(driver->config_block()[1], 2);
  EXPECT_TRUE(sends_config(*driver));
  const std::vector<uint8_t> first = request_data(*driver, kNbmRecordA);
  // Once the block has been asked for and fetched, it is no longer pending.
  EXPECT_FALSE(sends_config(*driver));

  send_words<4>(*driver, {});
  EXPECT_TRUE(sends_config(*driver));
  // The bytes equal the first ones: sub-command 4 repeats the block without changing its contents.
  EXPECT_EQ(request_data(*driver, kNbmRecordA), first);
}

TEST_F(NbmCommandsTest, EachValuesSubCommandMakesTheBlockPending) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  send_words<1>(*driver, {1, 0, 3, 4, 5, 0});
  EXPECT_TRUE(sends_config(*driver));
  // The third word sent, 3, ends up in byte 37 of the block; with sub-command 6 below, the first
  // word, 9, ends up in byte 9.
  EXPECT_EQ(request_data(*driver, kNbmRecordA)[37], 3);
  send_words<2>(*driver, {0, 1, 0, 1, 0, 0});
  EXPECT_TRUE(sends_config(*driver));
  send_words<3>(*driver, {10, 0, 3, 20, 0, 0});
  EXPECT_TRUE(sends_config(*driver));
  send_words<5>(*driver, {});
  EXPECT_TRUE(sends_config(*driver));
  send_words<6>(*driver, {9, 8, 0, 0, 0, 0});
  EXPECT_TRUE(sends_config(*driver));
  EXPECT_EQ(request_data(*driver, kNbmRecordA)[9], 9);
  // Sub-command 7 has its own pending flag and leaves the configuration block alone.
  send_words<7>(*driver, {5, 0, 0, 0, 0, 0});
  EXPECT_FALSE(sends_config(*driver));
  EXPECT_TRUE(driver->serial_pending());
}

TEST_F(NbmCommandsTest, UnknownAndMismatchedSubCommandsChangeNothing) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  // Discards the lines logged during bring-up, so the exact comparisons below see only the
  // commands' own.
  log_lines();
  ThreadComm::comm_in_kv_cmd unknown(10);
  driver->handle_command(unknown);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Unknown comm_in KV command: 10"});
  ThreadComm::comm_in_kv_cmd negative(-1);
  driver->handle_command(negative);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Unknown comm_in KV command: -1"});

  // A bare packet numbered as a values sub-command carries no words.
  for (const int sub : {0, 1, 7, 8}) {
    ThreadComm::comm_in_kv_cmd bare(sub);
    driver->handle_command(bare);
  }
  // Each bare packet has a number whose proper form would leave a trace in one of these three
  // places, so all of them must be unchanged, with one log line for each of the four.
  EXPECT_FALSE(driver->config_pending());
  EXPECT_FALSE(driver->serial_pending());
  EXPECT_TRUE(driver->record(kNbmRecordA).commands.empty());
  EXPECT_EQ(count_lines(log_lines(), "of the wrong kind, ignored"), 4);
}

TEST_F(NbmCommandsTest, LogAndClearTimerRequestsAreQueuedForTheRunningRecord) {
  ScopedOption nbm(opt::d_nbm, 1);
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordB);
  // Each word is cut to its low byte when queued: 0x101 becomes 1, 0x202 becomes 2, and 0x1FF
  // below becomes 0xFF, although the log line shows the full 511.
  send_words<8>(*driver, {0x101, 0x202, 0, 0, 0, 0});
  send_words<9>(*driver, {0x1FF, 0, 0, 0, 0, 0});
  EXPECT_EQ(count_lines(log_lines(), "KV: clear time command, timer = 511"), 1);
  const std::deque<NbmCommand>& queued = driver->record(kNbmRecordB).commands;
  EXPECT_EQ(
      std::vector<NbmCommand>(queued.begin(), queued.end()),
      (std::vector<NbmCommand>{{KV_CMD_GET_KV_LOG_DATA, 1, 2, 0, 0}, {KV_CMD_SEND_KV_CLEAR_TIMER, 0xFF, 0, 0, 0}}));
}

TEST_F(NbmCommandsTest, DemoSwitchesBothSimulationsByTheControlDataAndMode) {
  modes.simulation_mode = 1;
  auto driver = make_row_bus_driver();
  struct Case {
    int mode;
    int control_word;
    int sim_mode;
  };
  // With the control word at 0 the expected simulation mode is 0. With 1 it follows the configured
  // control mode: light gives 2, heavy 3, standard and manual 1.
  const std::vector<Case> cases = {
      {DownForce::CONTROL_MODE_LIGHT, 0, 0},    {DownForce::CONTROL_MODE_LIGHT, 1, 2},
      {DownForce::CONTROL_MODE_STANDARD, 1, 1}, {DownForce::CONTROL_MODE_HEAVY, 1, 3},
      {DownForce::CONTROL_MODE_MANUAL, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << "/" << c.control_word);
    send_config(*driver, c.mode, DownForce::CONTROL_GAIN_STABLE);
    // Cleared after the configuration is sent, so that only the mode set by sub-command 1 is
    // compared.
    tk_sim_modes.clear();
    send_words<1>(*driver, {c.control_word, 0, 0, 0, 0, 0});
    EXPECT_EQ(tk_sim_modes, std::vector<int>{c.sim_mode});
  }
  // The driver already exists when this changes, so it has to look at the mode when the command
  // arrives and not keep a copy from its construction.
  modes.simulation_mode = 0;
  tk_sim_modes.clear();
  send_words<1>(*driver, {1, 0, 0, 0, 0, 0});
  EXPECT_TRUE(tk_sim_modes.empty());
}

}  // namespace
}  // namespace nbm_test
