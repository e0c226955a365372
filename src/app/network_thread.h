// The network thread: one turn of the network state machine per second.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

StopFlag& network_stop_flag();
void network_thread_request_stop();
gpointer network_thread(gpointer);
