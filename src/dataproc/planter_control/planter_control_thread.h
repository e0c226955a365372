// The planter control thread: swath sections and rates from GPS position.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

StopFlag& planter_control_stop_flag();
void planter_control_thread_request_stop();
gpointer planter_control_thread(gpointer);
