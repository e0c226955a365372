// PROC_CMD_VARIABLE_RATE_COMMAND: mode and manual-rate changes for the
// seeding, Lintrel liquid, sidedress liquid, kDose and insecticide rate
// controls that the command's vr_type names (VR_TYPE_ALL when absent), and
// the auto-load quick start.
#pragma once

namespace veltrin::protobuf {
class VariableRateCommand;
}  // namespace veltrin::protobuf

class CommandServices;

void handle_variable_rate_command(const veltrin::protobuf::VariableRateCommand& command, CommandServices& services);
