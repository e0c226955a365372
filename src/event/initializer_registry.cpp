// The registry of initializers and its phases.
#include "event/initializer_registry.h"

#include "event/initializer.h"

namespace veltrin::event {

InitializerRegistry& InitializerRegistry::instance() {
  static InitializerRegistry registry;
  return registry;
}

// The pointer is not owned and the phases call through it unchecked, so it must be non-null and
// outlive its entry. Adding it twice runs it twice per phase.
void InitializerRegistry::addInitializer(Initializer* initializer) {
  std::lock_guard<std::mutex> lock(mutex_);
  initializers_.push_back(initializer);
}

void InitializerRegistry::removeInitializer(Initializer* initializer) {
  std::lock_guard<std::mutex> lock(mutex_);
  initializers_.remove(initializer);
}

void InitializerRegistry::initializeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Separate loops make each phase a barrier: with A and B registered, both preInitialize calls
  // finish before A's initialize starts.
  for (Initializer* initializer : initializers_) initializer->preInitialize();
  for (Initializer* initializer : initializers_) initializer->initialize();
  for (Initializer* initializer : initializers_) initializer->postInitialize();
}

void InitializerRegistry::deinitializeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Initializer* initializer : initializers_) initializer->deinitialize();
  // With the list emptied, a second call does nothing, and initializeAll runs only what is
  // registered afterwards.
  initializers_.clear();
}

size_t InitializerRegistry::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return initializers_.size();
}

}  // namespace veltrin::event
