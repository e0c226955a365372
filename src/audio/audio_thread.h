// The audio thread: the only thread that plays or records sound. It runs
// the packets posted to the audio inbox one at a time and repeats the alert
// or alarm sound while their repetition is on.
#pragma once

#include <glib.h>

#include "audio/audio_device.h"
#include "thread_comm/stop_flag.h"

StopFlag& audio_stop_flag();
void audio_thread_request_stop();
bool audio_thread_stop_requested();

// The thread body on the given device; returns once the stop flag is set.
// Packets not yet handled then are left.
void run_audio_thread(AudioDevice& device);

// The thread entry: run_audio_thread on system_audio_device().
gpointer audio_thread(gpointer);
