/*
 * Turns swath and down-force commands into service calls. Optional fields act only when present,
 * and a value out of range is skipped without stopping the rest of the command.
 */
#include "dataproc/commands/swath_and_down_force_commands.h"

#include <algorithm>
#include <span>

#include "ConnectCommands.pb.h"
#include "dataproc/commands/command_bounds.h"
#include "dataproc/commands/command_services.h"
#include "packets/data_proc_packets.h"

namespace {

constexpr int kSwathSectionsMax = 54;

}  // namespace

void handle_swath_command(const veltrin::protobuf::SwathCommand& command, CommandServices& services) {
  constexpr int32_t kSwathCommand = PROC_CMD_SWATH_COMMAND;
  if (command.has_new_swath_mode() &&
      command_entry_in_range(kSwathCommand, "new_swath_mode", command.new_swath_mode(), kCommandSwathModeMax)) {
    services.swath_control_set_mode(command.new_swath_mode());
  }
  const int count = command.section_planting_size();
  // An index with exactly one state sets that section. Two or more states set the sections from
  // the first on, and the index is ignored. One state without an index does nothing.
  if (command.has_section_index() && count == 1) {
    if (command_entry_in_range(kSwathCommand, "section_index", command.section_index(), kCommandRowSectionMax)) {
      services.swath_control_set_section(static_cast<int32_t>(command.section_index()), command.section_planting(0));
    }
  } else if (count >= 2) {
    const bool* planting = command.section_planting().data();
    // A list of 60 states is cut to 54, and one of 12 is passed whole. The span points into the
    // command, so it is valid only during the call.
    services.swath_control_set_all_sections(
        std::span<const bool>(planting, static_cast<std::size_t>(std::min(count, kSwathSectionsMax))));
  }
}

void handle_down_force_command(const veltrin::protobuf::DownForceCommand& command, uint32_t num_rows,
                               CommandServices& services) {
  if (command.has_enable_control()) services.down_force_enable(command.enable_control());
  // Presence alone triggers the hold and zeroing requests; their values are not read.
  if (command.has_issue_hold_request()) services.down_force_hold_request();
  if (command.has_auto_zero_all_load_sensors()) services.down_force_set_zero_offsets();
  // Widened to 64 bits before the subtraction, so 0 rows gives -1 instead of wrapping round to
  // 4294967295.
  const int64_t last_row = std::min<int64_t>(kCommandRowMax, static_cast<int64_t>(num_rows) - 1);
  for (const auto& row : command.row()) {
    if (!row.has_planter_row()) continue;
    if (!command_entry_in_range(PROC_CMD_DOWN_FORCE_COMMAND, "planter_row", row.planter_row(), last_row)) continue;
    const auto planter_row = static_cast<int32_t>(row.planter_row());
    if (row.has_load_sensor_zero_offset()) {
      services.down_force_set_row_zero_offset(planter_row, row.load_sensor_zero_offset());
    }
    if (row.has_stop_ignoring_load_sensor() && row.stop_ignoring_load_sensor()) {
      services.down_force_stop_ignoring_row(planter_row);
    }
  }
}
