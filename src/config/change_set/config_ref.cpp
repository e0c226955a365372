// ConfigRef's constructors and the manager registration they consult.
#include "config/change_set/config_ref.h"

#include <mutex>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_manager_impl.h"

namespace veltrin::config {
namespace {

struct Registration {
  std::mutex mutex;
  std::shared_ptr<PlanterConfigManager> manager;
};

Registration& registration() {
  // Built on first use, and thread-safely, so a registration made during static initialisation
  // finds it ready.
  static Registration instance;
  return instance;
}

}  // namespace

void register_config_manager(std::shared_ptr<PlanterConfigManager> manager) {
  Registration& entry = registration();
  std::lock_guard<std::mutex> lock(entry.mutex);
  entry.manager = std::move(manager);
}

std::shared_ptr<PlanterConfigManager> registered_config_manager() {
  Registration& entry = registration();
  std::lock_guard<std::mutex> lock(entry.mutex);
  // The copy is taken under the lock; the caller's reference then keeps the manager alive even if
  // another one is registered meanwhile.
  return entry.manager;
}

void submit_store_edit(StoreEdit edit) {
  // The mutex is free again before the edit runs, so an edit may itself look up the manager or
  // submit another edit.
  if (const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager()) {
    manager->edit_store(std::move(edit));
  } else {
    edit();
  }
}

ConfigRef ConfigRef::make_default() {
  // Unlike a default-constructed ConfigRef, this one is not empty() and its dependencies() is not
  // null; its sequence stays 0.
  return ConfigRef(std::make_shared<const PlanterConfig>(), std::make_shared<const CTDependencyList>());
}

ConfigRef ConfigRef::current() {
  const std::shared_ptr<PlanterConfigManager> manager = registered_config_manager();
  return manager ? manager->thread_config() : make_default();
}

const PlanterConfig& ConfigRef::schema_defaults() { return PlanterConfig::default_instance(); }

}  // namespace veltrin::config
