// The swath command's one-section and list forms, and the down-force
// command's requests, each acting on field presence, in a fixed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace {

using Calls = std::vector<std::string>;

// Builds swath and down-force command messages, runs each through the handler and compares the
// recorded service calls. Because whole lists are compared, a missing, extra or reordered call
// fails the test. The swath cases vary the index and the number of values; the down-force test
// packs its requests into one message to check their order as well.
TEST(SwathCommandTest, OneValueNeedsAnIndexAndAListSetsSectionsFromZero) {
  reset_options_to_defaults();
  struct SwathCase {
    const char* name;
    bool has_index;
    int values;
    Calls calls;
  };
  const SwathCase cases[] = {
      {"index and one value", true, 1, {"swath_control_set_section 7 1"}},
      {"one value without index", false, 1, {}},
      {"list with index", true, 3, {"swath_control_set_all_sections 101"}},
      {"list without index", false, 2, {"swath_control_set_all_sections 10"}},
      {"list longer than the sections",
       false,
       60,
       {"swath_control_set_all_sections " + std::string(27, '1') + "0" + std::string(26, '1')}},
  };
  for (const SwathCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCommandServices services;
    CommandState state;
    auto* packet = new_command<SwathCommandPacket>(PROC_CMD_SWATH_COMMAND);
    if (c.has_index) packet->command.set_section_index(7);
    // Short lists alternate, so three values give 101. The 60-value list is true except at 27; the
    // expected text has 27 ones, a zero and 26 ones, 54 in all, so the last six values are
    // dropped.
    for (int i = 0; i < c.values; ++i) packet->command.add_section_planting(i % 2 == 0 || (c.values > 10 && i != 27));
    DataProcCommands().handle(packet, state, services);
    EXPECT_EQ(services.take_calls(), c.calls);
  }
  take_log_lines();
}

TEST(DownForceCommandTest, RequestsFollowFieldPresence) {
  reset_options_to_defaults();
  RecordingCommandServices services;
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(24);
  services.set_config(config);
  CommandState state;
  auto* packet = new_command<DownForceCommandPacket>(PROC_CMD_DOWN_FORCE_COMMAND);
  auto& command = packet->command;
  command.set_enable_control(false);
  // Hold and auto-zero are set to false and still expected to act, since their presence is the
  // request. The enable flag above is passed on by value, as 0.
  command.set_issue_hold_request(false);
  command.set_auto_zero_all_load_sensors(false);
  auto* both = command.add_row();
  both->set_planter_row(3);
  both->set_load_sensor_zero_offset(-1250);
  both->set_stop_ignoring_load_sensor(true);
  // Here the value does count: with false, row 4 produces no call at all.
  auto* still_ignored = command.add_row();
  still_ignored->set_planter_row(4);
  still_ignored->set_stop_ignoring_load_sensor(false);
  // An offset without a planter row has no target and is skipped; it must not land on row 0.
  auto* no_row = command.add_row();
  no_row->set_load_sensor_zero_offset(9);
  // The handler releases the packet, and command refers into it, so neither may be used after this
  // line.
  DataProcCommands().handle(packet, state, services);
  EXPECT_EQ(services.take_calls(),
            (Calls{"down_force_enable 0", "down_force_hold_request", "down_force_set_zero_offsets",
                   "down_force_set_row_zero_offset 3 -1250", "down_force_stop_ignoring_row 3"}));
  take_log_lines();
}

}  // namespace
