#include "dataproc/thread/adapters/field_prompt_adapter.h"

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"

void ThreadFieldPromptServices::field_summary_end_of_pass() {
  parts_.objects.field_summary.save(parts_.record.config, true, true, false);
}

bool ThreadFieldPromptServices::snapshot_acquiring() { return parts_.objects.snapshot.any_active() == 1; }

gps_status ThreadFieldPromptServices::speed_record() { return parts_.objects.gps_monitor.block; }

double ThreadFieldPromptServices::unarchived_acres() { return parts_.objects.counters.unarchived().acres; }

veltrin::protobuf::ClientFarmFieldConfig ThreadFieldPromptServices::nearby_fields() {
  return FieldConfig::nearby_fields_view();
}

void ThreadFieldPromptServices::clear_declined_fields() { FieldConfig::clear_declined_fields(); }

void ThreadFieldPromptServices::decline_field(const std::string& uuid) { FieldConfig::decline_field(uuid); }

int ThreadFieldPromptServices::select_field_by_uuid(const std::string& uuid) {
  return FieldConfig::select_field_by_uuid(uuid);
}

void ThreadFieldPromptServices::down_force_auto_zero() {
  parts_.objects.load_sensor_zeroing.auto_zero(parts_.objects.down_force_status.get(), parts_.config().config());
}
