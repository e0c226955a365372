// The planter control thread's planter model: the element core from GPS
// antenna to rows, with the rates the thread keeps per drive section, serial
// drive, row and product row, the row planting and swath state, the
// sidedress flow estimate and the heading tracker. Planter control thread
// (or one replay) only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "config/change_set/config_ref.h"
#include "dataproc/control_model/row_planting_state.h"
#include "dataproc/control_model/sidedress_flow.h"
#include "dataproc/heading/heading_tracker.h"
#include "geo/map_point.h"
#include "planter_model/planter_model.h"

namespace Comm {
struct GpsFix;
}
namespace ThreadComm {
struct DcSystemLocStatusPacket;
}
struct PlanterLocationRecord;
struct PlanterLocationBlock;
struct GuiPlanterLocationPacket;
struct LocationModelFields;

// What the thread knows of GPS at the fix.
struct FixGpsState {
  int gps_valid = 0;
  int gps_usable = 0;
  float heading = 0.0f;                   // current filter reading, 0 without one
  float secondary_speed = 0.0f;           // mph, its secondary estimate
  float filtered_secondary_speed = 0.0f;  // mph
  int primary_is_auxiliary = 0;
  int lifted = 0;
  uint8_t heading_filter_size = 0;
};

struct ModelTankRates {
  double manual_rate = 0.0;
  double commanded_rate = 0.0;
  double next_rate = 0.0;
  float commanded_speed = 0.0f;
};

struct ModelDriveRates {
  std::array<ModelTankRates, 2> tanks{};
};

struct ModelSerialRates {
  double manual_rate = 0.0;
  double commanded_rate = 0.0;
  double next_rate = 0.0;
};

struct ModelProductRow {
  float manual_rate = 0.0f;
  uint32_t value = 0;  // copied from the fix record after rate control
};

class PlanterControlModel {
 public:
  using ElementCore = veltrin::planting::planter_model::PlanterModel;
  using ElementState = veltrin::planting::planter_model::PlanterElementState;
  using FixHook = std::function<void(const ElementState&)>;

  static constexpr int kSidedressMode = 2;

  PlanterControlModel() = default;
  PlanterControlModel(const PlanterControlModel&) = delete;
  PlanterControlModel& operator=(const PlanterControlModel&) = delete;

  // Takes the configuration, its flags and GPS settings; rebuilds the
  // elements only when the parameters differ (first 748 bytes).
  void configure(veltrin::config::ConfigRef config, int model_setting);
  void set_system_mode(int mode) {
    system_mode = mode;
    if (mode != kSidedressMode) sidedress.clear_flag();
  }
  void set_demo(int flag) { demo = flag; }
  void reset_control_state();
  void set_manual_rate(int index, int tank, double rate);
  void set_serial_manual_rate(int serial, double rate);
  void set_kdose_row_rate(int product, int row, float rate);
  void element_location(veltrin::mapping::MapPoint& out, int kind, int row) const;
  void flip(int32_t command) { heading.set_direction(command, 0); }

  // False (nothing changed) for a fix whose unit byte is not 0.
  bool update_fix(PlanterLocationRecord& record, const Comm::GpsFix& fix, const FixGpsState& gps, double default_rate,
                  const FixHook* hook);
  void take_control_results(const PlanterLocationRecord& record);
  bool location_reliable() const;
  void estimate_liquid_flow(int64_t time_us, uint16_t motor_speed) {
    sidedress.estimate(time_us, motor_speed, system_mode, core.tractor_origin().state.speed, config.config());
  }
  bool planting_source() const {
    return system_mode == kSidedressMode ? sidedress.sidedressing : rows.seeds.planting();
  }
  uint64_t planting_rows_mask() const;

  // Outputs of one fix.
  void fill_system_location(LocationModelFields& out) const;
  void fill_location_status(ThreadComm::DcSystemLocStatusPacket& packet) const;
  void fill_planter_location(PlanterLocationBlock& block) const;
  void fill_gui_location(GuiPlanterLocationPacket& packet) const;
  // "%d.%06d,%d,%d,%.4f,%d,%d" of the latest fix.
  std::string swath_position_line() const;

  const veltrin::planting::planter_model::PlanterModelConfig& params() const { return core.configuration(); }

  ElementCore core;
  std::array<ModelDriveRates, 6> drive_sections{};
  std::array<ModelSerialRates, 4> serial_drives{};
  SidedressFlow sidedress;
  RowPlantingState rows;
  std::array<ModelDriveRates, kMaxPlanterRows> row_rates{};
  std::array<std::array<ModelProductRow, kMaxPlanterRows>, 2> product_rows{};
  int system_mode = 0;
  int demo = 0;
  int model_setting = 0;
  veltrin::config::ConfigRef config = veltrin::config::ConfigRef::make_default();
  bool electric_drives = false;
  bool two_tanks = false;
  int correction_mode = 2;
  int correction_level = 0;
  int heading_mode = 0;
  HeadingTracker heading;
  uint8_t gps_flag_byte = 0;
  int previous_slot_count = 0;
  int previous_unit_count = 0;
};
