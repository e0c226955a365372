// The speed step's and the location records' services over the thread's
// own objects.
#pragma once

#include "dataproc/location/speed_step_services.h"

// Named only, since references to them are all the class needs.
struct DataProcParts;
class LivePlantingDataSender;
class SystemStatus;

// Holds no speed or distance of its own: the current speed stays in the GPS monitor's block, so
// calls made in one step read the same value until that block changes.
class ThreadSpeedStepServices final : public SpeedStepServices {
 public:
  // The three objects are borrowed and have to outlive the adapter.
  ThreadSpeedStepServices(DataProcParts& parts, LivePlantingDataSender& live_data, SystemStatus& status)
      : parts_(parts), live_data_(live_data), status_(status) {}

  float gps_monitor_on_speed_data(const ThreadComm::DcSpeedDataPacket& packet) override;
  // Returns a copy of the figures, which does not follow later changes of the controller.
  LiquidControllerReading liquid_controller(int controller) override;
  void liquid_controller_process_speed_data(int controller, const ThreadComm::DcSpeedDataPacket& packet) override;
  void lintrel_orientation_set_speed(float speed) override;
  void peak_tracker_speed_sample(float speed, int64_t now_us) override;
  void peak_tracker_add_distance(float distance_ft) override;
  void peak_tracker_population_step() override;
  void population_set_points_update(const LocationRecord& match, const LocationRecord& previous) override;
  // The area is passed by plain reference, so the caller may get it back changed.
  void field_summary_step_area(const LocationRecord& match, AreaResult& area) override;
  void counters_step(const LocationRecord& match, const AreaResult& area) override;
  uint32_t field_summary_pass_count() override;
  double field_summary_sidedress_step(float distance_ft) override;
  void counters_sidedress_step(float distance_ft) override;
  void send_live_planting_data(int64_t now_us, int64_t packet_time_us) override;
  void non_switch_lift_detection() override;
  void snapshot_add_gps_record(const LocationRecord& record) override;
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;

 private:
  DataProcParts& parts_;
  // Only send_live_planting_data uses it.
  LivePlantingDataSender& live_data_;
  // Only the lift detection goes through it.
  SystemStatus& status_;
};
