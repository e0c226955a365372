// The state of one validation pass: the messages being visited, the tree and
// its dependency list, the fields to check, the running outcome with the
// message and field that failed, and the configuration in scope (the root,
// or a crop's own configuration while it is visited). Nothing is owned.
#pragma once

#include <vector>

#include "config/validation/ct_dependency_list.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {

class CTField;
class CTMessage;
class CTPlanterConfig;

struct ValidationContext {
  // dependencies may be null: a changed field then brings in no dependents.
  ValidationContext(CTPlanterConfig* tree, const CTDependencyList* dependencies);

  // The chain from the root to the message being visited; empty between passes.
  std::vector<CTMessage*> path;
  CTMessage* root;
  const CTDependencyList* dependencies;
  CTFieldSet changed_fields;
  ValidationResult result;
  // Meaningful only while result is not ok.
  CTMessage* failed_message = nullptr;
  const CTField* failed_field = nullptr;
  CTPlanterConfig* config;
};

}  // namespace veltrin::config
