/*
 * Wraps commands in data-processing packets and posts them to that inbox. A packet is created,
 * filled in and posted last, and nothing here touches it after the post. post_tank_level builds
 * its message locally and goes through post_system_command.
 */
#include "gui/sections/core/section_commands.h"

#include "ConnectCommands.pb.h"
#include "packets/data_proc_packets.h"
#include "packets/swath_section_status.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

void post_variable_rate_command(const veltrin::protobuf::VariableRateCommand& command) {
  auto* packet = new_data_proc_command_packet<VariableRateCommandPacket>();
  packet->command = command;
  ThreadComm::data_proc_in_post(packet);
}

void post_swath_command(const veltrin::protobuf::SwathCommand& command) {
  auto* packet = new_data_proc_command_packet<SwathCommandPacket>();
  packet->command = command;
  ThreadComm::data_proc_in_post(packet);
}

void post_swath_mode(int32_t mode) {
  auto* packet = new_data_proc_command_packet<SwathCommandPacket>();
  // Sets the mode alone and leaves the section list empty, unlike post_manual_swath_all_on.
  packet->command.set_new_swath_mode(static_cast<uint32_t>(mode));
  ThreadComm::data_proc_in_post(packet);
}

void post_manual_swath_all_on() {
  auto* packet = new_data_proc_command_packet<SwathCommandPacket>();
  packet->command.set_new_swath_mode(static_cast<uint32_t>(kControlModeManual));
  // Adds one true per status entry, kSwathStatusEntries in all, however many sections the planter
  // is set up with.
  for (int i = 0; i < kSwathStatusEntries; ++i) packet->command.add_section_planting(true);
  ThreadComm::data_proc_in_post(packet);
}

void post_system_command(const veltrin::protobuf::SystemCommand& command) {
  auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
  packet->command = command;
  ThreadComm::data_proc_in_post(packet);
}

void post_tank_level(int32_t product, double gallons) {
  veltrin::protobuf::SystemCommand command;
  // The entry belongs to command, which is copied into the packet before it goes out of scope.
  auto* entry = command.add_set_counter();
  entry->set_counter(veltrin::protobuf::SystemCommand::LIQUID_PRODUCT_TANK_LEVEL);
  entry->set_index(static_cast<uint32_t>(product));
  entry->set_value(gallons);
  post_system_command(command);
}

}  // namespace Gui
