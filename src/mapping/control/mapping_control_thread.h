// What the mapping control thread does with its packets: the field map
// set, the coverage drawing and the map view share the thread's state; the
// mapping I/O thread is started before the loop and stopped at closing.
#pragma once

#include <cstdint>
#include <functional>

#include "mapping/control/field_map_set.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_loop.h"
#include "mapping/control/planting_location_handler.h"
#include "mapping/view/dashboard_map_view.h"

class ClockSource;

namespace veltrin::mapping {

class FieldMapSetServices;
struct MappingControlState;

inline constexpr char kFarAwayNotice[] =
    "Mapping has been disabled because the existing coverage map is too far away from your current location. To "
    "reenable, please delete your coverage map from the Field Setup screen.";

// Starting and stopping the mapping I/O thread.
struct MappingIoLifetime {
  std::function<bool()> start;
  std::function<void()> stop;
};

class MappingControlThreadHandlers final : public MappingControlHandlers {
 public:
  MappingControlThreadHandlers(MappingControlState& state, FieldMapSetServices& services, CoverageIoPort io,
                               MappingIoLifetime io_thread, ClockSource& clock);

  void open() override;
  void handle(int32_t type, void* packet) override;
  void after_packet() override;
  bool has_tile_caches() override;
  void give_up_oldest_tiles() override;
  void close_maps() override;
  void close() override;

  // The dashboard map view, unless the state came with a view of its own.
  DashboardMapView& map_view() { return map_view_; }

 private:
  MappingControlState& state_;
  FieldMapSetServices& services_;
  MappingIoLifetime io_thread_;
  FieldMapSet maps_;
  PlantingLocationHandler planting_;
  DashboardMapView map_view_;
};

}  // namespace veltrin::mapping
