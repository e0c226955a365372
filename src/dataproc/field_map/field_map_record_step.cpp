/*
 * Does the field-map work for one record time. The logging step runs first, and the state it
 * leaves decides whether the pending record is published or blanked. Clearing the record time at
 * the end makes each time count once; an early return keeps it for a later call.
 */
#include "dataproc/field_map/field_map_record_step.h"

#include <utility>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/field_map_logging.h"
#include "dataproc/field_map/field_map_members.h"
#include "dataproc/field_map/record_completion.h"

namespace {

constexpr int32_t kRecordStepSidedressMode = 2;

}  // namespace

void field_map_record_step(FieldMapLogging& logging, FieldMapMembers& members, const FieldMapStepInputs& inputs,
                           const RecordCompletionContext& completion, RecordSources& sources) {
  if (members.record_time_us == 0 || members.field_map_restart_request != 0 || members.field_map_stop_request != 0) {
    return;
  }
  logging.step(members, inputs);
  const bool logging_active = members.field_map_state == ACTIVELY_LOGGING;
  const bool sidedress = inputs.system_mode == kRecordStepSidedressMode;
  if (members.legacy_record && !sidedress) {
    // The exchange empties the member before the record is handed on, so a published record cannot
    // be filled again from here.
    if (logging_active) {
      complete_legacy_record(std::exchange(members.legacy_record, nullptr), completion, sources);
    } else {
      members.legacy_record->record() = planting_log_data_t{};
    }
  }
  if (members.sidedress_record && sidedress) {
    if (logging_active) {
      complete_sidedress_record(std::exchange(members.sidedress_record, nullptr), completion, sources);
    } else {
      members.sidedress_record->record().fill(0);
    }
  }
  members.record_time_us = 0;
}
