// The lift detection's, nearby-field prompt's and operator notices' services
// over the thread's own objects and the client/farm/field store.
#pragma once

#include "dataproc/system_status/field_prompts/field_prompt_services.h"

struct DataProcParts;

class ThreadFieldPromptServices final : public FieldPromptServices {
 public:
  explicit ThreadFieldPromptServices(DataProcParts& parts) : parts_(parts) {}

  // The down-force control keeps no figures yet: no sensor reports.
  DownForceFigures down_force_figures() override { return {}; }
  void field_summary_end_of_pass() override;
  // The down-force control has no zeroing yet.
  void down_force_auto_zero() override;
  bool snapshot_acquiring() override;
  gps_status speed_record() override;
  double unarchived_acres() override;

  veltrin::protobuf::ClientFarmFieldConfig nearby_fields() override;
  void clear_declined_fields() override;
  void decline_field(const std::string& uuid) override;
  int select_field_by_uuid(const std::string& uuid) override;

 private:
  DataProcParts& parts_;
};
