// What the speed step and the making of location records call outside the
// data processing record: the GPS monitor, the liquid controllers, the
// peak-stability tracker, the population monitor, the field summary and
// counters, the companion link and the event bus.
#pragma once

#include <cstdint>
#include <memory>

struct AreaResult;
struct LocationRecord;

namespace ThreadComm {
struct DcSpeedDataPacket;
}

namespace veltrin::event {
class EventObject;
}

// One liquid-rate controller as the speed step reads it.
struct LiquidControllerReading {
  int32_t state = 0;
  float measured_rate = 0.0f;
  float measured_pressure = 0.0f;
  float raw_flow = 0.0f;
};

inline constexpr int kLintrelLiquidController = 0;
inline constexpr int kSidedressLiquidController = 1;

class SpeedStepServices {
 public:
  virtual ~SpeedStepServices() = default;

  // Stores the packet in the GPS monitor's speed record; returns the speed to work with.
  virtual float gps_monitor_on_speed_data(const ThreadComm::DcSpeedDataPacket& packet) = 0;
  virtual LiquidControllerReading liquid_controller(int controller) = 0;
  virtual void liquid_controller_process_speed_data(int controller, const ThreadComm::DcSpeedDataPacket& packet) = 0;
  virtual void lintrel_orientation_set_speed(float speed) = 0;
  virtual void peak_tracker_speed_sample(float speed, int64_t now_us) = 0;
  virtual void peak_tracker_add_distance(float distance_ft) = 0;
  virtual void peak_tracker_population_step() = 0;

  virtual void population_set_points_update(const LocationRecord& match, const LocationRecord& previous) = 0;
  // Overwrites the area, which may hold an earlier step's.
  virtual void field_summary_step_area(const LocationRecord& match, AreaResult& area) = 0;
  virtual void counters_step(const LocationRecord& match, const AreaResult& area) = 0;
  virtual uint32_t field_summary_pass_count() = 0;
  virtual double field_summary_sidedress_step(float distance_ft) = 0;
  virtual void counters_sidedress_step(float distance_ft) = 0;

  virtual void send_live_planting_data(int64_t now_us, int64_t packet_time_us) = 0;
  virtual void non_switch_lift_detection() = 0;
  virtual void snapshot_add_gps_record(const LocationRecord& record) = 0;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
};
