// The data logging thread: the one thread that opens, writes and closes the
// data log files, on the packets ThreadComm::LoggingFile posts to its inbox.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

StopFlag& data_logging_stop_flag();
void data_logging_request_stop();
bool data_logging_stop_requested();

// The thread body. After the stop request it still handles every packet
// posted before it, then closes every file.
gpointer data_logging_thread(gpointer);
