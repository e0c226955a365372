#include "app/audio_thread.h"

#include "thread_comm/thread_inboxes.h"
#include "thread_comm/worker_loop.h"

StopFlag& audio_stop_flag() {
  static StopFlag flag;
  return flag;
}

void audio_thread_request_stop() { audio_stop_flag().request(); }

gpointer audio_thread(gpointer) {
  drain_inbox_until_stopped(audio_stop_flag(), ThreadComm::audio_in_wait_pop);
  return nullptr;
}
