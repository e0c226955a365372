// The commit of one editing operation computed against a configuration the
// caller holds: the difference goes to the configuration manager on a change
// set of its own, and the caller's copy becomes the edited one, so that a
// further edit builds on it before the manager has applied the first.
#pragma once

#include <string>

#include "config/validation_result.h"

namespace veltrin::config {

class PlanterConfig;

// Puts the change from config to edited on a new change set and passes check
// through it. Passed: the set is released (committed) and config becomes
// edited. Failed: the set is dropped (the manager logs why), config stays,
// *error (when given) gets the message and the result is false.
bool commit_planter_config_edit(PlanterConfig& config, const PlanterConfig& edited, const ValidationResult& check,
                                std::string* error);

}  // namespace veltrin::config
