// The texts of the backup and restore screen drawn from the transfer
// state: the status line, the status detail and the row of one backup set.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "packets/gui_result_packets.h"

namespace Gui {

// Whether the transfer state is a backup or restore at work (10, 11, 13 to 16).
bool backup_or_restore_running(int32_t state);
// "Status", the running job, or the time of the last check as local
// "%I:%M %p" while it is less than 86,401 s before now_s.
std::string backup_status_line(const FieldMapTransferState& state, int64_t now_s);
// What the driver is doing, or the last check's sentence.
std::string backup_status_detail(const FieldMapTransferState& state);
// Name, field folders, newest modification ("%m/%d/%Y" local, "n/a" below
// 1) and size in KB (bytes / 1000).
std::array<std::string, 4> backup_set_row(const BackupSetInfo& set);

}  // namespace Gui
