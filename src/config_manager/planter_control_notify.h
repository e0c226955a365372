// Asks the planter control thread to apply its configuration again and to
// reread its debug switches, by sending it the selected field once more.
#pragma once

#include "debuglog/debug_log_writer.h"

void notify_planter_control_config();

// The debug log writer's listener: a switch of the detailed system log is
// told to the planter control thread, and its state to the GUI once it is
// on and once its file is closed.
void announce_detailed_log_change(DetailedLogChange change);
