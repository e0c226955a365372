// The configuration chain of the data processing commands: each of types
// 8, 2, 1, 4, 3, 5 and 7 enters at its own link and runs every later one;
// the calls leave in the chain's order and the flags the cycle reads are set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using Calls = std::vector<std::string>;

const Calls kChainInstall = {"set_thread_config", "reload_thread_config"};
const Calls kChainTestsLink = {"configure_check LintrelPowerTest",
                               "configure_check LintrelStabilityTest",
                               "configure_check LintrelWiringTest",
                               "configure_check LintrelManualSwathTest",
                               "liquid_motor_cal_configure",
                               "configure_check KRotorVoltageCurrentTest",
                               "configure_check VelloxVoltageCurrentTest",
                               "configure_check KDoseQuickTest",
                               "configure_check KDosePumpCalibration",
                               "configure_check SystemVoltageCurrentTest",
                               "configure_check KRotorInsecticideVoltageCurrentTest"};
// Link 5 after field_summary_set_config (which type 1 skips).
const Calls kChainConfigLink = {"swath_clutch_cal_configure 30",
                                "srm_row_tracker_configure",
                                "population_update_set_point 0",
                                "population_send_population 0",
                                "down_force_apply_config",
                                "configure_check KalvornAdvancedAppliedForceTest",
                                "configure_check KalvornAppliedForceTest",
                                "configure_check KalvornVoltageCurrentTest",
                                "kdose_flow_configure",
                                "srm_events_clear_popup_once 1007"};

