// The data logging thread: writes the data log files of the other threads.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

StopFlag& data_logging_stop_flag();
void data_logging_request_stop();
gpointer data_logging_thread(gpointer);
