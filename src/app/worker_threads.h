// Starting the worker threads in their fixed order and stopping and joining
// them in theirs, while the GTK thread keeps serving its main context.
#pragma once

#include <glib.h>

// Creates one joinable thread; g_thread_try_new unless a test replaces it.
using ThreadCreator = GThread* (*)(const gchar* name, GThreadFunc body, gpointer data, GError** error);

// 1 when every worker thread was created, 0 on the first failure.
int start_threads(ThreadCreator create = g_thread_try_new);

// Asks every worker to end and joins them one by one. Threads that were
// never created are skipped, so this also cleans up after a failed start.
void stop_threads();

// Waits until the thread has ended while serving the default main context;
// call on the GTK thread holding the GDK lock, which it holds again after.
void create_joiner_thread(GThread* thread);
