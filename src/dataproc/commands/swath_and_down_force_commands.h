// PROC_CMD_SWATH_COMMAND and PROC_CMD_DOWN_FORCE_COMMAND: the swath mode
// and section planting states, and the down-force control's enable, hold,
// zeroing and per-row load sensor requests.
#pragma once

#include <cstdint>

namespace veltrin::protobuf {
class SwathCommand;
class DownForceCommand;
}  // namespace veltrin::protobuf

class CommandServices;

void handle_swath_command(const veltrin::protobuf::SwathCommand& command, CommandServices& services);

// Rows at or beyond num_rows are skipped.
void handle_down_force_command(const veltrin::protobuf::DownForceCommand& command, uint32_t num_rows,
                               CommandServices& services);
