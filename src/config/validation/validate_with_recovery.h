// The validation runs of one application of changes. Strict mode (0) runs
// the validation once. Any other mode repairs a loaded configuration: it
// drops the change of the failing field and, while the same failure
// persists, the changes of the fields its check read (in key order), puts
// back every dropped change whose return does not bring that failure back,
// and starts over, until the changes validate or a failure remains that
// dropping changes cannot remove; that failure is left in the context and
// the changes dropped in its cycle stay dropped.
//
// Fields are named by their place in the tree (tree_field_path.h) and
// resolved again before every read, clear and write, so that a list rebuilt
// by a drop or a restore is never reached through a stale wrapper, and a
// failure inside it is recognised again.
#pragma once

#include <functional>
#include <memory>

#include "config/validation/ct_accessor_callback.h"
#include "config/validation/validation_context.h"

namespace veltrin::config {

// validate runs the root's visitor over context; an empty one throws
// std::bad_function_call at the first run. accessor is the tree's recorder
// (the fields read since the failing field's check began).
void validate_with_recovery(ValidationContext& context, int mode, std::shared_ptr<CTAccessorCallback> accessor,
                            std::function<void()> validate);

}  // namespace veltrin::config