Calls chain_calls(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct ChainFlags {
  int32_t comm_reset_pending;
  int32_t field_changed;
  int32_t reset_all_pending;
  int32_t tk_reset_pending;
  int32_t field_map_restart_request;
  int32_t config_received;
};

struct ChainCase {
  const char* name;
  int32_t type;
  Calls calls;
  ChainFlags flags;
  std::vector<std::string> reset_lines;
};

class CommandChainTest : public CommandHandlerTest {
 protected:
  void SetUp() override {
    CommandHandlerTest::SetUp();
    veltrin::config::PlanterConfig config;
    config.mutable_crop()->Add();
    services.set_config(config);
    services.data.selected_field.mutable_field()->set_uuid("field-uuid-1");
    services.data.selected_field.mutable_field()->set_number("17");
    // Start with every flag down so that each case shows what it sets.
    state.reset_all_pending = 0;
    state.field_map_restart_request = 0;
  }
  // A packet of the type with a configuration of its own where the type carries one.
  void* packet_of(int32_t type) {
    if (type == PROC_CMD_SYSTEM_COMMAND) {
      auto* packet = new_command<SystemCommandPacket>(type);
      packet->command.set_reset_modules(true);
      return packet;
    }
    if (data_proc_packet_carries_config(type)) {
      auto* packet = new_command<DataProcConfigPacket>(type);
      packet->config = veltrin::config::ConfigRef::make_default();
      packet_config = packet->config.shared_config();
      return packet;
    }
    return new_command<DataProcValuesPacket<0>>(type);
  }

  std::shared_ptr<const veltrin::config::PlanterConfig> packet_config;
};

TEST_F(CommandChainTest, EachEntryRunsItsLinkAndEveryLaterOne) {
  const std::string user_reset = "RESET: COMM_IN_RESET initiated due to PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET";
  const std::string system_reset = "RESET: COMM_IN_RESET initiated due to PROC_CMD_SYSTEM_COMMAND";
  const std::string tk_reset = "RESET: TK reset triggered due to PROC_CMD";
  const std::vector<ChainCase> cases = {
      {"system command with reset",
       PROC_CMD_SYSTEM_COMMAND,
       chain_calls({{"srm_events_reset", "reload_thread_config", "field_summary_refresh_config"},
                    kChainTestsLink,
                    {"field_summary_set_config"},
                    kChainConfigLink}),
       {1, 0, 1, 1, 1, 1},
       {system_reset, tk_reset}},
      {"user reset",
       PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET,
       chain_calls({kChainInstall,
                    {"srm_events_reset", "reload_thread_config", "field_summary_refresh_config"},
                    kChainTestsLink,
                    {"field_summary_set_config"},
                    kChainConfigLink}),
       {1, 0, 1, 1, 1, 1},
       {user_reset, tk_reset}},
      {"field change",
       PROC_CMD_CHANGE_FIELD,
       chain_calls(
           {{"reload_thread_config", "publish FieldMapFieldChangeEvent field-uuid-1", "field_summary_refresh_config"},
            kChainTestsLink,
            kChainConfigLink}),
       {0, 1, 1, 1, 1, 1},
       {tk_reset}},
      {"configuration with tests",
       PROC_CMD_CHANGE_CONFIG_WITH_TESTS,
       chain_calls({kChainInstall, kChainTestsLink, {"field_summary_set_config"}, kChainConfigLink}),
       {0, 0, 1, 1, 1, 1},
       {tk_reset}},
      {"configuration with TK reset",
       PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET,
       chain_calls({kChainInstall, {"field_summary_set_config"}, kChainConfigLink}),
       {0, 0, 1, 1, 1, 1},
       {tk_reset}},
      {"configuration",
       PROC_CMD_CHANGE_CONFIG,
       chain_calls({kChainInstall, {"field_summary_set_config"}, kChainConfigLink}),
       {0, 0, 0, 0, 1, 1},
       {}},
      {"field-map restart only", PROC_CMD_RESTART_FIELD_MAP, {}, {0, 0, 0, 0, 1, 0}, {}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    state = CommandState();
    SetUp();
    ScopedOption reset(opt::d_reset, 1);
    commands = DataProcCommands();
    commands.handle(packet_of(c.type), state, services);
    EXPECT_EQ(services.take_calls(), c.calls);
    EXPECT_EQ(state.comm_reset_pending, c.flags.comm_reset_pending);
    EXPECT_EQ(state.field_changed, c.flags.field_changed);
    EXPECT_EQ(state.reset_all_pending, c.flags.reset_all_pending);
    EXPECT_EQ(state.tk_reset_pending, c.flags.tk_reset_pending);
    EXPECT_EQ(state.field_map_restart_request, c.flags.field_map_restart_request);
    EXPECT_EQ(state.config_received, c.flags.config_received);
    EXPECT_EQ(take_log_line_texts(), c.reset_lines);
    if (data_proc_packet_carries_config(c.type)) {
      EXPECT_EQ(services.installed.shared_config().get(), packet_config.get());
    }
  }
}

TEST_F(CommandChainTest, ResetLinesNeedTheirOptions) {
  struct ResetOptions {
    int reset;
    int detailed;
    std::size_t lines;
  };
  for (const ResetOptions& options : {ResetOptions{1, 0, 2}, ResetOptions{0, 1, 2}, ResetOptions{0, 0, 0}}) {
    ScopedOption reset(opt::d_reset, options.reset);
    ScopedOption detailed(opt::d_detailed_log, options.detailed);
    commands.handle(packet_of(PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET), state, services);
    EXPECT_EQ(take_log_line_texts().size(), options.lines);
  }
}

TEST_F(CommandChainTest, SystemCommandSetsItsModeBeforeTheChainAndInstallsNoConfiguration) {
  auto* packet = new_command<SystemCommandPacket>(PROC_CMD_SYSTEM_COMMAND);
  packet->command.set_reset_modules(false);  // presence counts, not the value
  packet->command.set_system_mode(2);
  commands.handle(packet, state, services);
  const Calls calls = services.take_calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "system_info_set_system_mode 2");
  EXPECT_EQ(calls[1], "srm_events_reset");
  EXPECT_EQ(calls[2], "reload_thread_config");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "set_thread_config"), 0);
  EXPECT_EQ(state.field_map_restart_request, 1);
}

TEST_F(CommandChainTest, SystemCommandWithoutResetDoesOnlyItsOwnWork) {
  auto* packet = new_command<SystemCommandPacket>(PROC_CMD_SYSTEM_COMMAND);
  packet->command.set_demo_mode_enabled(true);
  commands.handle(packet, state, services);
  EXPECT_EQ(services.take_calls(), Calls{"system_info_set_demo_mode 1"});
  EXPECT_EQ(state.field_map_restart_request, 0);
  EXPECT_EQ(state.comm_reset_pending, 0);
}

TEST_F(CommandChainTest, FieldChangeInSecondConfigurationModeKeepsTheFullReset) {
  state.system_mode = 1;
  commands.handle(packet_of(PROC_CMD_CHANGE_FIELD), state, services);
  EXPECT_EQ(state.reset_all_pending, 0);
  EXPECT_EQ(state.tk_reset_pending, 1);
  EXPECT_EQ(state.field_map_restart_request, 1);
}

