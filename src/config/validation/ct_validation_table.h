// The one visitor and the one changed-field walker of every configuration
// message, driven by a table per message type: the message's field table
// and, per field in declaration order, its typed steps (generated one per
// field from the templates of ct_field_steps.h).
//
// The visitor appends the message to the context's path, runs for each field
// the field step (only for a field in changed_fields: push it on the
// recorder, build its limits, check, pop, record a failure, drop the limits)
// and, for a message-typed field, the descent, stops at the first failure and
// removes its path entry on every exit. The walker adds every field the
// message's overlay holds, with its recorded dependents, and walks below.
#pragma once

#include <span>

#include "config/ct/ct_field_table.h"
#include "config/validation/validation_place.h"

namespace veltrin::config {

class CTMessage;
struct ValidationContext;

struct CTFieldStep {
  // The whole field step after the count in changed_fields.
  void (*check)(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place);
  // Message-typed fields: the child's visitor, or each element's in order.
  void (*descend)(CTMessage& wrapper, ValidationContext& context, const ValidationPlace& place);
  // The walker's part. Lists: adds the field when the overlay list holds
  // elements and walks the elements. Optional message fields, once the
  // overlay holds them: walks the child.
  void (*collect)(CTMessage& wrapper, ValidationContext& context);
  // Message-typed fields: the child wrapper (index ignored), or the element
  // wrapper at index (null beyond the list); no report. Null for scalars.
  CTMessage* (*child)(CTMessage& wrapper, int index);
};

struct CTValidationTable {
  const CTMessageTable* message;
  std::span<const CTFieldStep> steps;  // one per field of the message table
};

void ct_validate(CTMessage& wrapper, const CTValidationTable& table, ValidationContext& context,
                 const ValidationPlace& place);
void ct_collect_set_fields(CTMessage& wrapper, const CTValidationTable& table, ValidationContext& context);

// Adds the field and the dependents the context's list records for it.
void ct_add_changed_field(ValidationContext& context, const CTField* field);

}  // namespace veltrin::config
