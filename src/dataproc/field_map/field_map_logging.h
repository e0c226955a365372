// Field-map logging: when the field map is recorded. The request step turns
// a pending stop or restart into a stop event and Wait for Seeds; the step
// moves between waiting, logging and paused from the planting flag, the
// time and distance without seeds and the planter's motion, and announces
// each start, pause and restart on the event bus.
#pragma once

#include <cstdint>
#include <memory>

#include "dataproc/field_map/debounced_flag.h"

class ClockSource;
struct FieldMapMembers;
struct gps_status;
struct PlanterLiftState;
struct system_info_data;

namespace ThreadComm {
struct ConfigData;
}

namespace veltrin::event {
class EventObject;
}

// What logging hands to the rest of the program.
class FieldMapServices {
 public:
  virtual ~FieldMapServices() = default;
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
};

// What one step reads besides the field-map members.
struct FieldMapStepInputs {
  const system_info_data& info;
  const gps_status& speed;
  const PlanterLiftState& lift;
  const ThreadComm::ConfigData& config;
  int32_t system_mode = 0;
  int64_t now_us = 0;
  float distance_without_seeds = 0.0f;  // feet
  int64_t last_planting_time_us = 0;
  bool log_kv_only = false;
  bool protobuf_format = false;  // electric row drives or Kalvorn down force
  bool electric_drives = false;
  int32_t seed_source = 0;
};

inline constexpr int64_t kFieldMapMovingFallDelayUs = 10'000'000;
inline constexpr int32_t kFieldMapPauseSeconds = 30;
inline constexpr float kFieldMapPauseDistanceFt = 500.0f;
inline constexpr int32_t kFieldMapRestartSeconds = 5;

class FieldMapLogging {
 public:
  FieldMapLogging(FieldMapServices& services, ClockSource& clock);

  // A stop while the system is not ready; a pending stop or restart
  // publishes a stop event and waits for seeds; a stop also empties the
  // pending records. Both requests are cleared.
  void request_step(FieldMapMembers& members, const system_info_data& info);

  // One step of the state machine for a new record time.
  void step(FieldMapMembers& members, const FieldMapStepInputs& inputs);

 private:
  bool clock_or_simulation(const FieldMapStepInputs& inputs);
  bool start_trigger(const FieldMapStepInputs& inputs);
  void enter(FieldMapMembers& members, int32_t state);
  void publish_start(const FieldMapMembers& members, const FieldMapStepInputs& inputs);
  void publish_stop(FieldMapMembers& members);

  FieldMapServices& services_;
  ClockSource& clock_;
  DebouncedFlag moving_{0, kFieldMapMovingFallDelayUs};
  int32_t seconds_without_seeds_prev_ = 0;
};
