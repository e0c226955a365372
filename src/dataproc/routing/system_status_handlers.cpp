/*
 * Keeps one process-wide handler pointer, null at first, and gives out a static do-nothing base
 * while it is null, so callers need no null check.
 */
#include "dataproc/routing/system_status_handlers.h"

namespace {

SystemStatusHandlers*& installed_handlers() {
  static SystemStatusHandlers* handlers = nullptr;
  return handlers;
}

}  // namespace

SystemStatusHandlers& system_status_handlers() {
  static SystemStatusHandlers base;
  SystemStatusHandlers* handlers = installed_handlers();
  return handlers != nullptr ? *handlers : base;
}

void set_system_status_handlers(SystemStatusHandlers* handlers) { installed_handlers() = handlers; }
