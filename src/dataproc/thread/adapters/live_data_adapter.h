// The live planting data's sources over the thread's own objects and the
// display-sharing link.
#pragma once

#include "dataproc/events/live_planting_data.h"

struct DataProcParts;

class ThreadLiveDataSources final : public LiveDataSources {
 public:
  explicit ThreadLiveDataSources(DataProcParts& parts) : parts_(parts) {}

  uint8_t gps_status() override;
  int64_t now_us() override;
  bool live_data_suppressed() override;
  void fill_live_planting_rows(veltrin::protobuf::LivePlantingData& message) override;
  double field_summary_acres() override;
  double counter_acres(int counter) override;
  bool down_force_control_active() override;
  bool sharing_link_sending() override;
  void remote_display_send(std::span<const uint8_t> body) override;
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;

 private:
  DataProcParts& parts_;
};
