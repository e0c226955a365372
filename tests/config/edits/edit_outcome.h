// Test helper: runs an editing operation on a fresh change set over a
// configuration and keeps its result with what it committed.
#pragma once

#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/validation_result.h"
#include "support/recording_config_manager.h"

struct EditOutcome {
  veltrin::config::ValidationResult result;
  std::vector<veltrin::config::PlanterConfig> committed;  // nothing when it failed
};

// The entries of a committed list, for comparing with a vector.
template <class List>
std::vector<typename List::value_type> list_entries(const List& list) {
  return {list.begin(), list.end()};
}

inline EditOutcome run_edit(const veltrin::config::PlanterConfig& current,
                            const std::function<veltrin::config::ValidationResult(
                                veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>)>& edit) {
  ScopedConfigManager manager(current);
  EditOutcome outcome{edit(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>()), {}};
  outcome.committed = manager->take_queued();
  return outcome;
}
