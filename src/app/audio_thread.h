// The audio thread: plays key-press, alert and alarm sounds.
#pragma once

#include <glib.h>

#include "thread_comm/stop_flag.h"

StopFlag& audio_stop_flag();
void audio_thread_request_stop();
gpointer audio_thread(gpointer);
