/*
 * Ends the process with a logged text, unless a hook is installed to take the text; a mutex guards
 * the hook.
 */
#include "comm/link/fatal_stop.h"

#include <glib.h>

#include <cstdlib>
#include <mutex>
#include <utility>

namespace Comm {
namespace {

std::mutex& fatal_hook_mutex() {
  static std::mutex mutex;
  return mutex;
}

FatalStopHook& installed_fatal_hook() {
  static FatalStopHook hook;
  return hook;
}

}  // namespace

void fatal_stop(const std::string& text) {
  // The hook is copied under the lock and called after its release, so a hook may call
  // set_fatal_stop_hook without deadlock.
  FatalStopHook hook;
  {
    std::lock_guard<std::mutex> lock(fatal_hook_mutex());
    hook = installed_fatal_hook();
  }
  if (hook) {
    hook(text);
    return;
  }
  g_log(nullptr, G_LOG_LEVEL_CRITICAL, "%s", text.c_str());
  std::exit(1);
}

void set_fatal_stop_hook(FatalStopHook hook) {
  std::lock_guard<std::mutex> lock(fatal_hook_mutex());
  installed_fatal_hook() = std::move(hook);
}

}  // namespace Comm
