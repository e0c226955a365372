// What the change-set layer asks of the configuration manager, and the
// registration that makes one manager the process-wide one.
#pragma once

#include <functional>
#include <memory>

#include "config/change_set/commit_verdict.h"
#include "config/change_set/config_ref.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {

class PlanterConfig;
class WhiteOutList;
class CTMessage;
class CTPlanterConfig;

// An edit of the client/farm/field store that saves nothing itself.
using StoreEdit = std::function<void()>;

template <typename Config>
class ConfigManagerImpl {
 public:
  virtual ~ConfigManagerImpl() = default;

  // A released change set with something in it; any thread. Queues it and
  // returns at once; on_verdict (may be empty) hears what became of it.
  virtual void queue_changes(std::shared_ptr<const Config> changes, std::shared_ptr<const WhiteOutList> white_outs,
                             CommitCallback on_verdict) = 0;
  // The change tree of a commit, before it is validated.
  virtual void before_validate(CTPlanterConfig& tree) = 0;
  // A change that passed validation, before it becomes current.
  virtual void publish_changes(std::shared_ptr<const Config> changes, std::shared_ptr<const WhiteOutList> white_outs) {
    static_cast<void>(changes);
    static_cast<void>(white_outs);
  }
  // The new current configuration with its dependency list.
  virtual void set_config(ConfigRef config) = 0;
  // The calling thread's configuration.
  virtual ConfigRef thread_config() = 0;
  // The configuration the manager made current last; any thread. This
  // default, for a manager that keeps no other, is the calling thread's.
  virtual ConfigRef config_in_force() { return thread_config(); }
  // An edit of the client/farm/field store; any thread. The manager's
  // thread runs it and then saves the configuration set; nobody waits.
  // This default runs it at once and saves nothing.
  virtual void edit_store(StoreEdit edit) { edit(); }
  // The first failed validation of a change set.
  virtual void validate(const CTMessage& tree, const ValidationResult& result) {
    static_cast<void>(tree);
    static_cast<void>(result);
  }
};

using PlanterConfigManager = ConfigManagerImpl<PlanterConfig>;

// Makes the manager the process-wide one (null: none).
void register_config_manager(std::shared_ptr<PlanterConfigManager> manager);
// The registered manager, or null.
std::shared_ptr<PlanterConfigManager> registered_config_manager();
// Hands the edit to the registered manager's edit_store; without one it
// runs at once and nothing is saved.
void submit_store_edit(StoreEdit edit);

}  // namespace veltrin::config
