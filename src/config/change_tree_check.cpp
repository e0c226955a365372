// The change-tree check in place: the built-in one, or a replacement.
#include "config/change_tree_check.h"

#include <atomic>

namespace veltrin::config {
namespace {

std::atomic<ChangeTreeCheck> replacement_check{nullptr};

}  // namespace

ValidationResult check_change_tree(CTPlanterConfig& tree, int mode) {
  if (const ChangeTreeCheck check = replacement_check.load()) return check(tree, mode);
  return ValidationResult::success();
}

ChangeTreeCheck replace_change_tree_check(ChangeTreeCheck check) { return replacement_check.exchange(check); }

}  // namespace veltrin::config
