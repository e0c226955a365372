// Test helper: for its lifetime, change sets are checked by the validation
// pass (the walker over the set fields, then the root's visitor), which is
// not yet the check in place.
#pragma once

#include "config/change_tree_check.h"
#include "config/validation/validation_context.h"
#include "ct_generated/ct_wrappers.h"

class ScopedValidationPass {
 public:
  ScopedValidationPass() : previous_(veltrin::config::replace_change_tree_check(&pass)) {}
  ~ScopedValidationPass() { veltrin::config::replace_change_tree_check(previous_); }
  ScopedValidationPass(const ScopedValidationPass&) = delete;
  ScopedValidationPass& operator=(const ScopedValidationPass&) = delete;

 private:
  static veltrin::config::ValidationResult pass(veltrin::config::CTPlanterConfig& tree, int) {
    veltrin::config::ValidationContext context(&tree, nullptr);
    tree.collect_set_fields(context);
    tree.validate(context);
    return context.result;
  }
  veltrin::config::ChangeTreeCheck previous_;
};
