// A shared snapshot of the planter configuration together with the field
// dependencies its validation learned. Neither object changes once shared,
// so copies are cheap (two reference counts) and any thread may read them.
#pragma once

#include <cstdint>
#include <memory>

#include "config/validation/ct_dependency_list.h"

namespace veltrin::config {

class PlanterConfig;

class ConfigRef {
 public:
  // Holds nothing: config() reads as a configuration at its schema defaults.
  ConfigRef() = default;
  ConfigRef(std::shared_ptr<const PlanterConfig> config, std::shared_ptr<const CTDependencyList> dependencies,
            uint64_t sequence = 0)
      : config_(std::move(config)), dependencies_(std::move(dependencies)), sequence_(sequence) {}

  // A new empty configuration and a new empty dependency list.
  static ConfigRef make_default();
  // The calling thread's configuration from the registered manager, or
  // make_default() when no manager is registered.
  static ConfigRef current();

  const PlanterConfig& config() const { return config_ ? *config_ : schema_defaults(); }
  const std::shared_ptr<const PlanterConfig>& shared_config() const { return config_; }
  const std::shared_ptr<const CTDependencyList>& dependencies() const { return dependencies_; }
  bool empty() const { return config_ == nullptr; }
  // The number the manager gave the configuration when it made it current,
  // counting up from 1; 0 for one it did not number.
  uint64_t sequence() const { return sequence_; }

 private:
  // The configuration at its schema defaults.
  static const PlanterConfig& schema_defaults();

  std::shared_ptr<const PlanterConfig> config_;
  std::shared_ptr<const CTDependencyList> dependencies_;
  uint64_t sequence_ = 0;
};

}  // namespace veltrin::config
