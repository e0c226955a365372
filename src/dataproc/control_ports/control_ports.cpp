// The idle ports: no rate control, swath control mode 0 without a swath
// log, and no variable-rate report.
#include "dataproc/control_ports/control_ports.h"

namespace {

class IdleRateControl final : public RateControlPort {
 public:
  void configure(const veltrin::config::ConfigRef&) override {}
  void set_prescription(std::shared_ptr<veltrin::mapping::TileSource>,
                        std::shared_ptr<veltrin::mapping::IndexTable>) override {}
  void clear_prescription() override {}
  void set_module_speed(uint16_t) override {}
  void set_calibration_row_table(std::span<const uint8_t, 54>, std::span<const uint8_t, 4>) override {}
  void set_calibration_rows(std::span<const uint8_t>, int32_t) override {}
  void set_control_flag(int32_t) override {}
  RateFixResult update(const RateFixInputs&) override { return {}; }
};

class IdleSwathMode final : public SwathModePort {
 public:
  void on_mode_request(int32_t, int32_t, int32_t, bool) override {}
  void on_incab_switch(uint8_t) override {}
  bool on_field_change(std::string_view, bool uuid_changed) override { return uuid_changed; }
  void on_log_reset() override {}
  int32_t before_autoload(bool) override { return 0; }
  int32_t after_autoload(int32_t, int32_t, int64_t) override { return 0; }
  int32_t current_mode() const override { return 0; }
  void write_line(const PlanterLocationRecord&, const PlanterControlModel&, const RateCommand&) override {}
  void note_delete_request(int64_t) override {}
  void end_of_iteration(int64_t) override {}
  void close() override {}
};

class IdleVrReport final : public VrReportPort {
 public:
  void on_config(const veltrin::config::ConfigRef&, bool, VrModeStates) override {}
  void on_fix_outputs(const RateCommand&, const RateFixResult&) override {}
  void end_of_iteration(int64_t, VrModeStates) override {}
  void release() override {}
  std::array<int, 4> insecticide_section_rows() const override { return {-1, -1, -1, -1}; }
};

}  // namespace

RateControlPort& idle_rate_control() {
  static IdleRateControl idle;
  return idle;
}

SwathModePort& idle_swath_mode() {
  static IdleSwathMode idle;
  return idle;
}

VrReportPort& idle_vr_report() {
  static IdleVrReport idle;
  return idle;
}
