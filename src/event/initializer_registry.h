// InitializerRegistry: the initializers registered during static
// initialisation, run phase by phase in registration order.
//
// The mutex is held for a whole initializeAll or deinitializeAll, so a
// phase must not register or unregister initializers.
#pragma once

#include <list>
#include <mutex>

namespace veltrin::event {

class Initializer;

class InitializerRegistry {
 public:
  static InitializerRegistry& instance();

  virtual ~InitializerRegistry() = default;
  InitializerRegistry(const InitializerRegistry&) = delete;
  InitializerRegistry& operator=(const InitializerRegistry&) = delete;

  void addInitializer(Initializer* initializer);
  // Removes every entry of the pointer.
  void removeInitializer(Initializer* initializer);

  // preInitialize on every entry, then initialize on every entry, then
  // postInitialize on every entry.
  void initializeAll();
  // deinitialize on every entry, then empties the list.
  void deinitializeAll();

  size_t size() const;

 private:
  InitializerRegistry() = default;

  mutable std::mutex mutex_;
  std::list<Initializer*> initializers_;
};

}  // namespace veltrin::event
