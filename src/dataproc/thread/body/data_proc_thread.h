// The data processing thread: turns module data and commands into planting
// state, alerts and GUI data.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

// Hardware platform and version numbers of the display, set by start-up.
extern int hardware_platform;
extern int hardware_version;

StopFlag& data_proc_stop_flag();

// At the thread's start: runs the start-up pass of the registered
// initializers, asks once for a compressor pass, and with
// enable_decompression unpacks the packed field maps of "./data".
void start_field_map_services();
// At the thread's end: runs the shut-down pass of the initializers, then
// wakes and joins the field-map job threads.
void stop_field_map_services();

// Any thread: the thread ends after the cycle under way.
void data_proc_request_stop();
gpointer data_proc_thread(gpointer);
