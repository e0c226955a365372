// The data processing thread: turns module data and commands into planting
// state, alerts and GUI data.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

// Hardware platform and version numbers of the display, set by start-up.
extern int hardware_platform;
extern int hardware_version;

StopFlag& data_proc_stop_flag();
void data_proc_thread_request_stop();
gpointer data_proc_thread(gpointer);
