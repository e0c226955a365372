// The members of the data processing thread's state that the module event
// handlers read and write, and what every handler is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Comm {
struct GpsFix;
}
namespace veltrin::event {
class FieldMapLegacyDataEvent;
class FieldMapSidedressDataEvent;
}  // namespace veltrin::event
class ModuleEventServices;
class StatusOutputs;
struct PlanterLiftState;

inline constexpr std::size_t kModuleEventLocationBytes = 928;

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

  // GPS, location and planter state.
  int32_t& reset_row_data_pending;
  int32_t& reset_population_pending;
  int32_t& last_gps_time_s;  // whole seconds as a 32-bit unsigned value; 0 until the first
  Comm::GpsFix& position;    // the last fix that began a GPS second
  int32_t& new_position;
  std::array<uint8_t, kModuleEventLocationBytes>& planter_location;
  uint8_t& incab_switches;
  int64_t& last_planting_time_us;
  int64_t& record_time_us;
  // Of largest magnitude since the 1 s task last read it.
  int16_t& srm_forward_acceleration;
  PlanterLiftState& lift_state;
  std::shared_ptr<veltrin::event::FieldMapLegacyDataEvent>& legacy_record;
  std::shared_ptr<veltrin::event::FieldMapSidedressDataEvent>& sidedress_record;
};

struct ModuleEventContext {
  ModuleEventServices& services;
  StatusOutputs& outputs;
  const ModuleEventState& state;
};