// The selection the store gives each reload, the command and what the
// summary then follows, in the orders the field command and the new
// configuration reach the thread.
TEST_F(CommandChainTest, TheSummaryFollowsTheSelectedFieldInEitherOrderOfCommandAndConfiguration) {
  struct Step {
    int32_t type;
    const char* store_field;
    bool field_change;  // announced to the field-map writer and the summary loaded
  };
  struct OrderCase {
    const char* name;
    std::vector<Step> steps;
  };
  const OrderCase cases[] = {
      {"configuration, then the field command",
       {{PROC_CMD_CHANGE_CONFIG, "B", true}, {PROC_CMD_CHANGE_FIELD, "B", true}, {PROC_CMD_CHANGE_CONFIG, "B", false}}},
      {"field command before the store has the selection",
       {{PROC_CMD_CHANGE_FIELD, "A", true}, {PROC_CMD_CHANGE_CONFIG_WITH_TESTS, "B", true},
        {PROC_CMD_CHANGE_CONFIG, "B", false}}},
      {"field command, then the configuration",
       {{PROC_CMD_CHANGE_FIELD, "B", true}, {PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET, "B", false}}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    services.summary_field = "A";
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.type);
      state.field_changed = 0;
      services.data.selected_field.mutable_field()->set_uuid(step.store_field);
      commands.handle(packet_of(step.type), state, services);
      const Calls calls = services.take_calls();
      const auto has = [&calls](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
      };
      EXPECT_EQ(has(std::string("publish FieldMapFieldChangeEvent ") + step.store_field), step.field_change);
      EXPECT_EQ(has("field_summary_refresh_config"), step.field_change);
      EXPECT_EQ(has("field_summary_set_config"), !step.field_change);
      EXPECT_EQ(state.field_changed, step.field_change ? 1 : 0);
      EXPECT_EQ(services.field_summary_uuid(), step.store_field);
    }
  }
}

TEST_F(CommandChainTest, DemoConfigurationFollowsTheDemoFlagAndTheFieldNumber) {
  struct DemoStep {
    bool demo;
    const char* number;
    bool loads;
  };
  const DemoStep steps[] = {
      {false, "17", false},  // demo stays off
      {true, "17", true},    // demo switched on
      {true, "17", false},   // same field
      {true, "18", true},    // another field while in demo
      {false, "19", true},   // demo switched off
      {false, "20", false},  // another field without demo
  };
  for (const DemoStep& step : steps) {
    SCOPED_TRACE(step.number);
    services.demo = step.demo;
    services.data.selected_field.mutable_field()->set_number(step.number);
    commands.handle(packet_of(PROC_CMD_CHANGE_FIELD), state, services);
    const Calls calls = services.take_calls();
    const auto loads = std::count_if(calls.begin(), calls.end(),
                                     [](const std::string& call) { return call.starts_with("load_demo_config"); });
    EXPECT_EQ(loads, step.loads ? 1 : 0);
    if (step.loads) {
      const char* expected = step.demo ? "load_demo_config 1" : "load_demo_config 0";
      EXPECT_NE(std::find(calls.begin(), calls.end(), expected), calls.end());
    }
    EXPECT_EQ(state.current_field_number, step.number);
    EXPECT_EQ(state.demo_mode_copy, step.demo ? 1 : 0);
  }
}

TEST_F(CommandChainTest, AMountingOrientationChangeLetsItsPopupShowAgainOnce) {
  const auto notifications = [&] {
    const Calls calls = services.take_calls();
    return std::count(calls.begin(), calls.end(), "srm_events_clear_popup_once 1007");
  };
  commands.handle(packet_of(PROC_CMD_CHANGE_CONFIG), state, services);
  EXPECT_EQ(notifications(), 1);
  commands.handle(packet_of(PROC_CMD_CHANGE_CONFIG), state, services);
  EXPECT_EQ(notifications(), 0);
  veltrin::config::PlanterConfig config;
  config.mutable_pdm()->set_pdm_mounting_orientation(veltrin::config::PlanterConfig::PDM::PDM_MOUNT_FUSES_LEFT);
  services.set_config(config);
  commands.handle(packet_of(PROC_CMD_CHANGE_CONFIG), state, services);
  EXPECT_EQ(notifications(), 1);
}

}  // namespace
