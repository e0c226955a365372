// The commands about the current field: the field change, the deletion of
// the field's log files, and the choice of the simulation file. Names from
// the field record are joined to a folder only when they are plain file
// names; a refused name is logged and nothing is done with it.
#pragma once

#include <optional>
#include <string>

#include "comm/link/data_comm.h"
#include "packets/comm_in_field_change.h"

namespace Comm {

// "./data" joined with the field's own folder (its uuid); "./data" without a field;
// nothing when the folder name is refused.
std::optional<std::string> field_folder_path(const DataComm& comm);

// Takes "./simdata/sim_<field name>.dat" when it exists, else no file, and
// hands the choice to the GPS units.
void choose_simulation_file(DataComm& comm);

void handle_field_change(DataComm& comm, const ThreadComm::comm_in_field_change& command);

// Removes the field's "pam_log.log" and its Lintrel log files.
void delete_field_logs(DataComm& comm);

}  // namespace Comm
