// The loop of a worker thread that so far only takes packets from its
// inbox: wait for the next packet (the wait paces the loop), release it,
// and end once the stop flag is set. Inboxes whose packets hold objects
// pass their own release function.
#pragma once

#include "thread_comm/message_pool.h"
#include "thread_comm/stop_flag.h"

template <typename WaitPop, typename Release = void (*)(void*)>
void drain_inbox_until_stopped(StopFlag& stop, WaitPop wait_pop, Release release = &release_packet) {
  while (!stop.requested()) {
    if (void* packet = wait_pop()) release(packet);
  }
}
