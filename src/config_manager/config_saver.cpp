// The per-thread save guard.
#include "config_manager/config_saver.h"

#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_manager.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace ThreadComm {

// Keeps one nesting count and two flags per thread in a thread_local, so guards on different
// threads need no lock. Inner scopes set flags; the outermost save() or destructor acts on them.
ConfigSaver::ThreadState& ConfigSaver::thread_state() {
  thread_local ThreadState state;
  return state;
}

ConfigSaver::ConfigSaver() { ++thread_state().nesting; }

ConfigSaver::~ConfigSaver() {
  ThreadState& state = thread_state();
  const bool outermost = state.nesting == 1;
  // Lowered before save() runs, which then sees 0 and really saves instead of noting the request
  // again.
  --state.nesting;
  if (!outermost || !state.pending) return;
  debug_printf(DLOG_TS "ConfigSaver was instantiated but save() was not called. Saving now.\n", get_current_time_us());
  save();
}

bool ConfigSaver::save() {
  ThreadState& state = thread_state();
  if (state.nesting > 1) {
    state.pending = true;
    return true;
  }
  // Cleared before the request, so the destructor does not retry a failed save.
  state.pending = false;
  const bool saved = config_request_save().ok;
  announce_deferred_selection();
  return saved;
}

void ConfigSaver::announce_deferred_selection() {
  ThreadState& state = thread_state();
  if (!state.publish_pending) return;
  state.publish_pending = false;
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->publish_selected_field(false);
}

void ConfigSaver::request_publish() { thread_state().publish_pending = true; }

}  // namespace ThreadComm
