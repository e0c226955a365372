// The check of a change tree: the one place where change sets and the
// manager's application of changes validate the fields a change sets: the
// field-table validation below, unless a replacement is put in its place.
#pragma once

#include "config/change_set/validation_result.h"

namespace veltrin::config {

class CTPlanterConfig;
class CTDependencyList;

// Mode 1 checks a loaded configuration (repairing it), any other mode an
// edit. dependencies may be null.
using ChangeTreeCheck = ValidationResult (*)(CTPlanterConfig& tree, const CTDependencyList* dependencies, int mode);

// Runs the check in place.
ValidationResult check_change_tree(CTPlanterConfig& tree, const CTDependencyList* dependencies, int mode);

// Puts `check` in place of the field-table validation (null: that
// validation again) and returns the check it replaced, null for it.
ChangeTreeCheck replace_change_tree_check(ChangeTreeCheck check);

// The field-table validation of a change tree: the changed-field walker
// (the fields the tree's overlay sets, with their recorded dependents),
// then the root's visitor through validate_with_recovery; the first failure
// is the result. Mode 1 leaves in the tree's overlay the changes that
// validate together.
ValidationResult validate_change_tree(CTPlanterConfig& tree, const CTDependencyList* dependencies, int mode);

}  // namespace veltrin::config
