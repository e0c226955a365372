#include "gui/window/gui_thread.h"

#include <gdk/gdk.h>
#include <glib.h>

#include <condition_variable>
#include <mutex>
#include <utility>

// GDK's thread lock is deprecated but is the lock this program installs.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Gui {

namespace {

// One call, on the caller's stack until the GTK thread has run it.
struct IdleRequest {
  const std::function<void()>* fn = nullptr;
  std::mutex mutex;
  std::condition_variable ran_cv;
  bool ran = false;
};

gboolean gui_idle_call(gpointer data) {
  auto* request = static_cast<IdleRequest*>(data);
  gdk_threads_enter();
  (*request->fn)();
  gdk_threads_leave();
  const std::lock_guard<std::mutex> lock(request->mutex);
  request->ran = true;
  request->ran_cv.notify_one();
  return FALSE;
}

gboolean gui_posted_call(gpointer data) {
  gdk_threads_enter();
  (*static_cast<std::function<void()>*>(data))();
  gdk_threads_leave();
  return FALSE;
}

void delete_posted_call(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void run_on_gui_thread(const std::function<void()>& fn) {
  if (g_main_context_is_owner(g_main_context_default())) {
    fn();
    return;
  }
  IdleRequest request;
  request.fn = &fn;
  std::unique_lock<std::mutex> lock(request.mutex);
  g_idle_add(gui_idle_call, &request);
  // A wake-up without the flag set is no answer.
  request.ran_cv.wait(lock, [&request] { return request.ran; });
}

void post_to_gui_thread(std::function<void()> fn) {
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, gui_posted_call, new std::function<void()>(std::move(fn)),
                  delete_posted_call);
}

}  // namespace Gui
