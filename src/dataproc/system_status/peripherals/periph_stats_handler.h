// The peripheral statistics packets: every report entry into its module's
// entry of the system information record, then the consequences of
// firmware updates (system status, system mode, field-map stop, the jump
// to the system status window).
#pragma once

#include <cstdint>
#include <span>

class DiagJump;
class LnmLiquidState;
class PeripheralCheckHooks;
class StatusOutputs;
struct system_info_data;

struct PeriphStatsTargets {
  system_info_data& record;
  StatusOutputs& outputs;
  PeripheralCheckHooks& hooks;
  DiagJump& diag_jump;
  LnmLiquidState& lnm_state;
};

// body: the whole packet (header, entry count at 16, entries from 20); a
// count beyond what the body holds is cut to it. Sets *field_map_stop to 1
// when an update of a connector, the CPM, an SRM or the IC2 begins.
void process_basic_periph_stats(std::span<const uint8_t> body, PeriphStatsTargets targets, int32_t* field_map_stop,
                                int64_t now_us);
void process_rs485_periph_stats(std::span<const uint8_t> body, PeriphStatsTargets targets, int32_t* field_map_stop,
                                int64_t now_us);
