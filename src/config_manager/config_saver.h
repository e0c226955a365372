// ConfigSaver: the save guard of the setters outside the change-set path.
// Nested scopes on one thread turn their save requests into one save, made
// by the outermost scope: an inner save() only notes the request, and an
// outermost scope that ends with a request still noted saves then (with a
// warning line). Scopes on different threads never interact. save() blocks
// until the manager has saved; never use it on the manager thread.
#pragma once

namespace ThreadComm {

class ConfigSaver {
 public:
  // The calling thread's state; it lives as long as the thread.
  struct ThreadState {
    int nesting = 0;
    bool pending = false;
    bool publish_pending = false;
  };

  ConfigSaver();
  ~ConfigSaver();
  ConfigSaver(const ConfigSaver&) = delete;
  ConfigSaver& operator=(const ConfigSaver&) = delete;

  // Inner scope: notes the request and returns true. Outermost scope: saves
  // through the manager, then announces the selected field when that was
  // deferred; returns the save's success.
  bool save();

  // Defers the announcement of the selected field to the next real save.
  static void request_publish();
  // Makes the calling thread's deferred announcement, if any; for a thread
  // that saves by other means than save().
  static void announce_deferred_selection();

  static ThreadState& thread_state();
};

}  // namespace ThreadComm
