// The planting data event of one accounted location step: built from the
// population set points and the step's area when the step is accounted,
// finished with the liquid figures and the sidedress acres when the speed
// step ends.
#pragma once

#include <cstdint>
#include <memory>

#include "dataproc/location/speed_step_services.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"

struct AreaResult;

namespace veltrin::event {
class PlantingDataEvent;
}

struct PlantingEventFigures {
  uint32_t pass_count = 0;
  bool logging_kv_only = false;
};

struct PlantingEventFinish {
  int32_t system_mode = 0;
  uint32_t dashboard_map_state = 0;
  LiquidControllerReading lintrel;    // the first liquid-rate controller
  LiquidControllerReading sidedress;  // the second
  double sidedress_acres = 0.0;
};

// The event at now_us for the location record of location_key.
std::shared_ptr<veltrin::event::PlantingDataEvent> make_planting_event(int64_t now_us, int64_t location_key,
                                                                       const population_status_t& population,
                                                                       const hex_shaft_error_t& hex_shaft,
                                                                       const AreaResult& area,
                                                                       PlantingEventFigures figures);

void finish_planting_event(veltrin::event::PlantingDataEvent& event, const PlantingEventFinish& finish);
