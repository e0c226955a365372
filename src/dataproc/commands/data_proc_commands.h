// The commands of the data processing thread: each cycle hands at most one
// command packet to DataProcCommands::handle, which acts on it by its type
// and releases it. The configuration commands share one chain of links
// (8, 2, 1, 4, 3, 5, 7): each enters at its own link and runs every later
// one.
#pragma once

#include <cstdint>

#include "dataproc/commands/command_services.h"

class DataProcCommands {
 public:
  // Handles the packet and releases it; an unknown type is logged.
  void handle(void* packet, CommandState& state, CommandServices& services);

 private:
  void run_chain(int32_t type, void* packet, CommandState& state, CommandServices& services);
  void handle_config_link(int32_t type, CommandState& state, CommandServices& services);
  void handle_other(int32_t type, void* packet, CommandState& state, CommandServices& services);

  // The PDM's mounting orientation as last seen by the chain (none at start).
  int32_t mounting_orientation_ = -1;
};
