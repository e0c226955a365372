// The data communication thread: runs the module buses and takes commands
// (comm_in_ packets) from the other threads.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

StopFlag& data_comm_stop_flag();
void data_comm_thread_request_stop();
gpointer data_comm_thread(gpointer);
