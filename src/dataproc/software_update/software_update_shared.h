// The update state shared by the listing, the start and the worker.
#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>
#include <mutex>

#include "dataproc/software_update/software_update.h"

struct SoftwareUpdateShared {
  std::mutex mutex;  // guards everything below
  SoftwareUpdateState state;
  GThread* worker = nullptr;      // started and not yet joined
  bool cancel_requested = false;  // the worker stops at its next step or block
  // Told the bytes copied before each block the worker copies from the
  // drive; tests cancel from it.
  std::function<void(int64_t copied)> copy_observer;
};

SoftwareUpdateShared& software_update_shared();

// Whether the phase is one of an update under way or in place (1 to 4).
inline bool software_update_busy(int phase) { return phase >= 1 && phase <= kUpdatePhaseInPlace; }
