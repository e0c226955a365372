// The cycle's field-map step for a new record time: the logging step, then
// the pending record of the mode is completed and published while logging
// is active, or emptied for reuse otherwise.
#pragma once

class FieldMapLogging;
class RecordSources;
struct FieldMapMembers;
struct FieldMapStepInputs;
struct RecordCompletionContext;

// Nothing without a record time or with a stop or restart pending.
void field_map_record_step(FieldMapLogging& logging, FieldMapMembers& members, const FieldMapStepInputs& inputs,
                           const RecordCompletionContext& completion, RecordSources& sources);
