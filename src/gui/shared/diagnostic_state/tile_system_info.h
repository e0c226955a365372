// The system information values the tiles read from the GUI's copy of the
// record: the presence bits of the down-force system, the row drives, the
// vacuum control module, the insecticide drives, the PDM, the flow reducer
// and the blower control (bit 0 configured, bit 1 detected), and the state
// of the down-force module.
#pragma once

#include <cstdint>

struct system_info_data;

namespace Gui {

uint8_t down_force_present_bits(const system_info_data& info);
uint8_t section_drive_bits(const system_info_data& info);
uint8_t ccs_wm_present_bits(const system_info_data& info);
uint8_t insecticide_present_bits(const system_info_data& info);
uint8_t pdm_present_bits(const system_info_data& info);
// Bit 0: the flow reducer is present; bit 1: its values are valid.
uint8_t flow_reducer_bits(const system_info_data& info);
// Bit 0: blower control is present; bit 1: the blower pressures are valid.
uint8_t blower_bits(const system_info_data& info);
// The down-force module works (state 1).
bool down_force_module_active(const system_info_data& info);
// The configuration expects the down-force module.
bool down_force_module_online(const system_info_data& info);
// The planting demonstration can be switched on.
bool demo_available(const system_info_data& info);
// The down-force control figures hold: the module works, or it is expected
// outside the demonstration, or the system is configured or detected.
bool down_force_control_available(const system_info_data& info);
// The presence bits of the planter control system.
uint8_t planter_control_present_bits(const system_info_data& info);
// The row drives answer: their detected bit while they are configured or
// detected, else the first Lintrel module is active.
bool row_drives_reachable(const system_info_data& info);
// The PDM's feature byte has bit 0, or bits 1 and 2 together: the downforce
// setup shows the PDM mounting buttons.
bool pdm_mounting_shown(const system_info_data& info);

}  // namespace Gui
