// The planter control thread's rate control: at every fix it works out what
// each seed drive, serial drive, liquid or granular drive, kDose section and
// insecticide row applies now and next, from the manual and default rates,
// the rates last sent, a running calibration, a check strip or the
// prescription ahead, and writes them into the command being built.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "config/change_set/config_ref.h"
#include "dataproc/control_ports/control_ports.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/rate_control/drive_enables.h"
#include "dataproc/rate_control/prescription_lookahead.h"
#include "platform/clock_source.h"

struct ProductRateContext;
namespace veltrin::planting::planter_model {
struct PlanterElementState;
}

class RateControl final : public RateControlPort {
 public:
  explicit RateControl(ClockSource& clock = system_clock_source());
  ~RateControl() override;
  RateControl(const RateControl&) = delete;
  RateControl& operator=(const RateControl&) = delete;

  void configure(const veltrin::config::ConfigRef& config) override;
  void set_prescription(std::shared_ptr<veltrin::mapping::TileSource> map,
                        std::shared_ptr<veltrin::mapping::IndexTable> table) override;
  void clear_prescription() override;
  void set_module_speed(uint16_t speed) override;
  void set_calibration_row_table(std::span<const uint8_t, 54> rows, std::span<const uint8_t, 4> serials) override;
  void set_calibration_rows(std::span<const uint8_t> bytes, int32_t per_row) override;
  void set_control_flag(int32_t flag) override;
  RateFixResult update(const RateFixInputs& in) override;

  uint16_t module_speed() const { return module_speed_; }

 private:
  // What one update reads besides the configuration.
  struct FixInputs {
    const RateFixInputs& in;
    bool simulated_raw;  // sim_gps or the fix's simulated flag
    bool autoload_active;
    float dt_s;
  };

  void compute_base_rates(const FixInputs& f);
  int hybrid_mode() const;
  void move_hybrid_memories(const FixInputs& f, int hybrid);
  void base_drive_records(const FixInputs& f, int hybrid);
  void base_serial_records(const FixInputs& f);
  void prescription_pass(const FixInputs& f);
  void prescription_drive_records(const FixInputs& f);
  void prescription_serial_records(const FixInputs& f);
  void swap_single_hybrid_tanks(int32_t active_cal);
  void write_memories(PlanterLocationRecord& fix) const;
  void apply_swath_events(const FixInputs& f);
  void log_records() const;
  bool prescription_allowed(const FixInputs& f) const;
  float element_ratio(const PlanterLocationRecord& fix, const veltrin::planting::planter_model::PlanterElementState& e,
                      int32_t active_cal) const;
  uint16_t drive_command(const PlanterLocationRecord& fix, int drive, double rate, int32_t* speed_limited) const;
  ProductRateContext product_context(const FixInputs& f);

  ClockSource& clock_;
  veltrin::config::ConfigRef config_;
  int row_drive_mode_ = 0;
  DriveEnables enables_;
  PrescriptionLookahead rx_;
  uint16_t module_speed_ = 0;
  double max_liquid_motor_speed_ = 0;  // rev/s
  int64_t last_update_us_ = 0;
  int previous_hybrid_mode_ = -1;  // -1 before the first update
  int32_t speed_limited_ = 0;
  RateRecords records_;
};
