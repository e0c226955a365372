// The system location event of one taken fix: the fix, the GPS filter's
// judgement and track element, the planter model's part and what the thread
// keeps (modes, radar, motion, switch), through the location builder.
#pragma once

#include <cstdint>
#include <memory>

namespace Comm {
struct GpsFix;
}
namespace veltrin::event {
class SystemLocationDataEvent;
}
class GpsFilter;
class PlanterControlModel;
class ControlInputState;
struct PlanterLocationRecord;

struct LocationEventInputs {
  const Comm::GpsFix& fix;
  const PlanterLocationRecord& record;
  const GpsFilter& filter;
  const PlanterControlModel& model;
  const ControlInputState& inputs;
  bool gps_valid = false;
  bool gps_usable = false;
  bool lifted = false;
  bool autoload_active = false;
  int32_t system_mode = 0;
  int32_t swath_mode = 0;
  int32_t seeding_vr_mode = 0;
  int32_t liquid_vr_mode = 0;
  int32_t insecticide_vr_mode = 0;
  bool speed_limited = false;
};

// Whether the event is built at all: with an SRM system, or either of
// force_protobuf_field_map and send_companion_data on.
bool location_event_wanted(bool srm_system);

std::shared_ptr<veltrin::event::SystemLocationDataEvent> build_location_event(const LocationEventInputs& in);
