// The Initializer base: the singletons it touches first, so that they are
// created before, and destroyed after, every initializer.
#include "event/initializer.h"

#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/initializer_registry.h"
#include "logging/logging_properties.h"

namespace veltrin::event {

Initializer::Initializer() {
  logging::logging_properties();
  EventBus::instance();
  EventDispatcherRegistry::instance();
  InitializerRegistry::instance();
}

}  // namespace veltrin::event
