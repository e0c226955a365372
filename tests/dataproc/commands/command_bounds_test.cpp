// Indexes and modes outside their ranges, as the companion application may
// send them: the bad entry reaches no object and leaves one line, the good
// entries of the same command still act.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;
using VR = veltrin::protobuf::VariableRateCommand;

void* bounds_vr(const std::function<void(VR&)>& fill) {
  auto* packet = new_command<VariableRateCommandPacket>(PROC_CMD_VARIABLE_RATE_COMMAND);
  fill(packet->command);
  return packet;
}

void bounds_section(VR& command, uint32_t index, double rate) {
  auto* section = command.add_section();
  section->set_section_index(index);
  section->set_new_manual_rate(rate);
}

void* bounds_swath(const std::function<void(veltrin::protobuf::SwathCommand&)>& fill) {
  auto* packet = new_command<SwathCommandPacket>(PROC_CMD_SWATH_COMMAND);
  fill(packet->command);
  return packet;
}

void* bounds_down_force(std::initializer_list<uint32_t> rows) {
  auto* packet = new_command<DownForceCommandPacket>(PROC_CMD_DOWN_FORCE_COMMAND);
  for (const uint32_t row : rows) {
    auto* entry = packet->command.add_row();
    entry->set_planter_row(row);
    entry->set_stop_ignoring_load_sensor(true);
  }
  return packet;
}

std::string bounds_line(int type, const char* field, long long value) {
  return "data_proc command " + std::to_string(type) + ": " + field + " " + std::to_string(value) +
         " out of range, ignored";
}

struct BoundsCase {
  const char* name;
  std::function<void*()> packet;
  Calls calls;
  Lines lines;
  uint32_t num_rows = 16;
};

TEST(CommandBoundsTest, BadEntriesAreSkippedWithALine) {
  reset_options_to_defaults();
  take_log_lines();
  const BoundsCase cases[] = {
      {"VR mode beyond the modes",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_SEEDING);
           c.set_new_vr_mode(5);
           bounds_section(c, 0, 100.0);
         });
       },
       {"manual_vr_set 0 -1 100 gui"},
       {bounds_line(16, "new_vr_mode", 5)}},
      {"VR mode 4 is the last mode",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_KROTOR_INSECTICIDE);
           c.set_new_vr_mode(4);
         });
       },
       {"insecticide_set_mode 4"},
       {}},
      {"hybrid control mode",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_SEEDING);
           c.set_new_hybrid_control_mode(3);
         });
       },
       {},
       {bounds_line(16, "new_hybrid_control_mode", 3)}},
      {"seeding section beyond the serial drives",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_SEEDING);
           bounds_section(c, 10, 1.0);
           bounds_section(c, 9, 2.0);
         });
       },
       {"manual_vr_set 9 -1 2 gui"},
       {bounds_line(16, "section_index", 10)}},
      {"seeding tank",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_SEEDING);
           auto* section = c.add_section();
           section->set_tank_index(2);
           section->set_new_manual_rate(1.0);
         });
       },
       {},
       {bounds_line(16, "tank_index", 2)}},
      {"index far beyond 32 bits signed",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_SEEDING);
           bounds_section(c, 4294967295u, 1.0);
         });
       },
       {},
       {bounds_line(16, "section_index", 4294967295LL)}},
      {"Lintrel liquid section",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_LINTREL_LIQUID);
           bounds_section(c, 6, 1.0);
           bounds_section(c, 5, 2.0);
         });
       },
       {"liquid_set_manual_rate Lintrel 2"},
       {bounds_line(16, "section_index", 6)}},
      {"kDose product",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_KDOSE);
           c.set_kdose_product(2);
           c.set_new_vr_mode(2);
           bounds_section(c, 0, 1.0);
         });
       },
       {},
       {bounds_line(16, "kdose_product", 2)}},
      {"kDose section",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_KDOSE);
           c.set_kdose_product(0);
           bounds_section(c, 54, 1.0);
           bounds_section(c, 53, 2.0);
         });
       },
       {"kdose_flow_set_rate 53 0 2"},
       {bounds_line(16, "section_index", 54)}},
      {"insecticide section",
       [] {
         return bounds_vr([](VR& c) {
           c.set_vr_type(VR::VR_TYPE_KROTOR_INSECTICIDE);
           bounds_section(c, 54, 1.0);
         });
       },
       {},
       {bounds_line(16, "section_index", 54)}},
      {"swath mode",
       [] {
         return bounds_swath([](veltrin::protobuf::SwathCommand& c) {
           c.set_new_swath_mode(5);
           c.set_section_index(53);
           c.add_section_planting(true);
         });
       },
       {"swath_control_set_section 53 1"},
       {bounds_line(17, "new_swath_mode", 5)}},
      {"swath section",
       [] {
         return bounds_swath([](veltrin::protobuf::SwathCommand& c) {
           c.set_new_swath_mode(4);
           c.set_section_index(54);
           c.add_section_planting(true);
         });
       },
       {"swath_control_set_mode 4"},
       {bounds_line(17, "section_index", 54)}},
      {"down-force row at the row count",
       [] {
         return bounds_down_force({16, 15});
       },
       {"down_force_stop_ignoring_row 15"},
       {bounds_line(18, "planter_row", 16)}},
      {"down-force row beyond the record",
       [] {
         return bounds_down_force({54, 53});
       },
       {"down_force_stop_ignoring_row 53"},
       {bounds_line(18, "planter_row", 54)},
       60},
      {"system mode",
       [] {
         auto* packet = new_command<SystemCommandPacket>(PROC_CMD_SYSTEM_COMMAND);
         packet->command.set_system_mode(5);
         packet->command.set_demo_mode_enabled(false);
         return packet;
       },
       {"system_info_set_demo_mode 0"},
       {bounds_line(8, "system_mode", 5)}},
      {"tank level index",
       [] {
         auto* packet = new_command<SystemCommandPacket>(PROC_CMD_SYSTEM_COMMAND);
         for (const uint32_t index : {2u, 1u}) {
           auto* entry = packet->command.add_set_counter();
           entry->set_counter(veltrin::protobuf::SystemCommand::LIQUID_PRODUCT_TANK_LEVEL);
           entry->set_index(index);
           entry->set_value(250.5);
         }
         return packet;
       },
       {"counters_set_tank_level 1 250.5"},
       {bounds_line(8, "set_counter index", 2)}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCommandServices services;
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(c.num_rows);
    services.set_config(config);
    CommandState state;
    DataProcCommands().handle(c.packet(), state, services);
    EXPECT_EQ(services.take_calls(), c.calls);
    EXPECT_EQ(take_log_line_texts(), c.lines);
  }
}

}  // namespace
