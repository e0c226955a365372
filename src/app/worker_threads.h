// Starting the worker threads in their fixed order and stopping and joining
// them in theirs, while the GTK thread keeps serving its main context.
#pragma once

#include <glib.h>

// Creates one thread; g_thread_try_new unless a test replaces it.
using ThreadCreator = GThread* (*)(const gchar* name, GThreadFunc body, gpointer data, GError** error);

// 1 when every worker thread was created, 0 on the first failure.
int start_threads(ThreadCreator create = g_thread_try_new);

// Asks every worker to end and joins them one by one. Threads that were
// never created are skipped, so this also cleans up after a failed start.
void stop_threads();

// Waits until the thread has ended while serving the default main context
// (one iteration at least every 50 ms); call on the GTK thread holding the
// GDK lock, which it holds again after. The join runs on a thread of its
// own made by create; when that cannot be made, the failure is logged and
// the thread is not joined.
void create_joiner_thread(GThread* thread, ThreadCreator create = g_thread_try_new);
