// Test helper: for its lifetime, change sets are checked by the validation
// pass (validate_change_tree) even where an enclosing scope replaced it.
#pragma once

#include "config/change_tree_check.h"

class ScopedValidationPass {
 public:
  ScopedValidationPass()
      : previous_(veltrin::config::replace_change_tree_check(&veltrin::config::validate_change_tree)) {}
  ~ScopedValidationPass() { veltrin::config::replace_change_tree_check(previous_); }
  ScopedValidationPass(const ScopedValidationPass&) = delete;
  ScopedValidationPass& operator=(const ScopedValidationPass&) = delete;

 private:
  veltrin::config::ChangeTreeCheck previous_;
};
