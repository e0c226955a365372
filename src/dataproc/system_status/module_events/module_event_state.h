// The members of the data processing thread's state that the module event
// handlers read and write, and what every handler is given.
#pragma once

#include <array>
#include <cstdint>

class ModuleEventServices;
class StatusOutputs;

struct ModuleEventState {
  const int32_t& system_mode;
  // Requests the cycle carries out.
  int32_t& reset_all_pending;
  int32_t& tk_reset_pending;
  int32_t& field_map_stop_request;
  // Cleared by a ready report with reset.
  int32_t& comm_reset_pending;
  int32_t& field_changed;
  int64_t& last_ready_time_us;
  // Remote viewer: now minus the time of the last ready report.
  int64_t& master_time_offset_us;
  int32_t& loss_of_power_reported;
  // Per connector slot: notification 7 was seen; cleared with the loss of power flag.
  std::array<int32_t, 4>& slot_notices;
  int32_t& planter_control_status;
};

struct ModuleEventContext {
  ModuleEventServices& services;
  StatusOutputs& outputs;
  const ModuleEventState& state;
};
