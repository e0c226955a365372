/*
 * Runs the audio worker's loop until the stop flag is set. Each turn waits for a packet only when
 * none is queued, handles at most one, then checks the repetitions, so these get their chance
 * between queued packets too.
 */
#include "audio/audio_thread.h"

#include "audio/audio_worker.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

StopFlag& audio_stop_flag() {
  static StopFlag flag;
  return flag;
}

void audio_thread_request_stop() { audio_stop_flag().request(); }

bool audio_thread_stop_requested() { return audio_stop_flag().requested(); }

void run_audio_thread(AudioDevice& device) {
  // Leaving the function destroys the worker, which finishes a recording in progress.
  AudioWorker worker(device, system_clock_source());
  // One packet per turn; an empty inbox ends a turn after the inbox's wait.
  while (!audio_thread_stop_requested()) {
    if (!worker.has_queued()) {
      if (void* packet = ThreadComm::audio_in_wait_pop()) worker.take_packets(packet);
    }
    if (worker.has_queued()) worker.handle_next();
    worker.repeat_due_sound();
  }
  debug_printf(DLOG_TS "Shutting down audio thread...\n", get_current_time_us());
}

gpointer audio_thread(gpointer) {
  run_audio_thread(system_audio_device());
  return nullptr;
}
