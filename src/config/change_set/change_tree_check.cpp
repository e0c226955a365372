// The change-tree check in place: the field-table validation, or a
// replacement.
#include "config/change_set/change_tree_check.h"

#include <atomic>

#include "config/validation/validate_with_recovery.h"
#include "config/validation/validation_context.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

// Null stands for validate_change_tree. The pointer is atomic because a check may be swapped on
// one thread while another is validating.
std::atomic<ChangeTreeCheck> replacement_check{nullptr};

}  // namespace

ValidationResult check_change_tree(CTPlanterConfig& tree, const CTDependencyList* dependencies, int mode) {
  // Loaded once into a local, so a swap between the test and the call cannot make this call
  // through null; a check already running finishes as it began.
  if (const ChangeTreeCheck check = replacement_check.load()) return check(tree, dependencies, mode);
  return validate_change_tree(tree, dependencies, mode);
}

ChangeTreeCheck replace_change_tree_check(ChangeTreeCheck check) { return replacement_check.exchange(check); }

ValidationResult validate_change_tree(CTPlanterConfig& tree, const CTDependencyList* dependencies, int mode) {
  ValidationContext context(&tree, dependencies);
  tree.collect_set_fields(context);
  // The lambda borrows tree and context, both of which outlive this call.
  validate_with_recovery(context, mode, tree.accessor_callback(), [&tree, &context] { tree.validate(context); });
  return context.result;
}

}  // namespace veltrin::config
