// The check of a change tree: the one place where change sets and the
// manager's application of changes validate the fields a change sets. The
// field-table validation engine plugs in here; until it does, the built-in
// check passes every tree.
#pragma once

#include "config/validation_result.h"

namespace veltrin::config {

class CTPlanterConfig;

// Mode 1 checks a loaded configuration (repairing it), any other mode an edit.
using ChangeTreeCheck = ValidationResult (*)(CTPlanterConfig& tree, int mode);

// Runs the check in place.
ValidationResult check_change_tree(CTPlanterConfig& tree, int mode);

// Puts `check` in place of the built-in check (null: the built-in one again)
// and returns the check it replaced, null for the built-in one.
ChangeTreeCheck replace_change_tree_check(ChangeTreeCheck check);

}  // namespace veltrin::config
