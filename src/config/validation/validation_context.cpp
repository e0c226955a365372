/*
 * Starts a context with the given tree as both the root and the configuration in scope.
 */
#include "config/validation/validation_context.h"

#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValidationContext::ValidationContext(CTPlanterConfig* tree, const CTDependencyList* dependency_list)
    : root(tree), dependencies(dependency_list), config(tree) {}

}  // namespace veltrin::config
