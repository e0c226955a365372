// Fibers over Linux user contexts: flows of control with stacks of their own
// that threads switch between by hand. A thread first becomes a fiber itself
// (convert_thread_to_fiber), then switches to others; a fiber left on one
// thread may be resumed on another, and it takes its C++ exception state
// (caught and uncaught exceptions) with it.
//
// A function that is running when its fiber moves to another thread goes on
// there, but the compiler assumes a function stays on one thread: it may
// keep, across the switch, the address of a thread_local variable or of
// errno, or pthread_self(), all computed on the thread it left. Such a
// function must not use those on both sides of a switch.
//
// Under AddressSanitizer each switch tells the sanitizer which stack runs.
#pragma once

#include <cstddef>

struct Fiber;

// Makes the calling thread's own flow of control a fiber holding data and
// returns it; null when the thread already runs a fiber.
Fiber* convert_thread_to_fiber(void* data);

// Ends the fiber the calling thread runs, which must be one that
// convert_thread_to_fiber made (it may since have moved to this thread):
// the thread runs on as a plain thread. False when it runs no such fiber.
bool convert_fiber_to_thread();

// A fiber that, once switched to, runs routine(argument) on a stack of
// stack_size bytes (0: 1 MiB). The routine must never return: it ends by
// switching away for good. Null when no stack could be had.
Fiber* create_fiber(std::size_t stack_size, void (*routine)(void* argument), void* argument);

// Frees a fiber create_fiber made; it must not be running on any thread.
void delete_fiber(Fiber* fiber);

// Leaves the calling thread's fiber where it stands and runs fiber on this
// thread; returns when some thread switches back to the fiber left. The
// calling thread must run a fiber, and fiber must not be running anywhere.
void switch_to_fiber(Fiber* fiber);

// The data of the fiber the calling thread runs: what convert_thread_to_fiber
// was given, null for a created fiber or on a thread that runs no fiber.
void* current_fiber_data();
